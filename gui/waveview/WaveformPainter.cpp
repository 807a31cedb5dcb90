#include "gui/waveview/WaveformPainter.h"

#include "foundation/dsp/VectorUnits.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/PaintingHelpers.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/EnvelopeOverlay.h"
#include "gui/waveview/IPeakSource.h"
#include "gui/waveview/RulerMarkers.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TTimeRulerPainter.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveLayout.h"
#include "gui/waveview/WaveDrawing.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TEnvelopeReader.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <cpuid.h>
#include <immintrin.h>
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
    if (m_volume)
      m_volumeCurve = &lane.volume->Curve();
    if (m_pan)
      m_panCurve = &lane.pan->Curve();
  }
  // Whether every position from first to last gets the same gain: both
  // curves hold one value there, so each reading is that value exactly.
  bool IsFlatOver(double first, double last) const
  {
    return (!m_volume || IsFlat(*m_volumeCurve, first, last)) && (!m_pan || IsFlat(*m_panCurve, first, last));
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
  // The points the readers take between the two positions: the one at or
  // before the first (or the first point), those up to the last, and the
  // one after them, which ends the last segment.
  static bool IsFlat(const std::vector<TCurvePoint>& curve, double first, double last)
  {
    const auto after = [](double p, const TCurvePoint& c) { return p < c.position; };
    auto from = std::upper_bound(curve.begin(), curve.end(), first, after);
    if (from != curve.begin())
      --from;
    auto to = std::upper_bound(from, curve.end(), last, after);
    if (to != curve.end())
      ++to;
    return std::all_of(from, to, [&](const TCurvePoint& c) { return c.value == from->value; });
  }

  TEnvelopeReader m_volumeReader, m_panReader;
  const std::vector<TCurvePoint>* m_volumeCurve = nullptr;
  const std::vector<TCurvePoint>* m_panCurve = nullptr;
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
      DrawHorizontalLine(painter, row.left(), row.right(), row.bottom());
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

namespace {

// Where one call paints: the frames, the columns and the selected columns,
// and how the columns hold the samples.
struct TWaveformSpan
{
  QRect clip;
  bool measuring = false;
  qint64 pps = 0; // pixels per sample when zoomed in, else 0
  qint64 spp = 0;
  // Zoomed in, one sample more on the left so the curve enters the first
  // column.
  frame_t start = 0;
  frame_t end = 0;
  frame_t length = 0;
  frame_t lastSample = 0;
  int shadeFrom = -1;
  bool barMode = false;
  int firstColumn = 0;
  int lastColumn = 0;
  int selFirst = 0;
  int selLast = 0;
  bool selection = false;
  // A file of more than two channels: a lane for each of the area's bands.
  bool everyChannel = false;
  int laneCount = 1;
};

TWaveformSpan SpanOf(const TWaveformPaintInput& in)
{
  const TWaveLayout& area = *in.area;
  const TViewZoom& zoom = *in.zoom;
  TWaveformSpan span;
  span.clip = in.update & area.Rect();
  span.measuring = in.measure != nullptr;
  span.pps = zoom.m_pixelsPerSample >= 2 ? zoom.m_pixelsPerSample : 0;
  span.spp = zoom.m_samplesPerPixelInt;
  span.start = in.rangeStart;
  span.end = in.rangeEnd;
  int shift = 0;
  if (span.pps >= 2 && span.start > 0) {
    --span.start;
    shift = int(span.pps);
  }
  span.length = in.document ? in.document->GetLength() : std::numeric_limits<frame_t>::max();
  span.lastSample = span.length - 1;
  if (in.peaks && in.peaks->LimitsToDocument() && span.end > span.lastSample) {
    span.shadeFrom = area.right - int(zoom.SamplesToPixels(span.end - span.lastSample));
    span.end = span.lastSample;
  }
  span.barMode = span.pps < 2 && span.spp > 8;
  span.firstColumn = span.barMode ? area.left : area.left - shift;
  span.lastColumn = span.barMode ? area.right - 1 : area.right;
  span.selFirst = std::max(in.selectionFirst, span.firstColumn);
  span.selLast = std::min(in.selectionLast, span.lastColumn);
  span.selection = span.selFirst <= span.selLast && in.selectedLanes != 0;
  span.everyChannel = area.bandCount > 2;
  span.laneCount = span.everyChannel       ? std::min(area.bandCount, TWaveLayout::kMaxBands)
                   : in.shownChannels == 3 ? 2
                                           : 1;
  return span;
}

// The lanes with their colours, rectangles and gains.
void SetUpLanes(const TWaveformPaintInput& in, const TWaveformSpan& span, TLane* lanes)
{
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
  for (int i = 0; i < span.laneCount; ++i) {
    TLane& lane = lanes[i];
    lane.index = i;
    // Channels beyond the second take the two lanes' colours in turn.
    lane.colors = &in.scheme->lanes[in.blockOverride >= 0 ? std::min(in.blockOverride, 1) : i % 2];
    lane.rect = span.laneCount >= 2 ? in.area->GetLaneRect(i) : in.area->Rect();
    lane.gain = span.everyChannel ? gains[0] : gains[i];
    lane.selected = span.selection && (in.selectedLanes >> i & 1);
  }
}

void PaintBackgrounds(QPainter& painter, QImage* image, const TWaveformSpan& span, const TLane* lanes)
{
  const QRect& clip = span.clip;
  // Opaque gradients go straight into the pixels where the painter would
  // put them unchanged.
  const bool intoImage = image && painter.deviceTransform().isIdentity() && painter.opacity() == 1 &&
                         painter.compositionMode() == QPainter::CompositionMode_SourceOver;
  auto fill = [&](const QColor& top, const QColor& bottom, const QRect& rect, const QRect& part) {
    if (!intoImage || !FillGradientIntoImage(*image, top, bottom, rect, part))
      GradientRectV(painter, top, bottom, rect, part);
  };
  for (int i = 0; i < span.laneCount; ++i) {
    const TLane& lane = lanes[i];
    const TWaveChannelColors& c = *lane.colors;
    // The row under a lane that another follows holds the separator, which
    // leaves the first column: it takes the colour of the lane's foot, so
    // that no pixel of the area keeps what the image held before.
    QRect rows = lane.rect;
    if (i + 1 < span.laneCount && lanes[i + 1].rect.top() > lane.rect.bottom() + 1)
      rows.setBottom(lanes[i + 1].rect.top() - 1);
    const QRect divider(QPoint(rows.left(), lane.rect.bottom() + 1), rows.bottomRight());
    auto fillPart = [&](bool selected, const QRect& part) {
      const QColor& foot = selected ? c.backBottom.sel : c.backBottom.nor;
      fill(selected ? c.backTop.sel : c.backTop.nor, foot, lane.rect, part & clip);
      if (!divider.isEmpty())
        fill(foot, foot, divider, part & clip);
    };
    if (lane.selected) {
      const QRect before(QPoint(rows.left(), rows.top()), QPoint(span.selFirst - 1, rows.bottom()));
      const QRect inside(QPoint(span.selFirst, rows.top()), QPoint(span.selLast, rows.bottom()));
      const QRect after(QPoint(span.selLast + 1, rows.top()), rows.bottomRight());
      fillPart(false, before);
      fillPart(true, inside);
      fillPart(false, after);
    } else {
      fillPart(false, rows);
    }
  }
}

// Fills the lanes' column values from the peak source; answers the peak
// file's state, and whether there are values to draw.
int FillLaneValues(const TWaveformPaintInput& in, const TWaveformSpan& span, TLane* lanes, bool& haveValues)
{
  haveValues = false;
  if (span.clip.isEmpty() || !in.document || !in.peaks ||
      (in.peaks->LimitsToDocument() && in.rangeStart > span.lastSample))
    return 0;
  int peakState = 0;
  TPeakValue* values[TWaveLayout::kMaxBands] = {};
  int width = 0;
  if (span.everyChannel) {
    peakState =
        in.peaks->FillChannels(*in.document, span.laneCount, *in.zoom, span.start, span.end, values, &width);
    for (int i = 0; i < span.laneCount; ++i) {
      lanes[i].values = values[i];
      lanes[i].entries = in.peaks->EntriesFrom(values[i], i);
    }
  } else {
    int mode =
        in.shownChannels == 2 || in.shownChannels == 3 ? TPeakBuffer::kTwoChannels : TPeakBuffer::kOneChannel;
    if (in.midSide)
      mode = TPeakBuffer::kMidSide;
    peakState =
        in.peaks->Fill(*in.document, mode, *in.zoom, span.start, span.end, &values[0], &values[1], &width);
    if (in.shownChannels == 2)
      std::swap(values[0], values[1]);
    for (int i = 0; i < span.laneCount; ++i) {
      lanes[i].values = values[i];
      lanes[i].entries = in.peaks->EntriesFrom(values[i], in.shownChannels == 2 ? 1 - i : i);
    }
  }
  haveValues = true;
  return peakState;
}

// Asked of the processor itself: not every compiler's built-in knows the
// feature by name.
bool HasF16c()
{
  static const bool has = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_F16C) != 0;
  }();
  return has;
}

