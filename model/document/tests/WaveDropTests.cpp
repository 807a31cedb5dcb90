// Dropped audio put into documents opened from generated Wave files of
// every sample format and width: copies, moves within a file and moves out
// of another file, each one undo step per document that undoes exactly.
#include "framework/appkit/TDocMimeData.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWavePaste.h"
#include "model/document/WaveDocumentDrag.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QTemporaryDir>

#include <cmath>

using namespace WaveTestAudio;

namespace {

constexpr frame_t kTargetFrames = 3000;
constexpr frame_t kSourceFrames = 1000;

const int kChannelCounts[] = {1, 2, 6};

// The mask with one bit per channel: 1 gives 0x1, 2 gives 0x3 and 6 gives 0x3F. The count has to
// stay below 64, since a shift by the full width is undefined.
quint64 AllOf(int channels)
{
  return (quint64(1) << channels) - 1;
}

// Undo brings the samples back, and redo the edited ones.
void ExpectUndoneExactly(TWave& document, const TChannels& before, const TChannels& after)
{
  // Leaves the document in its edited state, so a test can go on editing from there. A failed
  // assertion returns from this helper only, not from the test that called it.
  ASSERT_TRUE(document.UndoOperation());
  ExpectSameSamples(ReadChannels(document), before);
  ASSERT_TRUE(document.RedoOperation());
  ExpectSameSamples(ReadChannels(document), after);
}

// Shared setup for the drop tests. The formats are installed before a test opens its first file.
// The destructor body runs before the members are destroyed, so the clipboard is emptied while the
// temporary folder still exists.
class WaveDrop : public ::testing::Test
{
protected:
  WaveDrop() { InstallAudioFormats(); }
  ~WaveDrop() override { ClearAudioClipboard(); }

  TScriptedMessages m_messages;
  TCleanup m_cleanup;
  QTemporaryDir m_folder;
  TTestWaveEditorPreferences m_preferences;
};

} // namespace

TEST_F(WaveDrop, ACopyIsInsertedAtThePositionInEveryFormatAndWidth)
{
  for (const TWaveFileFormat& format : kWaveFileFormats) {
    for (int channels : kChannelCounts) {
      SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels");
      auto target =
          OpenGenerated(m_folder, "target.wav", channels, format.format, kTargetFrames, DocumentSample);
      auto source =
          OpenGenerated(m_folder, "source.wav", channels, format.format, kSourceFrames, SourceSample);
      // Both snapshots are taken before the drop, as the expected result is built from them and
      // not from the edited documents.
      const TChannels before = ReadChannels(*target);
      const TChannels from = ReadChannels(*source);
      const quint64 all = AllOf(channels);

      ASSERT_TRUE(
          TWavePaste::InsertAudioAt(*source, Qt::CopyAction, all, {100, 399}, *target, all, 1000, false));
      // Nothing is removed and 300 frames go in at 1000. The function is asked for inserted frame
      // i counted from 0, so i = 0 is source frame 100 and i = 299 is frame 399.
      const TChannels expected = Splice(
          before, 1000, 0, [&](size_t c, frame_t i) { return from[c][size_t(100 + i)]; }, 300);
      ExpectSameSamples(ReadChannels(*target), expected);
      ExpectSameSamples(ReadChannels(*source), from);
      EXPECT_EQ(target->GetSelection(), TFrameRange(1000, 1299));
      EXPECT_EQ(target->GetNumUndoableOperations(), 1);
      EXPECT_EQ(LatestUndoStepName(*target), "Insert Audio");
      EXPECT_EQ(source->GetNumUndoableOperations(), 0);
      ExpectUndoneExactly(*target, before, expected);

      // A copy of a range of the file itself.
      const TChannels now = ReadChannels(*target);
      ASSERT_TRUE(
          TWavePaste::InsertAudioAt(*target, Qt::CopyAction, all, {0, 99}, *target, all, 2000, false));
      ExpectSameSamples(ReadChannels(*target),
                        Splice(
                            now, 2000, 0, [&](size_t c, frame_t i) { return now[c][size_t(i)]; }, 100));
      // The next round generates files under the same names, so the documents are closed first and
      // then the files waiting for deletion are removed.
      target.reset();
      source.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
  }
}

TEST_F(WaveDrop, AMoveWithinTheFileLandsWhereItWasDropped)
{
  const struct
  {
    const char* name;
    frame_t position;
    // False where the drop would leave the audio as it is, inside the range 500 to 799 or directly
    // behind it. Such a drop must return a status that isn't OK, and landsAt is then not read.
    bool moved;
    frame_t landsAt; // counted after the range was taken out
  } cases[] = {
      {"before the range", 0, true, 0},
      {"behind the range", 2500, true, 2200},
      {"at the end of the file", kTargetFrames, true, kTargetFrames - 300},
      {"inside the range", 700, false, 0},
      {"right after the range", 800, false, 0},
  };
  for (int channels : kChannelCounts) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << c.name);
      auto document =
          OpenGenerated(m_folder, "own.wav", channels, kFormatInt16LE, kTargetFrames, DocumentSample);
      // The marker lies 50 frames into the dragged range, so it should turn up 50 frames after the
      // landing point, at 2250 for a drop at 2500.
      document->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", QString(), 550));
      const TChannels before = ReadChannels(*document);
      const quint64 all = AllOf(channels);

      EXPECT_EQ(TWavePaste::InsertAudioAt(*document, Qt::MoveAction, all, {500, 799}, *document, all,
                                          c.position, false)
                    .IsOk(),
                c.moved);
      if (!c.moved) {
        // A declined move must not leave its first half behind: the range is still there and no
        // undo step was added.
        ExpectSameSamples(ReadChannels(*document), before);
        EXPECT_EQ(document->GetNumUndoableOperations(), 0);
        continue;
      }
      // The expected result is built in two steps. First frames 500 to 799 are taken out and
      // nothing is put in, which leaves 2700 frames.
      const TChannels cut = Splice(before, 500, 300, {}, 0);
      // The landing point counts in the shortened audio: a drop at 2500 lands at 2500 - 300 =
      // 2200, and one at the end of the file at 2700, behind the last remaining frame.
      const TChannels expected = Splice(
          cut, c.landsAt, 0, [&](size_t ch, frame_t i) { return before[ch][size_t(500 + i)]; }, 300);
      ExpectSameSamples(ReadChannels(*document), expected);
      EXPECT_EQ(document->GetSelection(), TFrameRange(c.landsAt, c.landsAt + 299));
      EXPECT_EQ(document->GetMarkerSequence()->At(0)->GetPosition(), c.landsAt + 50) << "markers go along";
      // Taking out and putting in count as a single step, so one undo restores the whole file.
      EXPECT_EQ(document->GetNumUndoableOperations(), 1);
      EXPECT_EQ(LatestUndoStepName(*document), "Move");
      ExpectUndoneExactly(*document, before, expected);
    }
  }
}

