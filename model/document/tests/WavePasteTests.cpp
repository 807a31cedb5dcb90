/*
 * Checks pasting between documents by comparing the sample data with a second, plain-vector
 * calculation of the same edit. ExpectedPaste models one PasteAudio call, and the table tests
 * build a fresh target, read it before the edit, run the command, compare, then undo and, for
 * samples, redo. PasteMultipleCopies takes its source from the audio clipboard, which is shared
 * state outside the fixture, so a test fills it through Copied and the fixture's destructor
 * empties it. GenerateMultipleCopies is handed its source document directly. Refusals come back as
 * a status, and the tests then check that samples, selection and undo list are as before.
 */
#include "framework/appkit/tests/TTestDocumentView.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWavePaste.h"
#include "model/document/tests/WaveHookAnswers.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace WaveTestAudio;

namespace {
constexpr frame_t kTargetFrames = 1000;
// Both ends are inclusive, so the pasted piece is 249 - 50 + 1 = 200 frames long. The lengths and
// marker positions expected further down rest on that 200.
constexpr frame_t kSourceFirst = 50, kSourceLast = 249;

// One row of the sample test. The default selection has its last frame before its first, which the
// code here reads as "no selection".
struct TPasteCase
{
  const char* name;
  int targetChannels, sourceChannels;
  frame_t position;
  int flags;
  quint64 targetMask, sourceMask;
  TFrameRange selection = {-1, -2};
};

// What the paste makes of the target's channels.
TChannels ExpectedPaste(const TChannels& target, const TChannels& source, const TPasteCase& c)
{
  // A mono source has just bit 0, whatever the case asks for. The masked result must keep at least
  // one bit, because with both pointers null the choice of source channel below would dereference
  // null.
  const quint64 sourceMask = c.sourceMask & (source.size() > 1 ? 3 : 1);
  const std::vector<float>* left = (sourceMask & 1) ? &source[0] : nullptr;
  const std::vector<float>* right = (sourceMask & 2) ? &source[1] : nullptr;
  frame_t position = c.position;
  // The two flags win over the position in the case: "end by flag" asks for 300 but pastes at
  // 1000, the length of the target.
  if (c.flags & TWavePaste::kPasteAtEnd)
    position = frame_t(target[0].size());
  else if (c.flags & TWavePaste::kPasteAtStart)
    position = 0;
  // Starting from a copy keeps channels outside the target mask as they were, apart from the
  // padding at the end.
  TChannels result = target;
  for (size_t ch = 0; ch < target.size(); ++ch) {
    if (!(c.targetMask & (1u << ch)))
      continue;
    std::vector<float>& out = result[ch];
    // Each channel starts again from the common position, since replacing a selection moves the
    // insert point for that channel inside the loop.
    frame_t at = position;
    // The selection goes first and its start becomes the insert point, so the position in the case
    // is ignored. With 100 ... 199 selected and position 700, 100 frames leave, 200 enter at 100,
    // and 1000 frames become 1100.
    if ((c.flags & TWavePaste::kPasteReplaceSelection) && c.selection.last >= c.selection.first) {
      out.erase(out.begin() + c.selection.first, out.begin() + c.selection.last + 1);
      at = c.selection.first;
    }
    // Position 1200 in a 1000-frame target first adds 200 zeros, then the 200 pasted frames, which
    // gives 1400. Without this step the insert iterator would lie past the end of the vector.
    if (at > frame_t(out.size()))
      out.resize(size_t(at), 0.0f); // the gap up to a position past the end is silence
    // The first channel prefers the source's left and the second its right, and each falls back to
    // the other when its own is masked out. Source mask 2 therefore puts the right channel into
    // both, and a stereo source gives a mono target its left channel without mixing.
    const std::vector<float>& from = *(ch == 0 ? (left ? left : right) : (right ? right : left));
    const std::vector<float> piece(from.begin() + kSourceFirst, from.begin() + kSourceLast + 1);
    if (c.flags & TWavePaste::kPasteOverwrite) {
      // Overwriting stops at the end of the channel. At 900 the piece would reach 1100, so just
      // the 100 frames up to 1000 are erased while 200 are inserted, and the target grows to 1100.
      const frame_t end = std::min<frame_t>(frame_t(out.size()), at + frame_t(piece.size()));
      out.erase(out.begin() + at, out.begin() + end);
    }
    out.insert(out.begin() + at, piece.begin(), piece.end());
  }
  // The channels of a document share one length. Pasting into the left alone makes it 1200 frames
  // long, so the right gets 200 frames of silence at its end.
  size_t length = 0;
  for (const auto& channel : result)
    length = std::max(length, channel.size());
  for (auto& channel : result)
    channel.resize(length, 0.0f);
  return result;
}

class WavePasteTest : public ::testing::Test
{
protected:
  // The clipboard outlives a single test, so a document left there would be found by the next one.
  // This body runs before the members are destroyed, while the message script and the cleanup
  // still exist.
  ~WavePasteTest() override { ClearAudioClipboard(); }
  // The edit clipboard takes the document, as a copy leaves it there.
  static TWave* Copied(std::unique_ptr<TWave> document)
  {
    // After release() the caller has a plain pointer to a document it must not delete, usable
    // until the clipboard is cleared or filled again.
    SetAudioClipboardDocument(document.release());
    return AudioClipboardDocument();
  }
  // A view of the document that shows the Mid/Side display, made its
  // current one.
  struct TMidSideView
  {
    explicit TMidSideView(TWave& document) : view(&document)
    {
      document.ViewRequests().SetViewShowsMidSide(&view, true);
    }
    // The view keeps to the document given at construction, so a test declares the TMidSideView
    // after the document and it is destroyed first.
    TTestDocumentView view;
  };

