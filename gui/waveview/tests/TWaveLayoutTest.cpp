/*
 * Checks the geometry of the wave display, the cache that keeps its picture, and the drawing
 * routines. Layout tests fill in the edges, call SetBands or SetSceneBands to derive the bands,
 * and then ask for hits and rectangles. Cache tests follow the repaint flag and the pixel memory
 * through Prepare. Drawing tests paint into small images and read single pixels or compare whole
 * pictures with QPainter's result.
 */
#include "gui/waveview/TWaveLayout.h"
#include "foundation/dsp/VectorUnits.h"
#include "gui/waveview/TWaveImageCache.h"
#include "gui/waveview/WaveDrawing.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A two-band scene area: 0..400 wide, 30..230 high, divider at 129.
TWaveLayout TwoBands()
{
  TWaveLayout layout;
  layout.left = 0;
  layout.top = 30;
  layout.right = 400;
  layout.bottom = 230;
  layout.rulerHeight = 30;
  layout.rulerRowHeight = 14;
  // Must come last: the bands are derived from the edges set above. The divider is 30 + 200 / 2 -
  // 1 = 129.
  layout.SetBands(2);
  return layout;
}

} // namespace

TEST(TWaveLayout, BandsFollowTheIntegerFormulas)
{
  const TWaveLayout two = TwoBands();
  EXPECT_EQ(two.divider, 129);
  EXPECT_EQ(two.channelHeight, 89);
  EXPECT_EQ(two.halfHeight, 44);
  // A band starts 5 rows inside its lane: 30 + 5 here, and 129 + 5 for the second. The centre is
  // half the height further on, 35 + 44 = 79, and the quarter lines lie 22 to either side of it.
  EXPECT_EQ(two.bandTop[0], 35);
  EXPECT_EQ(two.upperQuarterLine[0], 57);
  EXPECT_EQ(two.centreLine[0], 79);
  EXPECT_EQ(two.lowerQuarterLine[0], 101);
  EXPECT_EQ(two.bandBottom[0], 123);
  EXPECT_EQ(two.bandTop[1], 134);
  TWaveLayout one = two;
  one.SetBands(1);
  EXPECT_EQ(one.divider, -1);
  EXPECT_EQ(one.channelHeight, 190);
  // Entries of bands that do not exist are set to -1, even when the layout had two bands before.
  EXPECT_EQ(one.bandTop[1], -1);
}

