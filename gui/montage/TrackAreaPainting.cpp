// How the track area paints: a cached content image (row backgrounds built
// column by column, clip bodies by the shared waveform painter, fades, the
// marker band and ruler) and, over it on every paint, the cursors.
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/waveview/TMontageViewOptions.h"
#include "gui/waveview/TTimeRulerPainter.h"
#include "gui/waveview/TWavePeakSource.h"
#include "gui/waveview/WaveformPainter.h"
#include "model/montage/TMontage.h"

#include <QApplication>

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using namespace ColumnState;

namespace {

// A cursor further off than this is not drawn at all.
constexpr int kCursorReach = 20000;

void FillRun(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom)
{
  if (!bottom.isValid() || top == bottom) {
    painter.fillRect(rect, top);
    return;
  }
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(rect, gradient);
}

const QColor& Pick(const TStateColors& colors, bool inSelection, bool selected)
{
  return inSelection ? colors.sel : selected ? colors.hil : colors.nor;
}

} // namespace

void TTrackArea::paintEvent(QPaintEvent* event)
{
  if (!m_layout || m_layout->rows.empty())
    return;
  if (m_image.size() != size()) {
    m_image = QImage(size(), QImage::Format_RGB32);
    m_imageStale = true;
  }
  if (m_imageStale) {
    QPainter content(&m_image);
    content.setFont(font());
    PaintContent(content, m_image.rect());
    m_imageStale = false;
  }
  QPainter painter(this);
  painter.drawImage(event->rect(), m_image, event->rect());
  const TMontageViewOptions& colours = MontageColorSet();
  const int cursorWidth = std::max(1, int(colours.schemes[0].cursorWidth));
  auto* audioView = qobject_cast<TAudioObjectWidget*>(parentWidget());
  const bool blinkOn = !audioView || audioView->IsCursorVisible();
  if (blinkOn) {
    const QWidget* focus = QApplication::focusWidget();
    const bool focused = focus && (focus == this || isAncestorOf(focus));
    PaintCursor(painter, m_montage->GetCursor(), focused ? colours.focusedCursor : colours.unfocusedCursor,
                cursorWidth);
  }
  bool playing = false;
  const frame_t played = TAudioObject::GetPlaybackPosition(m_montage, &playing);
  if (playing)
    PaintCursor(painter, played, colours.playbackCursor, cursorWidth);
}

void TTrackArea::PaintCursor(QPainter& painter, frame_t position, const QColor& color, int cursorWidth)
{
  const qint64 x = std::clamp<qint64>(FrameToX(position), -kCursorReach, kCursorReach);
  if (position < m_firstFrame || x < 0 || x > width())
    return;
  const int top = m_layout->top;
  const int bottom = m_layout->rows.back().rect.bottom() - 1;
  // A soft glow on both sides lifts the cursor off any waveform.
  const QRect line(int(x), top, cursorWidth, bottom - top + 1);
  painter.fillRect(line.translated(-1, 0).adjusted(0, 0, 1 - cursorWidth, 0), QColor(255, 255, 255, 50));
  painter.fillRect(QRect(line.right() + 1, top, 1, line.height()), QColor(255, 255, 255, 50));
  painter.fillRect(QRect(line.left() - 2, top, 1, line.height()), QColor(255, 255, 255, 10));
  painter.fillRect(QRect(line.right() + 2, top, 1, line.height()), QColor(255, 255, 255, 10));
  painter.fillRect(line, color);
}