// The dragged range is cut, not the source's selection, and only from the
// dragged channels; the edit clipboard then holds it.
TEST_F(WaveDrop, AMoveOutOfAnotherFileTakesExactlyTheDraggedRangeAndChannels)
{
  for (const TWaveFileFormat& format : kWaveFileFormats) {
    // Mono is left out because it has no undragged channel that could show whether the cut spared
    // it.
    for (int channels : {2, 6}) {
      SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels");
      auto target =
          OpenGenerated(m_folder, "target.wav", channels, format.format, kTargetFrames, DocumentSample);
      auto source =
          OpenGenerated(m_folder, "source.wav", channels, format.format, kSourceFrames, SourceSample);
      // The selection is deliberately unlike the dragged range: a cut that followed it would
      // remove frames 0 to 9 instead of 100 to 399.
      source->SetSelection(0, 9, AllOf(channels), false, true);
      const TChannels before = ReadChannels(*target);
      const TChannels from = ReadChannels(*source);
      const quint64 dragged = channels == 2 ? 0x1 : 0x14; // the left, or channels 2 and 4
      // The same channels as in the mask, as indices counted from 0: 0x14 has bits 2 and 4 set.
      const std::vector<size_t> draggedChannels =
          channels == 2 ? std::vector<size_t>{0} : std::vector<size_t>{2, 4};
      const quint64 into = AllOf(channels);

      ASSERT_TRUE(
          TWavePaste::InsertAudioAt(*source, Qt::MoveAction, dragged, {100, 399}, *target, into, 500, false));

      // Target channel k takes the k-th dragged channel; beyond them the last.
      const TChannels expected = Splice(
          before, 500, 0,
          [&](size_t c, frame_t i) {
            // With six channels, target channel 0 takes source channel 2, and channels 1 to 5 all
            // take channel 4. With two, both take the left.
            return from[draggedChannels[std::min(c, draggedChannels.size() - 1)]][size_t(100 + i)];
          },
          300);
      ExpectSameSamples(ReadChannels(*target), expected);
      EXPECT_EQ(target->GetSelection(), TFrameRange(500, 799));
      EXPECT_EQ(target->GetNumUndoableOperations(), 1);

      // The source lost the range in the dragged channels only; they are
      // padded with silence to the length of the others.
      TChannels left = from;
      for (size_t c : draggedChannels) {
        // The end of the erased span is exclusive, so 400 removes frames up to 399. The channel
        // shrinks to 700 frames, and the resize appends 300 silent ones to make 1000 again.
        left[c].erase(left[c].begin() + 100, left[c].begin() + 400);
        left[c].resize(from[c].size(), 0.0f);
      }
      const TChannels sourceAfter = ReadChannels(*source);
      ExpectSameSamples(sourceAfter, left);
      EXPECT_EQ(source->GetNumUndoableOperations(), 1);
      EXPECT_EQ(LatestUndoStepName(*source), "Cut");

      // The pointer is not owned here and is not used after the clipboard is cleared below.
      const TWave* clipboard = AudioClipboardDocument();
      ASSERT_TRUE(clipboard);
      EXPECT_EQ(clipboard->GetLength(), 300);
      // The clipboard holds only the dragged channels, so its channel 0 is source channel 2 when
      // the file has six.
      EXPECT_EQ(ReadChannels(*clipboard)[0], std::vector<float>(from[draggedChannels[0]].begin() + 100,
                                                                from[draggedChannels[0]].begin() + 400));

      ExpectUndoneExactly(*target, before, expected);
      // The two documents keep separate undo steps: undoing the target has not brought the cut
      // range back into the source.
      ExpectUndoneExactly(*source, from, sourceAfter);
      target.reset();
      source.reset();
      ClearAudioClipboard();
      TAudioFile::DeletePendingAudioFiles();
    }
  }
}

