// The analysis windows without the program around them: the global
// analysis window's result texts and hot-point lists, and the 3D view's
// colours and landscape.
#include "engine/analysis/GlobalAnalysis.h"
#include "gui/analysis/TFrequencyLandscapeView.h"
#include "gui/analysis/TGlobalAnalysisDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDial>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace {

TEST(Spectrum3dView, ColourScale)
{
  const std::pair<int, quint32> stops[] = {{0, 0xFFFF0000},   {200, 0xFFFFFF00}, {400, 0xFF00FF00},
                                           {600, 0xFF00FFFF}, {800, 0xFF0000FF}, {1000, 0xFFFF00FF}};
  for (const auto& [value, color] : stops)
    EXPECT_EQ(TFrequencyLandscapeView::SpectrumColor(value), color) << value;
}

// A landscape with one ridge along the middle band.
std::unique_ptr<Spectrum3dData> Ridge()
{
  auto data = std::make_unique<Spectrum3dData>();
  data->sliceCount = 60;
  data->bandCount = 61;
  data->bandFrequencies = BuildBandFrequencies(4, 10, 6, 20);
  const size_t cells = 60 * 61;
  data->linearValues.assign(cells, 0);
  data->decibelValues.assign(cells, 0);
  data->bandPositions.assign(cells, 0);
  for (int s = 0; s < 60; ++s)
    for (int b = 0; b < 61; ++b) {
      data->bandPositions[size_t(s * 61 + b)] = 1000 * b / 60;
      data->linearValues[size_t(s * 61 + b)] = b == 30 ? 1000 : 0;
    }
  for (int i = 0; i < 9; ++i) {
    data->timeLabels.push_back({60 * i / 8, QStringLiteral("%1 ms").arg(i * 100)});
    data->frequencyLabels.push_back(
        {60 * i / 8, QStringLiteral("%1 Hz").arg(data->bandFrequencies[size_t(60 * i / 8)])});
  }
  return data;
}

int CountColoured(const QImage& image, QRgb colour)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += image.pixel(x, y) == colour;
  return n;
}

TEST(Spectrum3dView, TheRidgeStandsAboveTheFlatLandAtTheColourOfItsBand)
{
  TFrequencyLandscapeView view(nullptr, Ridge(), QStringLiteral("ridge"), nullptr);
  const QImage image = view.Render({640, 480});
  // Background black, the flat land in the colours of its bands, the ridge
  // in the green-cyan of the middle of the axis.
  EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
  const QRgb middle = TFrequencyLandscapeView::SpectrumColor(500);
  EXPECT_GT(CountColoured(image, middle), 200);
  // The ridge is the highest thing drawn: its colour reaches higher than the land's lowest band.
  int topOfRidge = image.height(), topOfRed = image.height();
  for (int y = image.height() - 1; y >= 0; --y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == middle)
        topOfRidge = y;
      if (image.pixel(x, y) == TFrequencyLandscapeView::SpectrumColor(0))
        topOfRed = y;
    }
  EXPECT_LT(topOfRidge + 30, topOfRed);
  // Another angle draws another picture; the wheel wraps and the reset goes back to 30.
  view.AngleWheel()->setValue(200);
  EXPECT_EQ(view.ViewAngle(), 200);
  EXPECT_NE(view.Render({640, 480}), image);
  view._ResetAngle();
  EXPECT_EQ(view.ViewAngle(), 30);
  EXPECT_EQ(view.Render({640, 480}), image);
}

TEST(Spectrum3dView, TheFirstLabelGoesLeftOnlyWhenTheFarSideLiesLeftAndTheAxesAreNotAcross)
{
  struct TCase
  {
    QPointF start, farOut;
    int angle;
    bool left;
  };
  for (const TCase& row : {TCase{{100, 50}, {40, 80}, 30, true}, TCase{{100, 50}, {160, 80}, 30, false},
                           TCase{{100, 50}, {40, 80}, 0, false}, TCase{{100, 50}, {40, 80}, 180, false},
                           TCase{{100, 50}, {100, 80}, 225, false}, TCase{{100, 50}, {99, 10}, 225, true}})
    EXPECT_EQ(TFrequencyLandscapeView::PutsFirstLabelToTheLeft(row.start, row.farOut, row.angle), row.left)
        << row.angle << " " << row.farOut.x();
}

TEST(GlobalAnalysisDialog, ResultTextsAndHotPointLists)
{
  TGlobalAnalysisDialog dialog(nullptr);
  EXPECT_EQ(dialog.ApplyButton()->text(), "Analyze");
  EXPECT_EQ(dialog.HotPointCount(), -1);
  TGlobalAnalysisConfig& results = dialog.Preset();
  results.PrepareResults(nullptr);
  results.channels[0].dcOffset = 0.000123f;
  results.channels[0].pitch = -1;
  results.channels[1].maxRmsPoints = {{100, std::sqrt(0.5), 0}};
  results.glitchPoints = {{50, 7.5, 1}};
  results.clipPoints = {{10, 4, 0}, {20, 6, 1}};
  results.bitResolution = 15.6f;
  dialog.ShowResults();
  EXPECT_EQ(dialog.m_leftDcOffsetPercent->text(), "0.0123 %");
  EXPECT_EQ(dialog.m_pitchLeft->text(), "-");
  EXPECT_EQ(dialog.m_apparentBitRes->text(), "16");
  EXPECT_EQ(dialog.m_numClipPoints->text(), "2 points");
  EXPECT_EQ(dialog.m_numGlitchPoints->text(), "1 point");
  dialog.m_dcOffset->setChecked(false);
  dialog.ShowResults();
  EXPECT_EQ(dialog.m_leftDcOffset->text(), "-");

  dialog.SelectHotPointKind(EHotPointKind::kClips);
  EXPECT_TRUE(dialog.m_numClipPoints->isChecked());
  EXPECT_FALSE(dialog.m_peakLeft->isChecked());
  EXPECT_EQ(dialog.HotPointCount(), 2);
  quint64 mask = 0;
  EXPECT_EQ(dialog.HotPointPosition(1, mask), 20);
  EXPECT_EQ(mask, 2u); // the run's channel
  EXPECT_EQ(dialog.HotPointValue(1), 6.0);
  EXPECT_EQ(dialog.HotPointPosition(2, mask), -1);
  // No analysed file is open: nothing to step through.
  EXPECT_FALSE(dialog.m_scrollBar->isEnabled());
  dialog.SelectHotPointKind(EHotPointKind::kGlitches);
  EXPECT_EQ(dialog.HotPointValue(0), -1.0); // a glitch has no value to show
  dialog.SelectHotPointKind(EHotPointKind::kRightMaxRms);
  EXPECT_NEAR(dialog.HotPointValue(0), 1.0, 1e-6); // RMS as AES17: a full-scale sine reads 0 dB
  EXPECT_TRUE(dialog.m_rmsRightMax->isChecked());
  EXPECT_FALSE(dialog.m_numClipPoints->isChecked());
}

} // namespace
