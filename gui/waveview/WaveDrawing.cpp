#include "gui/waveview/WaveDrawing.h"

#include "foundation/dsp/VectorUnits.h"
#include "gui/appkit/PaintingHelpers.h"
#include "gui/appkit/TCommonFontSet.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <immintrin.h>
#include <vector>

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
  option.progress = int(progress * 10000);
  option.text = message;
  option.textVisible = true;
  option.textAlignment = Qt::AlignCenter;
  option.rect = QRect(area.left() + (area.width() - textWidth - 30) / 2,
                      area.top() + (area.height() - textHeight - 10) / 2, textWidth + 30, textHeight + 10);
  option.fontMetrics = metrics;
  painter.save();
  painter.setFont(font);
  QApplication::style()->drawControl(QStyle::CE_ProgressBar, &option, &painter);
  painter.restore();
}

namespace {

// Rows first to last of the bars: column k of each row (origin + k) takes
// its colour where the row lies from low[k] to high[k]. Four pixels a step.
void Sse2BarRows(QRgb* origin, qsizetype stride, int firstRow, int lastRow, const qint32* low,
                 const qint32* high, const QRgb* rgb, int n)
{
  for (int y = firstRow; y <= lastRow; ++y) {
    QRgb* row = origin + qsizetype(y) * stride;
    const __m128i at = _mm_set1_epi32(y);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
      const __m128i outside =
          _mm_or_si128(_mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low + k)), at),
                       _mm_cmpgt_epi32(at, _mm_loadu_si128(reinterpret_cast<const __m128i*>(high + k))));
      auto* pixels = reinterpret_cast<__m128i*>(row + k);
      const __m128i colour = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + k));
      _mm_storeu_si128(pixels, _mm_or_si128(_mm_and_si128(outside, _mm_loadu_si128(pixels)),
                                            _mm_andnot_si128(outside, colour)));
    }
    for (; k < n; ++k)
      if (low[k] <= y && y <= high[k])
        row[k] = rgb[k];
  }
}

// The same eight pixels a step, storing only the pixels inside the bars.
__attribute__((target("avx2"))) void Avx2BarRows(QRgb* origin, qsizetype stride, int firstRow, int lastRow,
                                                 const qint32* low, const qint32* high, const QRgb* rgb,
                                                 int n)
{
  const __m256i all = _mm256_set1_epi32(-1);
  for (int y = firstRow; y <= lastRow; ++y) {
    QRgb* row = origin + qsizetype(y) * stride;
    const __m256i at = _mm256_set1_epi32(y);
    int k = 0;
    for (; k + 8 <= n; k += 8) {
      const __m256i outside = _mm256_or_si256(
          _mm256_cmpgt_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(low + k)), at),
          _mm256_cmpgt_epi32(at, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(high + k))));
      _mm256_maskstore_epi32(reinterpret_cast<int*>(row + k), _mm256_xor_si256(outside, all),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgb + k)));
    }
    for (; k < n; ++k)
      if (low[k] <= y && y <= high[k])
        row[k] = rgb[k];
  }
}

// The same sixteen pixels a step, the store masked by the mask registers,
// which the processor writes at full speed where it masks the wider
// registers' stores in microcode.
__attribute__((target("avx512f"))) void Avx512BarRows(QRgb* origin, qsizetype stride, int firstRow,
                                                      int lastRow, const qint32* low, const qint32* high,
                                                      const QRgb* rgb, int n)
{
  for (int y = firstRow; y <= lastRow; ++y) {
    QRgb* row = origin + qsizetype(y) * stride;
    const __m512i at = _mm512_set1_epi32(y);
    int k = 0;
    for (; k + 16 <= n; k += 16) {
      const __mmask16 inside = _mm512_cmple_epi32_mask(_mm512_loadu_si512(low + k), at) &
                               _mm512_cmpge_epi32_mask(_mm512_loadu_si512(high + k), at);
      _mm512_mask_storeu_epi32(row + k, inside, _mm512_loadu_si512(rgb + k));
    }
    for (; k < n; ++k)
      if (low[k] <= y && y <= high[k])
        row[k] = rgb[k];
  }
}

