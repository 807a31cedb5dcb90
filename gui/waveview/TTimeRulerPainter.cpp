/*
 * Draws the time ruler's ticks and labels, and the playback range with its roll areas and anchor.
 * PaintTimeGrid first measures a wide sample label to choose the grid step, then walks the grid
 * from left to right, collecting lines and texts, and draws both after the walk. The same walk
 * fills the caller's tick list and, when they are not yet filled, the time-tick magnets. Positions
 * become pixels through TViewZoom, which keeps the ruler aligned with other users of the same
 * zoom.
 */
#include "gui/waveview/TTimeRulerPainter.h"

#include "foundation/core/NumberTexts.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/PaintingHelpers.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/viewbase/TAbstractMagnetArray.h"
#include "gui/waveview/KeptTextLayouts.h"
#include "gui/waveview/RulerLabelTexts.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TimeGridSteps.h"
#include "model/audio/TTimeFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

namespace {

// Never more label positions than this in one paint, whatever the zoom.
constexpr int kMaxGridPositions = 100000;

// The bits are tested in order and the first match wins: a code with bits 2 and 4 both set gets a
// template of bit 2. The text is measured, not drawn, and its width decides how close labels may
// come.
QString LabelTemplate(quint32 code)
{
  if (code & 2) {
    if (code & 0x8000)
      return code & 0x1800 ? QStringLiteral("24h 24mn 24s 240fr 00hf") : QStringLiteral("24h 24mn 24s 240fr");
    return QStringLiteral("00.00.00.000.00");
  }
  if (code & 4)
    return QStringLiteral("8 000 000 000 smp");
  if (code & 8)
    return QStringLiteral("000 000.000.0000");
  return QStringLiteral("24 h 24 mn 24 s 240 ms");
}

// Labels wait here until the tick lines are drawn, so that the text lies on top and each group
// needs one pen.
struct TQueuedText
{
  QPoint at;
  QString text;
};

} // namespace

TTimeRulerPainter::TTimeRulerPainter(const TViewZoom* zoom, const TTimeRulerStyle& style,
                                     const QColor& background)
    : m_style(style), m_background(background), m_font(style.font), m_zoom(zoom)
{
  m_height = TTimeRulerStyle::RulerHeightForFont(TCommonFontSet::Height(m_font));
}

int TTimeRulerPainter::SetFont(int font, int grid, int extra)
{
  m_font = font;
  int c = TTimeRulerStyle::RulerHeightForFont(TCommonFontSet::Height(font));
  // Rounds up to the grid: a height of 21 with grid 8 becomes 24, and 24 stays 24.
  if (grid != 0)
    c = (c + grid - 1) / grid * grid;
  m_height = extra + c;
  return m_height;
}

