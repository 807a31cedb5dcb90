/*
 * Runs the edits that delete, insert, silence, swap, move, push and crop frames, and compares the
 * document with samples worked out by hand. A test reads the channels before the edit, applies the
 * same change to plain vectors and then checks samples, markers, selection, cursor and undo steps
 * as far as the edit touches them. Channels are given as a bit mask, 1 for the first, 2 for the
 * second and 3 for both. Edit ranges include their last frame while vector iterators stop before
 * theirs, so frames 100 to 199 become begin() + 100 to begin() + 200.
 */
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/WaveSelectionEdits.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <vector>

using namespace WaveTestAudio;

namespace {

void AddMarker(TWave& wave, frame_t position, qint32 type = kMarkerGeneric)
{
  wave.GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", QString(), position, type));
}

// The positions come in the order of the sequence, so comparing the result with a list checks
// count and order as well as the values.
std::vector<frame_t> MarkerPositions(const TWave& wave)
{
  std::vector<frame_t> positions;
  const TMarkerSequence& markers = *wave.GetMarkerSequence();
  for (int i = 0; i < markers.Count(); ++i)
    positions.push_back(markers.At(i)->GetPosition());
  return positions;
}

std::vector<float> Silent(frame_t frames)
{
  return std::vector<float>(size_t(frames), 0.0f);
}

// Members are destroyed in reverse order, so the cleanup runs while the scripted messages are
// still in place. Documents held by a test's local variables are gone before both.
class WaveSegmentEditsTest : public ::testing::Test
{
protected:
  TScriptedMessages m_messages;
  TCleanup m_cleanup;
};

} // namespace

TEST_F(WaveSegmentEditsTest, DeletingEverythingLeavesAnEmptyDocumentThatOneUndoBringsBack)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  // Markers on the first and the last frame catch a deletion that treats either end of the range
  // as outside it.
  for (frame_t position : {0, 500, 999})
    AddMarker(*wave, position);
  const TChannels before = ReadChannels(*wave);
  // Selected beforehand, so that the missing selection after the deletion is the work of the edit.
  wave->SetSelection(0, 999, 3, false, true);

  ASSERT_TRUE(TWaveSegmentEdits::DeleteRange(*wave, 3, 0, 999, 0, true));
  EXPECT_EQ(wave->GetLength(), 0);
  EXPECT_TRUE(wave->GetMarkerSequence()->IsEmpty());
  EXPECT_FALSE(wave->HasSelection());
  EXPECT_EQ(wave->GetCursor(), 0);

  // Samples and markers must come back together from a single step.
  ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
  ASSERT_TRUE(wave->UndoOperation());
  ExpectSameSamples(ReadChannels(*wave), before);
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{0, 500, 999}));
}

TEST_F(WaveSegmentEditsTest, DeletingOneChannelKeepsTheMarkersAndPadsThatChannel)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  AddMarker(*wave, 150);
  AddMarker(*wave, 600);
  const TChannels before = ReadChannels(*wave);

  ASSERT_TRUE(TWaveSegmentEdits::DeleteRange(*wave, 1, 100, 299, 0, true));
  const TChannels after = ReadChannels(*wave);
  // Frames 100 to 299 leave the first channel, what followed moves up by 200, and 200 zeros at the
  // end bring it back to 1000. The markers belong to both channels and the second has not moved,
  // so they stay.
  std::vector<float> left = before[0];
  left.erase(left.begin() + 100, left.begin() + 300);
  left.resize(1000, 0.0f);
  EXPECT_EQ(after[0], left);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{150, 600}));
  EXPECT_EQ(wave->GetCursor(), 100);
}

TEST_F(WaveSegmentEditsTest, InsertedSilenceMovesOnlyTheMarkersAfterItsStart)
{
  auto wave = MakeWave(2, 2000, DocumentSample);
  for (frame_t position : {999, 1000, 1001})
    AddMarker(*wave, position);
  // This is the marker at 1001, handed over as the one to leave in place. It stays although it
  // lies behind the insertion point, while 1500 moves by the 100 new frames to 1600. The marker at
  // 1000 stands exactly on the start, not after it, and stays too.
  TMarker* spared = wave->GetMarkerSequence()->At(2);
  AddMarker(*wave, 1500);
  const TChannels before = ReadChannels(*wave);

  ASSERT_TRUE(TWaveSegmentEdits::InsertSilence(*wave, 3, 1000, 1099, true, false, spared));
  EXPECT_EQ(wave->GetLength(), 2100);
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{999, 1000, 1001, 1600}));
  const TChannels after = ReadChannels(*wave);
  for (size_t c = 0; c < 2; ++c) {
    std::vector<float> expected = before[c];
    expected.insert(expected.begin() + 1000, 100, 0.0f);
    EXPECT_EQ(after[c], expected);
  }
  // Undo has to take back the marker shift along with the frames, so 1600 becomes 1500 again.
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_EQ(wave->GetLength(), 2000);
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{999, 1000, 1001, 1500}));
}

