/*
 * Checks the speaker gain knob and the remote master fader, first as plain mappings between
 * positions and values, then through the widget. The knob runs from 0 to 1000 for -18 to +18 dB,
 * with unity gain at 500. The fixture's cases share one global configuration and streaming engine,
 * so it begins each case with empty settings and takes engine and settings down afterwards. A turn
 * of the knob is followed into the stored gain and from there into the gain the engine reports.
 */
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/masterwindow/TKnob.h"
#include "gui/masterwindow/TMasterSectionFaderParameter.h"
#include "model/audio/LevelMath.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace MasterSection;

TEST(SpeakerKnob, MapsItsMarksToDecibelsAndBack)
{
  struct TMark
  {
    int value;
    float dB;
  };
  // One step is 36 dB / 1000 = 0.036 dB. The mark at 501 therefore tests the finest step, which
  // must survive the way through the linear gain and back.
  for (const TMark mark :
       {TMark{0, -18.0f}, {250, -9.0f}, {500, 0.0f}, {750, 9.0f}, {1000, 18.0f}, {501, 0.036f}}) {
    SCOPED_TRACE(mark.value);
    EXPECT_FLOAT_EQ(SpeakerGainDbOfKnob(mark.value), mark.dB);
    EXPECT_EQ(KnobPositionOfSpeakerGain(float(DbToGain(mark.dB))), mark.value);
  }
  EXPECT_EQ(KnobPositionOfSpeakerGain(1.0f), 500);
  EXPECT_EQ(KnobPositionOfSpeakerGain(float(DbToGain(30))), 1000) << "beyond +18 dB the knob's end";
  EXPECT_EQ(KnobPositionOfSpeakerGain(0.0f), 0) << "silence at the bottom";
  // (-6 + 18) / 0.036 = 333.3, so a gain between two steps lands on the whole position 333.
  EXPECT_EQ(KnobPositionOfSpeakerGain(float(DbToGain(-6))), 333);
}

class SpeakerKnobSettings : public ::testing::Test
{
protected:
  SpeakerKnobSettings()
  {
    // Empty settings keep a gain stored by an earlier case out of this one.
    TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
    ReadAudioStreamingSettings(empty);
  }
  ~SpeakerKnobSettings() override
  {
    DeleteStreamingEngine();
    // Nothing of the test is kept as the last used connections.
    CurrentAudioStreamingConfig()->m_changedOutsideDialog = false;
    TTaggedOutputStream done(TTaggedStream::kBinaryMode, QString());
    WriteAudioStreamingSettings(done);
    EndAudioStreamingSettings();
  }
  static float EngineGain()
  {
    // -1 is no possible gain: if the call left it alone, the comparisons would fail.
    float gain = -1;
    GetSelectedSpeakerConfig(&gain);
    return gain;
  }
  static float StoredGain() { return CurrentAudioStreamingConfig()->GetSpeakerConfig(0).gain; }
};

TEST_F(SpeakerKnobSettings, TurningTheKnobStoresTheGainAndHandsItToTheEngine)
{
  // The engine has to exist before the knob turns, otherwise its gain reads as unity, as in the
  // case below.
  ASSERT_TRUE(GetStreamingEngine(nullptr));
  TKnob knob;
  EXPECT_EQ(knob.value(), 500);
  knob.setValue(1000);
  EXPECT_FLOAT_EQ(StoredGain(), float(DbToGain(18)));
  EXPECT_TRUE(CurrentAudioStreamingConfig()->m_changedOutsideDialog) << "the settings are marked changed";
  EXPECT_FLOAT_EQ(EngineGain(), float(DbToGain(18)));
  knob.setValue(250);
  EXPECT_FLOAT_EQ(EngineGain(), float(DbToGain(-9)));

  // The reset gesture brings it back to 0 dB without a second change.
  QSignalSpy changes(&knob, &QDial::valueChanged);
  emit knob.SignalResetRequested();
  EXPECT_EQ(knob.value(), 500);
  EXPECT_EQ(changes.count(), 0) << "the knob's return to 500 sends no change";
  EXPECT_FLOAT_EQ(StoredGain(), 1.0f);
  EXPECT_FLOAT_EQ(EngineGain(), 1.0f);
  // A double click is the gesture.
  knob.setValue(900);
  // The knob stands at 900 here, so a double click without effect would be noticed.
  QTest::mouseDClick(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(knob.value(), 500);
  EXPECT_FLOAT_EQ(EngineGain(), 1.0f);
  EXPECT_TRUE(TKnob::GainText(1.0f).startsWith("Speaker Gain: ")) << TKnob::GainText(1.0f).toStdString();
}

TEST_F(SpeakerKnobSettings, WithoutAnEngineTheGainIsStoredAndTheKnobResetsAgainstUnity)
{
  ASSERT_FALSE(ExistingStreamingEngine());
  TKnob knob;
  knob.setValue(0);
  EXPECT_FLOAT_EQ(StoredGain(), float(DbToGain(-18)));
  EXPECT_FLOAT_EQ(EngineGain(), 1.0f) << "no engine: unity";
  emit knob.SignalResetRequested();
  EXPECT_EQ(knob.value(), 500);
  EXPECT_FLOAT_EQ(StoredGain(), 1.0f);
}

TEST(RemoteFader, ValuesMapToPositionsWithHalfAtZeroDecibels)
{
  // The remote range is split at 0.5: positions 0 to 7618 fill the lower half, 7618 to 10000 the
  // upper one.
  EXPECT_EQ(FaderPositionOfRemoteValue(0.5), 7618);
  EXPECT_DOUBLE_EQ(RemoteValueOfFaderPosition(7618), 0.5);
  EXPECT_EQ(FaderPositionOfRemoteValue(1.0), 10000) << "one past the top; the fader clamps";
  EXPECT_EQ(FaderPositionOfRemoteValue(0.0), 0);
  EXPECT_DOUBLE_EQ(RemoteValueOfFaderPosition(0), 0.0);
  // Positions on both sides of the split, among them its direct neighbours, must return exactly; a
  // rounding slip would show as an error of one.
  for (int position : {1, 3809, 7617, 7619, 9462, 9999})
    EXPECT_EQ(FaderPositionOfRemoteValue(RemoteValueOfFaderPosition(position)), position) << position;
  // Without the window the parameter reads -1 and moves nothing.
  TMasterSectionFaderControllableParameter parameter(0);
  EXPECT_EQ(parameter.GetNormalizedValue(), -1);
  parameter.OnStepChange(1, TMasterSectionFaderControllableParameter::kCoarseStep);
  EXPECT_EQ(parameter.GetNormalizedValue(), -1);
}
