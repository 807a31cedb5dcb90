#pragma once

#include <QEvent>
#include <QPoint>

class QKeyEvent;
class TMouseAction;

// What a widget is asked at a mouse press: which action, if any, the press
// starts. The widget answers by setting the action (the observer owns it
// from then on) and accepting the event.
class TMouseActionChanceEvent : public QEvent
{
public:
  TMouseActionChanceEvent(int button, int buttons, QPoint point, Qt::KeyboardModifiers modifiers,
                          int clickCount);
  static QEvent::Type EventType();

  // 1 left, 2 right, 4 middle (the same bits for the held buttons).
  int Button() const { return m_button; }
  int Buttons() const { return m_buttons; }
  QPoint Point() const { return m_point; }
  Qt::KeyboardModifiers Modifiers() const { return m_modifiers; }
  // 0 single, 1 double, 2 and more triple click.
  int ClickCount() const { return m_clickCount; }

  void SetAction(TMouseAction* action) { m_action = action; }
  TMouseAction* Action() const { return m_action; }

private:
  int m_button;
  int m_buttons;
  QPoint m_point;
  Qt::KeyboardModifiers m_modifiers;
  int m_clickCount;
  TMouseAction* m_action = nullptr;
};

// One mouse gesture from press to release. The observer calls OnStart after
// the press, OnStartDrag once the pointer moved beyond the drag threshold,
// OnMove for every movement, OnKey for keys, OnTimer while it lives, and
// OnEnd at the release; then it deletes the action.
class TMouseAction
{
public:
  // A threshold of -1 is the platform's drag distance.
  TMouseAction(QPoint pressPoint, int dragThreshold = -1);
  virtual ~TMouseAction();
  TMouseAction(const TMouseAction&) = delete;
  TMouseAction& operator=(const TMouseAction&) = delete;

  virtual void OnStart() {}
  virtual void OnStartDrag() {}
  virtual void OnMove() {}
  // true when the key was used.
  virtual bool OnKey(QKeyEvent* event) { return false; }
  virtual void OnTimer() {}
  // The answer goes to the observer's owner; 0 by default. kReplace hands
  // the gesture to the action that TakeReplacement gives.
  virtual int OnEnd() { return 0; }
  virtual TMouseAction* TakeReplacement() { return nullptr; }
  static constexpr int kReplace = 2;
  virtual bool QueryFlag(int flag) const { return false; }

  QPoint PressPoint() const { return m_pressPoint; }
  QPoint CurrentPoint() const { return m_currentPoint; }
  int ClickCount() const { return m_clickCount; }
  // The keyboard modifiers held at the press.
  Qt::KeyboardModifiers Modifiers() const { return m_modifiers; }
  int DragThreshold() const;
  bool IsDragging() const { return m_dragging; }

protected:
  // Starts dragging at once, without waiting for the threshold.
  void StartDraggingNow();

private:
  friend class TMouseObserver;
  QPoint m_pressPoint;
  QPoint m_currentPoint;
  int m_dragThreshold;
  int m_clickCount = 0;
  Qt::KeyboardModifiers m_modifiers;
  bool m_dragging = false;
};
