/*
 * Tests the fader strips and their level meters, with gains kept in the master section of the
 * fixture. The strip tests build the strips under a plain host widget, move a fader or set a gain
 * on the section, and compare the two sides through the conversions of LevelMath. The meter tests
 * render a TMeter into an image and read single pixels at rows worked out with FaderPixelOfLevel.
 * Groove images lie in the process-wide QPixmapCache and the zone colours are static, so the meter
 * tests clear the cache first and leave the default colours behind.
 */
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "engine/meters/TLevelMeter.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/masterwindow/TChannel.h"
#include "gui/masterwindow/TLevelSliderHost.h"
#include "gui/masterwindow/TMeter.h"
#include "gui/masterwindow/TRuler.h"
#include "gui/masterwindow/TSlider.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"
#include "model/audio/LevelMath.h"

#include <QLabel>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace MasterSection;

TEST(FaderChannelNames, FollowTheChannelCountAndTheSpeakers)
{
  EXPECT_EQ(TChannel::ChannelName(0, 2, 0), "");
  EXPECT_EQ(TChannel::ChannelName(0, 1, 0), "");
  const char* six[] = {"Lf", "Rf", "C", "lfe", "Ls", "Rs"};
  // Speaker 4 is left out, so index 4 comes with speaker 5 and index 5 with speaker 6: from there
  // on index and speaker differ.
  const int speakers[] = {0, 1, 2, 3, 5, 6};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(TChannel::ChannelName(i, 6, speakers[i]), six[i]);
  // Index 3 gave "lfe" with speaker 3; with speaker 12 it gives nothing, so in six channels the
  // name hangs on the speaker.
  EXPECT_EQ(TChannel::ChannelName(3, 6, 12), "") << "an unknown speaker has no name";
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(TChannel::ChannelName(i, 8, 0), QString::number(i + 1));
    // With eight channels the index alone decides: speaker 0 is passed for each strip and the
    // colours still alternate.
    EXPECT_EQ(TChannel::ChannelColour(i, 8, 0).rgba(), i % 2 ? 0xff4b67cbu : 0xffbb4141u);
  }
  EXPECT_EQ(TChannel::ChannelColour(0, 1, 0).rgba(), 0xff027404u);
  EXPECT_EQ(TChannel::ChannelColour(1, 6, 1).rgba(), 0xffbb4141u);
  EXPECT_EQ(TChannel::ChannelColour(2, 6, 2).rgba(), 0xff027404u);
  EXPECT_EQ(TChannel::ChannelColour(0, 6, 0).rgba(), 0xff4b67cbu);
}

// The pointers in channels are not deleted here: each strip gets host as its parent, and a Qt
// parent deletes its children.
class FaderChannel : public MasterSectionFixture
{
protected:
  FaderChannel()
  {
    host.resize(300, 400);
    for (int i = 0; i < 8; ++i)
      channels.push_back(new TChannel(&host, i));
  }
  QWidget host;
  std::vector<TChannel*> channels;
};

TEST_F(FaderChannel, AStereoSectionShowsTwoNarrowUnnamedStrips)
{
  EXPECT_TRUE(channels[0]->PartsVisible());
  EXPECT_TRUE(channels[1]->PartsVisible());
  EXPECT_FALSE(channels[2]->PartsVisible());
  // isVisibleTo asks whether the widget would show if host were shown, so host can stay hidden in
  // this test.
  EXPECT_FALSE(channels[0]->isVisibleTo(&host)) << "the channel widget itself stays hidden";
  EXPECT_EQ(channels[0]->Fader()->maximumWidth(), 32);
  EXPECT_EQ(channels[0]->Fader()->LabelText(), "");
  EXPECT_EQ(channels[1]->Ruler()->Alignment(), TRuler::kTicksRight);
  EXPECT_EQ(channels[0]->Fader()->value(), 7618) << "0 dB at start";
  EXPECT_EQ(channels[0]->GainLabel()->text(), TChannel::LevelText(1.0f));
}