// The clipped spans and colours of the first columns of the bars, eight
// columns a step, as the plain loop below takes them; the rows they reach
// widen firstRow and lastRow. Answers the columns done.
__attribute__((target("avx2"))) int Avx2BarSpans(const int* y1, const int* y2, const unsigned char* which,
                                                 int n, int top, int bottom, const QRgb colours[2],
                                                 qint32* lows, qint32* highs, QRgb* rgbs, int& firstRow,
                                                 int& lastRow)
{
  const __m256i topRow = _mm256_set1_epi32(top), bottomRow = _mm256_set1_epi32(bottom);
  const __m256i plain = _mm256_set1_epi32(int(colours[0])), chosen = _mm256_set1_epi32(int(colours[1]));
  __m256i first = _mm256_set1_epi32(firstRow), last = _mm256_set1_epi32(lastRow);
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y1 + k));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y2 + k));
    const __m256i low = _mm256_max_epi32(_mm256_min_epi32(a, b), topRow);
    const __m256i high = _mm256_min_epi32(_mm256_max_epi32(a, b), bottomRow);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lows + k), low);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(highs + k), high);
    const __m256i unselected =
        _mm256_cmpeq_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(which + k))),
                           _mm256_setzero_si256());
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(rgbs + k), _mm256_blendv_epi8(chosen, plain, unselected));
    // An empty span (low below high) leaves the rows as they are.
    const __m256i empty = _mm256_cmpgt_epi32(low, high);
    first = _mm256_min_epi32(first, _mm256_blendv_epi8(low, first, empty));
    last = _mm256_max_epi32(last, _mm256_blendv_epi8(high, last, empty));
  }
  alignas(32) qint32 firsts[8], lasts[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(firsts), first);
  _mm256_store_si256(reinterpret_cast<__m256i*>(lasts), last);
  for (int lane = 0; lane < 8; ++lane) {
    firstRow = std::min(firstRow, int(firsts[lane]));
    lastRow = std::max(lastRow, int(lasts[lane]));
  }
  return k;
}

} // namespace

void DrawColumnBarsIntoImage(QImage& image, const QRect& clip, int firstX, const int* y1, const int* y2,
                             const unsigned char* which, int count, const QRgb colours[2])
{
  const QRect area = clip & image.rect();
  if (area.isEmpty() || image.depth() != 32 || count <= 0)
    return;
  const int from = std::max(firstX, area.left()), to = std::min(firstX + count - 1, area.right());
  if (from > to)
    return;
  // Each column's clipped rows, from low to high; an empty column gets a
  // high above its low.
  const int n = to - from + 1;
  // Kept for the next call: a pane paints its lanes' bars one after the
  // other, of the same width.
  thread_local std::vector<qint32> lows, highs;
  thread_local std::vector<QRgb> rgbs;
  lows.resize(size_t(n));
  highs.resize(size_t(n));
  rgbs.resize(size_t(n));
  int firstRow = area.bottom() + 1, lastRow = area.top() - 1;
  int k = 0;
  if (UseAvx2())
    k = Avx2BarSpans(y1 + (from - firstX), y2 + (from - firstX), which + (from - firstX), n, area.top(),
                     area.bottom(), colours, lows.data(), highs.data(), rgbs.data(), firstRow, lastRow);
  for (; k < n; ++k) {
    const int i = from - firstX + k;
    const int low = std::max(std::min(y1[i], y2[i]), area.top());
    const int high = std::min(std::max(y1[i], y2[i]), area.bottom());
    lows[size_t(k)] = low;
    highs[size_t(k)] = high;
    rgbs[size_t(k)] = colours[which[i] ? 1 : 0];
    if (low <= high) {
      firstRow = std::min(firstRow, low);
      lastRow = std::max(lastRow, high);
    }
  }
  // Row by row: long bars of zoomed-out views touch every scan line, and a
  // scan line is one run of memory.
  QRgb* const origin = reinterpret_cast<QRgb*>(image.bits()) + from;
  const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
  if (UseAvx512())
    Avx512BarRows(origin, stride, firstRow, lastRow, lows.data(), highs.data(), rgbs.data(), n);
  else if (UseAvx2())
    Avx2BarRows(origin, stride, firstRow, lastRow, lows.data(), highs.data(), rgbs.data(), n);
  else
    Sse2BarRows(origin, stride, firstRow, lastRow, lows.data(), highs.data(), rgbs.data(), n);
}