// Another sample rate is asked about once, before either file changes.
TEST_F(WaveDrop, ASampleRateQuestionAnsweredNoChangesNeitherFile)
{
  for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction}) {
    for (TMessageButton answer : {kMessageNo, kMessageYes}) {
      SCOPED_TRACE(testing::Message() << action << " " << answer);
      auto target = OpenGenerated(m_folder, "target.wav", 2, kFormatInt16LE, kTargetFrames, DocumentSample);
      auto source =
          OpenGenerated(m_folder, "source.wav", 2, kFormatInt16LE, kSourceFrames, SourceSample, 48000);
      const TChannels before = ReadChannels(*target);
      const TChannels from = ReadChannels(*source);
      // The answer has to be lined up before the drop, because the question comes up during the
      // call.
      m_messages.questions.Expect(TQuestion::EButtons::kYesNo, "different sample rate",
                                  answer == kMessageYes);

      const TStatus done = TWavePaste::InsertAudioAt(*source, action, 3, {0, 99}, *target, 3, 0, false);
      EXPECT_EQ(done.IsOk(), answer == kMessageYes);
      // Nothing left pending means that the question was really asked.
      EXPECT_EQ(m_messages.questions.PendingSteps(), 0);
      if (answer == kMessageNo) {
        ExpectSameSamples(ReadChannels(*target), before);
        ExpectSameSamples(ReadChannels(*source), from);
        EXPECT_EQ(target->GetNumUndoableOperations() + source->GetNumUndoableOperations(), 0);
      } else {
        // All 100 frames go in unconverted, so the length grows by the source's frame count
        // whatever its rate.
        EXPECT_EQ(target->GetLength(), kTargetFrames + 100);
        // Only a move edits the source, by the cut; a copy leaves it without an undo step.
        EXPECT_EQ(source->GetNumUndoableOperations(), action == Qt::MoveAction ? 1 : 0);
      }
      target.reset();
      source.reset();
      ClearAudioClipboard();
      TAudioFile::DeletePendingAudioFiles();
    }
  }
}

