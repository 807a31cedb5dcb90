#include "gui/waveview/KeptLabelLayouts.h"

#include "gui/appkit/KeptWhileTheApplicationLives.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <memory>

namespace {

// One label's layout; none for a text that drawText must draw itself.
struct TKeptLabel
{
  std::shared_ptr<QTextLayout> layout;
  qreal advance = 0;      // of the line, trailing spaces included
  qreal naturalWidth = 0; // of its glyphs, as drawText takes the text's bounds
  qreal height = 0;       // of its line, as drawText takes the text's bounds
};

// The labels of one font on one kind of device.
struct TKeptLabelFont
{
  QFont font;
  int dpiX = 0;
  int dpiY = 0;
  QHash<QString, TKeptLabel> labels;
};

// Rulers use a font or two; the oldest goes first.
constexpr size_t kKeptFonts = 4;
// Labels of every unit and zoom stay well below this; past it a font's
// labels start again.
constexpr int kKeptLabels = 1024;

// Made when the program loads, before anything that ends the application at
// exit (a test or fuzz sandbox) is set up, so that it is still there when
// the application's end forgets it.
std::array<TKeptLabelFont, kKeptFonts> g_keptFonts;

std::array<TKeptLabelFont, kKeptFonts>& KeptFonts()
{
  return g_keptFonts;
}

TKeptLabelFont& FontLabels(const QFont& font, const QPaintDevice& device)
{
  std::array<TKeptLabelFont, kKeptFonts>& kept = KeptFonts();
  static size_t next = 0;
  const int dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
  for (TKeptLabelFont& labels : kept)
    if (labels.dpiX == dpiX && labels.dpiY == dpiY && labels.font == font)
      return labels;
  TKeptLabelFont& labels = kept[next];
  next = (next + 1) % kept.size();
  labels = TKeptLabelFont{font, dpiX, dpiY, {}};
  return labels;
}

// Whether a text reads the same laid out as one plain line from its start:
// drawText treats white space at the start, line and paragraph breaks, tabs
// and other control characters, and mnemonics in its own ways.
bool PlainLine(const QString& text)
{
  if (text.isEmpty() || text.front().isSpace())
    return false;
  for (const QChar c : text) {
    const QChar::Category category = c.category();
    if (c == QLatin1Char('&') || category == QChar::Other_Control || category == QChar::Separator_Line ||
        category == QChar::Separator_Paragraph)
      return false;
  }
  return true;
}

// The single line drawText lays a text out in: shaped in the painter's font
// for its device, left to right, trailing spaces counted.
TKeptLabel LaidOut(QPainter& painter, const QString& text)
{
  if (!PlainLine(text))
    return {};
  auto layout = std::make_shared<QTextLayout>(text, painter.font(), painter.device());
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  option.setWrapMode(QTextOption::ManualWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) {
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
  }
  const bool single = line.isValid() && !layout->createLine().isValid();
  layout->endLayout();
  if (!single)
    return {};
  const QTextLine laid = layout->lineAt(0);
  // QTextLine::height() rounds up; drawText measures the line unrounded.
  return {layout, laid.horizontalAdvance(), laid.naturalTextWidth(), laid.ascent() + laid.descent()};
}

} // namespace

void DrawKeptRightAlignedLabel(QPainter& painter, const QRect& box, const QString& text)
{
  const auto drawn = [&] { painter.drawText(box, Qt::AlignRight | Qt::TextSingleLine, text); };
  const QFont& font = painter.font();
  if (!painter.device() || text.isEmpty() || painter.pen().style() == Qt::NoPen ||
      !KeptWhileTheApplicationLives<&ForgetKeptLabelLayouts>() ||
      painter.layoutDirection() != Qt::LeftToRight || font.underline() || font.overline() || font.strikeOut())
    return drawn();
  TKeptLabelFont& labels = FontLabels(font, *painter.device());
  auto found = labels.labels.constFind(text);
  if (found == labels.labels.constEnd()) {
    if (labels.labels.size() >= kKeptLabels)
      labels.labels.clear();
    found = labels.labels.insert(text, LaidOut(painter, text));
  }
  const TKeptLabel& label = *found;
  const QRectF area(box);
  if (!label.layout)
    return drawn();
  const QTextLine line = label.layout->lineAt(0);
  const QPointF at(area.x() + area.width() - label.advance, area.y());
  const QRectF bounds(area.x() + area.width() - label.naturalWidth, area.y(), label.naturalWidth,
                      label.height);
  if (area.contains(bounds)) {
    line.draw(&painter, at);
    return;
  }
  // Where the text's bounds leave the box (a text wider than it reaches out
  // to the left), drawText clips to the box.
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  line.draw(&painter, at);
  painter.restore();
}

void ForgetKeptLabelLayouts()
{
  for (TKeptLabelFont& labels : KeptFonts())
    labels = TKeptLabelFont();
}
