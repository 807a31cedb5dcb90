// A play the engine refuses tells the user why, whichever kind of document
// the user plays: an audio file and a montage pressed to play with the
// space key while a rendering holds the device's input, and a montage that
// a rendering processes.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TShownBoxes.h"
#include "framework/appkit/PlaybackAntagonists.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

using namespace TRunningProgram;

namespace {

const std::string kRenderHoldsTheInput =
    "Playback and recording cannot start while a file is being rendered with a plug-in using an KEDU input.";

class PlaybackRefusals : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ShowMainWindowAt(QSize(1400, 900));
    const QString path = NewFolder("playback-refusals") + "/take.wav";
    ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
    m_wave = OpenFiles({path});
    ASSERT_TRUE(m_wave);
  }
  void TearDown() override
  {
    if (m_montage)
      CloseMontageWithoutSaving(); // and the file its clip plays, after it
    else
      CloseAllDocuments();
  }

  // A new montage that plays the whole file, shown.
  TMontage* MontageOfTheFile()
  {
    m_montage = NewMontage();
    if (!m_montage || !AddWholeFile(*m_montage, *m_wave, 0))
      return nullptr;
    m_montage->UpdateRangeFromClips();
    return m_montage;
  }

  // Presses the space key over the document's view as the user plays it,
  // and answers the texts of the boxes shown until one is (none within the
  // time: none), one a line; the document must not play.
  std::string RefusalOfPlaying(TAudioObject& document, const QString& picture, bool montage)
  {
    TShownBoxes boxes(picture);
    if (montage)
      PressMontageKeys(QKeySequence(Qt::Key_Space));
    else
      PressKeys(QKeySequence(Qt::Key_Space));
    RunUntil([&boxes] { return !boxes.texts.isEmpty(); }, 5);
    EXPECT_FALSE(document.IsPlaying());
    return boxes.texts.join("\n").toStdString();
  }

  TWave* m_wave = nullptr;
  TMontage* m_montage = nullptr;
};

} // namespace

TEST_F(PlaybackRefusals, AnAudioFileThatCannotPlayWhileARenderingHoldsTheInputSaysWhy)
{
  const TPlaybackAntagonistTask rendering;
  EXPECT_EQ(RefusalOfPlaying(*m_wave, "refusal-play-audio-file", false), kRenderHoldsTheInput);
}

TEST_F(PlaybackRefusals, AMontageThatCannotPlaySaysWhyAsAnAudioFileDoes)
{
  TMontage* montage = MontageOfTheFile();
  ASSERT_TRUE(montage);
  {
    const TPlaybackAntagonistTask rendering;
    EXPECT_EQ(RefusalOfPlaying(*montage, "refusal-play-montage", true), kRenderHoldsTheInput)
        << "a rendering holds the device's input";
  }
  {
    // As while a rendering reads the montage itself.
    const TProcessingGuard busy(montage);
    EXPECT_EQ(RefusalOfPlaying(*montage, "refusal-play-montage-busy", true),
              "This file is already being processed.")
        << "a rendering processes the montage";
  }
  // Nothing left in the way, the same key plays it.
  PressMontageKeys(QKeySequence(Qt::Key_Space));
  if (!RunUntil([montage] { return montage->IsPlaying(); }, 10))
    GTEST_SKIP() << "no playback device";
  PressMontageKeys(QKeySequence(Qt::Key_Space));
  EXPECT_TRUE(RunUntil([montage] { return !montage->IsPlaying(); }, 10));
}