TEST_F(WaveSegmentEditsTest, SilenceAtTheEndIsKeptWhenInsertedIntoOneChannelOrAppended)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  // The start equals the length, one past the last frame 999, so the 500 silent frames are
  // appended.
  ASSERT_TRUE(TWaveSegmentEdits::InsertSilence(*wave, 3, 1000, 1499, true));
  EXPECT_EQ(wave->GetLength(), 1500) << "appended silence stays";

  auto mono = MakeWave(2, 1000, DocumentSample);
  // Mask 2 puts 100 frames in front of the second channel alone, which makes it 1100 long. The
  // first gets its 100 zeros at the end, so its audio keeps its place and both channels stay
  // equally long.
  ASSERT_TRUE(TWaveSegmentEdits::InsertSilence(*mono, 2, 0, 99, true));
  const TChannels after = ReadChannels(*mono);
  EXPECT_EQ(mono->GetLength(), 1100);
  EXPECT_EQ(std::vector<float>(after[1].begin(), after[1].begin() + 100), Silent(100));
  EXPECT_EQ(std::vector<float>(after[0].begin() + 1000, after[0].end()), Silent(100))
      << "the other channel is padded at its end";
}

// Silencing or pushing any part of the file, the whole of it too, keeps the
// file's length; the silence is the range's audio from then on.
TEST_F(WaveSegmentEditsTest, SilenceKeepsTheLengthAndTheMarkersWhateverTheRange)
{
  struct TCase
  {
    int channels;
    quint64 mask;
    frame_t first, last;
  };
  // The cases take in the whole file, one channel of it, a tail up to the last frame and a piece
  // in the middle, because silence that reaches the end could otherwise shorten the file.
  for (const TCase& c : {TCase{1, 1, 0, 999}, TCase{2, 3, 0, 999}, TCase{2, 1, 0, 999}, TCase{2, 3, 600, 999},
                         TCase{2, 2, 100, 199}, TCase{3, 7, 0, 999}}) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, mask " << c.mask << ", " << c.first
                                    << " ... " << c.last);
    auto wave = MakeWave(c.channels, 1000, DocumentSample);
    AddMarker(*wave, 150);
    AddMarker(*wave, 700);
    const TChannels before = ReadChannels(*wave);
    ASSERT_TRUE(TWaveSegmentEdits::Silence(*wave, c.mask, c.first, c.last, true));
    EXPECT_EQ(wave->GetLength(), 1000);
    EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{150, 700}));
    TChannels expected = before;
    // Bit ch of the mask stands for channel ch: mask 2 silences channel 1 and leaves channel 0.
    // The end is last + 1 because std::fill stops before its end.
    for (size_t ch = 0; ch < expected.size(); ++ch)
      if (c.mask & (quint64(1) << ch))
        std::fill(expected[ch].begin() + c.first, expected[ch].begin() + c.last + 1, 0.0f);
    ExpectSameSamples(ReadChannels(*wave), expected);
    ASSERT_TRUE(wave->UndoOperation());
    ExpectSameSamples(ReadChannels(*wave), before);
  }
}

