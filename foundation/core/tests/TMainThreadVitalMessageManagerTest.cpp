/*
 * Checks how messages from worker threads reach the main thread, in which order they run, and what
 * their senders learn. Posting queues a message and returns, while Execute and WaitForExecution
 * block a worker until the main thread has dealt with it. The main thread must therefore process
 * events, or wait in a way that runs messages, before it joins a blocked worker. The manager's
 * state is shared by the whole process, so the shutdown test reopens it for whatever runs next.
 */
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/TThreadEvent.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Records the order in which messages ran and whether on the main thread.
struct TRunLog
{
  // Plain data without a lock, as messages run on the main thread only; m_destroyed is atomic
  // because messages a worker owns are destroyed on that worker.
  std::vector<int> m_order;
  bool m_allOnMain = true;
  std::atomic<int> m_destroyed{0};
};

class TRecordingMessage : public TAbstractMainThreadVitalMessage
{
public:
  // With autoDelete the message must come from new, since the manager deletes it; without it the
  // caller owns the message and keeps it alive until it has been dealt with.
  TRecordingMessage(TRunLog& log, int number, bool autoDelete = true)
      : TAbstractMainThreadVitalMessage(autoDelete), m_log(log), m_number(number)
  {
  }
  ~TRecordingMessage() override { ++m_log.m_destroyed; }
  void Execute() override
  {
    m_log.m_allOnMain = m_log.m_allOnMain && IsMainThread();
    m_log.m_order.push_back(m_number);
    // A result derived from the number shows whose result came back: message 7 gives 70.
    SetResult(m_number * 10);
  }

private:
  TRunLog& m_log;
  int m_number;
};

class TThrowingMessage : public TAbstractMainThreadVitalMessage
{
public:
  TThrowingMessage() : TAbstractMainThreadVitalMessage(false) {}
  void Execute() override { throw std::runtime_error("cannot open the result"); }
};

// Runs the main thread's event loop until the condition holds (bounded).
bool ProcessEventsUntil(const std::function<bool()>& done)
{
  QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Asked once more, so a condition met during the last pass still counts although the deadline
  // has expired.
  return done();
}

} // namespace

TEST(TMainThreadVitalMessageManager, WorkerMessagesRunOnTheMainLoopInPostingOrder)
{
  TRunLog log;
  std::thread worker([&] {
    for (int i = 0; i < 200; ++i)
      TMainThreadVitalMessageManager::PostOrExecute(new TRecordingMessage(log, i), 10000);
  });
  // The join blocks the main thread without processing events, so it returns only because posting
  // does not wait for execution.
  worker.join();
  // Deletion follows execution, so a count of 200 means that every message has also been recorded.
  ASSERT_TRUE(ProcessEventsUntil([&] { return log.m_destroyed.load() == 200; }));
  std::vector<int> expected(200);
  for (int i = 0; i < 200; ++i)
    expected[i] = i;
  EXPECT_EQ(log.m_order, expected);
  EXPECT_TRUE(log.m_allOnMain);
}

TEST(TMainThreadVitalMessageManager, MessagesKeepTheirPlaceAmongOtherQueuedCalls)
{
  TRunLog log;
  std::thread worker([&] {
    TMainThreadVitalMessageManager::PostOrExecute(new TRecordingMessage(log, 1));
    // An ordinary queued call between two messages: if the first wake-up ran all waiting messages
    // together, the order would be 1, 3, 2.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&log] { log.m_order.push_back(2); }, Qt::QueuedConnection);
    TMainThreadVitalMessageManager::PostOrExecute(new TRecordingMessage(log, 3));
  });
  worker.join();
  ASSERT_TRUE(ProcessEventsUntil([&] { return log.m_order.size() == 3; }));
  EXPECT_EQ(log.m_order, (std::vector<int>{1, 2, 3}));
}

TEST(TMainThreadVitalMessageManager, OnTheMainThreadAMessageRunsAtOnce)
{
  TRunLog log;
  TMainThreadVitalMessageManager::PostOrExecute(new TRecordingMessage(log, 1));
  EXPECT_EQ(log.m_order, std::vector<int>{1});
  EXPECT_EQ(log.m_destroyed.load(), 1) << "auto-delete";

  // Lives on the stack, hence no auto-delete; its state and result can still be read after it ran.
  TRecordingMessage owned(log, 2, false);
  EXPECT_TRUE(TMainThreadVitalMessageManager::Execute(&owned));
  EXPECT_EQ(owned.GetState(), TAbstractMainThreadVitalMessage::kExecuted);
  EXPECT_EQ(owned.GetResult(), 20);

  TThrowingMessage throwing;
  EXPECT_THROW(TMainThreadVitalMessageManager::Execute(&throwing), std::runtime_error);
}

