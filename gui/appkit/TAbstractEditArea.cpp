/*
 * Shows the widgets queued with ShowLate.
 */
#include "gui/appkit/TAbstractEditArea.h"

#include <utility>

void TAbstractEditArea::ShowLateWidgets()
{
  // The queue is emptied first, so a widget queued during a show() waits for the next call.
  const QList<QPointer<QWidget>> widgets = std::exchange(m_lateWidgets, {});
  for (const QPointer<QWidget>& widget : widgets)
    if (widget)
      widget->show();
}
