/*
 * Steps one TMeterValues through StepMeterValues and checks how level, peak, hold and the hold
 * countdown move after a rise, a fall and a long quiet stretch.
 */
#include "gui/masterwindow/MeterBallistics.h"

#include <gtest/gtest.h>

using namespace MasterSection;

TEST(MeterBallistics, ARiseShowsAtOnceAndAFallBacksOffByThirtyPercent)
{
  TMeterValues meter;
  EXPECT_TRUE(StepMeterValues(meter, 0.8f));
  EXPECT_FLOAT_EQ(meter.level, 0.8f);
  EXPECT_FLOAT_EQ(meter.peak, 0.8f);
  EXPECT_FLOAT_EQ(meter.hold, 0.8f);
  EXPECT_FALSE(StepMeterValues(meter, 0.2f));
  // The new value weighs 0.3 and the old level 0.7, so 0.06 + 0.56 gives 0.62.
  EXPECT_FLOAT_EQ(meter.level, 0.3f * 0.2f + 0.7f * 0.8f);
  EXPECT_FLOAT_EQ(meter.peak, 0.8f) << "the peak stays";
  // The same value again (no new values from the element) falls no further.
  const float level = meter.level;
  StepMeterValues(meter, meter.level);
  EXPECT_FLOAT_EQ(meter.level, level);
}

TEST(MeterBallistics, TheHoldStaysFiftyTicksThenSinksTowardTheLevel)
{
  TMeterValues meter;
  StepMeterValues(meter, 0.9f);
  for (int tick = 1; tick <= kMeterHoldTicks; ++tick) {
    StepMeterValues(meter, 0.1f);
    ASSERT_FLOAT_EQ(meter.hold, 0.9f) << "tick " << tick;
  }
  StepMeterValues(meter, 0.1f);
  // The level read here is the one this same call has just stepped, so it must be taken after the
  // call.
  EXPECT_FLOAT_EQ(meter.hold, 0.9f * 0.9f + 0.1f * meter.level) << "the 51st tick decays";
  const float before = meter.hold;
  StepMeterValues(meter, 0.1f);
  EXPECT_LT(meter.hold, before);
  // A new high holds again from there.
  StepMeterValues(meter, 0.95f);
  EXPECT_FLOAT_EQ(meter.hold, 0.95f);
  EXPECT_EQ(meter.holdCountdown, kMeterHoldTicks);
}
