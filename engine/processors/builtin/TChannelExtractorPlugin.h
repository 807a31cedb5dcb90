#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/TChannelExtractorOpcodes.h"

// The built-in "Channel Extractor": turns a stereo stream into one channel,
// the left or the right one. A mono stream passes unchanged. It opens behind
// any channel count, but follows a later change of format only up to two.
class TChannelExtractorPlugin : public TAbstractAudioQueueElement
{
public:
  TChannelExtractorPlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial = nullptr);

  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return 0; }
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext*, int) override { return 0; }
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }

  TChannelExtractorOpcodes& Parameters() { return m_own; }

private:
  TChannelExtractorOpcodes m_own;
  qint32 m_right = 0; // the value in force
};
