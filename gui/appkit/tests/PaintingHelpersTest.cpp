#include "gui/appkit/PaintingHelpers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

QImage Blank()
{
  QImage image(300, 5, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(10, 20, 30));
  return image;
}

} // namespace

// The quick forms of a horizontal line leave the pixels a stroked line
// leaves, for every pen style, both directions, lengths of one pixel up to
// past the cached pattern's first width, and a clip and a translation.
TEST(PaintingHelpers, AHorizontalLineHasTheStrokedLinesPixels)
{
  const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine, Qt::DashDotLine,
                                 Qt::DashDotDotLine};
  const struct
  {
    int x1, x2;
  } spans[] = {{5, 5}, {3, 120}, {120, 3}, {0, 299}, {17, 250}};
  for (Qt::PenStyle style : styles)
    for (const QColor& color : {QColor(200, 40, 40), QColor(0, 0, 255, 128)})
      for (const auto& span : spans) {
        SCOPED_TRACE(testing::Message()
                     << int(style) << " " << color.alpha() << " " << span.x1 << "-" << span.x2);
        QImage stroked = Blank(), quick = Blank();
        for (QImage* image : {&stroked, &quick}) {
          QPainter painter(image);
          painter.setPen(QPen(color, 1, style, Qt::SquareCap, Qt::BevelJoin));
          painter.translate(1, 1);
          painter.setClipRect(QRect(0, 0, 250, 3));
          if (image == &stroked)
            painter.drawLine(span.x1, 2, span.x2, 2);
          else
            DrawHorizontalLine(painter, span.x1, span.x2, 2);
        }
        EXPECT_EQ(quick, stroked);
      }
}
