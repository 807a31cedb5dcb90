// How the track area paints: a cached content image (row backgrounds built
// column by column, the clips' bodies with their fades and envelopes by the
// shared waveform painter, each kept in an image of its own, the marker band
// and the ruler) and, over it on every paint, the cursors and the snap line.
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/PaintingHelpers.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/montage/ColumnStates.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/RulerMarkers.h"
#include "gui/waveview/TTimeRulerPainter.h"
#include "gui/waveview/TWavePeakSource.h"
#include "gui/waveview/WaveformPainter.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using namespace ColumnState;

namespace {

// A cursor further off than this is not drawn at all.
constexpr int kCursorReach = 20000;

// The time selection outranks the clip's own selection: a selected clip inside the selected time
// takes sel, outside it hil, and an unselected one nor.
const QColor& Pick(const TStateColors& colors, bool inSelection, bool selected)
{
  return inSelection ? colors.sel : selected ? colors.hil : colors.nor;
}

// The plug-in badge in a colour, made once per colour.
const QPixmap& PluginBadge(const QColor& color)
{
  // The table lives as long as the program, and the caller gets a reference into it. A later call
  // may clear the table or let it grow, which ends that reference, so use the badge before asking
  // for the next one.
  static QHash<QRgb, QPixmap> badges;
  auto found = badges.find(color.rgba());
  if (found == badges.end()) {
    // The limit is tested before an insert, so the table can reach 65 colours. The next new colour
    // empties it and starts again with one entry.
    if (badges.size() > 64)
      badges.clear();
    found = badges.insert(color.rgba(), Pixmap(QStringLiteral("plugin 16"), color, k_colorizeFill));
  }
  return *found;
}

} // namespace

// Painting has two layers. The slow content goes into m_image and is rebuilt when m_imageStale is
// set. The cursors and the snap line are drawn on the widget at each paint, so a blink or a moving
// playback position costs a copy of pixels and a few rectangles.
void TTrackArea::paintEvent(QPaintEvent* event)
{
  // The helpers called from here use m_layout unchecked, and PaintCursor takes rows.back(), so an
  // absent or empty layout has to end the paint at this point.
  if (!m_layout || m_layout->rows.empty())
    return;
  // A new QImage starts with undefined pixels, so a change of size must also mark the content
  // stale.
  if (m_image.size() != size()) {
    m_image = QImage(size(), QImage::Format_RGB32);
    m_imageStale = true;
  }
  // The flag stands for the whole image. That is why the content is painted over the image's full
  // rectangle, not just the part this event exposes, before the flag is cleared.
  if (m_imageStale) {
    QPainter content(&m_image);
    content.setFont(font());
    PaintContent(content, m_image.rect());
    m_imageStale = false;
  }
  QPainter painter(this);
  painter.drawImage(event->rect(), m_image, event->rect());
  const TMontageViewOptions& colours = MontageColorSet();
  // The width comes from the first scheme whatever schemes the clips use, and is at least one
  // pixel. RequestCursorRepaint works it out the same way; the two must agree, or parts of the bar
  // stay unpainted.
  const int cursorWidth = std::max(1, int(colours.schemes[0].cursorWidth));
  auto* audioView = qobject_cast<TAudioObjectWidget*>(parentWidget());
  // Without a TAudioObjectWidget as parent there is no blink state to ask, and the edit cursor
  // stays on. The playback cursor further down does not blink.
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
  PaintSnapLine(painter);
}

// The line comes in two pieces: one from the widget's top down to m_layout->top, through the
// marker band and the ruler, and one through the row under the snap point. With
// m_snapLineFullHeight set, or a point that lies on no row, the second piece spans the whole
// height.
void TTrackArea::PaintSnapLine(QPainter& painter)
{
  if (!m_snapLine)
    return;
  // Dashed black with a faint yellow on either side: seen on any colour.
  const int x = m_snapLine->x();
  int top = 0, bottom = height() - 1;
  const int row = m_layout->RowAt(m_snapLine->y());
  if (!m_snapLineFullHeight && row >= 0) {
    top = m_layout->rows[size_t(row)].rect.top();
    bottom = m_layout->rows[size_t(row)].rect.bottom();
  }
  const QColor glow(255, 255, 0, 50);
  for (const auto& [from, to] : {std::pair{0, m_layout->top}, std::pair{top, bottom}}) {
    // Both ends are inclusive, hence the + 1: a piece from 0 to 40 is 41 pixels high.
    painter.fillRect(QRect(x - 1, from, 1, to - from + 1), glow);
    painter.fillRect(QRect(x + 1, from, 1, to - from + 1), glow);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawLine(x, from, x, to);
  }
}

