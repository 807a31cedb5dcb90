// Clock timers run out when their clock says so: a manual clock fires them
// at their interval and in time order, restarts and stops count, and
// without one Qt's timers do the work.
#include "foundation/core/TClockTimer.h"
#include "foundation/core/TManualClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(TClockTimer, RunsOutAtItsIntervalOnAManualClock)
{
  TManualClock clock;
  TClockTimer once;
  once.SetSingleShot(true);
  once.SetInterval(100);
  TClockTimer repeating;
  repeating.SetInterval(30);
  int onceRan = 0;
  int repeatingRan = 0;
  QObject::connect(&once, &TClockTimer::SignalTimeout, [&] { ++onceRan; });
  QObject::connect(&repeating, &TClockTimer::SignalTimeout, [&] { ++repeatingRan; });
  once.Start();
  repeating.Start();
  EXPECT_TRUE(once.IsActive());

  clock.Advance(99);
  EXPECT_EQ(onceRan, 0);
  EXPECT_EQ(repeatingRan, 3);
  clock.Advance(1);
  EXPECT_EQ(onceRan, 1);
  EXPECT_FALSE(once.IsActive()) << "a single shot is over";
  clock.Advance(1000);
  EXPECT_EQ(onceRan, 1);
  EXPECT_EQ(repeatingRan, 36);
  EXPECT_TRUE(repeating.IsActive());

  // A restart counts from now; a stop cancels.
  once.Start();
  clock.Advance(60);
  once.Start();
  clock.Advance(60);
  EXPECT_EQ(onceRan, 1);
  clock.Advance(40);
  EXPECT_EQ(onceRan, 2);
  EXPECT_EQ(repeatingRan, 1260 / 30) << "every 30 ms up to now";
  repeating.Stop();
  clock.Advance(100);
  EXPECT_EQ(repeatingRan, 1260 / 30);
  EXPECT_FALSE(repeating.IsActive());
}

TEST(TClockTimer, TimersDueTogetherRunOutInTheOrderTheyWereStartedAndMayStartOthers)
{
  TManualClock clock;
  std::vector<int> order;
  TClockTimer first, second, chained;
  for (TClockTimer* timer : {&first, &second, &chained}) {
    timer->SetSingleShot(true);
    timer->SetInterval(50);
  }
  QObject::connect(&first, &TClockTimer::SignalTimeout, [&] {
    order.push_back(1);
    chained.Start(); // due 50 ms after the first ran out
  });
  QObject::connect(&second, &TClockTimer::SignalTimeout, [&] { order.push_back(2); });
  QObject::connect(&chained, &TClockTimer::SignalTimeout, [&] { order.push_back(3); });
  first.Start();
  second.Start();
  clock.Advance(120);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(clock.Now(), 120);
}

TEST(TClockTimer, OutlivesItsClockAndUsesQtsTimersWithoutOne)
{
  TClockTimer timer;
  timer.SetSingleShot(true);
  timer.SetInterval(1);
  {
    TManualClock clock;
    timer.Start();
    EXPECT_TRUE(timer.IsActive());
  }
  EXPECT_FALSE(timer.IsActive()) << "its clock is gone";
  timer.Stop();

  int ran = 0;
  QObject::connect(&timer, &TClockTimer::SignalTimeout, [&] { ++ran; });
  timer.Start();
  EXPECT_TRUE(timer.IsActive());
  for (QDeadlineTimer deadline(5000); ran == 0 && !deadline.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(timer.IsActive());

  // A single shot that ran out, then its clock went: the timer lives on.
  auto ranOut = std::make_unique<TClockTimer>();
  {
    TManualClock shortLived;
    ranOut->SetSingleShot(true);
    ranOut->SetInterval(5);
    ranOut->Start();
    shortLived.Advance(5);
    EXPECT_FALSE(ranOut->IsActive());
  }
  ranOut.reset();

  auto gone = std::make_unique<TClockTimer>();
  TManualClock clock;
  gone->SetInterval(10);
  gone->Start();
  gone.reset(); // leaves the clock
  clock.Advance(100);
}
