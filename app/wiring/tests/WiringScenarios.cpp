// The program's wiring as a user meets it: every built subsystem answers,
// the edit commands follow the selection, the clipboard and the history,
// the transport plays the active file on the device, and the commands move
// the cursor where they say.
#include "app/shell/HookCompleteness.h"
#include "app/shell/ShellServices.h"
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/SubsystemAnswers.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/base/THook.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/TActionRegistry.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/document/AudioFileRequests.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

using namespace TRunningProgram;
using WaveTestAudio::ReadChannels;

namespace {

// The names of the hooks that have an answer installed, sorted.
QStringList InstalledHooks()
{
  QStringList names;
  THookBase::ForEachHook([&names](const THookBase& hook) {
    if (hook.IsInstalled())
      names << QString::fromUtf8(hook.GetName());
  });
  names.sort();
  return names;
}

class FileKinds : public ::testing::TestWithParam<TFileKind>
{
protected:
  void SetUp() override
  {
    const TFileKind& kind = GetParam();
    m_path = NewFolder(QString("file-%1").arg(kind.channels)) + "/take.wav";
    ASSERT_TRUE(MakeToneFile(m_path, kind.channels, kind.encoding, 2.0));
    m_wave = OpenFiles({m_path});
    ASSERT_TRUE(m_wave);
    ASSERT_EQ(m_wave->GetChannelCount(), kind.channels);
    // The peak file's building holds the document until it ends, and may
    // wait behind an earlier scenario's files.
    ASSERT_TRUE(RunUntil([this] { return !m_wave->IsBeingProcessed(); }, 30));
  }
  void TearDown() override { CloseAllDocuments(); }

  // A drag across the main waveform pane, as a user selects.
  void DragAcrossWaveform(int fromX, int toX)
  {
    QWidget* control = ActiveWaveControl();
    ASSERT_TRUE(control);
    DragAcross(control, QPoint(fromX, control->height() / 2), QPoint(toX, control->height() / 2));
  }
  QString m_path;
  TWave* m_wave = nullptr;
};

} // namespace

TEST(Wiring, EveryBuiltSubsystemAnswersItsHooksAndTheGlobalObjectsExist)
{
  const THookCompleteness report = CheckHookCompleteness(SourceFolders());
  EXPECT_TRUE(report.missing.isEmpty()) << report.missing.join(", ").toStdString();
  EXPECT_TRUE(report.staleWaiting.isEmpty()) << report.staleWaiting.join(", ").toStdString();
  EXPECT_TRUE(report.impossibleWaiting.isEmpty()) << report.impossibleWaiting.join(", ").toStdString();
  EXPECT_TRUE(GetAudioEngine()) << "the global object \"AAudioEngineGlobal\" was not made";
  for (const char* name :
       {"AAudioEngineGlobal", "FileInputOutputPlugin", "AudioFileFormat", "PeakFileSystem", "Icons"})
    EXPECT_TRUE(TAutoSetting::IsRegistered(name)) << name << " is not one of the global objects";
  EXPECT_EQ(Application().MainActionRegistry(), &Commands());
  EXPECT_TRUE(Command("ActUndo"));
}

TEST(Wiring, RemovingTheAnswersLeavesEveryHookNeutralAndInstallingThemAgainCompletesTheProgram)
{
  const QStringList installedAtStart = InstalledHooks();
  RemoveSubsystemAnswers();
  const QStringList leftInstalled = InstalledHooks();
  const bool servicesLeft = g_shellPlaybackServices.IsProvided() || g_shellToolServices.IsProvided() ||
                            g_shellFileBrowserServices.IsProvided();
  InstallSubsystemAnswers(); // first, so that the other scenarios run wired whatever fails here
  EXPECT_TRUE(leftInstalled.isEmpty()) << "still answered: " << leftInstalled.join(", ").toStdString();
  EXPECT_FALSE(servicesLeft) << "the application object's services are still provided";
  EXPECT_TRUE(g_shellPlaybackServices.IsProvided() && g_shellToolServices.IsProvided() &&
              g_shellFileBrowserServices.IsProvided());
  const THookCompleteness report = CheckHookCompleteness(SourceFolders());
  EXPECT_TRUE(report.missing.isEmpty()) << report.missing.join(", ").toStdString();
  EXPECT_TRUE(report.staleWaiting.isEmpty()) << report.staleWaiting.join(", ").toStdString();
  EXPECT_FALSE(installedAtStart.isEmpty());
  EXPECT_EQ(InstalledHooks(), installedAtStart);
}

