// Playback through the master section in the running program: the device
// gets what the master section's chain made of the file, and the master
// section's preset dialogs open over the main window.

#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/master/TAudioQueuePreset.h"
#include "engine/master/TMasterSection.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TActionRegistry.h"
#include "gui/master/TOpenPresetDialog.h"
#include "gui/master/TSaveMasterSectionPreset.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>

using namespace TRunningProgram;

namespace {

// Plays the file once from its start; the largest sample the device got.
float PlayAndMeasurePeak(TWave* wave, const QString& recording)
{
  const qint64 before = TTestEnvironment::ReadFile(recording).size();
  EXPECT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  EXPECT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  EXPECT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "playback did not start";
  EXPECT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 30)) << "playback did not end by itself";
  RunFor(100);
  const QByteArray played = TTestEnvironment::ReadFile(recording).mid(before);
  const auto* samples = reinterpret_cast<const float*>(played.constData());
  float peak = 0;
  for (qsizetype i = 0; i < played.size() / qsizetype(sizeof(float)); ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

} // namespace

TEST(MasterSection, PlaybackSoundsThroughTheMasterSectionAndFollowsItsMasterGain)
{
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master) << "the program made its master section at start";
  ASSERT_TRUE(master->GetQueue()) << "with its playback queue";
  const QString folder = NewFolder("master-section");
  const QString recording = folder + "/played.f32";
  TSimulatedOutput device(recording, 44100);
  const QString path = folder + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 0.5, 44100));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);

  const float full = PlayAndMeasurePeak(wave, recording);
  ASSERT_GT(full, 0.01f) << "the device played nothing";
  master->SetChannelGain(-1, 0.5f);
  const float half = PlayAndMeasurePeak(wave, recording);
  master->ResetChannelGains();
  EXPECT_NEAR(half, full * 0.5f, 1e-4f) << "the master gain is heard";
  CloseAllDocuments();
}

TEST(MasterSection, ThePresetDialogsOverTheMainWindow)
{
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  TAudioQueuePreset preset;
  preset.SetTitle("Broadcast");
  {
    TSaveMasterSectionPreset save(&MainWindow(), preset, preset.UserFolder(), "Broadcast");
    save.show();
    RunFor(200);
    EXPECT_TRUE(save.grab().save(pictures + "/wiring-master-section-save-preset.png"));
  }
  {
    MasterSection::TOpenPresetDialog open(&MainWindow(), preset);
    open.show();
    RunFor(200);
    EXPECT_TRUE(open.grab().save(pictures + "/wiring-master-section-open-preset.png"));
  }
}