void PaintTimeGrid(const TTimeRulerPainter& ruler, QPainter& painter, frame_t start, const QRect& rect,
                   const QRect* clip, std::vector<int>* ticks, TAbstractMagnetArray* magnets)
{
  if (rect.isEmpty() || !ruler.m_format || !ruler.m_zoom)
    return;
  TScopedPainterPreserver preserver(painter);
  if (clip) {
    painter.setClipRect(*clip);
    if (clip->bottom() < rect.top() || clip->top() > rect.bottom())
      return;
  }
  // The kind's bit is set once per fill, so repeated paints do not add the same magnets twice. A
  // paint that left above because of its clip has not set the bit, and a later one still fills
  // them.
  const bool addMagnets = magnets && !(magnets->m_filledKinds & TAbstractMagnetArray::kTimeTick);
  if (addMagnets)
    magnets->m_filledKinds |= TAbstractMagnetArray::kTimeTick;
  if (ticks)
    ticks->clear();

  const TTimeRulerStyle& style = ruler.m_style;
  const QPalette& palette = ModernStyleData::Palette();
  if ((style.flags & 3) == 1) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), rect.height() - 1),
                     ModernStyleData::Color(ModernStyleData::kRulerBackground));
    painter.setPen(palette.color(QPalette::Dark));
    DrawHorizontalLine(painter, rect.left(), rect.right(), rect.bottom());
  } else if (ruler.m_background.alpha() != 0) {
    painter.fillRect(rect.adjusted(0, -1, 0, 0), ruler.m_background);
  }
  painter.setBackground(palette.color(QPalette::Button));
  painter.setBackgroundMode(Qt::TransparentMode);

  const QFont font = TCommonFontSet::Font(ruler.m_font);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const TTimeFormat& format = *ruler.m_format;
  const TViewZoom& zoom = *ruler.m_zoom;
  TKeptTextLayouts layouts(font);
  const int labelWidth = layouts.Advance(LabelTemplate(quint32(format.timeFormat))) + ruler.m_labelGap;
  const TTimeGridSteps grid = ChooseTimeGridSteps(format, zoom.PixelToSampleCeil(labelWidth), start);
  const qint64 p = zoom.SamplesToPixels(grid.stepSamples);
  const frame_t origin = format.offset;
  // Most units step in displayed values, which PositionOf turns into samples before the offset is
  // taken off. Units 3 and 5 step directly in samples.
  const bool valueWalk = grid.unit != 3 && grid.unit != 5;
  const int right = rect.left() + rect.width(); // exclusive
  const int bottom = rect.top() + rect.height();
  const int H = ruler.m_height;

  std::vector<QLine> lines;
  std::vector<TQueuedText> labels;
  bool havePrevious = false;
  int x0 = 0;
  frame_t p0 = 0;
  frame_t value = grid.firstValue;
  const qint64 stepValue = valueWalk ? grid.step : grid.stepSamples;
  for (int i = 0; i < kMaxGridPositions; ++i, value += stepValue) {
    const frame_t P = valueWalk ? grid.PositionOf(value, format) - origin : value;
    if (P < 0 && origin == 0)
      continue;
    const qint64 x = rect.left() + zoom.SamplesToPixels(P - start);
    // Skips grid positions more than about one and a half steps left of the edge. The walk thus
    // starts just outside the view, and the interval crossing the left edge still gets its ticks.
    if (!havePrevious && x <= rect.left() - p * 3 / 2)
      continue;
    // An interval is drawn once its right end is known, so the ticks belong to the previous
    // position x0 and its sample p0.
    if (havePrevious) {
      const int n = grid.subdivisions;
      for (int j = 0; j < n; ++j) {
        // Multiplying before dividing spreads the rounding: an interval of 83 pixels in 10 parts
        // puts tick 5 at 41 and tick 9 at 74, with no error carried along.
        const int tx = x0 + int((qint64(j) * (x - x0)) / n);
        // For a height of 20 the major tick is 20 long, the middle one 6 and the others 4. A
        // middle tick needs an even number of at least four parts.
        int length = H / 5;
        if (j == 0)
          length = H;
        else if (n > 3 && n % 2 == 0 && j == n / 2)
          length = H / 3;
        lines.emplace_back(tx, bottom + 1 - length, tx, bottom - 1);
      }
      if (x0 >= 0 && ticks)
        ticks->push_back(x0);
      if (x0 >= 0 && addMagnets) {
        QRect magnet;
        magnet.setCoords(x0, rect.top(), x0 + 1, bottom);
        magnets->Add(TAbstractMagnetArray::kTimeTick, p0, magnet, nullptr, -1);
      }
    }
    // Tested after the interval's ticks are collected, so the one crossing the right edge is
    // complete, while no label is queued beyond it.
    if (x > right)
      break;
    const frame_t shown = origin + P;
    QString text;
    if (grid.unit == 5)
      text = ByteSizeToStringQ(qint64(format.bpf) * P);
    else
      text = RulerTimeText(shown, ETimeFormat(grid.displayCode), format.metrics, grid.unit == 3 ? 256 : 0);
    labels.push_back(TQueuedText{QPoint(int(x) + 3, rect.top() + H - H / 3), text});
    x0 = int(x);
    p0 = P;
    havePrevious = true;
  }

  const bool ownColors = style.flags & 2;
  const QColor ruleColor = ModernStyleData::Color(ModernStyleData::kRulerForeground);
  painter.setPen(ownColors ? style.tickColor : ruleColor);
  DrawLines(painter, lines.data(), int(lines.size()));
  int extra = 0;
  if (style.mode == 1)
    extra = ruler.m_font == 4 ? 4 : 2;
  else if (ruler.m_font == 4 || (ruler.m_font == 2 && H != 18))
    extra = 1;
  // Lifts the baseline by the font's descent, so that descenders stay clear of the ticks; the
  // extra pixels depend on ruler mode and font.
  const int dy = -(metrics.descent() + 1 + extra);
  painter.setPen(ownColors ? style.textColor : ruleColor);
  for (const TQueuedText& label : labels)
    layouts.Draw(painter, label.at + QPoint(0, dy), label.text);
}

