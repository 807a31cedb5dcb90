#pragma once

#include "foundation/base/plugins/AudioEffectX.h"

#include <array>
#include <cstdint>

// The built-in limiter packaged as a version 2 effect, so that every place
// that hosts such effects can use it. Its programs and parameters are in
// place; the processing passes the input through until the limiter core
// takes over the inside of this class.
class TQbxLimiter : public AudioEffectX
{
public:
  explicit TQbxLimiter(QbxHostCallback host);

  // On the audio thread. In place is allowed.
  void processFloat(float** inputs, float** outputs, std::int32_t frames) override;

  static constexpr std::int32_t kProgramCount = 16;
  static constexpr std::int32_t kParameterCount = 3;

  struct TProgram
  {
    float inputGain = 1.0f;
    float outputCeiling = 1.0f;
    float releaseFactor = 0.007f;
    char name[32] = "Init";
  };
  const TProgram& program(std::int32_t index) const { return m_programs.at(index); }

private:
  std::array<TProgram, kProgramCount> m_programs;
};

// The entry function of the built-in limiter: null when the host answers 0
// to the version request, else the new effect's descriptor. The host ends
// the effect with the close opcode.
AEffect* QbxLimiterMain(QbxHostCallback host);
