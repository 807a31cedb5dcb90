/*
 * Tests the real cursor position against the button and clears a stale hover flag.
 */
#include "gui/widgets/FixButtonNotUnderMouse.h"

#include <QAbstractButton>
#include <QCursor>

void FixButtonNotUnderMouse(QAbstractButton* button)
{
  if (!button || !button->testAttribute(Qt::WA_UnderMouse))
    return;
  // A hidden button loses the flag wherever the cursor is.
  if (button->isVisible() && button->rect().contains(button->mapFromGlobal(QCursor::pos())))
    return;
  button->setAttribute(Qt::WA_UnderMouse, false);
  button->update();
}