TEST_P(FileKinds, EditCommandsFollowTheSelectionTheClipboardAndTheHistory)
{
  const WaveTestAudio::TChannels original = ReadChannels(*m_wave);
  const frame_t length = m_wave->GetLength();
  for (const char* key :
       {"ActCutWave", "ActRemoveWaveRange", "ActTrimWave", "ActFastMute", "ActUndo", "ActRedo"})
    EXPECT_FALSE(Command(key)->isEnabled()) << key << " before anything applies";

  DragAcrossWaveform(100, 400);
  ASSERT_TRUE(m_wave->HasSelection());
  for (const char* key : {"ActCutWave", "ActCopyWave", "ActRemoveWaveRange", "ActTrimWave", "ActFastMute"})
    EXPECT_TRUE(Command(key)->isEnabled()) << key << " with a selection";

  const frame_t selected = m_wave->GetSelectionLength();
  PressKeys(QKeySequence::Cut);
  EXPECT_EQ(m_wave->GetLength(), length - selected);
  EXPECT_TRUE(Command("ActUndo")->isEnabled());
  EXPECT_TRUE(Command("ActPasteWave")->isEnabled()) << "the cut audio is on the clipboard";
  const WaveTestAudio::TChannels cut = ReadChannels(*m_wave);

  PressKeys(QKeySequence("Ctrl+Z"));
  EXPECT_EQ(m_wave->GetLength(), length);
  WaveTestAudio::ExpectSameSamples(ReadChannels(*m_wave), original);
  EXPECT_TRUE(Command("ActRedo")->isEnabled());

  PressKeys(QKeySequence("Ctrl+Y"));
  WaveTestAudio::ExpectSameSamples(ReadChannels(*m_wave), cut);
}

TEST_P(FileKinds, ManyCutsAndPastesUndoneToTheFileAndRedoneToTheEdit)
{
  const int channels = GetParam().channels;
  // The file as sox reads it: the judge of what undoing everything leaves.
  WaveTestAudio::TChannels file(static_cast<size_t>(channels));
  const std::vector<float> interleaved = SoxSamples(m_path);
  for (size_t i = 0; i < interleaved.size(); ++i)
    file[i % size_t(channels)].push_back(interleaved[i]);
  WaveTestAudio::ExpectSameSamples(ReadChannels(*m_wave), file);

  // Cut a range of every channel and paste it elsewhere, many times, as the
  // commands do. Every channel: the length is kept only then, since a cut of
  // some channels pads them with silence that a later paste into them drops.
  const frame_t length = m_wave->GetLength();
  const quint64 allChannels = m_wave->GetChannelMask();
  uint32_t dice = 5;
  const auto below = [&](frame_t bound) {
    dice = dice * 1664525u + 1013904223u;
    return frame_t((dice >> 8) % uint32_t(bound));
  };
  constexpr int kPairs = 60;
  for (int i = 0; i < kPairs; ++i) {
    const frame_t first = below(length - 3000);
    const frame_t last = first + 200 + below(2000);
    m_wave->SetSelection(first, last, allChannels, false, false);
    ASSERT_TRUE(Commands().TriggerAction("ActCutWave")) << "cut " << i;
    ASSERT_EQ(m_wave->GetLength(), length - (last - first + 1)) << "cut " << i;
    m_wave->ClearSelection(false, false);
    m_wave->SetCursorPosition(below(m_wave->GetLength()), false);
    ASSERT_TRUE(Commands().TriggerAction("ActPasteWave")) << "paste " << i;
    ASSERT_EQ(m_wave->GetLength(), length) << "paste " << i;
    SettleEvents();
  }
  ASSERT_EQ(m_wave->GetNumUndoableOperations(), 2 * kPairs);
  const WaveTestAudio::TChannels edited = ReadChannels(*m_wave);

  while (Command("ActUndo")->isEnabled())
    ASSERT_TRUE(Commands().TriggerAction("ActUndo"));
  SettleEvents();
  EXPECT_EQ(m_wave->GetNumRedoableOperations(), 2 * kPairs);
  WaveTestAudio::ExpectSameSamples(ReadChannels(*m_wave), file);

  while (Command("ActRedo")->isEnabled())
    ASSERT_TRUE(Commands().TriggerAction("ActRedo"));
  SettleEvents();
  WaveTestAudio::ExpectSameSamples(ReadChannels(*m_wave), edited);
}

TEST_P(FileKinds, SpacePlaysTheActiveFileOnTheDeviceAndStopsIt)
{
  EXPECT_EQ(GetActiveAudioObject(), m_wave);
  PressKeys(QKeySequence(Qt::Key_Space));
  ASSERT_TRUE(RunUntil([&] { return m_wave->IsPlaying(); }, 10)) << "Space did not start playback";
  const frame_t early = m_wave->GetPlaybackPosition();
  ASSERT_TRUE(RunUntil([&] { return m_wave->GetPlaybackPosition() > early + 4410; }, 10))
      << "the playing position does not move";
  PressKeys(QKeySequence(Qt::Key_Space));
  EXPECT_TRUE(RunUntil([&] { return !m_wave->IsPlaying(); }, 10)) << "Space did not stop playback";
}

