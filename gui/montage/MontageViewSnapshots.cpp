/*
 * Copies what a montage view shows and has selected into a value, and writes chosen parts of such
 * a value back. Clips are kept by id and tracks by position, so an id that no longer exists simply
 * matches nothing when the snapshot is applied. The content value decides whether clips are
 * recorded and whether a selection marked for restoring comes back even without its flag.
 */
#include "gui/montage/MontageViewSnapshots.h"

#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/montage/TMontage.h"

#include <algorithm>

TMontageSnapshot TakeViewSnapshot(const TMontageView& view, bool wholeSelection, int content)
{
  TMontageSnapshot snapshot;
  snapshot.content = content;
  const TMontage& montage = *view.GetMontage();
  snapshot.cursor = montage.GetCursor();
  snapshot.verticalZoom = view.GetVerticalZoom();
  snapshot.selection = montage.GetSelection();
  snapshot.visibleRange = view.GetTrackArea()->VisibleFrameRange();
  snapshot.firstTrack = view.GetTrackLayout().first;
  snapshot.trackCount = view.GetTrackLayout().count;
  if (content != 0) {
    for (const TClip* clip : montage.Clips())
      if (clip->IsSelected())
        snapshot.selectedClips.append(clip->GetId());
    if (const TClip* focused = montage.GetFocusedClip())
      snapshot.focusedClip = focused->GetId();
  }
  snapshot.restoreView = snapshot.restoreCursor = true;
  if (content == 1 || wholeSelection) {
    snapshot.restoreSelection = true;
  } else {
    snapshot.restoreSelection = montage.HasSelection();
    if (!snapshot.restoreSelection) {
      // Ranges include their last frame: an extent of 48000 gives 0 to 47999.
      snapshot.selection = TFrameRange(0, montage.GetExtent() - 1);
      snapshot.trackMask = 0;
      return snapshot;
    }
  }
  // Only the first selected track is kept.
  snapshot.trackMask = 0;
  for (int i = 0; i < std::min(montage.GetTrackCount(), TMontageSnapshot::kMaskedTracks); ++i)
    if (montage.GetTrack(i)->IsInTimeSelection()) {
      // Bit i stands for track i: with tracks 2 and 5 selected the mask is 4, for track 2 alone.
      snapshot.trackMask = quint64(1) << i;
      break;
    }
  return snapshot;
}

void ApplyViewSnapshot(const TMontageSnapshot& snapshot, TMontageView& view, int flags)
{
  // Lives to the end of the function, so that all changes below happen while the view is marked as
  // applying a snapshot.
  TMontageView::TApplyingSnapshot applying(view);
  TMontage& montage = *view.GetMontage();
  TTrackArea& area = *view.GetTrackArea();
  if ((flags & TMontageSnapshot::kSelection) || (snapshot.content != 0 && snapshot.restoreSelection)) {
    montage.SetSelection(snapshot.selection.first, snapshot.selection.last, false);
    // The index test comes first, so the mask is not shifted by kMaskedTracks or more.
    for (int i = 0; i < montage.GetTrackCount(); ++i)
      montage.GetTrack(i)->SetInTimeSelection(i >= TMontageSnapshot::kMaskedTracks ||
                                              (snapshot.trackMask >> i & 1));
    area.RequestRepaint(true);
  }
  if (flags & TMontageSnapshot::kTrackScroll) {
    view.GetTrackLayout().SetVisibleTracks(snapshot.firstTrack, snapshot.trackCount, -1);
    area.SetNeedsLayout();
  }
  if (flags & TMontageSnapshot::kVisibleRange)
    area.SetVisibleRange(snapshot.visibleRange);
  if (flags & TMontageSnapshot::kClips) {
    for (TClip* clip : montage.Clips())
      clip->SetSelected(snapshot.selectedClips.contains(clip->GetId()));
    // The focus follows once the selected states are set; id 0 is taken as no focused clip, and
    // then none is activated.
    for (TClip* clip : montage.Clips())
      if (snapshot.focusedClip != 0 && clip->GetId() == snapshot.focusedClip)
        montage.SetActiveClip(clip, false);
    area.SetNeedsLayout();
  }
  if (flags & TMontageSnapshot::kVerticalZoom)
    view.SetVerticalZoom(snapshot.verticalZoom);
  if (flags & TMontageSnapshot::kCursor)
    montage.SetCursor(snapshot.cursor, false, false);
}
