/*
 * Lowers a main signal while a side-chain signal is loud, one sample at a time. processFloat
 * smooths the side chain's power, compares it with two thresholds to drive a four-state machine,
 * and moves m_gain in linear steps towards the damping level or back to 1. Those steps, thresholds
 * and the hold length come from ComputeCoefficients, which must run after a change of program,
 * setting or rate. resume reads the rate and connections and resets the detector, so it belongs
 * before processing. m_lock keeps the coefficients steady during a block.
 */
#include "engine/processors/builtin/TQbxZizuzi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace QbxZizuzi {

namespace {

constexpr std::int32_t kUniqueId = ('K' << 24) | ('v' << 16) | ('D' << 8) | 'k';

float Normalized(double value)
{
  return float(std::clamp(value, 0.0, 1.0));
}

} // namespace

TQbxZizuzi::TQbxZizuzi(QbxHostCallback host) : AudioEffectX(host, kProgramCount, kParameterCount)
{
  setInputCount(4);
  setOutputCount(2);
  setPluginId(kUniqueId);
  setMonoFlag(true);
  enableFloatProcessing(true);
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  ComputeCoefficients();
}

void TQbxZizuzi::ComputeCoefficients()
{
  const TDuckerProgram& p = m_programs[std::size_t(m_currentProgram)];
  const double rate = m_rate;
  m_dampingGain = float(std::pow(10.0, p.damping / 20.0));
  // Each step is the full gain distance divided by the samples in the ramp. With -3 dB damping
  // (gain 0.708) and 0.1 s at 44100 Hz that is 0.292 / 4410, about 0.000066 per sample. A time of
  // 0 would divide by zero; a step of 1 or -1 instead covers the whole range in one sample.
  m_upStep = p.riseTime == 0 ? 1.0 : (1.0 - m_dampingGain) / (rate * p.riseTime);
  m_downStep = p.fallTime == 0 ? -1.0 : (m_dampingGain - 1.0) / (rate * p.fallTime);
  m_holdLength = std::int32_t(std::trunc(rate * p.holdTime));
  // Any recalculation ends a running hold, so a gain waiting to rise starts at once. m_gain and
  // m_state are kept, and the gain goes on from its present value without a reset.
  m_holdCounter = 0;
  const double upper = std::pow(10.0, p.threshold / 20.0);
  const double lower = std::pow(10.0, (p.threshold - 3.0) / 20.0);
  // Squared because the detector compares power, which saves a square root per sample. A threshold
  // of -20 dB is amplitude 0.1 and power 0.01; 3 dB lower gives a power of about 0.005.
  m_upperThreshold = float(upper * upper);
  m_lowerThreshold = float(lower * lower);
  m_mix = p.mix;
}