// The transport's Start and Stop Playback commands run later from the event
// loop: the start plays from where the user left the cursor just before it.
TEST_P(FileKinds, StartPlaybackPlaysFromTheCursorAndStopPlaybackStopsIt)
{
  const frame_t cursor = m_wave->GetLength() / 2;
  m_wave->MoveCursor(cursor, true);
  ASSERT_TRUE(Commands().TriggerAction("ActStartPlayback"));
  ASSERT_TRUE(RunUntil([&] { return m_wave->IsPlaying(); }, 10)) << "Start Playback did not start playback";
  EXPECT_GE(m_wave->GetPlaybackPosition(), cursor);
  ASSERT_TRUE(Commands().TriggerAction("ActStopPlayback"));
  EXPECT_TRUE(RunUntil([&] { return !m_wave->IsPlaying(); }, 10)) << "Stop Playback did not stop playback";
  EXPECT_GE(m_wave->GetCursor(), cursor) << "the cursor stays where playing began or moves on";
}

TEST_P(FileKinds, CursorCommandsMoveTheCursorWhereTheySay)
{
  ASSERT_TRUE(Commands().TriggerAction("ActMoveCursorToEnd"));
  SettleEvents();
  EXPECT_EQ(m_wave->GetCursor(), m_wave->GetLength());
  ASSERT_TRUE(Commands().TriggerAction("ActMoveCursorToStart"));
  SettleEvents();
  EXPECT_EQ(m_wave->GetCursor(), 0);
}

namespace {

// Whether the first count samples of both are the same, sample for sample.
bool StartsWithSamples(const std::vector<float>& samples, const std::vector<float>& expected, size_t count)
{
  return samples.size() >= count && expected.size() >= count &&
         std::equal(expected.begin(), expected.begin() + qint64(count), samples.begin());
}

// Output channel c of the interleaved stereo recording.
std::vector<float> PlayedChannel(const QByteArray& recording, int c)
{
  std::vector<float> samples(size_t(recording.size()) / sizeof(float) / 2);
  const auto* frames = reinterpret_cast<const float*>(recording.constData());
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = frames[2 * i + size_t(c)];
  return samples;
}

// Where the played range begins in what the device played: the first
// sound, less the silent frames the range itself begins with.
qint64 StartOfSound(const std::vector<float>& played, const std::vector<float>& range)
{
  const auto firstSound = [](const std::vector<float>& samples) {
    return qint64(std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; }) -
                  samples.begin());
  };
  return firstSound(played) - firstSound(range);
}

// What the device played once start had started playing the file, from
// its start until it stopped by itself; output c of the stereo recording.
std::vector<float> PlayedAfter(TWave& wave, const char* what, const std::function<bool()>& start, int output)
{
  const QString recording = SimulatedOutputRecording();
  const qint64 before = TTestEnvironment::ReadFile(recording).size();
  EXPECT_TRUE(start()) << what;
  EXPECT_TRUE(RunUntil([&] { return wave.IsPlaying(); }, 10)) << what << " did not start";
  EXPECT_TRUE(RunUntil([&] { return !wave.IsPlaying(); }, 30)) << what << " did not end by itself";
  SettleEvents();
  return PlayedChannel(TTestEnvironment::ReadFile(recording).mid(before), output);
}

// What the device played while the command played the active file.
std::vector<float> PlayedBy(TWave& wave, const char* command, int output)
{
  return PlayedAfter(
      wave, command, [command] { return Commands().TriggerAction(command); }, output);
}

// The sound in what was played: from its first frame that is not silent to
// its last, less the silent frames the expected audio begins with.
std::vector<float> SoundIn(const std::vector<float>& played, const std::vector<float>& expected)
{
  const qint64 start = StartOfSound(played, expected);
  const auto last = std::find_if(played.rbegin(), played.rend(), [](float s) { return s != 0.0f; });
  const qint64 end = qint64(played.rend() - last);
  if (start < 0 || end <= start)
    return {};
  return std::vector<float>(played.begin() + start, played.begin() + end);
}

void SwitchOff(const char* toggle)
{
  if (Command(toggle)->isChecked())
    Commands().TriggerAction(toggle);
  EXPECT_FALSE(Command(toggle)->isChecked()) << toggle;
}

} // namespace

