/*
 * Pushes the preference groups through in-memory tagged streams and compares the global objects
 * before and after. A writer fills a byte array, a reader takes it back, and what changes in
 * between shows which values come from the stream, which fall back to defaults and which stay. The
 * last test takes the longer way through the stored settings. The groups are global to the
 * process, so tests first set what they depend on and mostly put defaults back at the end.
 */
#include "gui/preferences/GeneralPreferences.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TMidiNoteDisplay.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/preferences/AudioDefaults.h"
#include "gui/preferences/CdWritingSettings.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/audio/AudioCorePreferences.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TMarker.h"
#include "model/cd/CdBurningSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Gives the bytes of a complete stream holding just what write puts in. A callback that does
// nothing yields a group without keys, which is how missing values are tested.
QByteArray Written(const std::function<void(TTaggedOutputStream&)>& write)
{
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  write(out);
  out.CloseWriting();
  return out.GetAsByteArray();
}

// Moves to the data before calling read, since the readers look up their keys in the current
// section.
void ReadFrom(const QByteArray& bytes, const std::function<void(TTaggedInputStream&)>& read)
{
  TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
  in.MoveToDataStart();
  read(in);
}

} // namespace

TEST(GeneralPreferences, AnEmptyGroupGivesTheDefaultsAndKeepsThePlatformValues)
{
  // The starting values differ from the defaults, so a default that was read can be told from a
  // value left alone: the alarm time must go from 5 to 600 and the zoom factor from 7 to 2.
  GeneralPreferences() = TGeneralPreferences{};
  AudioCorePreferences().SetAes17On(false);
  GeneralPreferences().alarmTimeAsSeconds = 5;
  GeneralPreferences().csvDelimiter = ',';
  g_A3Pitch = 432;
  WaveViewPreferences().horzZoomFactor = 7;
  g_useEnhancedPluginTitleBar = false;
  g_behaviorAfterClosingTab = kActivateRightTab;
  g_toolWindowTransparency = 35;
  g_altFileBrowser = TFileName(QStringLiteral("/opt/tools/Double Commander.app"));
  // Emptied so that the title checked below can only come from the path: its last part without
  // ".app".
  g_altFileBrowserTitle.clear();

  ReadFrom(Written([](TTaggedOutputStream&) {}), ReadGeneralPreferences);

  const TGeneralPreferences& p = GeneralPreferences();
  EXPECT_DOUBLE_EQ(g_A3Pitch, 440.0);
  EXPECT_TRUE(AudioCorePreferences().IsAes17On());
  EXPECT_EQ(p.alarmTimeAsSeconds, 600);
  EXPECT_FALSE(p.playAlarmAfterLongTask);
  EXPECT_EQ(WaveViewPreferences().horzZoomFactor, 2);
  // "CsvDelimiter" and the platform's values keep what they held.
  EXPECT_EQ(p.csvDelimiter, ',');
  EXPECT_EQ(g_behaviorAfterClosingTab, kActivateRightTab);
  EXPECT_EQ(g_toolWindowTransparency, 35);
  // Unlike the two values above, this one does take its default when the key is missing: it was
  // set to false and reads true.
  EXPECT_TRUE(g_useEnhancedPluginTitleBar);
  EXPECT_EQ(g_altFileBrowserTitle, "Double Commander");
}