void TTrackArea::PaintCursor(QPainter& painter, frame_t position, const QColor& color, int cursorWidth)
{
  // FrameToX gives 64 bits. Clamping first keeps the later conversion to int within range, however
  // far the position lies from the view.
  const qint64 x = std::clamp<qint64>(FrameToX(position), -kCursorReach, kCursorReach);
  // A column equal to width() still passes: the bar itself is then outside, but its left glow
  // falls on the last two columns of the widget.
  if (position < m_firstFrame || x < 0 || x > width())
    return;
  const int top = m_layout->top;
  const int bottom = m_layout->rows.back().rect.bottom() - 1;
  // A soft glow on both sides lifts the cursor off any waveform.
  const QRect line(int(x), top, cursorWidth, bottom - top + 1);
  // The adjustment cuts the shifted copy down to one column. With a bar 3 wide at x = 100,
  // covering 100 to 102, the strong glow falls on 99 and 103 and the weak one on 98 and 104.
  painter.fillRect(line.translated(-1, 0).adjusted(0, 0, 1 - cursorWidth, 0), QColor(255, 255, 255, 50));
  painter.fillRect(QRect(line.right() + 1, top, 1, line.height()), QColor(255, 255, 255, 50));
  painter.fillRect(QRect(line.left() - 2, top, 1, line.height()), QColor(255, 255, 255, 10));
  painter.fillRect(QRect(line.right() + 2, top, 1, line.height()), QColor(255, 255, 255, 10));
  painter.fillRect(line, color);
}

// Asks for a repaint of the cursor's columns without touching m_imageStale, so paintEvent copies
// the cached content and draws the cursor again. The position is read at the time of the call.
// When the cursor moves, the columns it leaves need a request of their own, made before the move.
void TTrackArea::RequestCursorRepaint()
{
  const frame_t cursor = m_montage->GetCursor();
  const qint64 x = FrameToX(cursor);
  if (cursor < m_firstFrame || x < 0 || x > width())
    return;
  // PaintCursor's glow reaches two columns either side of the bar.
  const int cursorWidth = std::max(1, int(MontageColorSet().schemes[0].cursorWidth));
  // A bar 1 wide at x = 100 gives columns 98 to 102, the same five that PaintCursor fills. A wider
  // glow there needs a wider rectangle here.
  update(QRect(int(x) - 2, 0, cursorWidth + 4, height()));
}

// The order of the steps matters, as each leaves results for the next. PaintRulerBands collects
// the grid's columns, PaintRowBackground then sets each view's visible flag and the column states
// of its row, and the grid, the cue lines and the clip bodies read them. The bodies come after the
// lines and have transparent images, so the lines show through where nothing is drawn.
void TTrackArea::PaintContent(QPainter& painter, const QRect& rect)
{
  // The views' frames, bodies and lanes are read from here on, so a pending layout has to be
  // carried out first.
  if (m_needsLayout)
    RebuildClipViews();
  PaintRulerBands(painter, rect);
  for (size_t r = 0; r < m_layout->rows.size(); ++r) {
    const TTrackRow& row = m_layout->rows[r];
    if (!row.rect.intersects(rect))
      continue;
    // In a montage without tracks this gives 0, and the track looked up below may then be null,
    // which is why it is tested before its use.
    const int track = std::clamp(row.track, 0, std::max(0, m_montage->GetTrackCount() - 1));
    PaintRowBackground(painter, QRect(0, row.rect.top(), width(), row.rect.height()), track, rect);
    PaintGridAndCueLines(painter, row, int(r));
    // Selected clips are drawn over the others.
    for (bool selectedPass : {false, true})
      for (const auto& view : m_clipViews)
        if (view->row == int(r) && view->visible && view->clip->IsSelected() == selectedPass &&
            view->clip->GetClipType() == 0) {
          PaintClipBody(painter, *view, rect);
          PaintBadges(painter, *view);
        }
    const TAudioTrack* audioTrack = m_montage->GetTrack(track);
    // The hatching is laid after the bodies, so it dims a locked track's clips as well as its
    // ground.
    if (audioTrack && audioTrack->IsLocked())
      painter.fillRect(row.rect, QBrush(QColor(0, 0, 0, 50), Qt::BDiagPattern));
    // The dividing line is drawn below each row but the last.
    if (r + 1 < m_layout->rows.size()) {
      painter.setPen(Qt::black);
      DrawHorizontalLine(painter, 0, width() - 1, row.rect.bottom());
    }
  }
}

