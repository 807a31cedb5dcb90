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

TEST(HookCompleteness, AWaitingMarkMustNameAFolderOfALayerAtOrAboveTheHooksOwn)
{
  THook<IProbe> bare("apptest: bare name", THookWaitingFor{"montage"});
  THook<IProbe> noLayer("apptest: no such layer", THookWaitingFor{"nolayer/montage"});
  THook<IProbe> layerOnly("apptest: a layer alone", THookWaitingFor{"apptest"});
  THook<IProbe> below("apptest: below its own layer", THookWaitingFor{"base/later"});
  THook<IProbe> sameLayer("apptest: same layer", THookWaitingFor{"apptest/later"});
  THook<IProbe> above("apptest: a layer above", THookWaitingFor{"top/later"});

  const THookCompleteness report = CheckHookCompleteness({"base/core", "apptest/low", "top/view"});
  EXPECT_EQ(Probes(report.impossibleWaiting),
            QStringList({"apptest: a layer alone (\"apptest\": names no folder of a layer)",
                         "apptest: bare name (\"montage\": names no folder of a layer)",
                         "apptest: below its own layer (\"base/later\": a layer below the hook's own)",
                         "apptest: no such layer (\"nolayer/montage\": names no folder of a layer)"}));
  EXPECT_EQ(Probes(report.waiting), QStringList({"apptest: a layer above", "apptest: same layer"}));
}
