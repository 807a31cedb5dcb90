/*
 * Checks that slots called by name run from the event loop and not inside the request, and that a
 * pending call dies with its receiver. Each test posts calls to a TReceiver, then pumps events
 * through WaitFor when it expects an effect or through Drain when it looks for a stray one.
 */
#include "framework/appkit/CallSlotAsync.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>

namespace {

class TReceiver : public QObject
{
  Q_OBJECT
public:
  int calls = 0;
  QString argument;

public slots:
  void _Touch() { ++calls; }
  void _Take(QString text) { argument = text; }
};

// Runs the event loop until the condition holds or a generous bound passed.
template <typename F> bool WaitFor(F condition)
{
  QDeadlineTimer deadline(5000);
  while (!condition() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The condition is evaluated once more, so one that came true in the last round of events still
  // counts after the deadline.
  return condition();
}

void Drain()
{
  // There is no condition to wait for when nothing should happen, so a fixed number of rounds
  // gives a stray call its chance to run.
  for (int i = 0; i < 5; ++i)
    QCoreApplication::processEvents();
}

} // namespace

TEST(CallSlotAsync, RunsLaterAndDropsCallsToDeletedObjects)
{
  TReceiver receiver;
  EXPECT_TRUE(CallSlotAsync(&receiver, "_Touch"));
  EXPECT_EQ(receiver.calls, 0);
  EXPECT_TRUE(WaitFor([&] { return receiver.calls == 1; }));

  auto doomed = std::make_unique<TReceiver>();
  CallSlotAsync(doomed.get(), "_Touch");
  doomed.reset();
  Drain(); // would crash or touch freed memory under the sanitizer if the call survived

  EXPECT_FALSE(CallSlotAsync(nullptr, "_Touch"));
  EXPECT_FALSE(CallSlotAsync(&receiver, "_NoSuchSlot"));
}

TEST(CallSlotAsync, PassesOneArgument)
{
  TReceiver receiver;
  EXPECT_TRUE(CallSlotAsyncArg(&receiver, "_Take", QString("a\nb")));
  EXPECT_TRUE(WaitFor([&] { return receiver.argument == "a\nb"; }));
}

TEST(CallSlotAsyncOnce, MergesABurstIntoOneCallAndSchedulesAgainAfterwards)
{
  TReceiver receiver;
  for (int i = 0; i < 5; ++i)
    CallSlotAsyncOnce(&receiver, "_Touch", 0);
  EXPECT_TRUE(WaitFor([&] { return receiver.calls >= 1; }));
  // WaitFor returns at the first call; a second one from the same burst would show up only in
  // these further rounds.
  Drain();
  EXPECT_EQ(receiver.calls, 1);

  CallSlotAsyncOnce(&receiver, "_Touch", 0);
  EXPECT_TRUE(WaitFor([&] { return receiver.calls == 2; }));
}

TEST(CallSlotAsyncOnce, ObjectDeletedBeforeTheCallDoesNotBlockALaterOne)
{
  auto doomed = std::make_unique<TReceiver>();
  CallSlotAsyncOnce(doomed.get(), "_Touch", 0);
  doomed.reset();
  Drain();
  // A new object may take the same address; its request must be honoured.
  auto next = std::make_unique<TReceiver>();
  CallSlotAsyncOnce(next.get(), "_Touch", 0);
  EXPECT_TRUE(WaitFor([&] { return next->calls == 1; }));
}

#include "CallSlotAsyncTest.moc"
