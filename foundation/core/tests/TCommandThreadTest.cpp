/*
 * Sends messages and work to a command thread and checks answers, order, time-outs and failures.
 * The handler's behaviour is picked by the code sent with message 273, and two events let a test
 * hold the handler at a known point instead of guessing at timing. What the handler records is
 * read after the thread has stopped, since nothing locks it.
 */
#include "foundation/core/TCommandThread.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include "TestLogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

enum ECode : quintptr
{
  kRecord = 1,
  kBlock = 2,
  kThrow = 3,
  kAskMainThread = 4,
  kWriteBack = 5
};

class TTestCommandThread : public TCommandThread
{
public:
  TTestCommandThread() : TCommandThread("Test Commands") {}
  // The release comes first so that a handler still waiting on it ends at once and the stop need
  // not wait out its 10 s. The thread must stop here, while the events and the override its
  // handler uses still exist.
  ~TTestCommandThread() override
  {
    m_release.Set();
    StopThread();
  }

  std::vector<qintptr> m_handled; // read after the thread's work is done
  TThreadEvent m_blocking;
  TThreadEvent m_release;

protected:
  qintptr HandleMessage(uint message, quintptr code, qintptr argument) override
  {
    // The code counts for message 273 alone; another message, such as 999, answers 1.
    if (message != 273)
      return 1;
    switch (code) {
    case kRecord:
      m_handled.push_back(argument);
      return argument * 2;
    case kBlock:
      m_blocking.Set();
      m_release.Wait(10000);
      return 0;
    case kThrow:
      throw std::runtime_error("device gone");
    case kAskMainThread: {
      bool onMain = false;
      // Runs on the main thread while this one waits, so onMain is set before it is read.
      ExecuteMainThreadProc([&] { onMain = IsMainThread(); });
      return onMain ? 1 : 0;
    }
    case kWriteBack:
      m_release.Wait(10000);
      *reinterpret_cast<bool*>(argument) = true;
      return 0;
    }
    return 0;
  }
};

} // namespace

TEST(TCommandThread, HandlesMessagesInOrderAndAnswers)
{
  TTestCommandThread thread;
  EXPECT_FALSE(thread.SendMessageTimeOut(273, kRecord, 1, 1000)) << "not started";
  ASSERT_TRUE(thread.StartThread());
  ASSERT_TRUE(thread.WaitStarted(10000));
  qintptr answer = 0;
  for (qintptr i = 1; i <= 5; ++i) {
    ASSERT_TRUE(thread.SendMessageTimeOut(273, kRecord, i, 7000, &answer));
    EXPECT_EQ(answer, i * 2);
  }
  ASSERT_TRUE(thread.SendMessageTimeOut(999, 0, 0, 7000, &answer));
  EXPECT_EQ(answer, 1);
  EXPECT_FALSE(thread.SendMessageTimeOut(273, kThrow, 0, 7000)) << "a throwing handler fails the send";
  EXPECT_TRUE(thread.SendMessageTimeOut(273, kRecord, 6, 7000)) << "and the thread goes on";
  thread.StopThread();
  EXPECT_EQ(thread.m_handled, (std::vector<qintptr>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(thread.SendMessageTimeOut(273, kRecord, 7, 1000)) << "stopped";
}

TEST(TCommandThread, TimedOutMessageNotYetTakenIsWithdrawn)
{
  TTestCommandThread thread;
  ASSERT_TRUE(thread.StartThread());
  std::thread busy([&] { thread.SendMessageTimeOut(273, kBlock, 0, -1); });
  ASSERT_TRUE(thread.m_blocking.Wait(10000));
  // The thread is still held in kBlock, so the 20 ms run out with 100 in the queue. Releasing it
  // earlier could let 100 be handled.
  EXPECT_FALSE(thread.SendMessageTimeOut(273, kRecord, 100, 20));
  thread.m_release.Set();
  busy.join();
  ASSERT_TRUE(thread.SendMessageTimeOut(273, kRecord, 200, 7000));
  thread.StopThread();
  EXPECT_EQ(thread.m_handled, std::vector<qintptr>{200}) << "the withdrawn message never ran";
}

TEST(TCommandThread, OverrunningMessageIsWaitedForBeforeTheSendFails)
{
  TTestCommandThread thread;
  ASSERT_TRUE(thread.StartThread());
  // The message must be taken up within its time-out, or it is withdrawn
  // unhandled: the thread's start does not count against it.
  ASSERT_TRUE(thread.WaitStarted(10000));
  // The overrun warning, logged on the waiting thread, lets the handler finish.
  TTestLogCapture log([&](const QString& line) {
    if (line.contains("overran"))
      thread.m_release.Set();
  });
  // It lives on this stack frame, so a send that returned before the handler was done would leave
  // the handler a dead address.
  bool written = false;
  EXPECT_FALSE(thread.SendMessageTimeOut(273, kWriteBack, reinterpret_cast<qintptr>(&written), 500));
  EXPECT_TRUE(written) << "the handler finished writing into the sender's memory before the send returned";
}

TEST(TCommandThread, WorkAndMessagesRunInTheOrderSentAndAnswer)
{
  TTestCommandThread thread;
  EXPECT_FALSE(thread.RunTimeOut(
      "early", [] { return qintptr(0); }, 1000))
      << "not started";
  ASSERT_TRUE(thread.StartThread());
  std::vector<int> order;
  qintptr answer = 0;
  ASSERT_TRUE(thread.RunTimeOut(
      "first",
      [&] {
        order.push_back(1);
        return qintptr(7);
      },
      7000, &answer));
  EXPECT_EQ(answer, 7);
  ASSERT_TRUE(thread.SendMessageTimeOut(273, kRecord, 2, 7000));
  // A throw in work fails that call alone: the work sent next still runs.
  EXPECT_FALSE(thread.RunTimeOut(
      "throws", []() -> qintptr { throw std::runtime_error("gone"); }, 7000));
  ASSERT_TRUE(thread.RunTimeOut(
      "last",
      [&] {
        order.push_back(3);
        return qintptr(0);
      },
      7000));
  thread.StopThread();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_EQ(thread.m_handled, std::vector<qintptr>{2});
}

TEST(TCommandThread, MainThreadSenderRunsMainThreadMessagesWhileWaiting)
{
  TTestCommandThread thread;
  ASSERT_TRUE(thread.StartThread());
  qintptr answer = 0;
  // The handler needs the main thread, which is blocked in this very send. Unless the wait runs
  // main-thread messages, both sides stand still until the 7 s are over.
  ASSERT_TRUE(thread.SendMessageTimeOut(273, kAskMainThread, 0, 7000, &answer));
  EXPECT_EQ(answer, 1);
}
