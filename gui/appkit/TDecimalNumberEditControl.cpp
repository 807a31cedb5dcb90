/*
 * Turns dynamic properties into settings of the numeric edit: a change of one of the four names
 * applies all that are set.
 */
#include "gui/appkit/TDecimalNumberEditControl.h"

#include <QDynamicPropertyChangeEvent>

TDecimalNumberEditControl::TDecimalNumberEditControl(QWidget* parent) : TNumericEditControl(parent)
{
  SetMinMax(0.0, 2147483647.0);
}

bool TDecimalNumberEditControl::event(QEvent* event)
{
  // Qt sends this event after storing the value, so property() already reads the new one.
  if (event->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    if (name == "min" || name == "max" || name == "NumDecimals" || name == "suffix")
      ApplyProperties();
  }
  return TNumericEditControl::event(event);
}

void TDecimalNumberEditControl::ApplyProperties()
{
  const QVariant minimum = property("min");
  const QVariant maximum = property("max");
  const QVariant decimals = property("NumDecimals");
  const QVariant suffix = property("suffix");
  // Only what the form set: a subclass's own suffix or limits stay.
  if (decimals.isValid())
    SetDecimals(decimals.toInt());
  if (suffix.isValid())
    SetSuffix(suffix.toString());
  // An unset limit keeps its present value: on a fresh control, "min" of 5 alone gives 5 to
  // 2147483647.
  SetMinMax(minimum.isValid() ? minimum.toDouble() : Minimum(),
            maximum.isValid() ? maximum.toDouble() : Maximum());
}
