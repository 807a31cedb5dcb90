#pragma once

#include "foundation/base/plugins/QbxComponent.h"

namespace Qbx {

// The base of a component that processes audio. Derived processors supply
// setBusArrangements, setupProcessing and process.
class AudioEffect : public Component, public IAudioProcessor
{
public:
  // resultFalse unless the audio bus exists and is an audio bus.
  ResultCode getBusArrangement(BusDirection direction, std::int32_t index,
                               SpeakerArrangement& arrangement) override;
  // 32-bit samples only.
  ResultCode canProcessSampleSize(std::int32_t symbolicSampleSize) override;
  std::uint32_t getLatencySamples() override { return 0; }
  ResultCode setProcessing(bool state) override { return resultNotImplemented; }
  std::uint32_t getTailSamples() override { return 0; }

  FOBJECT_INTERFACES(Component, IAudioProcessor)
};

} // namespace Qbx
