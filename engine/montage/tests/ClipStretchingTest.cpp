// A clip transformed in the background: a pitch shift of an octave gives a
// file as long as the clip, which the clip then plays through one undoable
// step; a source the kit cannot take, or a stop, leaves the clip as it was,
// the montage open again and no file behind.
#include "engine/montage/ClipStretching.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both channels get the same 440 Hz wave at half of full scale, so whatever rate a test asks for,
// the tone stays at 440 Hz because the phase is divided by that rate.
std::unique_ptr<TWave> Sine(int rate, frame_t frames)
{
  std::vector<float> left(size_t(frames), 0.0f), right(size_t(frames), 0.0f);
  for (frame_t i = 0; i < frames; ++i)
    left[size_t(i)] = right[size_t(i)] = 0.5f * float(std::sin(2 * M_PI * 440.0 * double(i) / rate));
  const float* pointers[] = {left.data(), right.data()};
  TAudioFile* file =
      TAudioFile::CreateFromFloatBuffer(2, frames, pointers, TSamplePattern(kFormatFloat32LE, 2, true, rate));
  return std::make_unique<TWave>(file, QStringLiteral("sine"), true);
}

struct ClipStretching : ::testing::Test
{
  // The clip stands at 1000 and plays frames 0 to 19999, both included, so its length is 20000.
  // Replacing the source destroys the former document, so a test that builds twice has to reset
  // the montage first, or the old clip would outlive the document it plays.
  void Build(int rate)
  {
    source = Sine(rate, 20000);
    montage =
        std::make_unique<TMontage>(nullptr, TSamplePattern(0x40111, 2, true, rate), 0, QStringLiteral("Mix"));
    QMutexLocker lock(montage->GetMutex());
    clip =
        montage->CreateClip(1000, TMediaReference(&source->Media(), nullptr), QStringLiteral("Take"),
                            source->GetSamplePattern().ChannelSet(), TFrameRange(0, 19999), 0, false, false);
  }
  // Runs the main thread's messages until the job has ended.
  bool WaitForTheEnd()
  {
    // The time limit of 60 seconds makes a hanging job a failed assertion instead of a test that
    // does not end; the result tells which of the two ended the loop.
    QElapsedTimer timer;
    timer.start();
    while (montage->IsBeingProcessed() && timer.elapsed() < 60000) {
      QCoreApplication::processEvents();
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      QThread::msleep(2);
    }
    return !montage->IsBeingProcessed();
  }
  // The pattern begins with the clip's name given in Build, so the two have to change together. It
  // searches the shared temporary folder, which is why the destructor removes what a test leaves
  // there.
  QStringList Files() const { return QDir(QDir::tempPath()).entryList({"Take (transformed*"}, QDir::Files); }
  ~ClipStretching() override
  {
    montage.reset(); // before the document its clip plays
    for (const QString& file : Files())
      QFile::remove(QDir(QDir::tempPath()).filePath(file));
  }

  // Members are destroyed in reverse order, so the montage, declared after the source, goes before
  // the document even without an explicit reset.
  std::unique_ptr<TWave> source;
  std::unique_ptr<TMontage> montage;
  // Belongs to the montage: after a montage.reset() it points to nothing valid until Build sets it
  // again.
  TClip* clip = nullptr;
};

// The ratio and the semitones tell the same shift twice and have to agree: 12 semitones give 2 to
// the power of 12/12, a ratio of 2.
TClipStretchParams Octave()
{
  TClipStretchParams params;
  params.pitchRatio = std::pow(2.0, 12 / 12.0);
  params.semitones = 12;
  return params;
}

TEST_F(ClipStretching, AnOctaveUpGivesAFileAsLongAsTheClipThatTheClipPlaysUntilUndone)
{
  Build(44100);
  ASSERT_TRUE(clip);
  // Kept to compare by identity: the clip must leave this medium when the job ends, and the undo
  // must bring back this same object, not an equal one.
  TAbstractMedia* before = clip->GetMediaReference().GetMedia();
  ASSERT_TRUE(StartClipStretching(*montage, Octave(), *clip));
  EXPECT_TRUE(montage->IsBeingProcessed()) << "the montage is closed while the job runs";
  ASSERT_TRUE(WaitForTheEnd());
  // The new file has to remain, since the clip plays it from here on.
  ASSERT_EQ(Files().size(), 1);
  EXPECT_NE(clip->GetMediaReference().GetMedia(), before);
  EXPECT_EQ(clip->GetLength(), 20000) << "a pitch shift keeps the length";
  EXPECT_EQ(clip->GetMediaReference().GetMedia()->GetMediaLength(), 20000);
  EXPECT_EQ(montage->FirstUndoableOperation()->GetDetailedDescription().contains("12 semitones 0 cents"),
            true)
      << montage->FirstUndoableOperation()->GetDetailedDescription().toStdString();
  ASSERT_TRUE(montage->UndoOperation());
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), before);
}

TEST_F(ClipStretching, ASourceTheKitCannotTakeOrAStopLeavesTheClipAndNoFile)
{
  // The start still succeeds at this rate; the refusal shows only once the job has ended, in the
  // unchanged medium and the missing file.
  Build(7000);
  TAbstractMedia* before = clip->GetMediaReference().GetMedia();
  ASSERT_TRUE(StartClipStretching(*montage, Octave(), *clip));
  ASSERT_TRUE(WaitForTheEnd()) << "the montage is open again";
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), before);
  EXPECT_TRUE(Files().isEmpty());

  // The old montage goes first, because Build replaces the source its clip plays.
  montage.reset();
  Build(44100);
  before = clip->GetMediaReference().GetMedia();
  TClipStretchParams builtIn = Octave();
  builtIn.engine = 0; // the built-in engine is not there
  ASSERT_TRUE(StartClipStretching(*montage, builtIn, *clip));
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), before);
  EXPECT_TRUE(Files().isEmpty());

  // Stopped from the task list before it ends.
  montage.reset();
  Build(44100);
  before = clip->GetMediaReference().GetMedia();
  TClipStretchParams slow = Octave();
  slow.lengthFactor = 50; // long enough to be stopped on its way
  // The handle is kept because the stop goes through it. RequestStop is followed by the same wait
  // as a normal end, so the checks below run only after the montage has been opened again.
  auto stopped = StartClipStretching(*montage, slow, *clip);
  ASSERT_TRUE(stopped);
  stopped.Value()->RequestStop();
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(clip->GetMediaReference().GetMedia(), before);
  EXPECT_TRUE(Files().isEmpty()) << "the stopped file went";
  EXPECT_EQ(StretchKitQuality(5), 301);
  EXPECT_EQ(StretchKitQuality(3), 300);
}

TEST_F(ClipStretching, APresetWithoutAShiftStartsNothing)
{
  Build(44100);
  // ShiftFocusedClipPitch is given no clip, so the test makes one active first; otherwise it could
  // not tell a preset without a shift from a montage without a clip to work on.
  montage->SetActiveClip(clip, true);
  QTemporaryDir folder;
  TPitchCorrectionConfig preset;
  const QString file = folder.filePath("none.preset");
  ASSERT_TRUE(preset.SaveWithName(file));
  // Nothing to shift counts as success, not as an error, so the call answers true and the montage
  // is not marked.
  ASSERT_TRUE(ShiftFocusedClipPitch(*montage, file));
  EXPECT_FALSE(montage->IsBeingProcessed());
}

} // namespace
