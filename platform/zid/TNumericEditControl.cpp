/*
 * Converts between the edit's text and a clamped number. GetSafeValue reads the text without
 * storing anything, while SetInitValue stores the value, rewrites the text and reports a change;
 * the setters, stepping and the end of editing all pass through this pair.
 */
#include "platform/zid/TNumericEditControl.h"

#include <QKeyEvent>

#include <cmath>

TNumericEditControl::TNumericEditControl(QWidget* parent) : QLineEdit(parent)
{
  connect(this, &QLineEdit::editingFinished, this, &TNumericEditControl::_Normalise);
  SetInitValue(0);
}

void TNumericEditControl::SetMinMax(double minimum, double maximum)
{
  if (minimum > maximum)
    std::swap(minimum, maximum);
  m_minimum = minimum;
  m_maximum = maximum;
  // Applies the new limits to the current value: with 150 shown, a maximum of 100 stores 100 and
  // emits the change.
  SetInitValue(GetSafeValue());
}

void TNumericEditControl::SetDecimals(int decimals)
{
  m_decimals = qBound(0, decimals, 12);
  SetInitValue(GetSafeValue());
}

void TNumericEditControl::SetSuffix(const QString& suffix)
{
  // The value must be read while m_suffix still matches the text. After a change from "MB" to
  // "kB", "12.5 MB" would no longer parse.
  const double value = GetSafeValue();
  m_suffix = suffix;
  SetInitValue(value);
}

double TNumericEditControl::Clamp(double value) const
{
  // NaN cannot be ordered against the limits, so the last value is kept.
  if (std::isnan(value))
    return m_value;
  return qBound(m_minimum, value, m_maximum);
}

void TNumericEditControl::SetInitValue(double value)
{
  const double clamped = Clamp(value);
  const bool changed = clamped != m_value;
  m_value = clamped;
  setText(FormatValue(clamped));
  if (changed)
    emit SignalValueChanged(clamped);
}

bool TNumericEditControl::ParseText(const QString& text, double* value) const
{
  QString number = text.trimmed();
  if (!m_suffix.isEmpty() && number.endsWith(m_suffix))
    number.chop(m_suffix.size());
  number = number.trimmed();
  // A comma counts as a decimal separator, not as a thousands separator: "1,250" reads as 1.25.
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double read = number.toDouble(&ok);
  if (!ok || !std::isfinite(read))
    return false;
  *value = read;
  return true;
}

QString TNumericEditControl::FormatValue(double value) const
{
  const QString number = QString::number(value, 'f', m_decimals);
  return m_suffix.isEmpty() ? number : number + QLatin1Char(' ') + m_suffix;
}

double TNumericEditControl::GetSafeValue() const
{
  double value = 0;
  return ParseText(text(), &value) ? Clamp(value) : m_value;
}

void TNumericEditControl::_Normalise()
{
  SetInitValue(GetSafeValue());
}

void TNumericEditControl::Step(int units)
{
  // With 2 decimals one unit is 0.01, so Page Up adds 0.10. Stepping starts from the text,
  // including a number typed but not yet committed.
  SetInitValue(GetSafeValue() + units * std::pow(10.0, -m_decimals));
  selectAll();
}

void TNumericEditControl::keyPressEvent(QKeyEvent* event)
{
  switch (event->key()) {
  case Qt::Key_Up:
    Step(1);
    return;
  case Qt::Key_Down:
    Step(-1);
    return;
  case Qt::Key_PageUp:
    Step(10);
    return;
  case Qt::Key_PageDown:
    Step(-10);
    return;
  default:
    QLineEdit::keyPressEvent(event);
  }
}

void TNumericEditControl::focusOutEvent(QFocusEvent* event)
{
  QLineEdit::focusOutEvent(event);
  _Normalise();
}
