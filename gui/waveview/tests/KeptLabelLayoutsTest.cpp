#include "gui/waveview/KeptLabelLayouts.h"

#include "foundation/core/TextConstants.h"
#include "gui/appkit/TCommonFontSet.h"
#include "gui/waveview/LevelRulerLabels.h"

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Labels as the rulers show them, and texts that must take drawText's own
// way: white space at the start, a mnemonic, a tab, a line break.
std::vector<QString> Texts()
{
  std::vector<QString> texts{QStringLiteral("0"),
                             QStringLiteral("-6"),
                             QStringLiteral("-12.5"),
                             QStringLiteral("-0.25"),
                             QStringLiteral("32767"),
                             QStringLiteral("-32768"),
                             QStringLiteral("-100"),
                             QStringLiteral("50"),
                             QStringLiteral("-8388608"),
                             QStringLiteral("-oo"),
                             g_minusInfinite,
                             QStringLiteral(" 5"),
                             QStringLiteral("a&b"),
                             QStringLiteral("1\t2"),
                             QStringLiteral("1\n2"),
                             QStringLiteral("-00000000000000")};
  for (int unit = 0; unit <= 4; ++unit)
    for (const QString& value : {g_zero, g_minusInfinite})
      texts.push_back(LevelUnitPrefix(unit) + value);
  return texts;
}

// The boxes a ruler draws a text into: its labels' box, one too short for
// the font (drawText clips there), and one too narrow for the longer texts.
std::vector<QRect> Boxes(const QFont& font)
{
  const int h = QFontMetrics(font).boundingRect(QStringLiteral("-00000")).height();
  return {QRect(1, 7, 52, h), QRect(3, 30, 52, h - 4), QRect(1, 50, 14, h), QRect(2, 70 - h / 2, 40, h + 3)};
}

// A ground that shows every glyph pixel: a gradient over the rows.
void PaintGround(QPainter& painter, const QSize& size)
{
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, QColor(30, 60, 90));
  gradient.setColorAt(1, QColor(200, 210, 180));
  painter.fillRect(QRect(QPoint(0, 0), size), gradient);
}

using TDraw = std::function<void(QPainter&, const QRect&, const QString&)>;

void PlainDrawText(QPainter& painter, const QRect& box, const QString& text)
{
  painter.drawText(box, Qt::AlignRight | Qt::TextSingleLine, text);
}

// Every box of a text in a font, the second half under a clip that cuts
// through the first box, as a ruler's lane clips its labels.
void DrawAll(QPainter& painter, const QFont& font, const QColor& pen, const QString& text, const TDraw& draw)
{
  painter.setFont(font);
  painter.setPen(pen);
  const std::vector<QRect> boxes = Boxes(font);
  for (const QRect& box : boxes)
    draw(painter, box, text);
  painter.save();
  painter.setClipRect(QRect(0, 100 + boxes[0].top() + 3, 60, 5));
  for (const QRect& box : boxes)
    draw(painter, box.translated(0, 100), text);
  painter.restore();
}

// An image painted left to right, as widgets paint, or in the direction its
// texts take.
QImage Drawn(QImage::Format format, const QFont& font, const QColor& pen, const QString& text,
             const TDraw& draw, Qt::LayoutDirection direction = Qt::LeftToRight)
{
  QImage image(60, 200, format);
  QPainter painter(&image);
  painter.setLayoutDirection(direction);
  PaintGround(painter, image.size());
  DrawAll(painter, font, pen, text, draw);
  return image;
}

// A widget painting the texts: the painter's device is the widget, with the
// screen's resolution, as the rulers paint.
class TLabelWidget : public QWidget
{
public:
  QFont font;
  QString text;
  TDraw draw;

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    PaintGround(painter, size());
    DrawAll(painter, font, Qt::white, text, draw);
  }
};

QImage Grabbed(const QFont& font, const QString& text, const TDraw& draw)
{
  TLabelWidget widget;
  widget.setAttribute(Qt::WA_OpaquePaintEvent);
  widget.font = font;
  widget.text = text;
  widget.draw = draw;
  widget.resize(60, 200);
  return widget.grab().toImage();
}

} // namespace

TEST(KeptLabelLayouts, LabelsHaveTheVeryPixelsOfDrawTextInEveryFontFormatAndBox)
{
  std::vector<QFont> fonts;
  for (int number : {0, 1, 2, 4})
    for (int style : {0, 1, 2})
      fonts.push_back(TCommonFontSet::Font(number, style));
  QFont underlined = TCommonFontSet::Font(2);
  underlined.setUnderline(true);
  fonts.push_back(underlined);
  for (const QFont& font : fonts) {
    for (const QString& text : Texts()) {
      for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage expected = Drawn(format, font, Qt::black, text, PlainDrawText);
        // Laid out at the first drawing, then drawn from what was kept.
        for (int round = 0; round < 2; ++round)
          ASSERT_EQ(Drawn(format, font, Qt::black, text, DrawKeptRightAlignedLabel), expected)
              << font.toString().toStdString() << " \"" << text.toStdString() << "\" round " << round;
      }
      ASSERT_EQ(Drawn(QImage::Format_RGB32, font, Qt::black, text, DrawKeptRightAlignedLabel,
                      Qt::LayoutDirectionAuto),
                Drawn(QImage::Format_RGB32, font, Qt::black, text, PlainDrawText, Qt::LayoutDirectionAuto))
          << font.toString().toStdString() << " \"" << text.toStdString() << "\" in the texts' direction";
      ASSERT_EQ(Grabbed(font, text, DrawKeptRightAlignedLabel), Grabbed(font, text, PlainDrawText))
          << font.toString().toStdString() << " \"" << text.toStdString() << "\" in a widget";
    }
  }
}

TEST(KeptLabelLayouts, ForgettingAndManyTextsKeepThePixels)
{
  const QFont font = TCommonFontSet::Font(2);
  // Past the kept number of texts a font's labels start again.
  for (int i = 0; i < 1100; ++i) {
    const QString text = QString::number(i * 7 - 3000);
    if (i % 100 == 0 || i > 1090)
      ASSERT_EQ(Drawn(QImage::Format_RGB32, font, Qt::yellow, text, DrawKeptRightAlignedLabel),
                Drawn(QImage::Format_RGB32, font, Qt::yellow, text, PlainDrawText))
          << i;
    else {
      QImage scratch(60, 200, QImage::Format_RGB32);
      QPainter painter(&scratch);
      DrawAll(painter, font, Qt::yellow, text, DrawKeptRightAlignedLabel);
    }
  }
  ForgetKeptLabelLayouts();
  EXPECT_EQ(Drawn(QImage::Format_RGB32, font, Qt::yellow, QStringLiteral("-6"), DrawKeptRightAlignedLabel),
            Drawn(QImage::Format_RGB32, font, Qt::yellow, QStringLiteral("-6"), PlainDrawText));
}
