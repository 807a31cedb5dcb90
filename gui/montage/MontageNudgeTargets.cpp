/*
 * Carries the results of nudge and marker operations from the montage model to the user. The model
 * functions do the work and return an outcome; the functions here turn it into messages, transport
 * bar selections and view changes. Announce handles a changed target and TellNudgeOutcome a nudge,
 * and TellControllerOutcome uses both. An empty field of an outcome means that nothing is asked
 * for.
 */
#include "gui/montage/MontageNudgeTargets.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TTransportCommands.h"
#include "model/audio/TMarker.h"
#include "model/montage/MontageRemote.h"
#include "model/montage/TMontage.h"

namespace {

void Announce(TMontage& montage, const TNudgeTargetOutcome& outcome)
{
  if (!outcome.message.isEmpty())
    AutoCloseMessage_Info(outcome.message, 2000);
  // The message above is shown even without a transport bar; the anchor and range need one.
  TTransportBar* bar = TDocumentTransportAnswer::MainBar();
  if (!bar)
    return;
  // Zero stands for no anchor, and likewise for no range below. Both can be set by one outcome.
  if (outcome.anchorKind != 0)
    TTransportCommands::SetAnchorIfAutoSelect(*bar, outcome.anchorKind);
  if (outcome.rangeKind != 0)
    TTransportCommands::SetRangeIfAutoSelect(*bar, &montage, outcome.rangeKind);
}

} // namespace

void ChooseNudgeTarget(TMontage& montage, ENudgeTarget target, bool forced)
{
  Announce(montage, SetNudgeTarget(montage, target, forced));
}

void FocusNudgeMarker(TMontageView& view, const TMarker* marker)
{
  TMontage& montage = *view.GetMontage();
  // Announced for a null marker too, since clearing the focus also has an outcome. The bar's own
  // selection below needs a marker, as it goes by the marker's id.
  Announce(montage, SetFocusedMarker(montage, marker, view.NudgeMarker()));
  if (marker)
    if (TTransportBar* bar = TDocumentTransportAnswer::MainBar())
      TTransportCommands::SelectMarker(*bar, &montage, marker->GetUniqueId());
}

void TellNudgeOutcome(TMontageView& view, const TActionRegistry* registry, const TNudgeOutcome& outcome)
{
  if (!outcome.message.isEmpty()) {
    if (outcome.exclamation)
      ExclamMessage(outcome.message);
    else
      AutoCloseMessage_Info(outcome.message, 2000);
  }
  // The registry comes in as const, but triggering an action needs a non-const one, hence the
  // cast.
  if (!outcome.viewCommand.isEmpty() && registry)
    const_cast<TActionRegistry*>(registry)->TriggerAction(outcome.viewCommand);
  // Negative means no position; 0 is a valid one and is brought into sight.
  if (outcome.keepVisible >= 0)
    view.GetTrackArea()->EnsurePositionVisible(outcome.keepVisible, -1);
}

void TellControllerOutcome(TMontageView& view, const TControllerOutcome& outcome)
{
  TMontage& montage = *view.GetMontage();
  if (!outcome.message.isEmpty())
    AutoCloseMessage_Info(outcome.message, 2000);
  if (outcome.nudgeTarget)
    Announce(montage, *outcome.nudgeTarget);
  // If the view's window is not a main window the registry is null. The nudge's view command is
  // then skipped, while its message and position still take effect.
  auto* window = qobject_cast<TMainWindow*>(view.window());
  TellNudgeOutcome(view, window ? window->GetActionRegistry() : nullptr, outcome.nudge);
}
