#include "gui/appkit/PaintingHelpers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <iterator>
#include <vector>

namespace {

// A strip of 300 pixels along the orientation, five across.
QImage Blank(Qt::Orientation orientation)
{
  QImage image(orientation == Qt::Horizontal ? QSize(300, 5) : QSize(5, 300),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(10, 20, 30));
  return image;
}

} // namespace

// The quick forms of a horizontal or vertical line leave the pixels a
// stroked line leaves, for every pen style, both directions, lengths of one
// pixel up to past the cached pattern's first length, a clip, and with or
// without a translation (with one the painter draws the pattern itself).
TEST(PaintingHelpers, AHorizontalOrVerticalLineHasTheStrokedLinesPixels)
{
  const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine, Qt::DashDotLine,
                                 Qt::DashDotDotLine};
  const struct
  {
    int from, to;
  } spans[] = {{5, 5}, {3, 120}, {120, 3}, {0, 299}, {17, 250}};
  for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
    for (Qt::PenStyle style : styles)
      for (const QColor& color : {QColor(200, 40, 40), QColor(0, 0, 255, 128)})
        for (const auto& span : spans)
          for (int shift : {0, 1}) {
            const bool horizontal = orientation == Qt::Horizontal;
            SCOPED_TRACE(testing::Message()
                         << (horizontal ? "horizontal " : "vertical ") << int(style) << " " << color.alpha()
                         << " " << span.from << "-" << span.to << " shifted by " << shift);
            QImage stroked = Blank(orientation), quick = Blank(orientation);
            for (QImage* image : {&stroked, &quick}) {
              QPainter painter(image);
              painter.setPen(QPen(color, 1, style, Qt::SquareCap, Qt::BevelJoin));
              painter.translate(shift, shift);
              painter.setClipRect(horizontal ? QRect(0, 0, 250, 3) : QRect(0, 0, 3, 250));
              if (image == &stroked)
                painter.drawLine(horizontal ? QLine(span.from, 2, span.to, 2)
                                            : QLine(2, span.from, 2, span.to));
              else if (horizontal)
                DrawHorizontalLine(painter, span.from, span.to, 2);
              else
                DrawVerticalLine(painter, 2, span.from, span.to);
            }
            EXPECT_EQ(quick, stroked);
          }
}

// A polyline drawn quickly leaves the stroked polyline's pixels: level
// ones of two points and more, running back over themselves, of a single
// point twice, upright steps and repeated points as an envelope's ends
// have them, beside slanted ones, in opaque and see-through colours, with
// antialiasing, a clip and a translation.
TEST(PaintingHelpers, APolylineHasTheStrokedPolylinesPixels)
{
  const QPolygon polylines[] = {
      QPolygon(QVector<QPoint>{QPoint(3, 2), QPoint(120, 2)}),
      QPolygon(QVector<QPoint>{QPoint(120, 2), QPoint(3, 2)}),
      QPolygon(QVector<QPoint>{QPoint(-20, 3), QPoint(40, 3), QPoint(40, 3), QPoint(400, 3)}),
      QPolygon(QVector<QPoint>{QPoint(10, 1), QPoint(60, 1), QPoint(30, 1)}),
      QPolygon(QVector<QPoint>{QPoint(7, 2), QPoint(7, 2)}),
      QPolygon(QVector<QPoint>{QPoint(5, 0), QPoint(50, 3), QPoint(90, 3)}),
      QPolygon(QVector<QPoint>{QPoint(20, 4), QPoint(20, 0), QPoint(80, 0), QPoint(80, 4)}),
      QPolygon(QVector<QPoint>{QPoint(30, -5), QPoint(30, 9)}),
      QPolygon(QVector<QPoint>{QPoint(40, 4), QPoint(40, 4), QPoint(40, 0), QPoint(70, 0), QPoint(70, 0)}),
  };
  for (const QPolygon& points : polylines)
    for (const QColor& color : {QColor(200, 40, 40), QColor(0, 0, 255, 128)})
      for (bool antialiased : {false, true}) {
        SCOPED_TRACE(testing::Message() << points.size() << " points from " << points.first().x() << " "
                                        << color.alpha() << " " << antialiased);
        QImage stroked = Blank(Qt::Horizontal), quick = Blank(Qt::Horizontal);
        for (QImage* image : {&stroked, &quick}) {
          QPainter painter(image);
          painter.setRenderHint(QPainter::Antialiasing, antialiased);
          painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
          painter.translate(1, 1);
          painter.setClipRect(QRect(0, 0, 250, 3));
          if (image == &stroked)
            painter.drawPolyline(points);
          else
            DrawPolyLine(painter, points, 0, int(points.size()));
        }
        EXPECT_EQ(quick, stroked);
      }
}

