/*
 * Checks copy, cut and clear on the shared audio clipboard, which is itself a TWave reached
 * through AudioClipboardDocument. The tests build documents from generated samples, copy or cut,
 * and compare the clipboard's audio and markers with slices worked out from the source. The
 * clipboard outlives the documents it was filled from, so the fixture empties it after each test.
 * What it reports to other code, such as the copied range or a clearing, collects in m_heard.
 */
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveClipboard.h"
#include "model/document/TWavePaste.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <vector>

using namespace WaveTestAudio;

namespace {

// Both ends are inclusive, as in a selection: 100 to 299 gives 200 samples. The last frame must
// exist in the samples, since nothing is clamped.
std::vector<float> Slice(const std::vector<float>& samples, frame_t first, frame_t last)
{
  return {samples.begin() + first, samples.begin() + last + 1};
}

void AddMarker(TWave& wave, frame_t position)
{
  wave.GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", QString(), position, kMarkerGeneric));
}

// Positions come in the order of the sequence, which InsertSorted keeps, so tests can compare
// whole lists.
std::vector<frame_t> MarkerPositions(const TWave& wave)
{
  std::vector<frame_t> positions;
  const TMarkerSequence& markers = *wave.GetMarkerSequence();
  for (int i = 0; i < markers.Count(); ++i)
    positions.push_back(markers.At(i)->GetPosition());
  return positions;
}

class WaveClipboardTest : public ::testing::Test
{
protected:
  // The destructor's body runs before the members are destroyed, so m_heard and m_cleanup are
  // still alive while the clipboard goes. Without the clearing, the next test would start with
  // this one's audio.
  ~WaveClipboardTest() override { ClearAudioClipboard(); }
  TCleanup m_cleanup;
  TClipboardRecordsHeard m_heard; // what the clipboard tells the layers above it
};

} // namespace

TEST_F(WaveClipboardTest, CopyTakesTheSelectionOrTheWholeFileOfEveryChannelCount)
{
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    // Starts each width with no clipboard, so the first copy has to make one of that width.
    ClearAudioClipboard();
    auto wave = MakeWave(channels, 1000, DocumentSample);
    const TChannels samples = ReadChannels(*wave);

    ASSERT_TRUE(TWaveClipboard::Copy(*wave));
    const TWave* clipboard = AudioClipboardDocument();
    ASSERT_TRUE(clipboard);
    EXPECT_TRUE(clipboard->IsClipboardDocument());
    EXPECT_FALSE(clipboard->HasUnsavedChanges()) << "the clipboard is no user document to save";
    ExpectSameSamples(ReadChannels(*clipboard), samples);
    // The records pile up over all the widths, so the last one is the one to look at. With no
    // selection it spans the whole file, frames 0 to 999.
    ASSERT_FALSE(m_heard.records.empty());
    EXPECT_EQ(m_heard.records.back().first, 0);
    EXPECT_EQ(m_heard.records.back().last, 999);

    // The mask has every bit set, which selects all the channels whatever the width.
    wave->SetSelection(100, 299, ~quint64(0), false, true);
    ASSERT_TRUE(TWaveClipboard::Copy(*wave));
    // The same object is expected, not just equal audio.
    EXPECT_EQ(AudioClipboardDocument(), clipboard) << "a later copy reuses the clipboard";
    TChannels expected;
    for (const auto& channel : samples)
      expected.push_back(Slice(channel, 100, 299));
    ExpectSameSamples(ReadChannels(*clipboard), expected);
  }
}

TEST_F(WaveClipboardTest, CopiedChannelsArePackedFromClipboardChannelZero)
{
  auto wave = MakeWave(2, 500, DocumentSample);
  const TChannels samples = ReadChannels(*wave);
  // The first copy of the right channel alone makes the clipboard; a later one reuses it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Mask 2 is bit 1, the right channel alone. Its 100 frames, 10 to 109, must land in clipboard
    // channel 0 and not in channel 1.
    TWaveClipboard::CopyToAudioClipboard(*wave, 10, 109, 2, true);
    const TChannels copied = ReadChannels(*AudioClipboardDocument());
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0], Slice(samples[1], 10, 109));
    // The clipboard keeps two channels, and the one without audio reads as zeros up to the length
    // of the other.
    EXPECT_EQ(copied[1], std::vector<float>(100, 0.0f)) << "the second list is empty";
  }
}

