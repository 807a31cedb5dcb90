/*
 * Runs a polled task under TProgressDialog and checks when the window shows, how a stop is
 * reported and that the window stays until the task itself says it has ended.
 */
#include "gui/appkit/TProgressDialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

TEST(TProgressDialogTest, ATaskThatEndsBeforeTheShowDelayShowsNothing)
{
  int polls = 0;
  int refreshes = 0;
  TProgressDialog dialog(nullptr, "Working", [&refreshes](TProgressDialog&) { ++refreshes; });
  // Four polls 5 apart end long before a show delay of 60000 is over.
  dialog.SetSimpleCase(60000, "Working");
  bool everShown = false;
  const bool stopped = dialog.ExecuteOnTrigger(5, [&] {
    everShown = everShown || dialog.isVisible();
    // Returning true ends the task, here at the fourth poll.
    return ++polls == 4;
  });
  EXPECT_FALSE(stopped);
  EXPECT_FALSE(everShown);
  EXPECT_EQ(polls, 4);
  EXPECT_EQ(refreshes, 4) << "the texts are refreshed before every poll";
}

TEST(TProgressDialogTest, StopAndClosingAskTheTaskToEndAndTheWindowWaitsForIt)
{
  TProgressDialog dialog(nullptr, "Searching files");
  dialog.SetSimpleCase(0, "Searching files");
  dialog.SetStopButton();
  int stopSignals = 0;
  QObject::connect(&dialog, &TProgressDialog::SignalStopPressed, [&stopSignals] { ++stopSignals; });
  int pollsAfterStop = 0;
  const bool stopped = dialog.ExecuteOnTrigger(5, [&] {
    // Waits until the window is up, as the stop is to come from a window in view.
    if (!dialog.isVisible())
      return false;
    if (!dialog.IsStopPressed()) {
      // Two requests in one poll, closing and the button, must still give a single stop signal.
      dialog.reject(); // the close button or Escape
      dialog.StopButton()->click();
      return false;
    }
    // The window stays while the task winds down.
    EXPECT_TRUE(dialog.isVisible());
    return ++pollsAfterStop == 3;
  });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(stopSignals, 1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.StopButton()->isEnabled());
}
