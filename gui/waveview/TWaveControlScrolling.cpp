// How a wave control moves and zooms what its scene shows, and how the
// scroll bars, the zoom wheels, the mouse wheel and a synchronised partner
// follow each other. While the control sets one of its widgets itself, that
// widget's signal is ignored (the re-entrancy counters).
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/ZoomGestures.h"
#include "model/document/TWave.h"

#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Upper bound that StepVerticalZoom and OptimizeVerticalZoom clamp to; their lower bound is 1.0.
constexpr double kMaxVerticalZoom = 1048576.0;

// Set while a range is pushed to a partner, so that a push never bounces.
bool g_pushingToPartner = false;

// Halves go away from zero, so 2.5 becomes 3 and -2.5 becomes -3, and steps to the left and right
// stay symmetrical.
qint64 Nearest(double x)
{
  return qint64(std::llround(x));
}

// A navigation level around one operation (nothing on the secondary control).
class TNavigationLevel
{
public:
  // With open false no control is kept, so neither BeginNavigation nor EndNavigation runs.
  // ScrollToPosition uses this for callers that want no navigation level.
  explicit TNavigationLevel(TWaveControl* control, bool open = true) : m_control(open ? control : nullptr)
  {
    if (m_control)
      m_control->BeginNavigation(false, true);
  }
  ~TNavigationLevel()
  {
    if (m_control)
      m_control->EndNavigation();
  }
  // A copy would call EndNavigation a second time for one BeginNavigation.
  TNavigationLevel(const TNavigationLevel&) = delete;
  TNavigationLevel& operator=(const TNavigationLevel&) = delete;

private:
  TWaveControl* m_control;
};

} // namespace

// The length in samples that scroll bar and zoom wheel work with. When opening, a wave gets 5 % of
// empty room behind it, so 441000 samples give 463050. An empty wave gets openWaveSec worth of
// samples, at least one second. Otherwise the document's own scroll extent counts, and without a
// document the result is 0.
frame_t TWaveControl::GetScrollableLength(bool opening) const
{
  if (!m_document)
    return 0;
  const frame_t length = m_document->GetLength();
  if (!opening)
    return m_document->GetScrollExtent();
  if (length > 0)
    return length + length / 20;
  const double seconds = std::max(1.0, WaveViewPreferences().openWaveSec);
  return frame_t(m_document->GetSampleRate() * seconds);
}

// The scroll bar counts in pixels at the current zoom, not in samples, so it must be set again
// after each zoom change as well as after each scroll. The counter keeps _GuiOnHorzScrolling from
// treating this update as a user's scroll.
void TWaveControl::UpdateHorzScrollBar()
{
  const TViewZoom& zoom = m_scene->GetZoom();
  const int width = m_scene->width();
  TScopedCounter scrolling(m_updatingHorzScroll);
  // The single step is a sixtieth of the width, 20 pixels at 1200. Below 60 pixels the division
  // would give 0 and the bar could not step, hence the 1.
  m_horzScrollBar->SetMetrics(zoom.SampleToPixel(m_scene->GetFirstVisible()),
                              zoom.SamplesToPixels(GetScrollableLength(false)), width,
                              width < 60 ? 1 : width / 60);
}

// Rebuilds the wheel's scale from 1/32 sample per pixel up to the zoom at which the whole length
// fits the width, but at least 1. With 1000000 samples on 1000 pixels the upper end is 1000
// samples per pixel. The scale must be reset before the range and value are set, because both are
// taken from it.
void TWaveControl::UpdateHorzZoomWheel(int width, frame_t scrollableLength, double samplesPerPixel)
{
  // Changing the range can already move the slider's value and emit its signal, so the counter has
  // to cover setRange as well as setValue.
  TScopedCounter zooming(m_updatingHorzZoom);
  m_horzZoomMap.Reset(1.0 / 32, std::max(1.0, double(scrollableLength) / std::max(1, width)), 30);
  m_horzZoom->setRange(0, m_horzZoomMap.IndexCount() - 1);
  m_horzZoom->setPageStep(3 * WaveViewPreferences().horzZoomFactor);
  m_horzZoom->setValue(m_horzZoomMap.ValueToIndex(samplesPerPixel, true));
}

