#pragma once

#include "gui/appkit/TNumericEditControl.h"

// A numeric edit whose limits and decimals come from the dynamic properties
// a form sets on it: "min", "max" (defaults 0 and 2147483647) and
// "NumDecimals" (default 0), and "suffix". They are read whenever one of
// them is set, so the order in which a form sets them does not matter.
class TDecimalNumberEditControl : public TNumericEditControl
{
  Q_OBJECT
public:
  explicit TDecimalNumberEditControl(QWidget* parent = nullptr);

protected:
  bool event(QEvent* event) override;

private:
  void ApplyProperties();
};
