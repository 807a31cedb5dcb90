// The montage view's small buttons beside the scroll bars: how many and
// which tracks show, and the selected clips fitted into the width.
#include "gui/appkit/ImageLookup.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackButtons.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSelection.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The shared strip builder runs first, because the list of small buttons and the connections below
// read the button pointers it fills in. The three clip buttons are made here and go into the
// horizontal strip from the smallest share of the width to the largest: a quarter, a half, the
// whole.
void TMontageView::BuildTrackButtons(QVBoxLayout& verticalStrip, QHBoxLayout& horizontalStrip)
{
  TTrackButtons& tracks = m_trackButtons;
  tracks.Build(*this, verticalStrip);
  QToolButton* centered2 =
      MontageSmallButton(this, "m_viewClipCentered2", "view_clip_centered_25 12", "\u00bc",
                         "Zoom to fit the selected clips in 25% of the available space");
  QToolButton* centered1 =
      MontageSmallButton(this, "m_viewClipCentered1", "view_clip_centered_50 12", "\u00bd",
                         "Zoom to fit the selected clips in 50% of the available space");
  QToolButton* centered0 = MontageSmallButton(this, "m_viewClipCentered0", "view_clip_centered_100 12", "1",
                                              "Zoom to fit the selected clips in the available space");
  for (QToolButton* button : {centered2, centered1, centered0}) {
    // The ignored vertical policy lets the strip set the height, so that the size hint of a button
    // doesn't make the strip taller.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    horizontalStrip.addWidget(button);
  }
  m_smallButtons = {tracks.zoomIn, tracks.zoomOut, tracks.up, tracks.upDown, tracks.down,
                    tracks.only,   centered2,      centered1, centered0};
  connect(tracks.zoomIn, &QToolButton::clicked, this, &TMontageView::_ZoomTrackIn);
  connect(tracks.zoomOut, &QToolButton::clicked, this, &TMontageView::_ZoomTrackOut);
  connect(tracks.up, &QToolButton::clicked, this, &TMontageView::_ViewTrackUp);
  connect(tracks.upDown, &QToolButton::clicked, this, &TMontageView::_ViewTrackUpDown);
  connect(tracks.down, &QToolButton::clicked, this, &TMontageView::_ViewTrackDown);
  connect(tracks.only, &QToolButton::clicked, this, &TMontageView::_ViewTrackOnly);
  connect(centered2, &QToolButton::clicked, this, &TMontageView::_VewClipCentered2);
  connect(centered1, &QToolButton::clicked, this, &TMontageView::_VewClipCentered1);
  connect(centered0, &QToolButton::clicked, this, &TMontageView::_VewClipCentered0);
}

// Takes any input: a negative first track becomes 0 and a count below 1 becomes 1. The layout gets
// its new tracks before the area is marked for layout and the scroll bars are updated. The button
// handlers hold an UpdateGuard around the call.
void TMontageView::ShowTracks(int first, int count)
{
  m_layout.SetVisibleTracks(std::max(0, first), std::max(1, count), m_montage->GetFocusedTrack());
  m_trackArea->SetNeedsLayout();
  UpdateScrollBars();
}

void TMontageView::_ZoomTrackIn()
{
  UpdateGuard guard(this);
  // One track fewer is shown; the focused track goes along with the request, which zooming out
  // doesn't pass.
  m_layout.ChangeVisibleCount(-1, m_montage->GetFocusedTrack());
  m_trackArea->SetNeedsLayout();
  UpdateScrollBars();
}

void TMontageView::_ZoomTrackOut()
{
  UpdateGuard guard(this);
  m_layout.ChangeVisibleCount(1, -1);
  m_trackArea->SetNeedsLayout();
  UpdateScrollBars();
}

void TMontageView::_ViewTrackUp()
{
  const int focused = m_montage->GetFocusedTrack();
  // The first track has nothing above it, and a negative focus stops here too. With track 3
  // focused, tracks 2 and 3 are shown.
  if (m_montage->GetTrackCount() < 2 || focused <= 0)
    return;
  UpdateGuard guard(this);
  ShowTracks(focused - 1, 2);
}

void TMontageView::_ViewTrackDown()
{
  const int focused = m_montage->GetFocusedTrack();
  // The last track has nothing below it: of five tracks, focus 4 returns here, while focus 2 shows
  // tracks 2 and 3.
  if (m_montage->GetTrackCount() < 2 || focused >= m_montage->GetTrackCount() - 1)
    return;
  UpdateGuard guard(this);
  ShowTracks(focused, 2);
}

void TMontageView::_ViewTrackUpDown()
{
  const int focused = m_montage->GetFocusedTrack();
  // Needs a neighbour on both sides, thus at least three tracks. Focus 2 of five shows tracks 1 to
  // 3.
  if (m_montage->GetTrackCount() <= 2 || focused <= 0 || focused >= m_montage->GetTrackCount() - 1)
    return;
  UpdateGuard guard(this);
  ShowTracks(focused - 1, 3);
}

void TMontageView::_ViewTrackOnly()
{
  UpdateGuard guard(this);
  ShowTracks(m_montage->GetFocusedTrack(), 1);
}

// The selected clips give the range; without any, the active clip does, and without that nothing
// is scrolled. The percentage isn't the clips' share of the width: the handlers below pass 4 for
// the whole width, 50 for a half and 150 for a quarter, so a larger value leaves the clips
// smaller.
void TMontageView::ShowClipsCentered(int percent)
{
  TFrameRange range;
  if (!m_montage->Selection().GetSelectedClipsRange(range, false)) {
    const TClip* active = m_montage->GetActiveClip();
    if (!active)
      return;
    range = active->GetRange();
  }
  UpdateGuard guard(this);
  m_trackArea->ScrollToPosition(range, percent, false);
}

void TMontageView::_VewClipCentered0()
{
  ShowClipsCentered(4);
}

void TMontageView::_VewClipCentered1()
{
  ShowClipsCentered(50);
}

void TMontageView::_VewClipCentered2()
{
  ShowClipsCentered(150);
}
