#pragma once

#include "engine/processing/TBuiltInOpcodes.h"

// The parameters of the built-in "Resampler": the output sample rate (0:
// the device's rate in a real-time queue, no conversion in an offline one)
// and the quality of the conversion. Stored as whole numbers; a rate given
// as one of the old rate codes stands for that code's rate.
class TResamplerOpcodes : public TBuiltInOpcodes<TResamplerOpcodes>
{
public:
  static constexpr int kRate = 0;
  static constexpr int kQuality = 1;
  static constexpr int kDefaultRate = 44100;
  static constexpr int kDefaultQuality = 1;

  TResamplerOpcodes();

  // The rate an old code stands for; any other value as it is.
  static int RateOfCode(int value);
  // The values that the resampler of a new element starts from, and that
  // one of a real-time queue leaves when it goes.
  static TResamplerOpcodes& Defaults();

  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  double GetValue(int index) override;
  // The rate: a negative value is ignored (still marked changed), others
  // are rounded and an old code becomes its rate. The quality is rounded.
  void SetValue(int index, double value) override;
  TParameterValueList GetValueList(int index) const override;
  bool HasValueList(int index) const override { return index == kRate; }

  // What the value is shown as ("44.1 kHz", "High"); empty out of range.
  QString GetValueText(int index) override;
  int Rate() const { return m_rate; }
  int Quality() const { return m_quality; }

private:
  qint32 m_rate = kDefaultRate;
  qint32 m_quality = kDefaultQuality;
};
