#include "gui/waveview/KeptTextLayouts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <array>

// The layouts of one font.
struct TKeptFontLayouts
{
  QFont font;
  bool used = false;
  qreal ascent = 0;
  QHash<QString, QStaticText> texts;
  QHash<QString, int> advances;
};

namespace {

// A view's rulers share a font or two; a few fonts are kept, the oldest
// going first.
constexpr size_t kKeptFonts = 4;
// Labels of all zooms and scroll positions stay well below this; past it
// the font's layouts start again.
constexpr int kKeptTexts = 2048;

TKeptFontLayouts& LayoutsOf(const QFont& font)
{
  thread_local std::array<TKeptFontLayouts, kKeptFonts> kept;
  thread_local size_t next = 0;
  for (TKeptFontLayouts& layouts : kept)
    if (layouts.used && layouts.font == font)
      return layouts;
  TKeptFontLayouts& layouts = kept[next];
  next = (next + 1) % kept.size();
  layouts = TKeptFontLayouts{font, true, QFontMetricsF(font).ascent(), {}, {}};
  return layouts;
}

} // namespace

TKeptTextLayouts::TKeptTextLayouts(const QFont& font) : m_kept(&LayoutsOf(font)) {}

void TKeptTextLayouts::Draw(QPainter& painter, const QPoint& baseline, const QString& text)
{
  if (m_kept->texts.size() >= kKeptTexts)
    m_kept->texts.clear();
  auto found = m_kept->texts.find(text);
  if (found == m_kept->texts.end()) {
    QStaticText layout(text);
    layout.setTextFormat(Qt::PlainText);
    layout.prepare(QTransform(), m_kept->font);
    found = m_kept->texts.insert(text, layout);
  }
  // A laid-out text is placed by its top-left corner, one ascent above the
  // baseline.
  painter.drawStaticText(QPointF(baseline.x(), baseline.y() - m_kept->ascent), *found);
}

int TKeptTextLayouts::Advance(const QString& text)
{
  if (m_kept->advances.size() >= kKeptTexts)
    m_kept->advances.clear();
  auto found = m_kept->advances.find(text);
  if (found == m_kept->advances.end())
    found = m_kept->advances.insert(text, QFontMetrics(m_kept->font).horizontalAdvance(text));
  return *found;
}