void TTrackArea::PaintContent(QPainter& painter, const QRect& rect)
{
  if (m_needsLayout)
    RebuildClipViews();
  PaintRulerBands(painter, rect);
  for (size_t r = 0; r < m_layout->rows.size(); ++r) {
    const TTrackRow& row = m_layout->rows[r];
    if (!row.rect.intersects(rect))
      continue;
    const int track = std::clamp(row.track, 0, std::max(0, m_montage->GetTrackCount() - 1));
    PaintRowBackground(painter, QRect(0, row.rect.top(), width(), row.rect.height()), track, rect);
    // Selected clips are drawn over the others.
    for (bool selectedPass : {false, true})
      for (const auto& view : m_clipViews)
        if (view->row == int(r) && view->visible && view->clip->IsSelected() == selectedPass &&
            view->clip->GetClipType() == 0) {
          PaintClipBody(painter, *view, rect);
          PaintFades(painter, *view);
        }
    const TAudioTrack* audioTrack = m_montage->GetTrack(track);
    if (audioTrack && audioTrack->IsLocked())
      painter.fillRect(row.rect, QBrush(QColor(0, 0, 0, 50), Qt::BDiagPattern));
    if (r + 1 < m_layout->rows.size()) {
      painter.setPen(Qt::black);
      painter.drawLine(0, row.rect.bottom(), width() - 1, row.rect.bottom());
    }
  }
}

void TTrackArea::PaintRowBackground(QPainter& painter, const QRect& rowRect, int track, const QRect& clip)
{
  const TMontageViewOptions& colours = MontageColorSet();
  const int first = std::max(0, clip.left()), last = std::min(width() - 1, clip.right());
  m_columns.Reset(first, last - first + 1);
  const int row = m_layout->RowOfTrack(track);
  for (const auto& view : m_clipViews) {
    if (view->row != row)
      continue;
    view->visible = view->frame.right() >= first && view->frame.left() <= last;
    if (!view->visible)
      continue;
    const bool selected = view->clip->IsSelected();
    m_columns.LayBody(view->frame.left(), view->frame.right(), view->scheme, selected);
    if (view->edges & TClipView::kStartVisible)
      m_columns.SetEdge(view->frame.left(), view->scheme, selected);
    if (view->edges & TClipView::kEndVisible)
      m_columns.SetEdge(view->frame.right(), view->scheme, selected);
  }
  // The montage's time selection splits the row into up to three segments.
  const TAudioTrack* audioTrack = m_montage->GetTrack(track);
  int selectionFirst = 1, selectionLast = 0;
  if (m_montage->HasSelection() && audioTrack && audioTrack->IsInTimeSelection()) {
    const TFrameRange selection = m_montage->GetSelection();
    if (selection.last >= m_firstFrame && selection.first <= LastVisibleFrame()) {
      selectionFirst = int(std::max<qint64>(0, FrameToX(std::max(selection.first, m_firstFrame))));
      selectionLast =
          int(std::min<qint64>(width() - 1, m_zoom.SampleToLastPixel(selection.last - m_firstFrame)));
    }
  }
  const bool audio = !audioTrack || audioTrack->IsAudio() || audioTrack->IsFolded();
  const bool stereo = audioTrack && audioTrack->GetChannelCount() >= 2;
  for (const TColumnStates::TRun& run : m_columns.Runs(first, last)) {
    // A run that crosses a selection edge is painted in parts.
    const int cuts[] = {run.first, std::clamp(selectionFirst, run.first, run.last + 1),
                        std::clamp(selectionLast + 1, run.first, run.last + 1), run.last + 1};
    for (int part = 0; part < 3; ++part) {
      if (cuts[part] >= cuts[part + 1])
        continue;
      const bool inSelection = part == 1;
      quint8 state = run.state;
      if (!audio && state != kEmpty)
        state = kEmpty;
      const int scheme = state == kEmpty ? -1 : state == kCrossfade ? kCrossfadeScheme : SchemeOf(state);
      const bool selected = IsSelected(state);
      const QRect area(cuts[part], rowRect.top(), cuts[part + 1] - cuts[part], rowRect.height());
      if (scheme < 0) {
        FillRun(painter, area, inSelection ? colours.clipBackground.sel : colours.clipBackground.nor,
                inSelection ? colours.clipBorder.sel : colours.clipBorder.nor);
        if (audioTrack && audioTrack->IsMuted()) {
          const QColor middle = colours.clipBackground.nor;
          painter.fillRect(area,
                           QBrush(middle.lightnessF() < 0.5 ? QColor(255, 255, 255, 50) : QColor(0, 0, 0, 50),
                                  Qt::BDiagPattern));
        }
        continue;
      }
      const TWaveColorScheme& colors = colours.schemes[size_t(scheme)];
      const bool twoBands = stereo && colors.lanes[0].backTop.nor != colors.lanes[1].backTop.nor;
      for (int band = 0; band < (twoBands ? 2 : 1); ++band) {
        QRect bandArea = area;
        if (twoBands) {
          const int half = rowRect.top() + rowRect.height() / 2;
          bandArea = band == 0 ? QRect(area.left(), area.top(), area.width(), half - area.top())
                               : QRect(area.left(), half, area.width(), area.bottom() - half + 1);
        }
        const TWaveChannelColors& lane = colors.lanes[band];
        if (IsEdge(state))
          FillRun(painter, bandArea, Pick(lane.edge, inSelection, selected), QColor());
        else
          FillRun(painter, bandArea, Pick(lane.backTop, inSelection, selected),
                  Pick(lane.backBottom, inSelection, selected));
      }
    }
  }
}

