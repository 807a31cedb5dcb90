/*
 * Shows a stretch of an audio file as a waveform under a time ruler and converts between samples
 * and pixel columns. The visible range and the zoom belong together: SetVisibleRange derives the
 * last sample from the zoom and the pane's width, then signals the change. Painting has two
 * layers: PaintImage draws ruler, waveform, selection and markers into a cached image, and
 * PaintOverlays adds cursors and indicators on top at each paint. A change that CacheState does
 * not record must set m_imageDirty before update. AttachDocument has to come first, as paintEvent
 * shows a plain fill without a document.
 */
#include "gui/waveview/TWaveScene.h"

#include "gui/appkit/TCommonFontSet.h"
#include "gui/appkit/TScrollBar.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/TPeakReduction.h"
#include "gui/waveview/TTimeRulerPainter.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveMagneticAction.h"
#include "gui/waveview/WaveDrawing.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/WaveformPainter.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/document/TWave.h"
#include "model/document/WaveEditorPreferences.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(LogWaveView, "Wave.View")

namespace {

constexpr qint64 kWideClamp = 20000;

// The inner max guards a pane of width 0, where the upper bound would be -1 and std::clamp would
// get a range that is upside down. Other modes return the column unchanged, which may then exceed
// an int.
qint64 Clamp(qint64 column, int mode, int width)
{
  if (mode == TWaveScene::kClampWide)
    return std::clamp<qint64>(column, -kWideClamp, kWideClamp);
  if (mode == TWaveScene::kClampToWidth)
    return std::clamp<qint64>(column, 0, std::max(0, width - 1));
  return column;
}

// "ScrollOnPlay": 0 off, 1 page, 2 and 3 centred; a stored 2 reads as 3.
int ScrollOnPlayMode()
{
  const int mode = WaveEditorPreferences().scrollOnPlay;
  return mode == 2 ? 3 : mode;
}

} // namespace