// Has to run right after PaintRowBackground for the same row: m_columnStates holds one row at a
// time, and the next row's background overwrites it.
void TTrackArea::PaintGridAndCueLines(QPainter& painter, const TTrackRow& row, int rowIndex)
{
  const TMontageViewOptions& colours = MontageColorSet();
  // The time grid shows in the tracks' empty places only.
  if (m_montage->GetOptions().showGrid) {
    const TColumnStates& columns = m_columnStates;
    // Ticks outside the columns laid for this paint are passed over before At is asked. The lines
    // stop one pixel above the row's bottom, where the dividing line goes.
    painter.setPen(colours.trackGroups);
    for (int x : m_gridTicks)
      if (x >= columns.First() && x <= columns.Last() && columns.At(x) == kEmpty)
        painter.drawLine(x, row.rect.top(), x, row.rect.bottom() - 1);
  }
  // The cue lines first, then the end cue lines over them.
  for (const bool endCues : {false, true}) {
    painter.setPen(QPen(endCues ? colours.groupCuePoints : colours.cuePoints, 1, Qt::DotLine, Qt::SquareCap,
                        Qt::BevelJoin));
    for (const auto& view : m_clipViews) {
      if (view->row != rowIndex || !view->visible)
        continue;
      // kNoLine marks a clip without a line of this kind in view. Other columns are drawn over the
      // height of the clip's frame, less its top pixel.
      const int x = endCues ? view->endCueX : view->cueX;
      if (x != TClipView::kNoLine)
        DrawVerticalLine(painter, x, view->frame.top() + 1, view->frame.bottom());
    }
  }
}

void TTrackArea::PaintBadges(QPainter& painter, const TClipView& view)
{
  // Small icons at the bottom left of the body: inverted phase, locked.
  const TClip& clip = *view.clip;
  const int y = view.body.bottom() - 18;
  int x = view.body.left() + 2;
  // An icon is 16 pixels wide and starts 2 in from the left, so a narrower body shows none.
  if (clip.HasFlag(TClip::kReadFlag) && view.body.width() > 18) {
    painter.drawPixmap(x, y, Pixmap(QStringLiteral("phase 16")));
    // Moves the lock icon beside the phase icon. In a body from column 0 to 33 the lock alone has
    // 31 pixels left and is drawn; after a phase icon x is 18, 15 pixels remain, and it is left
    // out.
    x += 16;
  }
  if ((clip.HasFlag(TClip::kLocked) || clip.HasFlag(TClip::kTimeLocked)) && view.body.right() - x >= 16)
    painter.drawPixmap(x, y, Pixmap(QStringLiteral("locked_horizontal 16")));
  // A clip with plug-ins shows their badge in the room its name leaves at
  // its start, in the name's colour.
  if (!clip.Slots().HasOccupiedPluginSlot())
    return;
  const TWaveColorScheme& scheme = MontageColorSet().schemes[size_t(view.scheme)];
  const bool focused = m_montage->GetFocusedClip() == &clip;
  const QColor tint = focused ? scheme.selectedLabelText : scheme.labelText;
  const QPixmap& badge = PluginBadge(tint);
  // The lanes count from the body's left edge, so that edge is added to reach widget columns. A
  // negative labelLeft is held at the body's start.
  const int left = std::max(view.body.left(), view.body.left() + view.lanes.labelLeft);
  painter.drawPixmap(left, view.body.bottom() - 16, badge);
}

