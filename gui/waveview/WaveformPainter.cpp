#include "gui/waveview/WaveformPainter.h"

#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/PaintingHelpers.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/waveview/EnvelopeOverlay.h"
#include "gui/waveview/IPeakSource.h"
#include "gui/waveview/RulerMarkers.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TTimeRulerPainter.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveColorScheme.h"
#include "gui/waveview/TWaveLayout.h"
#include "gui/waveview/WaveDrawing.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TEnvelopeReader.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>
#include <limits>

namespace {

// Coordinates never go further than this beyond the area.
constexpr int kCoordinateMargin = 100;

// What one lane is drawn with.
struct TLane
{
  int index = 0;
  const TPeakValue* values = nullptr;
  int entries = 0;
  const TWaveChannelColors* colors = nullptr;
  QRect rect;
  double gain = 1;
  const TEnvelope* volume = nullptr;
  const TEnvelope* pan = nullptr;
  bool selected = false;
};

// The per-column envelope gain of gain mode 1, read at growing positions.
class TEnvelopeGain
{
public:
  TEnvelopeGain(const TLane& lane, int panLaw, double position)
  {
    m_volume = lane.volume && m_volumeReader.Start(position, lane.volume);
    m_pan = lane.pan && m_panReader.Start(position, lane.pan, panLaw, lane.index == 0);
  }
  double At(double position)
  {
    double gain = 1;
    if (m_volume) {
      m_volumeReader.Advance(position);
      gain *= m_volumeReader.Evaluate();
    }
    if (m_pan) {
      m_panReader.Advance(position);
      gain *= m_panReader.Evaluate();
    }
    return gain;
  }

private:
  TEnvelopeReader m_volumeReader, m_panReader;
  bool m_volume = false, m_pan = false;
};

QPixmap Bullet(int diameter, const QColor& color, int kind)
{
  const QString key =
      QStringLiteral("SmpBullet%1_%2_%3").arg(diameter).arg(color.rgba(), 8, 16, QLatin1Char('0')).arg(kind);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap))
    return pixmap;
  pixmap = QPixmap(diameter, diameter);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(QRectF(0, 0, diameter, diameter));
  p.end();
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

} // namespace

int SampleBulletDiameter(qint64 pps)
{
  if (pps < 3)
    return 0;
  if (pps <= 5)
    return 4;
  if (pps <= 11)
    return 6;
  if (pps <= 19)
    return 8;
  return 10;
}