  // Members are built in this order and destroyed in reverse. m_messages has to follow m_script
  // because it is initialised from it.
  TCleanup m_cleanup;
  TScriptedMessages m_script;
  TScriptedMessagePresenter* m_messages = m_script.presenter;
};
} // namespace

TEST_F(WavePasteTest, PastedSamplesFollowTheChannelMasksAndUndoRedoRestoreThem)
{
  // The columns are name, target channels, source channels, position, flags, target mask, source
  // mask and, where given, the selection. In the masks bit 0 is the left channel and bit 1 the
  // right.
  const TPasteCase cases[] = {
      {"start", 2, 2, 0, 0, 3, 3},
      {"middle", 2, 2, 300, 0, 3, 3},
      {"end by flag", 2, 2, 300, TWavePaste::kPasteAtEnd, 3, 3},
      {"start by flag", 2, 2, 300, TWavePaste::kPasteAtStart, 3, 3},
      {"mono source into both", 2, 1, 300, 0, 3, 1},
      {"left only", 2, 2, 300, 0, 1, 3},
      {"source left into right", 2, 2, 300, 0, 2, 1},
      {"source right into both", 2, 2, 300, 0, 3, 2},
      {"stereo into mono", 1, 2, 300, 0, 1, 3},
      {"overwrite past the end", 2, 2, 900, TWavePaste::kPasteOverwrite, 3, 3},
      {"beyond the end", 2, 2, 1200, 0, 3, 3},
      {"replace the selection", 2, 2, 700, TWavePaste::kPasteReplaceSelection, 3, 3, {100, 199}},
  };
  for (const TPasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = MakeWave(c.targetChannels, kTargetFrames, DocumentSample);
    auto source = MakeWave(c.sourceChannels, 400, SourceSample);
    if (c.selection.last >= c.selection.first)
      target->SetSelection(c.selection.first, c.selection.last, 3, false, true);
    const TChannels before = ReadChannels(*target);
    // The expectation is computed from the samples before the paste, since the target is changed
    // in place by the call that follows.
    const TChannels expected = ExpectedPaste(before, ReadChannels(*source), c);

    ASSERT_TRUE(TWavePaste::PasteAudio(*target, c.position, c.targetMask, c.flags, *source, kSourceFirst,
                                       kSourceLast, c.sourceMask, true, true, true, true, "Paste"));
    ExpectSameSamples(ReadChannels(*target), expected);
    EXPECT_EQ(target->GetLength(), frame_t(expected[0].size()));
    // Exactly one step must exist, otherwise the undo below could take back just part of the paste
    // and the comparison with the old samples would mean little.
    ASSERT_EQ(target->GetNumUndoableOperations(), 1);

    ASSERT_TRUE(target->UndoOperation());
    ExpectSameSamples(ReadChannels(*target), before);
    ASSERT_TRUE(target->RedoOperation());
    ExpectSameSamples(ReadChannels(*target), expected);
  }
  EXPECT_TRUE(m_messages->Shown().isEmpty());
}