TEST_F(WaveSegmentEditsTest, SwappingTradesTheRangeOfAStereoFileAndSelectsIt)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  const TChannels before = ReadChannels(*wave);
  ASSERT_TRUE(TWaveSegmentEdits::SwapStereoChannels(*wave, 200, 299, true));
  const TChannels after = ReadChannels(*wave);
  // Both copies read from the untouched samples. Copying within one set would overwrite the first
  // channel's range before it reached the second.
  TChannels expected = before;
  std::copy(before[1].begin() + 200, before[1].begin() + 300, expected[0].begin() + 200);
  std::copy(before[0].begin() + 200, before[0].begin() + 300, expected[1].begin() + 200);
  ExpectSameSamples(after, expected);
  EXPECT_EQ(wave->GetSelectionStart(), 200);
  EXPECT_EQ(wave->GetSelectionEnd(), 299);
  EXPECT_EQ(wave->GetSelectedChannels(), 3u);

  // Swapping needs exactly two channels. A refusal must also leave no undo step behind.
  for (int channels : {1, 3}) {
    auto other = MakeWave(channels, 100, DocumentSample);
    EXPECT_FALSE(TWaveSegmentEdits::SwapStereoChannels(*other, 0, 9, true));
    EXPECT_EQ(other->GetNumUndoableOperations(), 0);
  }
}

TEST_F(WaveSegmentEditsTest, MovingARangeTakesItsMarkersAndSelectsItsNewPlace)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  AddMarker(*wave, 50);
  AddMarker(*wave, 150);
  AddMarker(*wave, 500);
  const TChannels before = ReadChannels(*wave);

  // The arguments are the target channels and frame, then the source channels and range: frames
  // 100 to 199 of both channels go to frame 0.
  ASSERT_TRUE(TWaveSegmentEdits::MoveRange(*wave, 3, 0, 3, 100, 199, true));
  TChannels expected;
  for (const auto& channel : before) {
    // The moved piece comes first, then the 100 frames it was put before, then the rest from 200
    // on, which keeps its place.
    std::vector<float> moved(channel.begin() + 100, channel.begin() + 200);
    moved.insert(moved.end(), channel.begin(), channel.begin() + 100);
    moved.insert(moved.end(), channel.begin() + 200, channel.end());
    expected.push_back(moved);
  }
  ExpectSameSamples(ReadChannels(*wave), expected);
  // The marker at 150 travels with its range to 50, and the one at 50 is pushed back by 100 to
  // 150, so the list reads as it did. The marker at 500 lies behind both places.
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{50, 150, 500}));
  EXPECT_EQ(wave->GetSelectionStart(), 0);
  EXPECT_EQ(wave->GetSelectionEnd(), 99);
  // A move takes frames out and puts them in elsewhere, yet it must count as one step for the
  // user.
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1);

  // The whole file moved to its own start stays as it was, length and all.
  auto whole = MakeWave(1, 500, DocumentSample);
  const TChannels wholeBefore = ReadChannels(*whole);
  ASSERT_TRUE(TWaveSegmentEdits::MoveRange(*whole, 1, 0, 1, 0, 499, true));
  ExpectSameSamples(ReadChannels(*whole), wholeBefore);
}

TEST_F(WaveSegmentEditsTest, MovingOneChannelIntoTheOtherLeavesTheMarkersAlone)
{
  auto wave = MakeWave(2, 1000, DocumentSample);
  AddMarker(*wave, 150);
  const TChannels before = ReadChannels(*wave);
  // The source is the first channel and the target the second at frame 400. The 100 frames put in
  // there make that channel, and with it the document, 1100 long.
  ASSERT_TRUE(TWaveSegmentEdits::MoveRange(*wave, 2, 400, 1, 100, 199, true));
  const TChannels after = ReadChannels(*wave);
  EXPECT_EQ(wave->GetLength(), 1100);
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{150}));
  EXPECT_EQ(std::vector<float>(after[1].begin() + 400, after[1].begin() + 500),
            std::vector<float>(before[0].begin() + 100, before[0].begin() + 200));
  EXPECT_EQ(wave->GetSelectedChannels(), 2u);
}

TEST_F(WaveSegmentEditsTest, PushingLeavesSilenceBehindAndOverwritesTheDestination)
{
  // One target lies behind the source and one in front of it. Neither overlaps frames 100 to 199,
  // so the expected silence there is never covered by the pushed audio.
  for (frame_t destination : {frame_t(300), frame_t(0)}) {
    auto wave = MakeWave(2, 1000, DocumentSample);
    AddMarker(*wave, 150);
    const TChannels before = ReadChannels(*wave);
    ASSERT_TRUE(TWaveSegmentEdits::PushRange(*wave, 1, destination, 100, 199, true));
    TChannels expected = before;
    std::fill(expected[0].begin() + 100, expected[0].begin() + 200, 0.0f);
    // Unlike a move, a push overwrites the target without shifting frames, so the length and the
    // marker at 150 stay although the audio under it has gone.
    std::copy(before[0].begin() + 100, before[0].begin() + 200, expected[0].begin() + destination);
    ExpectSameSamples(ReadChannels(*wave), expected);
    EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{150}));
    EXPECT_EQ(wave->GetSelectionStart(), destination);
    EXPECT_EQ(wave->GetSelectionEnd(), destination + 99);
  }
  // Pushing the whole file keeps its length.
  auto whole = MakeWave(1, 500, DocumentSample);
  ASSERT_TRUE(TWaveSegmentEdits::PushRange(*whole, 1, 0, 0, 499, true));
  EXPECT_EQ(whole->GetLength(), 500);
}