namespace {

QPen LinePen(const QColor& color, bool dotted)
{
  QPen pen(color, 1, dotted ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
  return pen;
}

// Draws a polyline with the parts inside the selected columns in the
// selected pen, by clipping: the colours change exactly at the columns.
void DrawSplit(QPainter& painter, const QPolygonF& points, const QRect& clip, int selFirst, int selLast,
               bool selection, const QPen& pen, const QPen& selectedPen)
{
  if (points.size() < 2)
    return;
  auto draw = [&](const QRect& part, const QPen& p) {
    if (part.isEmpty())
      return;
    TScopedPainterPreserver keep(painter);
    painter.setClipRect(part, Qt::IntersectClip);
    painter.setPen(p);
    painter.drawPolyline(points);
  };
  if (!selection) {
    draw(clip, pen);
    return;
  }
  draw(QRect(QPoint(clip.left(), clip.top()), QPoint(selFirst - 1, clip.bottom())), pen);
  draw(QRect(QPoint(selFirst, clip.top()), QPoint(selLast, clip.bottom())), selectedPen);
  draw(QRect(QPoint(selLast + 1, clip.top()), QPoint(clip.right(), clip.bottom())), pen);
}

} // namespace

void PaintWaveHeader(QPainter& painter, const TWaveformPaintInput& in, frame_t documentLength)
{
  const TWaveLayout& area = *in.area;
  const TWaveColorScheme& scheme = *in.scheme;
  const TViewZoom& zoom = *in.zoom;
  if (in.ruler && area.rulerHeight > 0) {
    // The lanes' clip stops at the area's top; the band lies above it.
    TScopedPainterPreserver keep(painter);
    painter.setClipRect(in.update & area.RectWithHeader());
    const QRect row = TWaveLayout::Edges(area.left, area.top - area.rulerHeight, area.right,
                                         area.top - area.rulerHeight + area.rulerRowHeight);
    TTimeRulerPainter ruler = *in.ruler;
    if (ruler.m_style.flags & 2) {
      const TStateColors& bac = scheme.lanes[0].backTop;
      const QColor fill = in.highlighted ? bac.hil : bac.nor.lighter(110);
      painter.fillRect(row.adjusted(0, 0, 0, -1), fill);
      if (fill.lightness() <= 69)
        ruler.m_style.textColor = QColor(150, 150, 150);
    } else {
      painter.fillRect(row.adjusted(0, 0, 0, -1), ModernStyleData::Color(ModernStyleData::kRulerBackground));
      painter.setPen(ModernStyleData::Palette().color(QPalette::Dark));
      painter.drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    }
    const QRect band = ruler.m_style.mode == 2 ? area.RectFromArea3() : area.RectFromArea2();
    PaintTimeGrid(ruler, painter, in.rangeStart, band, nullptr, nullptr, in.magnets);
    if (in.marks) {
      TRulerMarkerStyle marks;
      marks.lineLength = in.markLineLength;
      marks.labelsBelow = in.markLabelsBelow;
      marks.font = ruler.m_font;
      marks.magnets = in.magnets;
      marks.lineColor = scheme.rulerMarkLine;
      marks.textColor = ruler.m_style.textColor;
      PaintRulerMarkers(painter, row, zoom, in.rangeStart, *in.marks, marks, in.pixmaps);
    }
  }
  if (in.endLine && in.rangeStart <= documentLength - 1 && documentLength - 1 <= in.rangeEnd) {
    const int x = int(zoom.SampleToLastPixel(documentLength - 1 - in.rangeStart));
    painter.fillRect(QRect(x, area.top, 2, area.bottom - area.top), scheme.endOfAudio);
  }
}

void PaintWaveform(const TWaveformPaintInput& in)
{
  QPainter& painter = *in.painter;
  const TWaveLayout& area = *in.area;
  const TWaveColorScheme& scheme = *in.scheme;
  const TViewZoom& zoom = *in.zoom;
  const QRect clip = in.update & area.Rect();
  TScopedPainterPreserver keep(painter);
  painter.setClipRect(clip);
  if (in.measure)
    *in.measure = 0;
  const bool measuring = in.measure != nullptr;

  // Range: zoomed in, one sample more on the left so the curve enters the
  // first column.
  const qint64 pps = zoom.m_pixelsPerSample >= 2 ? zoom.m_pixelsPerSample : 0;
  const qint64 spp = zoom.m_samplesPerPixelInt;
  frame_t start = in.rangeStart;
  frame_t end = in.rangeEnd;
  int shift = 0;
  if (pps >= 2 && start > 0) {
    --start;
    shift = int(pps);
  }
  const frame_t length = in.document ? in.document->GetLength() : std::numeric_limits<frame_t>::max();
  const frame_t lastSample = length - 1;
  int shadeFrom = -1;
  if (in.peaks && in.peaks->LimitsToDocument() && end > lastSample) {
    shadeFrom = area.right - int(zoom.SamplesToPixels(end - lastSample));
    end = lastSample;
  }

  // Lane gains.
  double gains[2] = {1, 1};
  if (in.gainMode == 1) {
    gains[0] = gains[1] = in.secondGain;
    if (in.panLaw >= 0) {
      gains[0] = PanToChannelGain(in.secondGain, in.panLaw, true);
      gains[1] = PanToChannelGain(in.secondGain, in.panLaw, false);
    }
    gains[0] *= in.gain;
    gains[1] *= in.gain;
  } else if (in.gainMode == 2) {
    gains[0] = gains[1] = in.gain;
  }

  const bool barMode = pps < 2 && spp > 8;
  const int firstColumn = barMode ? area.left : area.left - shift;
  const int lastColumn = barMode ? area.right - 1 : area.right;
  const int selFirst = std::max(in.selectionFirst, firstColumn);
  const int selLast = std::min(in.selectionLast, lastColumn);
  const bool selection = selFirst <= selLast && in.selectedLanes != 0;

  // A file of more than two channels: a lane for each of the area's bands.
  const bool everyChannel = area.bandCount > 2;
  const int laneCount = everyChannel            ? std::min(area.bandCount, TWaveLayout::kMaxBands)
                        : in.shownChannels == 3 ? 2
                                                : 1;
  TLane lanes[TWaveLayout::kMaxBands];
  for (int i = 0; i < laneCount; ++i) {
    TLane& lane = lanes[i];
    lane.index = i;
    // Channels beyond the second take the two lanes' colours in turn.
    lane.colors = &scheme.lanes[in.blockOverride >= 0 ? std::min(in.blockOverride, 1) : i % 2];
    lane.rect = laneCount >= 2 ? area.GetLaneRect(i) : area.Rect();
    lane.gain = everyChannel ? gains[0] : gains[i];
    lane.selected = selection && (in.selectedLanes >> i & 1);
  }

  // Backgrounds (a measuring pass draws nothing at all).
  if (in.drawBackgrounds && !measuring)
    for (int i = 0; i < laneCount; ++i) {
      const TLane& lane = lanes[i];
      const TWaveChannelColors& c = *lane.colors;
      if (lane.selected) {
        const QRect before(QPoint(lane.rect.left(), lane.rect.top()),
                           QPoint(selFirst - 1, lane.rect.bottom()));
        const QRect inside(QPoint(selFirst, lane.rect.top()), QPoint(selLast, lane.rect.bottom()));
        const QRect after(QPoint(selLast + 1, lane.rect.top()),
                          QPoint(lane.rect.right(), lane.rect.bottom()));
        GradientRectV(painter, c.backTop.nor, c.backBottom.nor, lane.rect, before & clip);
        GradientRectV(painter, c.backTop.sel, c.backBottom.sel, lane.rect, inside & clip);
        GradientRectV(painter, c.backTop.nor, c.backBottom.nor, lane.rect, after & clip);
      } else {
        GradientRectV(painter, c.backTop.nor, c.backBottom.nor, lane.rect, clip);
      }
    }

  int peakState = 0;
  if (!in.backgroundOnly) {
    // Message.
    if (!in.message.isEmpty() && !measuring) {
      painter.setFont(TCommonFontSet::Font(8, 0));
      painter.setPen(scheme.labelText.darker(130));
      painter.drawText(lanes[0].rect, Qt::AlignCenter | Qt::TextSingleLine, in.message);
    }
    // Column values.
    bool haveValues = false;
    if (!clip.isEmpty() && in.document && in.peaks &&
        !(in.peaks->LimitsToDocument() && in.rangeStart > lastSample)) {
      TPeakValue* values[TWaveLayout::kMaxBands] = {};
      int width = 0;
      if (everyChannel) {
        peakState = in.peaks->FillChannels(*in.document, laneCount, zoom, start, end, values, &width);
        for (int i = 0; i < laneCount; ++i) {
          lanes[i].values = values[i];
          lanes[i].entries = in.peaks->EntriesFrom(values[i], i);
        }
      } else {
        int mode = in.shownChannels == 2 || in.shownChannels == 3 ? TPeakBuffer::kTwoChannels
                                                                  : TPeakBuffer::kOneChannel;
        if (in.midSide)
          mode = TPeakBuffer::kMidSide;
        peakState = in.peaks->Fill(*in.document, mode, zoom, start, end, &values[0], &values[1], &width);
        if (in.shownChannels == 2)
          std::swap(values[0], values[1]);
        for (int i = 0; i < laneCount; ++i) {
          lanes[i].values = values[i];
          lanes[i].entries = in.peaks->EntriesFrom(values[i], in.shownChannels == 2 ? 1 - i : i);
        }
      }
      haveValues = true;
    }
    const bool envelopeScaling =
        in.gainMode == 1 && in.envelopes && spp <= std::numeric_limits<qint32>::max();
    if (envelopeScaling) {
      lanes[0].volume = FindVolumeEnvelope(*in.envelopes, true);
      if (laneCount == 2) {
        lanes[1].volume = FindVolumeEnvelope(*in.envelopes, false);
        lanes[0].pan = lanes[1].pan = FindPanEnvelope(*in.envelopes);
      }
    }
    // Separators.
    if (!measuring && area.divider >= 0 && scheme.laneSeparator.alpha() != 0) {
      painter.setPen(scheme.laneSeparator);
      for (int i = 1; i < std::max(laneCount, 2); ++i)
        painter.drawLine(area.left + 1, area.dividers[i], area.right - 1, area.dividers[i]);
    }
    if (haveValues)
      for (int i = 0; i < laneCount; ++i) {
        TLane& lane = lanes[i];
        const QRect laneClip = lane.rect & in.update;
        if (!lane.values || laneClip.isEmpty())
          continue;
        TScopedPainterPreserver laneKeep(painter);
        painter.setClipRect(laneClip);
        const TWaveChannelColors& c = *lane.colors;
        const QColor wave = in.highlighted ? c.wave.hil : c.wave.nor;
        const QColor outline = in.highlighted ? c.waveOutline.hil : c.waveOutline.nor;
        const QColor selectedWave = c.wave.sel;
        const QColor selectedOutline = c.waveOutline.sel;
        const bool drawOutline = c.waveOutline.nor != c.wave.nor;
        const int centre = area.centreLine[laneCount >= 2 ? i : 0] + in.verticalOffset;
        if (!measuring) {
          if (c.axis.alpha() != 0) {
            painter.setPen(LinePen(c.axis, c.AxisDotted()));
            painter.drawLine(area.left + 1, centre, area.right - 1, centre);
          }
          if (c.levelLines.alpha() != 0 && c.ShowsLevelLines()) {
            painter.setPen(LinePen(c.levelLines, c.LevelLinesDotted()));
            const int band = laneCount >= 2 ? i : 0;
            for (int line : {area.upperQuarterLine[band], area.lowerQuarterLine[band]}) {
              const int y = centre + int(std::lround((line - area.centreLine[band]) * in.verticalZoom));
              painter.drawLine(area.left + 1, y, area.right - 1, y);
            }
          }
        }
        const double scale = lane.gain * (in.inverted ? -1 : 1) * area.halfHeight * in.verticalZoom / 2048.0;
        TEnvelopeGain envelope(lane, in.panLaw, double(start - in.envelopeOffset));
        auto valueAt = [&](int column) { return lane.values[std::min(column, lane.entries - 1)]; };
        auto samplePosition = [&](int column) {
          return pps >= 2 ? double(start + column / pps)
                          : double(start + qint64(column) * std::max<qint64>(spp, 1));
        };
        auto yOf = [&](float v, double envGain) {
          const int y = centre - int(std::trunc(v * scale * envGain));
          return std::clamp(y, area.top - kCoordinateMargin, area.bottom + kCoordinateMargin);
        };
        const int count = lastColumn - firstColumn + (barMode ? 1 : 0);
        if (measuring) {
          // Every mode measures, bar mode too: its columns hold the extremes.
          double largest = 0;
          for (int col = 0; col < count; ++col) {
            const double g =
                lane.volume || lane.pan ? envelope.At(samplePosition(col) - in.envelopeOffset) : 1;
            const TPeakValue v = valueAt(col);
            largest =
                std::max({largest, std::abs(float(v.max) * scale * g), std::abs(float(v.min) * scale * g)});
          }
          if (area.halfHeight > 0)
            *in.measure = std::max(*in.measure, float(largest / area.halfHeight));
          continue;
        }
        if (barMode) {
          std::vector<int> y1s(static_cast<size_t>(std::max(count, 0))), y2s(y1s.size());
          std::vector<unsigned char> which(y1s.size());
          for (int col = 0; col < count; ++col) {
            const double g =
                lane.volume || lane.pan ? envelope.At(samplePosition(col) - in.envelopeOffset) : 1;
            const TPeakValue v = valueAt(col);
            const int x = firstColumn + col;
            const int y1 = yOf(v.max, g), y2 = yOf(v.min, g);
            y1s[size_t(col)] = y1;
            y2s[size_t(col)] = y2;
            which[size_t(col)] = lane.selected && x >= selFirst && x <= selLast;
          }
          const QColor colors[2] = {wave, selectedWave};
          const bool shows[2] = {colors[0].alpha() != 0, colors[1].alpha() != 0};
          if (in.image && (!shows[0] || colors[0].alpha() == 255) &&
              (!shows[1] || colors[1].alpha() == 255)) {
            // Opaque bars go straight into the pixels; a hidden colour's
            // columns get an empty span.
            for (int col = 0; col < count; ++col)
              if (!shows[which[size_t(col)]])
                y2s[size_t(col)] = y1s[size_t(col)] = area.top - kCoordinateMargin - 1;
            const QRgb rgbs[2] = {colors[0].rgb(), colors[1].rgb()};
            DrawColumnBarsIntoImage(*in.image, laneClip, firstColumn, y1s.data(), y2s.data(), which.data(),
                                    count, rgbs);
          } else {
            for (int s = 0; s < 2; ++s) {
              if (!shows[s])
                continue;
              std::vector<QLine> bars;
              for (int col = 0; col < count; ++col)
                if (which[size_t(col)] == s)
                  bars.emplace_back(firstColumn + col, y1s[size_t(col)], firstColumn + col, y2s[size_t(col)]);
              if (bars.empty())
                continue;
              painter.setPen(QPen(colors[s], 1));
              painter.drawLines(bars.data(), int(bars.size()));
            }
          }
          if (drawOutline && outline.alpha() != 0) {
            // Through the bars' tops, then their bottoms; opaque outlines of
            // the plain pen go straight into the pixels where they can.
            const QColor outlines[2] = {outline, selectedOutline};
            const bool outlineShows[2] = {true, outlines[1].alpha() != 0};
            const bool intoImage =
                in.image && outline.alpha() == 255 && (!outlineShows[1] || outlines[1].alpha() == 255) &&
                !painter.testRenderHint(QPainter::Antialiasing) && painter.transform().isIdentity();
            const QRgb outlineRgbs[2] = {outlines[0].rgb(), outlines[1].rgb()};
            for (const std::vector<int>* ys : {&y1s, &y2s}) {
              if (intoImage && DrawColumnOutlineIntoImage(*in.image, laneClip, firstColumn, ys->data(), count,
                                                          which.data(), outlineRgbs, outlineShows))
                continue;
              QPolygonF points;
              points.reserve(std::max(count, 2));
              for (int col = 0; col < count; ++col)
                points << QPointF(firstColumn + col, (*ys)[size_t(col)]);
              if (points.size() == 1)
                points << points.first();
              DrawSplit(painter, points, laneClip, selFirst, selLast, lane.selected, QPen(outline, 1),
                        QPen(selectedOutline, 1));
            }
          }
          continue;
        }
        if (pps < 2) {
          // 1 to 8 samples per pixel: a polyline through both extremes.
          QPolygonF points;
          points.reserve(2 * count + 1);
          int lastY = centre;
          for (int col = 0; col < count; ++col) {
            const double g =
                lane.volume || lane.pan ? envelope.At(samplePosition(col) - in.envelopeOffset) : 1;
            const TPeakValue v = valueAt(col);
            const int x = firstColumn + col;
            points << QPointF(x, yOf(v.max, g));
            lastY = yOf(v.max, g);
            if (spp != 1) {
              points << QPointF(x, yOf(v.min, g));
              lastY = yOf(v.min, g);
            }
          }
          points << QPointF(firstColumn + count, lastY);
          painter.setRenderHint(QPainter::Antialiasing, spp <= 2);
          DrawSplit(painter, points, laneClip, selFirst, selLast, lane.selected, QPen(outline, 1),
                    QPen(selectedWave, 1));
          continue;
        }
        // Zoomed in: each sample holds for pps columns.
        QPolygonF steps;
        QPolygon centres;
        std::vector<bool> bulletAllowed;
        int previousY = 0;
        for (int col = 0; col < count; col += int(pps)) {
          const double g = lane.volume || lane.pan ? envelope.At(samplePosition(col) - in.envelopeOffset) : 1;
          const int y = yOf(valueAt(col).max, g);
          const int x = firstColumn + col;
          if (col > 0)
            steps << QPointF(x, previousY);
          steps << QPointF(x, y);
          centres << QPoint(x + int(pps / 2), y);
          bulletAllowed.push_back(start + col / pps <= lastSample);
          previousY = y;
        }
        steps << QPointF(firstColumn + count + 1, previousY);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const double curveWidth = pps < 8 ? 1 : pps < 16 ? 1.5 : 2;
        if (!in.interpolatedCurve) {
          DrawSplit(painter, steps, laneClip, selFirst, selLast, lane.selected, QPen(outline, 1),
                    QPen(selectedWave, 1));
          continue;
        }
        if (pps > 10)
          DrawSplit(painter, steps, laneClip, selFirst, selLast, lane.selected, QPen(outline, 0.7),
                    QPen(selectedWave, 0.7));
        if (centres.size() >= 2) {
          const QPolygonF curve = GenerateSPline(centres, centres.last().x() - centres.first().x() + 1, 1);
          if (CanDrawLine(curve, 0, curve.size()))
            DrawSplit(painter, curve, laneClip, selFirst, selLast, lane.selected, QPen(outline, curveWidth),
                      QPen(selectedWave, curveWidth));
        }
        const int diameter = SampleBulletDiameter(pps);
        if (diameter > 0) {
          QColor plain = c.waveOutline.nor, chosen = c.wave.sel;
          plain.setAlpha(150);
          chosen.setAlpha(150);
          const QPixmap normal = Bullet(diameter, plain, 0);
          const QPixmap selectedBullet = Bullet(diameter, chosen, 1);
          for (int k = 0; k < centres.size(); ++k) {
            if (!bulletAllowed[size_t(k)])
              continue;
            const int bx = centres[k].x() - diameter / 2;
            const bool sel = lane.selected && bx >= selFirst && bx <= selLast;
            painter.drawPixmap(bx, centres[k].y() - diameter / 2, sel ? selectedBullet : normal);
          }
        }
      }
  }

  if (measuring)
    return;
  if (in.document)
    PaintWaveHeader(painter, in, length);
  // Shading past the end of the audio.
  if (shadeFrom >= 0 && shadeFrom < area.right)
    painter.fillRect(TWaveLayout::Edges(shadeFrom, area.top, area.right, area.bottom),
                     QBrush(QColor(0, 0, 0, 50), Qt::DiagCrossPattern));
  // Label.
  const int areaWidth = area.right - area.left;
  const bool roomForText = areaWidth >= (in.icon.isNull() ? 20 : 37);
  if (roomForText && !in.label.isEmpty()) {
    const int x = area.labelLeft;
    int y = area.labelTop;
    if (in.backgroundOnly)
      y = area.top + (area.labelTop + area.bottom - area.labelBottom - area.top) / 2;
    if (!in.icon.isNull())
      painter.drawPixmap(QRect(x - 17, y - 1, 16, 16), in.icon);
    const QFont font = TCommonFontSet::Font(8, 0);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QColor background = in.selected ? scheme.selectedLabelBackground : scheme.labelBackground;
    if (in.selected || scheme.labelBackground.alpha() != 0) {
      QColor opaque = background;
      opaque.setAlpha(255);
      painter.fillRect(QRect(x, y, metrics.horizontalAdvance(in.label), metrics.height()), opaque);
    }
    painter.setPen(in.selected ? scheme.selectedLabelText : scheme.labelText);
    painter.drawText(x, y + metrics.ascent() - 1, in.label);
  }
  PaintClipEnvelopes(painter, in, start,
                     QRect(QPoint(firstColumn, area.top), QPoint(lastColumn, area.bottom - 1)) & clip);
  // Freehand overlay.
  if (in.overlay && !in.overlay->isEmpty()) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPolyline(*in.overlay);
  }
  // Peak-file message.
  if (in.document && peakState != 0 && roomForText) {
    if (peakState == 1)
      DrawPeakFileProgress(painter, area.Rect(), QCoreApplication::translate("QFile", "Creating peak file"),
                           in.peakProgress);
    else
      DrawPeakFileProgress(painter, area.Rect(),
                           QCoreApplication::translate("QFile", "Cannot create peak file"), 0);
  }
}