// The common path for setting a range: scene first, then wheel and scroll bar, then the partner.
// The order matters because the widgets are computed from the zoom and first sample that the scene
// holds after the change.
void TWaveControl::ApplyVisibleRange(const TFrameRange& range, int width, bool fit)
{
  m_scene->SetVisibleRange(range.first, range.last, fit);
  {
    TScopedCounter zooming(m_updatingHorzZoom);
    TScopedCounter scrolling(m_updatingHorzScroll);
    UpdateHorzZoomWheel(width, GetScrollableLength(false), m_scene->GetZoom().m_samplesPerPixel);
    UpdateHorzScrollBar();
    m_scene->update();
  }
  // The flag is shared by all controls, so a range that arrives through a push is not sent back.
  if (m_syncPartner && !g_pushingToPartner)
    PushRangeToPartner();
}

// Adapts the view after the length changed. If the visible end lies behind the new last sample,
// the whole length is shown first. Then the wheel's scale and the scroll bar are rebuilt, and the
// range is applied again from a whole pixel position.
void TWaveControl::_OnNewAudioObjectSize()
{
  const frame_t length = GetScrollableLength(false);
  if (m_scene->GetLastVisible() > length - 1)
    ApplyVisibleRange(TFrameRange(0, length - 1), m_scene->width(), false);
  TScopedCounter zooming(m_updatingHorzZoom);
  const TViewZoom& zoom = m_scene->GetZoom();
  UpdateHorzZoomWheel(m_scene->width(), length, zoom.m_samplesPerPixel);
  UpdateHorzScrollBar();
  // Converting the first sample to a pixel and back makes the range begin where a scroll bar
  // position begins, as it does after scrolling by hand.
  const qint64 p = zoom.SampleToPixel(m_scene->GetFirstVisible());
  ApplyVisibleRange(TFrameRange(zoom.PixelToSample(p), zoom.PixelToSampleRem(p + m_scene->width())),
                    m_scene->width(), false);
  m_scene->update();
}

// Shows a requested range after widening it by the margin and to the minimum length, and moving it
// to start at 0 or later. A reversed range or a scene without width is dropped before navigation
// begins, so BeginNavigation and EndNavigation stay paired. With onlyIfOutside nothing moves while
// the widened range is already completely visible.
void TWaveControl::SetVisibleRange(const TFrameRange& requested, int marginPercent, bool onlyIfOutside,
                                   bool separateStep)
{
  const int width = m_scene->width();
  if (requested.last < requested.first || width == 0)
    return;
  // The two flags are swapped between the cases: a separate step begins with (true, false),
  // everything else with (false, true) like TNavigationLevel.
  if (separateStep)
    BeginNavigation(true, false);
  else
    BeginNavigation(false, true);
  TFrameRange range = requested;
  if (marginPercent != 0) {
    // The margin is added on each side: 1000 samples with 10 percent become 1200. A negative
    // percentage narrows the range instead.
    const frame_t e = (range.last - range.first + 1) * marginPercent / 100;
    range.first -= e;
    range.last += e;
  }
  // The deepest zoom reachable this way is 32 pixels per sample.
  const frame_t g = (width + 31) / 32;
  const frame_t length = range.last - range.first + 1;
  if (length < g) {
    // Rounded up so that the result is never shorter than the minimum. At 1000 pixels the minimum
    // is 32 samples: 10 samples grow by 11 on each side to 32, and 11 samples grow by 11 to 33.
    const frame_t grow = (g - length + 1) / 2;
    range.first -= grow;
    range.last += grow;
  }
  if (range.first < 0) {
    // Shifts the range rather than cutting it, so -5 to 20 becomes 0 to 25. The end must be moved
    // before the start is set to 0, since the shift is read from the start.
    range.last -= range.first;
    range.first = 0;
  }
  const TFrameRange visible = m_scene->GetVisibleRange();
  const bool apply =
      onlyIfOutside ? (range.first < visible.first || range.last > visible.last) : range != visible;
  if (apply)
    ApplyVisibleRange(range, width, true);
  EndNavigation();
}

// The percentage becomes a margin on both sides: 90 leaves 10 percent left and right, so 1000
// samples are shown within 1200. 100 shows exactly the range, and a reversed one is ignored.
void TWaveControl::ShowRange(frame_t start, frame_t end, int fillPercent)
{
  if (end >= start)
    SetVisibleRange(TFrameRange(start, end), 100 - fillPercent, false, false);
}