TEST(TMainThreadVitalMessageManager, WorkerWaitsForItsMessageAndGetsResultOrError)
{
  TRunLog log;
  int result = 0;
  bool executed = false;
  bool errorReachedWorker = false;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    TRecordingMessage message(log, 7, false);
    TMainThreadVitalMessageManager::PostOrExecute(&message, 2147483647);
    // The message is on the worker's stack, so the worker must not leave this scope before the
    // main thread is done with it.
    executed = TMainThreadVitalMessageManager::WaitForExecution(&message);
    result = message.GetResult();
    TThrowingMessage throwing;
    try {
      // The exception is thrown on the main thread but has to surface here, in the thread that
      // sent the message.
      TMainThreadVitalMessageManager::Execute(&throwing);
    } catch (const std::runtime_error&) {
      errorReachedWorker = true;
    }
    finished = true;
  });
  // Events are processed before the join: joining first would deadlock, with the worker waiting
  // for the main thread and the main thread for the worker.
  ASSERT_TRUE(ProcessEventsUntil([&] { return finished.load(); }));
  worker.join();
  EXPECT_TRUE(executed);
  EXPECT_EQ(result, 70);
  EXPECT_TRUE(errorReachedWorker);
}

TEST(TMainThreadVitalMessageManager, MainThreadWaitingForAWorkerRunsItsMessages)
{
  // The worker needs the main thread before it can set the event that the
  // main thread waits for: the wait must run the worker's procedure.
  TThreadEvent workerDone;
  bool ranOnMain = false;
  std::thread worker([&] {
    ExecuteMainThreadProc([&] { ranOnMain = IsMainThread(); });
    workerDone.Set();
  });
  EXPECT_TRUE(workerDone.Wait(10000));
  worker.join();
  EXPECT_TRUE(ranOnMain);
}

TEST(TMainThreadVitalMessageManager, ShutdownRunsPendingThenReleasesLateSenders)
{
  TRunLog log;
  // No events are processed after this post, so message 1 is still pending when Shutdown begins.
  std::thread early([&] { TMainThreadVitalMessageManager::PostOrExecute(new TRecordingMessage(log, 1)); });
  early.join();
  // A posting thread still running is stopped first; its last message runs.
  std::thread sender;
  int stops = 0;
  TMainThreadVitalMessageManager::CallAtShutdown([&] {
    ++stops;
    sender =
        std::thread([&] { TMainThreadVitalMessageManager::PostOrExecute(new TRecordingMessage(log, 4)); });
    sender.join();
  });
  TMainThreadVitalMessageManager::Shutdown();
  EXPECT_EQ(log.m_order, (std::vector<int>{1, 4})) << "pending messages run before the manager closes";
  EXPECT_EQ(stops, 1);

  // The starting values are the opposite of what is expected, so the checks pass only if the late
  // thread really got its answers.
  bool waitAnswer = true;
  TAbstractMainThreadVitalMessage::EState state = TAbstractMainThreadVitalMessage::kPending;
  bool procAnswer = true;
  std::thread late([&] {
    TMainThreadVitalMessageManager::PostOrExecute(new TRecordingMessage(log, 2));
    TRecordingMessage owned(log, 3, false);
    TMainThreadVitalMessageManager::PostOrExecute(&owned);
    waitAnswer = TMainThreadVitalMessageManager::WaitForExecution(&owned);
    state = owned.GetState();
    procAnswer = ExecuteMainThreadProc([] {});
  });
  // No events are processed here either: the late thread can finish only because waiting on a
  // closed manager returns instead of blocking.
  late.join();
  TMainThreadVitalMessageManager::Reopen();
  EXPECT_FALSE(waitAnswer);
  EXPECT_EQ(state, TAbstractMainThreadVitalMessage::kNotExecuted);
  EXPECT_FALSE(procAnswer);
  EXPECT_EQ(log.m_order, (std::vector<int>{1, 4})) << "nothing runs after shut-down";
  // Messages 1 and 4 ran and were deleted, 2 was deleted unrun, and 3 was destroyed on leaving the
  // late thread's scope.
  EXPECT_EQ(log.m_destroyed.load(), 4) << "the late auto-delete message is deleted unrun";
  // The stop captures this test's local variables by reference, so it must not be kept for a later
  // shutdown.
  TMainThreadVitalMessageManager::Shutdown();
  TMainThreadVitalMessageManager::Reopen();
  EXPECT_EQ(stops, 1) << "a stop runs once";
}
