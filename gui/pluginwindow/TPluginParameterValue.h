#pragma once

#include "gui/appkit/TDialog.h"

class QDialogButtonBox;
class TDecimalNumberEditControl;

// The small dialog in which the user types one parameter's value, in the
// units the generic editor shows it in.
class TPluginParameterValue : public TDialog
{
  Q_OBJECT

public:
  explicit TPluginParameterValue(QWidget* parent);

  TDecimalNumberEditControl* Field() const { return m_value; }
  QDialogButtonBox* Buttons() const { return m_buttonBox; }

private:
  TDecimalNumberEditControl* m_value;
  QDialogButtonBox* m_buttonBox;
};