TWaveScene::TWaveScene(TWaveControl* control, QWidget* parent)
    : QWidget(parent), m_mouseObserver(this), m_control(control)
{
  static const int registered = qRegisterMetaType<TWaveScene*>("TWaveScene*");
  Q_UNUSED(registered);
  setFocusPolicy(Qt::ClickFocus);
  setProperty("_zid_DefaultFocus", true);
  setProperty("_zid_KeyModMouseMove", true);
  // Qt does not erase the background with these set, so paintEvent must cover the whole area
  // itself, even without a document.
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setAcceptDrops(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_markerTextTimer.setSingleShot(true);
  connect(&m_markerTextTimer, &QTimer::timeout, this, [this] {
    if (!m_markerText.isEmpty())
      QToolTip::showText(m_markerTextAt, m_markerText, this);
  });
}

TWaveScene::~TWaveScene()
{
  delete m_dropAction;
}

// Needs a real document, which is dereferenced at once. The time format comes from the saved state
// if there is one, otherwise from the default of the main or the secondary control; a saved state
// also brings back the range and the vertical zoom.
void TWaveScene::AttachDocument(TWave* document, bool secondary, const TWaveSceneState* state)
{
  m_document = document;
  m_peakSource = std::make_unique<TWavePeakSource>(*document);
  connect(document, &TAudioObject::SignalUpdatedChannels, this, &TWaveScene::_ForceUpdate);
  connect(document, &TAudioObject::SignalUpdatedSampleRate, this, &TWaveScene::_UpdatedSampleRate);
  m_timeFormat = state       ? state->timeFormat
                 : secondary ? defWaveAltTimeRulerFormat
                             : defWaveMainTimeRulerFormat;
  // Saved and default formats may come from a file of another rate, so the rate is taken from this
  // document.
  m_timeFormat.metrics.m_sampleRate = document->GetSampleRate();
  m_secondary = secondary;
  // Must follow the assignment of m_secondary, which decides whether the document is told.
  TellShownTimeFormat();
  if (state) {
    const TFrameRange before = GetVisibleRange();
    m_firstVisible = state->visibleRange.first;
    m_lastVisible = state->visibleRange.last;
    // Only the record of display 0 exists: another index reads as 0.
    m_verticalZoom = state->verticalZoom > 0 ? state->verticalZoom : 1.0;
    m_displayIndex = 0;
    ComputeLayout();
    update();
    emit SignalSceneZoomingY();
    if (GetVisibleRange() != before)
      emit SignalNewVisibleRange();
  }
}

TWaveSceneState TWaveScene::GetState() const
{
  TWaveSceneState state;
  state.verticalZoom = m_verticalZoom;
  state.timeFormat = m_timeFormat;
  state.visibleRange = GetVisibleRange();
  state.displayIndex = m_displayIndex;
  return state;
}

int TWaveScene::ChannelCount() const
{
  return m_document ? std::max(1, m_document->GetChannelCount()) : 1;
}

int TWaveScene::GetBandCount() const
{
  // One band for each channel: a stereo file's two, and as many as a file
  // of more channels has (up to the layout's most).
  return std::min(ChannelCount(), TWaveLayout::kMaxBands);
}

// Works from the top down: ruler height, then the bands in what is left. Ruler mode 0 gives no
// ruler, 1 a single row, and 2 adds a second row. A font height of 14 gives a row of 16; if
// SetFont returns 20 in mode 2, the bands start at y 36.
void TWaveScene::ComputeLayout()
{
  TWaveLayout& l = m_layout;
  const int h = height();
  l.left = 0;
  l.right = width();
  l.bottom = h;
  const TTimeRulerStyle& ruler = m_control->GetColorScheme().timeRuler;
  l.rulerRowHeight = 0;
  l.rulerHeight = 0;
  if (ruler.mode != 0) {
    l.rulerRowHeight = TCommonFontSet::Height(ruler.font) + 2;
    l.rulerHeight = l.rulerRowHeight;
    if (ruler.mode == 2) {
      TTimeRulerPainter painter(&m_zoom, ruler, QColor());
      l.rulerHeight += painter.SetFont(ruler.font, 0, 0);
    }
  }
  const int top = l.rulerHeight;
  l.top = top;
  l.SetSceneBands(GetBandCount());
}

// Counts from the left edge: the first visible sample is column 0 and earlier ones are negative.
// Choose kNoClamp to test for visibility, as kClampToWidth moves an outside sample onto the edge.
qint64 TWaveScene::SampleToColumn(frame_t pos, int clamp) const
{
  return Clamp(m_zoom.SampleToPixel(pos - m_firstVisible), clamp, width());
}

// For the right end of a range, which must take in the whole width of its last sample when one
// sample spans several pixels.
qint64 TWaveScene::SampleToLastColumn(frame_t pos, int clamp) const
{
  return Clamp(m_zoom.SampleToLastPixel(pos - m_firstVisible), clamp, width());
}

frame_t TWaveScene::ColumnToSample(qint64 column) const
{
  return std::max<frame_t>(0, m_zoom.PixelToSample(column) + m_firstVisible);
}

frame_t TWaveScene::ColumnToLastSampleOf(qint64 column) const
{
  return std::max<frame_t>(0, m_zoom.PixelToSampleRem(column) + m_firstVisible);
}

frame_t TWaveScene::ColumnsToSamples(qint64 columns) const
{
  return std::max<frame_t>(0, m_zoom.PixelToSampleCeil(columns));
}

// Counted from the file's start, unlike SampleToColumn, so TrackPosition can compare it with a
// scroll target.
qint64 TWaveScene::FirstVisibleColumn() const
{
  return m_zoom.SampleToPixel(m_firstVisible);
}

int TWaveScene::ChannelMaskAt(QPoint point, bool ownBand) const
{
  return m_layout.ChannelMaskAtPoint(point, ownBand);
}

void TWaveScene::SetVerticalZoom(double zoom)
{
  m_verticalZoom = zoom;
  update();
  emit SignalSceneZoomingY();
}

void TWaveScene::SetVerticalOffset(double offset)
{
  m_verticalOffset = offset;
  update();
  emit SignalSceneZoomingY();
}

// Measures how far the scroll bar stands from its middle, in hundredths of the height below the
// ruler, shared among the channels. With a maximum of 200 and position 150 the shift is 0.5; 400
// pixels of height give 200, and a stereo file gets 100. In the middle the result is 0.
int TWaveScene::VerticalOffsetPixels() const
{
  const TScrollBar* bar = m_control->GetVertScrollBar();
  const TScrollBar::TMetrics& m = bar->GetMetrics();
  const double shift = (double(m.position) - double(bar->MaximumPosition()) / 2) / 100;
  return int(std::lround((height() - m_layout.top) * shift)) / ChannelCount();
}

bool TWaveScene::IsVerticalViewReset() const
{
  return m_verticalZoom == 1.0 && VerticalOffsetPixels() == 0;
}

// Screen y grows downwards, so a positive level is subtracted. Centre 120, offset 10, half height
// 100, zoom 2 and level 0.25 give 120 - 10 - 50 = 60.
int TWaveScene::LevelToY(int band, double level) const
{
  return m_layout.centreLine[band] - VerticalOffsetPixels() -
         int(std::lround(level * m_layout.halfHeight * m_verticalZoom));
}

// Inverse of LevelToY: y 60 with the same numbers gives 50 / 200 = 0.25. A band with no height
// gives 0 instead of a division by zero.
double TWaveScene::YToLevel(int band, int y) const
{
  const double scale = m_layout.halfHeight * m_verticalZoom;
  if (scale == 0)
    return 0;
  return float((m_layout.centreLine[band] - VerticalOffsetPixels() - y) / scale);
}

// Empty outside the lanes. The sign is dropped, since both halves of a wave share one loudness
// scale: 0.5 and -0.5 read -6.02 dB. Zero is caught first because its logarithm is minus infinity.
QString TWaveScene::LevelTextAt(int y) const
{
  int band = -1;
  for (int b = 0; b < GetBandCount(); ++b) {
    if (y >= m_layout.LaneTop(b) && y < m_layout.LaneBottom(b))
      band = b;
  }
  if (band < 0)
    return QString();
  const double level = std::fabs(YToLevel(band, y));
  if (level <= 0)
    return QStringLiteral("-oo dB");
  return QStringLiteral("%1 dB").arg(20 * std::log10(level), 0, 'f', 2);
}

// Takes inclusive ends. A range past the scrollable end is moved back with its span kept: for
// length 1000, 900 to 1099 becomes 800 to 999. If it is longer than the whole, start stops at 0
// and the fit changes the zoom. Returns 0 when the range stayed the same, 6 when it changed.
int TWaveScene::SetVisibleRange(frame_t start, frame_t end, bool fit)
{
  const frame_t oldStart = m_firstVisible, oldEnd = m_lastVisible;
  const frame_t length = m_control->GetScrollableLength(false);
  if (end >= length) {
    const frame_t span = end - start;
    end = length - 1;
    start = std::max<frame_t>(0, end - span);
    fit = true;
  }
  m_firstVisible = start;
  if (fit && m_zoom.FitSamplesToPixels(end - start + 1, width()))
    emit SignalSceneZoomingX(m_zoom.m_samplesPerPixel);
  // Recomputed from the zoom and width, as the fitted zoom may not give exactly the end that was
  // asked for.
  m_lastVisible = start + std::max<frame_t>(0, m_zoom.PixelToSampleCeil(width())) - 1;
  if (m_firstVisible == oldStart && m_lastVisible == oldEnd)
    return 0;
  emit SignalNewVisibleRange();
  return 6;
}

// An anchor of -1 means none: a visible cursor is centred, else the middle of the old range is
// kept if centre is set, else the view goes to the start. The range is set without a fit, so the
// requested zoom holds unless the range runs past the end.
int TWaveScene::SetZoom(frame_t anchor, qint64 anchorColumn, bool centre, double samplesPerPixel)
{
  if (samplesPerPixel <= 0)
    samplesPerPixel = 1.0;
  const bool changed = m_zoom.SetSamplesPerPixel(samplesPerPixel);
  if (!changed && (anchor == -1 || anchor == m_firstVisible))
    return 0;
  const frame_t n = m_zoom.PixelToSampleCeil(width());
  frame_t start;
  if (anchor == -1) {
    const frame_t cursor = GetCursor();
    if (cursor >= m_firstVisible && cursor <= m_lastVisible)
      start = cursor - n / 2;
    else if (centre)
      start = (m_firstVisible + m_lastVisible) / 2 - n / 2;
    else
      start = 0;
  } else if (centre) {
    start = anchor - n / 2;
  } else {
    // Keeps the anchor under its column: sample 10000 at column 200 with 10 samples per pixel
    // starts the view at 8000.
    start = anchor - m_zoom.PixelToSampleCeil(anchorColumn);
  }
  start = std::max<frame_t>(0, start);
  SetVisibleRange(start, start + n - 1, false);
  update();
  emit SignalSceneZoomingX(m_zoom.m_samplesPerPixel);
  return 6;
}

// Opposite of SetZoom: the samples shown stay and the zoom gives way to the new width. At least
// one sample is counted, so an empty range can be fitted too.
void TWaveScene::FitVisibleRangeToWidth(int newWidth)
{
  const frame_t count = std::max<frame_t>(1, m_lastVisible - m_firstVisible + 1);
  if (m_zoom.FitSamplesToPixels(count, newWidth))
    emit SignalSceneZoomingX(m_zoom.m_samplesPerPixel);
  m_lastVisible = m_firstVisible + std::max<frame_t>(0, m_zoom.PixelToSampleCeil(newWidth)) - 1;
}

// Takes range and zoom as a pair that already fits, so neither is adjusted. Both are stored before
// the first signal, so a listener finds them in step.
void TWaveScene::RestoreRangeAndZoom(const TFrameRange& range, const TViewZoom& zoom)
{
  const TFrameRange before = GetVisibleRange();
  m_firstVisible = range.first;
  m_lastVisible = range.last;
  if (!(zoom == m_zoom)) {
    m_zoom = zoom;
    emit SignalSceneZoomingX(m_zoom.m_samplesPerPixel);
  }
  if (GetVisibleRange() != before)
    emit SignalNewVisibleRange();
}

void TWaveScene::FitWholeDocument(int newWidth)
{
  const TWaveViewPreferences prefs = WaveViewPreferences();
  const frame_t length = m_document ? m_document->GetLength() : 0;
  const int rate = std::max(1, m_document ? m_document->GetSampleRate() : 44100);
  const double seconds = prefs.openWaveSec > 0 ? prefs.openWaveSec : 1;
  // One twentieth is left free after the end: 100000 samples are shown as 105000.
  frame_t shown = length + length / 20;
  // The overview shows the whole file unless its auto-zoom is off; then it
  // opens at the main view's duration.
  const bool whole = prefs.displayWholeWave || (m_control->IsSecondary() && prefs.autoZoomOverview);
  // A longer file opens at the preferred duration: 10 seconds at 44100 Hz show 441000 samples.
  if (!(whole || double(length) / rate <= seconds))
    shown = std::min<frame_t>(shown, frame_t(seconds * rate));
  if (shown <= 0)
    shown = m_control->GetScrollableLength(true);
  const bool changed = m_zoom.FitSamplesToPixels(shown, newWidth);
  if (changed || !HasValidRange()) {
    const frame_t end = std::max<frame_t>(0, m_zoom.PixelToSampleRem(newWidth - 1) + m_firstVisible);
    SetVisibleRange(m_firstVisible, end, true);
  }
  // The fit above already took the new zoom: its watchers learn of it here.
  if (changed)
    emit SignalSceneZoomingX(m_zoom.m_samplesPerPixel);
}

// Kind 1 is the playback position, kind 0 the other tracked one, which is dropped when outside the
// view. Stores the position for PaintOverlays, scrolls if playback is to be followed, and
// otherwise asks for a repaint of the old and new bars. True means the view scrolled or a repaint
// was asked for.
bool TWaveScene::TrackPosition(frame_t position, frame_t secondPosition, int kind, bool follow)
{
  kind = kind == 1 ? 1 : 0;
  if (kind == 0 && (position < m_firstVisible || position > m_lastVisible))
    position = -1;
  const int w = width();
  qint64 column = -1;
  if (position >= 0) {
    column = SampleToColumn(position, kClampWide);
    if (column < 0 || column >= w)
      column = -1;
  }
  const TTracked old = m_tracked[kind];
  m_tracked[kind] = {position, column};
  if (kind == 1 && follow && position >= 0) {
    const int mode = ScrollOnPlayMode();
    if (mode == 2 || mode == 3) {
      // The scroll target that puts the position in the middle: at pixel 5000 in a pane of 800 it
      // is 4600. A negative target, near the file's start, is left to the test further down.
      const qint64 centring = m_zoom.SampleToPixel(position) - w / 2;
      const qint64 ownColumn = SampleToColumn(position, kNoClamp);
      if (centring != FirstVisibleColumn() && centring >= 0 && (mode == 3 || ownColumn >= w / 2)) {
        bool scroll = mode == 3 || secondPosition < 0;
        if (!scroll) {
          const qint64 second = SampleToColumn(secondPosition, kNoClamp);
          scroll = second < 0 || second > w - 40;
        }
        if (scroll) {
          m_control->ScrollToPixel(centring, false);
          return true;
        }
      }
    }
    const qint64 ownColumn = SampleToColumn(position, kNoClamp);
    // Mode 1 turns the page so that the position becomes the left edge. Mode 3 gets here with a
    // position too near the start to centre, and the view goes to 0.
    if (mode >= 1 && mode <= 3 && (ownColumn < 0 || ownColumn >= w)) {
      const frame_t span = m_lastVisible - m_firstVisible + 1;
      frame_t first = position;
      if (mode == 2)
        first = position - span / 20;
      else if (mode == 3)
        first = position - span / 2;
      m_control->ScrollToPosition(std::max<frame_t>(0, first), false);
      return true;
    }
  }
  if (old.position >= 0 && position >= 0 && old.column == column)
    return false;
  const int cw = std::max(1, m_control->GetColorScheme().cursorWidth);
  bool repainted = false;
  for (const TTracked& t : {old, m_tracked[kind]}) {
    if (t.position < 0 || t.column < 0)
      continue;
    if (t.column + cw > 0 && t.column < w) {
      update(QRect(int(t.column), 0, cw, height()));
      repainted = true;
    }
  }
  return repainted;
}

// The ruler's texts are part of the cached image, so a change to them needs dirty set; without it
// just the overlays are drawn anew.
void TWaveScene::UpdateRulerBand(bool dirty)
{
  if (dirty)
    m_imageDirty = true;
  update(QRect(0, 0, width(), m_layout.rulerHeight));
}

// The lower row when there are two: with a row of 16 and a ruler of 36 it spans y 16 to 35.
// Without a ruler it is empty.
QRect TWaveScene::TimeRulerRect() const
{
  const bool oneRow = m_control->GetColorScheme().timeRuler.mode == 1;
  const int top = oneRow ? 0 : m_layout.rulerRowHeight;
  return QRect(0, top, width(), std::max(0, m_layout.rulerHeight - top));
}

void TWaveScene::SetTimeGrid(const TPlaybackHints& hints, int parts)
{
  m_timeGrid.Assign(hints, parts);
  // The anchor's mark hangs below the ruler.
  update(QRect(0, 0, width(), m_layout.rulerHeight + 7));
}

void TWaveScene::RefreshWaveform()
{
  m_imageDirty = true;
  ForgetPeaks();
  update();
}

void TWaveScene::ForgetPeaks()
{
  m_peaks = TPeakBuffer(-1, false);
}

void TWaveScene::SetTimeFormat(const TTimeFormat& format)
{
  m_timeFormat = format;
  TellShownTimeFormat();
  UpdateRulerBand(true);
}

void TWaveScene::TellShownTimeFormat()
{
  // The document tells positions (in a rendering's region list, say) as its
  // main ruler shows them.
  if (m_document && !m_secondary)
    m_document->Media().SetShownTimeFormat(m_timeFormat);
}

// The channel count may have changed, and with it the number of bands, so the layout is done
// again.
void TWaveScene::_ForceUpdate()
{
  m_imageDirty = true;
  ComputeLayout();
  update();
}

void TWaveScene::_ForceUpdateWithoutDataChange()
{
  m_imageDirty = true;
  update();
}

void TWaveScene::_UpdatedSampleRate()
{
  if (m_document)
    m_timeFormat.metrics.m_sampleRate = m_document->GetSampleRate();
  TellShownTimeFormat();
  _ForceUpdate();
}

frame_t TWaveScene::GetLength() const
{
  return m_document ? m_document->GetLength() : 0;
}

frame_t TWaveScene::GetCursor() const
{
  return m_document ? m_document->GetCursor() : 0;
}

frame_t TWaveScene::GetSelectionStart() const
{
  return m_document ? m_document->GetSelectionStart() : 0;
}

frame_t TWaveScene::GetSelectionEnd() const
{
  return m_document ? m_document->GetSelectionEnd() : -1;
}

bool TWaveScene::IsChannelInSelection(int channel) const
{
  return m_document && (m_document->GetSelectedChannels() & (quint64(1) << channel));
}

void TWaveScene::SetSnapIndicator(int column, int mask)
{
  if (column == m_snapColumn && mask == m_snapMask)
    return;
  m_snapColumn = column;
  m_snapMask = mask;
  update();
}

void TWaveScene::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (width() > 0) {
    ComputeLayout();
    PrefetchFirstColumns();
  }
}

