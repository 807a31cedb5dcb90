#pragma once

#include "gui/appkit/TDecimalNumberEditControl.h"

// The reference pitch of every note conversion: the preference "A3Pitch"
// in hertz, which the preferences assign.
extern double g_A3Pitch;

// A frequency field that shows its value either in hertz or as a note name
// with octave and cents. The value is always a frequency in hertz.
class TFreqEditControl : public TDecimalNumberEditControl
{
  Q_OBJECT
  Q_PROPERTY(EFormat Format READ GetFormat WRITE SetFormat)
public:
  enum EFormat
  {
    k_hz = 0,
    k_pitch = 1,
  };
  Q_ENUM(EFormat)

  explicit TFreqEditControl(QWidget* parent = nullptr);

  EFormat GetFormat() const { return m_format; }
  void SetFormat(EFormat format);

  void StepBy(int subField, int steps) override;

protected:
  bool ValueFromText(const QString& text, double* value) const override;
  QString TextFromValue(double value) const override;
  void BuildDefinition() override;

private:
  EFormat m_format = k_hz;
};
