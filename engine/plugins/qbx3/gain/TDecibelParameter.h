#pragma once

#include "foundation/base/plugins/QbxParameter.h"

// A continuous parameter in decibels between its own minimum and maximum,
// shown with its precision ("dB", no steps, unit 0).
class TDecibelParameter : public Qbx::Parameter
{
public:
  TDecibelParameter(Qbx::ParamID id, const Qbx::TChar* title, double minDb, double maxDb, double defaultDb,
                    std::int32_t flags, std::int32_t precision);

  // "%.*lf" of the plain value, or the truncated integer for precision 0.
  void toText(Qbx::ParamValue normalized, Qbx::String128 text) const override;
  // The text read as a number of dB, clamped to the range; false when the
  // text is not a number.
  bool fromText(const Qbx::TChar* text, Qbx::ParamValue& normalized) const override;
  Qbx::ParamValue toPlain(Qbx::ParamValue normalized) const override;
  Qbx::ParamValue toNormalized(Qbx::ParamValue plain) const override;

  double MinDb() const { return m_min; }
  double MaxDb() const { return m_max; }

  FOBJECT_CLASS_NAMED(Qbx::Parameter, "TDecibelParameter")

private:
  double m_min;
  double m_max;
};
