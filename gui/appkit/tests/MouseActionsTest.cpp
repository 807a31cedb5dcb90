/*
 * Sends mouse events to a widget watched by a TMouseObserver and compares the log of calls they
 * cause, then feeds wheel deltas to a TMouseWheelFilter. On a press the observer sends the widget
 * a chance event; the widget may set an action on it, which the observer then drives until the
 * release. Widget and action write to one shared log, so their order against each other is checked
 * too.
 */
#include "framework/appkit/TMouseWheelFilter.h"
#include "gui/appkit/TMouseAction.h"
#include "gui/appkit/TMouseObserver.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

// Shared by the observer tests, so each clears it first. It is global because an action still
// writes to it from its destructor, which can run as late as the end of a test.
QStringList g_calls;

// A move with the left button held (QTest's moves carry no buttons).
inline void DragTo(QWidget* widget, QPoint point)
{
  QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

class TRecordingAction : public TMouseAction
{
public:
  using TMouseAction::TMouseAction;
  ~TRecordingAction() override { g_calls << "deleted"; }
  void OnStart() override { g_calls << QString("start %1").arg(ClickCount()); }
  void OnStartDrag() override { g_calls << "drag"; }
  void OnMove() override { g_calls << QString("move %1").arg(CurrentPoint().x()); }
  int OnEnd() override
  {
    // The value returned here is what the observer later gives as LastResult().
    g_calls << "end";
    return 7;
  }
};

// Starts an action for the left button only.
class TActionWidget : public QWidget
{
public:
  bool event(QEvent* event) override
  {
    if (event->type() == TMouseActionChanceEvent::EventType()) {
      auto* chance = static_cast<TMouseActionChanceEvent*>(event);
      g_calls << QString("chance %1").arg(chance->Button());
      if (chance->Button() == 1)
        chance->SetAction(new TRecordingAction(chance->Point(), 5));
      // Accepted for the other buttons too: what declines a press is that no action was set, not
      // that the event was ignored.
      chance->accept();
      return true;
    }
    return QWidget::event(event);
  }
};

} // namespace

TEST(TMouseObserver, RunsTheActionFromPressToRelease)
{
  g_calls.clear();
  TActionWidget widget;
  widget.resize(200, 100);
  TMouseObserver observer(&widget);
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  DragTo(&widget, QPoint(12, 10)); // within the threshold
  // The first move ends 2 pixels from the press and is only a move; this one ends 20 pixels away,
  // so "drag" is logged once, before its own move.
  DragTo(&widget, QPoint(30, 10));
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
  // "deleted" is in the log while the observer still lives, so the action goes at the release and
  // its result has to outlast it.
  EXPECT_EQ(g_calls, QStringList({"chance 1", "start 0", "move 12", "drag", "move 30", "end", "deleted"}));
  EXPECT_EQ(observer.LastResult(), 7);
  EXPECT_FALSE(observer.HasAction());
}

TEST(TMouseObserver, ADeclinedPressStartsNothing)
{
  g_calls.clear();
  TActionWidget widget;
  TMouseObserver observer(&widget);
  QTest::mousePress(&widget, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseRelease(&widget, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(g_calls, QStringList({"chance 2"}));
  EXPECT_FALSE(observer.HasAction());
}

TEST(TMouseObserver, ADoubleClickCountsAsOne)
{
  g_calls.clear();
  TActionWidget widget;
  TMouseObserver observer(&widget);
  QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  // A plain press starts with a count of 0, as in the first test.
  EXPECT_TRUE(g_calls.contains("start 1"));
  // An action still running when its widget goes is deleted with the observer.
}

TEST(TMouseWheelFilter, GathersFineDeltasIntoNotches)
{
  struct TCase
  {
    QList<int> deltas;
    int steps;
    bool direction;
  };
  // Fine deltas add up to 120 before they count: six of 20 make 1 step, four of 15 reach 60 and
  // make none. A delta of 60 counts as a step by itself, so two of them make 2.
  const TCase cases[] = {
      {{120}, 1, true},            // one notch
      {{-240}, 2, false},          // two at once
      {{15, 15, 15, 15}, 0, true}, // a touchpad, not yet a notch
      {{60, 60}, 2, true},         // at the threshold: small-notch mice
      {{20, 20, 20, 20, 20, 20}, 1, true},
      {{100, -20}, 1, false}, // a turn back starts over (the -20 below the threshold gathers)
  };
  for (const TCase& c : cases) {
    // The filter keeps what it has gathered between calls, so each case needs its own.
    TMouseWheelFilter filter(0);
    int steps = 0;
    bool direction = false;
    for (int delta : c.deltas)
      steps += filter.ProcessDelta(delta, direction, 30);
    EXPECT_EQ(steps, c.steps) << c.deltas.first();
    // The direction is set even when no step comes out: the four deltas of 15 turn the initial
    // false into true.
    EXPECT_EQ(direction, c.direction) << c.deltas.first();
  }
}
