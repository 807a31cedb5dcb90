#include "LinkTestSupport.h"

#include "engine/link/NamedSemaphore.h"
#include "engine/link/TriggerListener.h"
#include "foundation/core/PrivateFolders.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// A name of its own for each test, so that runs side by side never meet.
QByteArray TriggerName(const char* test)
{
  return QByteArray("com.vantorell.test.") + test + '.' + QByteArray::number(::getpid());
}

bool SemaphoreExists(const QByteArray& name)
{
  IPC::NamedSemaphore probe;
  return probe.open(name, false) == 0;
}

// Posts the trigger from another process, as a peer does.
void PostFromAnotherProcess(const QByteArray& name, int times)
{
  const pid_t child = ::fork();
  if (child == 0) {
    for (int i = 0; i < times; ++i)
      PostServiceTrigger(name);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

struct Calls
{
  void Add(const char* name)
  {
    std::lock_guard lock(mutex);
    names.push_back(name);
  }
  int Count()
  {
    std::lock_guard lock(mutex);
    return static_cast<int>(names.size());
  }
  std::mutex mutex;
  std::vector<std::string> names;
};

TEST(Trigger, APostFromAnotherProcessCallsTheListenerOncePerPost)
{
  const QByteArray name = TriggerName("posts");
  PostServiceTrigger(name); // nobody listens: nothing happens
  EXPECT_FALSE(SemaphoreExists(name));

  Calls calls;
  std::atomic<bool> busy{true};
  TriggerListenerSlot slot;
  StartTriggerListener(slot, name, [&](const char* trigger) {
    calls.Add(trigger);
    while (busy) // the callback is busy while the posts come
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(slot && slot->isRunning());
  const QByteArray own = slot->listenerName();
  EXPECT_EQ(TriggerListenersOf(name), QList<QByteArray>{own});
  PostFromAnotherProcess(name, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls.Count() == 1; }, 5000));
  PostFromAnotherProcess(name, 3);
  busy = false;
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls.Count() == 4; }, 5000));
  EXPECT_EQ(calls.names.front(), name.toStdString());

  EXPECT_TRUE(StopTriggerListener(slot));
  EXPECT_EQ(calls.Count(), 4); // no callback for the stop's own wake-up
  EXPECT_FALSE(SemaphoreExists(own));
  EXPECT_TRUE(TriggerListenersOf(name).isEmpty());
  EXPECT_FALSE(StopTriggerListener(slot));
  ResetTriggerListener(slot);
  EXPECT_FALSE(StopTriggerListener(slot));
}

// Two listeners of one trigger, as two programs of the user keep: each post
// reaches both, and a listener whose process died without cleaning up is
// taken away by the next post, its count never called.
TEST(Trigger, EveryListenerHearsEachPostAndADeadOnesLeftOversGo)
{
  const QByteArray name = TriggerName("two");
  const pid_t dead = [] {
    const pid_t child = ::fork();
    if (child == 0)
      ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }();
  const QByteArray leftOver = name + ".listener-" + QByteArray::number(dead) + "-1";
  IPC::NamedSemaphore crashed;
  ASSERT_EQ(crashed.open(leftOver, true), 0);
  ASSERT_TRUE(crashed.post()); // a count the crashed owner left
  // Its mark, in the folder a first listener makes.
  TriggerListenerSlot one, two;
  Calls first, second;
  StartTriggerListener(one, name, [&](const char* trigger) { first.Add(trigger); });
  ASSERT_TRUE(TTestEnvironment::WriteFile(PrivateRuntimeFolder() + "/Vantorell/Triggers/" + leftOver, ""));

  StartTriggerListener(two, name, [&](const char* trigger) { second.Add(trigger); });
  ASSERT_TRUE(one->isRunning() && two->isRunning());
  EXPECT_EQ(TriggerListenersOf(name).size(), 3);
  PostFromAnotherProcess(name, 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return first.Count() == 2 && second.Count() == 2; }, 5000));
  EXPECT_EQ(TriggerListenersOf(name).size(), 2) << "the dead listener's mark is gone";
  EXPECT_FALSE(SemaphoreExists(leftOver)) << "and so is its semaphore";
  ResetTriggerListener(one);
  PostServiceTrigger(name);
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.Count() == 3; }, 5000)) << "the other one still listens";
  EXPECT_EQ(first.Count(), 2);
  ResetTriggerListener(two);
}

TEST(Trigger, ANameWithASlashIsRefused)
{
  IPC::NamedSemaphore semaphore;
  EXPECT_EQ(semaphore.open("../dev/x", true), 1);
  TriggerListenerSlot slot;
  StartTriggerListener(slot, "a/b", [](const char*) {});
  ASSERT_TRUE(slot);
  EXPECT_FALSE(slot->isRunning());
  EXPECT_FALSE(StopTriggerListener(slot));
}

} // namespace
