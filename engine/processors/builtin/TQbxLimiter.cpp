/*
 * Wraps a TLimiter as a plug-in effect. setParameter turns the host's 0 to 1 value into a gain or
 * a table entry in the current program, and ApplyProgram copies that whole program into the
 * limiter; the getters work backwards from the stored program. resume initialises the limiter with
 * the rate and channel count, and while the limiter has no channels processFloat writes silence.
 * The latency derives from the sample rate, so open, resume and setSampleRate each report it
 * again.
 */
#include "engine/processors/builtin/TQbxLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The first character lands in the top byte, so "KvPM" becomes 0x4B76504D. Taking an array of five
// makes a literal of any other length fail to compile.
constexpr std::int32_t FourCharacters(const char (&code)[5])
{
  return (std::int32_t(code[0]) << 24) | (std::int32_t(code[1]) << 16) | (std::int32_t(code[2]) << 8) |
         std::int32_t(code[3]);
}

double Decibels(double value)
{
  return 20.0 * std::log10(value);
}

// The softness step of a release factor, or -1 when it is not in the table.
int SoftnessIndex(float releaseFactor)
{
  // Comparing floats exactly works because setParameter stores table entries unaltered.
  for (int i = 0; i < 11; ++i)
    if (TLimiter::kReleaseTable[i] == releaseFactor)
      return i;
  return -1;
}

void CopyCut(const char* source, char* target, std::size_t capacity)
{
  // One byte is kept for the terminator, so the capacity must be at least 1. memmove allows the
  // source to be the target itself.
  std::size_t length = std::min(std::strlen(source), capacity - 1);
  std::memmove(target, source, length);
  target[length] = 0;
}

} // namespace

TQbxLimiter::TQbxLimiter(QbxHostCallback host) : AudioEffectX(host, kProgramCount, kParameterCount)
{
  setInputCount(2);
  setOutputCount(2);
  setPluginId(FourCharacters("KvPM"));
  setMonoFlag(true);
  enableFloatProcessing(true);
  ApplyProgram();
  ReportLatency();
}

void TQbxLimiter::processFloat(float** inputs, float** outputs, std::int32_t frames)
{
  if (frames <= 0)
    return;
  if (!m_limiter.HasChannels()) {
    // Not switched on: nothing passes, as during the look-ahead.
    for (int c = 0; c < 2; ++c)
      if (outputs[c])
        std::fill(outputs[c], outputs[c] + frames, 0.0f);
    return;
  }
  m_limiter.Process(inputs, outputs, frames, true);
}

void TQbxLimiter::setParameter(std::int32_t index, float value)
{
  TLimiterProgram& current = m_programs[std::size_t(m_currentProgram)];
  // The clamp keeps the softness index below within 0 to 10. For the input gain, 0 gives -12 dB,
  // 1/3 gives 0 dB and 1 gives +24 dB.
  const double x = std::clamp(double(value), 0.0, 1.0);
  switch (index) {
  case 0:
    current.inputGain = float(std::pow(10.0, (36.0 * x - 12.0) / 20.0));
    break;
  case 1:
    current.outputCeiling = float(std::pow(10.0, (18.0 * x - 18.0) / 20.0));
    break;
  case 2:
    current.releaseFactor = TLimiter::kReleaseTable[std::lround(10.0 * x)];
    break;
  default:
    return;
  }
  ApplyProgram();
}

float TQbxLimiter::getParameter(std::int32_t index)
{
  const TLimiterProgram& current = m_programs[std::size_t(m_currentProgram)];
  switch (index) {
  case 0:
    // Reverses the mapping in setParameter: a gain of 1 is 0 dB, hence 12 / 36 = 0.33. The clamp
    // also absorbs rounding at the ends of the range.
    return float(std::clamp((Decibels(current.inputGain) + 12.0) / 36.0, 0.0, 1.0));
  case 1:
    return float(std::clamp((Decibels(current.outputCeiling) + 18.0) / 18.0, 0.0, 1.0));
  case 2: {
    const int step = SoftnessIndex(current.releaseFactor);
    return step < 0 ? 0.5f : float(step) / 10.0f;
  }
  default:
    return 0.0f;
  }
}