TEST_F(WaveSegmentEditsTest, CropKeepsTheSelectionAsOneUndoStep)
{
  auto wave = MakeWave(2, 100, DocumentSample);
  // Of these, only 12 lies within the selection 10 to 19. It ends up at 12 - 10 = 2, while 5 and
  // 50 go with the frames cut away.
  AddMarker(*wave, 5);
  AddMarker(*wave, 12);
  AddMarker(*wave, 50);
  const TChannels before = ReadChannels(*wave);
  wave->SetSelection(10, 19, 3, false, true);

  ASSERT_TRUE(CropToSelection(wave.get(), 0));
  EXPECT_EQ(wave->GetLength(), 10);
  EXPECT_EQ(wave->GetCursor(), 0);
  EXPECT_EQ(MarkerPositions(*wave), (std::vector<frame_t>{2}));
  EXPECT_EQ(ReadChannels(*wave)[1], std::vector<float>(before[1].begin() + 10, before[1].begin() + 20));
  // Cropping removes audio on both sides of the selection, but one undo must restore both.
  ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
  ASSERT_TRUE(wave->UndoOperation());
  ExpectSameSamples(ReadChannels(*wave), before);

  // A selection of the whole file leaves nothing to cut. The crop still reports success and the
  // samples stay.
  wave->SetSelection(0, 99, 3, false, true);
  EXPECT_TRUE(CropToSelection(wave.get(), 0));
  ExpectSameSamples(ReadChannels(*wave), before);
}

TEST_F(WaveSegmentEditsTest, RefusalsChangeNothing)
{
  auto wave = MakeWave(2, 100, DocumentSample);
  // A single selected channel together with the 1 passed below is what the Mid/Side refusal
  // depends on.
  wave->SetSelection(10, 19, 1, false, true);

  const QString midSide = "This tool can't be used in Mid/Side edit mode, on a single channel";
  EXPECT_EQ(ErrorText(DeleteWaveSelection(wave.get(), 1)), midSide);
  EXPECT_EQ(ErrorText(CropToSelection(wave.get(), 1)), midSide);
  EXPECT_EQ(wave->GetLength(), 100);

  {
    // The guard marks the document as being processed until the end of this block, so both edits
    // inside must be refused.
    TProcessingGuard busy(wave.get());
    EXPECT_EQ(ErrorText(TWaveSegmentEdits::Silence(*wave, 3, 0, 9, true)),
              "This file is already being processed.");
    EXPECT_FALSE(CropToSelection(wave.get(), 0)) << "the crop command refuses a busy file before it asks";
  }
  // The fixture's presenter records the messages shown. Refusals reach the caller as results,
  // which can then decide how to report them.
  EXPECT_TRUE(m_messages.presenter->Shown().isEmpty()) << "every refusal is returned, none shown";
  EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
  EXPECT_FALSE(DeleteWaveSelection(nullptr, 0));
  EXPECT_FALSE(CropToSelection(nullptr, 0));
}

TEST_F(WaveSegmentEditsTest, SwappingTheSelectionUsesTheProcessRange)
{
  auto wave = MakeWave(2, 100, DocumentSample);
  const TChannels before = ReadChannels(*wave);
  wave->SetSelection(10, 19, 3, false, true);
  ASSERT_TRUE(SwapStereoChannelsOfSelection(wave.get()));
  // Frame 15 lies in the selection 10 to 19 and now holds the other channel's sample; frame 25
  // lies outside and keeps its own.
  EXPECT_EQ(ReadChannels(*wave)[0][15], before[1][15]);
  EXPECT_EQ(ReadChannels(*wave)[0][25], before[0][25]);
  EXPECT_FALSE(SwapStereoChannelsOfSelection(nullptr));
}
