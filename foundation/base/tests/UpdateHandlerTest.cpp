/*
 * Tests how change messages travel from an object through the hub to its dependents, at once or
 * deferred, and what happens when dependents change during a delivery or on another thread. The
 * fixture's hub is also the one FObject uses, so calls on an object and calls on m_hub work on the
 * same records. Recorder notes what reaches a dependent, Watched what comes back to the object as
 * changeDone. The last tests cover how singletons are made and torn down, each in a process of its
 * own.
 */
#include "foundation/base/UpdateHandler.h"
#include "foundation/base/ClassFactory.h"
#include "foundation/base/SingletonRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// An object that records the changeDone calls it gets.
class Watched : public FObject
{
public:
  void changeDone(std::int32_t message) override { m_done.push_back(message); }
  std::vector<std::int32_t> m_done;
};

// A dependent that records its calls and may act during them.
class Recorder : public FObject
{
public:
  explicit Recorder(std::vector<std::pair<Recorder*, std::int32_t>>* log = nullptr) : m_log(log) {}
  // Counts and logs the call before running the action, so the log keeps the order of delivery
  // even if the action sets off further messages.
  void update(FUnknown* changed, std::int32_t message) override
  {
    ++m_calls;
    if (m_log)
      m_log->push_back({this, message});
    if (m_action)
      m_action(changed, message);
  }
  // Not guarded by a lock, so a recorder that is notified from several threads must be made
  // without a log.
  std::vector<std::pair<Recorder*, std::int32_t>>* m_log;
  std::function<void(FUnknown*, std::int32_t)> m_action;
  // Atomic because one test has four threads notifying the same recorder.
  std::atomic<int> m_calls{0};
};

// A hub of the test's own; it becomes the one FObject uses while it lives.
class UpdateHandlerTest : public ::testing::Test
{
protected:
  UpdateHandlerTest() : m_hub(new UpdateHandler) {}
  // Gives back the reference from new instead of deleting the hub. The test body's locals are
  // already gone by now, so watched objects and recorders end while the hub still lives.
  ~UpdateHandlerTest() override { m_hub->release(); }
  UpdateHandler* m_hub;
};

} // namespace

TEST_F(UpdateHandlerTest, DeliversInOrderOfAdditionAndCallsChangeDone)
{
  ASSERT_EQ(FObject::updateHandler(), static_cast<IUpdateHandler*>(m_hub));
  std::vector<std::pair<Recorder*, std::int32_t>> log;
  Watched object;
  Recorder first(&log), second(&log);
  object.addDependent(&first);
  object.addDependent(&second);
  object.changed(7);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].first, &first);
  EXPECT_EQ(log[1].first, &second);
  EXPECT_EQ(object.m_done, std::vector<std::int32_t>({7}));

  Watched lonely;
  // resultFalse says that no dependent was there to call.
  EXPECT_EQ(m_hub->notifyDependents(&lonely, 3), resultFalse);
  EXPECT_EQ(lonely.m_done, std::vector<std::int32_t>({3})) << "changeDone runs without dependents too";
  EXPECT_EQ(m_hub->notifyDependents(&lonely, FObject::kDestroyed), resultFalse);
  EXPECT_EQ(lonely.m_done.size(), 1u) << "no changeDone for the destruction message";
  // The last argument suppresses changeDone: m_done still holds only the 7 from changed(7).
  EXPECT_EQ(m_hub->notify(&object, 5, true), resultOk);
  EXPECT_EQ(object.m_done.size(), 1u);

  EXPECT_EQ(m_hub->addDependent(&object, nullptr), resultFalse);
  EXPECT_EQ(m_hub->addDependent(nullptr, &first), resultFalse);
  EXPECT_EQ(m_hub->removeDependent(nullptr, nullptr), resultFalse);
  // A null dependent stands for all dependents of the object, which must be unregistered before
  // the recorders go out of scope.
  m_hub->removeDependent(&object, nullptr);
}

