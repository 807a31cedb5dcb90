#include "gui/montage/TMontageNudgeCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/MontageNudge.h"
#include "model/montage/TMontage.h"

namespace {

// The normal step (the "nudgeTimeAsSeconds" setting, the level steps of
// one unit).
constexpr int kNormalStep = 2;

} // namespace

void TMontageNudgeCommands::NudgeTarget(const TActionRegistry* registry, bool forwards)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  TMontage& montage = Montage();
  const auto target = ENudgeTarget(montage.Options().nudgeTarget);
  const TNudgeOutcome outcome =
      Nudge(montage, target, forwards ? kNormalStep : -kNormalStep, true, 1.0, View().NudgeMarker());
  if (!outcome.message.isEmpty()) {
    if (outcome.exclamation)
      ExclamMessage(outcome.message);
    else
      ShowPassingInfo(outcome.message);
  }
  if (!outcome.viewCommand.isEmpty() && registry)
    const_cast<TActionRegistry*>(registry)->TriggerAction(outcome.viewCommand);
  if (outcome.keepVisible >= 0)
    View().GetTrackArea()->EnsurePositionVisible(outcome.keepVisible, -1);
}

void TMontageNudgeCommands::_ActWaveNudgeLeft(const TActionRegistry* registry)
{
  NudgeTarget(registry, false);
}

void TMontageNudgeCommands::_ActWaveNudgeRight(const TActionRegistry* registry)
{
  NudgeTarget(registry, true);
}
