/*
 * Turns the mouse, key and timer events of one widget into calls on a single owned action. A press
 * asks the widget for the action; moves, timer ticks and keys then go to it until a release, an
 * unhandled Escape or a new press ends it. EndAction stores the result and may run a replacement
 * on the spot. Callbacks can re-enter the observer, so m_action may be gone after one returns.
 */
#include "gui/appkit/TMouseObserver.h"

#include "gui/appkit/TMouseAction.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Left is 1, right 2 and middle 4, so left and middle together give 5; other buttons are dropped.
int ButtonBits(Qt::MouseButtons buttons)
{
  int bits = 0;
  if (buttons & Qt::LeftButton)
    bits |= 1;
  if (buttons & Qt::RightButton)
    bits |= 2;
  if (buttons & Qt::MiddleButton)
    bits |= 4;
  return bits;
}

} // namespace

TMouseObserver::TMouseObserver(QWidget* widget) : QObject(widget), m_widget(widget)
{
  if (widget)
    widget->installEventFilter(this);
}

TMouseObserver::~TMouseObserver() = default;

bool TMouseObserver::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != m_widget)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    m_clicks = 0;
    OnPress(static_cast<QMouseEvent*>(event), 0);
    return m_action != nullptr;
  case QEvent::MouseButtonDblClick:
    m_clicks = std::min(m_clicks + 1, 2);
    OnPress(static_cast<QMouseEvent*>(event), m_clicks);
    return m_action != nullptr;
  case QEvent::MouseMove:
    if (!m_action)
      return false;
    OnMove(static_cast<QMouseEvent*>(event)->pos());
    return true;
  case QEvent::MouseButtonRelease:
    if (!m_action)
      return false;
    // Set before ending, so that OnEnd sees the release position even if no move preceded it.
    m_action->m_currentPoint = static_cast<QMouseEvent*>(event)->pos();
    EndAction();
    return true;
  case QEvent::KeyPress:
    if (m_action && m_action->OnKey(static_cast<QKeyEvent*>(event)))
      return true;
    // m_action is tested again because OnKey may have ended it.
    if (m_action && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      EndAction();
      return true;
    }
    return false;
  default:
    return false;
  }
}

void TMouseObserver::OnPress(QMouseEvent* event, int clickCount)
{
  if (m_action)
    EndAction();
  TMouseActionChanceEvent chance(ButtonBits(event->button()), ButtonBits(event->buttons()), event->pos(),
                                 event->modifiers(), clickCount);
  // sendEvent returns only after the widget has handled the event, so its answer can be read from
  // the stack object right away.
  QApplication::sendEvent(m_widget, &chance);
  if (!chance.Action())
    return;
  m_action.reset(chance.Action());
  m_action->m_clickCount = clickCount;
  m_action->m_modifiers = event->modifiers();
  m_timer.start(kTimerMs, this);
  m_action->OnStart();
}

void TMouseObserver::OnMove(QPoint point)
{
  m_action->m_currentPoint = point;
  // Dragging latches once. With a threshold of 4, a move by (3, 1) has length 4 and starts it; a
  // threshold of 0 still needs one pixel.
  if (!m_action->m_dragging &&
      (point - m_action->m_pressPoint).manhattanLength() >= std::max(1, m_action->DragThreshold())) {
    m_action->m_dragging = true;
    m_action->OnStartDrag();
    if (!m_action)
      return;
  }
  m_action->OnMove();
}

void TMouseObserver::PossiblyAutoScroll(QWidget* widget)
{
  if (!m_action || !widget || widget != m_widget)
    return;
  OnMove(widget->mapFromGlobal(QCursor::pos()));
}

void TMouseObserver::EndAction()
{
  if (!m_action)
    return;
  m_timer.stop();
  // The action is released first, so a call it makes back into the
  // observer never sees it half-ended.
  std::unique_ptr<TMouseAction> action = std::move(m_action);
  m_lastResult = action->OnEnd();
  if (m_lastResult != TMouseAction::kReplace)
    return;
  // The replacement takes over the same gesture; the button is already up.
  std::unique_ptr<TMouseAction> replacement(action->TakeReplacement());
  // Copied out now, since the old action is destroyed before the replacement starts.
  const Qt::KeyboardModifiers modifiers = action->m_modifiers;
  const int clicks = action->m_clickCount;
  action.reset();
  if (!replacement)
    return;
  replacement->m_clickCount = clicks;
  replacement->m_modifiers = modifiers;
  // Start and end fall on the same point, so the replacement sees no movement.
  replacement->m_currentPoint = replacement->m_pressPoint;
  replacement->OnStart();
  m_lastResult = replacement->OnEnd();
}

void TMouseObserver::DiscardAction()
{
  m_timer.stop();
  m_action.reset();
}

void TMouseObserver::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_timer.timerId() && m_action)
    m_action->OnTimer();
  else
    QObject::timerEvent(event);
}
