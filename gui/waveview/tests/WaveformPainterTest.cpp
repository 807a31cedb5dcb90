#include "gui/waveview/WaveformPainter.h"
#include "foundation/dsp/VectorUnits.h"
#include "gui/viewbase/TWaveColorScheme.h"
#include "gui/waveview/TPeakBuffer.h"
#include "gui/waveview/TViewZoom.h"
#include "gui/waveview/TWaveLayout.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/waveview/tests/FakePeakDocument.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QRgb kBack = qRgb(255, 255, 255);
const QRgb kWave = qRgb(255, 0, 0);
const QRgb kOutline = qRgb(0, 0, 255);
const QRgb kSelected = qRgb(0, 160, 0);
const QRgb kLowerWave = qRgb(200, 0, 200);

// A plain scheme: white lanes, red bars, blue outline, green selection, no
// axis or level lines, so every probe sees only the waveform.
TWaveColorScheme PlainScheme()
{
  TWaveColorScheme scheme;
  for (TWaveChannelColors& lane : scheme.lanes) {
    lane.backTop = lane.backBottom = TStateColors(QColor(kBack), QColor(kBack), QColor(kBack));
    lane.wave = TStateColors(QColor(kWave), QColor(kSelected), QColor(kWave));
    lane.waveOutline = TStateColors(QColor(kOutline), QColor(kSelected), QColor(kOutline));
    lane.axis = Qt::transparent;
    lane.levelLines = Qt::transparent;
  }
  scheme.lanes[1].wave.nor = QColor(kLowerWave);
  scheme.laneSeparator = Qt::transparent;
  return scheme;
}

// Alternating samples of +a and -a: every column spans [-a, a].
std::vector<float> Square(frame_t frames, float a)
{
  std::vector<float> s(static_cast<size_t>(frames));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = i % 2 ? -a : a;
  return s;
}

struct TPaint
{
  TFakePeakDocument doc;
  TWaveColorScheme scheme = PlainScheme();
  TWaveLayout layout;
  TViewZoom zoom;
  TPeakBuffer peaks{-1, false};
  QImage image{400, 220, QImage::Format_RGB32};
  TWaveformPaintInput in;

  TPaint(int bands, int shown)
  {
    layout.right = 400;
    layout.bottom = 220;
    layout.SetBands(bands);
    in.area = &layout;
    in.scheme = &scheme;
    in.zoom = &zoom;
    in.peaks = &peaks;
    in.document = &doc;
    in.update = QRect(0, 0, 400, 220);
    in.shownChannels = shown;
  }
  void Paint(bool intoImage = true)
  {
    image.fill(Qt::black);
    QPainter painter(&image);
    in.painter = &painter;
    in.image = intoImage ? &image : nullptr;
    in.rangeEnd = in.rangeStart + zoom.PixelToSampleRem(399);
    PaintWaveform(in);
  }
  QRgb At(int x, int y) const { return image.pixel(x, y); }
};

} // namespace

TEST(PaintWaveform, BarsAboveEightSamplesPerPixelAndAPolylineAtEight)
{
  for (bool intoImage : {true, false}) {
    TPaint p(1, 1);
    p.doc.UseWhole(p.doc.AddFile({Square(20000, 0.5f)}));
    p.zoom.SetSteps(9, 0);
    p.Paint(intoImage);
    const int centre = p.layout.centreLine[0];
    EXPECT_EQ(p.At(100, centre + 10), kWave); // inside the bar
    EXPECT_EQ(p.At(100, p.layout.bandTop[0] + 2), kBack);
    p.zoom.SetSteps(8, 0);
    p.Paint(intoImage);
    EXPECT_EQ(p.At(100, centre + 10), kOutline); // the polyline's vertical stroke
  }
}

TEST(PaintWaveform, TwoLanesUseTheirOwnBlocksAndTheSelectionOnlyInSelectedLanes)
{
  TPaint p(2, 3);
  p.doc.UseWhole(p.doc.AddFile({Square(20000, 0.5f), Square(20000, 0.5f)}));
  p.zoom.SetSteps(20, 0);
  p.in.selectionFirst = 100;
  p.in.selectionLast = 199;
  p.in.selectedLanes = 2; // only the lower lane shows the selection
  p.Paint();
  const int upper = p.layout.centreLine[0] + 5, lower = p.layout.centreLine[1] + 5;
  EXPECT_EQ(p.At(50, upper), kWave);
  EXPECT_EQ(p.At(150, upper), kWave);
  EXPECT_EQ(p.At(50, lower), kLowerWave);
  EXPECT_EQ(p.At(150, lower), kSelected);
  EXPECT_EQ(p.At(250, lower), kLowerWave);
}

