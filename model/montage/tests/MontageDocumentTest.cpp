/*
 * Exercises a montage held purely in memory: its track list, range, cursor, focus, solo, routing
 * and undo steps, and the lookup that tells a montage from an audio file. The tests build their
 * montages directly and read no files. Changes go in through the montage or its tracks and are
 * read back through getters. Solo flags and routing counts depend on several tracks at once, so
 * free functions recompute them from the whole montage after a change by hand.
 */
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TSamplePattern Stereo44k()
{
  return TSamplePattern(0x8105, 2, true, 44100);
}

} // namespace

TEST(MontageDocument, ANewMontageHasOneTrackForItsPatternAndNoRangeYet)
{
  TMontage stereo(nullptr, Stereo44k(), 0, QStringLiteral("New"));
  ASSERT_EQ(stereo.GetTrackCount(), 1);
  EXPECT_EQ(stereo.GetTrack(0)->GetChannelCount(), 2);
  EXPECT_EQ(stereo.GetTrack(0)->GetDispatch(), TAudioTrack::kDefaultDispatch);
  // Clip ends are inclusive, so -1 stands for no range and gives a length of -1 + 1 = 0.
  EXPECT_EQ(stereo.GetLastClipEnd(), -1);
  EXPECT_EQ(stereo.GetLength(), 0);
  EXPECT_EQ(stereo.GetScrollExtent(), 60 * 44100);
  EXPECT_EQ(stereo.GetFormatCode(), 0x8105);

  TMontage mono(nullptr, TSamplePattern(0x8101, 1, true, 48000), 0, QString());
  ASSERT_EQ(mono.GetTrackCount(), 1);
  EXPECT_EQ(mono.GetTrack(0)->GetChannelCount(), 1);
  // The montage does not take over the format code of the pattern it is given: 0x8101 goes in and
  // 0x8105 comes out.
  EXPECT_EQ(mono.GetFormatCode(), 0x8105);

  // Computing the range of a montage without clips moves the end from -1 to 0, so the length
  // becomes 0 + 1 = 1. The scroll extent keeps its minimum of one minute.
  stereo.UpdateRangeFromClips();
  EXPECT_EQ(stereo.GetLastClipEnd(), 0);
  EXPECT_EQ(stereo.GetLength(), 1);
  EXPECT_EQ(stereo.GetScrollExtent(), 60 * 44100);
}

TEST(MontageDocument, TheCursorIsClampedBetweenZeroAndThreeHundredSecondsPastTheScrollExtent)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  // With the empty montage's extent of 2646000 frames this is 2646000 + 13230000 = 15876000.
  const frame_t limit = montage.GetScrollExtent() + 300 * 44100;
  EXPECT_TRUE(montage.SetCursor(limit * 2, false, true));
  EXPECT_EQ(montage.GetCursor(), limit);
  // The return value tells whether the cursor moved. The same request is clamped to the place
  // where the cursor already stands, so it reports false.
  EXPECT_FALSE(montage.SetCursor(limit * 2, false, true));
  EXPECT_TRUE(montage.SetCursor(-5, false, false));
  EXPECT_EQ(montage.GetCursor(), 0);
}