TEST(GeneralPreferences, EveryKeyRoundTripsInTheTablesOrder)
{
  GeneralPreferences() = TGeneralPreferences{};
  // The reference outlives the reset further down, because that assigns new contents to the same
  // object. The later checks through p therefore see what was read back.
  TGeneralPreferences& p = GeneralPreferences();
  g_A3Pitch = 442.5;
  AudioCorePreferences().SetAes17On(false);
  Midi::s_midiNoteDisplay.SetKeyOffset(4);
  Midi::s_midiNoteDisplay.m_displayMode = TMidiNoteDisplay::kNumberAndKey;
  p.diagTabAlways = true;
  p.playAlarmAfterLongTask = true;
  p.alarmSoundFile = TFileName(QStringLiteral("/tmp/ding.wav"));
  p.undoRedoWithSnapshot = true;
  p.useSaveDialogForShortcut = true;
  g_altFileBrowser = TFileName(QStringLiteral("/usr/bin/nemo"));
  g_altFileBrowserCmdLine = QStringLiteral("--browser %1");
  const QByteArray stored = Written(WriteGeneralPreferences);

  // Memory goes back to other values after the bytes are taken, so a match afterwards must come
  // from the stream.
  GeneralPreferences() = TGeneralPreferences{};
  Midi::s_midiNoteDisplay = TMidiNoteDisplay{};
  g_A3Pitch = 440;
  g_altFileBrowserCmdLine.clear();
  AudioCorePreferences().SetAes17On(true);
  ReadFrom(stored, ReadGeneralPreferences);
  EXPECT_DOUBLE_EQ(g_A3Pitch, 442.5);
  EXPECT_FALSE(AudioCorePreferences().IsAes17On());
  EXPECT_EQ(Midi::s_midiNoteDisplay.KeyOffset(), 4);
  // Key offset 4 names note 60 C5, one above the offset itself, and kNumberAndKey puts the number
  // first.
  EXPECT_EQ(Midi::s_midiNoteDisplay.DisplayText(60), "60 (C5)");
  EXPECT_TRUE(p.diagTabAlways && p.playAlarmAfterLongTask && p.undoRedoWithSnapshot &&
              p.useSaveDialogForShortcut);
  EXPECT_EQ(p.alarmSoundFile.qString(), "/tmp/ding.wav");
  EXPECT_EQ(g_altFileBrowserCmdLine, "--browser %1");
  // The title is worked out from the program's file name, here the last part of /usr/bin/nemo.
  EXPECT_EQ(g_altFileBrowserTitle, "nemo");

  // The keys in the order of the table.
  TTaggedInputStream in(TTaggedStream::kBinaryMode, stored);
  in.MoveToDataStart();
  QStringList names;
  for (const auto& [key, value] : in.GetCurrentSection()->Values())
    names << QString::fromUtf8(key.first);
  EXPECT_EQ(names.first(), "A3Pitch");
  EXPECT_EQ(names.last(), "useStandardOpenDialogForShortcut");
  // Later tests in the same process read these globals, so none of the values above may remain.
  Midi::s_midiNoteDisplay = TMidiNoteDisplay{};
  GeneralPreferences() = TGeneralPreferences{};
  AudioCorePreferences().SetAes17On(true);
  g_A3Pitch = 440;
}

TEST(GeneralPreferences, TheRmsConventionAndErrorMarkersReachTheLayersBelow)
{
  TGeneralPreferences& p = GeneralPreferences();
  // Unit 10 (RMS) scales by the square root of 2 only under AES17.
  AudioCorePreferences().SetAes17On(true);
  // A level of 1.0 becomes about 1.4142 here and stays 1.0 once AES17 is off.
  EXPECT_NEAR(ScaleLevelForAes17(10, 1.0), std::sqrt(2.0), 1e-9);
  AudioCorePreferences().SetAes17On(false);
  EXPECT_DOUBLE_EQ(ScaleLevelForAes17(10, 1.0), 1.0);
  AudioCorePreferences().SetAes17On(true);
  p = TGeneralPreferences{};

  // The audio files preferences decide whether error markers are saved.
  AudioCorePreferences().SetSavesErrorMarkers(true);
  // A new marker is built after each change of the preference, so the result does not depend on
  // when a marker looks it up.
  EXPECT_TRUE(TMarker(QString(), QString(), 0, kMarkerErrorStart).IsPersistent());
  AudioCorePreferences().SetSavesErrorMarkers(false);
  EXPECT_FALSE(TMarker(QString(), QString(), 0, kMarkerErrorStart).IsPersistent());
}

TEST(GeneralPreferences, TheOtherGroupsKeepTheirValuesInRange)
{
  // 250 minutes is beyond the limit and is cut to 99, while the false for BurnProof is a legal
  // value and must survive.
  ReadFrom(Written([](TTaggedOutputStream& out) {
             out.SetValue(250, "MacAudioCdSize");
             out.SetValue(false, "BurnProof");
           }),
           [](TTaggedInputStream& in) { CdBurningSettings().Read(in); });
  EXPECT_EQ(CdBurningSettings().maxAudioCdMinutes, 99);
  EXPECT_FALSE(CdBurningSettings().burnProof);
  EXPECT_FALSE(CdBurningSettings().allowDiscOverflow);
  EXPECT_TRUE(CdBurningSettings().ejectAfterWrite); // missing keys take their defaults

  AudioDefaults().sampleRateQuality = 3;
  // A fade shape of 9 is out of range and becomes 0. It is not cut to the nearest legal shape,
  // since the dialog also offers shape 3.
  ReadFrom(Written([](TTaggedOutputStream& out) { out.SetValue(9, "DefFadeShape"); }), ReadAudioDefaults);
  EXPECT_EQ(AudioDefaults().sampleRateQuality, 3); // the value held before
  EXPECT_EQ(AudioDefaults().defaultFadeShape, 0);
  EXPECT_EQ(AudioDefaults().defaultFadeTimeMs, 10);
  AudioDefaults() = TAudioDefaults{};
  CdWritingSettings() = TCdWritingSettings{};
  CdBurningSettings() = TCdBurningSettings{};
}