TEST_F(FaderChannel, MovingAFaderSetsTheGainOfItsPositionForItsLinkedPartner)
{
  TLevelSliderHost* scale = TLevelSliderHost::Instance();
  // The steps build on each other: the loop ends at 6 dB, and the unlinked part needs channel 0
  // still there when channel 1 goes to -6 dB.
  QSignalSpy levels(master, &TMasterSection::SignalLevelChange);
  const int marks[] = {0, -6, -24, 6};
  for (const int dB : marks) {
    const int position = FaderPositionOfLevel(dB);
    channels[0]->Fader()->setValue(position);
    EXPECT_NEAR(GainToDb(master->ChannelGain(0), -200), dB, 0.01) << dB;
    EXPECT_FLOAT_EQ(master->ChannelGain(0), float(scale->GainAt(position)));
    EXPECT_FLOAT_EQ(master->ChannelGain(1), master->ChannelGain(0)) << "linked by default";
  }
  // Three, not four: the fader already stands at 0 dB, and setValue with an unchanged value emits
  // nothing.
  EXPECT_GE(levels.count(), 3);
  // Unlinked, one fader moves alone; a reset then puts back only its own.
  emit channels[0]->SignalLinkSliders(true);
  // Despite the signal's name, true unlinks and false links again: after this, channel 1 goes to
  // -6 dB while channel 0 keeps 6 dB.
  emit channels[1]->SignalLinkSliders(true);
  channels[1]->Fader()->setValue(FaderPositionOfLevel(-6));
  EXPECT_NEAR(GainToDb(master->ChannelGain(1), -200), -6, 0.01);
  EXPECT_NEAR(GainToDb(master->ChannelGain(0), -200), 6, 0.01);
  channels[1]->Fader()->_ResetSlider();
  EXPECT_EQ(master->ChannelGain(1), 1.0f);
  EXPECT_NEAR(GainToDb(master->ChannelGain(0), -200), 6, 0.01);
  emit channels[0]->SignalLinkSliders(false);
  channels[0]->Fader()->_ResetSlider();
  EXPECT_EQ(master->ChannelGain(0), 1.0f);
  EXPECT_EQ(master->ChannelGain(1), 1.0f);
}

// One position stands for a range of gains, so a write-back would swap the exact gain for the
// table's: -6 dB, about 0.5012, would turn into the gain stored for position 5714.
TEST_F(FaderChannel, AGainSetElsewhereMovesTheFaderWithoutWritingItBack)
{
  for (const double dB : {-6.0, -24.0, 6.0}) {
    master->SetChannelGain(-1, float(DbToGain(dB)));
    channels[0]->SyncFaderToGain();
    EXPECT_EQ(channels[0]->Fader()->value(), FaderPositionOfLevel(dB)) << dB;
    EXPECT_FLOAT_EQ(master->ChannelGain(0), float(DbToGain(dB))) << "not rounded to the scale";
    EXPECT_EQ(channels[0]->GainLabel()->text(), TChannel::LevelText(float(DbToGain(dB))));
  }
}

TEST_F(FaderChannel, LockingDisablesTheFadersAndPeaksOverZeroStandOut)
{
  for (TChannel* channel : channels)
    emit channel->SignalFadersLocked(true);
  for (TChannel* channel : channels)
    EXPECT_FALSE(channel->Fader()->isEnabled());
  // 1.0 is exactly 0 dB and stays plain, while 1.001, less than 0.01 dB higher, is coloured: the
  // limit itself does not count as over.
  channels[0]->SetPeakText(1.0f);
  EXPECT_FALSE(channels[0]->PeakLabel()->text().contains("color"));
  channels[0]->SetPeakText(1.001f);
  EXPECT_TRUE(channels[0]->PeakLabel()->text().contains("color"));
}

TEST_F(FaderChannel, APressOnTheMeterAsksForAPeakResetExceptWithTheRightButton)
{
  QSignalSpy resets(channels[0], &TChannel::SignalResetPeaksRequested);
  host.show();
  QTest::mousePress(channels[0]->Meter(), Qt::RightButton);
  EXPECT_EQ(resets.count(), 0);
  QTest::mousePress(channels[0]->Meter(), Qt::LeftButton);
  EXPECT_EQ(resets.count(), 1);
  // The right button is left out on the meter only; on the peak label the same press does ask for
  // a reset.
  QTest::mousePress(channels[0]->PeakLabel(), Qt::RightButton);
  EXPECT_EQ(resets.count(), 2);
}

namespace {

// The meter painted at the fader's own height with a scale placed for it.
QImage PaintMeter(TMeter& meter, float level, float hold, int height = 300)
{
  // Twenty pixels of the height lie outside the travel, ten at each end: a height of 300 gives a
  // space of 280 and the offset of 10 used below.
  const int space = height - 20;
  meter.resize(20, height);
  meter._UpdateSliderMetrics(height, space);
  meter.SetLevels(level, hold);
  QImage image(meter.size(), QImage::Format_ARGB32);
  meter.render(&image);
  return image;
}

} // namespace

