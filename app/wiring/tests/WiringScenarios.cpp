// The program's wiring as a user meets it: every built subsystem answers,
// the edit commands follow the selection, the clipboard and the history,
// the transport plays the active file on the device, and the commands move
// the cursor where they say.
#include "AudioEngine/TAudioEngine.h"
#include "app/HookCompleteness.h"
#include "app/TSonmiraApplication.h"
#include "app/wiring/SubsystemAnswers.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "audio/core/CurrentAudioObject.h"
#include "platform/zid/TActionRegistry.h"
#include "wave/TWave.h"
#include "wave/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QtTest/QTest>

using namespace TRunningProgram;
using WaveTestAudio::ReadChannels;

namespace {

// A file of each layout and sample format a user brings.
struct TFileKind
{
  const char* name;
  int channels;
  const char* encoding;
};

const TFileKind kFileKinds[] = {
    {"mono 16-bit", 1, "-b 16 -e signed-integer"},
    {"stereo float", 2, "-b 32 -e floating-point"},
    {"six-channel 24-bit", 6, "-b 24 -e signed-integer"},
};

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
  }
  void TearDown() override { CloseAllDocuments(); }

  // A drag across the main waveform pane, as a user selects.
  void DragAcrossWaveform(int fromX, int toX)
  {
    QWidget* control = ActiveWaveControl();
    ASSERT_TRUE(control);
    DragAcross(control, QPoint(fromX, control->height() / 2), QPoint(toX, control->height() / 2));
  }
  void PressKeys(QKeySequence keys)
  {
    QWidget* control = ActiveWaveControl();
    ASSERT_TRUE(control);
    control->setFocus();
    RunFor(20);
    QTest::keySequence(control, keys);
    RunFor(50);
  }

  QString m_path;
  TWave* m_wave = nullptr;
};

std::string KindName(const ::testing::TestParamInfo<TFileKind>& info)
{
  std::string name = info.param.name;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return name;
}

} // namespace

TEST(Wiring, EveryBuiltSubsystemAnswersItsHooksAndTheGlobalObjectsExist)
{
  const THookCompleteness report = CheckHookCompleteness(BuiltSourceFolders());
  EXPECT_TRUE(report.missing.isEmpty()) << report.missing.join(", ").toStdString();
  EXPECT_TRUE(report.staleWaiting.isEmpty()) << report.staleWaiting.join(", ").toStdString();
  EXPECT_TRUE(GetAudioEngine()) << "the global object \"AAudioEngineGlobal\" was not made";
  EXPECT_EQ(Application().MainActionRegistry(), &Commands());
  EXPECT_TRUE(Command("ActUndo"));
}

TEST_P(FileKinds, EditCommandsFollowTheSelectionTheClipboardAndTheHistory)
{
  const WaveTestAudio::TChannels original = ReadChannels(*m_wave);
  const frame_t length = m_wave->GetLength();
  for (const char* key : {"ActCutWave", "ActRemoveWaveRange", "ActTrimWave", "ActFastMute", "ActUndo", "ActRedo"})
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

  PressKeys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(m_wave->GetLength(), length);
  WaveTestAudio::ExpectSameSamples(ReadChannels(*m_wave), original);
  EXPECT_TRUE(Command("ActRedo")->isEnabled());

  PressKeys(QKeySequence(Qt::CTRL | Qt::Key_Y));
  WaveTestAudio::ExpectSameSamples(ReadChannels(*m_wave), cut);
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

TEST_P(FileKinds, CursorCommandsMoveTheCursorWhereTheySay)
{
  ASSERT_TRUE(Commands().TriggerAction("ActMoveCursorToEnd"));
  RunFor(20);
  EXPECT_EQ(m_wave->GetCursor(), m_wave->GetLength());
  ASSERT_TRUE(Commands().TriggerAction("ActMoveCursorToStart"));
  RunFor(20);
  EXPECT_EQ(m_wave->GetCursor(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FileKinds, ::testing::ValuesIn(kFileKinds), KindName);
