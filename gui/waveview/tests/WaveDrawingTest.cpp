#include "gui/waveview/WaveDrawing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace {

const QRgb kPaper = qRgb(255, 255, 255);
const QRgb kColours[2] = {qRgb(0, 0, 255), qRgb(0, 160, 0)};

// One outline drawn both ways: through a painter's one-pixel pen, one clip
// part per colour as the waveform painter splits it, and straight into the
// pixels. Columns first to last of the polyline take the second colour.
struct TOutlinePair
{
  QImage painted, written;
  bool accepted = false;

  TOutlinePair(QSize size, const QRect& clip, int firstX, const std::vector<int>& ys, int first = 1,
               int last = 0)
      : painted(size, QImage::Format_RGB32), written(size, QImage::Format_RGB32)
  {
    painted.fill(kPaper);
    written.fill(kPaper);
    const int count = int(ys.size());
    QPolygonF points;
    for (int i = 0; i < count; ++i)
      points << QPointF(firstX + i, ys[size_t(i)]);
    std::vector<unsigned char> which(ys.size());
    for (int i = 0; i < count; ++i)
      which[size_t(i)] = i >= first && i <= last;
    {
      QPainter painter(&painted);
      painter.setClipRect(clip);
      auto part = [&](const QRect& rect, QRgb colour) {
        if (rect.isEmpty())
          return;
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setPen(QPen(QColor(colour), 1));
        painter.drawPolyline(points);
        painter.restore();
      };
      const int from = firstX + std::max(first, 0), to = firstX + std::min(last, count - 1);
      if (from <= to) {
        part(QRect(QPoint(clip.left(), clip.top()), QPoint(from - 1, clip.bottom())), kColours[0]);
        part(QRect(QPoint(from, clip.top()), QPoint(to, clip.bottom())), kColours[1]);
        part(QRect(QPoint(to + 1, clip.top()), QPoint(clip.right(), clip.bottom())), kColours[0]);
      } else {
        part(clip, kColours[0]);
      }
    }
    const bool shows[2] = {true, true};
    accepted =
        DrawColumnOutlineIntoImage(written, clip, firstX, ys.data(), count, which.data(), kColours, shows);
  }

  // The first pixel that differs, for the failure message.
  std::string Difference() const
  {
    for (int y = 0; y < painted.height(); ++y)
      for (int x = 0; x < painted.width(); ++x)
        if (painted.pixel(x, y) != written.pixel(x, y))
          return std::to_string(x) + ", " + std::to_string(y) +
                 (written.pixel(x, y) == kPaper ? ": missing" : ": extra");
    return "none";
  }
};

std::string Describe(const std::vector<int>& ys)
{
  std::string s;
  for (int y : ys)
    s += std::to_string(y) + " ";
  return s;
}

} // namespace

// The joins where the painter's pen leaves out or adds a pixel sit at steps
// of 0, 1, 2, 4 and 5 rows either way: every polyline of four points with
// steps up to 6 rows, and three-point ones around the long-step limit.
TEST(WaveDrawing, OutlineJoinsLikeThePainter)
{
  std::vector<std::vector<int>> cases;
  for (int a = -6; a <= 6; ++a)
    for (int b = -6; b <= 6; ++b) {
      cases.push_back({30, 30 + a, 30 + a + b});
      for (int c = -6; c <= 6; ++c)
        cases.push_back({30, 30 + a, 30 + a + b, 30 + a + b + c});
    }
  const int steps[] = {-189, -188, -120, -7, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 7, 120, 188, 189};
  for (int a : steps)
    for (int b : steps)
      cases.push_back({400, 400 + a, 400 + a + b});
  for (const std::vector<int>& ys : cases) {
    const TOutlinePair pair(QSize(10, 800), QRect(0, 0, 10, 800), 2, ys);
    ASSERT_TRUE(pair.accepted) << Describe(ys);
    ASSERT_EQ(pair.painted, pair.written) << Describe(ys) << "at " << pair.Difference();
  }
}