// Target mask 2 restricts the paste to the right channel, and the selection must follow it: 200
// frames from 300 select 300 ... 499 with channel mask 2.
TEST_F(WavePasteTest, SelectsThePastedRangeInThePastedChannels)
{
  auto target = MakeWave(2, kTargetFrames, DocumentSample);
  auto source = MakeWave(2, 400, SourceSample);
  ASSERT_TRUE(TWavePaste::PasteAudio(*target, 300, 2, 0, *source, kSourceFirst, kSourceLast, 3, true, true,
                                     false, true, "Paste"));
  EXPECT_EQ(target->GetSelection(), (TFrameRange{300, 499}));
  EXPECT_EQ(target->GetSelectedChannels(), 2u);
  EXPECT_EQ(target->GetNumUndoableOperations(), 0) << "no step without undo recording";
}

TEST_F(WavePasteTest, MarkersMoveWithTheAudioAndComeFromTheSource)
{
  // The target has markers at 100 and 600, the source at 10 and 60. Source frame 60 lies 10 frames
  // into the copied range and lands at 300 + 10 = 310, while 10 lies before the range and is
  // dropped. The target's 600 moves by the 200 pasted frames to 800, unless markers are left
  // alone.
  struct
  {
    const char* name;
    int flags;
    frame_t position;
    std::vector<std::pair<frame_t, qint32>> markers;
  } cases[] = {
      {"source markers", 0, 300, {{100, kMarkerGeneric}, {310, kMarkerGeneric}, {800, kMarkerGeneric}}},
      {"without source markers",
       TWavePaste::kPasteNoSourceMarkers,
       300,
       {{100, kMarkerGeneric}, {800, kMarkerGeneric}}},
      {"markers left alone",
       TWavePaste::kPasteKeepMarkers,
       300,
       {{100, kMarkerGeneric}, {600, kMarkerGeneric}}},
      {"paste marker",
       TWavePaste::kPasteAddMarker | TWavePaste::kPasteNoSourceMarkers,
       300,
       {{100, kMarkerGeneric}, {300, kMarkerTemporary}, {800, kMarkerGeneric}}},
      {"paste marker with markers left alone",
       TWavePaste::kPasteAddMarker | TWavePaste::kPasteKeepMarkers,
       300,
       {{100, kMarkerGeneric}, {300, kMarkerTemporary}, {600, kMarkerGeneric}}},
      {"no paste marker at 0",
       TWavePaste::kPasteAddMarker | TWavePaste::kPasteNoSourceMarkers | TWavePaste::kPasteAtStart,
       300,
       {{300, kMarkerGeneric}, {800, kMarkerGeneric}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = MakeWave(2, kTargetFrames, DocumentSample);
    auto source = MakeWave(2, 400, SourceSample);
    for (frame_t position : {100, 600})
      target->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("t", QString(), position));
    for (frame_t position : {10, 60})
      source->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("s", QString(), position));

    ASSERT_TRUE(TWavePaste::PasteAudio(*target, c.position, 3, c.flags, *source, kSourceFirst, kSourceLast, 3,
                                       true, false, true, true, "Paste"));
    const TMarkerSequence& markers = *target->GetMarkerSequence();
    std::vector<std::pair<frame_t, qint32>> found;
    for (int i = 0; i < markers.Count(); ++i)
      found.emplace_back(markers.At(i)->GetPosition(), markers.At(i)->GetType());
    EXPECT_EQ(found, c.markers);

    ASSERT_TRUE(target->UndoOperation());
    // Undo has to remove the markers that came with the paste as well as move the old ones back,
    // so both the count and the second position are checked.
    ASSERT_EQ(target->GetMarkerSequence()->Count(), 2);
    EXPECT_EQ(target->GetMarkerSequence()->At(1)->GetPosition(), 600);
  }
}