// The ys of the first columns of ColumnYs without an envelope, four columns
// a step: the halves widen exactly to floats and those to doubles, the
// product is the same double, and the conversion truncates as the scalar
// one does. Answers the columns done.
__attribute__((target("avx2,f16c"))) int Avx2ColumnYs(const TPeakValue* values, int count, int centre,
                                                      double scale, int low, int high, int* maxima,
                                                      int* minima)
{
  static_assert(sizeof(TPeakValue) == 4, "a column's maximum and minimum are two adjacent halves");
  const __m256d factor = _mm256_set1_pd(scale);
  const __m128i middle = _mm_set1_epi32(centre), lowest = _mm_set1_epi32(low), highest = _mm_set1_epi32(high);
  int col = 0;
  for (; col + 4 <= count; col += 4) {
    // Maximum and minimum of each column in turn.
    const __m256 levels = _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values + col)));
    const __m128i first =
        _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(levels)), factor));
    const __m128i second =
        _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(levels, 1)), factor));
    const __m128 a =
        _mm_castsi128_ps(_mm_min_epi32(_mm_max_epi32(_mm_sub_epi32(middle, first), lowest), highest));
    const __m128 b =
        _mm_castsi128_ps(_mm_min_epi32(_mm_max_epi32(_mm_sub_epi32(middle, second), lowest), highest));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(maxima + col),
                     _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(minima + col),
                     _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))));
  }
  return col;
}