void TQbxLimiter::getParameterName(std::int32_t index, char* text)
{
  static const char* const kNames[] = {"Input Gain", "Out Ceiling", "Softness"};
  std::strcpy(text, index >= 0 && index < kParameterCount ? kNames[index] : "");
}

void TQbxLimiter::getParameterLabel(std::int32_t index, char* text)
{
  std::strcpy(text, index == 0 || index == 1 ? "dB" : "");
}

void TQbxLimiter::getParameterText(std::int32_t index, char* text)
{
  const TLimiterProgram& current = m_programs[std::size_t(m_currentProgram)];
  // The host's text buffers hold 8 characters by the standard; 24 is safe
  // for every value these can show.
  char buffer[24];
  switch (index) {
  case 0:
    std::snprintf(buffer, sizeof buffer, "%.2f", Decibels(current.inputGain));
    break;
  case 1:
    std::snprintf(buffer, sizeof buffer, "%.2f", Decibels(current.outputCeiling));
    break;
  case 2: {
    const int step = SoftnessIndex(current.releaseFactor);
    // Steps 0 to 10 show as -5 to 5. A factor outside the table counts as step 5 and shows 0, in
    // line with the 0.5 from getParameter.
    std::snprintf(buffer, sizeof buffer, "%d", (step < 0 ? 5 : step) - 5);
    break;
  }
  default:
    buffer[0] = 0;
  }
  std::strcpy(text, buffer);
}

void TQbxLimiter::setProgram(std::int32_t program)
{
  if (program < 0 || program >= kProgramCount)
    return;
  m_currentProgram = program;
  ApplyProgram();
}

void TQbxLimiter::setProgramName(char* name)
{
  CopyCut(name, m_programs[std::size_t(m_currentProgram)].name, sizeof(TLimiterProgram::name));
}

void TQbxLimiter::getProgramName(char* name)
{
  std::strcpy(name, m_programs[std::size_t(m_currentProgram)].name);
}

void TQbxLimiter::open()
{
  updateSampleRate();
  ReportLatency();
}

void TQbxLimiter::resume()
{
  // The rate has to be settled first, as both the latency and Init read m_sampleRate: 44100 Hz
  // gives 44100 / 8 - 1 = 5511 frames.
  updateSampleRate();
  ReportLatency();
  ApplyProgram();
  // Inputs are numbered from 0, so this asks for the second one; without it the limiter runs in
  // mono.
  m_limiter.Init(int(m_sampleRate), isInputConnected(1) ? 2 : 1);
  AudioEffectX::resume();
}

void TQbxLimiter::suspend()
{
  int count = 0;
  // No collector is passed and the count is dropped, so nothing held in the limiter reaches the
  // host from here.
  m_limiter.Flush(false, nullptr, 0, &count, false);
}

void TQbxLimiter::setSampleRate(float sampleRate)
{
  // The base goes first, so that the latency is worked out after the rate change.
  AudioEffectX::setSampleRate(sampleRate);
  ReportLatency();
}

bool TQbxLimiter::getEffectName(char* name)
{
  std::strcpy(name, "Vivu Dedozi");
  return true;
}

bool TQbxLimiter::getVendorText(char* text)
{
  std::strcpy(text, "Vantorell");
  return true;
}

AEffect* QbxLimiterMain(QbxHostCallback host)
{
  // The host is asked before an effect exists, hence the null first argument; a refusal leaves
  // nothing allocated.
  if (!host || host(nullptr, QbxHostRequest::kVersion, 0, 0, nullptr, 0) == 0)
    return nullptr;
  return (new TQbxLimiter(host))->getDescriptor();
}
