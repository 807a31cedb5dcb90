/*
 * Feeds known samples into a meter manager and checks single pixels of what the panes paint. A
 * typical test registers its pane's meter, pushes blocks, ticks the display so the meter state
 * advances, renders the pane into an image and compares colours at positions the pane itself
 * reports. The fixture holds one manager, set to playback with a stereo pattern, and meters added
 * by hand are removed while their pane still exists. Further tests cover value texts, window
 * commands, stored ranges, orientation and painting while another thread pushes.
 */
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "foundation/core/NumberTexts.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/meters/MeterWindows.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"
#include "gui/meters/TOscilloscopePane.h"
#include "gui/meters/TOscilloscopeWindow.h"
#include "gui/meters/TSpectroscopePane.h"
#include "gui/meters/TSpectroscopeWindow.h"
#include "model/audio/LevelMath.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

class TPlayingSources : public IMeterStreamSources
{
public:
  bool IsPlaybackRunning() const override { return true; }
  // This position, 1073741824, lies far past everything the tests push: Play ends at sample 44032
  // and the feeder thread at 153600.
  qint64 GetDevicePosition() const override { return 1 << 30; }
};

class MeterPanesTest : public ::testing::Test
{
protected:
  MeterPanesTest()
  {
    manager.SetSource(EModeMonitoring::kPlayback, true);
    const TSamplePattern stereo(0x40111, 2, false, 44100);
    manager.ResetMeters(&stereo, EModeMonitoring::kPlayback, true, 0);
  }
  // A second of a stereo sine, a block per tick.
  void Play(double leftAmplitude, double rightAmplitude)
  {
    std::vector<float> left(512), right(512);
    // 86 blocks of 512 are 44032 samples, just under a second at 44100 Hz. Each call starts again
    // at position 0.
    for (int block = 0; block < 86; ++block) {
      for (int i = 0; i < 512; ++i) {
        // The phase counts from the first block, so the sine runs on without a jump at block
        // edges. At 441 Hz a period is 100 samples, and sample 25 hits the crest, so the peak
        // equals the amplitude given.
        const double phase = 2 * M_PI * 441.0 * (block * 512 + i) / 44100.0;
        left[size_t(i)] = float(leftAmplitude * std::sin(phase));
        right[size_t(i)] = float(rightAmplitude * std::sin(phase));
      }
      const float* channels[2] = {left.data(), right.data()};
      manager.PushSamples(channels, 2, 0, 512, block * 512);
      manager.OnDisplayTick(0);
    }
  }
  static QImage Grab(QWidget& widget)
  {
    widget.show();
    QImage image(widget.size(), QImage::Format_RGB32);
    // Magenta marks what the widget leaves unpainted, so a missed area stands out from the
    // background and the meter colours.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
  }
  TPlayingSources sources;
  TAudioMeterManager manager{0, &sources, false};
};

TEST_F(MeterPanesTest, TheOscilloscopeDrawsEachSampleOnItsRow)
{
  TOscilloscopePane pane(nullptr, &manager, 0);
  pane.resize(300, 200);
  pane.show();
  manager.AddMeter(&pane.Oscilloscope());
  std::vector<float> ones(2208, 1.0f), minus(2208, -1.0f);
  const float* channels[2] = {ones.data(), minus.data()};
  manager.PushSamples(channels, 2, 0, 2208, 0);
  manager.OnDisplayTick(0);
  const QImage image = Grab(pane);
  // Lanes of 100 rows: full scale one row inside the lane's edge.
  const QColor left = pane.Oscilloscope().Settings().waveLeft;
  const QColor right = pane.Oscilloscope().Settings().waveRight;
  EXPECT_EQ(TOscilloscopePane::RowOfSample(0, 100, 1.0f, 1.0f), 1);
  EXPECT_EQ(TOscilloscopePane::RowOfSample(0, 100, -1.0f, 1.0f), 99);
  EXPECT_EQ(TOscilloscopePane::RowOfSample(0, 100, 0.5f, 2.0f), 0);
  // The left lane takes rows 0 to 99 and the right one 100 to 199. Left at +1 lands on row 1,
  // right at -1 on 100 + 99 = 199, and row 50 is the centre of the left lane, where no wave runs
  // and the grid shows.
  EXPECT_EQ(QColor(image.pixel(150, 1)), left);
  EXPECT_EQ(QColor(image.pixel(150, 199)), right);
  EXPECT_EQ(QColor(image.pixel(150, 50)), pane.Oscilloscope().Settings().grid);
  image.save(QStringLiteral("oscilloscope-pane.png"));
  manager.RemoveMeter(&pane.Oscilloscope());
}

