/*
 * Draws the progress bar, cursor and position line through a QPainter, and writes vertical lines
 * straight into an image's pixels. The painter routines leave the painter's font, pen and render
 * hints as they found them.
 */
#include "wave/view/WaveDrawing.h"

#include "platform/zid/TCommonFontSet.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>

void DrawPeakFileProgress(QPainter& painter, const QRect& area, const QString& message, double progress)
{
  const QFont font = TCommonFontSet::Font(8, 0);
  const QFontMetrics metrics(font);
  const int textWidth = metrics.horizontalAdvance(message);
  const int textHeight = metrics.height();
  QStyleOptionProgressBar option;
  option.state = QStyle::State_Enabled;
  option.direction = QGuiApplication::layoutDirection();
  option.minimum = 0;
  option.maximum = 10000;
  // Progress is a fraction from 0 to 1, so 0.25 becomes 2500 of 10000.
  option.progress = int(progress * 10000);
  option.text = message;
  option.textVisible = true;
  option.textAlignment = Qt::AlignCenter;
  // The bar is 30 wider and 10 higher than the text, whatever the area's size. A text 100 wide in
  // an area 400 wide starting at 0 gives a bar 130 wide at 135.
  option.rect = QRect(area.left() + (area.width() - textWidth - 30) / 2,
                      area.top() + (area.height() - textHeight - 10) / 2, textWidth + 30, textHeight + 10);
  option.fontMetrics = metrics;
  painter.save();
  painter.setFont(font);
  QApplication::style()->drawControl(QStyle::CE_ProgressBar, &option, &painter);
  painter.restore();
}

void DrawVerticalLinesIntoImage(QImage& image, const QRect& clip, const QLine* lines, int count,
                                const QColor& color)
{
  const QRect area = clip & image.rect();
  // An empty area has to be turned away here because std::clamp needs its lower bound not above
  // the upper one, and the pixels are written as 32-bit values.
  if (area.isEmpty() || image.depth() != 32)
    return;
  const QRgb rgb = color.rgb(); // opaque
  // Counted in pixels, not bytes, so adding it to a pixel pointer moves down one row.
  const qsizetype stride = image.bytesPerLine() / 4;
  // bits() detaches an image that shares its pixels, so other copies of it keep their content.
  QRgb* bits = reinterpret_cast<QRgb*>(image.bits());
  for (int i = 0; i < count; ++i) {
    // Only x1 is read, so each line is taken as vertical.
    const int x = std::clamp(lines[i].x1(), area.left(), area.right());
    int y1 = std::clamp(lines[i].y1(), area.top(), area.bottom());
    int y2 = std::clamp(lines[i].y2(), area.top(), area.bottom());
    if (y1 > y2)
      std::swap(y1, y2);
    QRgb* pixel = bits + qsizetype(y1) * stride + x;
    // Both ends are painted: rows 10 to 30 are 21 pixels, two steps of eight and five single ones.
    int n = y2 - y1 + 1;
    // Eight pixels per step: bars of zoomed-out views are long.
    for (; n >= 8; n -= 8) {
      pixel[0] = rgb;
      pixel[stride] = rgb;
      pixel[2 * stride] = rgb;
      pixel[3 * stride] = rgb;
      pixel[4 * stride] = rgb;
      pixel[5 * stride] = rgb;
      pixel[6 * stride] = rgb;
      pixel[7 * stride] = rgb;
      pixel += 8 * stride;
    }
    for (; n > 0; --n, pixel += stride)
      *pixel = rgb;
  }
}

void DrawWaveCursor(QPainter& painter, const QRect& rect, const QColor& color)
{
  const int top = rect.top(), height = rect.height();
  // The glow lies outside the rectangle: for a cursor at column 100, one wide, it covers 98, 99,
  // 101 and 102. A repaint of the cursor has to include these columns.
  painter.fillRect(QRect(rect.left() - 1, top, 1, height), QColor(255, 255, 255, 50));
  painter.fillRect(QRect(rect.right() + 1, top, 1, height), QColor(255, 255, 255, 50));
  painter.fillRect(QRect(rect.left() - 2, top, 1, height), QColor(255, 255, 255, 10));
  painter.fillRect(QRect(rect.right() + 2, top, 1, height), QColor(255, 255, 255, 10));
  painter.fillRect(rect, color);
}

void DrawPositionLine(QPainter& painter, int x, int y1, int y2)
{
  painter.save();
  // Without antialiasing each line stays within one column, so x - 1, x and x + 1 do not blend
  // into each other.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.drawLine(x, y1, x, y2);
  painter.setPen(QPen(QColor(255, 255, 0, 50), 1));
  painter.drawLine(x - 1, y1, x - 1, y2);
  painter.drawLine(x + 1, y1, x + 1, y2);
  painter.restore();
}