// One lane's columns as the curve modes read them: the value of a column,
// the sample position it stands for, and the y of a value.
class TLaneCurve
{
public:
  TLaneCurve(const TWaveformPaintInput& in, const TWaveformSpan& span, const TLane& lane, int centre)
      : m_in(in), m_span(span), m_lane(lane), m_centre(centre),
        m_scale(lane.gain * (in.inverted ? -1 : 1) * in.area->halfHeight * in.verticalZoom / 2048.0),
        m_envelope(lane, in.panLaw, double(span.start - in.envelopeOffset))
  {
  }

  int Count() const { return m_span.lastColumn - m_span.firstColumn + (m_span.barMode ? 1 : 0); }
  double Scale() const { return m_scale; }
  TPeakValue ValueAt(int column) const { return m_lane.values[std::min(column, m_lane.entries - 1)]; }
  // The envelope gain at the column; read at growing columns only.
  double GainAt(int column)
  {
    return m_lane.volume || m_lane.pan ? m_envelope.At(SamplePosition(column) - m_in.envelopeOffset) : 1;
  }
  int YOf(float value, double envelopeGain) const
  {
    const int y = m_centre - int(std::trunc(value * m_scale * envelopeGain));
    return std::clamp(y, m_in.area->top - kCoordinateMargin, m_in.area->bottom + kCoordinateMargin);
  }
  // The ys of every column's maximum and minimum. Without an envelope the
  // gain is 1, and a product with 1 is the other factor exactly: the loop
  // leaves the envelope out.
  void ColumnYs(int* maxima, int* minima)
  {
    const int count = Count();
    // Clips mostly keep their gain over what a paint shows: a flat stretch
    // of the envelopes is one gain for every column, and a gain of 1 takes
    // the loop without an envelope.
    if ((m_lane.volume || m_lane.pan) && count > 0 &&
        m_envelope.IsFlatOver(SamplePosition(0) - m_in.envelopeOffset,
                              SamplePosition(count - 1) - m_in.envelopeOffset)) {
      const double g = GainAt(0);
      if (g != 1) {
        for (int col = 0; col < count; ++col) {
          const TPeakValue v = ValueAt(col);
          maxima[col] = YOf(v.max, g);
          minima[col] = YOf(v.min, g);
        }
        return;
      }
    } else if (m_lane.volume || m_lane.pan) {
      for (int col = 0; col < count; ++col) {
        const double g = GainAt(col);
        const TPeakValue v = ValueAt(col);
        maxima[col] = YOf(v.max, g);
        minima[col] = YOf(v.min, g);
      }
      return;
    }
    const int low = m_in.area->top - kCoordinateMargin, high = m_in.area->bottom + kCoordinateMargin;
    const int last = m_lane.entries - 1;
    const TPeakValue* values = m_lane.values;
    const double scale = m_scale;
    int col = 0;
    if (UseAvx2() && HasF16c())
      col = Avx2ColumnYs(values, std::min(count, m_lane.entries), m_centre, scale, low, high, maxima, minima);
    for (; col < count; ++col) {
      const TPeakValue v = values[std::min(col, last)];
      maxima[col] = std::clamp(m_centre - int(std::trunc(float(v.max) * scale)), low, high);
      minima[col] = std::clamp(m_centre - int(std::trunc(float(v.min) * scale)), low, high);
    }
  }

private:
  double SamplePosition(int column) const
  {
    return m_span.pps >= 2 ? double(m_span.start + column / m_span.pps)
                           : double(m_span.start + qint64(column) * std::max<qint64>(m_span.spp, 1));
  }