// Long random outlines of every kind of step, clipped anywhere and split
// into two colours anywhere, give the painter's pixels.
TEST(WaveDrawing, RandomOutlinesLikeThePainter)
{
  std::mt19937 random(11);
  auto below = [&](int n) { return int(random() % unsigned(n)); };
  const QSize size(260, 300);
  const int reaches[] = {2, 6, 20, 120, kOutlineStepLimit};
  for (int round = 0; round < 3000; ++round) {
    const int count = 2 + below(round % 4 == 0 ? 250 : 12);
    const int reach = reaches[round % 5];
    std::vector<int> ys(static_cast<size_t>(count));
    int y = below(size.height());
    for (int& v : ys) {
      v = y;
      const int kind = below(10);
      const int step = kind < 3 ? 0 : kind < 5 ? below(3) - 1 : below(2 * reach + 1) - reach;
      y = std::clamp(y + step, 0, size.height() - 1);
    }
    const int firstX = below(size.width() - count + 1);
    const QRect clip = round % 3 == 0 ? QRect(QPoint(0, 0), size)
                                      : QRect(below(size.width()) - 20, below(size.height()) - 20,
                                              1 + below(size.width()), 1 + below(size.height()));
    const int first = below(count + 2) - 1;
    const TOutlinePair pair(size, clip, firstX, ys, first, first + below(count + 1));
    ASSERT_TRUE(pair.accepted) << Describe(ys);
    ASSERT_EQ(pair.painted, pair.written)
        << "round " << round << ": " << Describe(ys) << "at " << pair.Difference();
  }
}

// Clips whose top or bottom edge lies on the outline's highest or lowest
// row, or on the row below its lowest that a lone pixel reaches, cut the
// painter's pixels there and nowhere else.
TEST(WaveDrawing, OutlinesClippedAtTheirOuterRows)
{
  const std::vector<std::vector<int>> cases = {
      {30, 40, 30, 31, 29, 29}, // a lone pixel one row below the lowest point
      {30, 31, 30, 29, 30, 31}, // steps of at most one row only
      {30, 36, 36, 20, 21, 22}, // a fall into a flat step, a steep rise
  };
  for (const std::vector<int>& ys : cases) {
    const int topmost = *std::min_element(ys.begin(), ys.end());
    const int bottommost = *std::max_element(ys.begin(), ys.end());
    for (int top = topmost - 1; top <= topmost + 1; ++top)
      for (int bottom = bottommost - 1; bottom <= bottommost + 2; ++bottom) {
        const QRect clip(QPoint(0, top), QPoint(19, bottom));
        const TOutlinePair pair(QSize(20, 80), clip, 3, ys);
        ASSERT_TRUE(pair.accepted) << Describe(ys);
        ASSERT_EQ(pair.painted, pair.written)
            << Describe(ys) << "rows " << top << " to " << bottom << " at " << pair.Difference();
      }
  }
}

// Outlines the rules are not known for are refused, untouched, so the
// painter draws them; a hidden colour's columns are left out.
TEST(WaveDrawing, OutlinesLeftToThePainter)
{
  const struct
  {
    int firstX;
    std::vector<int> ys;
  } refused[] = {
      {2, {10}},                             // one point
      {2, {10, 10 + kOutlineStepLimit + 1}}, // a step beyond the limit
      {2, {10, -1, 10}},                     // above the image
      {2, {10, 300}},                        // below it
      {-1, {10, 11, 12}},                    // left of it
      {18, {10, 11, 12}},                    // past its right edge
      {2, {10, INT_MIN, INT_MAX}},           // steps beyond any integer
  };
  for (const auto& c : refused) {
    QImage image(20, 300, QImage::Format_RGB32);
    image.fill(kPaper);
    const QImage before = image;
    const std::vector<unsigned char> which(c.ys.size(), 0);
    const bool shows[2] = {true, true};
    EXPECT_FALSE(DrawColumnOutlineIntoImage(image, image.rect(), c.firstX, c.ys.data(), int(c.ys.size()),
                                            which.data(), kColours, shows))
        << Describe(c.ys);
    EXPECT_EQ(image, before);
  }
  QImage image(10, 40, QImage::Format_RGB32);
  image.fill(kPaper);
  const int ys[] = {5, 20, 20, 8};
  const unsigned char which[] = {0, 1, 1, 0};
  const bool shows[2] = {true, false};
  ASSERT_TRUE(DrawColumnOutlineIntoImage(image, image.rect(), 1, ys, 4, which, kColours, shows));
  EXPECT_EQ(image.pixel(1, 10), kColours[0]);
  for (int y = 0; y < 40; ++y) {
    EXPECT_EQ(image.pixel(2, y), kPaper) << y;
    EXPECT_EQ(image.pixel(3, y), kPaper) << y;
  }
  EXPECT_EQ(image.pixel(4, 8), kColours[0]);
}