// Turns the new thumb size, given as a fraction of the scrollable length, into a sample count and
// keeps the fixed edge in place. With 100000 samples, a fraction of 0.25 and 10000 to 19999
// visible, a fixed start gives 10000 to 34999. With a fixed end the start would be negative and
// becomes 0. A count of 0 yields a reversed range, which SetVisibleRange drops.
void TWaveControl::_GuiOnResizedRange(TScrollBar::EAbsolutePosition fixedEdge, double fraction)
{
  if (m_updatingHorzScroll)
    return;
  TScopedCounter scrolling(m_updatingHorzScroll);
  const frame_t n = Nearest(double(GetScrollableLength(false)) * fraction);
  TFrameRange range = m_scene->GetVisibleRange();
  if (fixedEdge == TScrollBar::kFixedStart) {
    range.last = range.first + n - 1;
  } else {
    range.first = std::max<frame_t>(0, range.last - n + 1);
  }
  SetVisibleRange(range, 0, false, false);
}

// Moves the window without changing its length and returns the first sample really used. With
// 10000 scrollable samples and 1000 visible, a request for 9500 ends at 9000. If the window is
// longer than the scrollable length, it starts at 0.
frame_t TWaveControl::ScrollToPosition(frame_t first, bool withGuard)
{
  TNavigationLevel level(this, withGuard);
  const frame_t len = m_scene->GetLastVisible() - m_scene->GetFirstVisible() + 1;
  const frame_t newFirst =
      std::min(std::max<frame_t>(GetScrollableLength(false) - len, 0), std::max<frame_t>(first, 0));
  ApplyVisibleRange(TFrameRange(newFirst, newFirst + len - 1), m_scene->width(), false);
  return newFirst;
}

// The pixel is counted from the start of the wave at the current zoom, like the scroll bar's
// position, not from the scene's left edge.
frame_t TWaveControl::ScrollToPixel(qint64 pixel, bool withGuard)
{
  return ScrollToPosition(m_scene->GetZoom().PixelToSample(pixel), withGuard);
}

// Limits the position to existing samples before ScrollToPosition applies its own limit from the
// scroll extent. No navigation level is opened.
void TWaveControl::ScrollToPositionClamped(frame_t position, bool repaintNow)
{
  const frame_t last = m_document ? std::max<frame_t>(0, m_document->GetLength() - 1) : 0;
  ScrollToPosition(std::clamp<frame_t>(position, 0, last), false);
  // repaint draws before returning, whereas update would wait for the event loop.
  if (repaintNow)
    m_scene->repaint();
}

// Centres the position if it is hidden or force is set, and otherwise leaves the view alone. With
// 1000 samples visible, position 5000 makes the view start at 4500. Returns the first visible
// sample in both cases.
frame_t TWaveControl::EnsurePositionVisible(frame_t position, bool force)
{
  if (position < m_scene->GetFirstVisible() || position > m_scene->GetLastVisible() || force) {
    const frame_t len = m_scene->GetLastVisible() - m_scene->GetFirstVisible() + 1;
    return ScrollToPosition(std::max<frame_t>(0, position - len / 2), true);
  }
  return m_scene->GetFirstVisible();
}

// Scrolls only if the position is outside the view or within 20 pixels of an edge, and tells
// whether it did. A negative mode centres the position, 0 puts it 20 pixels from the left edge,
// and a positive one 20 pixels from the right. At a width of 1000, a position at pixel 5000 makes
// the view start at pixel 4980 for mode 0 and at 4020 for mode 1.
bool TWaveControl::ScrollIntoView(frame_t position, int mode)
{
  const TViewZoom& zoom = m_scene->GetZoom();
  const int width = m_scene->width();
  const frame_t first = m_scene->GetFirstVisible();
  const frame_t last = m_scene->GetLastVisible();
  const frame_t leftLimit = std::max(first, m_scene->ColumnToSample(qint64(20)));
  const frame_t rightLimit = std::min(last, m_scene->ColumnToLastSampleOf(qint64(width - 20)));
  // At the start of the wave there is nothing further left to reveal, so the left margin is
  // waived.
  if (position <= rightLimit && (position >= leftLimit || first == 0))
    return false;
  const frame_t len = last - first + 1;
  frame_t newFirst;
  if (mode < 0)
    newFirst = std::max<frame_t>(0, position - len / 2);
  else if (mode == 0)
    newFirst = zoom.PixelToSample(zoom.SampleToPixel(position) - 20);
  else
    newFirst = zoom.PixelToSample(zoom.SampleToLastPixel(position) - width + 20);
  ScrollToPosition(newFirst, true);
  return true;
}

