#include "gui/montage/TMontageTrackCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TrackCommands.h"
#include "model/montage/TMontage.h"

#include <QGuiApplication>

TAudioTrack* TMontageTrackCommands::Focused() const
{
  return Montage().GetTrack(Montage().GetFocusedTrack());
}

void TMontageTrackCommands::_ActMuteTrack(const TActionRegistry* registry)
{
  const TAudioTrack* track = Focused();
  if (registry && !registry->IsExecuteContext(track && track->IsAudio(), track && track->IsMuted()))
    return;
  // The helper shows a refusal; nothing to change needs no message.
  ToggleTrackMute(Montage(), Montage().GetFocusedTrack());
}

void TMontageTrackCommands::_ActSoloTrack(const TActionRegistry* registry)
{
  const TAudioTrack* track = Focused();
  if (registry && !registry->IsExecuteContext(track && track->IsAudio(), track && track->IsSolo()))
    return;
  ToggleTrackSolo(Montage(), Montage().GetFocusedTrack());
}

void TMontageTrackCommands::_ActAddStereoTrack(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  // The helper shows a refusal; nothing to change needs no message.
  AddTrack(Montage(), 2, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

void TMontageTrackCommands::_ActAddMonoTrack(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  // The helper shows a refusal; nothing to change needs no message.
  AddTrack(Montage(), 1, QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

void TMontageTrackCommands::_ActMoveTrackUp(const TActionRegistry* registry)
{
  const int track = Montage().GetFocusedTrack();
  if (registry && !registry->IsExecuteContext(CanMoveTrack(Montage(), track, true)))
    return;
  // The helper shows a refusal; nothing to change needs no message.
  MoveTrack(Montage(), track, true);
}

void TMontageTrackCommands::_ActMoveTrackDown(const TActionRegistry* registry)
{
  const int track = Montage().GetFocusedTrack();
  if (registry && !registry->IsExecuteContext(CanMoveTrack(Montage(), track, false)))
    return;
  // The helper shows a refusal; nothing to change needs no message.
  MoveTrack(Montage(), track, false);
}

void TMontageTrackCommands::_ActDeleteTrack(const TActionRegistry* registry)
{
  const int track = Montage().GetFocusedTrack();
  if (registry && !registry->IsExecuteContext(CanDeleteTrack(Montage(), track)))
    return;
  // The helper shows a refusal; nothing to change needs no message.
  DeleteTrack(Montage(), track);
}

void TMontageTrackCommands::Route(const TActionRegistry* registry, int mode)
{
  const TAudioTrack* track = Focused();
  const bool enabled = track && track->IsAudio() && track->GetPairLink() == 0 &&
                       (mode == 0 || Montage().GetFocusedTrack() >= 1);
  if (registry && !registry->IsExecuteContext(enabled, track && track->GetRoutingMode() == mode))
    return;
  // The helper shows a refusal; nothing to change needs no message.
  SetTrackRouting(Montage(), Montage().GetFocusedTrack(), mode);
}

void TMontageTrackCommands::_ActRouteToMastersection(const TActionRegistry* registry)
{
  Route(registry, 0);
}

void TMontageTrackCommands::_ActRouteToUpperTrack(const TActionRegistry* registry)
{
  Route(registry, 1);
}

void TMontageTrackCommands::_ActRouteToMastersectionAndUpperTrack(const TActionRegistry* registry)
{
  Route(registry, 2);
}

void TMontageTrackCommands::_ActLockTrack(const TActionRegistry* registry)
{
  const TAudioTrack* track = Focused();
  if (registry && !registry->IsExecuteContext(track != nullptr, track && track->IsLocked()))
    return;
  ToggleTrackLock(Montage(), Montage().GetFocusedTrack());
}

void TMontageTrackCommands::_ActTrackZoom(const TActionRegistry* registry)
{
  TTrackLayout& layout = View().GetTrackLayout();
  if (registry && !registry->IsExecuteContext(Montage().GetTrackCount() >= 2 && layout.rows.size() > 1))
    return;
  TMontageView::UpdateGuard guard(&View());
  // Whether the rows changed changes nothing here: the view redraws anyway.
  (void)layout.SetVisibleTracks(Montage().GetFocusedTrack(), 1, Montage().GetFocusedTrack());
  View().GetTrackArea()->SetNeedsLayout();
  View().GetTrackArea()->RequestRepaint(true);
}
