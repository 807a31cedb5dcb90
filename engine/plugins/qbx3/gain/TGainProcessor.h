#pragma once

#include "engine/plugins/qbx3/gain/TAbstractQbx3Processor.h"

namespace Gain {

// The processor of the built-in "Gain" plug-in: every channel of its one
// bus times 10^(dB/20) of its one parameter.
class TGainProcessor : public TAbstractQbx3Processor
{
public:
  TGainProcessor();

  // Adds the stereo buses "Audio inputs" and "Audio outputs" and the value
  // of "Gain" at its default.
  ResultCode initialize(FUnknown* context) override;
  // Only audio bus 0 of either direction.
  ResultCode getBusInfo(Qbx::MediaType type, Qbx::BusDirection direction, std::int32_t index,
                        Qbx::BusInfo& info) override;
  // Any width, as long as input and output have the same.
  ResultCode setBusArrangements(SpeakerArrangement* inputs, std::int32_t inputCount,
                                SpeakerArrangement* outputs, std::int32_t outputCount) override;

  float GainFactor() const { return m_gain; }

  // Made by the plug-in factory, with one reference.
  static FUnknown* Create(void* context);

protected:
  void processAudio(Qbx::ProcessData& data) override;
  void updateParameters() override;

private:
  float m_gain = 1.0f;
};

} // namespace Gain
