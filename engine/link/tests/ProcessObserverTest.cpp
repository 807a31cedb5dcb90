#include "LinkTestSupport.h"

#include "engine/link/JobQueue.h"
#include "engine/link/ProcessObserver.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// A process that waits until it is killed.
struct Sleeper
{
  Sleeper()
  {
    process.start("/bin/sleep", {"60"});
    process.waitForStarted(10000);
  }
  ~Sleeper()
  {
    process.kill();
    process.waitForFinished(10000);
  }
  void Kill()
  {
    process.kill();
    process.waitForFinished(10000);
  }
  qint64 Id() const { return process.processId(); }
  QProcess process;
};

TEST(ProcessObserver, OnlyTheLastWatchedProcessIsReported)
{
  Zeltrano::ProcessObserver observer;
  Sleeper a, b;
  const qint64 idOfB = b.Id();
  std::vector<std::int64_t> exits;
  observer.observe(a.Id(), [&](std::int64_t id) { exits.push_back(id); });
  observer.observe(idOfB, [&](std::int64_t id) { exits.push_back(id); });
  a.Kill();
  b.Kill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !exits.empty(); }, 5000));
  QTest::qWait(2 * Zeltrano::ProcessObserver::kPumpIntervalMs);
  EXPECT_EQ(exits, std::vector<std::int64_t>{idOfB});
}

TEST(ProcessObserver, AnExitSeenBeforeAStopIsStillReported)
{
  Zeltrano::ProcessObserver observer;
  Sleeper a;
  const qint64 id = a.Id();
  std::vector<std::int64_t> exits;
  observer.observe(id, [&](std::int64_t exited) { exits.push_back(exited); });
  a.Kill();
  // Events only, no pump: the exit is seen and queued.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Model::JobQueue::instance().size() > 0; }, 5000));
  observer.stop();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !exits.empty(); }, 5000));
  EXPECT_EQ(exits, std::vector<std::int64_t>{id});
}

TEST(ProcessObserver, NoExitIsReportedOnceTheObserverIsGone)
{
  Sleeper a;
  bool reported = false;
  {
    Zeltrano::ProcessObserver observer;
    observer.observe(a.Id(), [&](std::int64_t) { reported = true; });
    a.Kill();
    QTest::qWaitFor([&] { return Model::JobQueue::instance().size() > 0; }, 5000);
  }
  Zeltrano::ProcessObserver pump;
  QTest::qWait(3 * Zeltrano::ProcessObserver::kPumpIntervalMs);
  EXPECT_FALSE(reported);
}

TEST(JobQueue, JobsFromAnotherThreadRunOnTheMainThreadInTheirOrderAndTick)
{
  Zeltrano::ProcessObserver pump;
  std::vector<int> order;
  bool onMainThread = true;
  int ticksOfTheQueuedJob = 0;
  std::thread other([&] {
    for (int i = 1; i <= 3; ++i)
      Model::JobQueue::instance().addJob([&, i] {
        order.push_back(i);
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (i == 3) // a job queued by a job waits for the next tick
          Model::JobQueue::instance().addJob([&] { ticksOfTheQueuedJob = static_cast<int>(order.size()); });
      });
  });
  other.join();
  ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, 5000));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(Model::JobQueue::instance().size(), 1u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticksOfTheQueuedJob == 3; }, 5000));
}

// A pump that goes while another thread wakes it: once its waker is
// removed, no call of it is under way, so the pump's memory may be freed.
TEST(JobQueue, AWakerBeingCalledHoldsUpItsRemoval)
{
  Model::JobQueue queue;
  std::promise<void> entered, release;
  std::atomic<bool> wakerEnded{false};
  queue.addWaker(&queue, [&, released = release.get_future().share()] {
    entered.set_value();
    released.wait();
    wakerEnded = true;
  });
  std::thread adder([&] { queue.addJob([] {}); });
  entered.get_future().wait();
  std::atomic<bool> endedAtRemoval{false};
  std::atomic<bool> removed{false};
  std::thread remover([&] {
    queue.removeWaker(&queue);
    endedAtRemoval = wakerEnded.load();
    removed = true;
  });
  // Without the lock the removal would return at once, the waker still running.
  for (int i = 0; i < 20 && !removed; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  release.set_value();
  adder.join();
  remover.join();
  EXPECT_TRUE(endedAtRemoval);
  queue.addJob([] {}); // no waker is left to call
  EXPECT_EQ(queue.size(), 2u);
}

} // namespace
