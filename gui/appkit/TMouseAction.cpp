/*
 * Carries the question of which gesture a press starts, and holds the drag state of that gesture.
 */
#include "gui/appkit/TMouseAction.h"

#include "foundation/core/CustomEvents.h"

#include <QApplication>

TMouseActionChanceEvent::TMouseActionChanceEvent(int button, int buttons, QPoint point,
                                                 Qt::KeyboardModifiers modifiers, int clickCount)
    : QEvent(EventType()), m_button(button), m_buttons(buttons), m_point(point), m_modifiers(modifiers),
      m_clickCount(clickCount)
{
  // A QEvent starts out accepted; clearing that makes acceptance a deliberate answer of the
  // widget.
  ignore();
}

QEvent::Type TMouseActionChanceEvent::EventType()
{
  static const QEvent::Type type = RegisterNewCustomEventType("TMouseActionChanceEvent");
  return type;
}

TMouseAction::TMouseAction(QPoint pressPoint, int dragThreshold)
    : m_pressPoint(pressPoint), m_currentPoint(pressPoint), m_dragThreshold(dragThreshold)
{
}

TMouseAction::~TMouseAction() = default;

int TMouseAction::DragThreshold() const
{
  // Zero is a threshold of its own; only negative values select the platform's distance.
  return m_dragThreshold >= 0 ? m_dragThreshold : QApplication::startDragDistance();
}

void TMouseAction::StartDraggingNow()
{
  if (m_dragging)
    return;
  // Set before the hook, so a nested call from OnStartDrag returns at once.
  m_dragging = true;
  OnStartDrag();
}
