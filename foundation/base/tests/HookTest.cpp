/*
 * Tests replaceable global services: a hook answers calls through a neutral object until another
 * answer is installed, and goes back to it when that answer is removed. Hooks do not own their
 * answers, so each test uninstalls before its local answers die, mostly through a scoped helper.
 * The hooks also form a process-wide list with name, need and state, which the tests read filtered
 * by a name prefix.
 */
#include "foundation/base/THook.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class IAnswer
{
public:
  virtual ~IAnswer() = default;
  virtual int Value() const { return 0; } // the neutral answer
};

class TFixedAnswer : public IAnswer
{
public:
  // The value is a parameter so that a test can tell from the returned number which of several
  // answers is installed.
  explicit TFixedAnswer(int value) : m_value(value) {}
  int Value() const override { return m_value; }
  int m_value;
};

// An interface without a neutral answer of its own.
class IAbstractAnswer
{
public:
  virtual ~IAbstractAnswer() = default;
  virtual const char* Text() const = 0;
};

class TNeutralAbstractAnswer : public IAbstractAnswer
{
public:
  const char* Text() const override { return "neutral"; }
};

// Without further arguments the interface class itself supplies the neutral answer and the hook
// counts as required.
THook<IAnswer> gAnswerHook("test: answer");
// An abstract interface cannot be its own neutral answer, so a class that implements it is named
// as the second argument.
THook<IAbstractAnswer, TNeutralAbstractAnswer> gAbstractHook("test: abstract answer", EHookNeed::kOptional);

struct TListedHook
{
  std::string name;
  EHookNeed need;
  bool installed;
};

std::vector<TListedHook> ListedTestHooks()
{
  std::vector<TListedHook> listed;
  THookBase::ForEachHook([&](const THookBase& hook) {
    // Searching backwards from position 0 can match only at the start, so this keeps names
    // beginning with "test:" and skips any other hooks linked into the process.
    if (std::string(hook.GetName()).rfind("test:", 0) == 0)
      listed.push_back({hook.GetName(), hook.GetNeed(), hook.IsInstalled()});
  });
  return listed;
}

bool IsListed(const char* name)
{
  for (const TListedHook& hook : ListedTestHooks())
    if (hook.name == name)
      return true;
  return false;
}

} // namespace

TEST(Hook, NeutralAnswerUntilInstalledAndAfterUninstall)
{
  EXPECT_FALSE(gAnswerHook.IsInstalled());
  EXPECT_EQ(0, gAnswerHook->Value());
  EXPECT_STREQ("neutral", gAbstractHook->Text());

  TFixedAnswer seven(7);
  // Install answers what was installed before: null while the neutral answer is in use, and the
  // earlier pointer when it is replaced or removed.
  EXPECT_EQ(nullptr, gAnswerHook.Install(&seven));
  EXPECT_TRUE(gAnswerHook.IsInstalled());
  EXPECT_EQ(7, gAnswerHook.Get().Value());

  EXPECT_EQ(&seven, gAnswerHook.Install(nullptr));
  EXPECT_FALSE(gAnswerHook.IsInstalled());
  EXPECT_EQ(0, gAnswerHook->Value());
}

TEST(Hook, ScopedHooksNestAndRestoreThePreviousAnswer)
{
  TFixedAnswer outer(1), inner(2);
  {
    TScopedHook scopedOuter(gAnswerHook, &outer);
    EXPECT_EQ(1, gAnswerHook->Value());
    {
      // The inner scope ends first and puts back the outer answer, not the neutral one; scopes
      // must therefore close in reverse order.
      TScopedHook scopedInner(gAnswerHook, &inner);
      EXPECT_EQ(2, gAnswerHook->Value());
    }
    EXPECT_EQ(1, gAnswerHook->Value());
  }
  EXPECT_FALSE(gAnswerHook.IsInstalled());
}

// A fatal assertion returns from the function at once; the scoped answer
// must not outlive it.
static void FailWhileInstalled(IAnswer* answer)
{
  // Relies on the destructor, which also runs when the assertion below leaves the function early.
  TScopedHook scoped(gAnswerHook, answer);
  ASSERT_EQ(-1, gAnswerHook->Value()) << "expected to fail";
}

// Static because the statement inside EXPECT_FATAL_FAILURE cannot refer to local variables of the
// test.
static TFixedAnswer s_five(5);

TEST(Hook, ScopedHookIsUndoneWhenAnAssertionReturnsEarly)
{
  EXPECT_FATAL_FAILURE(FailWhileInstalled(&s_five), "expected to fail");
  EXPECT_FALSE(gAnswerHook.IsInstalled());
}

TEST(Hook, EveryHookIsListedWithItsNeedAndStateAndLeavesTheListWhenDestroyed)
{
  TFixedAnswer answer(3);
  TScopedHook scoped(gAnswerHook, &answer);
  {
    THook<IAnswer> local("test: local");
    std::vector<TListedHook> listed = ListedTestHooks();
    // The two hooks at namespace scope and the local one; another hook whose name starts with
    // "test:" in this program would change the number.
    ASSERT_EQ(3u, listed.size());
    for (const TListedHook& hook : listed) {
      if (hook.name == "test: answer") {
        EXPECT_EQ(EHookNeed::kRequired, hook.need);
        EXPECT_TRUE(hook.installed);
      } else if (hook.name == "test: abstract answer") {
        EXPECT_EQ(EHookNeed::kOptional, hook.need);
        EXPECT_FALSE(hook.installed);
      } else {
        EXPECT_EQ("test: local", hook.name);
        EXPECT_FALSE(hook.installed);
      }
    }
  }
  // The local hook has been destroyed with its block, so its entry must be gone, or the list would
  // point at a dead object.
  EXPECT_FALSE(IsListed("test: local"));
  EXPECT_TRUE(IsListed("test: answer"));
}

// Callers on other threads see either answer whole while it is swapped.
TEST(Hook, CallsFromOtherThreadsSeeOneAnswerOrTheOther)
{
  TFixedAnswer a(1), b(2);
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&] {
      while (!stop.load()) {
        int value = gAnswerHook->Value();
        // 0 is allowed as well, because callers may run before the first install and see the
        // neutral answer.
        if (value != 0 && value != 1 && value != 2)
          ++wrong;
      }
    });
  for (int i = 0; i < 10000; ++i)
    gAnswerHook.Install(i % 2 ? &a : &b);
  stop = true;
  for (std::thread& caller : callers)
    caller.join();
  // Done after all callers have been joined and before a and b go out of scope, since the hook
  // would otherwise keep a dangling pointer.
  gAnswerHook.Install(nullptr);
  EXPECT_EQ(0, wrong.load());
}
