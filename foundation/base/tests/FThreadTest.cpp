/*
 * Checks the lock, semaphore, condition and thread classes by running real threads against each
 * other. Tests avoid guessing at timing: they wait until a semaphore reports the expected number
 * of queued waiters, or hold a thread on a semaphore until the step under test is done. Threads
 * refer to locals of the test, so every started thread is joined, or signals its end, before the
 * test reads what it wrote.
 */
#include "foundation/base/FThread.h"
#include "foundation/base/FCondition.h"
#include "foundation/base/FLock.h"
#include "foundation/base/FSemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs a function as the thread body.
class TFunctionThread : public FThread
{
public:
  TFunctionThread(const char* name, std::function<std::int32_t()> body)
      : FThread(name), m_body(std::move(body))
  {
  }
  std::int32_t run() override { return m_body(); }

private:
  std::function<std::int32_t()> m_body;
};

// Bounded wait for a condition that another thread makes true.
bool eventually(const std::function<bool()>& condition)
{
  // The limit turns a condition that never comes true into a failed assertion instead of an
  // endless loop; the condition is tested once more after the last yield.
  for (int i = 0; i < 2000000; ++i) {
    if (condition())
      return true;
    std::this_thread::yield();
  }
  return condition();
}

} // namespace

TEST(FLockTest, RecursiveForItsOwnerOnly)
{
  FLock lock;
  lock.lock();
  EXPECT_TRUE(lock.trylock()) << "the owner may take it again";
  // Starts with the opposite of the expected answer, so the check fails unless the other thread
  // really stored a result.
  bool takenElsewhere = true;
  // Has to be asked from another thread, because the owner's own trylock() would succeed.
  std::thread other([&] { takenElsewhere = lock.trylock(); });
  other.join();
  EXPECT_FALSE(takenElsewhere);
  // One unlock for each successful lock by the owner; after a single one the lock would still be
  // held and the next thread would fail to take it.
  lock.unlock();
  lock.unlock();
  std::thread after([&] {
    takenElsewhere = lock.trylock();
    // The thread that took the lock must give it back itself, and before the local lock object is
    // destroyed.
    if (takenElsewhere)
      lock.unlock();
  });
  after.join();
  EXPECT_TRUE(takenElsewhere);
}

TEST(FSemaphoreTest, CountsAndTimedWaits)
{
  FSemaphore semaphore(0);
  // A time-out of 0 polls: it takes a count if there is one and otherwise answers false without
  // waiting.
  EXPECT_FALSE(semaphore.wait(0));
  EXPECT_EQ(semaphore.signal(1), 0);
  EXPECT_TRUE(semaphore.wait(0));
  EXPECT_FALSE(semaphore.wait(5)) << "nothing signalled: the wait times out";
  // Leaves two counts, used up by the next two waits; -1 means wait without limit, and the third
  // wait finds nothing.
  semaphore.signal(2);
  EXPECT_TRUE(semaphore.wait(-1));
  EXPECT_TRUE(semaphore.wait(1000));
  EXPECT_FALSE(semaphore.wait(0));
  EXPECT_EQ(semaphore.waiting(), 0) << "a timed-out waiter leaves the queue";

  FSemaphore initial(3);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(initial.wait(0));
  EXPECT_FALSE(initial.wait(0));
}

TEST(FSemaphoreTest, SignalAllWakesEveryWaiterAndLeavesNothing)
{
  FSemaphore semaphore(0);
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i)
    waiters.emplace_back([&] {
      if (semaphore.wait(-1))
        ++woken;
    });
  // All three must be queued before the signal, since it leaves no count behind; a thread arriving
  // later would wait forever and block the join.
  ASSERT_TRUE(eventually([&] { return semaphore.waiting() == 3; }));
  // A count of 0 stands for all present waiters and does not add to the semaphore, as the failing
  // poll at the end shows.
  semaphore.signal(0);
  for (std::thread& waiter : waiters)
    waiter.join();
  EXPECT_EQ(woken, 3);
  EXPECT_FALSE(semaphore.wait(0));
}

