// Recording in the running program, into named files: a take split while it
// runs is written as numbered files that follow each other frame for frame,
// and a take of the playback's output is what the device played. The
// simulated device keeps what it played in a file, against which the takes
// are compared.

#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/recording/TRecordConfig.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/recording/RecordDialogAccess.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <cmath>
#include <cstring>

using namespace TRunningProgram;

namespace {

constexpr int kBlock = 256;

// The simulated device of the scenario, keeping what it plays in a file; the
// connection in force before comes back at its end, which also closes the
// file.
class TRecordingDevice
{
public:
  TRecordingDevice(const char* kind, const QString& playedFile)
  {
    TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
    m_saved.CopyFrom(config);
    EXPECT_TRUE(EnsureAudioDevice());
    config.m_outputDeviceId = QByteArray("sim:") + kind + "?block=" + QByteArray::number(kBlock) +
                              "&file=" + playedFile.toLocal8Bit();
    config.m_outputDeviceName = QStringLiteral("Simulated");
    config.m_inputDeviceId = config.m_outputDeviceId;
    config.m_outputPorts = {{0, 1}};
    config.m_inputPorts = {0, 1};
    ApplyAudioStreamingConfig(&config);
    SettleEvents();
  }
  ~TRecordingDevice() { Restore(); }
  void Restore()
  {
    if (m_restored)
      return;
    m_restored = true;
    CurrentAudioStreamingConfig()->CopyFrom(m_saved);
    ApplyAudioStreamingConfig(CurrentAudioStreamingConfig());
    SettleEvents();
  }

private:
  TAudioStreamingConfig m_saved;
  bool m_restored = false;
};

std::vector<float> PlayedSamples(const QString& file)
{
  QFile played(file);
  if (!played.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = played.readAll();
  std::vector<float> samples(size_t(bytes.size()) / 4);
  if (!samples.empty())
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
  return samples;
}

// The first device buffer from which the take follows what the device
// played, every sample within the take's own step; -1 when it does not.
qint64 WhereTheTakeWasPlayed(const std::vector<float>& take, const std::vector<float>& played, float step)
{
  for (size_t start = 0; start + take.size() <= played.size(); start += 2 * kBlock) {
    bool same = true;
    for (size_t i = 0; i < take.size() && same; ++i)
      same = std::fabs(take[i] - played[start + i]) <= step;
    if (same)
      return qint64(start / 2);
  }
  return -1;
}

bool HasSound(const std::vector<float>& samples)
{
  return std::any_of(samples.begin(), samples.end(), [](float v) { return std::fabs(v) > 0.01f; });
}

// The record window set for a named Wave take "take" in the folder, from
// the source of the combo's value.
TRecordDialog& NamedTakeWindow(const QString& folder, int source)
{
  TRecordDialog& dialog = *OpenRecordDialog(&MainWindow());
  dialog.m_recordOutputType->setCurrentIndex(dialog.m_recordOutputType->findData(TRecordConfig::kNamedFile));
  dialog.m_destination->setCurrentIndex(0);
  dialog.m_recordAutoNumber->setChecked(false);
  dialog.m_recordNumber->SetInitValueInt(0);
  dialog.m_folder->SetFolder(folder);
  dialog.m_fileTitle->SetFileTitle("take");
  dialog.m_sourceType->setCurrentIndex(dialog.m_sourceType->findData(source));
  return dialog;
}

// Back to what the other scenarios expect of the last used preset.
void CloseTakeWindow(TRecordDialog& dialog)
{
  dialog.m_recordOutputType->setCurrentIndex(
      dialog.m_recordOutputType->findData(TRecordConfig::kTemporaryFile));
  dialog.m_sourceType->setCurrentIndex(0);
  dialog.close();
  SettleEvents();
}

// Stops the take, then closes the window and the documents; whether the
// take stopped.
bool StopAndClose(TRecordDialog& dialog)
{
  SettleEvents();
  dialog.m_ActStopRecord->click();
  const bool stopped = RunUntil([&] { return !dialog.IsRealRecording(); }, 10);
  SettleEvents();
  CloseTakeWindow(dialog);
  CloseAllDocuments();
  return stopped;
}

// Plays the file from its start and waits until it has ended.
bool PlayToTheEnd(TWave* wave)
{
  return Commands().TriggerAction("ActTranspAnchCursor") && Commands().TriggerAction("ActPlayFrom") &&
         RunUntil([&] { return wave->IsPlaying(); }, 10) && RunUntil([&] { return !wave->IsPlaying(); }, 30);
}

} // namespace

TEST(RecordingSplit, ASplitTakeIsWrittenAsNumberedFilesThatFollowEachOther)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = NewFolder("split-take");
  const QString played = folder + "/played.f32";
  std::vector<float> joined;
  QStringList files;
  {
    TRecordingDevice device("loop", played);
    const QString tone = folder + "/tone.wav";
    ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.5, 44100));
    TWave* wave = OpenFiles({tone});
    ASSERT_TRUE(wave);
    TRecordDialog& dialog = NamedTakeWindow(folder, 0);
    dialog.m_ActStartRecord->click();
    ASSERT_TRUE(RunUntil([&] { return dialog.IsRealRecording(); }, 10));
    ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
    ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
    ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10));
    // Two splits while the tone plays: the seams fall amid the sound.
    for (int split = 0; split < 2; ++split) {
      const frame_t at = frame_t(split + 1) * 44100 * 4 / 10;
      EXPECT_TRUE(RunUntil([&] { return wave->GetPlaybackPosition() >= at || !wave->IsPlaying(); }));
      dialog.m_ActSplitNow->click();
      SettleEvents();
    }
    ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 30));
    ASSERT_TRUE(StopAndClose(dialog));
    device.Restore();
  }
  files = QStringList{folder + "/take.wav", folder + "/take001.wav", folder + "/take002.wav"};
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    ASSERT_TRUE(QFileInfo::exists(file)) << QDir(folder).entryList().join(" ").toStdString();
    const std::vector<float> samples = SoxSamples(file);
    ASSERT_FALSE(samples.empty()) << "sox reads each file";
    joined.insert(joined.end(), samples.begin(), samples.end());
  }
  EXPECT_FALSE(QFileInfo::exists(folder + "/take003.wav"));
  // The loopback records what the device played a buffer before: the files
  // one after the other are one stretch of it.
  ASSERT_TRUE(HasSound(joined));
  EXPECT_GE(WhereTheTakeWasPlayed(joined, PlayedSamples(played), 1.5f / 32768.0f), 0)
      << "no frame lost or doubled where the take was split";
}

