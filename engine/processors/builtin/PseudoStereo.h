#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/DelayClass.h"
#include "engine/processors/builtin/IirButterworthSynthese.h"
#include "engine/processors/builtin/PseudoStereoOpcodes.h"

#include <memory>
#include <vector>

// The built-in "StereoExpander": makes stereo of a mono stream by adding a
// delayed, band-limited copy to one side and subtracting it from the other,
// and sets the width of a stereo stream by scaling its side signal.
class PseudoStereo : public TAbstractAudioQueueElement
{
public:
  static constexpr float kMix = 0.70710677f; // the square root of one half
  static constexpr double kDelaySeconds = 0.007;
  static constexpr int kPieceFrames = 8192;

  PseudoStereo(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial = nullptr);

  // Queue thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return -1011; }
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override;
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }

  PseudoStereoOpcodes& Parameters() { return m_own; }
  // The delay of the side copy at a rate, in whole frames.
  static int DelayFrames(int sampleRate) { return int(kDelaySeconds * sampleRate); }
  static std::unique_ptr<IirButterworthSynthese> MakeFilter(int sampleRate);

private:
  PseudoStereoOpcodes m_own;
  float m_density = 1.0f;
  float m_width = 0.25f;
  std::unique_ptr<DelayClass> m_delay;
  std::unique_ptr<IirButterworthSynthese> m_filter;
  std::vector<float> m_scratch;
};