TEST_F(MeterPanesTest, TheLevelMeterFillsItsZonesUpToThePeak)
{
  TLevelMeterConfig settings;
  TLevelMeterPane pane(nullptr, &manager, 0, &settings);
  pane.resize(550, 200);
  pane.show();
  manager.AddMeter(&pane.LevelMeter());
  Play(0.5, 0.0); // -6 dB on the left, silence on the right
  const QImage image = Grab(pane);
  const QRect left = pane.PeakRow(0);
  const int middle = left.center().y();
  // -6 dB is the middle zone's start: low-zone colour below it.
  EXPECT_EQ(QColor(image.pixel(pane.PositionOfDb(-20), middle)), settings.cgz);
  EXPECT_EQ(QColor(image.pixel(pane.PositionOfDb(-3), middle)), settings.cbk);
  EXPECT_EQ(QColor(image.pixel(pane.PositionOfDb(-20), pane.PeakRow(1).center().y())), settings.cbk);
  manager.RemoveMeter(&pane.LevelMeter());
  // Vertical: the sizes turn.
  TLevelMeterPane vertical(nullptr, &manager, 1, &settings);
  EXPECT_EQ(vertical.sizeHint(), QSize(200, 550));
  vertical.SetOrientation(0);
  EXPECT_EQ(vertical.sizeHint(), QSize(550, 200));
}

TEST_F(MeterPanesTest, ALevelBelowTheScaleDrawsNothingOverTheChannelLetters)
{
  TLevelMeterConfig settings;
  TLevelMeterPane pane(nullptr, &manager, 0, &settings);
  pane.resize(550, 200);
  pane.show();
  manager.AddMeter(&pane.LevelMeter());
  Play(0.00335, 0.00335); // -49.5 dB, just below the scale's low end: a quiet input being recorded
  const QImage image = Grab(pane);
  for (int row = 0; row < 2; ++row) {
    const QRect bar = pane.PeakRow(row);
    int coloured = 0;
    // The letters stand left of the bar, so the scan stops before its left edge. QRect's bottom is
    // the last row inside, hence the inclusive bound below.
    for (int x = 0; x < bar.left(); ++x)
      for (int y = bar.top(); y <= bar.bottom(); ++y) {
        const QColor pixel(image.pixel(x, y));
        coloured += pixel == settings.cgz || pixel == settings.cyz || pixel == settings.crz;
      }
    EXPECT_EQ(coloured, 0) << "row " << row << ": the hold and its readout stay off the letters";
  }
  manager.RemoveMeter(&pane.LevelMeter());
}

// The VU row shows the recent range: the maximum line with its readout to
// its right over the empty row, and the width of the range written in the
// background colour into the bar, left of the minimum line.
TEST_F(MeterPanesTest, TheVuRowShowsItsRecentMaximumWithItsReadoutAndTheRange)
{
  TLevelMeterConfig settings;
  settings.rra = 200; // the range lines follow within the second played
  TLevelMeterPane pane(nullptr, &manager, 0, &settings);
  pane.resize(550, 200);
  pane.show();
  manager.AddMeter(&pane.LevelMeter());
  Play(0.5, 0.0);
  // The drop to half the amplitude pulls the recent maximum and minimum apart; with a steady tone
  // the range could close up and leave no room to measure.
  Play(0.25, 0.0);
  const QImage image = Grab(pane);
  ASSERT_TRUE(pane.HasReadoutFont());
  const TLevelMeterVuTrack& vu = pane.LevelMeter().ShownState().levelVu[0];
  ASSERT_GT(vu.recentMaximum, vu.recentMinimum);
  // A minimum of 0 would make the logarithm in xOf minus infinity.
  ASSERT_GT(vu.recentMinimum, 0.0);
  // Turns a linear level into the pane's column: scaled for AES17, then to decibels by 20 log10,
  // then placed on the scale.
  const auto xOf = [&](double level) {
    return pane.PositionOfDb(20.0 * std::log10(ScaleLevelForAes17(10, level)));
  };
  const QRect row = pane.VuRow(0);
  const int xMax = xOf(vu.recentMaximum);
  const int xMin = xOf(vu.recentMinimum);
  // Pixels of a stretch of the row that are not of the colour it has
  // without any text (the text is smoothed, so its pixels vary).
  const auto written = [&](int from, int to, const QColor& plain) {
    int n = 0;
    for (int x = from; x < to; ++x)
      for (int y = row.top(); y <= row.bottom(); ++y)
        n += QColor(image.pixel(x, y)) != plain;
    return n;
  };
  EXPECT_EQ(QColor(image.pixel(xMax, row.center().y())), settings.rrd);
  // Starting 4 columns right of the line keeps the line itself out of the count. More than 20
  // differing pixels is taken as text, whatever the glyphs look like.
  EXPECT_GT(written(xMax + 4, xMax + 40, settings.cbk), 20) << "no readout right of the maximum line";
  EXPECT_EQ(QColor(image.pixel(xMin, row.center().y())), settings.cbk);
  // Left of the minimum line the bar is filled with the line colour, so text shows as pixels that
  // differ from it. The count stops 3 columns short of the line.
  EXPECT_GT(written(20, xMin - 3, settings.rrd), 20) << "no range text left of the minimum line";
  image.save(QStringLiteral("level-meter-vu-range.png"));
  manager.RemoveMeter(&pane.LevelMeter());
}

