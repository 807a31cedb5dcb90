/*
 * Paints the pan meter by turning level ratios into pixel distances from a centre line, mirrored
 * for the two sides. OffsetOf does that for bars and held lines, and the scale places its ticks
 * with the same pixels per decibel, so the marks match the bars. For each side PaintPanMeter
 * paints the peak row and then the VU row through a TPanRowPainter. Within a row the bar goes
 * first, because it repaints the side's whole half and would cover readouts and lines painted
 * earlier.
 */
#include "gui/meters/LevelMeterPanDrawing.h"

#include "foundation/core/NumberTexts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

enum class ESide
{
  kLeft,
  kRight
};

// The readouts are the marks' colour, lifted off the background.
QColor ReadoutColour(const TLevelMeterConfig& settings)
{
  return settings.cbk.lightness() > 0 ? settings.cmk.lighter(130) : settings.cmk.darker(130);
}

// drawText wants the text's baseline, so the font height is centred in the row and the ascent
// added. A row from 10 to 29 with height 16 and ascent 12 gives (39 - 16) / 2 + 12 = 23.
int Baseline(const QRect& row, const QFontMetrics& metrics)
{
  return (row.top() + row.bottom() - metrics.height()) / 2 + metrics.ascent();
}

// One row of one side: its bar from the centre outwards, the rest of its
// half cleared; the maximum's readout at the outer end; the held ratio's
// line (not while frozen) and readout just outside it.
struct TPanRowPainter
{
  // The references point at PaintPanMeter's arguments and locals, so the painter serves one
  // repaint. It is filled by position: keep the field order, as the two bools at the end could be
  // swapped without an error.
  QPainter& painter;
  const TPanMeterLayout& layout;
  const TLevelMeterConfig& settings;
  const QFontMetrics& metrics;
  bool hasReadoutFont;
  bool frozen;

  // The x of a position d pixels out from the centre on a side.
  int Out(ESide side, int d) const { return side == ESide::kLeft ? layout.centre - d : layout.centre + d; }

  void Bar(const QRect& row, ESide side, float ratio, const QColor& colour) const
  {
    // A side that isn't louder than the other has a ratio of 1 or less; its bar is empty and its
    // half is just cleared.
    const int d = ratio > 1.0f ? layout.OffsetOf(ratio) : 0;
    // QRect::right() is the last pixel inside, so one is added to get an end that is itself not
    // painted.
    const int outerEnd = side == ESide::kLeft ? 20 : layout.group.right() + 1;
    // Fills from "from" up to but not including "to", and skips empty or reversed spans. With the
    // centre at 200 and d = 60, the left side is coloured from 140 to 199 and cleared from 20 to
    // 139.
    const auto span = [&](int from, int to, const QColor& fill) {
      if (to > from)
        painter.fillRect(QRect(from, row.top(), to - from, row.height()), fill);
    };
    if (side == ESide::kLeft) {
      span(Out(side, d), layout.centre, colour);
      span(outerEnd, Out(side, d), settings.cbk);
    } else {
      span(layout.centre, Out(side, d), colour);
      span(Out(side, d), outerEnd, settings.cbk);
    }
  }

  void Maximum(const QRect& row, ESide side, float ratio) const
  {
    // A ratio of exactly 1 is 0 dB, no difference between the sides, and gets no number. Ratios
    // between 0 and 1 are still written, though they have no bar.
    if (!hasReadoutFont || frozen || ratio <= 0.0f || ratio == 1.0f)
      return;
    painter.setPen(ReadoutColour(settings));
    painter.drawText(side == ESide::kLeft ? 20 : layout.barEnd + 8, Baseline(row, metrics),
                     QStringFromAudioLevel(ratio, 1, 0x202));
  }

  void Held(const QRect& row, ESide side, float ratio, bool counting, const QColor& colour) const
  {
    if (ratio <= 1.0f || !counting)
      return;
    const int d = layout.OffsetOf(ratio);
    // A ratio just above 1 can round to no distance at all: 1.01 is about 0.09 dB, which at 5
    // pixels per dB is 0.43 and so 0. A line there would sit on the centre.
    if (d == 0)
      return;
    const int x = Out(side, d);
    if (!frozen)
      painter.fillRect(QRect(x, row.top(), 1, row.height()), colour);
    if (!hasReadoutFont)
      return;
    const QString text = QStringFromAudioLevel(ratio, 1, frozen ? 0x202 : 0x2202);
    painter.setPen(colour);
    // On the left the text's width is subtracted so that it ends 3 pixels before the line; on the
    // right it starts 3 pixels after it.
    painter.drawText(side == ESide::kLeft ? x - 3 - metrics.horizontalAdvance(text) : x + 3,
                     Baseline(row, metrics), text);
  }
};

} // namespace

