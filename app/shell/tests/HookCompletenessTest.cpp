/*
 * Creates hooks, services and settings request types and checks in which list of the completeness
 * report they appear. Nothing hands these objects to CheckHookCompleteness: constructing them is
 * enough for it to find them, and its argument names just the built and announced folders. Scoped
 * objects install an answer for the rest of a test, which moves an entry out of the missing list.
 * The lists go through Probes before they are compared, so entries without the tests' name prefix
 * cannot disturb the result.
 */
#include "app/shell/HookCompleteness.h"
#include "foundation/base/THook.h"
#include "foundation/base/TProvidedService.h"
#include "framework/appkit/TSettingsRequestType.h"

#include <gtest/gtest.h>

namespace {

// Nothing is ever called on an answer here, so the interface needs no methods of its own; the
// report depends on whether an answer is installed.
class IProbe
{
public:
  virtual ~IProbe() = default;
};

// The order of the names is kept, so the expectations also fix the order of the report. It is
// sorted by name: "waiting but installed" comes before "waiting for a built folder", although the
// hooks were constructed the other way round.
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

  // A waiting mark goes stale in two ways: its folder has been built, or the hook has been
  // answered although the folder has not. The hook that is plainly installed must turn up in none
  // of the four lists.
  const THookCompleteness report =
      CheckHookCompleteness({.built = {"apptest/built", "base"}, .announced = {"apptest/unbuilt"}});
  EXPECT_EQ(Probes(report.missing), QStringList({"apptest: forgotten"}));
  EXPECT_EQ(Probes(report.waiting), QStringList({"apptest: waiting (apptest/unbuilt)"}));
  EXPECT_EQ(Probes(report.optional), QStringList({"apptest: optional"}));
  EXPECT_EQ(Probes(report.staleWaiting),
            QStringList({"apptest: waiting but installed (installed)",
                         "apptest: waiting for a built folder (apptest/built is built)"}));

  IProbe late;
  // With the forgotten hook answered, nothing is missing any more. The folder lists are empty this
  // time, which also shows that an unanswered waiting hook is not counted as missing when its
  // folder is in neither list.
  TScopedHook fixed(forgotten, &late);
  EXPECT_TRUE(Probes(CheckHookCompleteness({}).missing).isEmpty());
}

TEST(HookCompleteness, AServiceOfTheSameLayerIsCheckedLikeAHook)
{
  TProvidedService<IProbe> unprovided("apptest: service nobody provides");
  TProvidedService<IProbe> seam("apptest: optional service", EHookNeed::kOptional);
  TProvidedService<IProbe> provided("apptest: provided service");
  IProbe answer;
  TScopedService scoped(provided, &answer);

  const THookCompleteness report = CheckHookCompleteness({});
  EXPECT_EQ(Probes(report.missing), QStringList({"apptest: service nobody provides"}));
  EXPECT_EQ(Probes(report.optional), QStringList({"apptest: optional service"}));

  // One object may answer two services. Once this one is provided, the optional service is still
  // unanswered, yet it does not count as missing.
  TScopedService late(unprovided, &answer);
  EXPECT_TRUE(Probes(CheckHookCompleteness({}).missing).isEmpty());
}

TEST(HookCompleteness, AWaitingMarkMustNameAnAnnouncedFolderOfALayerAtOrAboveTheHooksOwn)
{
  THook<IProbe> bare("apptest: bare name", THookWaitingFor{"montage"});
  THook<IProbe> noLayer("apptest: no such layer", THookWaitingFor{"nolayer/montage"});
  THook<IProbe> layerOnly("apptest: a layer alone", THookWaitingFor{"apptest"});
  THook<IProbe> unannounced("apptest: not announced", THookWaitingFor{"top/montgae"});
  THook<IProbe> below("apptest: below its own layer", THookWaitingFor{"base/later"});
  THook<IProbe> sameLayer("apptest: same layer", THookWaitingFor{"apptest/later"});
  THook<IProbe> above("apptest: a layer above", THookWaitingFor{"top/later"});

  // The built folders cover the layers base, apptest and top. nolayer/montage is refused although
  // it is announced, because no built folder belongs to such a layer, and base/later is refused
  // for lying too low, although it is announced as well. A mistyped folder such as top/montgae is
  // reported instead of waiting for ever.
  const THookCompleteness report =
      CheckHookCompleteness({.built = {"base/core", "apptest/low", "top/view"},
                             .announced = {"base/later", "apptest/later", "top/later", "nolayer/montage"}});
  const QString none = "names no folder of a layer, built or announced";
  EXPECT_EQ(Probes(report.impossibleWaiting),
            QStringList({"apptest: a layer alone (\"apptest\": " + none + ")",
                         "apptest: bare name (\"montage\": " + none + ")",
                         "apptest: below its own layer (\"base/later\": a layer below the hook's own)",
                         "apptest: no such layer (\"nolayer/montage\": " + none + ")",
                         "apptest: not announced (\"top/montgae\": " + none + ")"}));
  EXPECT_EQ(Probes(report.waiting),
            QStringList({"apptest: a layer above (top/later)", "apptest: same layer (apptest/later)"}));
}

namespace {

// The two request classes are empty because they are told apart by their type alone, through
// typeid in TOneDialog.
class TAnsweredRequest : public TSettingsRequest
{
};
class TForgottenRequest : public TSettingsRequest
{
};

// An interaction answer with a dialog for the answered request only.
class TOneDialog : public IInteraction
{
public:
  bool AnswersSettings(const std::type_info& type) const override { return type == typeid(TAnsweredRequest); }
};

} // namespace

TEST(HookCompleteness, ASettingsRequestWithoutADialogIsMissing)
{
  // Whether a dialog is needed belongs to the entry and not to the request class:
  // TForgottenRequest is registered once as required and once as optional, and ends up in both
  // lists of the final report.
  TSettingsRequestType<TAnsweredRequest> answered("apptest: answered request");
  TSettingsRequestType<TForgottenRequest> forgotten("apptest: request without a dialog");
  TSettingsRequestType<TForgottenRequest> declined("apptest: request declined on purpose",
                                                   EHookNeed::kOptional);
  EXPECT_EQ(Probes(CheckHookCompleteness({}).missing),
            QStringList({"apptest: answered request", "apptest: request without a dialog"}))
      << "without an interaction answer nothing is answered";

  // The dialog object is declared before the scoped hook and so is destroyed after it; the hook
  // never points at a dead object.
  TOneDialog dialogs;
  TScopedHook scoped(g_interaction, &dialogs);
  const THookCompleteness report = CheckHookCompleteness({});
  EXPECT_EQ(Probes(report.missing), QStringList({"apptest: request without a dialog"}));
  EXPECT_EQ(Probes(report.optional), QStringList({"apptest: request declined on purpose"}));
}
