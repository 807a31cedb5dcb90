/*
 * Brackets a mouse gesture in the track area between the view's BeginUpdate and EndUpdate, and
 * converts pixels to frames for it. OnStart opens the bracket and OnEnd closes it; the destructor
 * closes one left open.
 */
#include "gui/montage/TMontageMouseAction.h"

#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/viewbase/TAutoReplaySignaler.h"
#include "model/montage/TMontage.h"

#include <algorithm>
#include <cmath>

TMontageMouseAction::TMontageMouseAction(TTrackArea* area, QPoint press, int dragDistance)
    : TMouseAction(press, dragDistance), m_area(area), m_montage(area->GetMontage())
{
}

TMontageMouseAction::~TMontageMouseAction()
{
  // A gesture ended without its release still leaves the view's history
  // in order.
  CloseBracket();
}

void TMontageMouseAction::OnStart()
{
  OpenBracket();
}

int TMontageMouseAction::OnEnd()
{
  CloseBracket();
  return 1;
}

void TMontageMouseAction::OpenBracket()
{
  if (m_bracketOpen || !View())
    return;
  View()->BeginUpdate();
  m_bracketOpen = true;
}

void TMontageMouseAction::CloseBracket()
{
  if (!m_bracketOpen)
    return;
  // The flag is cleared first and even when the view is gone, so that EndUpdate is called at most
  // once for each BeginUpdate.
  m_bracketOpen = false;
  if (View())
    View()->EndUpdate();
}

void TMontageMouseAction::TrackEdit(TReplayAnchors anchors, TReplayRanges ranges, TReplayRanges extraRanges)
{
  m_replay = BeginAutoReplay(anchors, ranges, extraRanges);
}

void TMontageMouseAction::TrackMarkerEdit(const TMarker& marker)
{
  m_replay = BeginMarkerAutoReplay(kMarkerMoveAnchors, *m_montage, marker);
}

void TMontageMouseAction::EndEditTracking()
{
  if (m_replay && !IsDoubleClick())
    m_replay->Stop();
}

TMontageView* TMontageMouseAction::View() const
{
  return m_area ? m_area->GetView() : nullptr;
}

frame_t TMontageMouseAction::TimeAt(int x) const
{
  return std::max<frame_t>(0, m_area->XToFrame(x));
}

frame_t TMontageMouseAction::LastTimeAt(int x) const
{
  // One frame before the next column starts: if columns 10 and 11 start at frames 40 and 44,
  // column 10 ends at 43.
  return std::max<frame_t>(0, m_area->XToFrame(x + 1) - 1);
}

frame_t TMontageMouseAction::FramesIn(int pixels) const
{
  // Rounding up keeps a short distance from becoming 0: 10 pixels at 1/32 sample per pixel give 1
  // frame.
  return std::max<frame_t>(0, frame_t(std::ceil(m_area->GetZoom().m_samplesPerPixel * pixels)));
}
