// What an extraction reads: pre-roll and post-roll by kind and position,
// the single-track range, a track chosen twice, the pause before track one;
// and the CDDB identity of a table of contents.
#include "engine/cd/import/CdExtractionPlan.h"

#include <gtest/gtest.h>

namespace {

// Three tracks: sectors 10-1009, 1010-3009, 3010-4009.
TCddaDiscInfo Disc(int32_t firstStart = 10)
{
  TCddaDiscInfo disc;
  const int32_t starts[] = {firstStart, 1010, 3010, 4010};
  for (int i = 0; i < 3; ++i) {
    TCddaTrackEntry track;
    track.number = i + 1;
    track.first = starts[i];
    track.last = starts[i + 1] - 1;
    disc.tracks.push_back(track);
    disc.names << QStringLiteral("Song %1").arg(i + 1);
  }
  return disc;
}

TEST(CdExtractionPlan, RollsRangesAndKinds)
{
  struct TCase
  {
    const char* name;
    ECdExtractKind kind;
    std::vector<int> rows;
    int64_t rangeStart, rangeLength; // frames
    int32_t first, count;            // of the first entry
    size_t entries;
  };
  // Pre-roll 200 ms = 15 sectors, post-roll 1000 ms = 75 sectors.
  const TCase cases[] = {
      {"a middle track gets both", ECdExtractKind::kSave, {1}, 0, 0, 1010 - 15, 2000 + 15 + 75, 1},
      {"the first track starts too early for a pre-roll", ECdExtractKind::kSave, {0}, 0, 0, 10, 1000 + 75, 1},
      {"the last track gets no post-roll", ECdExtractKind::kSave, {2}, 0, 0, 3010 - 15, 1000 + 15, 1},
      {"a whole-track range reads like the track", ECdExtractKind::kSave, {1}, 0, 2000 * 588, 995, 2090, 1},
      {"a shorter range is read exactly", ECdExtractKind::kSave, {1}, 100 * 588, 300 * 588, 1110, 300, 1},
      {"a montage takes no rolls nor range",
       ECdExtractKind::kMontage,
       {1},
       100 * 588,
       300 * 588,
       1010,
       2000,
       1},
      {"a drop takes the range but no rolls", ECdExtractKind::kDrop, {1}, 0, 75 * 588, 1010, 75, 1},
      {"a track chosen twice is read once", ECdExtractKind::kSave, {1, 1, 2}, 0, 0, 995, 2090, 2},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    TCdExtractionRequest request;
    request.kind = test.kind;
    request.rows = test.rows;
    request.rangeStart = test.rangeStart;
    request.rangeLength = test.rangeLength;
    request.prerollMs = 200;
    request.postrollMs = 1000;
    request.folder = TFileName(QStringLiteral("/rips"));
    request.extension = QStringLiteral("wav");
    const TCdExtractionPlan plan = PlanCdExtraction(Disc(), request);
    ASSERT_EQ(plan.list.entries.size(), test.entries);
    EXPECT_EQ(plan.list.entries[0].firstSector, test.first);
    EXPECT_EQ(plan.list.entries[0].count, test.count);
    EXPECT_EQ(plan.names.size(), test.entries);
  }
}

TEST(CdExtractionPlan, ThePauseBeforeTrackOneIsReadFromSectorZero)
{
  TCdExtractionRequest request;
  request.rows = {0};
  request.extractPause0 = true;
  const TCdExtractionPlan plan = PlanCdExtraction(Disc(300), request);
  EXPECT_EQ(plan.list.entries[0].firstSector, 0);
  EXPECT_EQ(plan.list.entries[0].count, 1010);
  EXPECT_EQ(plan.list.extraLeading, 150);
  // A disc whose first track starts at 150 or earlier has no pause to read.
  EXPECT_EQ(PlanCdExtraction(Disc(150), request).list.extraLeading, 0);
}

TEST(CddbIdentity, TheDiscsAudioTracksMakeItsTableOfContents)
{
  TCddaDiscInfo disc;
  disc.tracks.resize(2);
  disc.tracks[0].first = 0;
  disc.tracks[0].last = 19999;
  disc.tracks[1].first = 20000;
  disc.tracks[1].last = 40000;
  const Cddb::TTableOfContents toc = TableOfContentsOf(disc);
  EXPECT_EQ(toc.trackStarts, (QVector<int32_t>{0, 20000}));
  EXPECT_EQ(toc.leadOut, 40001);
  // Offsets of 2 and 268 seconds: digits 2 + (2+6+8) = 18; 535 - 2 seconds played.
  EXPECT_EQ(Cddb::DiscId(toc), uint32_t(18) << 24 | 533u << 8 | 2u);
  EXPECT_EQ(Cddb::DiscId(TableOfContentsOf(TCddaDiscInfo())), 0u);
}

} // namespace