TEST(RecordingSplit, ATakeOfThePlaybacksOutputIsWhatTheDevicePlayed)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = NewFolder("playback-take");
  const QString played = folder + "/played.f32";
  {
    // The simulated output's inputs are silent: whatever the take holds
    // comes from the playback.
    TRecordingDevice device("out", played);
    const QString tone = folder + "/tone.wav";
    ASSERT_TRUE(MakeToneFile(tone, 2, "-b 16 -e signed-integer", 1.0, 44100));
    TWave* wave = OpenFiles({tone});
    ASSERT_TRUE(wave);
    TRecordDialog& dialog = NamedTakeWindow(folder, 1);
    ASSERT_EQ(dialog.m_sourceType->currentText(), "Playback's Output (Record what is Played Back)");
    EXPECT_TRUE(dialog.m_sourceType->isVisibleTo(&dialog)) << "the source can be chosen";
    dialog.m_ActStartRecord->click();
    ASSERT_TRUE(RunUntil([&] { return dialog.IsRealRecording(); }, 10));
    ASSERT_TRUE(PlayToTheEnd(wave));
    ASSERT_TRUE(StopAndClose(dialog));
    device.Restore();
  }
  const std::vector<float> take = SoxSamples(folder + "/take.wav");
  ASSERT_FALSE(take.empty()) << QDir(folder).entryList().join(" ").toStdString();
  ASSERT_TRUE(HasSound(take)) << "the tone was recorded";
  EXPECT_GE(WhereTheTakeWasPlayed(take, PlayedSamples(played), 1.5f / 32768.0f), 0)
      << "the take is what the device played, from the buffer in which it began";
}