// The result is a program and a list of arguments, not one line of text. The command line has to
// be split before the path replaces %1: in the other order the blanks in this path would break it
// into six arguments.
TEST(AlternativeFileBrowser, APathStaysOneArgumentAndNeverReachesAShell)
{
  g_altFileBrowser = TFileName(QStringLiteral("/usr/bin/nemo"));
  // The cases cover a bare %1, a quoted %1 whose quotes disappear, and a line without %1, where
  // the path is appended as the last argument.
  struct TCase
  {
    const char* commandLine;
    QStringList arguments;
  } const cases[] = {
      {"%1", {"/m/a b; rm -rf ~ $(x)"}},
      {"--select \"%1\"", {"--select", "/m/a b; rm -rf ~ $(x)"}},
      {"--new-window", {"--new-window", "/m/a b; rm -rf ~ $(x)"}},
  };
  for (const TCase& c : cases) {
    g_altFileBrowserCmdLine = QString::fromLatin1(c.commandLine);
    const TRevealCommand command = AltFileBrowserCommand(QStringLiteral("/m/a b; rm -rf ~ $(x)"));
    EXPECT_EQ(command.program, "/usr/bin/nemo");
    EXPECT_EQ(command.arguments, c.arguments) << c.commandLine;
  }
  g_altFileBrowser = TFileName();
  g_altFileBrowserCmdLine = QStringLiteral("%1");
}

TEST(GeneralPreferences, TheGroupsSurviveARestartOfTheSettings)
{
  GeneralPreferences().csvDelimiter = '|';
  GeneralPreferences().alarmTimeAsSeconds = 1234;
  WorkspaceOptions().maxHistoryMenu = 33;
  CdWritingSettings().ddpWriteLog = true;
  CdBurningSettings().verifyAfterWrite = true;
  // The length is given because the bytes contain a zero; without it the array would end after the
  // first byte. The nine are three raw bytes, a blank and "drive".
  CdBurningSettings().readerId = QByteArray("\x01\x00\xff drive", 9);
  AudioDefaults().defaultFadeTimeMs = 77;
  // Deleting the global objects stores the groups and creating them loads the groups again. The
  // resets must stand between the two: before the deletion they would store the defaults, and
  // without them the checks would pass on values that never left memory.
  TAutoSetting::DeleteGlobalObjects();
  GeneralPreferences() = TGeneralPreferences{};
  WorkspaceOptions() = TWorkspaceOptions{};
  CdWritingSettings() = TCdWritingSettings{};
  CdBurningSettings() = TCdBurningSettings{};
  AudioDefaults() = TAudioDefaults{};
  TAutoSetting::CreateGlobalObjects();
  EXPECT_EQ(GeneralPreferences().csvDelimiter, '|');
  EXPECT_EQ(GeneralPreferences().alarmTimeAsSeconds, 1234);
  EXPECT_EQ(WorkspaceOptions().maxHistoryMenu, 33);
  EXPECT_TRUE(CdWritingSettings().ddpWriteLog);
  EXPECT_TRUE(CdBurningSettings().verifyAfterWrite);
  EXPECT_EQ(CdBurningSettings().readerId, QByteArray("\x01\x00\xff drive", 9));
  EXPECT_EQ(AudioDefaults().defaultFadeTimeMs, 77);
  GeneralPreferences() = TGeneralPreferences{};
  WorkspaceOptions() = TWorkspaceOptions{};
  CdWritingSettings() = TCdWritingSettings{};
  CdBurningSettings() = TCdBurningSettings{};
  AudioDefaults() = TAudioDefaults{};
}
