/*
 * Tests threads and the tools used with them: start, end and failure of a thread, the manual-reset
 * event, the recursive lock, the delay warning and the millisecond clock. The two thread classes
 * supply bodies that throw or wait at a gate, so that a test controls when and how they end.
 * Results written by another thread are read after waiting for that thread's end.
 */
#include "foundation/core/TThread.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TThreadEvent.h"
#include "foundation/core/TWarnOnDelay.h"
#include "foundation/core/TWorkThread.h"

#include "TestLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

class TThrowingThread : public TThread
{
public:
  TThrowingThread() : TThread("Thrower") {}
  // Waits here and not only in the base class, because the running body uses this object and its
  // virtual functions, which must not go away under it.
  ~TThrowingThread() override { WaitForEnd(); }

protected:
  uint MainLoop() override { throw std::runtime_error("disk on fire"); }
};

class TGatedThread : public TThread
{
public:
  TGatedThread() : TThread("Gated") {}
  // Opens the gate before waiting. If a test stops early on a failed assertion, the body would
  // otherwise sit at the gate and the wait would never end.
  ~TGatedThread() override
  {
    m_gate.Set();
    WaitForEnd();
  }

  TThreadEvent m_gate;
  TThreadUniqueId m_idSeenInside = 0;
  // Starts with the value the test does not expect, so a false found later must come from the
  // body.
  bool m_mainInside = true;

protected:
  uint MainLoop() override
  {
    m_idSeenInside = CurrentThreadUniqueId();
    m_mainInside = IsMainThread();
    m_gate.Wait();
    return 42;
  }
};

} // namespace

TEST(TThread, ExceptionInBodyIsCaughtAndMarksFailure)
{
  TTestLogCapture log;
  TThrowingThread thread;
  ASSERT_TRUE(thread.SetupAndRun());
  ASSERT_TRUE(thread.WaitForEnd(10000));
  EXPECT_TRUE(thread.HasFailed());
  EXPECT_EQ(thread.GetFailure(), "disk on fire");
  // A failed thread reports exit code 0, the same as a body that returns 0; HasFailed is what
  // tells them apart.
  EXPECT_EQ(thread.GetExitCode(), 0u);
  EXPECT_TRUE(log.Contains("disk on fire"));
}

TEST(TThread, StartWaitAndEndWithIdsAndExitCode)
{
  TGatedThread thread;
  EXPECT_TRUE(thread.WaitForEnd(0)) << "a thread that never started has ended";
  ASSERT_TRUE(thread.SetupAndRun(QThread::LowPriority));
  EXPECT_FALSE(thread.SetupAndRun()) << "already running";
  ASSERT_TRUE(thread.WaitStarted(10000));
  // The wait gives up after 20 ms and returns false; the thread goes on running and can be waited
  // for again.
  EXPECT_FALSE(thread.WaitForEnd(20)) << "the body waits on its gate";
  thread.m_gate.Set();
  ASSERT_TRUE(thread.WaitForEnd(10000));
  EXPECT_FALSE(thread.isRunning());
  EXPECT_FALSE(thread.HasFailed());
  EXPECT_EQ(thread.GetExitCode(), 42u);
  EXPECT_EQ(thread.m_idSeenInside, thread.GetUniqueId());
  EXPECT_FALSE(thread.m_mainInside);
  EXPECT_TRUE(IsMainThread());
  EXPECT_NE(CurrentThreadUniqueId(), thread.GetUniqueId());
  EXPECT_EQ(CurrentThreadUniqueId(), CurrentThreadUniqueId());
}

TEST(TThread, DefaultBodyRunsAnEventLoopUntilQuit)
{
  TThread thread("Loop");
  ASSERT_TRUE(thread.SetupAndRun());
  ASSERT_TRUE(thread.WaitStarted(10000));
  // Told to end once its loop runs: an exit that comes between the start
  // and the loop's first turn ends the loop with -1 (Qt's own race).
  QObject inLoop;
  // A queued call runs in the thread its receiver belongs to, so the lambda below runs only when
  // that thread's loop handles events.
  inLoop.moveToThread(&thread);
  std::atomic<bool> turned{false};
  QMetaObject::invokeMethod(
      &inLoop, [&] { turned = true; }, Qt::QueuedConnection);
  // Polls for about ten seconds at least before giving up, so a loop that never turns fails the
  // test instead of hanging it.
  for (int i = 0; i < 10000 && !turned; ++i)
    QThread::msleep(1);
  ASSERT_TRUE(turned);
  thread.exit(7);
  ASSERT_TRUE(thread.WaitForEnd(10000));
  EXPECT_EQ(thread.GetExitCode(), 7u);
}

TEST(TWorkThread, RunsItsRoutineWithTheArgument)
{
  int value = 0;
  // The routine gets a bare pointer to a local variable, so that variable must outlive the
  // thread's run. It is read only after WaitForEnd.
  TWorkThread thread(
      [](void* argument) -> uint {
        *static_cast<int*>(argument) = 5;
        return 3;
      },
      &value, "Worker");
  ASSERT_TRUE(thread.SetupAndRun());
  ASSERT_TRUE(thread.WaitForEnd(10000));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(thread.GetExitCode(), 3u);
}