TEST(MasterMeter, TheBarShowsTheZoneOfEachHeightAndEndsAtTheLevelsRow)
{
  QPixmapCache::clear();
  TMeter meter;
  const int height = 300, space = 280, offset = 10;
  const QImage image = PaintMeter(meter, 1.0f, 0.0f, height);
  const int zero = FaderPixelOfLevel(space, offset, 0.0);
  // Rows count downwards, so zero - 3 lies above the end of the bar and zero + 3 just under 0 dB,
  // in the yellow zone.
  EXPECT_EQ(image.pixelColor(10, zero), TMeter::ZoneColours().red) << "0 dB belongs to the red zone";
  EXPECT_NE(image.pixelColor(10, zero - 3), TMeter::ZoneColours().red) << "nothing above the level";
  EXPECT_EQ(image.pixelColor(10, zero + 3), TMeter::ZoneColours().yellow);
  const int deep = FaderPixelOfLevel(space, offset, -20.0);
  EXPECT_GT(image.pixelColor(10, deep).green(), 100);
  EXPECT_LT(image.pixelColor(10, deep).red(), 60);
  // Silence shows nothing; the hold line takes the colour of its row.
  const QImage silent = PaintMeter(meter, 0.0f, float(DbToGain(-20)), height);
  // Level 0 with a hold at -20 dB leaves the hold line alone: its row matches the full bar, and
  // four rows lower the two images differ.
  EXPECT_EQ(silent.pixelColor(10, deep), image.pixelColor(10, deep));
  EXPECT_NE(silent.pixelColor(10, deep + 4), image.pixelColor(10, deep + 4));
}

TEST(MasterMeter, TheGrooveIsCachedPerSizeAndColoursAndNeedsTheFadersHeight)
{
  QPixmapCache::clear();
  TMeter first, second;
  PaintMeter(first, 0.5f, 0.5f);
  const QString key = TMeter::GrooveKey(20, 290);
  QPixmap cached;
  EXPECT_TRUE(QPixmapCache::find(key, &cached));
  const TMeter::TZoneColours saved = TMeter::ZoneColours();
  TMeter::TZoneColours other = saved;
  other.green = Qt::cyan;
  TMeter::SetZoneColours(other);
  // The colours are part of the key, so a groove drawn in the old ones is simply not found any
  // more and need not be removed.
  EXPECT_NE(TMeter::GrooveKey(20, 290), key);
  TMeter::SetZoneColours(saved);
  // A meter taller than its fader shows the empty groove only.
  TMeter tall;
  tall.resize(20, 320);
  // The metrics say 300 while the widget is 320 high. Level and hold are both full, so the
  // mismatch alone keeps the bar away.
  tall._UpdateSliderMetrics(300, 280);
  tall.SetLevels(1.0f, 1.0f);
  QImage image(tall.size(), QImage::Format_ARGB32);
  tall.render(&image);
  EXPECT_NE(image.pixelColor(10, FaderPixelOfLevel(280, 10, 0.0)), TMeter::ZoneColours().red);
}

namespace {

class TSilentSources : public IMeterStreamSources
{
};

} // namespace

TEST(MasterMeter, ZoneColoursFollowTheLevelMeterWindowsSettings)
{
  QPixmapCache::clear();
  std::unique_ptr<TWindowManager> ownManager;
  // The window manager is global: one left by earlier code is used as it is, otherwise this test
  // owns one until it ends.
  if (!g_windowManager)
    ownManager = std::make_unique<TWindowManager>();
  TSilentSources sources;
  TAudioMeterManager manager{0, &sources, false};
  // Deleted by hand below, while the manager and the sources it was given still exist.
  auto* levelMeter = new TLevelMeterWindow(nullptr, &manager);
  ASSERT_EQ(g_windowManager->RegisterTabPanel(levelMeter), levelMeter);
  TLevelMeterConfig settings = levelMeter->LevelPane()->LevelMeter().Settings();
  EXPECT_EQ(TMeter::ZoneColours().red, settings.crz);

  TMeter meter;
  const int zero = FaderPixelOfLevel(280, 10, 0.0);
  const QString before = TMeter::GrooveKey(20, 290);
  settings.crz = QColor(0xff, 0x00, 0xff);
  settings.cyz = QColor(0xff, 0x80, 0x00);
  settings.cgz = QColor(0x00, 0x80, 0xff);
  ApplyLevelMeterConfig(settings, levelMeter->LevelPane());
  EXPECT_NE(TMeter::GrooveKey(20, 290), before) << "new colours, a new groove image";
  const QImage image = PaintMeter(meter, 1.0f, 0.0f);
  EXPECT_EQ(image.pixelColor(10, zero), settings.crz) << "the 0 dB row in the level meter's red";
  EXPECT_EQ(image.pixelColor(10, zero + 3), settings.cyz);
  const QColor deep = image.pixelColor(10, FaderPixelOfLevel(280, 10, -20.0));
  EXPECT_GT(deep.blue(), deep.red()) << "the green zone in the level meter's colour";

  // Part of the test, not just cleanup: with the window gone the meters have no settings to follow
  // and fall back to their defaults.
  delete levelMeter;
  EXPECT_EQ(TMeter::ZoneColours().red, QColor(0xff0000)) << "without the window, the default colours";
}