TEST_F(WaveClipboardTest, AWiderCopyThanTheClipboardMakesANewClipboardThatKeepsEveryChannel)
{
  auto mono = MakeWave(1, 300, DocumentSample);
  ASSERT_TRUE(TWaveClipboard::Copy(*mono));
  // The other rate shows whether the new clipboard takes its format from this document or keeps
  // that of the mono one.
  auto stereo = MakeWave(2, 300, SourceSample, 48000);
  ASSERT_TRUE(TWaveClipboard::Copy(*stereo));
  // Fetched after the second copy, because the wider audio gets a clipboard document of its own.
  const TWave* clipboard = AudioClipboardDocument();
  ASSERT_EQ(clipboard->GetChannelCount(), 2);
  EXPECT_EQ(clipboard->GetSampleRate(), 48000);
  ExpectSameSamples(ReadChannels(*clipboard), ReadChannels(*stereo));
}

TEST_F(WaveClipboardTest, CopyTakesTheMarkersOfTheRangeRelativeToItsStart)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  for (frame_t position : {50, 100, 250, 299, 300, 800})
    AddMarker(*wave, position);
  TWaveClipboard::CopyToAudioClipboard(*wave, 100, 299, 3, false);
  // Both ends of 100 to 299 belong to the range: 100 becomes 0, 250 becomes 150 and 299 becomes
  // 199, while 50, 300 and 800 stay out.
  EXPECT_EQ(MarkerPositions(*AudioClipboardDocument()), (std::vector<frame_t>{0, 150, 199}));
  EXPECT_TRUE(m_heard.records.empty()) << "without the update flag the record stays";
}

TEST_F(WaveClipboardTest, CopyOfAnEmptyDocumentLeavesAnEmptyClipboard)
{
  auto stereo = MakeWave(2, 100, DocumentSample);
  // Fills the clipboard first, so the empty copy has to replace this audio; otherwise a copy that
  // did nothing would pass.
  ASSERT_TRUE(TWaveClipboard::Copy(*stereo));
  auto empty = MakeWave(2, 0, DocumentSample);
  ASSERT_TRUE(TWaveClipboard::Copy(*empty));
  ASSERT_TRUE(AudioClipboardDocument());
  EXPECT_EQ(AudioClipboardDocument()->GetLength(), 0);
  // There is nothing to paste, so the call reports false and the document keeps its 100 frames.
  EXPECT_FALSE(TWavePaste::PasteMultipleCopies(*stereo, 0, 1));
  EXPECT_EQ(stereo->GetLength(), 100);
}

TEST_F(WaveClipboardTest, TheClipboardDocumentIsNeitherCopiedNorCut)
{
  auto wave = MakeWave(2, 100, DocumentSample);
  ASSERT_TRUE(TWaveClipboard::Copy(*wave));
  TWave* clipboard = AudioClipboardDocument();
  EXPECT_FALSE(TWaveClipboard::Copy(*clipboard));
  // With a selection in place, the refusal to cut cannot come from having nothing selected.
  clipboard->SetSelection(0, 9, 3, false, true);
  EXPECT_FALSE(TWaveClipboard::Cut(*clipboard, true));
  EXPECT_EQ(clipboard->GetLength(), 100);
}

TEST_F(WaveClipboardTest, CutRemovesTheSelectionAndItsMarkersAsOneUndoStep)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  for (frame_t position : {50, 150, 600})
    AddMarker(*wave, position);
  const TChannels before = ReadChannels(*wave);
  wave->SetSelection(100, 299, 3, false, true);

  ASSERT_TRUE(TWaveClipboard::Cut(*wave, true));
  TChannels expected = before;
  for (auto& channel : expected)
    channel.erase(channel.begin() + 100, channel.begin() + 300);
  ExpectSameSamples(ReadChannels(*wave), expected);
  // The 200 frames from 100 to 299 are gone: 50 lies before them and stays, 150 goes with them,
  // and 600 moves up to 400.
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{50, 400}));
  EXPECT_FALSE(wave->HasSelection());
  EXPECT_EQ(wave->GetCursor(), 100);
  EXPECT_EQ(ReadChannels(*AudioClipboardDocument())[1], Slice(before[1], 100, 299));
  ASSERT_FALSE(m_heard.records.empty());
  EXPECT_EQ(m_heard.records.back().media, AudioClipboardDocument());
  EXPECT_EQ(m_heard.records.back().channelMode, 3);

  // A single undo has to bring back both the samples and the markers, including the one that was
  // removed.
  ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
  ASSERT_TRUE(wave->UndoOperation());
  ExpectSameSamples(ReadChannels(*wave), before);
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{50, 150, 600}));
}

