// The refusals and failures a user meets most, as the program shows them:
// the layers below return or emit them, and the command (or the transport,
// for what fails on the engine's threads) shows the stop box with the text.
#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TShownBoxes.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QMessageBox>

using namespace TRunningProgram;

namespace {

class Refusals : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const QString path = NewFolder("refusals") + "/take.wav";
    ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
    m_wave = OpenFiles({path});
    ASSERT_TRUE(m_wave);
  }
  void TearDown() override { CloseAllDocuments(); }

  TWave* m_wave = nullptr;
};

} // namespace

TEST_F(Refusals, AnEditOfAFileThatIsBeingProcessedIsRefusedWithItsReason)
{
  m_wave->SetSelection(1000, 9999, m_wave->GetChannelMask(), false, true);
  const frame_t length = m_wave->GetLength();
  TShownBoxes boxes("refusal-being-processed");
  {
    // As while a process runs on the file.
    TProcessingGuard busy(m_wave);
    Commands().TriggerAction("ActCutWave");
    SettleEvents();
  }
  ASSERT_EQ(boxes.texts, QStringList{"This file is already being processed."});
  EXPECT_EQ(boxes.icons.value(0), QMessageBox::Critical) << "a stop box";
  EXPECT_EQ(m_wave->GetLength(), length) << "nothing was cut";
  EXPECT_FALSE(m_wave->CanUndo());
}

TEST_F(Refusals, AMarkerCannotBeAddedWhileTheFileIsBeingProcessed)
{
  const int before = m_wave->GetMarkerSequence()->Count();
  TShownBoxes boxes("refusal-being-edited");
  {
    TProcessingGuard busy(m_wave);
    Commands().TriggerAction("ActInsertGenericMarker");
    SettleEvents();
  }
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith("This operation is not possible because \""))
      << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[0].endsWith("\" is already being edited.")) << boxes.texts[0].toStdString();
  EXPECT_EQ(m_wave->GetMarkerSequence()->Count(), before);
}

TEST_F(Refusals, ALockedMarkerDraggedAlongTheRulerStaysWhereItIs)
{
  constexpr frame_t kAt = 22050;
  auto made = std::make_unique<TMarker>(QString(), QString(), kAt, kMarkerGeneric, 0, 0);
  TMarker* marker = made.get();
  marker->SetFlag(kMarkerLocked, true);
  TMarkerSequence& markers = *m_wave->GetMarkerSequence();
  markers.InsertSorted(std::move(made));
  markers.RebuildRanges();
  m_wave->MarkersChanged(-1);
  m_wave->NotifyViewsAfterEdit(false);
  SettleEvents();

  TWaveScene& scene = *ActiveWaveView()->GetMainScene();
  const int x = int(scene.SampleToColumn(kAt, TWaveScene::kNoClamp));
  const int y = scene.GetLayout().rulerRowHeight / 2;
  TShownBoxes boxes("refusal-locked-marker");
  DragAcross(&scene, QPoint(x, y), QPoint(x + 120, y));
  SettleEvents();
  ASSERT_EQ(boxes.texts, QStringList{"To move this marker, you must first unlock it."});
  EXPECT_EQ(marker->GetPosition(), kAt) << "the marker stays";
}

// A file whose sample rate the device cannot play: the start fails on the
// playback thread after the command returned, and the user is shown why.
TEST_F(Refusals, APlaybackThatCannotStartIsShownWithItsReason)
{
  const QString path = NewFolder("refusals-rate") + "/odd-rate.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0, 12345));
  TWave* odd = OpenFiles({path});
  ASSERT_TRUE(odd);
  // Through the master section a file of any rate plays at the device's
  // rate; the device is asked for the file's own rate only without it.
  struct TRestore
  {
    bool on = MasterSectionForPlayback();
    ~TRestore() { MasterSectionForPlayback() = on; }
  } restore;
  MasterSectionForPlayback() = false;
  TShownBoxes boxes("playback-start-refused");
  PressKeys(QKeySequence(Qt::Key_Space));
  EXPECT_TRUE(RunUntil([&] { return !boxes.texts.isEmpty(); }, 10)) << "the user is told";
  SettleEvents();
  ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(" | ").toStdString();
  EXPECT_TRUE(
      boxes.texts[0].startsWith("The audio card output could not be set to this sample rate: 12345 Hz"))
      << boxes.texts[0].toStdString();
  EXPECT_FALSE(odd->IsPlaying());
}

