#include "framework/shell/HookCompleteness.h"
#include "foundation/base/THook.h"

#include <gtest/gtest.h>

namespace {

class IProbe
{
public:
  virtual ~IProbe() = default;
};

QStringList Probes(const QStringList& names)
{
  QStringList result;
  for (const QString& name : names)
    if (name.startsWith("apptest:"))
      result << name;
  return result;
}

} // namespace

TEST(HookCompleteness, ANeutralRequiredHookIsMissingAndAWaitingMarkGoesStaleWithItsSubsystem)
{
  THook<IProbe> forgotten("apptest: forgotten");
  THook<IProbe> waiting("apptest: waiting", THookWaitingFor{"apptest/unbuilt"});
  THook<IProbe> waitingForBuilt("apptest: waiting for a built folder", THookWaitingFor{"apptest/built"});
  THook<IProbe> waitingButInstalled("apptest: waiting but installed", THookWaitingFor{"apptest/unbuilt"});
  THook<IProbe> optional("apptest: optional", EHookNeed::kOptional);
  THook<IProbe> installed("apptest: installed");
  IProbe answer;
  TScopedHook scoped(installed, &answer);
  TScopedHook early(waitingButInstalled, &answer);

  const THookCompleteness report = CheckHookCompleteness({"apptest/built", "base"});
  EXPECT_EQ(Probes(report.missing), QStringList({"apptest: forgotten"}));
  EXPECT_EQ(Probes(report.waiting), QStringList({"apptest: waiting"}));
  EXPECT_EQ(Probes(report.optional), QStringList({"apptest: optional"}));
  EXPECT_EQ(Probes(report.staleWaiting),
            QStringList({"apptest: waiting but installed (installed)",
                         "apptest: waiting for a built folder (apptest/built is built)"}));

  IProbe late;
  TScopedHook fixed(forgotten, &late);
  EXPECT_TRUE(Probes(CheckHookCompleteness({}).missing).isEmpty());
}