TEST(PaintWaveform, PolarityInversionMirrorsAboutTheCentre)
{
  TPaint p(1, 1);
  p.doc.UseWhole(p.doc.AddFile({std::vector<float>(20000, 0.5f)}));
  p.zoom.SetSteps(20, 0);
  p.Paint();
  const int centre = p.layout.centreLine[0];
  const int quarter = p.layout.halfHeight / 4;
  // A flat 0.5 is a one-pixel bar with its outline at +0.5.
  EXPECT_EQ(p.At(100, centre - quarter), kBack);
  EXPECT_EQ(p.At(100, centre - 2 * quarter), kOutline);
  EXPECT_EQ(p.At(100, centre + 2 * quarter), kBack);
  p.in.inverted = true;
  p.Paint();
  EXPECT_EQ(p.At(100, centre - 2 * quarter), kBack);
  EXPECT_EQ(p.At(100, centre + 2 * quarter), kOutline);
}

// Whether every pixel of the image is still the colour it was filled with.
bool Untouched(const QImage& image, QRgb fill)
{
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != fill)
        return false;
  return true;
}

TEST(PaintWaveform, MeasureModeMeasuresEveryModeAndDrawsNothing)
{
  for (qint64 spp : {2, 8, 9, 1000}) {
    SCOPED_TRACE(spp);
    TPaint p(2, 3);
    p.doc.UseWhole(p.doc.AddFile({Square(500000, 0.5f), Square(500000, 0.25f)}));
    p.zoom.SetSteps(spp, 0);
    float measured = -1;
    p.in.measure = &measured;
    p.in.selectionFirst = 50; // a selection, a label and a message draw nothing either
    p.in.selectionLast = 150;
    p.in.selectedLanes = 3;
    p.in.label = "clip";
    p.in.message = "message";
    p.Paint();
    EXPECT_NEAR(measured, 0.5, 0.002);
    EXPECT_TRUE(Untouched(p.image, qRgb(0, 0, 0))); // lane backgrounds included
    // Gain mode 1 splits the second gain by the pan law, times the gain.
    p.in.gainMode = 1;
    p.in.secondGain = 1.5f;
    p.in.gain = 2;
    p.in.panLaw = 3; // first unchanged (1.5), second 2 - 1.5
    p.Paint();
    EXPECT_NEAR(measured, 0.5 * 1.5 * 2, 0.005);
    p.in.panLaw = 0; // first 1 above the centre, second 2 - 1.5
    p.Paint();
    EXPECT_NEAR(measured, 0.5 * 2, 0.005);
  }
}

TEST(PaintWaveform, MontageClipShadesPastItsAudioAndReadsNothingThere)
{
  TPaint p(1, 1);
  p.doc.UseWhole(p.doc.AddFile({Square(2000, 0.5f)}));
  TPeakBuffer clipPeaks(0, true);
  p.in.peaks = &clipPeaks;
  p.zoom.SetSteps(10, 0); // 2000 samples are 200 columns of 400
  p.Paint();
  EXPECT_EQ(p.At(100, p.layout.centreLine[0] + 5), kWave);
  int shaded = 0;
  for (int x = 300; x < 340; ++x)
    shaded += p.At(x, 100) != kBack;
  EXPECT_GT(shaded, 0);
  EXPECT_LT(shaded, 40); // a cross pattern, not a fill
  EXPECT_EQ(p.doc.samplesRead, 2000);
}

TEST(PaintWaveform, PeakMessagesNeedRoom)
{
  TPaint p(1, 1);
  TFakePeakDocument::TFakeFile* file = p.doc.AddFile({Square(100000, 0.5f)});
  p.doc.UseWhole(file);
  file->state = TPeakBuffer::kBuilding;
  p.zoom.SetSteps(1000, 0);
  p.in.drawBackgrounds = true;
  p.Paint();
  // The progress bar covers the middle of the area.
  int changed = 0;
  for (int x = 150; x < 250; ++x)
    changed += p.At(x, 110) != kBack && p.At(x, 110) != kWave;
  EXPECT_GT(changed, 10);
  // An area narrower than 20 px gets no message.
  TPaint narrow(1, 1);
  narrow.doc.UseWhole(narrow.doc.AddFile({Square(100000, 0.5f)}));
  narrow.layout.right = 19;
  narrow.zoom.SetSteps(1000, 0);
  narrow.Paint();
  narrow.layout.right = 400;
  for (int x = 0; x < 19; ++x)
    EXPECT_NE(narrow.At(x, 5), qRgb(0, 0, 0)) << x; // backgrounds only
}

