/*
 * Runs small jobs on a thread pool through a tasker, then checks a pausable timer and the mapping
 * of priority levels to Qt's. The tasker tests follow one cycle: register a task per slot, prepare
 * it, fill in its inputs, run it, and wait for all before reading results. Tasks report through a
 * vector and an atomic counter that belong to the test. Timer checks use lower bounds after a
 * short spin, since a loaded machine can only make the measured time longer.
 */
#include "foundation/core/TMultiTasker.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/LogicalToSystemPriority.h"
#include "foundation/core/TThread.h"
#include "foundation/core/TTimer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

class TChannelTask : public TMultiTask
{
public:
  // Both references must outlive the task, which stores them and uses them on a pool thread.
  TChannelTask(std::vector<int>& results, std::atomic<int>& onOtherThreads)
      : m_results(results), m_onOtherThreads(onOtherThreads)
  {
  }
  void Run() override
  {
    // A negative channel is the test's way to make a task fail; it throws before the vector is
    // indexed.
    if (m_channel < 0)
      throw std::runtime_error("bad channel");
    // Each task writes only the element of its own channel, so the vector needs no lock while
    // tasks run side by side. Channel 2 in round 1 gives 2 * 100 + 1 = 201.
    m_results[m_channel] = m_channel * 100 + m_mode;
    if (std::this_thread::get_id() != m_caller)
      ++m_onOtherThreads;
  }
  int m_channel = 0;
  int m_mode = 0;
  // Taken when the task is constructed, so it names the thread that registers the task, not the
  // one that later calls Run.
  std::thread::id m_caller = std::this_thread::get_id();

private:
  std::vector<int>& m_results;
  std::atomic<int>& m_onOtherThreads;
};

// Spins until the monotonic clock moved on by a few milliseconds; readings
// truncate to whole milliseconds, so a timer sees at least two of the three.
void LetTimePass()
{
  const int64_t start = GetMacMilliseconds();
  while (GetMacMilliseconds() < start + 3) {
  }
}

} // namespace

TEST(TMultiTasker, RunsEveryPreparedTaskOnThePoolAndWaits)
{
  // Declared before the tasker, as is the counter, so both are destroyed after it and the tasks'
  // references hold to the end.
  std::vector<int> results(4, -1);
  std::atomic<int> onOtherThreads{0};
  TMultiTasker tasker(kDedicatedThreadPool);
  tasker.SetEnabled(true);
  tasker.SetMaxParallelTasks(4);
  for (int c = 0; c < 4; ++c)
    tasker.RegisterTask(c, std::make_unique<TChannelTask>(results, onOtherThreads));
  // The second round uses the same registered tasks with a new mode, showing that a task can be
  // prepared again after a wait.
  for (int round = 1; round <= 2; ++round) {
    for (int c = 0; c < 4; ++c) {
      auto* task = static_cast<TChannelTask*>(tasker.PrepareTask(c));
      ASSERT_NE(task, nullptr);
      // The inputs are set between PrepareTask and RunTask, before a pool thread can read them.
      task->m_channel = c;
      task->m_mode = round;
      tasker.RunTask(c);
    }
    EXPECT_TRUE(tasker.WaitForAll());
    EXPECT_EQ(results, (std::vector<int>{round, 100 + round, 200 + round, 300 + round}));
  }
  // Two rounds of four tasks: had any run on the registering thread, the count would be below 8.
  EXPECT_EQ(onOtherThreads.load(), 8);
  EXPECT_EQ(tasker.PrepareTask(9), nullptr) << "nothing registered there";

  static_cast<TChannelTask*>(tasker.PrepareTask(0))->m_channel = -1;
  tasker.RunTask(0);
  EXPECT_FALSE(tasker.WaitForAll()) << "a throwing task is reported, not passed on";
  // Nothing ran since the last wait, so a failure is reported once and does not stick to later
  // waits.
  EXPECT_TRUE(tasker.WaitForAll());

  tasker.SetEnabled(false);
  EXPECT_EQ(tasker.PrepareTask(1), nullptr) << "disabled: the caller does the work itself";
}

TEST(TTimer, PausedTimeDoesNotCount)
{
  TTimer stopped(1, false, 5, false);
  LetTimePass();
  EXPECT_EQ(stopped.Elapsed(), 5.0f) << "not started: only the initial value";

  TTimer timer(1, true, 0, false);
  LetTimePass();
  timer.Pause();
  const float atPause = timer.Elapsed();
  EXPECT_GE(atPause, 2.0f);
  LetTimePass();
  // Exact equality is meant: while paused, the reading must not move at all.
  EXPECT_EQ(timer.Elapsed(), atPause);
  timer.Resume();
  LetTimePass();
  EXPECT_GE(timer.Elapsed(), atPause + 2.0f);
  // From zero again: no more than the time since just before the restart,
  // however long the thread waits for a processor in between.
  QElapsedTimer sinceRestart;
  sinceRestart.start();
  timer.Start();
  const float afterRestart = timer.Elapsed();
  EXPECT_LE(afterRestart, float(sinceRestart.elapsed()));
}

TEST(LogicalToSystemPriority, MapsEveryLevelAndRealTimeFallsBackQuietly)
{
  // The last row, 99, is none of the named levels and must come out as normal priority.
  const std::pair<int, QThread::Priority> cases[] = {
      {kThreadPriorityIdle, QThread::IdlePriority},
      {kThreadPriorityLowest, QThread::LowestPriority},
      {kThreadPriorityLow, QThread::LowPriority},
      {kThreadPriorityNormal, QThread::NormalPriority},
      {kThreadPriorityHigh, QThread::HighPriority},
      {kThreadPriorityHighest, QThread::HighestPriority},
      {kThreadPriorityTimeCritical, QThread::TimeCriticalPriority},
      {99, QThread::NormalPriority},
  };
  for (const auto& [logical, system] : cases)
    EXPECT_EQ(LogicalToSystemPriority(logical), system) << logical;

  // Whether or not the system grants real-time scheduling, the thread runs.
  TThread thread("Playback Loop");
  ASSERT_TRUE(thread.SetupAndRun(LogicalToSystemPriority(kThreadPriorityTimeCritical)));
  ASSERT_TRUE(thread.WaitStarted(10000));
  thread.quit();
  EXPECT_TRUE(thread.WaitForEnd(10000));
  EXPECT_FALSE(thread.HasFailed());
}