void TWaveControl::CentrePlaybackPosition()
{
  if (m_document)
    CentrePosition(m_document->GetPlaybackPosition());
}

// Negative results become 0, so callers pass a distance and apply the direction themselves, as
// MoveCursorByPixels does.
frame_t TWaveControl::PixelsToSamples(qint64 pixels) const
{
  return std::max<frame_t>(0, m_scene->GetZoom().PixelToSampleCeil(pixels));
}

// Moves the edit cursor by a screen distance and lets the view follow. The outer navigation level
// encloses the ones that the scrolling methods open, so levels must be able to nest.
void TWaveControl::MoveCursorByPixels(int pixels, bool centre)
{
  if (!m_document)
    return;
  TNavigationLevel level(this);
  const frame_t step = PixelsToSamples(std::abs(pixels));
  // The scrolling below reads the cursor back from the document instead of using this sum, so it
  // follows the position the document actually took.
  m_document->MoveCursor(m_document->GetCursor() + (pixels >= 0 ? step : -step), true);
  if (centre) {
    const frame_t len = m_scene->GetLastVisible() - m_scene->GetFirstVisible() + 1;
    ScrollToPosition(std::max<frame_t>(0, m_document->GetCursor() - len / 2), true);
  } else {
    // The mode follows the direction: moving right keeps the cursor near the right edge, moving
    // left near the left edge.
    ScrollIntoView(m_document->GetCursor(), pixels >= 0 ? 1 : 0);
  }
}

// The zooming counterpart of ApplyVisibleRange: it changes the scene, brings the widgets into line
// and informs the partner. Callers without a particular anchor pass -1, pixel 0 and centre true.
// The result is true in every case.
bool TWaveControl::ZoomAround(frame_t anchor, qint64 anchorPixel, bool centre, bool rebuildWheel,
                              double samplesPerPixel)
{
  m_scene->SetZoom(anchor, anchorPixel, centre, samplesPerPixel);
  {
    TScopedCounter zooming(m_updatingHorzZoom);
    TScopedCounter scrolling(m_updatingHorzScroll);
    // False when the wheel itself caused the zoom; resetting its scale and value would then move
    // it under the user's hand.
    if (rebuildWheel)
      UpdateHorzZoomWheel(m_scene->width(), GetScrollableLength(false), m_scene->GetZoom().m_samplesPerPixel);
    UpdateHorzScrollBar();
    m_scene->update();
  }
  if (m_syncPartner && !g_pushingToPartner)
    PushRangeToPartner();
  return true;
}

// Zooms about the centre to a value limited by ClampZoomStep. Unlike a turn of the wheel, this has
// to move the wheel too, so its scale is rebuilt under the counter.
void TWaveControl::SetHorizontalZoom(double samplesPerPixel)
{
  TScopedCounter zooming(m_updatingHorzZoom);
  TNavigationLevel level(this);
  samplesPerPixel = ClampZoomStep(GetScrollableLength(false), m_scene->width(), samplesPerPixel);
  ZoomAround(-1, 0, true, true, samplesPerPixel);
  if (m_view)
    m_view->RestartCursorBlink(true);
  m_scene->update();
}

void TWaveControl::StepHorizontalZoom(int mode, double amount)
{
  SetHorizontalZoom(StepZoom(mode, m_scene->GetZoom().m_samplesPerPixel, amount));
}

// Scrolls by an amount whose unit depends on the mode: pixels for 0, pages for 2, and double
// single steps for others. The range is applied directly and the scroll bar follows from
// ApplyVisibleRange.
void TWaveControl::StepScroll(int mode, double amount)
{
  if (m_updatingHorzScroll)
    return;
  TScopedCounter scrolling(m_updatingHorzScroll);
  TNavigationLevel level(this);
  const TScrollBar::TMetrics& metrics = m_horzScrollBar->GetMetrics();
  // Rounded before the unit is applied, so an amount of 0.4 does not move at all, not even in
  // pages.
  qint64 b = Nearest(amount);
  if (mode == 2)
    b *= metrics.page;
  else if (mode != 0)
    b *= 2 * metrics.singleStep;
  // When everything fits on one page, total minus page is negative; the inner maximum keeps the
  // clamp's bounds in order and the position at 0.
  const qint64 position =
      std::clamp<qint64>(metrics.position + b, 0, std::max<qint64>(0, metrics.total - metrics.page));
  if (position == metrics.position)
    return;
  const TViewZoom& zoom = m_scene->GetZoom();
  ApplyVisibleRange(
      TFrameRange(zoom.PixelToSample(position), zoom.PixelToSampleRem(position + m_scene->width())),
      m_scene->width(), false);
  m_scene->update();
}