TEST(LevelMeterFrozenReadoutTest, TheHoldIsShownInTheChosenUnit)
{
  struct TCase
  {
    float value;
    int unit;
    const char* text;
  };
  // The unit is a code, not a bit count: 0.5 gives 64 with 8 (times 128), 262144 with 32 (times 2
  // to the 19th) and 4194304 with 64 (times 2 to the 23rd). Full scale and above stop at the
  // largest positive value, so 1.0 gives 32767 and not 32768, and 1.5 gives 8388607.
  for (const TCase& c : {TCase{0.5f, 4, "50.00 %"}, TCase{0.5f, 8, "64"}, TCase{0.5f, 16, "16384"},
                         TCase{0.5f, 32, "262144"}, TCase{0.5f, 64, "4194304"}, TCase{1.0f, 16, "32767"},
                         TCase{1.5f, 64, "8388607"}, TCase{0.25f, 128, "0.250000"}}) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(LevelMeterFrozenPeakText(c.value, c.unit), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(LevelMeterFrozenPeakText(0.5f, 1), QStringFromAudioLevel(0.5, 1, 0x202));
}

TEST_F(MeterPanesTest, TheSpectroscopeShowsItsGridAndLabels)
{
  TSpectroscopePane pane(nullptr, &manager, 0, false);
  pane.resize(500, 250);
  pane.show();
  manager.AddSpectroscope(&pane.Spectroscope());
  Play(0.5, 0.25);
  const QImage image = Grab(pane);
  // A bar of the 441 Hz band is lit on both strips.
  int band = 0;
  for (int i = 0; i < 60; ++i)
    if (pane.Spectroscope().BandMap().centres[i] <= 441)
      band = i;
  const QRect bar = pane.Bar(band);
  EXPECT_NE(QColor(image.pixel(bar.center().x(), bar.bottom() - 2)), QColor(19, 19, 19));
  // The texts keep two significant digits: 171 becomes 170, 1318 becomes 1.3k, and 19999 rounds up
  // to 20k.
  EXPECT_EQ(SpectroscopeFrequencyText(44), "44Hz");
  EXPECT_EQ(SpectroscopeFrequencyText(171), "170Hz");
  EXPECT_EQ(SpectroscopeFrequencyText(1318), "1.3kHz");
  EXPECT_EQ(SpectroscopeFrequencyText(5135), "5.1kHz");
  EXPECT_EQ(SpectroscopeFrequencyText(19999), "20kHz");
  manager.RemoveSpectroscope(&pane.Spectroscope());
}

TEST_F(MeterPanesTest, TheWindowsRegisterTheirMetersAndOfferTheirCommands)
{
  {
    // No meter is added by hand in this test: a window registers its own when built and takes it
    // out when destroyed, hence the separate blocks.
    TSpectroscopeWindow window(nullptr, &manager);
    QAction* low = window.FindCommand("ActSpectroscopeRange3");
    ASSERT_TRUE(low);
    low->trigger();
    // The ranges are static members of the pane class, so a command in one window changes them for
    // every spectroscope pane.
    EXPECT_EQ(TSpectroscopePane::s_playRange.min, -96);
    EXPECT_TRUE(low->isChecked());
    EXPECT_FALSE(window.FindCommand("ActSpectroscopeRange2")->isChecked());
    window.FindCommand("ActSpectroscopeRange2")->trigger();
    EXPECT_EQ(TSpectroscopePane::s_playRange.min, -70);
    window.FindCommand("ActSpectroscopeRotate")->trigger();
    EXPECT_EQ(window.SpectroscopePane()->Orientation(), 1);
  }
  {
    TOscilloscopeWindow window(nullptr, &manager);
    window.FindCommand("ActOscilloscopeDiff")->trigger();
    EXPECT_TRUE(window.OscilloscopePane()->Oscilloscope().Settings().difference);
  }
  {
    TLevelMeterWindow window(nullptr, &manager);
    window.FindCommand("ActLevelMeterRotate")->trigger();
    window.FindCommand("ActLevelMeterRotate")->trigger();
    EXPECT_EQ(window.LevelPane()->Orientation(), 0);
    Play(0.5, 0.5);
    EXPECT_GT(window.LevelPane()->LevelMeter().LiveState().levelPeak[0].maximum, 0.4f);
    window.FindCommand("ActLevelMeterReset")->trigger();
    // Read from the live state, with no tick between the reset and the check: the command clears
    // the peak at once.
    EXPECT_EQ(window.LevelPane()->LevelMeter().LiveState().levelPeak[0].maximum, 0.0f);
  }
  // Every meter left the manager with its window: pushing reaches none.
  Play(0.1, 0.1);
}

TEST_F(MeterPanesTest, ToggleFloatingMetersHidesAndShowsTheRememberedOnes)
{
  QWidget main;
  QWidget* floating = new QWidget(&main, Qt::Tool);
  auto* window = new TLevelMeterWindow(nullptr, &manager);
  window->setParent(floating);
  floating->show();
  QList<TAbstractTabPanel*> meters{window};
  EXPECT_TRUE(ToggleFloatingMeters(meters, true));
  EXPECT_TRUE(ToggleFloatingMeters(meters, false));
  // Calls with false alternate here: the first hides the visible window and remembers its name,
  // the next brings the remembered one back.
  EXPECT_FALSE(floating->isVisible());
  EXPECT_EQ(RememberedFloatingMeters(), QStringList{"LevelMeterWindow"});
  EXPECT_TRUE(ToggleFloatingMeters(meters, false));
  EXPECT_TRUE(floating->isVisible());
  QString message;
  EXPECT_FALSE(ToggleFloatingMeters({}, false, &message));
  EXPECT_FALSE(message.isEmpty());
  // A child deleted first takes itself out of its parent, so main's destructor does not delete it
  // again.
  delete window;
}

} // namespace

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

