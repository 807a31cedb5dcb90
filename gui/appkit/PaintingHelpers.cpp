#include "gui/appkit/PaintingHelpers.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>

namespace {

// A dashed or dotted line of one pixel drawn once from its start into a
// row (or a column) of pixels, by colour, pen style and cap: a shorter line
// of the same pen is its first pixels, since the pattern runs from the
// line's start.
const QImage& DashedLineStrip(const QPen& pen, int length, Qt::Orientation orientation)
{
  struct TKey
  {
    QRgb color;
    int style, cap, orientation;
    bool operator<(const TKey& other) const
    {
      return std::tie(color, style, cap, orientation) <
             std::tie(other.color, other.style, other.cap, other.orientation);
    }
  };
  static std::map<TKey, QImage> strips;
  const TKey key{pen.color().rgba(), int(pen.style()), int(pen.capStyle()), int(orientation)};
  QImage& strip = strips[key];
  const bool across = orientation == Qt::Horizontal;
  if ((across ? strip.width() : strip.height()) < length) {
    const int reach = std::max(length, 2048);
    strip = across ? QImage(reach, 1, QImage::Format_ARGB32_Premultiplied)
                   : QImage(1, reach, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setPen(pen);
    painter.drawLine(0, 0, across ? reach - 1 : 0, across ? 0 : reach - 1);
  }
  return strip;
}

} // namespace

namespace {

// Whether the painter's pen strokes a line into the pixels a rectangle one
// pixel across fills.
bool PlainPen(const QPainter& painter)
{
  const QPen& pen = painter.pen();
  return pen.widthF() <= 1.0 && pen.brush().style() == Qt::SolidPattern &&
         !painter.testRenderHint(QPainter::Antialiasing) &&
         painter.transform().type() <= QTransform::TxTranslate;
}

} // namespace

QImage* PlainPixelsTarget(QPainter& painter, QRect& clip)
{
  QPaintDevice* device = painter.device();
  const QPaintEngine* engine = painter.paintEngine();
  if (!device || device->devType() != QInternal::Image || !engine || !engine->systemClip().isEmpty())
    return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
       format != QImage::Format_ARGB32_Premultiplied) ||
      image->devicePixelRatio() != 1 || !painter.deviceTransform().isIdentity() || painter.opacity() != 1 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return nullptr;
  clip = image->rect();
  if (painter.hasClipping()) {
    const QRegion region = painter.clipRegion();
    if (region.rectCount() > 1)
      return nullptr;
    clip &= region.boundingRect();
  }
  return image;
}

void DrawLines(QPainter& painter, const QLine* lines, int count)
{
  if (count <= 0 || painter.pen().style() == Qt::NoPen)
    return;
  if (painter.pen().style() != Qt::SolidLine || !PlainPen(painter)) {
    painter.drawLines(lines, count);
    return;
  }
  const QColor color = painter.pen().color();
  // A ruler's ticks are many short columns, each of which costs the
  // painter a fill's set-up: an opaque colour goes straight into the pixels
  // the fill would set.
  QRect clip;
  QImage* const image = color.alpha() == 255 ? PlainPixelsTarget(painter, clip) : nullptr;
  const QRgb rgb = color.rgba();
  QRgb* const origin = image ? reinterpret_cast<QRgb*>(image->bits()) : nullptr;
  const qsizetype stride = image ? image->bytesPerLine() / qsizetype(sizeof(QRgb)) : 0;
  for (int i = 0; i < count; ++i) {
    const QLine& line = lines[i];
    if (line.x1() != line.x2()) {
      painter.drawLine(line);
      continue;
    }
    const int top = std::min(line.y1(), line.y2()), bottom = std::max(line.y1(), line.y2());
    if (!image) {
      painter.fillRect(QRect(line.x1(), top, 1, bottom - top + 1), color);
      continue;
    }
    if (line.x1() < clip.left() || line.x1() > clip.right())
      continue;
    QRgb* const pixel = origin + line.x1();
    for (int y = std::max(top, clip.top()), last = std::min(bottom, clip.bottom()); y <= last; ++y)
      pixel[qsizetype(y) * stride] = rgb;
  }
}