void TWaveScene::PrefetchFirstColumns()
{
  // Once, for the first picture, as soon as the pane has its size (its
  // control has fit the range to it), a pool thread takes what the fill
  // would read first while the rest of the view is laid out and painted:
  // the stored integers of columns of fewer samples than a peak block, the
  // peak records' keys of longer ones.
  if (m_prefetchAsked || m_cacheFilled || !m_peakSource || !HasValidRange() || m_zoom.m_pixelsPerSample >= 2)
    return;
  // Set before the tests below, so a pane that fails them does not ask again at the next resize.
  m_prefetchAsked = true;
  const qint64 spp = m_zoom.m_samplesPerPixelInt;
  const int bands = GetBandCount();
  // Columns outside these limits, more than two bands and the mid and side display are left to the
  // paint itself. The upper limit keeps the cast to int below from overflowing.
  if (spp <= kPrefetchMinColumnFrames || spp > std::numeric_limits<qint32>::max() || bands > 2 ||
      m_control->GetChannelDisplay() == 1)
    return;
  // The columns of the paint's fill: from the first shown sample's column
  // on, the whole ones of the segments there.
  const frame_t pos = m_firstVisible - m_firstVisible % spp;
  if (spp >= kPrefetchMaxColumnFrames) {
    // From the peaks: the document's whole columns, up to the last shown.
    const frame_t length = m_document ? m_document->GetLength() : 0;
    // Columns from pos to the last shown sample, cut to whole ones in the file: pos is 1024 for a
    // first sample of 1030 and 256 samples per column. A view past the end gives zero or a
    // negative count, which is skipped.
    const qint64 columns = std::min<qint64>(m_zoom.SampleToLastPixel(std::max(m_lastVisible, pos) - pos) + 1,
                                            (length - pos) / spp);
    const int kinds[2] = {TPeakReduction::kFirst, TPeakReduction::kSecond};
    if (columns > 0)
      m_peakSource->PrefetchColumnKeys(kinds, bands, pos, int(spp), int(columns));
    return;
  }
  const int channels[2] = {0, 1};
  qint64 columns = width() + 2;
  for (int lane = 0; lane < bands; ++lane) {
    TPeakSourceSegment segment;
    if (!m_peakSource->GetSegment(channels[lane], pos, segment))
      return;
    // The shortest segment sets the count for both lanes, so no lane is read past its segment.
    columns = std::min<qint64>(columns, (segment.start + segment.length - pos) / spp);
  }
  if (columns > 0)
    m_peakSource->PrefetchStoredColumns(channels, bands, pos, int(spp), int(columns));
}