  const TWaveformPaintInput& m_in;
  const TWaveformSpan& m_span;
  const TLane& m_lane;
  int m_centre;
  double m_scale;
  TEnvelopeGain m_envelope;
};

// The lane's colours as the curve modes use them.
struct TLanePens
{
  QColor wave, outline, selectedWave, selectedOutline;
  bool drawOutline = false;
};

// A measuring pass: every mode measures, bar mode too (its columns hold
// the extremes).
void MeasureLane(const TWaveformPaintInput& in, TLaneCurve& curve)
{
  double largest = 0;
  const double scale = curve.Scale();
  for (int col = 0; col < curve.Count(); ++col) {
    const double g = curve.GainAt(col);
    const TPeakValue v = curve.ValueAt(col);
    largest = std::max({largest, std::abs(float(v.max) * scale * g), std::abs(float(v.min) * scale * g)});
  }
  if (in.area->halfHeight > 0)
    *in.measure = std::max(*in.measure, float(largest / in.area->halfHeight));
}

// More than 8 samples per pixel: a bar from each column's maximum to its
// minimum, with the outline through their tops and bottoms.
void PaintBars(QPainter& painter, const TWaveformPaintInput& in, const TWaveformSpan& span, const TLane& lane,
               const QRect& laneClip, const TLanePens& pens, TLaneCurve& curve)
{
  const int count = curve.Count();
  const int firstColumn = span.firstColumn;
  const int top = in.area->top;
  std::vector<int> y1s(static_cast<size_t>(std::max(count, 0))), y2s(y1s.size());
  std::vector<unsigned char> which(y1s.size());
  curve.ColumnYs(y1s.data(), y2s.data());
  if (lane.selected)
    for (int col = std::max(span.selFirst - firstColumn, 0);
         col <= std::min(span.selLast - firstColumn, count - 1); ++col)
      which[size_t(col)] = 1;
  const QColor colors[2] = {pens.wave, pens.selectedWave};
  const bool shows[2] = {colors[0].alpha() != 0, colors[1].alpha() != 0};
  if (in.image && (!shows[0] || colors[0].alpha() == 255) && (!shows[1] || colors[1].alpha() == 255)) {
    // Opaque bars go straight into the pixels; a hidden colour's columns
    // get an empty span.
    for (int col = 0; col < count; ++col)
      if (!shows[which[size_t(col)]])
        y2s[size_t(col)] = y1s[size_t(col)] = top - kCoordinateMargin - 1;
    const QRgb rgbs[2] = {colors[0].rgb(), colors[1].rgb()};
    DrawColumnBarsIntoImage(*in.image, laneClip, firstColumn, y1s.data(), y2s.data(), which.data(), count,
                            rgbs);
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
  if (!pens.drawOutline || pens.outline.alpha() == 0)
    return;
  // Through the bars' tops, then their bottoms; opaque outlines of the
  // plain pen go straight into the pixels where they can.
  const QColor outlines[2] = {pens.outline, pens.selectedOutline};
  const bool outlineShows[2] = {true, outlines[1].alpha() != 0};
  const bool intoImage = in.image && pens.outline.alpha() == 255 &&
                         (!outlineShows[1] || outlines[1].alpha() == 255) &&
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
    DrawSplit(painter, points, laneClip, span.selFirst, span.selLast, lane.selected, QPen(pens.outline, 1),
              QPen(pens.selectedOutline, 1));
  }
}

