/*
 * Reports an error from a worker thread and runs the main thread's event loop until the signal
 * brings it out there, text and number unchanged.
 */
#include "foundation/core/TFailureSignaler.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

// A worker's failure reaches the main thread whole: text and cause, emitted
// there and not on the worker.
TEST(TFailureSignaler, AWorkersFailureIsEmittedOnTheMainThread)
{
  TFailureSignaler signaler;
  QThread* emittedOn = nullptr;
  TError received;
  QObject::connect(&signaler, &TFailureSignaler::SignalFailed, &signaler, [&](const TError& error) {
    emittedOn = QThread::currentThread();
    received = error;
  });
  std::thread worker([&] {
    TError error;
    error.text = QStringLiteral("The file \"/music/take.wav\" could not be written.");
    error.systemError = 28;
    signaler.ReportFailure(std::move(error));
  });
  worker.join();
  EXPECT_EQ(emittedOn, nullptr) << "nothing is emitted on the worker";
  // Made after the worker has ended, the spy sees only what is emitted from here on. Its wait runs
  // the event loop, without which the report would not be delivered.
  QSignalSpy failed(&signaler, &TFailureSignaler::SignalFailed);
  ASSERT_TRUE(failed.wait(5000));
  EXPECT_EQ(emittedOn, QCoreApplication::instance()->thread());
  EXPECT_EQ(received.text, QStringLiteral("The file \"/music/take.wav\" could not be written."));
  EXPECT_EQ(received.systemError, 28);
}