// Reads the document's cursor as it is now: to erase an old bar this must run before the cursor
// moves, and again after it to show the new one.
void TWaveScene::UpdateCursorColumns()
{
  const frame_t cursor = m_document ? m_document->GetCursor() : -1;
  if (!HasValidRange() || cursor < m_firstVisible || cursor > m_lastVisible)
    return;
  const qint64 column = SampleToColumn(cursor, kNoClamp);
  if (column < 0 || column >= width())
    return;
  // DrawWaveCursor's glow reaches two columns either side of the bar.
  const int cw = std::max(1, m_control->GetColorScheme().cursorWidth);
  update(QRect(int(column) - 2, 0, cw + 4, height()));
}

QRect TWaveScene::CursorBar(qint64 column, int channelMask) const
{
  const int cw = std::max(1, m_control->GetColorScheme().cursorWidth);
  int top = -1, bottom = 0;
  m_layout.LaneSpanForChannels(channelMask, top, bottom);
  if (top < 0)
    return QRect();
  return QRect(int(column), top, cw, bottom - top);
}

bool TWaveScene::IsFocusedHere() const
{
  const QWidget* focus = QApplication::focusWidget();
  if (!focus)
    return false;
  const TWaveControl* main = m_control->IsSecondary() ? m_control->GetPartnerControl() : m_control;
  const QWidget* mainScene = main ? main->GetScene() : nullptr;
  return focus == this || focus->isAncestorOf(this) ||
         (mainScene && (focus == mainScene || focus->isAncestorOf(mainScene)));
}

