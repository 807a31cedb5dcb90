// The montage view's two scroll bars: the time bar counts in pixels of the
// current zoom over the scrollable extent, the track bar in tracks. The
// ends of both sliders can be dragged to show more or less of the extent
// or more or fewer tracks.
#include "gui/appkit/TMouseObserver.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackHeaders.h"
#include "gui/waveview/TWaveControl.h"
#include "model/montage/TMontage.h"

#include <algorithm>
#include <cmath>

void TMontageView::ConnectScrollBars()
{
  for (TScrollBar* bar : {m_horzScrollBar, m_vertScrollBar})
    bar->SetRangeResizable(true);
  connect(m_horzScrollBar, &TScrollBar::SignalNewScrollPosition, this, &TMontageView::_GuiOnHorzScrolling);
  connect(m_horzScrollBar, &TScrollBar::SignalResizedRange, this, &TMontageView::_GuiOnResizedRange);
  connect(m_vertScrollBar, &TScrollBar::SignalNewScrollPosition, this, &TMontageView::_GuiOnVertScrolling);
  connect(m_vertScrollBar, &TScrollBar::SignalResizedRange, this, &TMontageView::_GuiOnResizedTrackNumber);
}

void TMontageView::UpdateScrollBars()
{
  TScopedCounter raised(m_settingControls);
  const TViewZoom& zoom = m_trackArea->GetZoom();
  if (zoom.IsSet()) {
    const qint64 page = std::max(1, m_trackArea->width());
    const qint64 position = zoom.SampleToPixel(m_trackArea->FirstVisibleFrame());
    // A view scrolled past the extent keeps the bar where the view is.
    const qint64 scope = std::max(zoom.SampleToPixel(m_montage->GetScrollExtent()), position + page);
    m_horzScrollBar->SetMetrics(position, scope, page, page >= 20 ? page / 20 : 1);
    UpdateHorizontalZoomWheel(m_trackArea->width(), m_montage->GetScrollExtent(), zoom.m_samplesPerPixel);
  }
  m_vertScrollBar->SetMetrics(m_layout.first, m_montage->GetTrackCount(), m_layout.count, 1);
  m_trackButtons.Update(*m_montage, *m_vertScrollBar);
  // The headers follow the rows the layout gives the tracks now.
  m_trackHeader->update();
}

void TMontageView::_GuiOnHorzScrolling(qint64 position)
{
  // Before the first layout there is no zoom to count pixels in.
  if (m_settingControls || !m_trackArea->GetZoom().IsSet())
    return;
  UpdateGuard guard(this, false, true);
  // The view moves by the pixels the bar moved, so that a first frame
  // between two pixels stays between them and a step back returns to it.
  const TViewZoom& zoom = m_trackArea->GetZoom();
  const frame_t first = m_trackArea->FirstVisibleFrame();
  const qint64 moved = position - zoom.SampleToPixel(first);
  m_trackArea->ScrollTo(
      position <= 0 ? 0 : first + frame_t(std::llround(double(moved) * zoom.m_samplesPerPixel)));
  // A gesture under way follows what moved under the pointer.
  if (TMouseObserver* observer = m_trackArea->MouseObserver())
    observer->PossiblyAutoScroll(m_trackArea);
}

void TMontageView::_GuiOnVertScrolling(qint64 position)
{
  if (m_settingControls)
    return;
  UpdateGuard guard(this, false, true);
  m_layout.SetVisibleTracks(int(std::max<qint64>(0, position)), m_layout.count, -1);
  m_trackArea->SetNeedsLayout();
  UpdateScrollBars();
}

void TMontageView::_GuiOnResizedRange(TScrollBar::EAbsolutePosition fixedEdge, double fraction)
{
  if (m_settingControls)
    return;
  const frame_t frames = std::max<frame_t>(1, std::llround(double(m_montage->GetScrollExtent()) * fraction));
  // Each move of the drag measures from where the drag began: the range
  // shown is rounded to whole samples a pixel, and measuring from it again
  // would let the end that stays creep.
  if (!m_horzScrollBar->IsResizingRange() || m_resizeGesture != m_horzScrollBar->RangeResizeCount()) {
    m_resizeGesture = m_horzScrollBar->RangeResizeCount();
    m_resizedRange = m_trackArea->VisibleFrameRange();
  }
  TFrameRange range = m_resizedRange;
  if (fixedEdge == TScrollBar::kFixedStart)
    range.last = range.first + frames - 1;
  else
    range.first = std::max<frame_t>(0, range.last - frames + 1);
  // A drag of a handle is one step of the view's history, however long.
  UpdateGuard guard(this, false, true);
  m_trackArea->ScrollToPosition(range, 0, false);
}

void TMontageView::_GuiOnResizedTrackNumber(TScrollBar::EAbsolutePosition fixedEdge, double fraction)
{
  if (m_settingControls)
    return;
  const int tracks = m_montage->GetTrackCount();
  const int count = std::max(1, int(std::lround(tracks * fraction)));
  // The other end stays: the first track, or the last one shown.
  const int first = fixedEdge == TScrollBar::kFixedStart
                        ? m_layout.first
                        : std::max(0, m_layout.first + m_layout.count - count);
  if (first == m_layout.first && count == m_layout.count)
    return;
  UpdateGuard guard(this, false, true);
  m_layout.SetVisibleTracks(first, count, -1);
  m_trackArea->SetNeedsLayout();
  UpdateScrollBars();
}
