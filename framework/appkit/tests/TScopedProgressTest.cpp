#include "framework/appkit/TScopedProgress.h"
#include "framework/appkit/tests/TFakeInteraction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <gtest/gtest.h>

TEST(TScopedProgress, ShowsOnlyOnceTheDelayPassed)
{
  TFakeInteraction windows;
  {
    TScopedProgress quick(10, "Quick", TScopedProgress::kCanCancel, 60000);
    for (int i = 0; i <= 10; ++i)
      EXPECT_TRUE(NotifyProgress(0, i, 0, 0));
    EXPECT_FALSE(quick.IsShown());
  }
  {
    TScopedProgress outerCallback(10, "Outer", TScopedProgress::kCanCancel, -1);
    NotifyProgress(0, 5, 0, 0);
    EXPECT_FALSE(outerCallback.IsShown());
  }
  {
    TScopedProgress due(10, "Now", TScopedProgress::kCanCancel, 0);
    NotifyProgress(0, 50, 0, 0); // beyond the count: clamped
    EXPECT_TRUE(due.IsShown());
    EXPECT_EQ(due.Value(), 10);
    EXPECT_EQ(windows.progressDone, 1.0);
  }
  ASSERT_EQ(windows.progressStarts.size(), 1);
  EXPECT_EQ(windows.progressStarts[0].text, "Now");
  EXPECT_TRUE(windows.progressStarts[0].canCancel);
}

// Without windows nothing shows, however long the operation takes, and
// nothing cancels it.
TEST(TScopedProgress, IsNeutralWithoutAnInteractionAnswer)
{
  TScopedProgress due(10, "Now", TScopedProgress::kCanCancel, 0);
  EXPECT_TRUE(NotifyProgress(0, 5, 0, 0));
  EXPECT_FALSE(due.IsShown());
  EXPECT_FALSE(UserHasCancelled());
}

TEST(TScopedProgress, TheUsersCancelInTheDisplayCancelsTheOperation)
{
  TFakeInteraction windows;
  TScopedProgress bar(10, "Saving", TScopedProgress::kNoCancel, 0);
  EXPECT_TRUE(NotifyProgress(0, 1, 0, 0));
  ASSERT_EQ(windows.progressStarts.size(), 1);
  EXPECT_FALSE(windows.progressStarts[0].canCancel);
  windows.cancelProgress = true;
  EXPECT_FALSE(NotifyProgress(0, 10, 0, 0));
  EXPECT_TRUE(UserHasCancelled());
}

namespace {
int s_stopMessages = 0;
int CountStopMessage()
{
  return ++s_stopMessages;
}
} // namespace

// The operation's stop message runs once, when the cancel is first seen,
// however many reports follow.
TEST(TScopedProgress, TheStopMessageRunsOnceWhenTheUserCancels)
{
  TFakeInteraction windows;
  s_stopMessages = 0;
  TScopedProgress bar(10, "Looping", TScopedProgress::kCanCancel, 0);
  bar.SetStopMessageCallback(&CountStopMessage);
  EXPECT_TRUE(NotifyProgress(0, 1, 0, 0));
  EXPECT_EQ(s_stopMessages, 0);
  windows.cancelProgress = true;
  EXPECT_FALSE(NotifyProgress(0, 10, 0, 0));
  EXPECT_FALSE(NotifyProgress(0, 10, 0, 0));
  bar.Cancel();
  EXPECT_EQ(s_stopMessages, 1);
}

TEST(TScopedProgress, NestedBarsReportToTheInnermostAndShowOnlyTheOutermost)
{
  TFakeInteraction windows;
  EXPECT_EQ(TScopedProgress::Innermost(), nullptr);
  EXPECT_TRUE(NotifyProgress(0, 1)); // no bar: nothing to cancel
  TScopedProgress outer(100, "Outer", TScopedProgress::kCanCancel, 0);
  {
    TScopedProgress inner(4, "Inner", TScopedProgress::kCanCancel, 0);
    NotifyProgress(0, 2, 0, 0);
    EXPECT_EQ(inner.Value(), 2);
    EXPECT_FALSE(inner.IsShown());
    inner.Cancel();
    EXPECT_TRUE(UserHasCancelled());
    EXPECT_FALSE(NotifyProgress(0, 3, 0, 0));
  }
  EXPECT_EQ(TScopedProgress::Innermost(), &outer);
  EXPECT_FALSE(UserHasCancelled());
  EXPECT_EQ(outer.Value(), 0);
}

namespace {

// Counts the times pending events ran: each of its events posts the next.
class TEventTicker : public QObject
{
public:
  int ticks = 0;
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

// Reports every block; letting events run (and the bar repaint) for each
// of them made long saves take many times the writing itself. Before the
// display shows, and where none can (a process without windows), each of
// them still polled the event sources, a third of a long analysis's reading.
void ExpectEventsOncePerInterval(int showDelayMs)
{
  TScopedProgress bar(100000, "Blocks", TScopedProgress::kCanCancel, showDelayMs);
  TEventTicker ticker;
  ticker.Start();
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i < 1000; ++i)
    NotifyProgress(0, i);
  const int intervals = int(clock.elapsed() / TScopedProgress::kEventIntervalMs) + 1;
  EXPECT_LE(ticker.ticks, intervals) << "events ran for every report";
  EXPECT_GE(ticker.ticks, 1) << "the first report lets events run";
  const int before = ticker.ticks;
  QThread::msleep(TScopedProgress::kEventIntervalMs + 5);
  NotifyProgress(0, 1000);
  EXPECT_GT(ticker.ticks, before) << "a report after the interval lets events run";
  const int beforeLast = ticker.ticks;
  NotifyProgress(0, 100000);
  EXPECT_GT(ticker.ticks, beforeLast) << "the last report always lets events run";
}

} // namespace

TEST(TScopedProgress, ReportsCloseTogetherLetEventsRunOncePerInterval)
{
  {
    SCOPED_TRACE("a shown display");
    TFakeInteraction windows;
    ExpectEventsOncePerInterval(0);
    EXPECT_EQ(windows.progressStarts.size(), 1);
  }
  {
    SCOPED_TRACE("before the display is due");
    TFakeInteraction windows;
    ExpectEventsOncePerInterval(60000);
    EXPECT_TRUE(windows.progressStarts.empty());
  }
  {
    SCOPED_TRACE("no windows to show it on");
    ExpectEventsOncePerInterval(0);
  }
}
