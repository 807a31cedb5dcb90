#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TPlaybackEngineHold.h"
#include "model/audio/AudioTypes.h"

// The end of the playback queue: it writes the processed blocks into the
// playback engine's stream and drains the stream once the expected output
// has come out, which ends the playback.
class TPlaybackOutputPlugin : public TAbstractAudioQueueElement
{
public:
  TPlaybackOutputPlugin(CBQueueDispatcher callback, void* userData);

  // Queue thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer& block) override { return -1011; }
  void SetParameters(TRefOpcodes& parameters) override {}
  void GetParameters(TRefOpcodes& parameters) override {}
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override;
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override;
  int GetTailLatency() override { return 0; }

private:
  TPlaybackEngineHold m_engine;
  qint64 m_written = 0;
  // Once the stream is drained, the frames of silence that still pass the
  // meters before this node, which show each frame the output latency later.
  bool m_drained = false;
  qint64 m_flushed = 0;
  frame_t m_lastStop = 0;
};
