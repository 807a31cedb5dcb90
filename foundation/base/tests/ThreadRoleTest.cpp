/*
 * Checks that a role belongs to one thread, that a scoped role ends with its scope, and that the
 * role assertions stop the program only on the wrong thread. OnThread gives each step a fresh
 * thread, so a role taken there never reaches the test's own thread. The assertion cases come from
 * a table: Check picks the assertion, and a case with a failure text runs as a death test.
 */
#include "foundation/base/ThreadRole.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Runs the step on a new thread that first takes the role (none: kNone).
template <typename Step> void OnThread(EThreadRole role, Step step)
{
  std::thread thread([&] {
    if (role != EThreadRole::kNone)
      TakeThreadRole(role);
    step();
  });
  // The lambda refers to role and step, so the thread must end before this call returns. The join
  // also makes the step's writes visible to the caller.
  thread.join();
}

TEST(ThreadRole, TheStartThreadIsTheMainThreadAndANewThreadHasNoRole)
{
  EXPECT_EQ(CurrentThreadRole(), EThreadRole::kMain);
  // Starts with a value the new thread must not report, so a step that never ran would fail the
  // test.
  EThreadRole seen = EThreadRole::kMain;
  OnThread(EThreadRole::kNone, [&] { seen = CurrentThreadRole(); });
  EXPECT_EQ(seen, EThreadRole::kNone);
}

TEST(ThreadRole, AScopedRoleGivesTheThreadItsOwnBack)
{
  EThreadRole inside = EThreadRole::kNone, after = EThreadRole::kNone;
  OnThread(EThreadRole::kPlayback, [&] {
    {
      TScopedThreadRole callback(EThreadRole::kDeviceCallback);
      inside = CurrentThreadRole();
    }
    // Read once the scoped object is gone: the role is kPlayback again, not kNone.
    after = CurrentThreadRole();
  });
  EXPECT_EQ(inside, EThreadRole::kDeviceCallback);
  EXPECT_EQ(after, EThreadRole::kPlayback);
}

struct TRoleCase
{
  EThreadRole threadRole; // kMain: the test's own thread
  EThreadRole asserted;
  bool negated;        // AssertNotThreadRole
  const char* failure; // what the report says; null: the check holds
};

class ThreadRoleCheck : public ::testing::TestWithParam<TRoleCase>
{
};

void Check(const TRoleCase& c)
{
  if (c.negated)
    AssertNotThreadRole(c.asserted);
  else
    AssertThreadRole(c.asserted);
}

TEST_P(ThreadRoleCheck, FiresOnlyOnTheWrongThread)
{
  if (!SONMIRA_THREAD_ROLE_CHECKS)
    GTEST_SKIP() << "the checks exist in debug and sanitizer builds";
  const TRoleCase& c = GetParam();
  const auto run = [&] {
    if (c.threadRole == EThreadRole::kMain)
      Check(c);
    else
      OnThread(c.threadRole, [&] { Check(c); });
  };
  if (c.failure) {
    // This style runs the test binary afresh for the death test instead of going on from a plain
    // fork, which matters because run() may start a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(run(), c.failure);
  } else {
    run();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roles, ThreadRoleCheck,
    ::testing::Values(TRoleCase{EThreadRole::kMain, EThreadRole::kMain, false, nullptr},
                      TRoleCase{EThreadRole::kPlayback, EThreadRole::kPlayback, false, nullptr},
                      TRoleCase{EThreadRole::kDeviceCallback, EThreadRole::kMain, true, nullptr},
                      TRoleCase{EThreadRole::kNone, EThreadRole::kMain, false,
                                "runs on the main thread, not on the thread without a role"},
                      TRoleCase{EThreadRole::kAudioQueue, EThreadRole::kMain, false,
                                "runs on the main thread, not on the queue thread"},
                      TRoleCase{EThreadRole::kMain, EThreadRole::kDeviceCallback, false,
                                "runs on the device callback, not on the main thread"},
                      TRoleCase{EThreadRole::kMain, EThreadRole::kMain, true,
                                "never runs on the main thread"},
                      TRoleCase{EThreadRole::kDeviceCallback, EThreadRole::kDeviceCallback, true,
                                "never runs on the device callback"}));

} // namespace
