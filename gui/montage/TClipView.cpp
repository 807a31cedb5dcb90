/*
 * Derives from a clip's frame rectangle the edge columns, lane box and fade-handle widths, all in
 * pixels. Layout has to run again whenever the frame, the visible range or the zoom changes.
 */
#include "gui/montage/TClipView.h"

#include "model/montage/TClip.h"

#include <algorithm>

TClipView::TClipView(const QRect& frame, const QString& name, TClip* clip, frame_t firstVisible,
                     frame_t lastVisible, int edges)
    : clip(clip), frame(frame), body(frame), name(name), firstVisible(firstVisible), lastVisible(lastVisible),
      edges(edges)
{
}

void TClipView::Layout(frame_t framesPerHandle, bool folded)
{
  body = frame;
  startEdgeX = edges & kStartVisible ? frame.left() : -1;
  endEdgeX = edges & kEndVisible ? frame.right() : -1;
  lanes = TWaveLayout();
  // QRect's right and bottom are the last pixels inside; the added 1 makes them exclusive edges.
  lanes.left = body.left();
  lanes.top = body.top();
  lanes.right = body.right() + 1;
  lanes.bottom = body.bottom() + 1;
  if (folded) {
    startZoneWidth = endZoneWidth = 0;
    return;
  }
  // A clip shorter than two handles has both zones meet in its middle.
  const frame_t start = clip->GetClipStart(), end = clip->GetClipEnd();
  const frame_t handle = std::min(framesPerHandle, (end - start) / 2);
  const auto zoneWidth = [&](frame_t from, frame_t to) {
    from = std::max(from, firstVisible);
    to = std::min(to, lastVisible);
    if (to < from || framesPerHandle <= 0)
      return 0;
    // With 500 frames per handle, a fully visible zone of 501 frames gives 2505 / 500 = 5 pixels,
    // and 251 visible frames give 2. At 3 frames per handle, 4 * 5 / 3 would give 6, hence the
    // cap.
    return int(std::min<frame_t>(kFadeHandlePixels, (to - from + 1) * kFadeHandlePixels / framesPerHandle));
  };
  startZoneWidth = zoneWidth(start, start + handle);
  endZoneWidth = zoneWidth(end - handle, end);
  lanes.SetBands(clip->GetChannelSet().GetChannelCount() >= 2 ? 2 : 1);
}