// Works column by column: the clips of the row are first laid into m_columnStates, where overlaps
// and edges are settled, then runs of equal state are filled in one go. As a side result it sets
// visible on the row's views, which the later steps of PaintContent depend on.
void TTrackArea::PaintRowBackground(QPainter& painter, const QRect& rowRect, int track, const QRect& clip)
{
  const TMontageViewOptions& colours = MontageColorSet();
  const int first = std::max(0, clip.left()), last = std::min(width() - 1, clip.right());
  TColumnStates& columns = m_columnStates;
  // Both ends are inclusive: columns 0 to 799 make 800 states.
  columns.Reset(first, last - first + 1);
  const int row = m_layout->RowOfTrack(track);
  for (const auto& view : m_clipViews) {
    if (view->row != row)
      continue;
    view->visible = view->frame.right() >= first && view->frame.left() <= last;
    if (!view->visible)
      continue;
    const bool selected = view->clip->IsSelected();
    columns.LayBody(view->frame.left(), view->frame.right(), view->scheme, selected);
    // Edges are set after the body of the same clip has been laid, since they fall on its first
    // and last column. A side without its bit in edges gets no edge column.
    if (view->edges & TClipView::kStartVisible)
      columns.SetEdge(view->frame.left(), view->scheme, selected);
    if (view->edges & TClipView::kEndVisible)
      columns.SetEdge(view->frame.right(), view->scheme, selected);
  }
  // The montage's time selection splits the row into up to three segments.
  const TAudioTrack* audioTrack = m_montage->GetTrack(track);
  // These values stand for no selection: the first column is one past the last, so the middle part
  // of each run below comes out empty. A run from 0 to 99 is then cut at 0, 1, 1 and 100 and
  // painted as two unselected parts.
  int selectionFirst = 1, selectionLast = 0;
  if (m_montage->HasSelection() && audioTrack && audioTrack->IsInTimeSelection()) {
    const TFrameRange selection = m_montage->GetSelection();
    // A selection wholly outside the view leaves the empty values in place. One that reaches
    // beyond the view is cut to the widget's columns.
    if (selection.last >= m_firstFrame && selection.first <= LastVisibleFrame()) {
      selectionFirst = int(std::max<qint64>(0, FrameToX(std::max(selection.first, m_firstFrame))));
      selectionLast =
          int(std::min<qint64>(width() - 1, m_zoom.SampleToLastPixel(selection.last - m_firstFrame)));
    }
  }
  // A folded track and a missing one count as audio here. On other tracks the clip columns are
  // turned into empty ground further down.
  const bool audio = !audioTrack || audioTrack->IsAudio() || audioTrack->IsFolded();
  const bool stereo = audioTrack && audioTrack->GetChannelCount() >= 2;
  for (const TColumnStates::TRun& run : columns.Runs(first, last)) {
    // A run that crosses a selection edge is painted in parts.
    const int cuts[] = {run.first, std::clamp(selectionFirst, run.first, run.last + 1),
                        std::clamp(selectionLast + 1, run.first, run.last + 1), run.last + 1};
    // The parts lie before, inside and after the selection. A run from 10 to 50 with columns 20 to
    // 30 selected is cut at 10, 20, 31 and 51, giving 10 to 19, 20 to 30 and 31 to 50. Parts with
    // equal cuts are skipped.
    for (int part = 0; part < 3; ++part) {
      if (cuts[part] >= cuts[part + 1])
        continue;
      const bool inSelection = part == 1;
      quint8 state = run.state;
      if (!audio && state != kEmpty)
        state = kEmpty;
      // Crossfade columns belong to two clips and take a scheme of their own; -1 stands for the
      // empty ground.
      const int scheme = state == kEmpty ? -1 : state == kCrossfade ? kCrossfadeScheme : SchemeOf(state);
      const bool selected = IsSelected(state);
      const QRect area(cuts[part], rowRect.top(), cuts[part + 1] - cuts[part], rowRect.height());
      if (scheme < 0) {
        m_gradientStrips.FillRun(painter, area,
                                 inSelection ? colours.clipBackground.sel : colours.clipBackground.nor,
                                 inSelection ? colours.clipBorder.sel : colours.clipBorder.nor, width());
        // The stripes contrast with the unselected ground, white when its lightness is below 0.5
        // and black otherwise. Parts inside the selection use the same choice.
        if (audioTrack && audioTrack->IsMuted()) {
          const QColor middle = colours.clipBackground.nor;
          painter.fillRect(area,
                           QBrush(middle.lightnessF() < 0.5 ? QColor(255, 255, 255, 50) : QColor(0, 0, 0, 50),
                                  Qt::BDiagPattern));
        }
        continue;
      }
      const TWaveColorScheme& colors = colours.schemes[size_t(scheme)];
      // Two bands are made when the channels' upper colours differ. Otherwise one gradient runs
      // over the full height, which also serves mono tracks.
      const bool twoBands = stereo && colors.lanes[0].backTop.nor != colors.lanes[1].backTop.nor;
      for (int band = 0; band < (twoBands ? 2 : 1); ++band) {
        QRect bandArea = area;
        if (twoBands) {
          // In an odd height the lower band gets the extra pixel: a row of 101 pixels from 10 on
          // is split at 60, into 50 pixels above and 51 below.
          const int half = rowRect.top() + rowRect.height() / 2;
          bandArea = band == 0 ? QRect(area.left(), area.top(), area.width(), half - area.top())
                               : QRect(area.left(), half, area.width(), area.bottom() - half + 1);
        }
        const TWaveChannelColors& lane = colors.lanes[band];
        if (IsEdge(state))
          m_gradientStrips.FillRun(painter, bandArea, Pick(lane.edge, inSelection, selected), QColor(),
                                   width());
        else
          m_gradientStrips.FillRun(painter, bandArea, Pick(lane.backTop, inSelection, selected),
                                   Pick(lane.backBottom, inSelection, selected), width());
      }
    }
  }
}

