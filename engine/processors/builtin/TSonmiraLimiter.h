#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/TLimiter.h"
#include "engine/processors/builtin/TLimiterOpcodes.h"

// The built-in limiter "Vivu Dedozi" as an element of audio queues. Its
// output lags its input by the limiter's look-ahead less one frame: the
// first blocks of a pass come back short or empty, and the last frames
// reach the elements behind it when the pass stops.
class TSonmiraLimiter : public TLimiter, public TAbstractAudioQueueElement
{
public:
  TSonmiraLimiter(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial = nullptr);

  // Queue thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return 0; }
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  int GetTailLatency() override { return m_insertedRate / 8 - 1; }

  int DeliverFlushed(float* const* source, int count, int unused, float* const* destination,
                     int offset) override;

  TLimiterOpcodes& Parameters() { return m_own; }

private:
  TLimiterOpcodes m_own;
  int m_insertedRate = 44100;
  int m_insertedChannels = 0;
  FnCollectFlushedSamples m_collect = nullptr;
  void* m_collectData = nullptr;
};