// 1 to 8 samples per pixel: a polyline through both extremes.
void PaintPolyline(QPainter& painter, const TWaveformSpan& span, const TLane& lane, const QRect& laneClip,
                   const TLanePens& pens, int centre, TLaneCurve& curve)
{
  const int count = curve.Count();
  QPolygonF points;
  points.reserve(2 * count + 1);
  int lastY = centre;
  for (int col = 0; col < count; ++col) {
    const double g = curve.GainAt(col);
    const TPeakValue v = curve.ValueAt(col);
    const int x = span.firstColumn + col;
    points << QPointF(x, curve.YOf(v.max, g));
    lastY = curve.YOf(v.max, g);
    if (span.spp != 1) {
      points << QPointF(x, curve.YOf(v.min, g));
      lastY = curve.YOf(v.min, g);
    }
  }
  points << QPointF(span.firstColumn + count, lastY);
  painter.setRenderHint(QPainter::Antialiasing, span.spp <= 2);
  DrawSplit(painter, points, laneClip, span.selFirst, span.selLast, lane.selected, QPen(pens.outline, 1),
            QPen(pens.selectedWave, 1));
}

// Zoomed in: each sample holds for pps columns; with the interpolated curve
// a spline through the samples' centres and a bullet on each sample.
void PaintSamples(QPainter& painter, const TWaveformPaintInput& in, const TWaveformSpan& span,
                  const TLane& lane, const QRect& laneClip, const TLanePens& pens, TLaneCurve& curve)
{
  const int count = curve.Count();
  const qint64 pps = span.pps;
  QPolygonF steps;
  QPolygon centres;
  std::vector<bool> bulletAllowed;
  int previousY = 0;
  for (int col = 0; col < count; col += int(pps)) {
    const double g = curve.GainAt(col);
    const int y = curve.YOf(curve.ValueAt(col).max, g);
    const int x = span.firstColumn + col;
    if (col > 0)
      steps << QPointF(x, previousY);
    steps << QPointF(x, y);
    centres << QPoint(x + int(pps / 2), y);
    bulletAllowed.push_back(span.start + col / pps <= span.lastSample);
    previousY = y;
  }
  steps << QPointF(span.firstColumn + count + 1, previousY);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const auto split = [&](const QPolygonF& points, double width) {
    DrawSplit(painter, points, laneClip, span.selFirst, span.selLast, lane.selected,
              QPen(pens.outline, width), QPen(pens.selectedWave, width));
  };
  if (!in.interpolatedCurve) {
    split(steps, 1);
    return;
  }
  if (pps > 10)
    split(steps, 0.7);
  if (centres.size() >= 2) {
    const QPolygonF spline = GenerateSPline(centres, centres.last().x() - centres.first().x() + 1, 1);
    if (CanDrawLine(spline, 0, spline.size()))
      split(spline, pps < 8 ? 1 : pps < 16 ? 1.5 : 2);
  }
  const int diameter = SampleBulletDiameter(pps);
  if (diameter <= 0)
    return;
  QColor plain = lane.colors->waveOutline.nor, chosen = lane.colors->wave.sel;
  plain.setAlpha(150);
  chosen.setAlpha(150);
  const QPixmap normal = Bullet(diameter, plain, 0);
  const QPixmap selectedBullet = Bullet(diameter, chosen, 1);
  for (int k = 0; k < centres.size(); ++k) {
    if (!bulletAllowed[size_t(k)])
      continue;
    const int bx = centres[k].x() - diameter / 2;
    const bool sel = lane.selected && bx >= span.selFirst && bx <= span.selLast;
    painter.drawPixmap(bx, centres[k].y() - diameter / 2, sel ? selectedBullet : normal);
  }
}

