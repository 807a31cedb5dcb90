#include "gui/waveview/KeptTextLayouts.h"

#include "gui/appkit/KeptWhileTheApplicationLives.h"
#include "gui/appkit/PaintingHelpers.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStaticText>

#include <array>
#include <cstring>
#include <immintrin.h>

namespace {

// One text: its layout and, once drawn on a plain ground, its picture there.
struct TKeptText
{
  QStaticText layout;
  int draws = 0;
  bool boundsKnown = false;
  QRect canvas; // around the font's box of the text, from the baseline's left end
  QRect cut;    // the part of the canvas inside the clip the picture was drawn for
  QRect bounds; // of the pixels its glyphs touch there, the same way; empty: none
  QPainter::RenderHints boundsHints;
  QImage picture; // RGB32, the canvas with the text drawn over pictureGround
  QRgb pictureGround = 0;
  QPen picturePen;
};

} // namespace

// The layouts of one font.
struct TKeptFontLayouts
{
  QFont font;
  bool used = false;
  qreal ascent = 0;
  QHash<QString, TKeptText> texts;
  QHash<QString, int> advances;
};

namespace {

// A view's rulers share a font or two; a few fonts are kept, the oldest
// going first.
constexpr size_t kKeptFonts = 4;
// Labels of all zooms and scroll positions stay well below this; past it
// the font's layouts start again.
constexpr int kKeptTexts = 2048;
// Glyphs may reach beyond the font's bounding rectangle of a text by a
// pixel or two: the pixels a text touches are found within this margin.
constexpr int kGlyphMargin = 8;

// Made when the program loads, before anything that ends the application at
// exit (a test or fuzz sandbox) is set up, so that it is still there when
// the application's end forgets it.
std::array<TKeptFontLayouts, kKeptFonts> g_keptFonts;

std::array<TKeptFontLayouts, kKeptFonts>& KeptFonts()
{
  return g_keptFonts;
}

TKeptFontLayouts& LayoutsOf(const QFont& font)
{
  std::array<TKeptFontLayouts, kKeptFonts>& kept = KeptFonts();
  static size_t next = 0;
  for (TKeptFontLayouts& layouts : kept)
    if (layouts.used && layouts.font == font)
      return layouts;
  TKeptFontLayouts& layouts = kept[next];
  next = (next + 1) % kept.size();
  layouts = TKeptFontLayouts{font, true, QFontMetricsF(font).ascent(), {}, {}};
  return layouts;
}

// The image the painter paints into when a text's picture may stand for its
// drawing there: 32-bit plain pixels, untransformed, opaque, painted over,
// clipped to one rectangle at most.
QImage* PictureTarget(QPainter& painter, QRect& clip)
{
  // Fonts take their size from the image's resolution: the text's pictures
  // are drawn at the plain one.
  static const QImage plain(1, 1, QImage::Format_RGB32);
  QImage* image = PlainPixelsTarget(painter, clip);
  return image && image->format() == QImage::Format_RGB32 &&
                 image->dotsPerMeterX() == plain.dotsPerMeterX() &&
                 image->dotsPerMeterY() == plain.dotsPerMeterY()
             ? image
             : nullptr;
}

// Whether every pixel of the rectangle has the colour of its first one;
// four pixels a step, a row at a time.
bool PlainGround(const QImage& image, const QRect& rect, QRgb& ground)
{
  const uchar* const bits = image.constBits();
  const qsizetype stride = image.bytesPerLine();
  ground = reinterpret_cast<const QRgb*>(bits + qsizetype(rect.top()) * stride)[rect.left()];
  const __m128i four = _mm_set1_epi32(int(ground));
  const int width = rect.width();
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(bits + qsizetype(y) * stride) + rect.left();
    __m128i differing = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= width; x += 4)
      differing = _mm_or_si128(
          differing, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), four));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(differing, _mm_setzero_si128())) != 0xffff)
      return false;
    for (; x < width; ++x)
      if (row[x] != ground)
        return false;
  }
  return true;
}

// The pixels a text's glyphs touch on the part of its whole canvas a clip
// leaves, from the left end of its baseline: a black text over white changes
// every pixel any glyph covers at all. Empty where they reach an edge of the
// whole canvas.
QRect TouchedPixels(const QFont& font, qreal ascent, const QStaticText& layout, const QRect& whole,
                    const QRect& canvas, QPainter::RenderHints hints)
{
  QImage picture(canvas.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setRenderHints(hints);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawStaticText(QPointF(0, -ascent) - canvas.topLeft(), layout);
  }
  QRect touched;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      if (row[x] != 0xffffffffu)
        touched |= QRect(x, y, 1, 1);
  }
  // At a side the clip cuts, the glyphs are cut alike; at another one they
  // would need more margin.
  if (touched.isEmpty() || (touched.left() == 0 && canvas.left() == whole.left()) ||
      (touched.top() == 0 && canvas.top() == whole.top()) ||
      (touched.right() == canvas.width() - 1 && canvas.right() == whole.right()) ||
      (touched.bottom() == canvas.height() - 1 && canvas.bottom() == whole.bottom()))
    return {};
  return touched.translated(canvas.topLeft());
}

} // namespace