// Converts the bar's pixel position into the samples at the left and right edge, which scrolls at
// the current zoom. The counter drops the signals that the bar's own update would cause.
void TWaveControl::_GuiOnHorzScrolling(qint64 position)
{
  if (m_updatingHorzScroll)
    return;
  TScopedCounter scrolling(m_updatingHorzScroll);
  TNavigationLevel level(this);
  const TViewZoom& zoom = m_scene->GetZoom();
  ApplyVisibleRange(
      TFrameRange(zoom.PixelToSample(position), zoom.PixelToSampleRem(position + m_scene->width())),
      m_scene->width(), false);
  // Runs after the range is applied, so the mouse observer meets the scene in its scrolled state.
  m_scene->GetMouseObserver().PossiblyAutoScroll(m_scene);
  m_scene->update();
}

// Takes the wheel's index as the new zoom and chooses the point that stays in place: the edit
// cursor with Shift, otherwise the sample under the mouse pointer. Until initialization is done,
// it zooms about the centre.
void TWaveControl::_GuiOnHorzZooming(int index)
{
  if (m_updatingHorzZoom)
    return;
  TScopedCounter zooming(m_updatingHorzZoom);
  TNavigationLevel level(this);
  const double current = m_scene->GetZoom().m_samplesPerPixel;
  bool exact = false;
  double spp = m_horzZoomMap.IndexToValue(index, true, &exact);
  if (!exact) {
    // wheelEvent passes hint 1 or 2 for its two directions. Only then is the zoom rounded to a
    // step relative to the current one; without a hint it is merely limited.
    const int hint = m_horzZoom->DirectionHint();
    if (hint == 1 || hint == 2)
      spp = RoundZoomToStep(hint == 1, spp, current);
    spp = ClampZoomStep(GetScrollableLength(false), m_scene->width(), spp);
  }
  const int width = m_scene->width();
  frame_t anchor = -1;
  qint64 pixel = 0;
  bool centre = true;
  if (m_initializationDone) {
    if (IsShiftPressed()) {
      const frame_t cursor = m_document ? m_document->GetCursor() : 0;
      anchor = cursor;
      // A hidden cursor has no column to stay in, so it is brought to the middle of the scene.
      if (cursor < m_scene->GetFirstVisible() || cursor > m_scene->GetLastVisible()) {
        pixel = width / 2;
        centre = true;
      } else {
        pixel = std::clamp<qint64>(m_scene->SampleToColumn(cursor, TWaveScene::kNoClamp), 0, width);
        centre = false;
      }
    } else {
      // The pointer is often outside the scene, for example on the zoom wheel, so the nearest edge
      // column stands in for it.
      const int x = std::clamp(m_scene->mapFromGlobal(QCursor::pos()).x(), 0, width);
      anchor = std::max<frame_t>(0, m_scene->GetFirstVisible() + m_scene->GetZoom().PixelToSample(x));
      pixel = x;
      centre = false;
    }
  }
  ZoomAround(anchor, pixel, centre, false, spp);
  if (m_view)
    m_view->RestartCursorBlink(true);
  m_scene->update();
}

// Carries a vertical zoom to the scene, the wheel, the scroll bar and the level ruler.
// _GuiOnVertZooming passes moveWheel false because the wheel is already where the user put it.
void TWaveControl::SetVerticalZoomAndFollow(double zoom, bool moveWheel)
{
  m_scene->SetVerticalZoom(zoom);
  if (moveWheel) {
    // Without the blocker the wheel's signal would come back through _GuiOnVertZooming and replace
    // the exact zoom by the value of the nearest index.
    const QSignalBlocker block(m_vertZoom);
    m_vertZoom->setValue(m_vertZoomMap.ValueToIndex(zoom, false));
  }
  UpdateVertScrollBar(nullptr, zoom);
  m_levelRuler->update();
}

void TWaveControl::StepVerticalZoom(int mode, double amount)
{
  TNavigationLevel level(this);
  const double z =
      std::clamp(ScaleZoomFactor(mode, m_scene->GetVerticalZoom(), amount), 1.0, kMaxVerticalZoom);
  SetVerticalZoomAndFollow(z, true);
}