TEST(FSemaphoreTest, WaitersAreServedFirstInFirstOut)
{
  FSemaphore semaphore(0);
  std::vector<int> order;
  std::mutex orderLock;
  auto waiter = [&](int id) {
    semaphore.wait(-1);
    std::lock_guard<std::mutex> guard(orderLock);
    order.push_back(id);
  };
  std::thread first(waiter, 1);
  // The second thread is started once the first is known to be in the queue, which fixes the order
  // the test expects.
  ASSERT_TRUE(eventually([&] { return semaphore.waiting() == 1; }));
  std::thread second(waiter, 2);
  ASSERT_TRUE(eventually([&] { return semaphore.waiting() == 2; }));
  semaphore.signal(1);
  first.join(); // would hang if the second waiter had been served
  semaphore.signal(1);
  second.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(FConditionTest, StateIsGuardedByItsMutex)
{
  FCondition condition;
  EXPECT_EQ(condition.state, 0);
  std::thread setter([&] {
    condition.lock();
    condition.state = 1;
    condition.signal();
    condition.unlock();
  });
  condition.lock();
  // A loop, because a wait may return without a signal, and because the setter may have run before
  // this thread took the mutex, in which case there is no signal left to wait for.
  while (condition.state == 0)
    condition.wait();
  condition.unlock();
  setter.join();
  condition.lock();
  // Nobody signals any more, so the wait runs out; the mutex is held around it as for wait().
  EXPECT_FALSE(condition.waitFor(1));
  condition.unlock();
  condition.destroy();
  condition.destroy(); // a second destroy does nothing
  // Creating again also resets the state, which was still 1 from the setter thread.
  condition.create();
  EXPECT_EQ(condition.state, 0);
}

TEST(FThreadTest, JoinOfANeverStartedThreadAnswersAtOnce)
{
  FThread thread("idle");
  EXPECT_TRUE(thread.join(-1));
  EXPECT_FALSE(thread.isStarted());
  EXPECT_EQ(thread.priority(), FThread::kDefaultPriority);
  // The answer is false because nothing is running, yet the level is remembered, as the next line
  // shows.
  EXPECT_FALSE(thread.setPriority(4)) << "no thread to apply it to";
  EXPECT_EQ(thread.priority(), 4);
}

TEST(FThreadTest, RunsTheBodyNamedWithItsPriorityApplied)
{
  std::string systemName;
  int policy = -1;
  sched_param parameters{};
  TFunctionThread thread("sonmira.worker.with.a.long.name", [&] {
    // Name and policy are read from inside the running thread, so they show what the system has
    // and not what the object remembers. The results go to locals that are read after the join.
    char name[64] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    systemName = name;
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    return 7;
  });
  thread.setPriority(7);
  ASSERT_EQ(thread.start(), 0);
  EXPECT_TRUE(thread.isStarted());
  EXPECT_TRUE(thread.join(-1));
  EXPECT_EQ(systemName, "sonmira.worker.") << "the system takes 15 characters";
  EXPECT_STREQ(thread.name().text8(), "sonmira.worker.with.a.long.name");
  EXPECT_EQ(thread.priority(), 7);
  EXPECT_EQ(policy, SCHED_OTHER) << "level 7 is time-sharing, set before the body ran";
  EXPECT_TRUE(thread.join(-1)) << "a joined thread joins again at once";
}

TEST(FThreadTest, RoundRobinLevelsFallBackWhenRefused)
{
  int policy = -1;
  sched_param parameters{};
  FSemaphore release(0);
  TFunctionThread thread("rr", [&] {
    // Keeps the thread alive and unmeasured until the priority has been changed from outside.
    release.wait(-1);
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    return 0;
  });
  ASSERT_EQ(thread.start(), 0);
  EXPECT_TRUE(thread.setPriority(4));
  release.signal(1);
  EXPECT_TRUE(thread.join(-1));
  EXPECT_EQ(thread.priority(), 4);
  // Both outcomes pass, because round-robin scheduling depends on the rights of the process;
  // setPriority() answers true and the object keeps level 4 either way.
  if (policy == SCHED_RR)
    EXPECT_EQ(parameters.sched_priority, FThread::schedulingOf(4).priority);
  else
    EXPECT_EQ(policy, SCHED_OTHER) << "without the privilege the thread stays time-sharing";
}

TEST(FThreadTest, JoinHonoursItsTimeOut)
{
  FSemaphore release(0);
  TFunctionThread thread("blocked", [&] {
    release.wait(-1);
    return 0;
  });
  ASSERT_EQ(thread.start(), 0);
  // A join that runs out leaves the thread running, so it can be released and joined again; the
  // second join is needed before the semaphore it waits on goes away.
  EXPECT_FALSE(thread.join(10));
  release.signal(1);
  EXPECT_TRUE(thread.join(-1));
}

TEST(FThreadTest, AThreadMayDestroyItsOwnObject)
{
  FSemaphore finished(0);
  // The body deletes its object and must end normally, not be cancelled.
  struct TSelfDeleting : FThread
  {
    explicit TSelfDeleting(FSemaphore& done) : FThread("self-deleting"), m_done(done) {}
    std::int32_t run() override
    {
      // The reference is copied out first because m_done is gone after the delete; from there on
      // the body may use locals but no members.
      FSemaphore& done = m_done;
      delete this;
      done.signal(1);
      return 0;
    }
    FSemaphore& m_done;
  };
  // Allocated with new and never deleted here, since the body does that; the test must not touch
  // the pointer once the thread has started.
  auto* selfDeleting = new TSelfDeleting(finished);
  ASSERT_EQ(selfDeleting->start(), 0);
  // Waits on the semaphore and not with join(), as the thread object may already be gone.
  EXPECT_TRUE(finished.wait(10000));
}
