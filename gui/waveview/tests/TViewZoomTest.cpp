/*
 * Checks the arithmetic that maps sample positions to pixel columns and back, and the zoom steps
 * built on it. The TViewZoom tests set a record through its setters and compare the conversions or
 * the stored fields. The ZoomGestures tests call free functions that pass the zoom as samples per
 * pixel in a double, where a smaller value means closer in; their result goes back into a record
 * through SetSamplesPerPixel.
 */
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/ZoomGestures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Zoom(100) puts 100 samples into one pixel; Zoom(0, 4) spreads one sample over 4 pixels.
TViewZoom Zoom(qint64 spp, int pps = 0)
{
  TViewZoom zoom;
  zoom.SetSteps(spp, pps);
  return zoom;
}

} // namespace

TEST(TViewZoom, ConversionsAtOneToOneZoomedOutAndZoomedIn)
{
  struct Case
  {
    TViewZoom zoom;
    qint64 pos, toPixel, toLastPixel;
    qint64 x, toSample, toSampleCeil, toSampleRem;
    const char* text;
  };
  // At 4 pixels per sample, sample 3 covers columns 12 to 15, so its last pixel is 3 x 4 + 3. At
  // 100 samples per pixel, column 2 covers samples 200 to 299, the values of PixelToSample and
  // PixelToSampleRem.
  const Case cases[] = {
      {Zoom(1), 123, 123, 123, 5, 5, 5, 5, "x 1: 1"},
      {Zoom(100), 199, 1, 1, 2, 200, 200, 299, "x 1: 100"},
      {Zoom(0, 4), 3, 12, 15, 15, 3, 4, 3, "x 4:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.zoom.SampleToPixel(c.pos), c.toPixel);
    EXPECT_EQ(c.zoom.SamplesToPixels(c.pos), c.toPixel);
    EXPECT_EQ(c.zoom.SampleToLastPixel(c.pos), c.toLastPixel);
    EXPECT_EQ(c.zoom.PixelToSample(c.x), c.toSample);
    EXPECT_EQ(c.zoom.PixelToSampleRem(c.x), c.toSampleRem);
    EXPECT_EQ(c.zoom.GetZoomText(), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(Zoom(0, 4).PixelToSampleCeil(13), 4);
  EXPECT_EQ(Zoom(100).PixelToSampleCeil(2), 200);
  EXPECT_EQ(Zoom(1).SampleToLastPixel(7), 7);
}

TEST(TViewZoom, NegativePositionsTruncateTowardZero)
{
  const TViewZoom zoom = Zoom(100);
  // Division drops the fraction: -150 / 100 gives -1 where rounding down would give -2, so samples
  // -99 to 99 share pixel 0.
  EXPECT_EQ(zoom.SampleToPixel(-150), -1);
  EXPECT_EQ(zoom.SampleToPixel(-99), 0);
  EXPECT_EQ(Zoom(0, 4).PixelToSample(-3), 0);
}

TEST(TViewZoom, UnsetRecordConvertsToZeroAndHasNoText)
{
  const TViewZoom zoom;
  EXPECT_FALSE(zoom.IsSet());
  EXPECT_EQ(zoom.SampleToPixel(1000), 0);
  EXPECT_EQ(zoom.PixelToSample(1000), 0);
  EXPECT_EQ(zoom.PixelToSampleCeil(1000), 0);
  EXPECT_EQ(zoom.PixelToSampleRem(1000), -1); // (x + 1) x 0 - 1: never a division
  EXPECT_TRUE(zoom.GetZoomText().isEmpty());
}

TEST(TViewZoom, SetSamplesPerPixelNormalisesOneToOne)
{
  struct Case
  {
    double v;
    double spp;
    qint64 sppInt;
    int pps;
  };
  // Above 1 the value is rounded to whole samples. Below 1 its reciprocal becomes whole pixels: 1
  // / 0.3 gives 3, but 1 / 0.8 gives 1, which is stored as one sample per pixel.
  const Case cases[] = {
      {-3, 1.0, 1, 0}, {0.3, 0.3, 0, 3}, {0.8, 1.0, 1, 0}, {2.5, 3.0, 3, 0}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    TViewZoom zoom = Zoom(7);
    EXPECT_TRUE(zoom.SetSamplesPerPixel(c.v));
    EXPECT_EQ(zoom.m_samplesPerPixel, c.spp);
    EXPECT_EQ(zoom.m_samplesPerPixelInt, c.sppInt);
    EXPECT_EQ(zoom.m_pixelsPerSample, c.pps);
  }
  TViewZoom same = Zoom(3);
  // 3.2 rounds to the 3 already set, so the call reports no change.
  EXPECT_FALSE(same.SetSamplesPerPixel(3.2));
}

TEST(TViewZoom, FitSamplesToPixelsStopsAtThirtyTwoPixelsPerSample)
{
  struct Case
  {
    qint64 samples;
    int pixels;
    TViewZoom expected;
  };
  // 1001 samples overrun 1000 pixels at one each, hence 2 per pixel; 300 samples could take 3.33
  // pixels each, cut to 3 so that they still fit.
  const Case cases[] = {
      {10, 1000, Zoom(0, 32)}, {1000, 1000, Zoom(1)},   {1001, 1000, Zoom(2)},
      {0, 0, Zoom(1)},         {300, 1000, Zoom(0, 3)}, {600, 1000, Zoom(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    TViewZoom zoom;
    zoom.FitSamplesToPixels(c.samples, c.pixels);
    EXPECT_EQ(zoom, c.expected);
  }
}

TEST(TViewZoom, EqualityTreatsNaNAsUnequal)
{
  TViewZoom a;
  a.m_samplesPerPixel = std::nan("");
  EXPECT_FALSE(a == a);
  EXPECT_TRUE(Zoom(5) == Zoom(5));
  EXPECT_FALSE(Zoom(5) == Zoom(0, 5));
}

TEST(ZoomGestures, StepZoomRoundsToSteps)
{
  struct Case
  {
    double current, amount, expected;
  };
  // 100 / 1.2 is 83.3, rounded to 83. From 1 the step lands on one over a whole number, hence 0.5.
  const Case cases[] = {
      {100, 1, 83}, {100, -1, 120}, {100, 2, 25},
      {1, 1, 0.5},  {100, 0, 111}, // 100 x 1.1 rounds up past 110 in doubles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_DOUBLE_EQ(StepZoom(1, c.current, c.amount), c.expected);
  }
  // Fine and coarse modes scale the amount before choosing the direction.
  EXPECT_DOUBLE_EQ(StepZoom(0, 100, 1), 98);
  EXPECT_DOUBLE_EQ(StepZoom(2, 100, 1), 40);
}

TEST(ZoomGestures, StepFromTheFinestZoomIsClampedBack)
{
  const double stepped = StepZoom(1, 1.0 / 32, 1);
  EXPECT_DOUBLE_EQ(stepped, 1.0 / 36);
  const double clamped = ClampZoomStep(1000000, 1000, stepped);
  EXPECT_DOUBLE_EQ(clamped, 1.0 / 32);
  TViewZoom zoom;
  zoom.SetSamplesPerPixel(clamped);
  EXPECT_EQ(zoom.m_pixelsPerSample, 32);
}

TEST(ZoomGestures, ClampZoomStepAndScaleZoomFactor)
{
  // A million samples over 1000 pixels allow at most 1000 per pixel. With no samples that limit is
  // 0 and wins over the floor of 1/32.
  EXPECT_DOUBLE_EQ(ClampZoomStep(1000000, 1000, 5000), 1000);
  EXPECT_DOUBLE_EQ(ClampZoomStep(1000000, 1000, 0.01), 1.0 / 32);
  EXPECT_DOUBLE_EQ(ClampZoomStep(0, 1000, 4), 0);
  EXPECT_DOUBLE_EQ(ScaleZoomFactor(1, 2, 1), 2.4);
  EXPECT_DOUBLE_EQ(ScaleZoomFactor(1, 2, 2), 4.5);
  EXPECT_DOUBLE_EQ(ScaleZoomFactor(1, 0.04, -10), 1.0 / 32);
}

TEST(ZoomGestures, RoundZoomToStepSkipsTheCurrentValue)
{
  EXPECT_DOUBLE_EQ(RoundZoomToStep(true, 10.5, 0), 10);
  EXPECT_DOUBLE_EQ(RoundZoomToStep(true, 10.5, 10), 9);
  // Upward from 0.4 the next step is 1/2, but that is the current zoom, so the result moves on to
  // 1.
  EXPECT_DOUBLE_EQ(RoundZoomToStep(false, 0.4, 0.5), 1);
  EXPECT_DOUBLE_EQ(RoundZoomToStep(true, 0.4, 0.5), 1.0 / 3);
}