TEST_F(UpdateHandlerTest, DeferredChangesAreQueuedOnceAndFlushedInOrder)
{
  std::vector<std::pair<Recorder*, std::int32_t>> log;
  Watched object;
  Recorder dependent(&log);
  object.addDependent(&dependent);
  object.deferChange(1);
  object.deferChange(1);
  object.deferChange(2);
  EXPECT_TRUE(log.empty());
  // A null object flushes everything that waits. An object and message pair is queued once, so
  // deferring 1, 1 and 2 gives two deliveries.
  EXPECT_EQ(m_hub->flushDeferred(nullptr), resultOk);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].second, 1);
  EXPECT_EQ(log[1].second, 2);

  Watched other;
  Recorder otherDependent(&log);
  other.addDependent(&otherDependent);
  object.deferChange(4);
  other.deferChange(5);
  // Flushes only what waits for this object. Message 4 stays queued until it is cancelled below,
  // so the log ends with three entries.
  m_hub->flushDeferred(&other);
  EXPECT_EQ(log.back(), std::make_pair(&otherDependent, 5));
  EXPECT_EQ(otherDependent.m_calls, 1);
  m_hub->cancelDeferred(&object);
  m_hub->flushDeferred(nullptr);
  EXPECT_EQ(log.size(), 3u) << "a cancelled change is not delivered";

  Watched lonely;
  lonely.deferChange(9);
  EXPECT_EQ(lonely.m_done, std::vector<std::int32_t>({9})) << "without dependents changeDone runs at once";
  m_hub->removeDependent(&object, nullptr);
  m_hub->removeDependent(&other, nullptr);
}

TEST_F(UpdateHandlerTest, ADeferredChangeWakesTheUpdateTimerAndIsAskedFor)
{
  // The update timer sleeps while nothing waits; what waits wakes it.
  static std::atomic<int> wakes{0};
  // A static keeps its value when the test is repeated in the same process.
  wakes = 0;
  setUpdateWaker([] { ++wakes; });
  Watched object, lonely;
  Recorder dependent;
  object.addDependent(&dependent);
  EXPECT_FALSE(m_hub->hasDeferred());
  object.deferChange(1);
  EXPECT_EQ(wakes, 1);
  EXPECT_TRUE(m_hub->hasDeferred());
  lonely.deferChange(2);
  EXPECT_EQ(wakes, 1) << "a change without dependents is done at once and waits for nothing";
  m_hub->flushDeferred(nullptr);
  EXPECT_FALSE(m_hub->hasDeferred());
  // Without a waker, deferring must still work and wake nobody. This also keeps the lambda from
  // being called by later tests.
  setUpdateWaker(nullptr);
  object.deferChange(3);
  EXPECT_EQ(wakes, 1);
  m_hub->removeDependent(&object, nullptr);
}

TEST_F(UpdateHandlerTest, RemovalAndAdditionDuringDelivery)
{
  std::vector<std::pair<Recorder*, std::int32_t>> log;
  Watched object;
  Recorder remover(&log), removed(&log), late(&log);
  // The action removes its own recorder and the next one in line, then adds a third. The first
  // change reaches only remover; the second reaches only late, which has become the sole
  // dependent.
  remover.m_action = [&](FUnknown*, std::int32_t) {
    m_hub->removeDependent(&object, &remover);
    m_hub->removeDependent(&object, &removed);
    m_hub->addDependent(&object, &late);
  };
  object.addDependent(&remover);
  object.addDependent(&removed);
  object.changed();
  ASSERT_EQ(log.size(), 1u) << "a removed dependent is not called, an added one not yet";
  EXPECT_EQ(log[0].first, &remover);
  object.changed();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].first, &late);
  m_hub->removeDependent(&object, nullptr);
}

TEST_F(UpdateHandlerTest, FlushingDuringADeliveryKeepsThePairForLater)
{
  Watched object;
  Recorder dependent;
  // Message 1 queues message 2 and tries to flush it while the object is still being delivered.
  // That inner flush must leave the pair queued, so the count stays 1 until the flush after
  // changed(1) returns. Message 2 does not match the condition, which ends the chain.
  dependent.m_action = [&](FUnknown*, std::int32_t message) {
    if (message == 1) {
      object.deferChange(2);
      m_hub->flushDeferred(&object);
    }
  };
  object.addDependent(&dependent);
  object.changed(1);
  EXPECT_EQ(dependent.m_calls, 1);
  m_hub->flushDeferred(&object);
  EXPECT_EQ(dependent.m_calls, 2);
  m_hub->removeDependent(&object, nullptr);
}

TEST_F(UpdateHandlerTest, RemovingTheLastDependentCancelsQueuedChanges)
{
  Watched object;
  Recorder a, b;
  object.addDependent(&a);
  object.addDependent(&b);
  object.deferChange(1);
  object.removeDependent(&a);
  m_hub->flushDeferred(nullptr);
  EXPECT_EQ(b.m_calls, 1) << "one of two removed: the change stays queued";
  object.deferChange(1);
  object.removeDependent(&b);
  // Added again so that a change left in the queue would have a receiver. Without this the next
  // flush could not reveal one.
  object.addDependent(&b);
  m_hub->flushDeferred(nullptr);
  EXPECT_EQ(b.m_calls, 1) << "the last one removed: the change is gone";

  Watched other;
  other.addDependent(&a);
  object.addDependent(&a);
  // A null object removes the dependent everywhere: a leaves the lists of both object and other,
  // while b stays with object.
  EXPECT_EQ(m_hub->removeDependent(nullptr, &a), resultOk);
  object.changed();
  other.changed();
  EXPECT_EQ(a.m_calls, 0) << "removed from every object";
  m_hub->removeDependent(&object, nullptr);
}