TEST(TThreadEvent, ManualResetReleasesEveryWaiterUntilReset)
{
  TThreadEvent event;
  EXPECT_FALSE(event.Wait(0));
  EXPECT_FALSE(event.Wait(10)) << "an unset event times out";
  std::vector<std::thread> waiters;
  std::atomic<int> released{0};
  // Some waiters may reach Wait only after Set has been called. They must pass too, since the
  // event stays set until Reset.
  for (int i = 0; i < 4; ++i)
    waiters.emplace_back([&] {
      if (event.Wait(10000))
        ++released;
    });
  event.Set();
  for (std::thread& waiter : waiters)
    waiter.join();
  EXPECT_EQ(released.load(), 4);
  EXPECT_TRUE(event.Wait(0)) << "stays set";
  event.Reset();
  EXPECT_FALSE(event.IsSet());
  EXPECT_TRUE(TThreadEvent(true).IsSet());
}

// A waiter may destroy the event as soon as its wait returns, whether it saw
// the event set at once or was released by it, on the main thread or not;
// the setter must have left the event by then (the thread sanitizer and the
// address sanitizer judge the destruction).
TEST(TThreadEvent, WaiterMayDestroyTheEventAsSoonAsItsWaitReturns)
{
  const struct
  {
    const char* name;
    bool onMainThread;
  } waiters[] = {{"main thread", true}, {"worker thread", false}};
  for (const auto& waiter : waiters) {
    SCOPED_TRACE(waiter.name);
    const auto waitAndDestroy = [] {
      // Whether the waiter finds the event set or has to sleep is a matter of timing, so many
      // rounds are run to meet both cases.
      for (int round = 0; round < 200; ++round) {
        auto event = std::make_unique<TThreadEvent>();
        std::thread setter([&event] { event->Set(); });
        const bool set = event->Wait(10000);
        // Destroying before the join is the point: the setter's thread may still be on its way out
        // of Set. Joining first would hide a setter that touches the event too late.
        event.reset();
        setter.join();
        if (!set)
          return false;
      }
      return true;
    };
    if (waiter.onMainThread) {
      ASSERT_TRUE(IsMainThread());
      EXPECT_TRUE(waitAndDestroy());
    } else {
      bool released = false;
      std::thread worker([&] { released = waitAndDestroy(); });
      worker.join();
      EXPECT_TRUE(released);
    }
  }
}

TEST(TThreadEvent, WaitForAllNeedsEveryEvent)
{
  // Two events are set and one is not, so the first wait must time out although most are ready.
  TThreadEvent a(true), b, c(true);
  EXPECT_FALSE(WaitForAll({&a, &b, &c}, 10));
  std::thread setter([&] { b.Set(); });
  EXPECT_TRUE(WaitForAll({&a, &b, &c}, 10000));
  setter.join();
}

TEST(TCriticalSection, RecursiveForItsOwnerExclusiveForOthers)
{
  TCriticalSection section;
  TScopedCriticalSection outer(section);
  {
    TScopedRelaxedCriticalSection inner(section);
    bool otherGotIt = true;
    // The try has to come from another thread, because the owner may enter again. The flag starts
    // true, so false shows that the try was made and refused.
    std::thread other([&] { otherGotIt = section.TryEnter(); });
    other.join();
    EXPECT_FALSE(otherGotIt);
  }
  // A null section is accepted and locks nothing.
  TScopedRelaxedCriticalSection none(static_cast<TCriticalSection*>(nullptr));
  EXPECT_EQ(&GetGlobalCriticalSection(), &GetGlobalCriticalSection());
}

TEST(TWarnOnDelay, WarnsOnlyWhenTheScopeOverranItsLimit)
{
  TTestLogCapture log;
  {
    // The limit is far beyond what an empty scope takes, so no warning may appear.
    TWarnOnDelay quick("QuickCall", 1000000);
  }
  {
    TWarnOnDelay late("LateCall", -1);
  } // any duration exceeds a negative limit
  EXPECT_FALSE(log.Contains("QuickCall"));
  EXPECT_TRUE(log.Contains("Log.AudioStreaming: LateCall took"));
}

TEST(GetMacMilliseconds, MonotonicWithTheLowBitsAsCount32)
{
  const int64_t first = GetMacMilliseconds();
  const uint32_t count = GetMsCount32();
  const int64_t second = GetMacMilliseconds();
  EXPECT_LE(first, second);
  // Both sides are unsigned differences, so the test holds when the 32-bit count wraps: from
  // 0xFFFFFFFF to 0 the difference is 1.
  EXPECT_LE(static_cast<uint32_t>(count - static_cast<uint32_t>(first)),
            static_cast<uint32_t>(second - first));
}