namespace {

// One column of a one-pixel outline: the rows low to high (none when low is
// above high) and, in rare cases, one lone pixel below them.
struct TOutlineColumn
{
  int low = 0, high = -1;
  int lone = 0;
  bool hasLone = false;
};

// The pixels of column k of the outline through y[0..count-1], count >= 2.
// Each step to the next column draws its vertical run in this column and the
// next point alone in the next one; on top of that the painter's pen leaves
// out or adds a pixel at some joins. The rules were found by comparing with
// the painter's drawing over every polyline of up to five points with steps
// up to 12 rows, every three-point one with steps up to the limit and
// hundreds of thousands of long random ones; the tests keep that comparison.
TOutlineColumn OutlineColumn(const int* y, int count, int k)
{
  TOutlineColumn c;
  c.low = c.high = y[k];
  const bool last = k + 1 == count;
  const int out = last ? 0 : y[k + 1] - y[k]; // screen rows grow downwards
  if (out >= 2)
    c.high = y[k + 1] - 1;
  else if (out <= -2)
    c.low = y[k + 1] + 1;
  if (k >= 1 && !last) {
    // A flat step followed by a rise of two to four rows, or a one-row fall
    // followed by a rise of two or more, loses the point, unless the step
    // before was itself a rise of two or more.
    const int in = y[k] - y[k - 1];
    const bool afterRise = k >= 2 && y[k - 1] - y[k - 2] <= -2;
    if (!afterRise && ((in == 0 && out >= -4 && out <= -2) || (in == 1 && out <= -2)))
      c.high = y[k] - 1;
  }
  if (last && count >= 3 && y[k] - y[k - 1] == -2 && y[k - 1] - y[k - 2] >= 1)
    c.high = c.low - 1; // a last rise of exactly two after a fall loses the end point
  if (k + 2 < count && out >= 5) {
    // A fall of five or more into a flat step or a rise of five or more
    // reaches one row further in this column.
    const int next = y[k + 2] - y[k + 1];
    if (next == 0) {
      c.high = y[k + 1];
    } else if (next <= -5) {
      c.lone = y[k + 1] + 1;
      c.hasLone = true;
    }
  }
  return c;
}

// Sets n pixels one stride apart to the colour, four a step: steep outlines
// run many rows down a column.
void FillColumn(QRgb* pixel, qsizetype stride, int n, QRgb colour)
{
  for (; n >= 4; n -= 4, pixel += 4 * stride) {
    pixel[0] = colour;
    pixel[stride] = colour;
    pixel[2 * stride] = colour;
    pixel[3 * stride] = colour;
  }
  for (; n > 0; --n, pixel += stride)
    *pixel = colour;
}

} // namespace

bool DrawColumnOutlineIntoImage(QImage& image, const QRect& clip, int firstX, const int* y, int count,
                                const unsigned char* which, const QRgb colours[2], const bool shows[2])
{
  // The painter's pen clips lines at the image's edges and its steps of
  // many rows land their end a column early at some lengths: those stay
  // with the painter.
  const QImage::Format format = image.format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
       format != QImage::Format_ARGB32_Premultiplied) ||
      count < 2 || firstX < 0 || firstX + count > image.width())
    return false;
  // One pass without early exits, so that it runs in vector registers. The
  // steps are taken in unsigned arithmetic, which cannot overflow: one that
  // wraps has a point outside the image, and that refuses the outline.
  int topmost = y[0], bottommost = y[0];
  unsigned steepest = 0;
  for (int k = 1; k < count; ++k) {
    topmost = std::min(topmost, y[k]);
    bottommost = std::max(bottommost, y[k]);
    const unsigned step = unsigned(y[k]) - unsigned(y[k - 1]);
    steepest = std::max(steepest, std::min(step, 0u - step));
  }
  if (topmost < 0 || bottommost >= image.height() || steepest > unsigned(kOutlineStepLimit))
    return false;
  const QRect area = clip & image.rect();
  if (area.isEmpty())
    return true;
  const int from = std::max(firstX, area.left()), to = std::min(firstX + count - 1, area.right());
  const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
  QRgb* const origin = reinterpret_cast<QRgb*>(image.bits());
  // The outline's pixels lie on the rows of its points or on the one below
  // the lowest (a lone pixel); where the clip holds all of those, no column
  // needs clipping.
  const bool rowsInside = area.top() <= topmost && area.bottom() > bottommost;
  const auto write = [&](int x, int low, int high, QRgb rgb) {
    if (!rowsInside) {
      low = std::max(low, area.top());
      high = std::min(high, area.bottom());
    }
    if (low == high)
      origin[qsizetype(low) * stride + x] = rgb;
    else if (low < high)
      FillColumn(origin + qsizetype(low) * stride + x, stride, high - low + 1, rgb);
  };
  // Column by column: outline runs are short, so few pixels are touched.
  const int lastColumn = firstX + count - 1;
  for (int x = from; x <= to; ++x) {
    const int k = x - firstX;
    const int s = which[k] ? 1 : 0;
    if (!shows[s])
      continue;
    const QRgb rgb = colours[s];
    // A step of at most one row leaves its point alone in the column,
    // whatever lies around it: the joins' exceptions all follow steeper
    // steps or the end.
    if (x != lastColumn && std::abs(y[k + 1] - y[k]) <= 1) {
      write(x, y[k], y[k], rgb);
      continue;
    }
    const TOutlineColumn c = OutlineColumn(y, count, k);
    write(x, c.low, c.high, rgb);
    if (c.hasLone)
      write(x, c.lone, c.lone, rgb);
  }
  return true;
}

