#pragma once

#include "engine/processing/TBuiltInOpcodes.h"
#include "engine/processors/builtin/TLimiter.h"

// The parameters of the built-in limiter "Vivu Dedozi", kept in user units:
// input gain and output ceiling in dB, the softness in steps -5 ... +5.
class TLimiterOpcodes : public TBuiltInOpcodes<TLimiterOpcodes>
{
public:
  static constexpr int kInputGain = 0;
  static constexpr int kCeiling = 1;
  static constexpr int kSoftness = 2;

  TLimiterOpcodes();

  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  double GetValue(int index) override;
  void SetValue(int index, double value) override;

private:
  TLimiterProgram m_program{0.0f, 0.0f, 0.0f};
};