TEST_F(WavePasteTest, RefusalsChangeNothing)
{
  auto target = MakeWave(2, kTargetFrames, DocumentSample);
  auto source = MakeWave(2, 400, SourceSample);
  const TChannels before = ReadChannels(*target);

  // One channel of the Mid/Side display.
  TMidSideView midSide(*target);
  // Target mask 1 picks a single channel while the current view shows Mid/Side, which is the
  // refused combination.
  EXPECT_EQ(ErrorText(TWavePaste::PasteAudio(*target, 300, 1, 0, *source, kSourceFirst, kSourceLast, 3, true,
                                             true, true, true, "Paste")),
            "It is not allowed to paste audio in a Mid or Side channel.");
  ExpectSameSamples(ReadChannels(*target), before);

  // A document that is being processed.
  {
    // The mask is 3 here, so the Mid/Side rule does not apply and the refusal can come from the
    // guard alone. The block ends the guard's life before the last paste, which has to succeed.
    TProcessingGuard busy(target.get());
    EXPECT_EQ(ErrorText(TWavePaste::PasteAudio(*target, 300, 3, 0, *source, kSourceFirst, kSourceLast, 3,
                                               true, true, true, true, "Paste")),
              "This file is already being processed.");
  }
  EXPECT_TRUE(m_messages->Shown().isEmpty()) << "the refusals are returned, not shown";
  ExpectSameSamples(ReadChannels(*target), before);
  EXPECT_EQ(target->GetNumUndoableOperations(), 0);

  // Both channels of the Mid/Side display may be pasted into.
  EXPECT_TRUE(TWavePaste::PasteAudio(*target, 300, 3, 0, *source, kSourceFirst, kSourceLast, 3, true, true,
                                     true, true, "Paste"));
  EXPECT_EQ(target->GetLength(), kTargetFrames + 200);
}