// The lane's axis and level lines, then its curve in the zoom's mode (or
// its measure in a measuring pass).
void PaintLane(QPainter& painter, const TWaveformPaintInput& in, const TWaveformSpan& span, const TLane& lane)
{
  const TWaveLayout& area = *in.area;
  const QRect laneClip = lane.rect & in.update;
  if (!lane.values || laneClip.isEmpty())
    return;
  TScopedPainterPreserver laneKeep(painter);
  painter.setClipRect(laneClip);
  const TWaveChannelColors& c = *lane.colors;
  TLanePens pens;
  pens.wave = in.highlighted ? c.wave.hil : c.wave.nor;
  pens.outline = in.highlighted ? c.waveOutline.hil : c.waveOutline.nor;
  pens.selectedWave = c.wave.sel;
  pens.selectedOutline = c.waveOutline.sel;
  pens.drawOutline = c.waveOutline.nor != c.wave.nor;
  const int band = span.laneCount >= 2 ? lane.index : 0;
  const int centre = area.centreLine[band] + in.verticalOffset;
  if (!span.measuring) {
    if (c.axis.alpha() != 0) {
      painter.setPen(LinePen(c.axis, c.AxisDotted()));
      DrawHorizontalLine(painter, area.left + 1, area.right - 1, centre);
    }
    if (c.levelLines.alpha() != 0 && c.ShowsLevelLines()) {
      painter.setPen(LinePen(c.levelLines, c.LevelLinesDotted()));
      for (int line : {area.upperQuarterLine[band], area.lowerQuarterLine[band]}) {
        const int y = centre + int(std::lround((line - area.centreLine[band]) * in.verticalZoom));
        DrawHorizontalLine(painter, area.left + 1, area.right - 1, y);
      }
    }
  }
  TLaneCurve curve(in, span, lane, centre);
  if (span.measuring)
    MeasureLane(in, curve);
  else if (span.barMode)
    PaintBars(painter, in, span, lane, laneClip, pens, curve);
  else if (span.pps < 2)
    PaintPolyline(painter, span, lane, laneClip, pens, centre, curve);
  else
    PaintSamples(painter, in, span, lane, laneClip, pens, curve);
}

