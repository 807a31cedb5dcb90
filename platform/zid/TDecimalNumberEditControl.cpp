/*
 * The control takes its range, decimals and suffix from dynamic properties. The constructor
 * applies the defaults, and each later change of one of the four properties applies them all
 * again.
 */
#include "platform/zid/TDecimalNumberEditControl.h"

#include <QDynamicPropertyChangeEvent>

TDecimalNumberEditControl::TDecimalNumberEditControl(QWidget* parent) : TNumericEditControl(parent)
{
  ApplyProperties();
}

bool TDecimalNumberEditControl::event(QEvent* event)
{
  if (event->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    if (name == "min" || name == "max" || name == "NumDecimals" || name == "suffix")
      ApplyProperties();
  }
  // The base class still gets the event, whether or not it was used here.
  return TNumericEditControl::event(event);
}

void TDecimalNumberEditControl::ApplyProperties()
{
  const QVariant minimum = property("min");
  const QVariant maximum = property("max");
  const QVariant decimals = property("NumDecimals");
  const QVariant suffix = property("suffix");
  // A property that is unset or removed falls back to its default: no decimals, no suffix, and a
  // range from 0 to 2147483647.
  SetDecimals(decimals.isValid() ? decimals.toInt() : 0);
  SetSuffix(suffix.toString());
  SetMinMax(minimum.isValid() ? minimum.toDouble() : 0.0,
            maximum.isValid() ? maximum.toDouble() : 2147483647.0);
}
