/*
 * Paints an envelope onto a small image and checks both the pixels and the geometry kept in the
 * cache. TEnvelopePaint joins layout, zoom, envelopes and cache into one paint input, which a test
 * changes between paints. The cache outlives a paint, so after moving points or switching the
 * drawing style a test must set its rebuild flag to see the change.
 */
#include "gui/waveview/EnvelopeOverlay.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveLayout.h"
#include "gui/waveview/WaveformPainter.h"
#include "gui/widgets/TAppPixmaps.h"
#include "model/audio/TEnvelope.h"

#include <QImage>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Envelopes over a white one-band area without a document.
struct TEnvelopePaint
{
  TWaveColorScheme scheme;
  TWaveLayout layout;
  TViewZoom zoom;
  TEnvelopeSet envelopes{1};
  TEnvelopeCache cache;
  QImage image{400, 120, QImage::Format_RGB32};
  // Holds pointers to the members above, so a copied object would still paint from the original's
  // data.
  TWaveformPaintInput in;

  TEnvelopePaint()
  {
    layout.right = 400;
    layout.bottom = 120;
    layout.SetBands(1);
    // At 10 frames a pixel the 400 columns show frames 0 to 3999, and the last point at 3000 falls
    // on column 300.
    zoom.SetSteps(10, 0);
    envelopes[0].SetFunction(2);
    envelopes[0].InitFlatPoints(3000);
    in.area = &layout;
    in.scheme = &scheme;
    in.zoom = &zoom;
    in.update = QRect(0, 0, 400, 120);
    in.envelopes = &envelopes;
    in.envelopeCache = &cache;
    // Without backgrounds the image stays white, so a dark pixel comes from the envelope.
    in.drawBackgrounds = false;
    in.rangeStart = 0;
    in.rangeEnd = 3999;
  }
  void Paint()
  {
    image.fill(Qt::white);
    QPainter painter(&image);
    // The painter lives only for this call, so the pointer is set anew for each paint.
    in.painter = &painter;
    PaintWaveform(in);
  }
  // The row of value v in the single band.
  int Row(double v) const { return layout.bandBottom[0] - int(v * layout.halfHeight); }
  bool DarkAt(int x, int y) const { return qGray(image.pixel(x, y)) < 128; }
};

} // namespace

TEST(EnvelopeOverlay, DrawsTheLineBetweenPointsAndKeepsItUntilRebuilt)
{
  TEnvelopePaint p;
  p.Paint();
  EXPECT_TRUE(p.DarkAt(150, p.Row(1.0)));
  EXPECT_FALSE(p.DarkAt(350, p.Row(1.0))); // past the last point at 3000
  ASSERT_EQ(p.cache.records.size(), 1u);
  EXPECT_EQ(p.cache.records[0].firstPoint, 0);
  EXPECT_EQ(p.cache.records[0].handlePoints.size(), 2);
  EXPECT_FALSE(p.cache.rebuild);

  // A point moved without the rebuild flag draws the old geometry.
  p.envelopes[0].Points()[1].value = 0.5f;
  p.Paint();
  EXPECT_EQ(p.cache.records[0].handlePoints[1].y(), p.Row(1.0));
  p.cache.rebuild = true;
  p.Paint();
  EXPECT_EQ(p.cache.records[0].handlePoints[1].y(), p.Row(0.5));
}

TEST(EnvelopeOverlay, HiddenEnvelopesAndNarrowAreas)
{
  TEnvelopePaint p;
  p.envelopes[0].SetFlags(0);
  p.Paint();
  EXPECT_TRUE(p.cache.records.empty());
  EXPECT_FALSE(p.DarkAt(150, p.Row(1.0)));

  TEnvelopePaint narrow;
  narrow.Paint();
  ASSERT_FALSE(narrow.cache.records.empty());
  // The first paint has filled the cache, so the empty records below show that a paint that is too
  // narrow discards old geometry.
  narrow.layout.right = 19;
  narrow.Paint();
  EXPECT_TRUE(narrow.cache.records.empty());
  EXPECT_FALSE(narrow.cache.rebuild);
}