TEST_F(WaveDrop, ABusyFileTakesNothingAndGivesNothing)
{
  auto target = OpenGenerated(m_folder, "target.wav", 2, kFormatInt16LE, kTargetFrames, DocumentSample);
  auto source = OpenGenerated(m_folder, "source.wav", 2, kFormatInt16LE, kSourceFrames, SourceSample);
  const TChannels before = ReadChannels(*target);
  const TChannels from = ReadChannels(*source);
  {
    // Marks the target as busy until the end of the block, so that the second block tests a busy
    // source alone.
    TProcessingGuard busy(target.get());
    EXPECT_EQ(ErrorText(TWavePaste::InsertAudioAt(*source, Qt::MoveAction, 3, {0, 99}, *target, 3, 0, false)),
              "This file is already being processed.");
  }
  {
    TProcessingGuard busy(source.get());
    EXPECT_EQ(ErrorText(TWavePaste::InsertAudioAt(*source, Qt::MoveAction, 3, {0, 99}, *target, 3, 0, false)),
              "This file is already being processed.");
  }
  ExpectSameSamples(ReadChannels(*target), before);
  ExpectSameSamples(ReadChannels(*source), from);
  EXPECT_EQ(target->GetNumUndoableOperations() + source->GetNumUndoableOperations(), 0);
  // Ranges outside the source, or no channels: declined.
  EXPECT_FALSE(TWavePaste::InsertAudioAt(*source, Qt::CopyAction, 3, {5000, 6000}, *target, 3, 0, false));
  // The range is valid here, so it is the empty channel mask that gets the drop declined.
  EXPECT_FALSE(TWavePaste::InsertAudioAt(*source, Qt::CopyAction, 0, {0, 99}, *target, 3, 0, false));
  EXPECT_EQ(target->GetLength(), kTargetFrames);
}

// A snapped drop lands on the rising zero crossing after the position.
TEST_F(WaveDrop, ASnappedDropLandsOnAZeroCrossing)
{
  // A 100 Hz sine at 44100 Hz rises through zero every 441 frames.
  const auto sine = [](int, frame_t i) {
    return 0.5f + 0.5f * float(std::sin(2 * M_PI * double(i) / 441.0));
  };
  auto target = OpenGenerated(m_folder, "target.wav", 1, kFormatFloat32LE, kTargetFrames, sine);
  auto source = OpenGenerated(m_folder, "source.wav", 1, kFormatFloat32LE, kSourceFrames, SourceSample);
  ASSERT_TRUE(TWavePaste::InsertAudioAt(*source, Qt::CopyAction, 1, {0, 99}, *target, 1, 1000, true));
  // The sine's periods start at multiples of 441: 882 lies before the drop position, so the next
  // one is 3 * 441 = 1323. One frame of tolerance allows for either side of the crossing.
  EXPECT_NEAR(double(target->GetSelectionStart()), 1323.0, 1.0);
  ASSERT_TRUE(TWavePaste::InsertAudioAt(*source, Qt::CopyAction, 1, {0, 99}, *target, 1, 10, false));
  EXPECT_EQ(target->GetSelectionStart(), 10) << "unsnapped, as dropped";
}

TEST_F(WaveDrop, DocumentDragsNameTheDraggedAudioFile)
{
  TWaveFactory factory;
  auto dragged = OpenGenerated(m_folder, "dragged.wav", 2, kFormatInt16LE, 100, SourceSample);
  auto other = OpenGenerated(m_folder, "other.wav", 2, kFormatInt16LE, 100, SourceSample);
  TDocMimeData data(dragged.get());
  // The second pass of a drop sees a plain copy of the data.
  QMimeData copy;
  for (const QString& format : data.formats())
    copy.setData(format, data.data(format));
  // The casts give both pointers one type, which the braced list needs.
  for (const QMimeData* d : {static_cast<const QMimeData*>(&data), static_cast<const QMimeData*>(&copy)}) {
    EXPECT_TRUE(IsWaveDocumentDrag(d));
    EXPECT_TRUE(IsWaveDocumentDrag(d, other.get()));
    EXPECT_FALSE(IsWaveDocumentDrag(d, dragged.get())) << "the document itself is excluded";
    EXPECT_EQ(GetDraggedWave(d), dragged.get());
  }
  QMimeData text;
  text.setText("no audio");
  EXPECT_FALSE(IsWaveDocumentDrag(&text));
  EXPECT_FALSE(GetDraggedWave(&text));
  EXPECT_FALSE(GetDraggedWave(nullptr));

  // The drag data outlives the document it names. Looking it up must then give null and not a
  // dangling pointer.
  dragged.reset();
  EXPECT_FALSE(GetDraggedWave(&data)) << "a closed document is gone";
  EXPECT_FALSE(GetDraggedWave(&copy));
  // The data still counts as a document drag after the document is closed, so a true result here
  // doesn't promise that GetDraggedWave finds one.
  EXPECT_TRUE(IsWaveDocumentDrag(&copy, other.get()));
}