TEST_F(WaveClipboardTest, CutOfOneChannelLeavesTheOtherAndEveryMarker)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  AddMarker(*wave, 150);
  AddMarker(*wave, 600);
  const TChannels before = ReadChannels(*wave);
  wave->SetSelection(100, 299, 1, false, true);

  ASSERT_TRUE(TWaveClipboard::Cut(*wave, true));
  const TChannels after = ReadChannels(*wave);
  // The cut leaves 800 frames on the left while the right keeps 1000, so 200 zeros follow the
  // remaining audio.
  std::vector<float> left = before[0];
  left.erase(left.begin() + 100, left.begin() + 300);
  left.resize(1000, 0.0f); // the shorter channel is padded to the other's length
  EXPECT_EQ(after[0], left);
  EXPECT_EQ(after[1], before[1]);
  // The right channel still has its audio at these places, so even the marker at 150, inside the
  // cut range, neither moves nor goes.
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{150, 600}));
  EXPECT_EQ(m_heard.records.back().channelMode, 1);
}

TEST_F(WaveClipboardTest, ABusyDocumentIsNotCut)
{
  TScriptedMessages script;
  auto wave = MakeWave(2, 100, DocumentSample);
  wave->SetSelection(0, 9, 3, false, true);
  // Holds the document as busy until the end of the test.
  TProcessingGuard busy(wave.get());
  EXPECT_EQ(ErrorText(TWaveClipboard::Cut(*wave, true)), "This file is already being processed.");
  EXPECT_EQ(wave->GetLength(), 100);
  // The refusal comes before anything is copied, so a cut that fails does not touch the clipboard.
  EXPECT_FALSE(AudioClipboardDocument());
}

TEST_F(WaveClipboardTest, ClearingDeletesTheDocumentAndEmptiesTheRecord)
{
  ClearAudioClipboard();
  EXPECT_EQ(m_heard.clearedRecords, 0) << "an empty clipboard is left alone";
  auto wave = MakeWave(1, 100, DocumentSample);
  ASSERT_TRUE(TWaveClipboard::Copy(*wave));
  ClearAudioClipboard();
  EXPECT_FALSE(AudioClipboardDocument());
  // One and not two: the first call, on an empty clipboard, reported nothing.
  EXPECT_EQ(m_heard.clearedRecords, 1);
}

// The system clipboard's keeper empties it at every copy; a document with no
// file of the user's leaves nothing there for other programs.
TEST_F(WaveClipboardTest, EveryCopyOrCutMakesTheCopyForOtherProgramsStale)
{
  auto wave = MakeWave(2, 100, DocumentSample);
  ASSERT_FALSE(wave->HasUserFileName());
  ASSERT_TRUE(TWaveClipboard::Copy(*wave));
  // Only a lower bound is checked, so one copy may give the notice more than once. The cut is then
  // measured against the count reached here.
  EXPECT_GE(m_heard.staleCopies, 1);
  const int afterCopy = m_heard.staleCopies;
  wave->SetSelection(0, 9, 3, false, true);
  ASSERT_TRUE(TWaveClipboard::Cut(*wave, true));
  EXPECT_GT(m_heard.staleCopies, afterCopy);
  EXPECT_TRUE(m_heard.copiesFromFiles.empty()) << "no file of the user's to name";
}

TEST_F(WaveClipboardTest, PastingCopiesTakesTheClipboardOnlyWhenItCouldBeLoaded)
{
  auto wave = MakeWave(2, 100, DocumentSample);
  EXPECT_FALSE(TWavePaste::PasteMultipleCopies(*wave, 0, 1)) << "nothing copied, nothing to load";
  wave->SetSelection(0, 9, 3, false, true);
  ASSERT_TRUE(TWaveClipboard::Copy(*wave));
  wave->ClearSelection(false, true);
  // Position 100 is the end of the document, one past its last frame. With the selection cleared,
  // three copies of the 10 copied frames are added and none replaced: 100 + 3 * 10 = 130.
  wave->SetCursor(3, 100, false, true);
  ASSERT_TRUE(TWavePaste::PasteMultipleCopies(*wave, 0, 3));
  EXPECT_EQ(wave->GetLength(), 130);
}
