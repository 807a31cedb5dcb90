/*
 * Answers the main window's montage requests by passing them to the montage view or document
 * behind a general TView or TDocument. Each request first casts its argument; anything that is not
 * a montage gives null, and the request is dropped or answered with 0 or false. Stepping goes
 * through SelectTrack, so both share one clamp and one way of scrolling.
 */
#include "gui/workspace/WorkspaceMontage.h"

#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/TMontage.h"

#include <algorithm>

THook<IWorkspaceMontage> g_workspaceMontage("WorkspaceMontage", EHookNeed::kOptional);

namespace {

TMontageView* MontageViewOf(TView* view)
{
  return qobject_cast<TMontageView*>(view);
}

// Null for a document that is no montage; otherwise GetTrack's result is passed on as it is, so
// callers test it before use.
TAudioTrack* TrackOf(TDocument* document, int track)
{
  auto* montage = qobject_cast<TMontage*>(document);
  return montage ? montage->GetTrack(track) : nullptr;
}

// The focused track becomes a visible row, the rows scrolled as little as needed.
void ShowFocusedTrack(TMontageView& view)
{
  TTrackLayout& layout = view.GetTrackLayout();
  const int track = view.GetMontage()->GetFocusedTrack();
  if (layout.RowOfTrack(track) >= 0)
    return;
  // At least one row, since with 0 the sum below would start one past the focused track.
  const int count = std::max(1, layout.count);
  // With tracks 2 to 5 shown (first 2, count 4), track 7 gives 7 - 4 + 1 = 4, so 4 to 7 are shown
  // and it is the last row. Track 1 lies above and becomes the first row.
  layout.SetVisibleTracks(track < layout.first ? track : std::max(0, track - count + 1), count, track);
  view.GetTrackArea()->SetNeedsLayout();
}

} // namespace

void IWorkspaceMontage::ZoomTimeLine(TView* view, int value, double realValue)
{
  if (TMontageView* montageView = MontageViewOf(view))
    montageView->RemoteZoomTimeLine(value, realValue);
}

void IWorkspaceMontage::ScrollTime(TView* view, int value, double realValue)
{
  if (TMontageView* montageView = MontageViewOf(view))
    montageView->RemoteScrollTime(value, realValue);
}

void IWorkspaceMontage::ZoomLevel(TView* view, int value, double realValue)
{
  if (TMontageView* montageView = MontageViewOf(view))
    montageView->RemoteZoomLevel(value, realValue);
}

int IWorkspaceMontage::TrackCount(TDocument* montage) const
{
  auto* document = qobject_cast<TMontage*>(montage);
  return document ? document->GetTrackCount() : 0;
}

void IWorkspaceMontage::ToggleTrackMute(TDocument* montage, int track)
{
  if (TAudioTrack* audio = TrackOf(montage, track))
    audio->SetMute(!audio->IsMuted(), true);
}

void IWorkspaceMontage::ToggleTrackSolo(TDocument* montage, int track)
{
  if (TAudioTrack* audio = TrackOf(montage, track))
    audio->SetSolo(!audio->IsSolo());
}

void IWorkspaceMontage::SelectTrack(TView* view, int track)
{
  TMontageView* montageView = MontageViewOf(view);
  if (!montageView)
    return;
  TMontage& montage = *montageView->GetMontage();
  // Without tracks the upper bound would be -1, below the lower one, which std::clamp does not
  // allow; the inner max makes it 0.
  montage.SetFocusedTrack(std::clamp(track, 0, std::max(0, montage.GetTrackCount() - 1)));
  ShowFocusedTrack(*montageView);
}

void IWorkspaceMontage::StepFocusedTrack(TView* view, int delta)
{
  // May go out of range: from the last of five tracks, 4 + 1 gives 5, which SelectTrack brings
  // back to 4.
  if (TMontageView* montageView = MontageViewOf(view))
    SelectTrack(view, montageView->GetMontage()->GetFocusedTrack() + delta);
}

void IWorkspaceMontage::CenterOn(TView* view, frame_t position)
{
  TMontageView* montageView = MontageViewOf(view);
  if (!montageView)
    return;
  TTrackArea& area = *montageView->GetTrackArea();
  const TFrameRange shown = area.VisibleFrameRange();
  // A position on either edge counts as shown, and the view then stays where it is.
  if (position < shown.first || position > shown.last)
    area.CenterOn(position);
}

bool IWorkspaceMontage::CanStepViewHistory(TView* view, bool forwards) const
{
  TMontageView* montageView = MontageViewOf(view);
  return montageView && (forwards ? montageView->GetNumRedoableOperations() > 0
                                  : montageView->GetNumUndoableOperations() > 0);
}

void IWorkspaceMontage::StepViewHistory(TView* view, bool forwards)
{
  TMontageView* montageView = MontageViewOf(view);
  if (!montageView)
    return;
  if (forwards)
    montageView->RedoOperation();
  else
    montageView->UndoOperation();
}
