/*
 * Paints the envelopes flagged as shown over a clip, for each one first the line and then the
 * editable handles. Pixel positions are held as one record per envelope in the caller's cache,
 * which can outlive a paint, or in a temporary one when none is given. Records are computed again
 * only when the cache asks for a rebuild or lacks a record, so a change of zoom, range or envelope
 * needs that flag set beforehand.
 */
#include "gui/waveview/EnvelopeOverlay.h"

#include "gui/appkit/PaintingHelpers.h"
#include "gui/waveview/EnvelopeGeometry.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveLayout.h"
#include "gui/waveview/WaveformPainter.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TEnvelope.h"

#include <QIcon>
#include <QPainter>

#include <algorithm>

namespace {

// Envelope lines far outside the view are clamped this far either side.
constexpr qint64 kMaxOffset = 16000;

void Rebuild(TEnvelopePolyline& record, const TEnvelope& envelope, const TWaveformPaintInput& in,
             frame_t rangeStart)
{
  const TWaveLayout& area = *in.area;
  const TViewZoom& zoom = *in.zoom;
  record.curvePoints.clear();
  record.handlePoints.clear();
  record.firstPoint = -1;

  const TEnvelopeLane lane = EnvelopeLaneOf(area, in.shownChannels, envelope.GetFunction());
  auto y = [&](double v) { return lane.ValueToY(v); };
  const auto& curve = envelope.Curve();
  const qint64 lastCurvePosition = curve.back().position;
  // Clamping happens while the value is still 64 bits wide, so the cast to int cannot overflow at
  // high zoom.
  auto x = [&](double p, bool last) {
    const qint64 rel = qint64(p) + in.envelopeOffset - rangeStart;
    const qint64 pixel = last ? zoom.SampleToLastPixel(rel) : zoom.SampleToPixel(rel);
    return area.left + int(std::clamp(pixel, -kMaxOffset, kMaxOffset));
  };
  // Envelope positions of the painted range.
  const double from = double(in.rangeStart - in.envelopeOffset);
  const double to = double(in.rangeEnd - in.envelopeOffset);

  if ((envelope.GetFlags() & kEnvelopeCurveOnly) || in.envelopeCurves) {
    // Stepping back from the first point past the range start keeps the one before it, so the line
    // enters from outside the view. With points at 0, 100, 200, 300 and 400 and a range of 150 to
    // 250, the points 100, 200 and 300 are taken: the loop stops after the first one beyond.
    auto it = std::upper_bound(curve.begin(), curve.end(), from,
                               [](double v, const TCurvePoint& c) { return v < double(c.position); });
    size_t i = it == curve.begin() ? 0 : size_t(it - curve.begin() - 1);
    for (; i < curve.size(); ++i) {
      const QPoint point(x(double(curve[i].position), i + 1 == curve.size()), y(curve[i].value));
      const int n = record.curvePoints.size();
      if (n >= 2 && record.curvePoints[n - 1].x() == point.x() && record.curvePoints[n - 2].x() == point.x())
        record.curvePoints[n - 1].setY(point.y()); // a column keeps its first and latest point
      else
        record.curvePoints << point;
      if (double(curve[i].position) > to)
        break;
    }
  }
  const auto& points = envelope.Points();
  auto it = std::upper_bound(points.begin(), points.end(), from,
                             [](double v, const TEnvelopePoint& p) { return v < p.position; });
  size_t i = it == points.begin() ? 0 : size_t(it - points.begin() - 1);
  record.firstPoint = points.empty() ? -1 : int(i);
  for (; i < points.size(); ++i) {
    // A point at the curve's last position gets the same last-pixel mapping as the curve, so its
    // handle sits on the line's end.
    const bool last = i + 1 == points.size() || qint64(points[i].position) == lastCurvePosition;
    record.handlePoints << QPoint(x(points[i].position, last), y(points[i].value));
    if (points[i].position > to)
      break;
  }
}

} // namespace