TEST_P(FileKinds, PlayRangePlaysTheSelectionOnTheDeviceFrameForFrame)
{
  const QString recording = SimulatedOutputRecording();
  DragAcrossWaveform(200, 500);
  ASSERT_TRUE(m_wave->HasSelection());
  const frame_t first = m_wave->GetSelectionStart();
  const frame_t length = m_wave->GetSelectionLength();
  const WaveTestAudio::TChannels samples = ReadChannels(*m_wave);

  // The transport bar's range menu: the selection.
  ASSERT_TRUE(Commands().TriggerAction("ActTranspRangeSel"));
  const qint64 before = TTestEnvironment::ReadFile(recording).size();
  ASSERT_TRUE(Commands().TriggerAction("ActPlayRange"));
  ASSERT_TRUE(RunUntil([&] { return m_wave->IsPlaying(); }, 10)) << "Play Range did not start";
  ASSERT_TRUE(RunUntil([&] { return !m_wave->IsPlaying(); }, 20))
      << "Play Range did not end at the range's end";
  SettleEvents();
  const QByteArray played = TTestEnvironment::ReadFile(recording).mid(before);

  // Each output carries its channel of the range, in step; a mono file is
  // heard on both outputs.
  for (int output = 0; output < 2; ++output) {
    const std::vector<float>& channel = samples[size_t(std::min(output, m_wave->GetChannelCount() - 1))];
    const std::vector<float> range(channel.begin() + first, channel.begin() + first + length);
    const std::vector<float> heard = PlayedChannel(played, output);
    const qint64 start = StartOfSound(heard, range);
    ASSERT_GE(start, 0) << "output " << output << " played nothing";
    ASSERT_GE(qint64(heard.size()), start + length) << "output " << output << " played less than the range";
    EXPECT_TRUE(std::equal(range.begin(), range.end(), heard.begin() + start)) << "output " << output;
    EXPECT_TRUE(std::all_of(heard.begin() + start + length, heard.end(), [](float s) { return s == 0.0f; }))
        << "output " << output << " played on after the range";
  }
}

TEST_P(FileKinds, PlayFromTheAnchorPlaysToTheEndAndUntilTheAnchorEndsAtIt)
{
  SimulatedOutputRecording();
  SwitchOff("ActTogglePreRoll");
  SwitchOff("ActTogglePostRoll");
  DragAcrossWaveform(200, 300); // the cursor ends where the drag ends
  ASSERT_TRUE(m_wave->HasSelection());
  const frame_t selectionStart = m_wave->GetSelectionStart();
  const frame_t cursor = m_wave->GetCursor();
  const std::vector<float> channel = ReadChannels(*m_wave)[0];

  // From the selection's start: the file from there to its end.
  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchSelStart"));
  const std::vector<float> toTheEnd(channel.begin() + selectionStart, channel.end());
  const std::vector<float> heardToTheEnd = SoundIn(PlayedBy(*m_wave, "ActPlayFrom", 0), toTheEnd);
  EXPECT_EQ(heardToTheEnd.size(), toTheEnd.size());
  EXPECT_TRUE(StartsWithSamples(heardToTheEnd, toTheEnd, toTheEnd.size()));

  // Until the cursor: the pre-roll time before it, ending at the cursor.
  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  ASSERT_EQ(m_wave->GetCursor(), cursor);
  const std::vector<float> heardToTheAnchor = SoundIn(PlayedBy(*m_wave, "ActPlayTo", 0), {});
  ASSERT_FALSE(heardToTheAnchor.empty()) << "Play until Anchor played nothing";
  ASSERT_LE(qint64(heardToTheAnchor.size()), cursor);
  const std::vector<float> beforeTheAnchor(channel.begin() + cursor - qint64(heardToTheAnchor.size()),
                                           channel.begin() + cursor);
  EXPECT_TRUE(StartsWithSamples(heardToTheAnchor, beforeTheAnchor, beforeTheAnchor.size()))
      << "what played does not end at the anchor";
}

// Playing a file by its name (as the file browser does) plays all of it,
// also when it is open in a view whose cursor stands in its middle.
TEST_P(FileKinds, PlayingAFileByNamePlaysItWholeWhereverTheCursorStands)
{
  SimulatedOutputRecording();
  DragAcrossWaveform(200, 300);
  ASSERT_GT(m_wave->GetCursor(), 0);
  ASSERT_LT(m_wave->GetCursor(), m_wave->GetLength() / 2);
  const std::vector<float> channel = ReadChannels(*m_wave)[0];
  const auto playByName = [&] {
    return PlayAudioFile(TFileName(m_path), EPlayFileMode::kAnew, nullptr, {}, nullptr).IsOk();
  };
  const std::vector<float> heard = SoundIn(PlayedAfter(*m_wave, "PlayAudioFile", playByName, 0), channel);
  EXPECT_EQ(heard.size(), channel.size()) << "played from frame " << qint64(channel.size() - heard.size());
  EXPECT_TRUE(StartsWithSamples(heard, channel, channel.size())) << "did not play from the file's start";
}

INSTANTIATE_TEST_SUITE_P(Files, FileKinds, ::testing::ValuesIn(kFileKinds), FileKindName);