namespace {

// The row colours of one gradient, as the painter paints them.
struct TGradientStrip
{
  QRgb top = 0, bottom = 0;
  int firstRow = 0, lastRow = -1;
  QImage::Format format = QImage::Format_Invalid;
  QImage pixels; // one column, rows 0 to lastRow, painted from firstRow
};

// The strip of the gradient over the rows, painted on first use. A view
// paints a few lanes of two colour pairs, so a few strips are kept, the
// oldest going first.
const QImage& GradientStrip(const QColor& top, const QColor& bottom, int firstRow, int lastRow,
                            QImage::Format format)
{
  thread_local std::array<TGradientStrip, 8> strips;
  thread_local size_t next = 0;
  for (const TGradientStrip& strip : strips)
    if (strip.top == top.rgba() && strip.bottom == bottom.rgba() && strip.firstRow == firstRow &&
        strip.lastRow == lastRow && strip.format == format)
      return strip.pixels;
  TGradientStrip& strip = strips[next];
  next = (next + 1) % strips.size();
  strip = {top.rgba(), bottom.rgba(), firstRow, lastRow, format, QImage(1, lastRow + 1, format)};
  const QRect column(QPoint(0, firstRow), QPoint(0, lastRow));
  QPainter painter(&strip.pixels);
  GradientRectV(painter, top, bottom, column, column);
  return strip.pixels;
}

// Sets n pixels to the colour, sixteen a step.
void FillRow(QRgb* pixels, int n, QRgb colour)
{
  const __m128i four = _mm_set1_epi32(int(colour));
  int k = 0;
  for (; k + 16 <= n; k += 16) {
    auto* at = reinterpret_cast<__m128i*>(pixels + k);
    _mm_storeu_si128(at, four);
    _mm_storeu_si128(at + 1, four);
    _mm_storeu_si128(at + 2, four);
    _mm_storeu_si128(at + 3, four);
  }
  for (; k + 4 <= n; k += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + k), four);
  for (; k < n; ++k)
    pixels[k] = colour;
}

} // namespace

bool FillGradientIntoImage(QImage& image, const QColor& top, const QColor& bottom, const QRect& rect,
                           const QRect& clip)
{
  // The strip holds the rows in the image's own coordinates, where the
  // painter's gradient is laid out.
  if (image.depth() != 32 || top.alpha() != 255 || bottom.alpha() != 255 || rect.top() < 0)
    return false;
  const QRect area = rect & clip & image.rect();
  if (area.isEmpty())
    return true;
  const QImage& strip = GradientStrip(top, bottom, rect.top(), rect.bottom(), image.format());
  const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
  QRgb* const origin = reinterpret_cast<QRgb*>(image.bits());
  for (int y = area.top(); y <= area.bottom(); ++y)
    FillRow(origin + qsizetype(y) * stride + area.left(), area.width(),
            reinterpret_cast<const QRgb*>(strip.constScanLine(y))[0]);
  return true;
}

void DrawWaveCursor(QPainter& painter, const QRect& rect, const QColor& color)
{
  const int top = rect.top(), height = rect.height();
  painter.fillRect(QRect(rect.left() - 1, top, 1, height), QColor(255, 255, 255, 50));
  painter.fillRect(QRect(rect.right() + 1, top, 1, height), QColor(255, 255, 255, 50));
  painter.fillRect(QRect(rect.left() - 2, top, 1, height), QColor(255, 255, 255, 10));
  painter.fillRect(QRect(rect.right() + 2, top, 1, height), QColor(255, 255, 255, 10));
  painter.fillRect(rect, color);
}

void DrawPositionLine(QPainter& painter, int x, int y1, int y2)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.drawLine(x, y1, x, y2);
  painter.setPen(QPen(QColor(255, 255, 0, 50), 1));
  painter.drawLine(x - 1, y1, x - 1, y2);
  painter.drawLine(x + 1, y1, x + 1, y2);
  painter.restore();
}