TEST(PaintWaveform, ZoomedInDrawsTheCurveAndBullets)
{
  for (bool interpolated : {false, true}) {
    SCOPED_TRACE(interpolated);
    TPaint p(1, 1);
    p.doc.UseWhole(p.doc.AddFile({Square(1000, 0.5f)}));
    p.zoom.SetSteps(0, 20);
    p.in.rangeStart = 100;
    p.in.interpolatedCurve = interpolated;
    p.Paint();
    // Something of the curve's colours is drawn in every sample's columns.
    for (int x = 30; x < 370; x += 20) {
      int drawn = 0;
      for (int y = 0; y < 220; ++y)
        drawn += p.At(x + 10, y) != kBack;
      EXPECT_GT(drawn, 0) << x;
    }
  }
}

TEST(PaintWaveform, LabelAndEndLine)
{
  TPaint p(1, 1);
  p.doc.UseWhole(p.doc.AddFile({Square(2000, 0.5f)}));
  p.zoom.SetSteps(10, 0);
  p.scheme.endOfAudio = QColor(0, 200, 200);
  p.in.endLine = true;
  p.layout.labelLeft = 4;
  p.layout.labelTop = 2;
  p.in.label = QStringLiteral("Take");
  p.in.selected = true;
  p.Paint();
  EXPECT_EQ(p.At(199, 3), qRgb(0, 200, 200)); // the last sample's column
  EXPECT_EQ(p.At(200, 3), qRgb(0, 200, 200)); // 2 px wide
  EXPECT_EQ(p.At(5, 3), p.scheme.selectedLabelBackground.rgb());
}

TEST(PaintWaveform, BulletDiametersGrowWithTheZoom)
{
  const std::pair<qint64, int> cases[] = {{2, 0},  {3, 4},  {5, 4},   {6, 6},  {11, 6},
                                          {12, 8}, {19, 8}, {20, 10}, {32, 10}};
  for (const auto& [pps, diameter] : cases)
    EXPECT_EQ(SampleBulletDiameter(pps), diameter) << pps;
}

TEST(PaintWaveform, SelectedBackgroundUpToTheRightEdge)
{
  TPaint p(1, 1);
  p.scheme.lanes[0].backTop.sel = p.scheme.lanes[0].backBottom.sel = QColor(255, 255, 0);
  p.zoom.SetSteps(20, 0);
  p.in.document = nullptr; // backgrounds only
  p.in.selectionFirst = 300;
  p.in.selectionLast = 500; // beyond the area
  p.in.selectedLanes = 1;
  p.Paint();
  EXPECT_EQ(p.At(299, 100), kBack);
  EXPECT_EQ(p.At(300, 100), qRgb(255, 255, 0));
  EXPECT_EQ(p.At(399, 100), qRgb(255, 255, 0));
  p.in.selectionFirst = -50; // from before the area
  p.in.selectionLast = 10;
  p.Paint();
  EXPECT_EQ(p.At(0, 100), qRgb(255, 255, 0));
  EXPECT_EQ(p.At(11, 100), kBack);
}

namespace {

// Noise rounded to 16-bit steps when asked, so both sample formats pass.
std::vector<float> Channel(frame_t frames, unsigned seed, float scale, bool sixteenBit)
{
  std::vector<float> samples = TFakePeakDocument::Noise(frames, seed, scale);
  if (sixteenBit)
    for (float& v : samples)
      v = std::round(v * 32767.0f) / 32767.0f;
  return samples;
}

} // namespace

