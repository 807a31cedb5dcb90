/*
 * Checks the host context's texts and replaceable services, the facts gathered about the machine,
 * the system time and the timer that fires on the event loop. The context is one shared instance,
 * so the first test depends on running before anything has set the application texts. The timer
 * test pumps the Qt event loop itself, and for that the environment is asked for a core
 * application.
 */
#include "foundation/base/host/HostContext.h"
#include "foundation/base/host/PlatformTimer.h"
#include "foundation/base/host/SystemInfo.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kCoreApplication;
}

namespace {

// Converts a copy, because makeNarrow changes the string it is called on. A string without narrow
// text gives an empty result.
std::string narrow(const String& text)
{
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

// Runs first in this executable: nothing has set the texts yet.
TEST(HostContext, DefaultsThenApplicationTexts)
{
  HostContext& context = HostContext::instance();
  EXPECT_EQ(narrow(context.applicationName()), "Uninitialized");
  EXPECT_EQ(narrow(context.applicationTitle()), "Uninitialized");
  EXPECT_EQ(narrow(context.applicationInfo()), "");
  EXPECT_EQ(narrow(context.companyName()), "Vantorell");
  context.setApplicationInfo(u"Sonmira", u"Sonmira 9", u"9.0", u"Vantorell");
  EXPECT_EQ(narrow(context.applicationTitle()), "Sonmira 9");
  EXPECT_EQ(&context.standardFolders(), &StandardFolders::instance());
  EXPECT_EQ(context.fileSelector(), nullptr);
  EXPECT_EQ(HostContext::resourceManager().find().first, 0u);
}

TEST(HostContext, ServiceSettersHoldOneReference)
{
  HostContext& context = HostContext::instance();
  Alert::IDialog* original = context.dialog();
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->run().result, -1);
  // The context holds the one reference; dialog() hands out the pointer without adding another.
  EXPECT_EQ(original->referenceCount(), 1);

  auto* mine = new Alert::NoDialog;
  context.setDialog(mine);
  EXPECT_EQ(context.dialog(), mine);
  // One reference belongs to this test, from the new, and one to the context. Setting the same
  // dialog again must not add a third.
  EXPECT_EQ(mine->referenceCount(), 2);
  context.setDialog(mine);
  EXPECT_EQ(mine->referenceCount(), 2);
  mine->releaseReference();

  // Null does not leave the context without a dialog: a default one, with a single reference,
  // takes its place.
  context.setDialog(nullptr);
  ASSERT_NE(context.dialog(), nullptr);
  EXPECT_NE(context.dialog(), static_cast<Alert::IDialog*>(mine));
  EXPECT_EQ(context.dialog()->referenceCount(), 1);
  EXPECT_TRUE(context.eventQueue()->flush());
  EXPECT_EQ(context.waitStatus()->getState(), 0);
}

TEST(SystemInfo, FactsOfThisMachine)
{
  const SystemInfo& info = SystemInfo::instance();
  EXPECT_EQ(&info, &SystemInfo::instance());
  EXPECT_FALSE(info.hostName.isEmpty());
  EXPECT_FALSE(info.machineModel.isEmpty());
  EXPECT_EQ(narrow(info.systemName), "Linux");
  EXPECT_GT(info.majorVersion, 0);
  EXPECT_EQ(info.systemKind, 1);
}

TEST(SystemTime, NeverDecreases)
{
  std::uint64_t last = getSystemTime();
  for (int i = 0; i < 10000; ++i) {
    const std::uint64_t now = getSystemTime();
    // Equal readings are allowed, since calls this close together can fall on the same tick.
    ASSERT_GE(now, last);
    last = now;
  }
}

class CountingTarget : public ITimerCallback
{
public:
  void onTimer(Timer* timer) override
  {
    ++fired;
    last = timer;
  }
  int fired = 0;
  Timer* last = nullptr;
};

TEST(PlatformTimer, FiresOnTheEventLoopUntilStopped)
{
  EXPECT_EQ(createPlatformTimer(nullptr, 1), nullptr);
  CountingTarget target;
  Timer* timer = createPlatformTimer(&target, 1);
  ASSERT_NE(timer, nullptr);
  QElapsedTimer waited;
  waited.start();
  // Stops as soon as three calls have arrived. The limit of 10000 milliseconds only bounds a
  // failing run, so a slow machine does not break the test.
  while (target.fired < 3 && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_GE(target.fired, 3);
  EXPECT_EQ(target.last, timer);
  timer->stop();
  // The count is taken after stop() and events are processed once more, so a timer event still
  // waiting would show up as an extra call.
  const int afterStop = target.fired;
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(target.fired, afterStop);
  timer->release();
  PlatformTimer::onPlatformTimerFired(nullptr);
}

} // namespace
