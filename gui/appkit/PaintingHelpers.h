#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QPolygonF>
#include <QRect>

#include <vector>

// Saves the painter's state for the scope and restores it on every way out.
class TScopedPainterPreserver
{
public:
  explicit TScopedPainterPreserver(QPainter& painter) : m_painter(painter) { m_painter.save(); }
  ~TScopedPainterPreserver() { m_painter.restore(); }
  TScopedPainterPreserver(const TScopedPainterPreserver&) = delete;
  TScopedPainterPreserver& operator=(const TScopedPainterPreserver&) = delete;

private:
  QPainter& m_painter;
};

// Fills the part of the rectangle inside the clip with a vertical gradient
// from the top colour to the bottom colour over the rectangle's height.
void GradientRectV(QPainter& painter, const QColor& top, const QColor& bottom, const QRect& rect,
                   const QRect& clip, int type = 1, double mid = 0);
// A horizontal line from x1 to x2 (both drawn) in the pen's colour. A solid
// pen of one pixel fills a one-pixel-high rectangle: the raster engine
// strokes such a line pixel by pixel, which costs a hundred times more.
void DrawHorizontalLine(QPainter& painter, int x1, int x2, int y);
// The same for a vertical line from y1 to y2.
void DrawVerticalLine(QPainter& painter, int x, int y1, int y2);
// Lines in the painter's pen; the vertical ones of a solid pen of one pixel
// are filled one-pixel-wide rectangles, as a horizontal line above.
void DrawLines(QPainter& painter, const QLine* lines, int count);

// The image a painter paints into where what it paints may be written
// straight into the pixels: 32-bit pixels (RGB32 or ARGB32, premultiplied
// or not), untransformed, painted over at full opacity, clipped to one
// rectangle at most (the part of the image it leaves comes back in clip).
// Null otherwise, among them a widget's paint into its window's image,
// whose region the painter's own clip does not tell.
QImage* PlainPixelsTarget(QPainter& painter, QRect& clip);
// A smooth curve through the points (a Catmull-Rom spline) sampled at the
// given number of points spread evenly over the points' x range.
QPolygonF GenerateSPline(const QPolygon& points, int outputCount, int kind = 1);
// Whether the part [first, first + count) has at least two points to draw.
bool CanDrawLine(const QPolygonF& points, int first, int count);
// An integer polyline of count points from first; its level and upright
// segments in a solid pen of one pixel are filled as the lines above.
void DrawPolyLine(QPainter& painter, const QPolygon& points, int first, int count);

// Point buffers reused by the painters of one thread, so painting does not
// allocate per frame.
QPolygon& GetThreadPointArray(int index);
QPolygon& GetThreadPolygon();