// Lines drawn as filled columns leave the pixels the stroked lines leave:
// vertical ones either way up, of one pixel and longer, beside slanted and
// horizontal ones, in solid and dashed pens, see-through colours, a clip, a
// translation and with antialiasing.
TEST(PaintingHelpers, LinesHaveTheStrokedLinesPixels)
{
  const QLine lines[] = {QLine(4, 2, 4, 2),     QLine(7, 0, 7, 30),    QLine(9, 30, 9, 3),
                         QLine(12, -5, 12, 45), QLine(15, 6, 15, 7),   QLine(18, 7, 18, 6),
                         QLine(20, 3, 40, 9),   QLine(42, 12, 60, 12), QLine(299, 1, 299, 20)};
  for (Qt::PenStyle style : {Qt::SolidLine, Qt::DashLine})
    for (const QColor& color : {QColor(200, 40, 40), QColor(0, 0, 255, 128)})
      for (bool antialiased : {false, true}) {
        SCOPED_TRACE(testing::Message() << int(style) << " " << color.alpha() << " " << antialiased);
        QImage stroked(300, 40, QImage::Format_RGB32), quick(stroked.size(), stroked.format());
        for (QImage* image : {&stroked, &quick}) {
          image->fill(QColor(10, 20, 30));
          QPainter painter(image);
          painter.setRenderHint(QPainter::Antialiasing, antialiased);
          painter.setPen(QPen(color, 1, style, Qt::SquareCap, Qt::BevelJoin));
          painter.translate(1, 2);
          painter.setClipRect(QRect(0, 0, 290, 33));
          if (image == &stroked)
            painter.drawLines(lines, int(std::size(lines)));
          else
            DrawLines(painter, lines, int(std::size(lines)));
        }
        EXPECT_EQ(quick, stroked);
      }
  // The pen a colour sets, as the rulers set theirs.
  QImage stroked(300, 40, QImage::Format_RGB32), quick(stroked.size(), stroked.format());
  for (QImage* image : {&stroked, &quick}) {
    image->fill(Qt::white);
    QPainter painter(image);
    painter.setPen(QColor(90, 90, 90));
    if (image == &stroked)
      painter.drawLines(lines, int(std::size(lines)));
    else
      DrawLines(painter, lines, int(std::size(lines)));
  }
  EXPECT_EQ(quick, stroked);
}

// Opaque columns written straight into the pixels leave what the painter's
// lines leave, in each 32-bit format, inside no clip, a clip rectangle,
// an empty clip and a clip of two rectangles, with the image's edges
// cutting them; painters that blend, scale or move what they draw, other
// formats and see-through colours keep to the painter.
TEST(PaintingHelpers, LinesWrittenIntoThePixelsLikeThePainters)
{
  const QLine lines[] = {QLine(0, 0, 0, 39),    QLine(4, 2, 4, 2),   QLine(7, 30, 7, 0),
                         QLine(12, -5, 12, 45), QLine(15, 6, 15, 7), QLine(-1, 3, -1, 9),
                         QLine(20, 3, 40, 9),   QLine(41, 3, 41, 9), QLine(299, 1, 299, 38),
                         QLine(300, 1, 300, 38)};
  enum EState
  {
    kPlain,
    kHalfOpaque,
    kSource,
    kMoved,
    kScaled
  };
  const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                    QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16};
  for (QImage::Format format : formats)
    for (int clip = 0; clip < 4; ++clip)
      for (EState state : {kPlain, kHalfOpaque, kSource, kMoved, kScaled})
        for (const QColor& color : {QColor(200, 40, 40), QColor(0, 0, 255, 128)}) {
          // There the painter's own fills and strokes round a see-through
          // colour apart, whoever draws the columns.
          if (format == QImage::Format_RGB16 && state == kSource && color.alpha() != 255)
            continue;
          SCOPED_TRACE(testing::Message() << "format " << int(format) << ", clip " << clip << ", state "
                                          << int(state) << ", alpha " << color.alpha());
          QImage stroked(300, 40, format), quick(stroked.size(), stroked.format());
          for (QImage* image : {&stroked, &quick}) {
            image->fill(QColor(10, 20, 30, 200));
            QPainter painter(image);
            painter.setPen(color);
            if (clip == 1)
              painter.setClipRect(QRect(3, 4, 290, 20));
            else if (clip == 2)
              painter.setClipRect(QRect(50, 4, 0, 20));
            else if (clip == 3)
              painter.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(280, 20, 20, 20));
            if (state == kHalfOpaque)
              painter.setOpacity(0.5);
            else if (state == kSource)
              painter.setCompositionMode(QPainter::CompositionMode_Source);
            else if (state == kMoved)
              painter.translate(2, -3);
            else if (state == kScaled)
              painter.scale(1, 2);
            if (image == &stroked)
              painter.drawLines(lines, int(std::size(lines)));
            else
              DrawLines(painter, lines, int(std::size(lines)));
          }
          EXPECT_EQ(quick, stroked);
        }
}

// A painter whose engine is clipped to a region of its own (a widget's paint
// into its window's image, or into an image it is rendered into), which the
// painter's own clip does not tell: the lines leave the pixels outside it as
// they were.
TEST(PaintingHelpers, LinesStayInsideTheRegionTheEngineIsClippedTo)
{
  const QRegion region = QRegion(5, 5, 20, 10) + QRegion(40, 0, 10, 30);
  std::vector<QLine> lines;
  for (int x = 0; x < 60; x += 3)
    lines.emplace_back(x, 0, x, 29);
  QImage stroked(60, 30, QImage::Format_RGB32), quick(stroked.size(), stroked.format());
  for (QImage* image : {&stroked, &quick}) {
    image->fill(Qt::white);
    // The engine takes its region when a painter begins on it.
    image->paintEngine()->setSystemClip(region);
    QPainter painter(image);
    painter.setPen(QColor(200, 40, 40));
    if (image == &quick)
      DrawLines(painter, lines.data(), int(lines.size()));
    else
      painter.drawLines(lines.data(), int(lines.size()));
  }
  EXPECT_EQ(quick, stroked);
  EXPECT_EQ(quick.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(quick.pixel(6, 6), qRgb(200, 40, 40));
}