namespace {

// A processing of a range, through its command, while the disk takes no
// more than a small file: its result in place of the range cannot be
// written.
struct TProcessingFailure
{
  const char* name;
  const char* command;
  const char* operation; // how the box names it
  int channels;
  const char* encoding;
};

const TProcessingFailure kProcessingFailures[] = {
    {"FadeInMono16", "ActFadeIn", "Fade In", 1, "-b 16 -e signed-integer"},
    {"FadeInStereo24", "ActFadeIn", "Fade In", 2, "-b 24 -e signed-integer"},
    {"FadeInSixFloat", "ActFadeIn", "Fade In", 6, "-b 32 -e floating-point"},
    {"InvertPhaseStereo16", "ActInvertPhase", "Invert phase", 2, "-b 16 -e signed-integer"},
};

class ProcessingFailures : public ::testing::TestWithParam<TProcessingFailure>
{
protected:
  void TearDown() override { CloseAllDocuments(); }
};

} // namespace

// The user is shown one stop box that names the operation, the document and
// the cause; the document keeps its audio, its undo list and its saved
// state, the file on disk its bytes, and no error escapes to the
// last-resort report.
TEST_P(ProcessingFailures, TellWhyAndLeaveTheDocumentAsItWas)
{
  const TProcessingFailure& c = GetParam();
  const QString path = NewFolder(QString("processing-") + c.name) + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, c.channels, c.encoding, 1.0));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  wave->SetSelection(1000, 40999, wave->GetChannelMask(), false, true);
  SettleEvents();
  const WaveTestAudio::TChannels before = WaveTestAudio::ReadChannels(*wave);
  const QByteArray bytes = TTestEnvironment::ReadFile(path);
  const int lastResortReports = TGuiApplication::LastResortReports();

  TShownBoxes boxes(QString("processing-failure-") + c.name);
  {
    // The result of 40000 frames in 32-bit float does not fit.
    TFileSizeLimit limit(16 * 1024);
    ASSERT_TRUE(limit.IsApplied());
    Commands().TriggerAction(c.command);
    EXPECT_TRUE(RunUntil([&] { return !boxes.texts.isEmpty(); }, 10));
  }
  ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(" | ").toStdString();
  const QString& text = boxes.texts[0];
  EXPECT_TRUE(text.startsWith(QString(c.operation) + " of \"take")) << text.toStdString();
  EXPECT_TRUE(text.contains("not enough space")) << text.toStdString();
  EXPECT_EQ(boxes.icons.value(0), QMessageBox::Critical) << "a stop box";
  EXPECT_TRUE(WaveTestAudio::ReadChannels(*wave) == before) << "the audio is as it was";
  EXPECT_FALSE(wave->CanUndo());
  EXPECT_FALSE(wave->HasUnsavedChanges());
  EXPECT_FALSE(wave->IsBeingProcessed());
  EXPECT_EQ(TTestEnvironment::ReadFile(path), bytes);
  EXPECT_EQ(SoxSamples(path).size(), size_t(44100 * c.channels)) << "sox reads the whole file";
  EXPECT_EQ(TGuiApplication::LastResortReports(), lastResortReports)
      << "no error escaped to the last-resort report";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessingFailures, ::testing::ValuesIn(kProcessingFailures),
                         [](const auto& info) { return std::string(info.param.name); });