// The message, the lanes' values with their separators, and each lane's
// curve; answers the peak file's state.
int PaintLanes(QPainter& painter, const TWaveformPaintInput& in, const TWaveformSpan& span, TLane* lanes)
{
  const TWaveLayout& area = *in.area;
  const TWaveColorScheme& scheme = *in.scheme;
  if (!in.message.isEmpty() && !span.measuring) {
    painter.setFont(TCommonFontSet::Font(8, 0));
    painter.setPen(scheme.labelText.darker(130));
    painter.drawText(lanes[0].rect, Qt::AlignCenter | Qt::TextSingleLine, in.message);
  }
  bool haveValues = false;
  const int peakState = FillLaneValues(in, span, lanes, haveValues);
  const bool envelopeScaling =
      in.gainMode == 1 && in.envelopes && span.spp <= std::numeric_limits<qint32>::max();
  if (envelopeScaling) {
    lanes[0].volume = FindVolumeEnvelope(*in.envelopes, true);
    if (span.laneCount == 2) {
      lanes[1].volume = FindVolumeEnvelope(*in.envelopes, false);
      lanes[0].pan = lanes[1].pan = FindPanEnvelope(*in.envelopes);
    }
  }
  if (!span.measuring && area.divider >= 0 && scheme.laneSeparator.alpha() != 0) {
    painter.setPen(scheme.laneSeparator);
    for (int i = 1; i < std::max(span.laneCount, 2); ++i)
      DrawHorizontalLine(painter, area.left + 1, area.right - 1, area.dividers[i]);
  }
  if (haveValues)
    for (int i = 0; i < span.laneCount; ++i)
      PaintLane(painter, in, span, lanes[i]);
  return peakState;
}

// The area's label with its icon; answers whether the area has room for a
// text.
bool PaintLabel(QPainter& painter, const TWaveformPaintInput& in)
{
  const TWaveLayout& area = *in.area;
  const TWaveColorScheme& scheme = *in.scheme;
  const int areaWidth = area.right - area.left;
  const bool roomForText = areaWidth >= (in.icon.isNull() ? 20 : 37);
  if (!roomForText || in.label.isEmpty())
    return roomForText;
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
  return roomForText;
}

// What goes over the curves: the header, the shading past the end, the
// label, the clip envelopes, the freehand overlay and the peak file's state.
void PaintOverlays(QPainter& painter, const TWaveformPaintInput& in, const TWaveformSpan& span, int peakState)
{
  const TWaveLayout& area = *in.area;
  if (in.document)
    PaintWaveHeader(painter, in, span.length);
  if (span.shadeFrom >= 0 && span.shadeFrom < area.right)
    painter.fillRect(TWaveLayout::Edges(span.shadeFrom, area.top, area.right, area.bottom),
                     QBrush(QColor(0, 0, 0, 50), Qt::DiagCrossPattern));
  const bool roomForText = PaintLabel(painter, in);
  PaintClipEnvelopes(painter, in, span.start,
                     QRect(QPoint(span.firstColumn, area.top), QPoint(span.lastColumn, area.bottom - 1)) &
                         span.clip);
  if (in.overlay && !in.overlay->isEmpty()) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPolyline(*in.overlay);
  }
  if (in.document && peakState != 0 && roomForText) {
    if (peakState == 1)
      DrawPeakFileProgress(painter, area.Rect(), QCoreApplication::translate("QFile", "Creating peak file"),
                           in.peakProgress);
    else
      DrawPeakFileProgress(painter, area.Rect(),
                           QCoreApplication::translate("QFile", "Cannot create peak file"), 0);
  }
}

} // namespace

void PaintWaveform(const TWaveformPaintInput& in)
{
  QPainter& painter = *in.painter;
  const TWaveformSpan span = SpanOf(in);
  TScopedPainterPreserver keep(painter);
  painter.setClipRect(span.clip);
  if (in.measure)
    *in.measure = 0;
  TLane lanes[TWaveLayout::kMaxBands];
  SetUpLanes(in, span, lanes);
  // A measuring pass draws nothing at all.
  if (in.drawBackgrounds && !span.measuring)
    PaintBackgrounds(painter, in.image, span, lanes);
  int peakState = 0;
  if (!in.backgroundOnly)
    peakState = PaintLanes(painter, in, span, lanes);
  if (!span.measuring)
    PaintOverlays(painter, in, span, peakState);
}