TEST(TWaveLayout, HitTestsOfLanesAndChannelMasks)
{
  const TWaveLayout two = TwoBands();
  struct Case
  {
    int x, y, lane, mask, single;
  };
  // Left and top edges belong to the area, right and bottom do not, and divider row 129 is in no
  // lane. Without the single-lane flag the outer half of a lane stands for its own channel and the
  // inner half for both: rows 79 to 179 give mask 3, apart from the divider, and row 180 gives 2
  // again.
  const Case cases[] = {
      {10, 30, 0, 1, 1},     {10, 78, 0, 1, 1},     {10, 79, 0, 3, 1},    {10, 129, -1, -1, -1},
      {10, 130, 1, 3, 2},    {10, 179, 1, 3, 2},    {10, 180, 1, 2, 2},   {10, 229, 1, 2, 2},
      {10, 230, -1, -1, -1}, {400, 50, -1, -1, -1}, {-1, 50, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(two.HitTestLane(QPoint(c.x, c.y)), c.lane);
    EXPECT_EQ(two.ChannelMaskAtPoint(QPoint(c.x, c.y), false), c.mask);
    EXPECT_EQ(two.ChannelMaskAtPoint(QPoint(c.x, c.y), true), c.single);
  }
}

TEST(TWaveLayout, ClipAreaCodesAndRectangles)
{
  TWaveLayout clip;
  clip.left = 100;
  clip.top = 20;
  clip.right = 300;
  clip.bottom = 120;
  clip.rulerHeight = 10;
  clip.bottomStripHeight = 8;
  clip.leftZoneWidth = 6;
  clip.rightZoneWidth = 6;
  clip.edgeSplitY = 70;
  clip.labelLeft = 110;
  clip.labelTop = 22;
  clip.labelRight = 160;
  clip.labelBottom = 34;
  clip.SetBands(1);
  struct Case
  {
    int x, y, code;
  };
  // The zones here are the ruler in rows 10 to 19, the strip in rows 112 to 119, and the sides in
  // columns 100 to 105 and 294 to 299, each side split at row 70. What remains is the body, with
  // one code for its upper and one for its lower half.
  const Case cases[] = {{120, 25, 128}, {150, 15, 2},  {150, 115, 4},   {102, 40, 8},     {102, 90, 16},
                        {297, 40, 32},  {297, 90, 64}, {150, 40, 1024}, {150, 100, 2048}, {99, 40, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(clip.HitTestClipArea(QPoint(c.x, c.y), true), c.code) << c.x << "," << c.y;
  // With the flag off the label is not looked for, and the same point counts as the upper body.
  EXPECT_EQ(clip.HitTestClipArea(QPoint(120, 25), false), 1024);
  const TWaveLayout two = TwoBands();
  EXPECT_EQ(two.HitTestClipArea(QPoint(200, 100), false), 256);
  EXPECT_EQ(two.HitTestClipArea(QPoint(200, 200), false), 512);
  EXPECT_EQ(two.GetLaneRect(0), QRect(0, 30, 400, 99));
  EXPECT_EQ(two.GetLaneRect(1), QRect(0, 130, 400, 100));
  EXPECT_EQ(two.RectFromArea2(), QRect(0, 0, 400, 30));
  EXPECT_EQ(two.RectFromArea(), QRect(0, 0, 400, 14));
  // The 30-row ruler is divided into a first row of 14 and the remaining 16.
  EXPECT_EQ(two.RectFromArea3(), QRect(0, 14, 400, 16));
  EXPECT_EQ(two.RectWithHeader(), QRect(0, 0, 400, 230));
  int t, b;
  two.LaneSpanForChannels(1, t, b);
  // QPoint merely pairs the two numbers. The bottom is exclusive, and a span for the lower lane
  // starts on the divider at 129, one row above that lane's rectangle.
  EXPECT_EQ(QPoint(t, b), QPoint(30, 129));
  two.LaneSpanForChannels(3, t, b);
  EXPECT_EQ(QPoint(t, b), QPoint(30, 230));
  two.LaneSpanForChannels(2, t, b);
  EXPECT_EQ(QPoint(t, b), QPoint(129, 230));
  two.LaneSpanForChannels(0, t, b);
  // An empty mask gives a bottom above 0 to no rows at all: top -1 and bottom 0 mark that there is
  // no span.
  EXPECT_EQ(QPoint(t, b), QPoint(-1, 0));
}

TEST(TWaveImageCache, RepaintsOnlyWhenWhatItShowsChanged)
{
  TWaveImageCache cache;
  TWaveImageCache::TState state;
  state.rangeEnd = 999;
  bool repaint = false;
  const int format = QImage::Format_RGB32;
  EXPECT_TRUE(cache.Prepare(false, format, QSize(100, 50), state, repaint));
  EXPECT_TRUE(repaint);
  ASSERT_NE(cache.ImageOrNull(), nullptr);
  EXPECT_TRUE(cache.Prepare(false, format, QSize(100, 50), state, repaint));
  EXPECT_FALSE(repaint);
  // The selection is still empty, so a different channel choice changes nothing on screen; it
  // matters once selectionEnd moves.
  state.selectedChannels = 2; // nothing selected: no change shown
  cache.Prepare(false, format, QSize(100, 50), state, repaint);
  EXPECT_FALSE(repaint);
  state.selectionEnd = 10;
  cache.Prepare(false, format, QSize(100, 50), state, repaint);
  EXPECT_TRUE(repaint);
  state.verticalZoom = 2;
  cache.Prepare(false, format, QSize(100, 50), state, repaint);
  EXPECT_TRUE(repaint);
  cache.MarkWaveImageDirty();
  cache.Prepare(false, format, QSize(100, 50), state, repaint);
  EXPECT_TRUE(repaint);
  cache.Prepare(false, format, QSize(100, 50), state, repaint);
  EXPECT_FALSE(repaint);
  // A widget of height 0 has no image and paints nothing.
  EXPECT_FALSE(cache.Prepare(false, format, QSize(100, 0), state, repaint));
  EXPECT_EQ(cache.ImageOrNull(), nullptr);
  // Format 0 paints into a pixmap.
  EXPECT_TRUE(cache.Prepare(false, 0, QSize(20, 20), state, repaint));
  // A null image does not mean failure here, since Prepare returned true; the caller has to go by
  // the return value.
  EXPECT_EQ(cache.ImageOrNull(), nullptr);
  EXPECT_TRUE(repaint);
}

TEST(TWaveImageCache, ANewCacheTakesTheMemoryOfOneThatWentButNeverAPictureStillHeld)
{
  const int format = QImage::Format_RGB32;
  const QSize size(64, 32);
  TWaveImageCache::TState state;
  state.rangeEnd = 999;
  bool repaint = false;
  const uchar* memory = nullptr;
  QImage held;
  {
    TWaveImageCache gone;
    ASSERT_TRUE(gone.Prepare(false, format, size, state, repaint));
    gone.ImageOrNull()->fill(Qt::red);
    // Kept only for comparing addresses after the cache is gone; it is never read through.
    // constBits() is used since bits() could detach the image and give another address.
    memory = gone.ImageOrNull()->constBits();
  }
  {
    // Same size and format: the same memory, painted anew all the same.
    TWaveImageCache next;
    ASSERT_TRUE(next.Prepare(false, format, size, state, repaint));
    // The state equals the one painted before, but the reused memory still holds the red of the
    // previous cache, so a new cache has to ask for a repaint.
    EXPECT_TRUE(repaint);
    EXPECT_EQ(next.ImageOrNull()->constBits(), memory);
    // Another size or format takes none of it.
    TWaveImageCache other;
    ASSERT_TRUE(other.Prepare(false, format, QSize(64, 33), state, repaint));
    EXPECT_NE(other.ImageOrNull()->constBits(), memory);
    TWaveImageCache argb;
    ASSERT_TRUE(argb.Prepare(false, QImage::Format_ARGB32_Premultiplied, size, state, repaint));
    EXPECT_NE(argb.ImageOrNull()->constBits(), memory);
    next.ImageOrNull()->fill(Qt::blue);
    // QImage shares its pixels on copying, so held and the cache now use the same buffer. The fill
    // comes before the copy because a fill afterwards would detach the cache's image.
    held = *next.ImageOrNull();
  }
  // A picture someone still holds stays as it is when the next cache paints.
  TWaveImageCache after;
  ASSERT_TRUE(after.Prepare(false, format, size, state, repaint));
  // The buffer had a second holder when its cache went, so it must not be handed on: painting
  // green into it would change the blue picture.
  EXPECT_NE(after.ImageOrNull()->constBits(), held.constBits());
  after.ImageOrNull()->fill(Qt::green);
  EXPECT_EQ(held.pixel(5, 5), QColor(Qt::blue).rgb());
}

TEST(WaveDrawing, ColumnBarsAreClippedAndColouredByColumn)
{
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QRgb colours[2] = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
  // Columns -2 to 4: two left of the clip, one upside down, one selected,
  // one wholly above the clip.
  const int y1[] = {0, 0, 18, 10, 7, 0, 9};
  const int y2[] = {30, 30, 2, 10, 12, 2, 9};
  const unsigned char which[] = {0, 0, 0, 1, 0, 0, 0};
  // The clip covers columns 0 to 3 and rows 4 to 15. With the first column at -2, array index 2
  // lands in column 0, where the bar from 18 up to 2 is cut to rows 4 to 15.
  DrawColumnBarsIntoImage(image, QRect(0, 4, 4, 12), -2, y1, y2, which, 7, colours);
  EXPECT_EQ(image.pixel(0, 4), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(0, 15), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(0, 3), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(0, 16), qRgb(255, 255, 255));
  // Both ends of a bar are drawn, so equal ends give one pixel, here in the second colour.
  EXPECT_EQ(image.pixel(1, 10), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(1, 9), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(2, 7), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(2, 12), qRgb(255, 0, 0));
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(image.pixel(3, y), qRgb(255, 255, 255)) << y; // above the clip: nothing
    EXPECT_EQ(image.pixel(4, y), qRgb(255, 255, 255)) << y; // right of the clip
  }
  DrawColumnBarsIntoImage(image, QRect(), 0, y1, y2, which, 7, colours);
  EXPECT_EQ(image.pixel(6, 10), qRgb(255, 255, 255));
}

// Written bars are the painter's one-pixel lines, in either register width,
// for runs of columns around the widths, clipped on every side.
TEST(WaveDrawing, ColumnBarsLikeThePainterInEveryRegisterWidth)
{
  // A fixed seed gives the same bars on each run, so a mismatch can be repeated.
  std::mt19937 random(7);
  const QRgb colours[2] = {qRgb(200, 20, 20), qRgb(20, 20, 200)};
  for (bool avx2 : {true, false}) {
    AllowAvx2(avx2);
    for (int count : {1, 3, 4, 7, 8, 9, 15, 16, 17, 61}) {
      std::vector<int> y1(static_cast<size_t>(count)), y2(y1.size());
      std::vector<unsigned char> which(y1.size());
      for (size_t i = 0; i < y1.size(); ++i) {
        // Ends run from -10 to 49, past both the top and the bottom of the 40-row image, and in
        // either order.
        y1[i] = int(random() % 60) - 10;
        y2[i] = int(random() % 60) - 10;
        which[i] = random() % 3 == 0;
      }
      // Columns start at 2. Under the second clip, which covers columns 5 to 34, runs of 1 and 3
      // columns lie wholly outside, and the run of 61 is cut on both sides.
      for (const QRect& clip : {QRect(0, 0, 80, 40), QRect(5, 3, 30, 31)}) {
        SCOPED_TRACE(testing::Message()
                     << (avx2 ? "AVX2" : "SSE2") << ", " << count << " columns, clip x " << clip.x());
        QImage expected(80, 40, QImage::Format_RGB32), written(expected.size(), expected.format());
        expected.fill(qRgb(250, 250, 240));
        written.fill(qRgb(250, 250, 240));
        {
          QPainter painter(&expected);
          painter.setClipRect(clip);
          for (int i = 0; i < count; ++i) {
            painter.setPen(QPen(QColor(colours[which[size_t(i)]]), 1));
            painter.drawLine(2 + i, y1[size_t(i)], 2 + i, y2[size_t(i)]);
          }
        }
        DrawColumnBarsIntoImage(written, clip, 2, y1.data(), y2.data(), which.data(), count, colours);
        EXPECT_EQ(written, expected);
      }
    }
  }
  // Leaves AVX2 allowed for the tests that follow. The EXPECT checks above do not leave the
  // function on a mismatch, so this line is still reached.
  AllowAvx2(true);
}

TEST(WaveDrawing, CursorGlowColumns)
{
  QImage image(30, 10, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  DrawWaveCursor(painter, QRect(10, 0, 2, 10), Qt::red);
  painter.end();
  EXPECT_EQ(image.pixel(10, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(11, 5), qRgb(255, 0, 0));
  // On black the red value is the glow's strength: 50 of 255 beside the cursor, 10 one column
  // further out, and nothing beyond that.
  for (int x : {9, 12})
    EXPECT_EQ(qRed(image.pixel(x, 5)), 50) << x;
  for (int x : {8, 13})
    EXPECT_EQ(qRed(image.pixel(x, 5)), 10) << x;
  EXPECT_EQ(image.pixel(7, 5), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(14, 5), qRgb(0, 0, 0));
}

TEST(WaveDrawing, PositionLineAndProgressBar)
{
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawPositionLine(painter, 50, 0, 59);
  DrawPeakFileProgress(painter, QRect(0, 0, 200, 60), QStringLiteral("Creating peak file"), 0.5);
  painter.end();
  EXPECT_EQ(image.pixel(50, 0), qRgb(0, 0, 0)); // the dash starts drawn
  EXPECT_NE(image.pixel(49, 30), qRgb(255, 255, 255));
  // The bar is centred: drawn across the middle row, the corners stay.
  int drawn = 0;
  for (int x = 60; x < 140; ++x)
    drawn += image.pixel(x, 30) != qRgb(255, 255, 255);
  // A loose bound: 80 columns are looked at and more than 10 must differ from white, so the exact
  // look of the bar is left open.
  EXPECT_GT(drawn, 10);
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(TWaveLayout, AFileOfSixChannelsGetsSixBandsThatShareTheArea)
{
  TWaveLayout six;
  six.top = 30;
  six.right = 400;
  six.bottom = 630; // 600 pixels: 100 for each band
  // Each band gets 600 / 6 = 100 rows, which puts the dividers at 129, 229 and so on up to 529.
  six.SetSceneBands(6);
  EXPECT_EQ(six.bandCount, 6);
  EXPECT_EQ(six.divider, 129);
  EXPECT_EQ(six.channelHeight, 90);
  for (int band = 0; band < 6; ++band) {
    SCOPED_TRACE(band);
    const QRect lane = six.GetLaneRect(band);
    EXPECT_EQ(lane.top(), band == 0 ? 30 : 30 + 100 * band);
    // QRect::bottom() is the last row inside, hence the + 1. A lane ends where its divider starts;
    // the last has none below it and runs to the edge at 630.
    EXPECT_EQ(lane.bottom() + 1, band == 5 ? 630 : 129 + 100 * band);
    EXPECT_EQ(six.bandTop[band], (band == 0 ? 30 : 29 + 100 * band) + 5);
    EXPECT_EQ(six.centreLine[band], six.bandTop[band] + 45);
    EXPECT_EQ(six.HitTestLane(QPoint(10, lane.center().y())), band);
    EXPECT_EQ(six.ChannelMaskAtPoint(QPoint(10, lane.center().y()), true), 1 << band);
    // Without the single-lane flag, the middle row of any of the six lanes stands for all six
    // channels.
    EXPECT_EQ(six.ChannelMaskAtPoint(QPoint(10, lane.center().y()), false), 0x3f);
  }
  EXPECT_EQ(six.HitTestLane(QPoint(10, 229)), -1); // a divider
  EXPECT_EQ(six.bandTop[6], -1);
  int top = 0, bottom = 0;
  // Bits 2 and 3 are set, so the span runs from the divider above band 2, 29 + 200, to the one
  // below band 3, 29 + 400.
  six.LaneSpanForChannels(0x0c, top, bottom); // the third and fourth
  EXPECT_EQ(top, 229);
  EXPECT_EQ(bottom, 429);
  six.LaneSpanForChannels(0x3f, top, bottom);
  EXPECT_EQ(top, 30);
  EXPECT_EQ(bottom, 630);
  // Two bands keep their formulas, however the area is split.
  TWaveLayout two = six;
  two.SetSceneBands(2);
  EXPECT_EQ(two.divider, 329);
  EXPECT_EQ(two.channelHeight, 290);
  EXPECT_EQ(two.bandTop[1], 334);
  EXPECT_EQ(two.HitTestLane(QPoint(10, 400)), 1);
  // A low area (the overview) keeps a drawing height for every band.
  TWaveLayout low = six;
  low.bottom = 90;
  low.SetSceneBands(6);
  // 60 rows leave 10 for each band. In the tall area above a band drew in 90 of its 100 rows;
  // taking the same 10 off here would leave nothing, so a minimum has to apply.
  EXPECT_GT(low.channelHeight, 5);
}