int TPanMeterLayout::OffsetOf(float ratio) const
{
  // Zero and negative ratios have no usable logarithm and count as 0 dB.
  const double db = ratio > 0.0f ? 20.0 * std::log10(double(ratio)) : 0.0;
  // Decibels are held between 0 and the range before scaling. With a range of 6 and 10 pixels per
  // dB, a ratio of 2 (6.02 dB) gives 60 and a ratio of 0.5 gives 0.
  return int(std::lround(std::min(double(range), std::max(0.0, db)) * pixelsPerDb));
}

void PaintPanScale(QPainter& painter, const TPanMeterLayout& layout, const TLevelMeterConfig& settings,
                   const QFont& titleFont, const QFont& labelFont)
{
  if (!layout.shown)
    return;
  const QFontMetrics title(titleFont);
  const QString pan = QCoreApplication::translate("Audio", "Pan");
  const int titleWidth = title.horizontalAdvance(pan);
  const int titleLeft = layout.group.center().x() - titleWidth / 2;
  const int lineY = layout.peakRow.top() - 5;
  painter.setPen(settings.cgr);
  // The line is drawn in two pieces that leave a gap for the title, 4 pixels before it and 5
  // after.
  painter.drawLine(layout.group.left(), lineY, titleLeft - 4, lineY);
  painter.drawLine(titleLeft + titleWidth + 5, lineY, layout.group.right(), lineY);
  painter.setFont(titleFont);
  painter.setPen(settings.cmk);
  painter.drawText(titleLeft, layout.peakRow.top() - title.descent(), pan);

  painter.setFont(labelFont);
  const QFontMetrics labels(labelFont);
  // The smallest step in whole decibels that keeps ticks at least 20 pixels apart: at 8 pixels per
  // dB, 20 / 8 = 2.5 becomes 3, so a range of 6 shows 0, 3 and 6. The lower bound of 1 keeps the
  // loop moving.
  const int step = std::max(1, int(std::ceil(20.0 / layout.pixelsPerDb)));
  const int tickBottom = layout.group.bottom() - labels.height() - 1;
  const int baseline = layout.group.bottom() - labels.descent() + 3;
  for (int v = 0; v <= layout.range; v += step) {
    const int offset = int(std::lround(std::min(layout.range, v) * layout.pixelsPerDb));
    QString text = QStringFromFloat(v, 0);
    if (v == 0)
      text += QLatin1Char(' ') + QCoreApplication::translate("Audio", "dB");
    // Both sides carry the same unsigned numbers; at 0 the two positions meet on the centre.
    for (const int x : {layout.centre - offset, layout.centre + offset}) {
      painter.drawLine(x, tickBottom, x, tickBottom - 3);
      painter.drawText(x - labels.horizontalAdvance(text) / 2, baseline, text);
    }
  }
}

void PaintPanMeter(QPainter& painter, const TPanMeterLayout& layout, const TLevelMeterDisplayState& state,
                   const TLevelMeterConfig& settings, const QFont& readoutFont, bool hasReadoutFont,
                   bool frozen)
{
  if (!layout.shown || state.channelCount < 2)
    return;
  // The painter and the metrics must use the same font, or the readouts would be placed by the
  // wrong widths and heights.
  painter.setFont(readoutFont);
  const QFontMetrics metrics(readoutFont);
  const TPanRowPainter rows{painter, layout, settings, metrics, hasReadoutFont, frozen};
  for (const ESide side : {ESide::kLeft, ESide::kRight}) {
    const int c = side == ESide::kLeft ? 0 : 1;
    const QColor peakColour = side == ESide::kLeft ? settings.pnl : settings.pnr;
    const QColor vuColour = side == ESide::kLeft ? settings.rpl : settings.rpr;
    const TLevelMeterPeakTrack& peak = state.panPeak[c];
    rows.Bar(layout.peakRow, side, peak.bar, peakColour);
    rows.Maximum(layout.peakRow, side, peak.maximum);
    rows.Held(layout.peakRow, side, peak.hold, peak.holdCountdown != 0, peakColour);
    const TLevelMeterVuTrack& vu = state.panVu[c];
    // A VU value of 0 comes after the flush record: nothing to show.
    if (vu.value == 0.0f) {
      // A ratio of 1 has no length, so this clears the row. Skipping the call would leave the
      // earlier bar standing.
      rows.Bar(layout.vuRow, side, 1.0f, vuColour);
      continue;
    }
    rows.Bar(layout.vuRow, side, vu.value, vuColour);
    rows.Maximum(layout.vuRow, side, float(vu.maximum));
    // The VU track brings no countdown here, so its hold is passed as counting and disappears when
    // recentMaximum is 1 or less.
    rows.Held(layout.vuRow, side, float(vu.recentMaximum), true, vuColour);
  }
}
