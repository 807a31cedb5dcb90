#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QPointer>

#include <memory>

class QMouseEvent;
class QWidget;
class TMouseAction;

// Watches a widget's mouse (as its event filter) and runs one mouse action
// at a time: a press asks the widget through a TMouseActionChanceEvent; the
// action it answers then gets the gesture's calls until the release (see
// TMouseAction). Main thread.
class TMouseObserver : public QObject
{
  Q_OBJECT
public:
  explicit TMouseObserver(QWidget* widget);
  ~TMouseObserver() override;

  bool HasAction() const { return m_action != nullptr; }
  TMouseAction* Action() const { return m_action.get(); }
  // The answer of the last action's OnEnd.
  int LastResult() const { return m_lastResult; }
  // While an action runs and the view scrolled under the pointer, the
  // action hears of it as a move at the pointer's position.
  void PossiblyAutoScroll(QWidget* widget);
  // Ends the running action as if the button were released.
  void EndAction();
  // Drops the running action without ending it (its widget is going).
  void DiscardAction();

  static constexpr int kTimerMs = 50;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  void OnPress(QMouseEvent* event, int clickCount);
  void OnMove(QPoint point);

  QPointer<QWidget> m_widget;
  std::unique_ptr<TMouseAction> m_action;
  QBasicTimer m_timer;
  int m_lastResult = 0;
  int m_clicks = 0;
};
