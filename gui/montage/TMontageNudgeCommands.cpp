/*
 * Turns the two nudge actions into one signed step of whatever target the montage's options name,
 * then has the outcome reported through the view.
 */
#include "gui/montage/TMontageNudgeCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/MontageNudgeTargets.h"
#include "gui/montage/TMontageView.h"
#include "model/montage/MontageNudge.h"
#include "model/montage/TMontage.h"

namespace {

// The normal step (the "nudgeTimeAsSeconds" setting, the level steps of
// one unit).
constexpr int kNormalStep = 2;

} // namespace

void TMontageNudgeCommands::NudgeTarget(const TActionRegistry* registry, bool forwards)
{
  // A null registry skips this check and nudges at once.
  if (registry && !registry->IsExecuteContext(true))
    return;
  TMontage& montage = Montage();
  const auto target = ENudgeTarget(montage.Options().nudgeTarget);
  // The sign alone carries the direction: forwards passes 2, backwards -2.
  const TNudgeOutcome outcome =
      Nudge(montage, target, forwards ? kNormalStep : -kNormalStep, true, 1.0, View().NudgeMarker());
  TellNudgeOutcome(View(), registry, outcome);
}

void TMontageNudgeCommands::_ActWaveNudgeLeft(const TActionRegistry* registry)
{
  NudgeTarget(registry, false);
}

void TMontageNudgeCommands::_ActWaveNudgeRight(const TActionRegistry* registry)
{
  NudgeTarget(registry, true);
}
