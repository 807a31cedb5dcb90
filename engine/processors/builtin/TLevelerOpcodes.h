#pragma once

#include "engine/processing/TBuiltInOpcodes.h"

// The parameters of the built-in "Leveler": the gain of each channel in dB,
// whether the right gain follows the left one, and whether a stereo stream
// is summed into one channel. Stored as floats; a flag is on above 0.5.
class TLevelerOpcodes : public TBuiltInOpcodes<TLevelerOpcodes>
{
public:
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;
  static constexpr int kLink = 2;
  static constexpr int kMix = 3;

  TLevelerOpcodes();

  static bool IsOn(double flag) { return flag > 0.5; }

  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  double GetValue(int index) override;
  void SetValue(int index, double value) override;

  // The right volume as "%.2f", or "LINKED" while linked; the flags as
  // "OFF"/"ON"; empty for the left volume. Leaves the changed marks alone.
  QString GetValueText(int index) override;
  float Value(int index) const { return IsValidIndex(index) ? m_values[index] : 0.0f; }

private:
  float m_values[4] = {0.0f, 0.0f, 1.0f, 0.0f};
};
