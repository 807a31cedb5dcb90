#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/TXFadeContext.h"
#include "model/audio/TMultiChannelFifo.h"

#include <memory>

// The last element of an in-place rendering: crossfades the rendered audio
// into the unprocessed audio at the bounds of the range, so the replaced
// range joins its surroundings without a click. It holds back up to its
// capacity of frames during a pass and hands them on when the pass stops.
class TXFadePlugin : public TAbstractAudioQueueElement
{
public:
  // Keeps its own copy of the context.
  TXFadePlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* context);

  // Queue thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return 0; }
  void SetParameters(TRefOpcodes&) override {}
  void GetParameters(TRefOpcodes&) override {}
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  int GetTailLatency() override { return m_capacity; }

  int GetFadeLength() const { return m_length; }
  int GetCapacity() const { return m_capacity; }
  bool IsActive() const { return m_active; }

private:
  float Gain(double x) const;
  // Adds the unprocessed start under the first n held frames.
  void CrossfadeStart();
  void CrossfadeEnd();

  std::unique_ptr<TXFadeContext> m_context;
  int m_length = 0;
  int m_capacity = 0;
  TMultiChannelFifo m_hold;
  TMultiChannelFifo m_inputCopy;
  bool m_started = false;
  bool m_active = false;
};