namespace {

TEST(SpectroscopeSettingsTest, RangesRoundTripAndAnEmptyRangeIsRepaired)
{
  TSpectroscopePane::s_playRange = {-96, -10};
  TSpectroscopePane::s_recordRange = {-44, -10};
  TSpectroscopePane::s_geometries[1] = "geometry";
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Settings");
  WriteSpectroscopeSettings(out);
  // Emptied between writing and reading, so the values checked below can only have come from the
  // stream.
  TSpectroscopePane::s_playRange = {};
  TSpectroscopePane::s_recordRange = {};
  TSpectroscopePane::s_geometries[1].clear();
  TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  ReadSpectroscopeSettings(in);
  EXPECT_EQ(TSpectroscopePane::s_playRange.min, -96);
  EXPECT_EQ(TSpectroscopePane::s_recordRange.min, -44);
  EXPECT_EQ(TSpectroscopePane::s_geometries[1], "geometry");

  // A hand-edited range is read into what the range commands offer (a
  // bottom of INT_MIN painted 83 million labels), its top above its bottom.
  struct TCase
  {
    int min, max;
    int readMin, readMax;
  };
  const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
  // The bottom is held between -96 and -44, and the top is at most 0 and at least one above the
  // bottom. So -20 to -30 becomes -44 to -30, -60 to -70 becomes -60 to -59, and a range turned
  // upside down at the integer limits becomes -44 to -43.
  for (const TCase& c : {TCase{-20, -30, -44, -30}, TCase{-60, -70, -60, -59}, TCase{lowest, highest, -96, 0},
                         TCase{highest, lowest, -44, -43}, TCase{-70, -10, -70, -10}}) {
    SCOPED_TRACE(testing::Message() << c.min << " to " << c.max);
    TTaggedOutputStream edited(TTaggedStream::kBinaryMode, "Settings");
    {
      // The scope closes the section at the end of this block, which has to happen before the
      // bytes are taken.
      TTaggedSectionScope scope(edited, "playOptions");
      edited.SetValue(c.min, "min");
      edited.SetValue(c.max, "max");
    }
    TTaggedInputStream broken(TTaggedStream::kBinaryMode, edited.GetAsByteArray());
    ReadSpectroscopeSettings(broken);
    EXPECT_EQ(TSpectroscopePane::s_playRange.min, c.readMin);
    EXPECT_EQ(TSpectroscopePane::s_playRange.max, c.readMax);
  }
  TSpectroscopePane::s_playRange = {};
  TSpectroscopePane::s_recordRange = {};
}

TEST_F(MeterPanesTest, OrientationFollowsTheShapeAndRotatingADockedPaneLaysItOutAtOnce)
{
  // Orientation 2 is a request without a direction: the new pane starts at 0, and the same value
  // set at the end leaves 1 standing.
  TOscilloscopePane pane(nullptr, &manager, 2);
  EXPECT_EQ(pane.Orientation(), 0);
  pane.resize(300, 200);
  pane._AutoSetOrientation();
  EXPECT_EQ(pane.Orientation(), 0);
  // A square is treated as upright: 300 by 200 gave 0, but equal sides give 1.
  pane.resize(200, 200);
  pane._AutoSetOrientation();
  EXPECT_EQ(pane.Orientation(), 1);
  // Lanes along the height now.
  EXPECT_EQ(pane.Lane(0).width(), 200);
  pane.SetOrientation(2);
  EXPECT_EQ(pane.Orientation(), 1);
}

} // namespace

