/*
 * Paints marker rows into a small image and checks the pixels and the magnets that the painting
 * adds. TMarkerRow holds the markers, the zoom and a magnet array over a fake scene, and its Paint
 * draws them from a given first frame. Refresh takes the array back to its fixed magnets, so it
 * belongs between two paints of the same row.
 */
#include "gui/waveview/RulerMarkers.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveMagnetArray.h"
#include "gui/waveview/tests/FakeMagnetScene.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TFakeMagnetScene Scene()
{
  TFakeMagnetScene scene;
  scene.visible = 4000;
  scene.length = 4000;
  scene.cursor = -5;                 // out of view
  scene.selEnd = scene.selStart - 1; // no selection
  return scene;
}

struct TMarkerRow
{
  TMarkerSequence markers;
  TViewZoom zoom;
  QImage image{400, 60, QImage::Format_RGB32};
  TFakeMagnetScene scene = Scene();
  // Built from the scene, which therefore has to be declared before it.
  TWaveMagnetArray magnets{scene};
  TRulerMarkerStyle style;

  TMarkerRow()
  {
    // Ten frames a pixel: frame 500 falls on x 50, 2000 on 200 and 2500 on 250, while 9000 would
    // be at 900, outside the 400 pixels.
    zoom.SetSteps(10, 0);
    markers.InsertSorted(std::make_unique<TMarker>("Intro", QString(), 500));
    markers.InsertSorted(std::make_unique<TMarker>("Verse", QString(), 2000, kMarkerLoopStart));
    markers.InsertSorted(std::make_unique<TMarker>("Hidden", QString(), 2500, kMarkerRegionStart));
    markers.InsertSorted(std::make_unique<TMarker>("Late", QString(), 9000));
    markers.SetVisibleTypes(~(1 << kMarkerRegionStart));
    style.lineColor = Qt::red;
    style.textColor = Qt::black;
    style.magnets = &magnets;
  }
  void Paint(frame_t first = 0)
  {
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintRulerMarkers(painter, QRect(0, 0, 400, 20), zoom, first, markers, style, nullptr);
  }
};

} // namespace

TEST(PaintRulerMarkers, LinesNamesAndMagnetsOfShownMarkersInView)
{
  TMarkerRow row;
  row.style.lineLength = 30;
  row.Paint();
  // Row 35 lies below the 20 pixel row, where only the line reaches.
  EXPECT_EQ(row.image.pixel(50, 35), qRgb(255, 0, 0));
  EXPECT_EQ(row.image.pixel(200, 35), qRgb(255, 0, 0));
  EXPECT_EQ(row.image.pixel(250, 35), qRgb(255, 255, 255)); // its type is hidden
  const auto& m = row.magnets.Magnets();
  ASSERT_EQ(m.size(), 7u); // the five fixed ones and two markers
  EXPECT_EQ(m[5].kind, TAbstractMagnetArray::kMarker);
  EXPECT_EQ(m[5].position, 500);
  EXPECT_EQ(m[5].rect.left(), 50);
  EXPECT_EQ(m[6].position, 2000);
  // The scene refreshes its magnets before each paint: the markers add
  // theirs again, once.
  row.magnets.Refresh(-1, false, nullptr);
  row.Paint();
  EXPECT_EQ(row.magnets.Magnets().size(), 7u);
  // A name is drawn to the right of its line, under the row.
  int dark = 0;
  // Starts right of the line at 50: pure red has a gray value of 87 and would count as dark.
  for (int x = 53; x < 80; ++x)
    for (int y = 20; y < 60; ++y)
      dark += qGray(row.image.pixel(x, y)) < 100;
  EXPECT_GT(dark, 0);
}

TEST(PaintRulerMarkers, WithoutLinesNoNames)
{
  TMarkerRow row;
  row.Paint();
  int dark = 0;
  for (int x = 53; x < 80; ++x)
    for (int y = 0; y < 60; ++y)
      dark += qGray(row.image.pixel(x, y)) < 100;
  EXPECT_EQ(dark, 0);
  // Without a line length the markers add no magnets either, and the five fixed ones remain.
  EXPECT_EQ(row.magnets.Magnets().size(), 5u);
}

TEST(PaintRulerMarkers, ScrolledPastEveryMarkerDrawsNothing)
{
  TMarkerRow row;
  row.style.lineLength = 30;
  // The view starts behind the last marker, at 9000.
  row.Paint(10000);
  EXPECT_EQ(row.image.pixel(0, 35), qRgb(255, 255, 255));
  EXPECT_EQ(row.magnets.Magnets().size(), 5u);
}