TEST_F(WavePasteTest, MultipleCopiesOfTheClipboardAreOneStep)
{
  TWave* clipboard = Copied(MakeWave(2, 400, SourceSample));
  const TChannels pasted = ReadChannels(*clipboard);
  // cursor is the position set beforehand, first is where the copies are expected to begin, and
  // removed is how many frames of the selection they replace. With a selection of 100 ... 199,
  // first is 100 although the cursor was set to 0.
  struct
  {
    const char* name;
    int targetChannels, flags, count;
    TFrameRange selection;
    frame_t cursor, first;
    frame_t removed;
  } cases[] = {
      {"three copies at the cursor", 2, 0, 3, {-1, -2}, 300, 300, 0},
      {"paste over a selection replaces it", 2, TWavePaste::kPasteOverwrite, 1, {100, 199}, 0, 100, 100},
      {"two copies over a selection", 2, 0, 2, {100, 199}, 0, 100, 100},
      {"at the end of a mono file", 1, TWavePaste::kPasteAtEnd, 2, {-1, -2}, 300, kTargetFrames, 0},
      {"at the start", 2, TWavePaste::kPasteAtStart, 1, {-1, -2}, 300, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = MakeWave(c.targetChannels, kTargetFrames, DocumentSample);
    target->SetCursorPosition(c.cursor, false);
    if (c.selection.last >= c.selection.first)
      target->SetSelection(c.selection.first, c.selection.last, 3, false, true);
    const TChannels before = ReadChannels(*target);

    ASSERT_TRUE(TWavePaste::PasteMultipleCopies(*target, c.flags, c.count));
    TChannels expected = before;
    for (size_t ch = 0; ch < expected.size(); ++ch) {
      std::vector<float>& out = expected[ch];
      // With removed at 0 this erases an empty range. Inserting the copies one after the other at
      // the same frame is enough because they are identical, so their order cannot be seen.
      out.erase(out.begin() + c.first, out.begin() + c.first + c.removed);
      for (int i = 0; i < c.count; ++i)
        out.insert(out.begin() + c.first, pasted[ch].begin(), pasted[ch].end());
    }
    ExpectSameSamples(ReadChannels(*target), expected);
    // The selection spans the copies together: two copies of 400 frames from 100 give 100 ... 899.
    EXPECT_EQ(target->GetSelection(), (TFrameRange{c.first, c.first + 400 * c.count - 1}));
    EXPECT_EQ(target->GetNumUndoableOperations(), 1);
    ASSERT_TRUE(target->UndoOperation());
    ExpectSameSamples(ReadChannels(*target), before);
    ASSERT_TRUE(target->RedoOperation());
    ExpectSameSamples(ReadChannels(*target), expected);
  }
}

TEST_F(WavePasteTest, AnotherSampleRateIsPastedOnlyWhenTheUserAgrees)
{
  Copied(MakeWave(2, 400, SourceSample, 48000));
  auto target = MakeWave(2, kTargetFrames, DocumentSample);

  // The answer has to be queued before the paste, which asks its question during the call.
  // Declining is reported as a cancelled error and leaves the length alone.
  m_script.questions.Expect(TQuestion::EButtons::kYesNo, "different sample rate", false);
  const TStatus declined = TWavePaste::PasteMultipleCopies(*target, 0, 1);
  ASSERT_FALSE(declined.IsOk());
  EXPECT_TRUE(declined.Error().cancelled);
  EXPECT_EQ(target->GetLength(), kTargetFrames);
  m_script.questions.Expect(TQuestion::EButtons::kYesNo, "different sample rate", true);
  EXPECT_TRUE(TWavePaste::PasteMultipleCopies(*target, 0, 1));
  // The 400 source frames add exactly 400 frames, so agreeing does not change the frame count to
  // suit the target's rate.
  EXPECT_EQ(target->GetLength(), kTargetFrames + 400);
  EXPECT_EQ(m_script.questions.PendingSteps(), 0);

  ClearAudioClipboard();
  EXPECT_FALSE(TWavePaste::PasteMultipleCopies(*target, 0, 1)) << "nothing to paste";
}

TEST_F(WavePasteTest, GeneratedCopiesRepeatTheRangeAsItWas)
{
  auto target = MakeWave(2, kTargetFrames, DocumentSample);
  // The whole document is selected to show that the generated copies are inserted and do not
  // replace the selection.
  target->SetSelection(0, kTargetFrames - 1, 3, false, true);
  const TChannels before = ReadChannels(*target);
  // The copies go before the range they repeat.
  ASSERT_TRUE(TWavePaste::GenerateMultipleCopies(*target, *target, 200, 299, 100, 3));
  TChannels expected = before;
  for (auto& channel : expected) {
    // The piece is taken before the first insert. Each copy placed at 100 pushes the repeated
    // range back by 100 frames, so frames 200 ... 299 hold other audio after the first one.
    const std::vector<float> piece(channel.begin() + 200, channel.begin() + 300);
    for (int i = 0; i < 3; ++i)
      channel.insert(channel.begin() + 100, piece.begin(), piece.end());
  }
  ExpectSameSamples(ReadChannels(*target), expected);
  EXPECT_EQ(target->GetSelection(), (TFrameRange{100, 399}));
  EXPECT_EQ(target->GetNumUndoableOperations(), 1);
  ASSERT_TRUE(target->UndoOperation());
  ExpectSameSamples(ReadChannels(*target), before);
}

TEST_F(WavePasteTest, AnEmptyDocumentTakesThePastedAudio)
{
  TWave target(TSamplePattern(kFormatFloat32LE, 2, true, 44100), false, "New");
  auto source = MakeWave(2, 400, SourceSample);
  ASSERT_TRUE(TWavePaste::PasteAudio(target, 0, 3, 0, *source, kSourceFirst, kSourceLast, 3, true, true, true,
                                     true, "Paste"));
  TChannels expected = ReadChannels(*source);
  for (auto& channel : expected)
    channel = std::vector<float>(channel.begin() + kSourceFirst, channel.begin() + kSourceLast + 1);
  ExpectSameSamples(ReadChannels(target), expected);
  // The document had no frames, so the selection starts at 0 and ends at 249 - 50 = 199, the last
  // pasted frame.
  EXPECT_EQ(target.GetSelection(), (TFrameRange{0, kSourceLast - kSourceFirst}));
  ASSERT_TRUE(target.UndoOperation());
  EXPECT_EQ(target.GetLength(), 0);
}

// Playback hears of the audio as the last copy left it, not only of the
// first copy, which alone records a step.
TEST_F(WavePasteTest, PlaybackIsFlushedAfterTheLastCopy)
{
  TWave* clipboard = Copied(MakeWave(2, 400, SourceSample));
  // The listener must exist before the paste to hear its notices. The last length counts: 1000 + 3
  // x 400 = 2200.
  TPlaybackNoticesHeard player;
  auto target = MakeWave(2, kTargetFrames, DocumentSample);
  ASSERT_TRUE(TWavePaste::PasteMultipleCopies(*target, 0, 3));
  ASSERT_FALSE(player.flushedLengths.empty());
  EXPECT_EQ(player.flushedLengths.back(), kTargetFrames + 3 * 400);

  // Clearing makes the next checks depend on notices from the second command alone. It adds 4
  // copies of 100 frames, so 2200 becomes 2600.
  player.flushedLengths.clear();
  ASSERT_TRUE(TWavePaste::GenerateMultipleCopies(*target, *clipboard, 0, 99, 0, 4));
  ASSERT_FALSE(player.flushedLengths.empty());
  EXPECT_EQ(player.flushedLengths.back(), kTargetFrames + 3 * 400 + 4 * 100);
}

// A refused first copy ends the command: the refusal is shown once and the
// selection stays where it was, not over copies that were never placed.
TEST_F(WavePasteTest, ARefusedCopyEndsMultipleCopies)
{
  TWave* clipboard = Copied(MakeWave(2, 400, SourceSample));
  auto target = MakeWave(2, kTargetFrames, DocumentSample);
  TMidSideView midSide(*target);
  // One selected channel under the Mid/Side view makes the very first copy fail. Both commands ask
  // for three copies, yet the text must equal the refusal given once.
  target->SetSelection(100, 199, 1, false, true);
  const TChannels before = ReadChannels(*target);

  const QString refusal = "It is not allowed to paste audio in a Mid or Side channel.";
  EXPECT_EQ(ErrorText(TWavePaste::PasteMultipleCopies(*target, 0, 3)), refusal);
  EXPECT_EQ(ErrorText(TWavePaste::GenerateMultipleCopies(*target, *clipboard, 0, 99, 0, 3)), refusal);
  EXPECT_EQ(target->GetSelection(), (TFrameRange{100, 199}));
  EXPECT_EQ(target->GetSelectedChannels(), 1u);
  ExpectSameSamples(ReadChannels(*target), before);
  EXPECT_EQ(target->GetNumUndoableOperations(), 0);
}