// Draws into the given image, or into the cache when there is none. The paint input holds pointers
// to locals and members, so it is good for this one call.
void TWaveScene::PaintImage(const QRect& update, QImage* into)
{
  const TWaveColorScheme& scheme = m_control->GetColorScheme();
  std::unique_ptr<QPainter> painter = into ? std::make_unique<QPainter>(into) : m_cache.NewPainter();
  if (!painter)
    return;
  m_magnets.Refresh(-1, false, nullptr);
  if (m_peakSource)
    m_peakSource->BeginPass();
  TTimeRulerPainter ruler(&m_zoom, scheme.timeRuler, QColor());
  ruler.SetFont(scheme.timeRuler.font, 0, 0);
  ruler.m_format = &m_timeFormat;

  TWaveformPaintInput in;
  in.painter = painter.get();
  in.image = into ? into : m_cache.ImageOrNull();
  in.ownerKind = 1;
  in.update = update;
  in.area = &m_layout;
  in.verticalZoom = float(m_verticalZoom);
  in.verticalOffset = VerticalOffsetPixels();
  in.scheme = &scheme;
  in.peaks = &m_peaks;
  in.document = m_peakSource.get();
  in.peakProgress = m_document ? m_document->GetPeakProgress() : 0;
  in.rangeStart = m_firstVisible;
  in.rangeEnd = m_lastVisible;
  in.shownChannels = GetBandCount() == 2 ? 3 : 1;
  in.zoom = &m_zoom;
  in.ruler = scheme.timeRuler.mode != 0 ? &ruler : nullptr;
  in.marks = m_document ? m_document->GetMarkerSequence() : nullptr;
  // A marker's line runs from the marker bar through every channel, and its
  // name sits beside its icon, where the hit test finds the label.
  in.markLineLength = std::max(0, m_layout.bottom - m_layout.rulerRowHeight);
  in.markLabelsBelow = true;
  // The marker flags are the only shared images this paint draws: a file
  // without markers is painted without loading them.
  in.pixmaps = in.marks && !in.marks->IsEmpty() ? SharedAppPixmaps() : nullptr;
  in.magnets = &m_magnets;
  in.midSide = m_control->GetChannelDisplay() == 1;
  in.endLine = true;
  in.interpolatedCurve = WaveEditorPreferences().interpolatedWaveZoomedCurve;
  if (m_document && m_document->HasSelection()) {
    // Wide clamping lets a selection run beyond both edges without its end showing, and keeps the
    // columns within an int.
    in.selectionFirst = int(SampleToColumn(m_document->GetSelectionStart(), kClampWide));
    in.selectionLast = int(SampleToLastColumn(m_document->GetSelectionEnd(), kClampWide));
    in.selectedLanes = int(m_document->GetSelectedChannels() & quint64((1u << GetBandCount()) - 1));
  } else {
    in.selectionFirst = 0;
    in.selectionLast = -1;
  }
  PaintWaveform(in);
}