TEST_F(UpdateHandlerTest, EveryDependentIsCalledHoweverMany)
{
  Watched object;
  Recorder dependent;
  constexpr int kMany = 10300; // beyond both the stack array and the old cap of 10240
  // Repeated additions of one dependent are not merged, so a single change calls it once for each
  // of them.
  for (int i = 0; i < kMany; ++i)
    object.addDependent(&dependent);
  object.changed();
  EXPECT_EQ(dependent.m_calls, kMany);
  m_hub->removeDependent(&object, nullptr);
}

TEST_F(UpdateHandlerTest, RemovalDuringDeliveriesOnSeveralThreads)
{
  // A plain FObject, because the changeDone of Watched would append to its vector from four
  // threads at once.
  FObject object;
  constexpr int kDependents = 64;
  std::vector<std::unique_ptr<Recorder>> dependents;
  for (int i = 0; i < kDependents; ++i) {
    dependents.push_back(std::make_unique<Recorder>());
    object.addDependent(dependents.back().get());
  }
  std::atomic<bool> stop{false};
  std::vector<std::thread> notifiers;
  for (int t = 0; t < 4; ++t)
    notifiers.emplace_back([&] {
      while (!stop)
        m_hub->notifyDependents(&object, 1);
    });
  std::thread remover([&] {
    for (auto& d : dependents)
      m_hub->removeDependent(&object, d.get());
  });
  // The notifiers keep running until all removals are done, so removal overlaps with delivery.
  // Only then are they stopped and joined, which makes the counts copied below final.
  remover.join();
  stop = true;
  for (auto& t : notifiers)
    t.join();
  std::vector<int> counts;
  for (auto& d : dependents)
    counts.push_back(d->m_calls);
  object.changed();
  for (int i = 0; i < kDependents; ++i)
    EXPECT_EQ(dependents[i]->m_calls, counts[i]) << "removed dependents are not called any more";
}

TEST(SingletonRegistryTest, InstanceIsMadeOnceAndNothingAfterTeardown)
{
  // The block runs in a child process, so tearing down the singletons does not affect other tests.
  // instance(false) only looks and must find nothing before the first request; instance() then
  // makes the hub and answers the same one again. The exit code names the failed step: 2 for a hub
  // that already exists, 3 for differing hubs, 4 for one still available after teardown, 5 for a
  // class factory made too late.
  EXPECT_EXIT(
      {
        UpdateHandler* hub = UpdateHandler::instance(false);
        if (hub)
          std::exit(2);
        hub = UpdateHandler::instance();
        if (!hub || UpdateHandler::instance() != hub || FObject::updateHandler() != hub)
          std::exit(3);
        SingletonRegistry::destroyAll();
        if (!SingletonRegistry::isDestroyed() || UpdateHandler::instance() || FObject::updateHandler())
          std::exit(4);
        // Nothing new is made once teardown has begun; late records are dropped.
        static MetaClass late("LateClass", [] { return new FObject; });
        if (ClassFactory::instance() || ClassFactory::instance(false))
          std::exit(5);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The first requests race: every thread gets the one object made, and a
// ThreadSanitizer build (tools/tsan) sees no unguarded access to the slot.
TEST(SingletonRegistryTest, FirstRequestsFromManyThreadsGetOneInstance)
{
  // A child process is needed because the race exists only before the first instance is made. Each
  // thread lowers waiting from 8 and spins until it reaches 0, so that the requests start close
  // together. Every thread writes its own element of seen, which is sized beforehand and read only
  // after the joins, so it needs no lock. Exit code 3 means that a thread got null or a different
  // hub.
  EXPECT_EXIT(
      {
        if (UpdateHandler::instance(false))
          std::exit(2);
        constexpr int kThreads = 8;
        std::atomic<int> waiting{kThreads};
        std::vector<UpdateHandler*> seen(kThreads, nullptr);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
          threads.emplace_back([&, t] {
            --waiting;
            while (waiting.load() > 0) {
            }
            seen[size_t(t)] = UpdateHandler::instance();
          });
        for (std::thread& thread : threads)
          thread.join();
        for (UpdateHandler* hub : seen)
          if (!hub || hub != seen.front())
            std::exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