void PaintPlaybackRange(QPainter& painter, const TPlaybackRangeRecord& r, frame_t firstVisible,
                        frame_t lastVisible, const TViewZoom& zoom, const QRect& rect,
                        const TPlaybackRangeOptions& options, const QPixmap* anchorPixmap)
{
  TScopedPainterPreserver preserver(painter);
  const int right = rect.right();
  const QColor color = ModernStyleData::Color(ModernStyleData::kPlaybackRange);
  // Both ends are inclusive, and an end before the start, as in a default record, means there is
  // no range to draw.
  if (options.showRange && r.end >= r.start && r.end >= firstVisible && r.start <= lastVisible) {
    const frame_t a = std::max(r.start, firstVisible);
    const frame_t b = std::min(r.end, lastVisible);
    // The part in view is cut out in samples before the conversion, so far-off ends cannot
    // overflow int. Columns count from x = 0 here.
    const int x1 = int(std::max<qint64>(0, zoom.SampleToPixel(a - firstVisible)));
    const int x2 = int(std::min<qint64>(right, zoom.SampleToLastPixel(b - firstVisible)));
    const QRect band(QPoint(x1, rect.top()), QPoint(x2, rect.bottom()));
    painter.fillRect(band, QBrush(color, r.pattern ? Qt::DiagCrossPattern : Qt::SolidPattern));
    if (options.showRollTimes) {
      const QBrush roll(color, Qt::Dense4Pattern);
      // The pre-roll is shaded leftwards from the drawn start and the post-roll rightwards from
      // the drawn end, each cut at the view's border.
      if (r.prerollRange != 0) {
        const int from = int(std::max<qint64>(0, zoom.SampleToPixel(a - firstVisible - r.prerollRange)));
        painter.fillRect(QRect(QPoint(from, rect.top()), QPoint(x1, rect.bottom())), roll);
      }
      if (r.postrollRange != 0) {
        const int to =
            int(std::min<qint64>(right, zoom.SampleToLastPixel(b + r.postrollRange - firstVisible)));
        painter.fillRect(QRect(QPoint(x2, rect.top()), QPoint(to, rect.bottom())), roll);
      }
    }
    painter.setPen(ModernStyleData::Color(ModernStyleData::kPlaybackRangeEdge));
    painter.drawLine(x1, rect.top(), x1, rect.bottom());
    painter.drawLine(x2, rect.top(), x2, rect.bottom());
  }
  if (options.showAnchor && r.anchor >= 0 && r.anchor >= firstVisible && r.anchor <= lastVisible) {
    const int x = int(zoom.SampleToPixel(r.anchor - firstVisible));
    // Without a pixmap the shading under the ruler is 8 pixels high.
    const int pixmapHeight = anchorPixmap && !anchorPixmap->isNull() ? anchorPixmap->height() : 8;
    if (options.showRollTimes) {
      const QBrush shade(QColor(0, 0, 0, 50), Qt::Dense4Pattern);
      // Clips a span to the visible samples and shades it just below the ruler rectangle; a span
      // wholly outside ends up reversed and is dropped.
      auto shadeSpan = [&](frame_t from, frame_t to) {
        from = std::max(from, firstVisible);
        to = std::min(to, lastVisible);
        if (to < from)
          return;
        painter.fillRect(
            QRect(QPoint(int(zoom.SampleToPixel(from - firstVisible)), rect.bottom() + 1),
                  QPoint(int(zoom.SampleToLastPixel(to - firstVisible)), rect.bottom() + pixmapHeight)),
            shade);
      };
      if (r.prerollAnchor != 0)
        shadeSpan(r.anchor - r.prerollAnchor, r.anchor);
      if (r.postrollAnchor != 0)
        shadeSpan(r.anchor, r.anchor + r.postrollAnchor);
    }
    if (anchorPixmap && !anchorPixmap->isNull())
      painter.drawPixmap(x - anchorPixmap->width() / 2, rect.bottom() + 1, *anchorPixmap);
  }
}
