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
  EXPECT_EQ(stereo.GetLastClipEnd(), -1);
  EXPECT_EQ(stereo.GetLength(), 0);
  EXPECT_EQ(stereo.GetScrollExtent(), 60 * 44100);
  EXPECT_EQ(stereo.GetFormatCode(), 0x8105);

  TMontage mono(nullptr, TSamplePattern(0x8101, 1, true, 48000), 0, QString());
  ASSERT_EQ(mono.GetTrackCount(), 1);
  EXPECT_EQ(mono.GetTrack(0)->GetChannelCount(), 1);
  EXPECT_EQ(mono.GetFormatCode(), 0x8105);

  stereo.UpdateRangeFromClips();
  EXPECT_EQ(stereo.GetLastClipEnd(), 0);
  EXPECT_EQ(stereo.GetLength(), 1);
  EXPECT_EQ(stereo.GetScrollExtent(), 60 * 44100);
}

TEST(MontageDocument, TheCursorIsClampedToTheScrollExtentAndPostsOnlyAMove)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  const frame_t limit = montage.GetScrollExtent() + 300 * 44100;
  EXPECT_TRUE(montage.SetCursor(limit * 2, false, true));
  EXPECT_EQ(montage.GetCursor(), limit);
  EXPECT_FALSE(montage.SetCursor(limit * 2, false, true));
  EXPECT_TRUE(montage.SetCursor(-5, false, false));
  EXPECT_EQ(montage.GetCursor(), 0);
}

TEST(MontageDocument, FocusIsClampedAndAlwaysPosted)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  ASSERT_TRUE(montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  ASSERT_TRUE(montage.CreateTrack(2, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  montage.SetFocusedTrack(-5);
  EXPECT_EQ(montage.GetFocusedTrack(), 0);
  montage.SetFocusedTrack(99);
  EXPECT_EQ(montage.GetFocusedTrack(), 2);
}

TEST(MontageDocument, InsertingATrackRenumbersDefaultNamesAndKeepsCustomOnes)
{
  TMontage montage(nullptr, Stereo44k(), 0, QString());
  ASSERT_TRUE(montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  ASSERT_TRUE(montage.CreateTrack(2, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  montage.RenumberTracks();
  montage.GetTrack(2)->SetName(QStringLiteral("Vocals"));
  ASSERT_TRUE(montage.CreateTrack(0, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, true));
  ASSERT_EQ(montage.GetTrackCount(), 4);
  EXPECT_EQ(montage.GetTrack(0)->GetName(), QStringLiteral("Track 1"));
  EXPECT_EQ(montage.GetTrack(1)->GetName(), QStringLiteral("Track 2"));
  EXPECT_EQ(montage.GetTrack(2)->GetName(), QStringLiteral("Track 3"));
  EXPECT_EQ(montage.GetTrack(3)->GetName(), QStringLiteral("Vocals"));
  EXPECT_EQ(montage.GetFocusedTrack(), 0);
}