namespace {

// A line along one axis from `from` to `to` (both drawn) at `across` on
// the other, as the painter's pen strokes it.
void DrawAxisLine(QPainter& painter, Qt::Orientation orientation, int from, int to, int across)
{
  const QPen& pen = painter.pen();
  const bool plain = PlainPen(painter);
  const bool horizontal = orientation == Qt::Horizontal;
  const int first = std::min(from, to), length = std::abs(to - from) + 1;
  const QPoint start = horizontal ? QPoint(first, across) : QPoint(across, first);
  if (plain && pen.style() == Qt::SolidLine) {
    painter.fillRect(QRect(start, horizontal ? QSize(length, 1) : QSize(1, length)), pen.color());
    return;
  }
  // The pattern runs from the first point: only a line drawn rightwards
  // (or downwards) starts where the strip does.
  if (plain && from <= to && pen.style() > Qt::SolidLine && pen.style() < Qt::CustomDashLine) {
    const QImage& strip = DashedLineStrip(pen, length, orientation);
    // The strip's pixels are the opaque colour or nothing: those of an
    // opaque pen go straight into an image's pixels, as the painter would
    // put them.
    QRect clip;
    QImage* const image = pen.color().alpha() == 255 ? PlainPixelsTarget(painter, clip) : nullptr;
    if (!image) {
      painter.drawImage(start, strip, horizontal ? QRect(0, 0, length, 1) : QRect(0, 0, 1, length));
      return;
    }
    const QRgb* const pattern = reinterpret_cast<const QRgb*>(strip.constBits());
    const qsizetype patternStep = horizontal ? 1 : strip.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int line = horizontal ? start.y() : start.x();
    if (line < (horizontal ? clip.top() : clip.left()) || line > (horizontal ? clip.bottom() : clip.right()))
      return;
    const int low = std::max(first, horizontal ? clip.left() : clip.top());
    const int high = std::min(first + length - 1, horizontal ? clip.right() : clip.bottom());
    for (int at = low; at <= high; ++at) {
      const QRgb pixel = pattern[qsizetype(at - first) * patternStep];
      if (pixel != 0)
        reinterpret_cast<QRgb*>(image->scanLine(horizontal ? line : at))[horizontal ? at : line] = pixel;
    }
    return;
  }
  if (pen.style() != Qt::NoPen)
    painter.drawLine(horizontal ? QLine(from, across, to, across) : QLine(across, from, across, to));
}

} // namespace

void DrawHorizontalLine(QPainter& painter, int x1, int x2, int y)
{
  DrawAxisLine(painter, Qt::Horizontal, x1, x2, y);
}

void DrawVerticalLine(QPainter& painter, int x, int y1, int y2)
{
  DrawAxisLine(painter, Qt::Vertical, y1, y2, x);
}

void GradientRectV(QPainter& painter, const QColor& top, const QColor& bottom, const QRect& rect,
                   const QRect& clip, int /*type*/, double /*mid*/)
{
  const QRect area = rect & clip; // an empty clip paints nothing
  if (area.isEmpty())
    return;
  if (top == bottom) {
    painter.fillRect(area, top);
    return;
  }
  QLinearGradient gradient(0, rect.top(), 0, rect.bottom());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(area, gradient);
}

QPolygonF GenerateSPline(const QPolygon& points, int outputCount, int /*kind*/)
{
  QPolygonF out;
  const int n = points.size();
  if (n == 0 || outputCount <= 0)
    return out;
  if (n == 1) {
    out << QPointF(points[0]);
    return out;
  }
  out.reserve(outputCount);
  const double x0 = points.first().x(), x1 = points.last().x();
  int segment = 0;
  for (int i = 0; i < outputCount; ++i) {
    const double x = outputCount == 1 ? x0 : x0 + (x1 - x0) * i / (outputCount - 1);
    while (segment < n - 2 && x > points[segment + 1].x())
      ++segment;
    const QPointF p1 = points[segment], p2 = points[segment + 1];
    const QPointF p0 = segment > 0 ? QPointF(points[segment - 1]) : p1;
    const QPointF p3 = segment + 2 < n ? QPointF(points[segment + 2]) : p2;
    const double span = p2.x() - p1.x();
    const double t = span > 0 ? std::clamp((x - p1.x()) / span, 0.0, 1.0) : 0;
    const double t2 = t * t, t3 = t2 * t;
    const double y =
        0.5 * (2 * p1.y() + (-p0.y() + p2.y()) * t + (2 * p0.y() - 5 * p1.y() + 4 * p2.y() - p3.y()) * t2 +
               (-p0.y() + 3 * p1.y() - 3 * p2.y() + p3.y()) * t3);
    out << QPointF(x, y);
  }
  return out;
}

bool CanDrawLine(const QPolygonF& points, int first, int count)
{
  return first >= 0 && count >= 2 && first + count <= points.size();
}

void DrawPolyLine(QPainter& painter, const QPolygon& points, int first, int count)
{
  if (first < 0 || count < 2 || first + count > points.size())
    return;
  const QPoint* const begin = points.constData() + first;
  const QPoint* const end = begin + count;
  // Level and upright segments (an envelope held flat, the steps at its
  // ends) are rows and columns of pixels: filled, they cost a fraction of a
  // stroke. Where segments meet, a pixel is blended once only when the
  // colour is opaque. A point repeated changes the stroker's ends: stroked.
  const auto upright = [](const QPoint& a, const QPoint& b) {
    return a != b && (a.x() == b.x() || a.y() == b.y());
  };
  if ((count == 2 || painter.pen().color().alpha() == 255) && painter.pen().style() == Qt::SolidLine &&
      PlainPen(painter) && std::adjacent_find(begin, end, std::not_fn(upright)) == end) {
    for (const QPoint* a = begin; a + 1 < end; ++a) {
      const QPoint& b = a[1];
      if (a->y() == b.y())
        DrawHorizontalLine(painter, std::min(a->x(), b.x()), std::max(a->x(), b.x()), a->y());
      else
        DrawVerticalLine(painter, a->x(), std::min(a->y(), b.y()), std::max(a->y(), b.y()));
    }
    return;
  }
  painter.drawPolyline(begin, count);
}

QPolygon& GetThreadPointArray(int index)
{
  thread_local std::array<QPolygon, 4> arrays;
  return arrays[size_t(std::clamp(index, 0, 3))];
}

QPolygon& GetThreadPolygon()
{
  thread_local QPolygon polygon;
  return polygon;
}