void TQbxZizuzi::processFloat(float** inputs, float** outputs, std::int32_t frames)
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (frames <= 0)
    return;
  const int mainChannels = m_outputChannels == 1 ? 1 : m_mainChannels;
  // Without a side chain the detector does not run: the state and gain stay frozen and the main
  // signal passes at full level.
  const bool side = m_sideChannels > 0 && inputs[2];
  if (side) {
    const float* s1 = inputs[2];
    const float* s2 = m_sideChannels == 2 ? inputs[3] : nullptr;
    for (std::int32_t i = 0; i < frames; ++i) {
      const double p = s2 ? (double(s1[i]) * s1[i] + double(s2[i]) * s2[i]) / 2.0 : double(s1[i]) * s1[i];
      // One-pole smoothing, so single peaks in the waveform do not flip the state.
      m_power = m_power * m_smoothing + p * m_smoothingRest;
      bool move = true;
      // During a hold the thresholds are not tested, so a side chain that gets loud again cannot
      // duck until the hold ends. The sample that brings the counter to 0 already moves the gain:
      // a hold of 3 set at sample n starts the rise at n + 3.
      if (m_holdCounter != 0) {
        --m_holdCounter;
        move = m_holdCounter == 0;
      } else {
        // Power between the two thresholds matches neither branch and leaves the state alone,
        // which stops a level hovering near one threshold from toggling it.
        const float e = float(m_power);
        if (e > m_upperThreshold) {
          if (m_state == EDuckerState::kReleasing || m_state == EDuckerState::kOpen)
            m_state = EDuckerState::kDucking;
        } else if (e < m_lowerThreshold) {
          // This also catches a fall that has not finished; the gain then waits out the hold at
          // whatever level it had reached.
          if (m_state == EDuckerState::kDucking || m_state == EDuckerState::kDucked) {
            m_state = EDuckerState::kReleasing;
            m_holdCounter = m_holdLength;
            // With a hold length of 0 the rise begins in this very sample.
            move = m_holdCounter == 0;
          }
        }
      }
      if (move) {
        if (m_state == EDuckerState::kDucking) {
          m_gain += m_downStep;
          // Ramps rarely land exactly on their target, so the gain is pinned to it before the
          // state settles. In kDucked and kOpen the gain stays put.
          if (m_gain <= m_dampingGain) {
            m_gain = m_dampingGain;
            m_state = EDuckerState::kDucked;
          }
        } else if (m_state == EDuckerState::kReleasing) {
          m_gain += m_upStep;
          if (m_gain >= 1.0) {
            m_gain = 1.0;
            m_state = EDuckerState::kOpen;
          }
        }
      }
      outputs[0][i] = float(inputs[0][i] * m_gain);
      if (mainChannels == 2 && m_outputChannels == 2)
        outputs[1][i] = float(inputs[1][i] * m_gain);
    }
  } else {
    // Channels processed in place already hold the right samples and need no copy.
    for (int c = 0; c < mainChannels; ++c)
      if (outputs[c] != inputs[c])
        std::copy(inputs[c], inputs[c] + frames, outputs[c]);
  }
  // Has to precede the mix below: copying afterwards would overwrite the second output's own
  // side-chain signal with the first one's.
  if (mainChannels == 1 && m_outputChannels == 2)
    std::copy(outputs[0], outputs[0] + frames, outputs[1]);
  // Added after the gain stage, so the side chain is heard undamped. A mono side chain goes to
  // both outputs; a stereo one is summed into a single output if that is all there is.
  if (m_mix && side) {
    for (std::int32_t i = 0; i < frames; ++i)
      outputs[0][i] += inputs[2][i];
    if (m_sideChannels == 2) {
      float* target = m_outputChannels == 2 ? outputs[1] : outputs[0];
      for (std::int32_t i = 0; i < frames; ++i)
        target[i] += inputs[3][i];
    } else if (m_outputChannels == 2) {
      for (std::int32_t i = 0; i < frames; ++i)
        outputs[1][i] += inputs[2][i];
    }
  }
}

void TQbxZizuzi::setParameter(std::int32_t index, float value)
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  TDuckerProgram& p = m_programs[std::size_t(m_currentProgram)];
  const double x = value;
  switch (index) {
  case 0:
    // Over 0 to 1 the threshold runs from -90 to -20 dB and the damping from -60 to 0 dB, so 0.5
    // means -55 dB and -30 dB. Times are stored in seconds, up to 1 for the fall, 5 for the rise
    // and 2 for the hold.
    p.threshold = float(70.0 * x - 90.0);
    break;
  case 1:
    p.damping = float(60.0 * x - 60.0);
    break;
  case 2:
    p.fallTime = float(x);
    break;
  case 3:
    p.riseTime = float(5.0 * x);
    break;
  case 4:
    p.holdTime = float(2.0 * x);
    break;
  case 5:
    // Rounds half up, so 0.5 already switches the mix on.
    p.mix = std::lround(x) != 0;
    break;
  default:
    return;
  }
  ComputeCoefficients();
}

float TQbxZizuzi::getParameter(std::int32_t index)
{
  const TDuckerProgram& p = m_programs[std::size_t(m_currentProgram)];
  switch (index) {
  case 0:
    return Normalized((p.threshold + 90.0) / 70.0);
  case 1:
    return Normalized((p.damping + 60.0) / 60.0);
  case 2:
    return Normalized(p.fallTime);
  case 3:
    return Normalized(p.riseTime / 5.0);
  case 4:
    return Normalized(p.holdTime / 2.0);
  case 5:
    return p.mix ? 1.0f : 0.0f;
  default:
    return 0.0f;
  }
}

