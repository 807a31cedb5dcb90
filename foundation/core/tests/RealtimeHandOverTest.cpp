/*
 * Checks four ways of handing work between a real-time thread and other threads: a bounded ring, a
 * triple buffer, a gate and a signal. Some steps run on one thread and pin down edge cases; the
 * others set two threads against each other and look for lost, torn or late results. The threads
 * share the object under test, some atomics and plain variables that are read after the join.
 * Helper threads capture locals by reference, so they are joined before those locals go away.
 */
#include "foundation/core/TRealtimeGate.h"
#include "foundation/core/TRealtimeRing.h"
#include "foundation/core/TRealtimeSignal.h"
#include "foundation/core/TTripleBuffer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <array>
#include <atomic>
#include <thread>

#include <pthread.h>
#include <sched.h>

TEST(RealtimeRing, KeepsOrderUpToItsCapacityAndRefusesPastIt)
{
  TRealtimeRing<int> ring(4);
  int value = 0;
  EXPECT_FALSE(ring.Pop(value)) << "empty";
  // Many rounds, so that the indices wrap around the slots.
  int next = 0, expected = 0;
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 4; ++i)
      ASSERT_TRUE(ring.Push(next++));
    EXPECT_TRUE(ring.IsFull());
    // The refused -1 must leave no trace: the pops below expect the round's four numbers and
    // nothing else.
    EXPECT_FALSE(ring.Push(-1)) << "a full ring refuses";
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(ring.Pop(value));
      EXPECT_EQ(value, expected++);
    }
    ASSERT_TRUE(ring.Pop(value));
    EXPECT_EQ(value, expected++);
    EXPECT_TRUE(ring.IsEmpty());
  }
  TRealtimeRing<int> none(0);
  EXPECT_FALSE(none.Push(1)) << "no room at all";
  EXPECT_TRUE(none.IsFull());
}

// The producer repeats a number until the ring takes it, so 0 to 199999 each go in once and in
// order. The consumer compares with its own count, which shows a lost, doubled or swapped value at
// once.
TEST(RealtimeRing, OneProducerAndOneConsumerOnTheirOwnThreadsLoseAndReorderNothing)
{
  constexpr int kValues = 200000;
  TRealtimeRing<int> ring(64);
  std::thread producer([&] {
    for (int i = 0; i < kValues;)
      if (ring.Push(i))
        ++i;
      else
        std::this_thread::yield();
  });
  int expected = 0;
  while (expected < kValues) {
    if (int* front = ring.Front()) {
      // The value is read in place, so this has to come before PopFront, which gives the element
      // up.
      ASSERT_EQ(*front, expected);
      ring.PopFront();
      ++expected;
    } else {
      std::this_thread::yield();
    }
  }
  producer.join();
  EXPECT_TRUE(ring.IsEmpty());
}

TEST(TripleBuffer, TheReaderSeesOnlyWholeValuesAndTheLatestOne)
{
  using TValue = std::array<int, 64>;
  TTripleBuffer<TValue> published;
  EXPECT_EQ(published.Read()[0], 0) << "nothing published yet";
  constexpr int kWrites = 100000;
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int n = 1; n <= kWrites; ++n) {
      // All 64 elements get the same number, so a mix of two writes shows as unequal elements.
      published.Back().fill(n);
      published.Publish();
    }
    done.store(true);
  });
  int last = 0;
  while (!done.load()) {
    const TValue& value = published.Read();
    for (int v : value)
      ASSERT_EQ(v, value[0]) << "a half-written value";
    ASSERT_GE(value[0], last) << "an older value after a newer one";
    last = value[0];
  }
  writer.join();
  // The loop can end before the last value was read, since done may be set between two reads; this
  // read must give 100000.
  EXPECT_EQ(published.Read()[0], kWrites);
}

TEST(RealtimeGate, ACloserWaitsForTheCallbackInsideAndKeepsTheNextOneOut)
{
  TRealtimeGate gate;
  ASSERT_TRUE(gate.TryEnter());
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    gate.Close();
    closed.store(true);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(closed.load()) << "the callback is still inside";
  gate.Leave();
  closer.join();
  EXPECT_TRUE(closed.load());
  EXPECT_FALSE(gate.TryEnter()) << "closed: the callback does without";
  // Closings count: after two of them one Open still leaves the gate shut, and the second one
  // opens it.
  gate.Close(); // nested
  gate.Open();
  EXPECT_FALSE(gate.TryEnter());
  gate.Open();
  EXPECT_TRUE(gate.TryEnter());
  gate.Leave();
}

// A closer of real-time priority on the processor of a callback of normal
// priority that is inside: a closer that only yields keeps the callback
// from running, so it never leaves (the kernel's real-time throttling ends
// that after about a second). The closer must let it leave at once.
TEST(RealtimeGate, ACloserOfRealTimePriorityLetsACallbackOfNormalPriorityOnItsProcessorLeave)
{
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  TRealtimeGate gate;
  std::atomic<bool> inside{false}, closing{false};
  std::thread callback([&] {
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
    ASSERT_TRUE(gate.TryEnter());
    inside.store(true);
    // Still inside when the closer starts; it leaves only when it runs.
    while (!closing.load())
      std::this_thread::yield();
    gate.Leave();
  });
  // The closer starts only once the callback holds the gate; otherwise Close could find it free
  // and there would be nothing to measure.
  while (!inside.load())
    std::this_thread::yield();
  bool realTime = false;
  qint64 closingMs = -1;
  std::thread closer([&] {
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
    const sched_param priority{sched_get_priority_min(SCHED_FIFO)};
    realTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
    if (!realTime)
      return;
    QElapsedTimer timer;
    timer.start();
    closing.store(true);
    gate.Close();
    closingMs = timer.elapsed();
    gate.Open();
  });
  closer.join();
  // Without real-time priority the closer returned before setting this, and the callback would
  // spin for ever and block the join.
  closing.store(true);
  callback.join();
  if (!realTime)
    GTEST_SKIP() << "no real-time priority for this process";
  // A closer that only yields waits for the throttling: about 950 ms.
  EXPECT_LT(closingMs, 400) << "the callback was kept inside";
}

TEST(RealtimeSignal, WakesTheWaiterWhenItsConditionHoldsAndTimesOutOtherwise)
{
  TRealtimeSignal signal;
  std::atomic<bool> ready{false};
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(signal.WaitFor(30, [&] { return ready.load(); }));
  EXPECT_GE(timer.elapsed(), 25);

  std::thread notifier([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Set before Notify, so that the woken waiter finds its condition true.
    ready.store(true);
    signal.Notify();
  });
  timer.restart();
  EXPECT_TRUE(signal.WaitFor(5000, [&] { return ready.load(); }));
  EXPECT_LT(timer.elapsed(), 4000) << "woken, not timed out";
  notifier.join();
  signal.Notify(); // nobody waits: nothing happens
}