// What the cached image depends on: a difference in these values makes a new picture due without
// m_imageDirty. The document must not be null, which the callers test first.
TWaveImageCache::TState TWaveScene::CacheState() const
{
  TWaveImageCache::TState state;
  state.rangeStart = m_firstVisible;
  state.rangeEnd = m_lastVisible;
  state.selectionStart = m_document->GetSelectionStart();
  state.selectionEnd = m_document->GetSelectionEnd();
  state.selectedChannels = qint64(m_document->GetSelectedChannels());
  state.zoomSlot = quint32(qHash(m_zoom.m_samplesPerPixel));
  state.verticalZoom = m_verticalZoom;
  state.verticalOffset = VerticalOffsetPixels();
  state.displayType = m_displayIndex;
  return state;
}

void TWaveScene::paintEvent(QPaintEvent* event)
{
  QPainter painter(this);
  if (!m_document || !m_zoom.IsSet()) {
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    return;
  }
  bool repaint = false;
  if (m_cache.Prepare(m_imageDirty, QImage::Format_RGB32, size(), CacheState(), repaint) && repaint) {
    // Cleared before painting, so that a change flagged while painting is not lost.
    m_imageDirty = false;
    // The pane's first picture goes straight into the window's pixels
    // where the cached one would only be copied there whole: the picture
    // shows that much sooner, and the cache paints its own right after.
    QImage window = m_cacheFilled || event->rect() != rect()
                        ? QImage()
                        : TWaveImageCache::DeviceImageUnder(painter, size(), QImage::Format_RGB32);
    PaintImage(rect(), window.isNull() ? nullptr : &window);
    if (!m_paintReported && !m_control->IsSecondary()) {
      // Once per view: scripts that drive the program wait for this line.
      m_paintReported = true;
      qCInfo(LogWaveView).noquote() << "Painted the waveform of" << m_document->GetTitle();
    }
    if (!window.isNull()) {
      ++m_windowPictures;
      // The cache was prepared but not painted; marking it dirty lets FillImageCache paint it once
      // this event is over.
      m_cache.MarkWaveImageDirty();
      QTimer::singleShot(0, this, &TWaveScene::FillImageCache);
      PaintOverlays(painter);
      return;
    }
    m_cacheFilled = true;
    if (event->rect() != rect()) {
      // The image was painted whole; the rest of the widget follows.
      m_imageDirty = true;
      QTimer::singleShot(0, this, [this] { update(); });
    }
  }
  m_cache.DrawTo(painter);
  PaintOverlays(painter);
}

