#pragma once

#include "engine/processing/TBuiltInOpcodes.h"

// The parameters of the built-in "Dither & NoiseShaping": the bit
// resolution to requantise to, the kind of dither noise, the noise-shaping
// filter and whether the element works at all (hidden from the editor: the
// master section switches it). Stored as whole numbers, truncated when set.
class DitherOpcodes : public TBuiltInOpcodes<DitherOpcodes>
{
public:
  static constexpr int kBits = 0;
  static constexpr int kNoise = 1;
  static constexpr int kShaping = 2;
  static constexpr int kActive = 3;

  DitherOpcodes();

  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  double GetValue(int index) override;
  void SetValue(int index, double value) override;

  // The value as the editor shows it (" 8 Bits ", " Type 1 ", " ON "…);
  // clears the changed mark. Reading the resolution's text snaps the stored
  // resolution up to the next offered one (8, 12, 16, 20 or 24).
  QString GetValueText(int index) override;
  int Value(int index) const { return IsValidIndex(index) ? m_values[index] : 0; }

private:
  qint32 m_values[4] = {16, 1, 3, 0};
};
