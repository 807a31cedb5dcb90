#pragma once

#include "engine/processing/TBuiltInOpcodes.h"

// The parameters of the built-in "StereoExpander": the density (kept and
// shown, used by no processing) and the width, both 0 ... 1.
class PseudoStereoOpcodes : public TBuiltInOpcodes<PseudoStereoOpcodes>
{
public:
  static constexpr int kDensity = 0;
  static constexpr int kWidth = 1;

  PseudoStereoOpcodes();

  // Only the width is published.
  bool IsDefaultSelected(int index) const override { return index == kWidth; }
  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  double GetValue(int index) override;
  void SetValue(int index, double value) override;

private:
  float m_density = 1.0f;
  float m_width = 0.25f;
};
