/*
 * Checks when a progress bar appears, and that progress and cancelling go to the innermost bar,
 * while only the outermost may show.
 */
#include "platform/zid/TScopedProgressBar.h"

#include <gtest/gtest.h>

TEST(TScopedProgressBar, ShowsOnlyOnceTheDelayPassed)
{
  {
    // The delay is far longer than the loop, so the bar stays hidden though it reaches its full
    // count.
    TScopedProgressBar quick(10, "Quick", TScopedProgressBar::kCanCancel, 60000);
    for (int i = 0; i <= 10; ++i)
      EXPECT_TRUE(NotifyProgress(0, i, 0, 0));
    EXPECT_FALSE(quick.IsShown());
  }
  {
    // A delay of -1 keeps the bar hidden whatever the progress.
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
    EXPECT_FALSE(inner.IsShown());
    inner.Cancel();
    EXPECT_TRUE(UserHasCancelled());
    EXPECT_FALSE(NotifyProgress(0, 3, 0, 0));
  }
  EXPECT_EQ(TScopedProgressBar::Innermost(), &outer);
  // Cancelling the inner bar ends with it: the outer one is neither cancelled nor advanced.
  EXPECT_FALSE(UserHasCancelled());
  EXPECT_EQ(outer.Value(), 0);
}