void TQbxZizuzi::getParameterName(std::int32_t index, char* text)
{
  static const char* const kNames[] = {"Threshold", "Damping",   "Fall Time",
                                       "Rise Time", "Hold Time", "Mix Mode"};
  std::strcpy(text, index >= 0 && index < kParameterCount ? kNames[index] : "");
}

void TQbxZizuzi::getParameterLabel(std::int32_t index, char* text)
{
  static const char* const kLabels[] = {"dB", "dB", "ms", "ms", "ms", ""};
  std::strcpy(text, index >= 0 && index < kParameterCount ? kLabels[index] : "");
}

void TQbxZizuzi::getParameterText(std::int32_t index, char* text)
{
  const TDuckerProgram& p = m_programs[std::size_t(m_currentProgram)];
  char buffer[24] = {0};
  switch (index) {
  case 0:
    std::snprintf(buffer, sizeof buffer, "%.2f", double(p.threshold));
    break;
  case 1:
    std::snprintf(buffer, sizeof buffer, "%.2f", double(p.damping));
    break;
  case 2:
  case 3:
  case 4: {
    const float seconds = index == 2 ? p.fallTime : index == 3 ? p.riseTime : p.holdTime;
    // Stored in seconds but labelled ms, so 0.25 shows as 250.
    std::snprintf(buffer, sizeof buffer, "%d", int(std::lround(1000.0 * seconds)));
    break;
  }
  case 5:
    std::strcpy(buffer, p.mix ? "On" : "Off");
    break;
  default:
    break;
  }
  std::strcpy(text, buffer);
}

void TQbxZizuzi::setProgram(std::int32_t program)
{
  if (program < 0 || program >= kProgramCount)
    return;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_currentProgram = program;
  ComputeCoefficients();
}

void TQbxZizuzi::setProgramName(char* name)
{
  char* field = m_programs[std::size_t(m_currentProgram)].name;
  // The field has 35 bytes, so 34 characters are kept and the rest is cut.
  const std::size_t length = std::min(std::strlen(name), sizeof(TDuckerProgram::name) - 1);
  std::memmove(field, name, length);
  field[length] = 0;
}

void TQbxZizuzi::getProgramName(char* name)
{
  std::strcpy(name, m_programs[std::size_t(m_currentProgram)].name);
}

void TQbxZizuzi::resume()
{
  // The rate and connections are read before m_lock is taken, so these calls do not hold up
  // processing.
  const float rate = updateSampleRate();
  const bool input2 = isInputConnected(1), input3 = isInputConnected(2), input4 = isInputConnected(3);
  const bool output2 = isOutputConnected(1);
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_rate = std::int32_t(rate);
  m_mainChannels = input2 ? 2 : 1;
  m_outputChannels = output2 ? 2 : 1;
  m_sideChannels = input4 ? 2 : input3 ? 1 : 0;
  // A 10 ms smoothing of the side-chain power.
  m_smoothing = std::exp(-1.0 / (m_rate * 10.0 / 1000.0));
  // The two weights add up to 1, so a steady power is reproduced unchanged. At 44100 Hz they are
  // about 0.9977 and 0.0023.
  m_smoothingRest = 1.0 - m_smoothing;
  m_power = 0;
  m_state = EDuckerState::kOpen;
  m_holdCounter = 0;
  m_gain = 1.0;
  // Needs m_rate from above, since the steps and the hold length are counted in samples.
  ComputeCoefficients();
  // Still under m_lock; as the mutex is recursive, a call back into this object on the same thread
  // does not deadlock.
  AudioEffectX::resume();
}

bool TQbxZizuzi::getVendorText(char* text)
{
  std::strcpy(text, "Vantorell");
  return true;
}

std::int32_t TQbxZizuzi::supportsFeature(char* text)
{
  // The match is exact and case-sensitive; any other feature name answers 0.
  return std::strcmp(text, "4in2out") == 0 || std::strcmp(text, "plugAsChannelInsert") == 0 ? 1 : 0;
}

} // namespace QbxZizuzi

AEffect* QbxZizuziMain(QbxHostCallback host)
{
  if (!host || host(nullptr, QbxHostRequest::kVersion, 0, 0, nullptr, 0) == 0)
    return nullptr;
  return (new QbxZizuzi::TQbxZizuzi(host))->getDescriptor();
}
