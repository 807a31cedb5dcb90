#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/TLevelerOpcodes.h"

// The built-in "Leveler": a gain per channel of a mono or stereo stream,
// the right one optionally linked to the left, and an optional sum of a
// stereo pair into one channel. Turning the sum on or off changes the output
// channel count, so the element then asks its queue to re-open it.
class TLevelerPlugin : public TAbstractAudioQueueElement
{
public:
  TLevelerPlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial = nullptr);

  int Process(TAudioBlockBuffer& block, int flags) override;
  // Adds the result to what the output already holds.
  int ProcessFinal(TAudioBlockBuffer& block) override;
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext*, int) override { return 0; }
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }

  TLevelerOpcodes& Parameters() { return m_own; }
  float LeftGain() const { return m_leftGain; }
  float RightGain() const { return m_rightGain; }

private:
  int Run(TAudioBlockBuffer& block, bool accumulate);
  bool Linked() const { return TLevelerOpcodes::IsOn(m_link); }
  bool Mixed() const { return TLevelerOpcodes::IsOn(m_mix); }

  TLevelerOpcodes m_own;
  float m_leftGain = 1.0f;
  float m_rightGain = 1.0f;
  float m_link = 1.0f;
  float m_mix = 0.0f;
};
