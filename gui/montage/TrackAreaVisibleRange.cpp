// Bringing time ranges, clips and positions into the track area's view.
#include "gui/appkit/AutoScrollSuppression.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "model/montage/TMontage.h"

#include <algorithm>
#include <cmath>

namespace {

// The margin kept between a followed position and the edges.
constexpr int kEdgeMargin = 20;
// The closest zoom a range is shown at.
constexpr double kMostPixelsPerFrame = 32;

} // namespace

frame_t TTrackArea::PixelsToFrames(int pixels) const
{
  return std::max<frame_t>(0, frame_t(std::ceil(m_zoom.m_samplesPerPixel * pixels)));
}

qint64 TTrackArea::LengthToPixels(frame_t frames) const
{
  return m_zoom.SampleToPixel(frames);
}

void TTrackArea::FitZoomToWidth(int width)
{
  if (width <= 0 || !m_zoom.IsSet())
    return;
  const int before = m_rangeWidth > 0 ? m_rangeWidth : width;
  const frame_t length = std::max<frame_t>(1, frame_t(std::ceil(m_zoom.m_samplesPerPixel * before)));
  m_rangeWidth = width;
  // SetZoom announces a changed zoom.
  (void)SetZoom(m_firstFrame, 0, double(length) / width);
}

void TTrackArea::ShowStoredRange()
{
  const TFrameRange kept = m_view ? m_view->StoredRange() : TFrameRange();
  const frame_t tenth = std::max<frame_t>(1, m_montage->GetSampleRate() / 10);
  if (kept.last - kept.first + 1 >= tenth) {
    SetVisibleRange(kept);
    return;
  }
  // Nothing kept: the whole montage. Its scrollable extent would add a
  // minute of room after the last clip and leave a short montage a sliver.
  if (m_montage->GetLength() > 0)
    ShowWhole(false);
  else
    SetVisibleRange(TFrameRange(0, frame_t(m_montage->GetSampleRate()) * 10 - 1));
}

void TTrackArea::ScrollToPosition(const TFrameRange& range, int marginPercent, bool onlyIfHidden)
{
  if (width() <= 0 || !m_zoom.IsSet() || IsAutoScrollSuppressed())
    return;
  const frame_t margin = range.Length() * marginPercent / 100;
  const TFrameRange wanted(std::max<frame_t>(0, range.first - margin), range.last + margin);
  const TFrameRange shown = VisibleFrameRange();
  if (onlyIfHidden ? (wanted.first >= shown.first && wanted.last <= shown.last) : wanted == shown)
    return;
  TMontageView::UpdateGuard guard(m_view);
  const frame_t length = std::max<frame_t>(1, wanted.Length());
  // Few frames over many pixels zoom in, but never beyond 32 pixels a frame.
  const double samplesPerPixel =
      length < width() ? 1.0 / std::clamp(double(width()) / double(length), 1.0, kMostPixelsPerFrame)
                       : std::max(1.0, std::ceil(double(length) / width()));
  if (!SetZoom(wanted.first, 0, samplesPerPixel))
    RequestRepaint(true);
  // Whether the view moved changes nothing here.
  (void)ScrollTo(wanted.first);
}

void TTrackArea::EnsureClipVisible(TClip& clip)
{
  if (!m_layout || m_layout->RowOfTrack(clip.GetTrackIndex()) < 0) {
    FocusClip(clip, true, false);
    return;
  }
  const TFrameRange shown = VisibleFrameRange();
  if (clip.GetClipStart() >= shown.first && clip.GetClipEnd() <= shown.last)
    return;
  if (clip.GetLength() > shown.Length())
    ScrollToPosition(clip.GetPosition(), 30, true);
  else
    CenterOn((clip.GetClipStart() + clip.GetClipEnd()) / 2);
}

void TTrackArea::FocusClip(TClip& clip, bool zoom, bool select)
{
  TMontageView::UpdateGuard guard(m_view);
  if (select)
    m_montage->Selection().SelectClip(&clip, true, false, false);
  const int track = clip.GetTrackIndex();
  if (m_layout && m_layout->RowOfTrack(track) < 0) {
    // Whether the rows changed changes nothing here: the view redraws anyway.
    (void)m_layout->SetVisibleTracks(-1, m_layout->count, track);
    SetNeedsLayout();
  }
  m_montage->SetFocusedTrack(track);
  if (zoom) {
    ScrollToPosition(clip.GetPosition(), 10, false);
    return;
  }
  const TFrameRange shown = VisibleFrameRange();
  // Whether the view moved changes nothing here.
  if (clip.GetClipEnd() < shown.first || clip.GetClipStart() > shown.last)
    (void)ScrollTo(std::max<frame_t>(0, clip.GetClipStart() - shown.Length() / 10));
}

void TTrackArea::ShowTracksAndRange(const TFrameRange& range, int firstTrack, int lastTrack,
                                    int marginPercent)
{
  TMontageView::UpdateGuard guard(m_view);
  if (m_layout) {
    // Whether the rows changed changes nothing here: the view redraws anyway.
    (void)m_layout->SetVisibleTracks(firstTrack, std::max(1, lastTrack - firstTrack + 1), -1);
    SetNeedsLayout();
  }
  ScrollToPosition(range, marginPercent, false);
}

void TTrackArea::ZoomToClip(TClip& clip)
{
  TMontageView::UpdateGuard guard(m_view);
  ZoomToTrack(clip.GetTrackIndex());
  FocusClip(clip, true, false);
}

void TTrackArea::ZoomToTrack(int track)
{
  if (!m_layout)
    return;
  // Whether the rows changed changes nothing here: the view redraws anyway.
  (void)m_layout->SetVisibleTracks(track, 1, track);
  SetNeedsLayout();
}

void TTrackArea::EnsurePositionVisible(frame_t position, int direction)
{
  const frame_t margin = PixelsToFrames(kEdgeMargin);
  const TFrameRange shown = VisibleFrameRange();
  if ((shown.first == 0 || position >= shown.first + margin) && position <= shown.last - margin)
    return;
  if (direction < 0)
    CenterOn(position);
  else if (direction > 0)
    // Whether the view moved changes nothing here.
    (void)ScrollTo(std::max<frame_t>(0, position - (shown.Length() - margin)));
  else
    (void)ScrollTo(std::max<frame_t>(0, position - margin));
}
