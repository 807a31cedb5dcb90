/*
 * Checks the boundaries that turn exceptions into error results: what is thrown inside must come
 * out as text and, for a guarded call, as a log line naming the place. Undo steps must run on
 * failure alone and must not hide the first error. The last test cancels a real thread inside each
 * boundary, because cancellation unwinds the stack much as an exception does but has to pass
 * through.
 */
#include "foundation/core/GuardedCall.h"
#include "foundation/core/OnThrow.h"

#include "TestLogCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <stdexcept>

TEST(GuardedCall, AnswersWhatTheCallThrewAsAnErrorAndLogsItWithThePlace)
{
  TTestLogCapture log;
  const TStatus failed = GuardedCall(QStringLiteral("plug-in \"Gain\" process"),
                                     [] { throw std::runtime_error("buffer too small"); });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.Error().text, "buffer too small");
  EXPECT_TRUE(log.Contains("plug-in \"Gain\" process threw: buffer too small"));

  // An int carries no message of its own, yet the error must still have some text.
  const TStatus unknown = GuardedCall(QStringLiteral("thread Scanner"), [] { throw 42; });
  ASSERT_FALSE(unknown);
  EXPECT_FALSE(unknown.Error().text.isEmpty());
  EXPECT_TRUE(log.Contains("thread Scanner threw:"));
}

TEST(GuardedCall, PassesTheCallsOwnStatusAndLogsNothingWhenNothingIsThrown)
{
  TTestLogCapture log;
  int calls = 0;
  EXPECT_TRUE(GuardedCall(QStringLiteral("command"), [&] { ++calls; }));
  TError refused;
  refused.text = QStringLiteral("The file \"/music/a.wav\" is locked.");
  // An error that is returned, not thrown, goes through unchanged and is not logged.
  const TStatus answered = GuardedCall(QStringLiteral("command"), [&]() -> TStatus { return refused; });
  ASSERT_FALSE(answered);
  EXPECT_EQ(answered.Error().text, refused.text);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Messages().isEmpty());
}

TEST(OnThrow, UndoesOnlyAStepLeftByAnExceptionAndKeepsTheStepsOwnError)
{
  TTestLogCapture log;
  int undone = 0;
  {
    // This scope ends normally, so the undo step must not run.
    const auto undo = OnThrow([&] { ++undone; });
  }
  EXPECT_EQ(undone, 0);

  const TStatus failed = ResultOf(QString(), [&] {
    const auto undo = OnThrow([&] {
      ++undone;
      // Thrown while the first exception is already unwinding. It must be caught and logged there,
      // since an exception escaping during unwinding ends the program.
      throw std::runtime_error("the partial file is locked");
    });
    throw std::runtime_error("the disk is full");
  });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.Error().text, "the disk is full");
  EXPECT_EQ(undone, 1);
  EXPECT_TRUE(log.Contains("the undoing of a failed step threw: the partial file is locked"));
}

namespace {

std::atomic<bool> g_cancelledThreadStarted{false};

// Waits for its cancellation inside a boundary; a boundary that swallowed the
// cancellation's unwinding would end the whole process here.
template <class Boundary> void* WaitForCancellationInside(void*)
{
  Boundary::Run([] {
    g_cancelledThreadStarted = true;
    for (;;) {
      // A point at which a pending cancellation takes effect; without one the empty loop would
      // never end.
      pthread_testcancel();
    }
  });
  return nullptr;
}

// The boundaries answer nothing here: the cancelled thread never returns.
struct TGuardedBoundary
{
  template <class Call> static void Run(Call call) { (void)GuardedCall("cancelled thread", call); }
};

struct TResultBoundary
{
  template <class Call> static void Run(Call call) { (void)ResultOf(QString(), call); }
};

template <class Boundary> void* CancelInside()
{
  // Both instantiations share the flag, so the second run must not see the first one's value.
  g_cancelledThreadStarted = false;
  pthread_t thread;
  EXPECT_EQ(pthread_create(&thread, nullptr, &WaitForCancellationInside<Boundary>, nullptr), 0);
  // Waits until the thread is inside the boundary, so that the cancellation has to pass through
  // it.
  while (!g_cancelledThreadStarted) {
  }
  EXPECT_EQ(pthread_cancel(thread), 0);
  void* answer = nullptr;
  EXPECT_EQ(pthread_join(thread, &answer), 0);
  return answer;
}

} // namespace

TEST(GuardedCall, LetsAThreadsCancellationUnwindThroughEveryBoundary)
{
  // A thread that returned normally would answer a null pointer; this value shows that it ended by
  // cancellation.
  EXPECT_EQ(CancelInside<TGuardedBoundary>(), PTHREAD_CANCELED);
  EXPECT_EQ(CancelInside<TResultBoundary>(), PTHREAD_CANCELED);
}
