/*
 * Rebuilds the peak choices of a combo box silently.
 */
#include "gui/widgets/PeakHandlingCombo.h"

#include "gui/appkit/ComboBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

void FillPeakHandlingCombo(QComboBox* box, int value, bool withIgnore)
{
  const QSignalBlocker blocker(box);
  box->clear();
  if (withIgnore)
    box->addItem(QCoreApplication::translate("Audio", "Ignore Peaks"), -1);
  box->addItem(QCoreApplication::translate("Audio", "Limit Digital Peaks"), 0);
  // With -1 the first item stays current, since Qt selects the first item added to an empty box.
  if (value != -1)
    ComboBox::SelectFromInt(box, value);
}