TEST(MontageDocument, FocusIsClampedToTheTracks)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  ASSERT_TRUE(montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  ASSERT_TRUE(montage.CreateTrack(2, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  montage.SetFocusedTrack(-5);
  EXPECT_EQ(montage.GetFocusedTrack(), 0);
  montage.SetFocusedTrack(99);
  // Three tracks exist, the initial one and two created here, so the highest valid index is 2.
  EXPECT_EQ(montage.GetFocusedTrack(), 2);
}

TEST(MontageDocument, InsertingATrackRenumbersDefaultNamesAndKeepsCustomOnes)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  ASSERT_TRUE(montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  ASSERT_TRUE(montage.CreateTrack(2, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  montage.RenumberTracks();
  // A name that does not follow the numbered pattern must survive the renumbering that the
  // insertion at index 0 sets off. The track moves from index 2 to 3 and does not become "Track
  // 4".
  montage.GetTrack(2)->SetName(QStringLiteral("Vocals"));
  ASSERT_TRUE(montage.CreateTrack(0, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  ASSERT_EQ(montage.GetTrackCount(), 4);
  EXPECT_EQ(montage.GetTrack(0)->GetName(), QStringLiteral("Track 1"));
  EXPECT_EQ(montage.GetTrack(1)->GetName(), QStringLiteral("Track 2"));
  EXPECT_EQ(montage.GetTrack(2)->GetName(), QStringLiteral("Track 3"));
  EXPECT_EQ(montage.GetTrack(3)->GetName(), QStringLiteral("Vocals"));
  EXPECT_EQ(montage.GetFocusedTrack(), 0);
}

TEST(MontageDocument, SoloMutesTheOtherTracksInOneStepAndUndoGivesTheMutesBack)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  // The last argument is false here, which keeps the creation out of the undo history. The count
  // of 1 further down depends on that.
  montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  montage.CreateTrack(2, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  montage.GetTrack(1)->SetSolo(true);
  EXPECT_EQ(MutedTracks(montage), QList<bool>({true, false, true}));
  EXPECT_TRUE(montage.GetTrack(1)->IsSolo());
  // Two mutes and a solo flag changed, yet one undo has to take them back together.
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(MutedTracks(montage), QList<bool>({false, false, false}));
  EXPECT_FALSE(montage.GetTrack(1)->IsSolo());
  ASSERT_TRUE(montage.RedoOperation());
  EXPECT_EQ(MutedTracks(montage), QList<bool>({true, false, true}));
  EXPECT_TRUE(montage.GetTrack(1)->IsSolo());

  montage.GetTrack(1)->SetSolo(false);
  EXPECT_EQ(MutedTracks(montage), QList<bool>({false, false, false}));
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(montage.GetTrack(i)->IsSolo());

  // Two of three muted by hand: the one left is the soloed one.
  montage.GetTrack(0)->SetMute(true, true);
  montage.GetTrack(2)->SetMute(true, true);
  // Setting mutes by hand is followed by an explicit update, which derives the solo flags from the
  // mutes.
  UpdateSoloFlags(montage);
  EXPECT_TRUE(montage.GetTrack(1)->IsSolo());
  montage.GetTrack(0)->SetMute(false, true);
  montage.GetTrack(2)->SetMute(false, true);
  UpdateSoloFlags(montage);
  EXPECT_FALSE(montage.GetTrack(1)->IsSolo());
}

TEST(MontageDocument, RoutingCountsTheTracksRoutedIntoEachTrack)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  for (int i = 1; i < 4; ++i)
    montage.CreateTrack(i, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  montage.GetTrack(2)->SetRoutingMode(1);
  montage.GetTrack(3)->SetRoutingMode(2);
  UpdateTrackRouting(montage);
  // Two routed tracks give counts of 2 and 1, three in sum, so a track can be counted at more than
  // one target.
  EXPECT_EQ(montage.GetTrack(1)->GetRoutedInCount(), 2);
  EXPECT_EQ(montage.GetTrack(2)->GetRoutedInCount(), 1);
  EXPECT_EQ(montage.GetTrack(3)->GetRoutedInCount(), 0);
  EXPECT_EQ(montage.GetTrack(0)->GetRoutedInCount(), 0);
  EXPECT_EQ(montage.GetTrack(0)->GetRoutingLink(), 0);
  EXPECT_EQ(montage.GetTrack(3)->GetRoutingLink(), 2);
}

// Windows that show what only one kind has ask the document which kind it is
// instead of casting: each kind answers as itself and null as the other.
TEST(MontageDocument, EachDocumentKindAnswersAsItselfAndNullAsTheOther)
{
  TMontage montage(nullptr, Stereo44k(), 0, QStringLiteral("Montage"));
  TWave wave(Stereo44k(), false, QStringLiteral("Take"));
  EXPECT_EQ(MontageOf(&montage), &montage);
  EXPECT_EQ(AudioFileOf(&montage), nullptr);
  EXPECT_EQ(AudioFileOf(&wave), &wave);
  EXPECT_EQ(MontageOf(&wave), nullptr);
  // A const reference selects the const overload, which has to lead to the same object.
  const TAudioObject& constWave = wave;
  EXPECT_EQ(constWave.AsAudioFile(), &wave);
  EXPECT_EQ(AudioFileOf(static_cast<const QObject*>(&wave)), &wave);

  QObject notADocument;
  EXPECT_EQ(AudioFileOf(&notADocument), nullptr);
  EXPECT_EQ(MontageOf(&notADocument), nullptr);
  // The cast gives the null pointer a type, so that the call settles on one overload.
  EXPECT_EQ(AudioFileOf(static_cast<QObject*>(nullptr)), nullptr);
  EXPECT_EQ(MontageOf(nullptr), nullptr);
}