TEST(EnvelopeOverlay, HandlesStartAtThePointBeforeTheRange)
{
  TEnvelopePaint p;
  p.envelopes[0].InsertPoint(1000, 0, 0.5f);
  p.envelopes[0].InsertPoint(2000, 0, 1.5f);
  p.in.rangeStart = 1500; // between the points at 1000 and 2000
  p.in.rangeEnd = 1500 + 3999;
  p.Paint();
  const TEnvelopePolyline& record = p.cache.records[0];
  // Point 1 is at frame 1000, 500 frames before the range, which puts it at column -50. It is kept
  // so that the line enters the left edge at the right height.
  EXPECT_EQ(record.firstPoint, 1);
  EXPECT_EQ(record.handlePoints.first().x(), -50);
  EXPECT_EQ(record.handlePoints.first().y(), p.Row(0.5));
  EXPECT_TRUE(p.DarkAt(50, p.Row(1.5)));
  // With the application's images every editable point gets its handle.
  TAppPixmaps pixmaps;
  p.in.pixmaps = &pixmaps;
  p.cache.rebuild = true;
  // The next paint fills the image anew, so the picture without handles is copied first. The
  // compared square is centred on the point at frame 2000, column 50.
  const QImage withoutIcons = p.image.copy();
  p.Paint();
  EXPECT_NE(p.image.copy(QRect(46, p.Row(1.5) - 4, 9, 9)),
            withoutIcons.copy(QRect(46, p.Row(1.5) - 4, 9, 9)));
}

TEST(EnvelopeOverlay, EditorsDrawTheCurveTableInTheirColour)
{
  TEnvelopePaint p;
  p.envelopes[0].SetFunction(kEnvelopePan);
  p.envelopes[0].InsertPoint(1000, 0, 0.2f);
  p.envelopes[0].InsertPoint(2000, 0, 1.8f);
  p.envelopes[0].ToggleSmoothing(0);
  // The column where the curve lies farthest from the straight lines (10
  // frames a pixel).
  auto linear = [](double f) {
    return f <= 1000   ? 1 - 0.8 * f / 1000
           : f <= 2000 ? 0.2 + 1.6 * (f - 1000) / 1000
                       : 1.8 - 0.8 * (f - 2000) / 1000;
  };
  int x = 0, straight = 0, smoothed = 0;
  // Stays off columns 0 and 300, where the end points lie.
  for (int column = 20; column < 280; ++column) {
    const int a = p.Row(linear(column * 10.0)), b = p.Row(p.envelopes[0].ValueAt(column * 10.0));
    if (std::abs(a - b) > std::abs(straight - smoothed))
      x = column, straight = a, smoothed = b;
  }
  // The two lines must be at least 4 rows apart, or the tolerance of one row in darkNear could
  // take one for the other.
  ASSERT_GT(std::abs(smoothed - straight), 3);
  auto darkNear = [&](int y) { return p.DarkAt(x, y - 1) || p.DarkAt(x, y) || p.DarkAt(x, y + 1); };
  p.Paint();
  EXPECT_TRUE(darkNear(straight)) << "point to point";
  p.in.envelopeCurves = true;
  p.in.envelopeColor = QColor(200, 0, 0);
  p.cache.rebuild = true;
  p.Paint();
  EXPECT_FALSE(darkNear(straight));
  bool red = false;
  // Strong red with little green rules out both the white ground and a black line.
  for (int dy = -1; dy <= 1; ++dy)
    red |= QColor(p.image.pixel(x, smoothed + dy)).red() > 150 &&
           QColor(p.image.pixel(x, smoothed + dy)).green() < 80;
  EXPECT_TRUE(red);
}