void TKeptTextLayouts::ForgetAll()
{
  for (TKeptFontLayouts& layouts : KeptFonts())
    layouts = TKeptFontLayouts();
}

TKeptTextLayouts::TKeptTextLayouts(const QFont& font)
    : m_font(font),
      m_kept(KeptWhileTheApplicationLives<&TKeptTextLayouts::ForgetAll>() ? &LayoutsOf(font) : nullptr)
{
}

void TKeptTextLayouts::Draw(QPainter& painter, const QPoint& baseline, const QString& text)
{
  if (!m_kept) {
    painter.drawText(baseline, text);
    return;
  }
  if (m_kept->texts.size() >= kKeptTexts)
    m_kept->texts.clear();
  auto found = m_kept->texts.find(text);
  if (found == m_kept->texts.end()) {
    TKeptText kept;
    kept.layout = QStaticText(text);
    kept.layout.setTextFormat(Qt::PlainText);
    kept.layout.prepare(QTransform(), m_kept->font);
    found = m_kept->texts.insert(text, kept);
  }
  // A laid-out text is placed by its top-left corner, one ascent above the
  // baseline.
  const QPointF topLeft(baseline.x(), baseline.y() - m_kept->ascent);
  // On a plain ground the text leaves the pixels its picture on that ground
  // holds: the picture is copied in when the ground under all of it is one
  // colour, as a ruler's row is between its ticks.
  // A text seen once may never come back: only its second drawing finds the
  // pixels it touches.
  TKeptText& kept = *found;
  const bool seenBefore = kept.draws++ > 0;
  if (seenBefore && !kept.boundsKnown) {
    kept.boundsKnown = true;
    kept.canvas = QFontMetrics(m_kept->font)
                      .boundingRect(text)
                      .adjusted(-kGlyphMargin, -kGlyphMargin, kGlyphMargin, kGlyphMargin);
  }
  QRect clip;
  QImage* target = seenBefore ? PictureTarget(painter, clip) : nullptr;
  // The picture is drawn on the part of the canvas inside the clip: where the
  // clip cuts the text, it cuts the picture's glyphs the same way.
  const QRect cut = target ? (kept.canvas.translated(baseline) & clip).translated(-baseline) : QRect();
  if (target && (cut != kept.cut || kept.boundsHints != painter.renderHints())) {
    kept.cut = cut;
    kept.boundsHints = painter.renderHints();
    kept.bounds = cut.isEmpty() ? QRect()
                                : TouchedPixels(m_kept->font, m_kept->ascent, kept.layout, kept.canvas, cut,
                                                kept.boundsHints);
    kept.picture = QImage();
  }
  const QRect area = kept.bounds.translated(baseline);
  QRgb ground = 0;
  if (!target || kept.bounds.isEmpty() || !PlainGround(*target, area, ground)) {
    painter.drawStaticText(topLeft, kept.layout);
    return;
  }
  if (kept.picture.isNull() || kept.pictureGround != ground || kept.picturePen != painter.pen()) {
    kept.picture = QImage(cut.size(), QImage::Format_RGB32);
    kept.picture.fill(ground);
    kept.pictureGround = ground;
    kept.picturePen = painter.pen();
    QPainter picture(&kept.picture);
    picture.setRenderHints(painter.renderHints());
    picture.setFont(m_kept->font);
    picture.setPen(painter.pen());
    picture.drawStaticText(QPointF(0, -m_kept->ascent) - cut.topLeft(), kept.layout);
  }
  const QPoint from = kept.bounds.topLeft() - cut.topLeft();
  for (int y = 0; y < area.height(); ++y)
    std::memcpy(reinterpret_cast<QRgb*>(target->scanLine(area.top() + y)) + area.left(),
                reinterpret_cast<const QRgb*>(kept.picture.constScanLine(from.y() + y)) + from.x(),
                size_t(area.width()) * sizeof(QRgb));
}

int TKeptTextLayouts::Advance(const QString& text)
{
  if (!m_kept)
    return QFontMetrics(m_font).horizontalAdvance(text);
  if (m_kept->advances.size() >= kKeptTexts)
    m_kept->advances.clear();
  auto found = m_kept->advances.find(text);
  if (found == m_kept->advances.end())
    found = m_kept->advances.insert(text, QFontMetrics(m_kept->font).horizontalAdvance(text));
  return *found;
}