void TTrackArea::PaintClipBody(QPainter& painter, TClipView& view, const QRect& rect)
{
  const TMontageViewOptions& colours = MontageColorSet();
  TWavePeakSource* source = PeakSourceOf(*view.clip);
  if (source)
    source->BeginPass();
  // The body shows the clip's source from its visible start on.
  const frame_t sourceOffset = view.clip->GetClipSourceStart() - view.clip->GetClipStart();
  TWaveformPaintInput in;
  in.painter = &painter;
  in.ownerKind = 2;
  in.update = rect & view.body;
  in.area = &view.lanes;
  in.verticalZoom = 1;
  in.drawBackgrounds = false;
  in.scheme = &colours.schemes[size_t(view.scheme)];
  in.peaks = &view.peaks;
  in.document = source;
  in.rangeStart = view.firstVisible + sourceOffset;
  in.rangeEnd = view.lastVisible + sourceOffset;
  in.shownChannels = view.lanes.bandCount == 2 ? 3 : 1;
  in.zoom = &m_zoom;
  in.label = view.name;
  in.selected = view.clip->IsSelected();
  in.gain = view.clip->GetGain();
  in.secondGain = view.clip->GetGain();
  PaintWaveform(in);
}

void TTrackArea::PaintFades(QPainter& painter, const TClipView& view)
{
  // The fade curves: straight lines from the clip's edge at the body's
  // bottom to full level at the fade's other end.
  const TClip& clip = *view.clip;
  const QColor colour = MontageColorSet().schemes[size_t(view.scheme)].labelText;
  painter.save();
  painter.setClipRect(view.body);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(colour.isValid() ? colour : Qt::white, 1));
  const int top = view.body.top() + 1, bottom = view.body.bottom();
  if (clip.GetFadeInLength() > 0) {
    const qint64 x0 = FrameToX(clip.GetClipStart());
    const qint64 x1 = FrameToX(clip.GetClipStart() + clip.GetFadeInLength());
    painter.drawLine(QPointF(double(x0), bottom), QPointF(double(x1), top));
  }
  if (clip.GetFadeOutLength() > 0) {
    const qint64 x0 = FrameToX(clip.GetClipEnd() + 1 - clip.GetFadeOutLength());
    const qint64 x1 = FrameToX(clip.GetClipEnd() + 1);
    painter.drawLine(QPointF(double(x0), top), QPointF(double(x1), bottom));
  }
  painter.restore();
}

void TTrackArea::PaintRulerBands(QPainter& painter, const QRect& rect)
{
  const QColor background = palette().color(QPalette::Window);
  painter.fillRect(QRect(0, 0, width(), m_markerBandHeight - 1), background);
  painter.fillRect(QRect(0, m_markerBandHeight - 1, width(), 1), palette().color(QPalette::Dark));
  const QRect ruler(0, m_markerBandHeight, width(), m_rulerHeight);
  painter.fillRect(ruler, background.darker(110));
  TTimeRulerStyle style;
  TTimeRulerPainter rulerPainter(&m_zoom, style, Qt::transparent);
  rulerPainter.m_format = &m_montage->GetRulerFormat();
  rulerPainter.m_height = m_rulerHeight;
  PaintTimeGrid(rulerPainter, painter, m_firstFrame, ruler, &rect, nullptr, nullptr);
}
