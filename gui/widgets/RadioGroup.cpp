/*
 * Moves a radio group's choice off a disabled button.
 */
#include "gui/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <algorithm>

namespace RadioGroup {

int SelectFirstEnabled(QButtonGroup& group)
{
  if (QAbstractButton* checked = group.checkedButton(); checked && checked->isEnabled())
    return group.id(checked);
  // The sort makes the ids, not the list order of buttons(), decide which button comes first.
  QList<QAbstractButton*> buttons = group.buttons();
  std::sort(buttons.begin(), buttons.end(),
            [&](QAbstractButton* a, QAbstractButton* b) { return group.id(a) < group.id(b); });
  for (QAbstractButton* button : buttons)
    if (button->isEnabled()) {
      button->setChecked(true);
      return group.id(button);
    }
  // Nothing is unchecked here; a disabled button may stay checked.
  return -1;
}

} // namespace RadioGroup