void TWaveScene::FillImageCache()
{
  if (m_cacheFilled || !m_document || !m_zoom.IsSet())
    return;
  // What the window shows stays: a change since the first picture has
  // asked for a paint of its own, which finds the cache holding it.
  bool repaint = false;
  if (m_cache.Prepare(m_imageDirty, QImage::Format_RGB32, size(), CacheState(), repaint) && repaint) {
    m_imageDirty = false;
    PaintImage(rect());
    m_cacheFilled = true;
  }
}

// Drawn at each paint over the finished image, so a moving cursor costs no new waveform. Later
// parts lie on top of earlier ones. The document must not be null.
void TWaveScene::PaintOverlays(QPainter& painter)
{
  const TWaveColorScheme& scheme = m_control->GetColorScheme();
  const int w = width();
  const int cw = std::max(1, scheme.cursorWidth);
  // Where the main control looks, drawn on the overview.
  if (m_control->IsSecondary() && m_rangeIndicatorShown) {
    const TWaveControl* main = m_control->GetPartnerControl();
    const TWaveScene* mainScene = main ? main->GetScene() : nullptr;
    // An overlap test, since clamping would otherwise pin a range that is out of view to an edge
    // as a false mark.
    if (mainScene && mainScene->HasValidRange() && mainScene->GetFirstVisible() <= m_lastVisible &&
        mainScene->GetLastVisible() >= m_firstVisible) {
      const int x1 = int(SampleToColumn(mainScene->GetFirstVisible(), kClampToWidth));
      const int x2 = int(SampleToLastColumn(mainScene->GetLastVisible(), kClampToWidth));
      const bool onWaveform = WaveViewPreferences().rangeIndicatorOnWaveform;
      const int top = m_layout.rulerHeight > 0 ? 0 : m_layout.top;
      const int bottom = onWaveform || m_layout.rulerHeight == 0 ? height() : m_layout.top;
      painter.fillRect(QRect(x1, top, x2 - x1 + 1, bottom - top), QColor(255, 255, 255, 48));
      painter.setPen(QColor(255, 255, 255, 160));
      painter.drawLine(x1, top, x1, bottom - 1);
      painter.drawLine(x2, top, x2, bottom - 1);
    }
  }
  // Edit cursor.
  const frame_t cursor = m_document->GetCursor();
  if (m_control->IsCursorVisible() && cursor >= m_firstVisible && cursor <= m_lastVisible) {
    const qint64 column = SampleToColumn(cursor, kNoClamp);
    if (column >= 0 && column < w) {
      const int bands = int((1u << GetBandCount()) - 1);
      // Spans the selected channels that have a band; if none is selected, the fallback 1 gives
      // the first band.
      const QRect bar = CursorBar(column, int(m_document->GetSelectedChannels() & quint64(bands)) ?: 1);
      if (!bar.isEmpty())
        DrawWaveCursor(painter, bar, IsFocusedHere() ? scheme.cursorFocused : scheme.cursorUnfocused);
    }
  }
  // Playback cursor where the view last tracked it, which is where the
  // update rectangles of TrackPosition are: the position published by the
  // time of painting is further on, and a line drawn there would stay on
  // screen after the cursor moved, outside every later update.
  bool playing = false;
  TAudioObject::GetPlaybackPosition(m_document, &playing);
  const frame_t played = m_tracked[1].position;
  if (playing && m_document->IsPlaying() && played >= 0) {
    // Computed again from the sample, because the view may have scrolled since the position was
    // tracked.
    const qint64 column = SampleToColumn(played, kNoClamp);
    if (column >= 0 && column < w) {
      const QRect bar = CursorBar(column, int((1u << GetBandCount()) - 1));
      if (!bar.isEmpty())
        painter.fillRect(QRect(bar.left(), bar.top(), cw, bar.height()), scheme.playbackCursor);
    }
  }
  // The transport's playback range and anchor over the main time ruler.
  if (!m_control->IsSecondary() && m_layout.rulerHeight > 0) {
    TPlaybackRangeRecord record;
    record.start = m_timeGrid.rangeStart;
    record.end = m_timeGrid.rangeEnd;
    record.anchor = m_timeGrid.anchor;
    record.prerollRange = m_timeGrid.rangePreRoll;
    record.postrollRange = m_timeGrid.rangePostRoll;
    record.prerollAnchor = m_timeGrid.anchorPreRoll;
    record.postrollAnchor = m_timeGrid.anchorPostRoll;
    record.pattern = m_timeGrid.skip;
    const TWaveViewPreferences prefs = WaveViewPreferences();
    TPlaybackRangeOptions options;
    options.showRange = prefs.showPlaybackRange;
    options.showAnchor = prefs.showPlaybackAnchor;
    options.showRollTimes = prefs.showPlaybackRollTimes;
    const QPixmap* anchor = SharedAnchorHint();
    PaintPlaybackRange(painter, record, m_firstVisible, m_lastVisible, m_zoom, TimeRulerRect(), options,
                       anchor);
  }
  // Snap indicator.
  if (m_snapMask != 0) {
    painter.setPen(scheme.rulerMarkLine.isValid() ? scheme.rulerMarkLine : QColor(Qt::yellow));
    if (m_layout.rulerHeight > 0)
      painter.drawLine(m_snapColumn, 0, m_snapColumn, m_layout.top - 1);
    for (int band = 0; band < GetBandCount(); ++band) {
      // Bit 0 is the first band, so mask 2 draws in the second one alone.
      if (m_snapMask & (1 << band))
        painter.drawLine(m_snapColumn, m_layout.LaneTop(band), m_snapColumn, m_layout.LaneBottom(band) - 1);
    }
  }
  // The pencil's stroke until it is drawn into the audio.
  if (m_pencilPoints.size() >= 2) {
    painter.setPen(QPen(IsFocusedHere() ? scheme.cursorFocused : scheme.cursorUnfocused, 1));
    painter.drawPolyline(m_pencilPoints.data(), int(m_pencilPoints.size()));
  }
}