void TTrackArea::PaintClipBody(QPainter& painter, TClipView& view, const QRect& rect)
{
  // The key has to tell of whatever DrawClipBody shows. A new input to the drawing must be added
  // here or be covered by m_contentSerial, or the old image goes on being copied. The body's
  // position is absent on purpose of reuse: a clip that changes rows at the same size and range
  // keeps its image.
  const TClipView::TImageKey key{view.firstVisible,
                                 view.lastVisible,
                                 m_zoom.m_samplesPerPixelInt,
                                 m_zoom.m_pixelsPerSample,
                                 view.body.size(),
                                 view.scheme,
                                 view.midSideChannel,
                                 view.clip->IsSelected(),
                                 m_montage->GetOptions().clipWaveformZoom,
                                 m_contentSerial,
                                 view.name};
  // A body that shows what it showed is copied from its image: only what
  // changed is drawn again.
  if (view.image.isNull() || !(view.imageKey == key)) {
    if (view.image.size() != view.body.size())
      view.image = QImage(view.body.size(), QImage::Format_ARGB32_Premultiplied);
    // An image of the right size is used again, and DrawClipBody paints no ground, so the former
    // bars and name would show through without this fill.
    view.image.fill(Qt::transparent);
    QPainter body(&view.image);
    body.setFont(m_clipNames.Font());
    DrawClipBody(body, view);
    view.imageKey = key;
  }
  // The copied part is moved from widget to image coordinates. For a body starting at column -30
  // the shown part starts at 0 and is read from image column 30.
  const QRect shown = rect & view.body;
  painter.drawImage(shown.topLeft(), view.image, shown.translated(-view.body.topLeft()));
}

// Draws in the coordinates of the body's image, with its top left at 0, 0. The waveform painter
// gets both the painter and the image itself, and the name goes on last so that the bars do not
// cover it.
void TTrackArea::DrawClipBody(QPainter& painter, TClipView& view)
{
  const TMontageViewOptions& colours = MontageColorSet();
  TWavePeakSource* source = PeakSourceOf(*view.clip);
  if (source)
    source->BeginPass();
  // The body shows the clip's source from its visible start on.
  const frame_t sourceOffset = view.clip->GetClipSourceStart() - view.clip->GetClipStart();
  TWaveformPaintInput in;
  in.painter = &painter;
  in.image = &view.image; // the bars go straight into its pixels
  in.ownerKind = 2;
  in.update = view.image.rect();
  in.area = &view.lanes;
  in.verticalZoom = m_montage->GetOptions().clipWaveformZoom;
  // The ground is already in the row below, put there by PaintRowBackground. The image holds just
  // what lies over it.
  in.drawBackgrounds = false;
  in.scheme = &colours.schemes[size_t(view.scheme)];
  in.peaks = &view.peaks;
  in.document = source;
  if (const TWave* wave = source ? SourceOf(*view.clip) : nullptr)
    in.peakProgress = wave->GetPeakProgress();
  // The view's range is in montage frames, the peaks are in source frames. For a clip at 1000
  // whose source starts at 5000 the offset is 4000, so montage frame 1200 reads source frame 5200.
  in.rangeStart = view.firstVisible + sourceOffset;
  in.rangeEnd = view.lastVisible + sourceOffset;
  // One bit per channel: 3 shows both, 1 the first, 2 the second.
  in.shownChannels = view.lanes.bandCount == 2 ? 3 : 1;
  // A stereo source on a mid/side pair shows the pair's signal of its
  // track: the mid on the first, the side on the second.
  if (view.midSideChannel >= 0 && source && source->GetChannelCount() >= 2) {
    in.midSide = true;
    in.shownChannels = view.midSideChannel == 1 ? 2 : 1;
  }
  in.zoom = &m_zoom;

  in.selected = view.clip->IsSelected();
  // The waveform shows the clip's gain and volume envelope; the envelopes
  // count from the clip's start.
  in.gainMode = 1;
  in.gain = view.clip->GetGain();
  in.secondGain = 1;
  in.envelopes = &view.clip->Envelopes();
  // The range above is in source frames, so the source start turns it back into a distance from
  // the clip's start: source frame 5200 less 5000 is point 200 of the envelopes.
  in.envelopeOffset = view.clip->GetClipSourceStart();
  in.envelopeColor = colours.schemes[size_t(view.scheme)].labelText;
  PaintWaveform(in);
  PaintClipName(painter, view, *in.scheme);
}

