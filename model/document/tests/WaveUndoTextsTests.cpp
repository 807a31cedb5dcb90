/*
 * Checks the wording for performed, undone and redone operations: durations below 100 ms appear as
 * whole milliseconds with 1 ms as the least, even for zero or negative input, and from 100 on
 * StringFromMilliseconds decides.
 */
#include "foundation/core/TimeTexts.h"
#include "model/document/WaveUndoTexts.h"

#include <gtest/gtest.h>

TEST(WaveUndoTexts, DurationsAndMessages)
{
  struct Case
  {
    qint64 ms;
    QString text;
  };
  const Case cases[] = {
      {-5, "1 ms"},
      {0, "1 ms"},
      {1, "1 ms"},
      {2, "2 ms"},
      {50, "50 ms"},
      {99, "99 ms"},
      {100, StringFromMilliseconds(100)},
      {125000, StringFromMilliseconds(125000)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OperationDurationText(c.ms), c.text) << c.ms;
  EXPECT_EQ(OperationPerformedText("Cut", 50), "\"Cut\" was performed in 50 ms");
  EXPECT_EQ(OperationRestoredText("Cut", true), "\"Cut\" was redone");
  EXPECT_EQ(OperationRestoredText("Cut", false), "\"Cut\" was undone");
}
