/*
 * Checks how the clips of a montage become CD tracks. A table of layouts covers the arithmetic of
 * starts, ends, pauses and overlaps; the other tests cover which clips count and in what order,
 * the frame size for a rate and disc type, the records made from the spans, and how such records
 * compare and clone. The montages come from CdMontage, which places clips by first and last
 * sample, whereas a span's end is one past its last sample.
 */
#include "model/cd/CdTrackList.h"
#include "model/cd/TCdTrack.h"
#include "model/cd/tests/CdMontageFixture.h"

#include <gtest/gtest.h>

namespace {

struct TExpectedSpan
{
  // Positions and pause are in samples; the end is exclusive and the pause lies before the start.
  frame_t start;
  frame_t end;
  qint32 pause;
};

// One row of the table. A granularity of 0 means that positions are not moved to frame boundaries.
struct TLayoutCase
{
  const char* what;
  std::vector<std::pair<frame_t, frame_t>> clips; // first and last sample
  int granularity;
  bool firstTrackPause;
  std::vector<TExpectedSpan> tracks;
};

class CdTrackLayout : public ::testing::TestWithParam<TLayoutCase>
{
};

// Starts go down to a frame boundary and ends go up. With frames of 588, the clips 100 to 1000 and
// 5000 to 9000 become 0 to 1176 and 4704 to 9408, with a pause of 4704 - 1176 = 3528. Overlaps are
// looked at after this rounding: clips ending at 1000 and starting at 1100 overlap by one frame,
// 588 to 1176, and the later start moves to 1176. Without frames, an end of 100 and a start of 50
// meet at 75.
TEST_P(CdTrackLayout, StartsEndsAndPausesFollowTheFrames)
{
  const TLayoutCase& c = GetParam();
  CdMontage m;
  // With this option, the first track's pause is its start, measured from the beginning of the
  // montage; without it, the pause is 0.
  m.montage.Options().firstTrackPause = c.firstTrackPause;
  for (const auto& [first, last] : c.clips)
    m.Place(first, last);
  TCdTrackSpans spans;
  CollectCdTracks(m.montage, spans, c.granularity);
  // The loop below indexes both lists with the same i, so a differing count has to stop the test
  // here.
  ASSERT_EQ(spans.size(), int(c.tracks.size())) << c.what;
  for (int i = 0; i < spans.size(); ++i) {
    SCOPED_TRACE(testing::Message() << c.what << ", track " << i);
    EXPECT_EQ(spans[i].start, c.tracks[size_t(i)].start);
    EXPECT_EQ(spans[i].end, c.tracks[size_t(i)].end);
    EXPECT_EQ(spans[i].pause, c.tracks[size_t(i)].pause);
    EXPECT_EQ(spans[i].later, i == 0 ? 0 : 1);
    EXPECT_TRUE(spans[i].indexes.isEmpty());
    // The guard is needed because a granularity of 0 would make the remainder a division by zero.
    if (c.granularity > 0) {
      EXPECT_EQ(spans[i].start % c.granularity, 0);
      EXPECT_EQ(spans[i].end % c.granularity, 0);
    }
  }
}

// 588 samples a frame at 44.1 kHz.
INSTANTIATE_TEST_SUITE_P(
    Table, CdTrackLayout,
    ::testing::Values(
        TLayoutCase{"one frame ends on the next boundary", {{0, 587}}, 588, false, {{0, 588, 0}}},
        TLayoutCase{"two seconds after the end",
                    {{0, 587}, {588 + 88200, 588 + 88200 + 587}},
                    588,
                    false,
                    {{0, 588, 0}, {88788, 89376, 88200}}},
        TLayoutCase{"a start inside a frame goes back to its boundary",
                    {{100, 1000}, {5000, 9000}},
                    588,
                    false,
                    {{0, 1176, 0}, {4704, 9408, 3528}}},
        TLayoutCase{"the first pause is the start with the first-track pause",
                    {{1000, 2000}},
                    588,
                    true,
                    {{588, 2352, 588}}},
        TLayoutCase{"no first pause without it", {{100000, 200000}}, 588, false, {{99960, 200508, 0}}},
        TLayoutCase{"an overlap of one frame or less: the later starts where the earlier ends",
                    {{0, 1000}, {1100, 3000}},
                    588,
                    false,
                    {{0, 1176, 0}, {1176, 3528, 0}}},
        TLayoutCase{"a longer overlap meets in the middle",
                    {{0, 9999}, {5880, 20000}},
                    588,
                    false,
                    // O = 10584 - 5880 = 4704: the earlier end goes back by 2352,
                    // the later start moves on by 2352.
                    {{0, 8232, 0}, {8232, 20580, 0}}},
        TLayoutCase{"no frames: ends one past the last sample",
                    {{10, 99}, {150, 199}},
                    0,
                    false,
                    {{10, 100, 0}, {150, 200, 50}}},
        TLayoutCase{"no frames and an overlap", {{0, 99}, {50, 199}}, 0, false, {{0, 75, 0}, {75, 200, 0}}}));

// The clips are placed out of order on purpose. The text clip starts between the others and must
// drop out, while both clips that start at 0 stay, the one on track 0 first.
TEST(CdTrackList, OnlyAudioClipsInStartOrderAndTheFirstOfEqualStarts)
{
  CdMontage m;
  TClip* late = m.Place(50000, 60000, "late");
  TClip* text = m.Place(20000, 30000, "text");
  text->MediaReference() = TMediaReference(EMediaType::kText);
  TClip* first = m.Place(0, 10000, "first", 0);
  TClip* twin = m.Place(0, 10000, "twin", 1);
  const TCdTrackSpans spans = CollectCdTracks(m.montage);
  ASSERT_EQ(spans.size(), 3);
  EXPECT_EQ(spans[0].clip, first);
  EXPECT_EQ(spans[1].clip, twin);
  EXPECT_EQ(spans[2].clip, late);

  CdMontage empty;
  empty.Place(0, 1000)->MediaReference() = TMediaReference(EMediaType::kPicture);
  EXPECT_TRUE(CollectCdTracks(empty.montage).isEmpty());
}

TEST(CdTrackList, ADvdAtHighRatesUsesItsFrames)
{
  CdMontage dvd(96000, 2, 1);
  // 96000 / 80 makes 1200 frames a second, whereas the CD below has 75: 48000 / 75 = 640.
  EXPECT_EQ(GetMontageCdFrameGranularity(dvd.montage), 80);
  CdMontage cd(48000);
  EXPECT_EQ(GetMontageCdFrameGranularity(cd.montage), 640);
}

TEST(CdTrackList, TheTrackRecordsCarryTheClipsCdData)
{
  CdMontage m;
  TClip* a = m.Place(0, 44099, "Intro");
  // The second clip starts two seconds after the end of the first. All these positions are
  // multiples of 588, for example 132300 = 225 * 588, so rounding moves nothing and the values
  // below can be read straight off the clips.
  TClip* b = m.Place(44100 + 88200, 44100 + 88200 + 44099, "Song");
  b->CdTrackInfo().comment = QStringLiteral("live");
  b->CdTrackInfo().copyProtected = false;
  b->CdTrackInfo().emphasis = true;
  b->CdTrackInfo().isrc = QStringLiteral("DEA120000001");
  m.montage.CdData().wizardSettings.ean = "4006381333931";
  m.montage.CdData().exportEntries = {{QStringLiteral("image"), 1, 2, QStringLiteral("wav")}};

  const std::unique_ptr<TCdTrackList> list = CreateCdTrackList(m.montage, 588);
  ASSERT_EQ(list->Count(), 2);
  const TCdTrack& first = *list->At(0);
  EXPECT_EQ(first.name, QStringLiteral("Intro"));
  EXPECT_EQ(first.position, 0);
  EXPECT_TRUE(first.copyProtected);
  const TCdTrack& second = *list->At(1);
  EXPECT_EQ(second.source, nullptr);
  EXPECT_EQ(second.name, QStringLiteral("Song"));
  EXPECT_EQ(second.comment, QStringLiteral("live"));
  EXPECT_EQ(second.start, 132300);
  EXPECT_EQ(second.length, 44100);
  EXPECT_EQ(second.pauseSamples, 88200);
  EXPECT_EQ(second.pauseFrames, 150);
  EXPECT_EQ(second.position, 1);
  EXPECT_FALSE(second.copyProtected);
  EXPECT_TRUE(second.emphasis);
  EXPECT_EQ(second.isrc, QByteArray("DEA120000001"));
  EXPECT_EQ(list->ean, QByteArray("4006381333931"));
  // Each track has 44100 / 588 = 75 frames, and the two make 150. The pause of another 150 frames
  // is not counted.
  EXPECT_EQ(list->frameCount, 150);
  ASSERT_EQ(list->targets.size(), 1u);
  EXPECT_EQ(list->targets[0].extension, QStringLiteral("wav"));
  (void)a;
}

// The second argument of Compare asks for an exact comparison; without it, tracks of the same
// source are ordered by start alone.
TEST(CdTrack, ComparesExactlyOrByStartAndClonesWithoutTheTransientFlag)
{
  TCdTrack a(nullptr, QStringLiteral("A"));
  a.start = 100;
  TCdTrack b = a;
  b.transientFlag = true;
  b.carriedFlag = true;
  EXPECT_EQ(a.Compare(b, true), 0) << "the extra flags take no part";
  b.isrc = "X";
  // The starts are still equal, so it is the ISRC that decides in the exact comparison.
  EXPECT_EQ(a.Compare(b, true), -1);
  b.start = 50;
  EXPECT_EQ(a.Compare(b, false), 1);
  EXPECT_EQ(b.Compare(a, false), -1);
  TCdTrack other(&a, QStringLiteral("A"));
  EXPECT_EQ(a.Compare(other, false), -1);
  EXPECT_EQ(other.Compare(a, false), -1) << "other sources order before either way";

  // Clone hands over a new object through a base pointer, so it is cast back and owned here. The
  // clone drops the transient flag and keeps the carried one, and the exact comparison still finds
  // it equal.
  std::unique_ptr<TCdTrack> copy(static_cast<TCdTrack*>(b.Clone()));
  EXPECT_FALSE(copy->transientFlag);
  EXPECT_TRUE(copy->carriedFlag);
  EXPECT_EQ(copy->Compare(b, true), 0);
}

} // namespace