void TTrackArea::PaintClipName(QPainter& painter, const TClipView& view, const TWaveColorScheme& scheme)
{
  const TWaveLayout& lanes = view.lanes;
  if (view.name.trimmed().isEmpty() || lanes.right - lanes.left < 20)
    return;
  const QStaticText& text = m_clipNames.Text(view.name);
  painter.save();
  painter.setFont(m_clipNames.Font());
  const bool selected = view.clip->IsSelected();
  const QColor background = selected ? scheme.selectedLabelBackground : scheme.labelBackground;
  const QPoint at(lanes.labelLeft, lanes.labelTop);
  // The background's alpha acts as a switch: 0 leaves out the box of an unselected clip, and other
  // values give a solid one, so that waveform bars do not disturb the text. A selected clip gets
  // its box in either case.
  if (selected || background.alpha() != 0) {
    QColor opaque = background;
    opaque.setAlpha(255);
    painter.fillRect(QRect(at, text.size().toSize()), opaque);
  }
  painter.setPen(selected ? scheme.selectedLabelText : scheme.labelText);
  painter.drawStaticText(at, text);
  painter.restore();
}

void TTrackArea::PaintRulerBands(QPainter& painter, const QRect& rect)
{
  const QColor background = palette().color(QPalette::Window);
  // The band's last pixel row is kept for the dark line: at a height of 20 the ground fills rows 0
  // to 18, the line is row 19, and the ruler begins at 20.
  painter.fillRect(QRect(0, 0, width(), m_markerBandHeight - 1), background);
  painter.fillRect(QRect(0, m_markerBandHeight - 1, width(), 1), palette().color(QPalette::Dark));
  const QRect ruler(0, m_markerBandHeight, width(), m_rulerHeight);
  painter.fillRect(ruler, background.darker(110));
  TTimeRulerStyle style;
  TTimeRulerPainter rulerPainter(&m_zoom, style, Qt::transparent);
  rulerPainter.m_format = &m_montage->GetRulerFormat();
  rulerPainter.m_height = m_rulerHeight;
  // Labels as wide as the montage's time texts stand apart by a few
  // figures' width, so that each reads as one.
  rulerPainter.m_labelGap =
      QFontMetrics(TCommonFontSet::Font(rulerPainter.m_font)).horizontalAdvance(QStringLiteral("0000"));
  // The ruler's marks are magnets from this paint on.
  m_magnets.Refresh(TAbstractMagnetArray::kTimeTick, false, nullptr);
  // The list is filled again by PaintTimeGrid when the grid is on. With the grid off it gets no
  // list to fill, and this one stays empty.
  m_gridTicks.clear();
  PaintTimeGrid(rulerPainter, painter, m_firstFrame, ruler, &rect,
                m_montage->GetOptions().showGrid ? &m_gridTicks : nullptr, &m_magnets);
  // Comes after the ruler, because the markers' lines run down over it and its ground would cover
  // them.
  PaintMarkerBand(painter);
}

void TTrackArea::PaintMarkerBand(QPainter& painter)
{
  // The markers' icons and names sit in the band, their lines reach down
  // through the ruler; each shown marker is a magnet of its own.
  m_magnets.Refresh(TMagnetArray::kMontageMarker, false, nullptr);
  // The magnets are refreshed before this test, so that step is also taken for a montage without a
  // marker sequence.
  const TMarkerSequence* markers = m_montage->GetMarkerSequence();
  if (!markers)
    return;
  TRulerMarkerStyle style;
  style.lineLength = m_rulerHeight;
  style.font = 2;
  style.labelsBelow = true;
  style.magnets = &m_magnets;
  style.magnetKind = TMagnetArray::kMontageMarker;
  style.lineColor = MontageColorSet().markers;
  style.textColor = palette().color(QPalette::WindowText);
  PaintRulerMarkers(painter, QRect(0, 0, width(), m_markerBandHeight), m_zoom, m_firstFrame, *markers, style,
                    SharedAppPixmaps());
}