void TWaveControl::_GuiOnVertZooming(int index)
{
  TNavigationLevel level(this);
  SetVerticalZoomAndFollow(m_vertZoomMap.IndexToValue(index, false), false);
}

void TWaveControl::_ResetVerticalZoom()
{
  TNavigationLevel level(this);
  SetVerticalZoomAndFollow(1.0, true);
}

// Sizes the bar to 200 units per zoom factor with a page of 100 and keeps its relative position.
// From zoom 1 to 2 the total goes from 200 to 400 and position 80 becomes 300 * 80 / 100 = 240. At
// zoom 1 the bar is always centred, at 50.
void TWaveControl::UpdateVertScrollBar(const TScrollBar::TMetrics* saved, double zoom)
{
  // Saved metrics must go in first, because the position is rescaled from what the bar holds at
  // that moment.
  if (saved && !saved->IsNull())
    m_vertScrollBar->SetMetrics(*saved);
  m_vertScrollBar->setEnabled(true);
  const qint64 total = Nearest(2 * zoom * 100);
  const qint64 centre = (total - 100) / 2;
  const TScrollBar::TMetrics& current = m_vertScrollBar->GetMetrics();
  qint64 position = centre;
  // The second test also keeps the divisor, total minus page, above zero.
  if (total != 200 && current.total > 100) {
    const qint64 s = (total - 100) * current.position / (current.total - 100);
    const qint64 sum = s + centre;
    position = s;
    if (sum < -1 || sum > 1) {
      // Integer rounding would let a centred view drift with repeated zooming. Positions less than
      // 3 units or 1 percent off snap back: with the centre at 50000, 50400 counts as centred
      // because 40000 / 50200 is 0.
      const qint64 distance = std::abs(s - centre);
      if (distance < 3 || distance * 100 / (sum / 2 == 0 ? 1 : sum / 2) == 0)
        position = centre;
    }
  }
  m_vertScrollBar->SetMetrics(position, total, 100, 1);
  m_vertScrollBar->setInvertedAppearance(false);
}

// Moves the bar by pages for mode 2, by four single steps for 1 and by single steps for 0; other
// modes do nothing. The rounding comes after the multiplication, so a quarter of a 100 unit page
// moves 25.
void TWaveControl::StepVerticalScroll(int mode, double amount)
{
  const TScrollBar::TMetrics& m = m_vertScrollBar->GetMetrics();
  qint64 b = 0;
  if (mode == 2)
    b = Nearest(double(m.page) * amount);
  else if (mode == 1)
    b = Nearest(double(m.singleStep) * amount * 4);
  else if (mode == 0)
    b = Nearest(double(m.singleStep) * amount);
  else
    return;
  qint64 target;
  // A sum that does not fit 64 bits goes to the end it was heading for instead of wrapping to the
  // opposite side.
  if (__builtin_add_overflow(m.position, b, &target))
    target = b > 0 ? m_vertScrollBar->MaximumPosition() : 0;
  m_vertScrollBar->SetMetrics(target, m.total, m.page, m.singleStep);
}

// One page of 100 units corresponds to the height of the drawing area below the ruler, and the
// centred position to offset 0. With 400 pixels, a centre of 150 and position 200, the offset is
// 200; two channels share it, which gives -100 for the scene.
void TWaveControl::_GuiOnVertScrolling(qint64 position)
{
  TNavigationLevel level(this);
  const TScrollBar::TMetrics& m = m_vertScrollBar->GetMetrics();
  const qint64 offset = Nearest(double(m_scene->height() - m_scene->GetLayout().rulerHeight) *
                                (double(position) - double(m.total - m.page) / 2) / 100);
  const int channels = m_document ? std::max(1, m_document->GetChannelCount()) : 1;
  m_scene->SetVerticalOffset(double(-(offset / channels)));
  m_levelRuler->update();
}

