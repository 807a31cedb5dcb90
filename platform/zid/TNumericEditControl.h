#pragma once

#include <QLineEdit>

// A line edit for a number between limits, with a number of decimals and a
// suffix shown after the number ("12.5 MB"). The value is kept apart from
// the text: a text that does not read as a number leaves the value as it
// was, and a number beyond the limits is clamped when the edit is finished.
// Up and Down step the value by one unit of the last decimal (Page Up and
// Page Down by ten).
class TNumericEditControl : public QLineEdit
{
  Q_OBJECT
public:
  explicit TNumericEditControl(QWidget* parent = nullptr);

  void SetMinMax(double minimum, double maximum);
  double Minimum() const { return m_minimum; }
  double Maximum() const { return m_maximum; }
  void SetDecimals(int decimals);
  int Decimals() const { return m_decimals; }
  void SetSuffix(const QString& suffix);
  const QString& Suffix() const { return m_suffix; }

  // Shows the value (clamped to the limits).
  void SetInitValue(double value);
  void SetInitValueInt(int value) { SetInitValue(value); }
  void SetInitValueInt64(qint64 value) { SetInitValue(double(value)); }

  // The value of the text, clamped to the limits; the last good value when
  // the text is not a number.
  double GetSafeValue() const;
  int GetSafeValueInt() const { return int(qRound64(GetSafeValue())); }
  qint64 GetSafeValueInt64() const { return qRound64(GetSafeValue()); }
  float GetSafeValueFloat() const { return float(GetSafeValue()); }

  // Reads a text as this control would ("12.5 MB", "12,5"); false when it
  // is not a number.
  bool ParseText(const QString& text, double* value) const;
  QString FormatValue(double value) const;

signals:
  void SignalValueChanged(double value);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  double Clamp(double value) const;
  void _Normalise();

private:
  void Step(int units);

  double m_minimum = -1e300;
  double m_maximum = 1e300;
  int m_decimals = 0;
  QString m_suffix;
  double m_value = 0;
};