// Backgrounds, bars and outlines written straight into the image must give
// the very pixels the painter gives, for the factory schemes, every zoom mode, selections
// in either lane, partial updates and bars pushed out of their lane.
TEST(PaintWaveform, IntoTheImageLikeThePainter)
{
  std::vector<TWaveColorScheme> schemes;
  for (const TWaveStyle& style : WaveStyleList())
    schemes.insert(schemes.end(), {style.schemes[0], style.schemes[1]});
  TWaveColorScheme faint = schemes.front();
  faint.lanes[0].wave.nor.setAlpha(120); // a see-through wave goes through the painter
  faint.lanes[0].backTop.nor = QColor(10, 20, 200);
  faint.lanes[0].backBottom.nor = QColor(250, 240, 5);
  schemes.push_back(faint);
  TWaveColorScheme seeThrough = faint; // see-through backgrounds blend with what lies below
  seeThrough.lanes[1].backTop.nor = QColor(200, 30, 30, 90);
  seeThrough.lanes[1].backBottom.sel = QColor(20, 230, 30, 160);
  schemes.push_back(seeThrough);
  schemes.push_back(PlainScheme()); // outlines unlike the bars in both lanes
  struct TCase
  {
    int channels, shown;
    bool sixteenBit;
    qint64 samplesPerPixel, pixelsPerSample;
  };
  const TCase cases[] = {{1, 1, true, 300, 0},   {1, 1, false, 9, 0},  {2, 3, true, 20, 0},
                         {2, 3, false, 5000, 0}, {2, 2, true, 8, 0},   {6, 3, false, 40, 0},
                         {6, 3, true, 1, 0},     {2, 3, false, 0, 20}, {1, 1, true, 0, 4}};
  const QRect updates[] = {QRect(0, 0, 400, 220), QRect(37, 15, 150, 120)};
  const int selections[][3] = {{1, 0, 0}, {90, 260, 1}, {-20, 120, 2}, {300, 600, 3}};
  for (const TCase& c : cases) {
    TPaint p(c.shown == 3 ? 2 : 1, c.shown);
    std::vector<std::vector<float>> channels;
    for (int i = 0; i < c.channels; ++i)
      channels.push_back(
          Channel(c.samplesPerPixel * 400 + 1000, unsigned(i + 1), i == 1 ? 0.3f : 0.9f, c.sixteenBit));
    p.doc.UseWhole(p.doc.AddFile(std::move(channels)));
    for (size_t k = 0; k < schemes.size(); ++k)
      for (const QRect& update : updates)
        for (const auto& selection : selections)
          for (float verticalZoom : {1.0f, 6.0f}) {
            SCOPED_TRACE(testing::Message()
                         << c.channels << " channels, shown " << c.shown << ", spp " << c.samplesPerPixel
                         << ", pps " << c.pixelsPerSample << ", scheme " << k << ", selection "
                         << selection[0] << ", zoom " << verticalZoom << ", update x " << update.x());
            p.scheme = schemes[k];
            p.zoom.SetSteps(c.samplesPerPixel, c.pixelsPerSample);
            p.in.rangeStart = c.pixelsPerSample ? 500 : 0;
            p.in.update = update;
            p.in.verticalZoom = verticalZoom;
            p.in.verticalOffset = verticalZoom > 1 ? 40 : 0; // bars leave the lane
            p.in.selectionFirst = selection[0];
            p.in.selectionLast = selection[1];
            p.in.selectedLanes = selection[2];
            p.Paint(false);
            const QImage reference = p.image.copy();
            p.Paint(true);
            if (p.image != reference) {
              for (int y = 0; y < 220; ++y)
                for (int x = 0; x < 400; ++x)
                  ASSERT_EQ(p.image.pixel(x, y), reference.pixel(x, y)) << x << ", " << y;
            }
          }
  }
}

// The bars' ys taken four columns a step, their spans eight a step and their
// rows eight or sixteen pixels a step with the vector units are those of the
// plain loops: at widths that leave a few
// columns over, in one and two lanes, with samples of both signs, vertical
// zooms that push the columns far past the lane (clamped), offsets, partial
// updates and selections that start and end inside a step.
TEST(PaintWaveform, BarsTakeTheSameYsWithAndWithoutTheVectorUnits)
{
  if (!UseAvx2())
    GTEST_SKIP() << "the processor has no AVX2";
  for (int shown : {1, 3})
    for (int right : {400, 399, 398, 397})
      for (float verticalZoom : {1.0f, 3.5f, 1e7f})
        for (qint64 spp : {9, 300}) {
          SCOPED_TRACE(testing::Message() << "shown " << shown << ", right " << right << ", zoom "
                                          << verticalZoom << ", spp " << spp);
          TPaint p(shown == 3 ? 2 : 1, shown);
          p.layout.right = right;
          p.layout.SetBands(shown == 3 ? 2 : 1);
          std::vector<std::vector<float>> channels;
          for (int i = 0; i < (shown == 3 ? 2 : 1); ++i)
            channels.push_back(Channel(spp * 400 + 1000, unsigned(i + 7), i == 1 ? 0.3f : 0.95f, false));
          p.doc.UseWhole(p.doc.AddFile(std::move(channels)));
          p.zoom.SetSteps(spp, 0);
          p.in.verticalZoom = verticalZoom;
          p.in.verticalOffset = 17;
          for (const QRect& update : {QRect(0, 0, 400, 220), QRect(13, 35, 201, 90)})
            for (int selected : {0, 1, 3}) {
              p.in.update = update;
              p.in.selectionFirst = 37;
              p.in.selectionLast = 250;
              p.in.selectedLanes = selected;
              p.Paint(true);
              const QImage vectors = p.image.copy();
              AllowAvx512(false); // the narrower registers
              p.Paint(true);
              EXPECT_EQ(p.image, vectors) << update.x() << " " << selected;
              AllowAvx2(false);
              p.Paint(true);
              AllowAvx2(true);
              AllowAvx512(true);
              EXPECT_EQ(p.image, vectors) << update.x() << " " << selected;
            }
        }
}