namespace {

TEST_F(MeterPanesTest, DifferenceModeShowsSumAndDifferenceOfThePair)
{
  TOscilloscopePane pane(nullptr, &manager, 0);
  pane.resize(300, 200);
  pane.show();
  manager.AddMeter(&pane.Oscilloscope());
  pane.Oscilloscope().Settings().difference = true;
  std::vector<float> quarter(2208, 0.25f);
  const float* channels[2] = {quarter.data(), quarter.data()};
  manager.PushSamples(channels, 2, 0, 2208, 0);
  manager.OnDisplayTick(0);
  const QImage image = Grab(pane);
  const TOscilloscopeConfig& settings = pane.Oscilloscope().Settings();
  // L + R = 0.5 in the first lane, R - L = 0 on the second lane's centre.
  EXPECT_EQ(QColor(image.pixel(150, TOscilloscopePane::RowOfSample(0, 100, 0.5f, 1.0f))), settings.waveLeft);
  EXPECT_EQ(QColor(image.pixel(150, TOscilloscopePane::RowOfSample(100, 200, 0.0f, 1.0f))),
            settings.waveRight);
  manager.RemoveMeter(&pane.Oscilloscope());
}

TEST(MeterPaneSourceTest, APaneOfAMeterThatFollowsNothingPaintsOnlyItsGround)
{
  // The interface class is used as it is, and neither a source nor a format is given to the
  // manager, so the meter has nothing to follow.
  IMeterStreamSources sources;
  TAudioMeterManager idle(0, &sources, false);
  TLevelMeterConfig settings;
  TLevelMeterPane pane(nullptr, &idle, 0, &settings);
  pane.resize(550, 200);
  pane.show();
  QImage image(pane.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  pane.render(&image);
  EXPECT_EQ(QColor(image.pixel(100, 20)), pane.palette().window().color());
}

} // namespace

#include <atomic>
#include <thread>

namespace {

// The audio thread feeds and resets the meters while the main thread ticks
// and paints all three panes: the panes hold their meters' analysis locks
// for a paint and never the manager's, so nothing waits on the other side
// for long, and (under the thread checker) nothing is touched unguarded.
TEST_F(MeterPanesTest, AThreadFeedsTheMetersWhileTheirPanesPaint)
{
  TLevelMeterPane level(nullptr, &manager, 0);
  TOscilloscopePane scope(nullptr, &manager, 0);
  TSpectroscopePane spectrum(nullptr, &manager, 0, false);
  for (QWidget* pane :
       {static_cast<QWidget*>(&level), static_cast<QWidget*>(&scope), static_cast<QWidget*>(&spectrum)}) {
    pane->resize(400, 200);
    pane->show();
  }
  manager.AddMeter(&level.LevelMeter());
  manager.AddMeter(&scope.Oscilloscope());
  manager.AddSpectroscope(&spectrum.Spectroscope());
  std::atomic<bool> done{false};
  std::thread feeder([&] {
    std::vector<float> left(512), right(512);
    for (int block = 0; block < 300; ++block) {
      for (int i = 0; i < 512; ++i) {
        left[size_t(i)] = float(0.5 * std::sin(2 * M_PI * 1000.0 * (block * 512 + i) / 44100.0));
        right[size_t(i)] = -left[size_t(i)];
      }
      const float* channels[2] = {left.data(), right.data()};
      manager.PushSamples(channels, 2, 0, 512, block * 512);
      // Resets come after blocks 99, 199 and 299, between pushes from the same thread, while
      // painting goes on in the other.
      if (block % 100 == 99)
        manager.ResetMeters(nullptr, EModeMonitoring::kPlayback, true, 0);
    }
    // The last block ended with a reset; this closing push has null channels and zero counts and
    // must be accepted as an empty one.
    manager.PushSamples(nullptr, 0, 0, 0, 0);
    done = true;
  });
  int paints = 0;
  while (!done) {
    manager.OnDisplayTick(0);
    Grab(level);
    Grab(scope);
    Grab(spectrum);
    ++paints;
  }
  // The feeder uses the manager and done by reference, so it must have ended before the meters are
  // removed and these locals go.
  feeder.join();
  EXPECT_GT(paints, 0);
  manager.RemoveMeter(&level.LevelMeter());
  manager.RemoveMeter(&scope.Oscilloscope());
  manager.RemoveSpectroscope(&spectrum.Spectroscope());
}

} // namespace

TEST_F(MeterPanesTest, ThePanMeterGrowsFromItsCentreTowardsTheLouderSide)
{
  TLevelMeterConfig settings = FactoryDefaultLevelMeterConfig();
  ASSERT_TRUE(settings.pan);
  TLevelMeterPane pane(nullptr, &manager, 0, &settings);
  pane.resize(550, 260);
  pane.show();
  manager.AddMeter(&pane.LevelMeter());
  Play(0.5, 0.125); // the left side 12 dB louder: the pan meter's whole range of 6 dB
  const QImage image = Grab(pane);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  image.save(QString(SONMIRA_SCREENSHOT_DIR) + "/level-meter-pan.png");
  const TPanMeterLayout& pan = pane.PanLayout();
  ASSERT_TRUE(pan.shown);
  EXPECT_GT(pan.peakRow.top(), pane.PeakRow(1).bottom()) << "below the level bars";
  const int y = pan.peakRow.center().y();
  // Width in pixels of the 6 dB on one side. 0.5 against 0.125 is a factor of 4, about 12 dB, so
  // the bar reaches its end, which is checked one pixel inside.
  const int full = int(std::lround(6 * pan.pixelsPerDb));
  EXPECT_EQ(QColor(image.pixel(pan.centre - full / 2, y)), settings.pnl);
  EXPECT_EQ(QColor(image.pixel(pan.centre - full + 1, y)), settings.pnl) << "out to the end of the range";
  EXPECT_EQ(QColor(image.pixel(pan.centre + full / 2, y)), settings.cbk) << "the quieter side shows nothing";
  EXPECT_EQ(QColor(image.pixel(pan.centre - full / 2, pan.vuRow.center().y())), settings.rpl);
  manager.RemoveMeter(&pane.LevelMeter());

  // Switched off, or for one channel, there is none and the level bars take the room.
  settings.pan = false;
  TLevelMeterPane plain(nullptr, &manager, 0, &settings);
  plain.resize(550, 260);
  // This pane is never shown or painted, so its layout is asked for directly before rows are read.
  plain.UpdateLayout();
  EXPECT_FALSE(plain.PanLayout().shown);
  EXPECT_GT(plain.PeakRow(0).height(), pane.PeakRow(0).height());
  settings.pan = true;
  const TSamplePattern mono(0x40111, 1, false, 44100);
  // The format lives in the manager, so a reset to one channel is enough: the setting is on again,
  // yet there are no two sides to compare.
  manager.ResetMeters(&mono, EModeMonitoring::kPlayback, true, 0);
  TLevelMeterPane single(nullptr, &manager, 0, &settings);
  single.resize(550, 260);
  single.UpdateLayout();
  EXPECT_FALSE(single.PanLayout().shown);
}
