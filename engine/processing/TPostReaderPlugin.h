#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"

#include <memory>

// The node after the playback input: it runs an inner processor when one
// is given and enabled by the start, and passes the audio on otherwise.
class TPostReaderPlugin : public TAbstractAudioQueueElement
{
public:
  TPostReaderPlugin(CBQueueDispatcher callback, void* userData,
                    std::unique_ptr<TAbstractAudioQueueElement> inner = nullptr);

  // Queue thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer& block) override;
  void SetParameters(TRefOpcodes& parameters) override {}
  void GetParameters(TRefOpcodes& parameters) override {}
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override;
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return m_inner ? m_inner->GetLatency() : 0; }
  int GetTailLatency() override { return m_inner ? m_inner->GetTailLatency() : 0; }
  double GetRateFactor() override { return m_inner ? m_inner->GetRateFactor() : 1.0; }
  int GetPassCount(int value) override { return m_inner ? m_inner->GetPassCount(value) : 1; }

private:
  qint32 m_enabled = 0;
  std::unique_ptr<TAbstractAudioQueueElement> m_inner;
};
