#pragma once

#include "engine/processing/TBuiltInOpcodes.h"

// The parameters of the built-in "Silence": the milliseconds of digital
// silence put before ("Start") and after ("End") the audio of a pass,
// stored as whole numbers from 0 to 60000.
class TSilenceOpcodes : public TBuiltInOpcodes<TSilenceOpcodes>
{
public:
  static constexpr int kStart = 0;
  static constexpr int kEnd = 1;
  static constexpr int kLongestMs = 60000;

  TSilenceOpcodes();

  QString GetParameterName(int index) const override;
  const char* GetParameterTag(int index) const override;
  void GetParameterInfo(int index, TParameterInfo& info) const override;
  double GetValue(int index) override;
  // Truncated to a whole number; a value outside the range (a stored one)
  // is brought into it, so that no pass is asked for more than it allows.
  void SetValue(int index, double value) override;

  qint32 StartMs() const { return m_ms[kStart]; }
  qint32 EndMs() const { return m_ms[kEnd]; }

private:
  qint32 m_ms[2] = {0, 0};
};
