#pragma once

#include "engine/processors/builtin/TLimiter.h"
#include "foundation/base/plugins/AudioEffectX.h"

#include <array>
#include <cstdint>

// The built-in look-ahead limiter "Vivu Dedozi" packaged as a version 2
// effect, so that every place that hosts such effects can use it. Values are
// held in the current program, which is copied into the limiter on every
// change; the host calls it from one thread at a time.
class TQbxLimiter : public AudioEffectX
{
public:
  explicit TQbxLimiter(QbxHostCallback host);

  static constexpr std::int32_t kProgramCount = 16;
  static constexpr std::int32_t kParameterCount = 3;

  // On the audio thread; in place is allowed. As many frames come out as
  // went in: silence while the look-ahead fills.
  void processFloat(float** inputs, float** outputs, std::int32_t frames) override;
  void setParameter(std::int32_t index, float value) override;
  float getParameter(std::int32_t index) override;
  void getParameterName(std::int32_t index, char* text) override;
  void getParameterLabel(std::int32_t index, char* text) override;
  void getParameterText(std::int32_t index, char* text) override;
  void setProgram(std::int32_t program) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void open() override;
  void resume() override;
  void suspend() override;
  void setSampleRate(float sampleRate) override;
  bool getEffectName(char* name) override;
  bool getVendorText(char* text) override;
  std::int32_t getCategory() override { return 4; }

  const TLimiterProgram& program(std::int32_t index) const { return m_programs.at(std::size_t(index)); }
  int Latency() const { return int(m_sampleRate) / 8 - 1; }

private:
  void ReportLatency() { setLatencyFrames(Latency()); }
  void ApplyProgram() { m_limiter.program = m_programs[std::size_t(m_currentProgram)]; }

  TLimiter m_limiter;
  std::array<TLimiterProgram, kProgramCount> m_programs;
};

// The entry function of the built-in limiter: null when the host answers 0
// to the version request, else the new effect's descriptor. The host ends
// the effect with the close opcode.
AEffect* QbxLimiterMain(QbxHostCallback host);