// Zooms so that the largest visible peak reaches 98 percent of the height. A peak value of 1024 is
// 0.5 after scaling and gives a zoom of 1.96. The zoom stays as it is while the peak buffer is not
// ready.
void TWaveControl::OptimizeVerticalZoom()
{
  if (!m_document || !m_scene->GetPeakSource())
    return;
  // Two lanes are read only if the document has exactly the first two channels; channel display 1
  // then selects fill mode 2 instead of 1.
  const int mode = m_document->GetChannelMask() == 3 ? (m_channelDisplay == 1 ? 2 : 1) : 0;
  TPeakValue* lanes[2] = {nullptr, nullptr};
  int width = 0;
  const int state = m_scene->GetPeakBuffer().Fill(*m_scene->GetPeakSource(), mode, m_scene->GetZoom(),
                                                  m_scene->GetFirstVisible(), m_scene->GetLastVisible(),
                                                  &lanes[0], &lanes[1], &width);
  if (state != TPeakBuffer::kReady)
    return;
  float largest = 0, smallest = 0;
  const int columns = std::min(width, m_scene->width());
  for (int lane = 0; lane < (mode != 0 ? 2 : 1); ++lane) {
    if (!lanes[lane])
      continue;
    for (int i = 0; i < columns; ++i) {
      largest = std::max({largest, float(lanes[lane][i].max), float(lanes[lane][i].min)});
      smallest = std::min({smallest, float(lanes[lane][i].max), float(lanes[lane][i].min)});
    }
  }
  const double peak = std::max(std::fabs(largest), std::fabs(smallest)) / 2048.0;
  // Silence would lead to a division by zero, and the negated test rejects NaN as well.
  if (!(peak > 0))
    return;
  // Within the wheel's range like every other vertical zoom.
  SetVerticalZoomAndFollow(std::clamp(0.98 / peak, 1.0, kMaxVerticalZoom), true);
  m_scene->update();
}

// Links one direction only: the partner's own pointer is not touched, so both controls need a call
// to follow each other. A null partner ends the link. The button's signals are blocked because it
// only shows the new state.
void TWaveControl::SetSyncPartner(TWaveControl* partner)
{
  m_syncPartner = partner;
  if (m_sync) {
    const QSignalBlocker block(m_sync);
    m_sync->setChecked(partner != nullptr);
  }
  if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
    registry->UpdateMappedAction("ActMainViewSync");
}

void TWaveControl::PushRangeToPartner()
{
  if (!m_syncPartner || g_pushingToPartner)
    return;
  g_pushingToPartner = true;
  // A destructor resets the flag even if the partner throws; a flag left set would stop
  // synchronising in all controls.
  struct TClear
  {
    ~TClear() { g_pushingToPartner = false; }
  } clear;
  m_syncPartner->TakeRangeFrom(m_scene->GetVisibleRange(), m_scene->GetZoom());
}

// Takes over range and zoom as they are, but computes wheel and scroll bar from this control's own
// width and length. During a push the flag is set and the chain ends here; a direct call passes
// the range on.
void TWaveControl::TakeRangeFrom(const TFrameRange& range, const TViewZoom& zoom)
{
  m_scene->RestoreRangeAndZoom(range, zoom);
  {
    TScopedCounter zooming(m_updatingHorzZoom);
    TScopedCounter scrolling(m_updatingHorzScroll);
    UpdateHorzZoomWheel(m_scene->width(), GetScrollableLength(false), m_scene->GetZoom().m_samplesPerPixel);
    UpdateHorzScrollBar();
  }
  m_scene->update();
  if (!g_pushingToPartner)
    PushRangeToPartner();
}

void TWaveControl::wheelEvent(QWheelEvent* event)
{
  TScopedCounter wheeling(m_inWheelEvent);
  bool direction = false;
  const QPoint delta = event->angleDelta();
  // The horizontal delta is used only when there is no vertical one, as with a tilted wheel.
  const int raw = delta.y() != 0 ? delta.y() : delta.x();
  const int steps = m_wheelFilter.ProcessDelta(raw, direction, 30);
  for (int i = 0; i < steps; ++i) {
    // The hint tells _GuiOnHorzZooming the direction for its rounding. Control is tested first and
    // wins over Shift, and plain turning scrolls, with direction true going left.
    if (IsControlPressed()) {
      m_horzZoom->TriggerWithHint(direction ? QAbstractSlider::SliderPageStepAdd
                                            : QAbstractSlider::SliderPageStepSub,
                                  direction ? 1 : 2);
    } else if (IsShiftPressedOnly()) {
      m_vertZoom->triggerAction(direction ? QAbstractSlider::SliderSingleStepAdd
                                          : QAbstractSlider::SliderSingleStepSub);
    } else {
      m_horzScrollBar->StepBy(direction ? -1 : 1);
    }
  }
  event->accept();
}
