#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"

#include <QRecursiveMutex>

// The node before the playback output: it passes the audio on and holds
// the "SmartBypassPlugin" values while it exists, writing them back when it
// goes.
class TPrePlaybackPlugin : public TAbstractAudioQueueElement
{
public:
  TPrePlaybackPlugin(CBQueueDispatcher callback, void* userData);
  ~TPrePlaybackPlugin() override;

  // Queue thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer& block) override { return 0; }
  void SetParameters(TRefOpcodes& parameters) override {}
  void GetParameters(TRefOpcodes& parameters) override {}
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override { return 0; }
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  int GetTailLatency() override { return 0; }

  float GetGain() const { return m_gain; }
  void SetGain(float gain) { m_gain = gain; }

private:
  QRecursiveMutex m_mutex;
  float m_gain;
  int m_corr;
  int m_timeRes;
};
