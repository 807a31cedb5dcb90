#pragma once

#include "foundation/base/plugins/AudioEffectX.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace QbxZizuzi {

// One set of ducker settings in user units.
struct TDuckerProgram
{
  float damping = -3.0f;    // dB
  float fallTime = 0.1f;    // s
  float riseTime = 0.1f;    // s
  float holdTime = 0.25f;   // s
  float threshold = -20.0f; // dB
  bool mix = false;
  char name[35] = "Init";
};

// The ducker's states.
enum class EDuckerState : std::int32_t
{
  kDucking = 0,
  kReleasing = 1,
  kDucked = 2,
  kOpen = 3,
};

// A side-chain ducker packaged as a version 2 effect: inputs 1 and 2 carry
// the main signal, inputs 3 and 4 the side chain; while the side chain is
// loud the main signal is lowered to the damping level, with a 3 dB band
// between the thresholds and a hold time before it rises again. Parameter
// changes, switching on and processing hold one lock, so a change never
// lands inside a block.
class TQbxZizuzi : public AudioEffectX
{
public:
  explicit TQbxZizuzi(QbxHostCallback host);

  static constexpr std::int32_t kProgramCount = 16;
  static constexpr std::int32_t kParameterCount = 6;

  // On the audio thread; in place is allowed.
  void processFloat(float** inputs, float** outputs, std::int32_t frames) override;
  void setParameter(std::int32_t index, float value) override;
  float getParameter(std::int32_t index) override;
  void getParameterName(std::int32_t index, char* text) override;
  void getParameterLabel(std::int32_t index, char* text) override;
  void getParameterText(std::int32_t index, char* text) override;
  void setProgram(std::int32_t program) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void resume() override;
  bool getVendorText(char* text) override;
  std::int32_t supportsFeature(char* text) override;
  std::int32_t getCategory() override { return 4; }

  const TDuckerProgram& program(std::int32_t index) const { return m_programs.at(std::size_t(index)); }
  EDuckerState State() const { return m_state; }
  double Gain() const { return m_gain; }

private:
  // Under m_lock.
  void ComputeCoefficients();

  std::array<TDuckerProgram, kProgramCount> m_programs;
  std::recursive_mutex m_lock;
  double m_upStep = 0;
  double m_downStep = 0;
  double m_gain = 1.0;
  double m_power = 0;
  double m_smoothing = 0;
  double m_smoothingRest = 1;
  EDuckerState m_state = EDuckerState::kOpen;
  std::int32_t m_holdCounter = 0;
  std::int32_t m_holdLength = 0;
  float m_dampingGain = 1;
  float m_upperThreshold = 0;
  float m_lowerThreshold = 0;
  bool m_mix = false;
  std::int32_t m_mainChannels = 2;
  std::int32_t m_outputChannels = 2;
  std::int32_t m_sideChannels = 0;
  std::int32_t m_rate = 44100;
};

} // namespace QbxZizuzi

// The entry function of the built-in ducker, as QbxLimiterMain.
AEffect* QbxZizuziMain(QbxHostCallback host);