void PaintClipEnvelopes(QPainter& painter, const TWaveformPaintInput& in, frame_t rangeStart,
                        const QRect& clip)
{
  if (!in.envelopes || in.measure || in.backgroundOnly)
    return;
  TEnvelopeCache* cache = in.envelopeCache;
  const TWaveLayout& area = *in.area;
  // Dropping the records makes the next paint that is wide enough compute them anew.
  if (area.right - area.left < (in.icon.isNull() ? 20 : 37)) {
    if (cache) {
      cache->records.clear();
      cache->rebuild = false;
    }
    return;
  }
  const TEnvelopeSet& envelopes = *in.envelopes;
  if (std::none_of(envelopes.begin(), envelopes.end(),
                   [](const TEnvelope& e) { return e.GetFlags() & kEnvelopeShown; }))
    return;
  TEnvelopeCache local;
  if (!cache)
    cache = &local;
  TScopedPainterPreserver keep(painter);
  const bool thick = in.thickEnvelopeLines || in.selected;
  painter.setPen(QPen(in.envelopeColor, thick ? 1.5 : 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter.setRenderHint(QPainter::Antialiasing, thick);

  for (size_t j = 0; j < envelopes.size(); ++j) {
    const TEnvelope& envelope = envelopes[j];
    if (!(envelope.GetFlags() & kEnvelopeShown) || envelope.Curve().empty())
      continue;
    bool compute = cache->rebuild;
    // A missing record also turns the rebuild on for the envelopes after it in this pass; a
    // temporary cache starts empty and is filled this way.
    if (cache->records.size() <= j) {
      cache->records.resize(j + 1);
      cache->rebuild = compute = true;
    }
    TEnvelopePolyline& record = cache->records[j];
    if (compute)
      Rebuild(record, envelope, in, rangeStart);

    DrawPolyLine(painter, record.curvePoints, 0, int(record.curvePoints.size()));
    // Outside the curve modes the straight line runs through the handle positions themselves, and
    // a single point gives no line.
    if (!(envelope.GetFlags() & kEnvelopeCurveOnly) && !in.envelopeCurves && record.handlePoints.size() >= 2)
      painter.drawPolyline(record.handlePoints);
    if (!in.pixmaps)
      continue;
    const bool hot = int(j) == in.hotEnvelope;
    const int lastIndex = envelope.PointCount() - 1;
    for (int i = 0; i < record.handlePoints.size(); ++i) {
      // The record may start in the middle of the envelope, so handle 0 belongs to point
      // firstPoint; with firstPoint 4, handle 2 is point 6.
      const int index = record.firstPoint + i;
      if (index < 0 || index > lastIndex || !envelope.IsPointEditable(index))
        continue;
      const TEnvelopePoint& point = envelope.Points()[size_t(index)];
      const bool junction = (point.flags & kPointFixed) == kPointFixed;
      const QIcon& icon = point.IsSelected() ? in.pixmaps->envHandleSelected
                          : junction
                              ? (hot ? in.pixmaps->envHandleJunctionFocus : in.pixmaps->envHandleJunction)
                              : (hot ? in.pixmaps->envHandleFocus : in.pixmaps->envHandle);
      const QPoint c = record.handlePoints[i];
      QRect rect(QPoint(c.x() - 3, c.y() - 3), QPoint(c.x() + 3, c.y() + 3));
      // A junction handle cut slightly by the clip's edge is pushed inside. With clip.left() and
      // the centre both at 100, the 7 pixels from 97 to 103 move to 100 to 106; the last point is
      // treated likewise at the right edge.
      if (junction && index == 0 && rect.left() >= clip.left() - 3 && rect.left() <= clip.left() - 1)
        rect.moveLeft(clip.left());
      if (junction && index == lastIndex && rect.right() >= clip.right() + 2 &&
          rect.right() <= clip.right() + 4)
        rect.moveRight(clip.right());
      icon.paint(&painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  cache->rebuild = false;
}
