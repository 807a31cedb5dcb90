/*
 * Checks how the completeness report sorts hooks that nobody has answered, depending on whether
 * they are required, optional or listed as waiting.
 */
#include "app/HookCompleteness.h"
#include "base/THook.h"

#include <gtest/gtest.h>

namespace {

class IProbe
{
public:
  virtual ~IProbe() = default;
};

// The report covers hooks from the whole program, so the test keeps just the names with its own
// prefix.
QStringList Probes(const QStringList& names)
{
  QStringList result;
  for (const QString& name : names)
    if (name.startsWith("apptest:"))
      result << name;
  return result;
}

} // namespace

TEST(HookCompleteness, ANeutralRequiredHookIsMissingUnlessItsSubsystemIsWaiting)
{
  THook<IProbe> forgotten("apptest: forgotten");
  THook<IProbe> waiting("apptest: waiting");
  THook<IProbe> optional("apptest: optional", EHookNeed::kOptional);
  THook<IProbe> installed("apptest: installed");
  IProbe answer;
  TScopedHook scoped(installed, &answer);

  // A listed name is stale when its hook is already answered or no such hook exists.
  const THookCompleteness report =
      CheckHookCompleteness({"apptest: waiting", "apptest: installed", "apptest: not linked"});
  EXPECT_EQ(Probes(report.missing), QStringList({"apptest: forgotten"}));
  EXPECT_EQ(Probes(report.waiting), QStringList({"apptest: waiting"}));
  EXPECT_EQ(Probes(report.optional), QStringList({"apptest: optional"}));
  EXPECT_EQ(Probes(report.staleWaiting), QStringList({"apptest: installed", "apptest: not linked"}));

  IProbe late;
  TScopedHook fixed(forgotten, &late);
  EXPECT_TRUE(Probes(CheckHookCompleteness({"apptest: waiting"}).missing).isEmpty());
}
