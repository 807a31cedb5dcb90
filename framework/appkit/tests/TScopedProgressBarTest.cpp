/*
 * Checks how progress reports reach the bars: NotifyProgress updates the innermost living bar and
 * returns false once that bar is cancelled. The delay passed to a bar decides when it may show,
 * and reports let pending events run at a limited rate.
 */
#include "framework/appkit/TScopedProgressBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <gtest/gtest.h>

TEST(TScopedProgressBar, ShowsOnlyOnceTheDelayPassed)
{
  {
    TScopedProgressBar quick(10, "Quick", TScopedProgressBar::kCanCancel, 60000);
    for (int i = 0; i <= 10; ++i)
      EXPECT_TRUE(NotifyProgress(0, i, 0, 0));
    EXPECT_FALSE(quick.IsShown());
  }
  {
    // A negative delay keeps the bar hidden even after a report, where 0 shows it at the first
    // one.
    TScopedProgressBar outerCallback(10, "Outer", TScopedProgressBar::kCanCancel, -1);
    NotifyProgress(0, 5, 0, 0);
    EXPECT_FALSE(outerCallback.IsShown());
  }
  {
    TScopedProgressBar due(10, "Now", TScopedProgressBar::kCanCancel, 0);
    NotifyProgress(0, 50, 0, 0); // beyond the count: clamped
    EXPECT_TRUE(due.IsShown());
    EXPECT_EQ(due.Value(), 10);
  }
}

TEST(TScopedProgressBar, NestedBarsReportToTheInnermostAndShowOnlyTheOutermost)
{
  EXPECT_EQ(TScopedProgressBar::Innermost(), nullptr);
  EXPECT_TRUE(NotifyProgress(0, 1)); // no bar: nothing to cancel
  TScopedProgressBar outer(100, "Outer", TScopedProgressBar::kCanCancel, 0);
  {
    TScopedProgressBar inner(4, "Inner", TScopedProgressBar::kCanCancel, 0);
    NotifyProgress(0, 2, 0, 0);
    EXPECT_EQ(inner.Value(), 2);
    // Its delay of 0 has passed, so only being nested keeps it hidden.
    EXPECT_FALSE(inner.IsShown());
    inner.Cancel();
    EXPECT_TRUE(UserHasCancelled());
    EXPECT_FALSE(NotifyProgress(0, 3, 0, 0));
  }
  EXPECT_EQ(TScopedProgressBar::Innermost(), &outer);
  // The cancel ended with the inner bar, and its reports never moved the outer one.
  EXPECT_FALSE(UserHasCancelled());
  EXPECT_EQ(outer.Value(), 0);
}

namespace {

// Counts the times pending events ran: each of its events posts the next.
class TEventTicker : public QObject
{
public:
  int ticks = 0;
  // The queue takes ownership of the event, so it must be allocated with new.
  void Start() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
  bool event(QEvent* e) override
  {
    if (e->type() != QEvent::User)
      return QObject::event(e);
    ++ticks;
    Start();
    return true;
  }
};

} // namespace

// A save reports every block; letting events run (and the bar repaint) for
// each of them made long saves take many times the writing itself.
TEST(TScopedProgressBar, ReportsCloseTogetherLetEventsRunOncePerInterval)
{
  TScopedProgressBar bar(100000, "Blocks", TScopedProgressBar::kCanCancel, 0);
  TEventTicker ticker;
  ticker.Start();
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i < 1000; ++i)
    NotifyProgress(0, i);
  // A loop of two and a half intervals allows 3 ticks: one for the first report and one per whole
  // interval.
  const int intervals = int(clock.elapsed() / TScopedProgressBar::kEventIntervalMs) + 1;
  EXPECT_LE(ticker.ticks, intervals) << "events ran for every report";
  EXPECT_GE(ticker.ticks, 1) << "the first report lets events run";
  const int before = ticker.ticks;
  QThread::msleep(TScopedProgressBar::kEventIntervalMs + 5);
  NotifyProgress(0, 1000);
  EXPECT_GT(ticker.ticks, before) << "a report after the interval lets events run";
  const int beforeLast = ticker.ticks;
  // Follows the previous report at once, so only reaching the full count can explain another tick.
  NotifyProgress(0, 100000);
  EXPECT_GT(ticker.ticks, beforeLast) << "the last report always lets events run";
}
