#include "model/document/TPlaybackPositionMap.h"
#include "model/document/TSampleRangeList.h"
#include "model/document/tests/RangeListText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using TChunks = std::vector<std::pair<frame_t, int>>;

// Chunks (first position, count) until the list delivers nothing, at most limit of them.
TChunks Drain(TSampleRangeList& list, int maximum, int limit = 50, TPlaybackPositionMap* map = nullptr)
{
  TChunks chunks;
  for (int n = 0; n < limit; ++n) {
    frame_t first = -1;
    const int k = list.NextChunk(maximum, &first, map);
    if (k == 0)
      break;
    chunks.emplace_back(first, k);
  }
  return chunks;
}

} // namespace

TEST(SampleRangeList, LoopsRepeatThenContinue)
{
  TSampleRangeList list;
  list.AddRange(0, 200);
  ASSERT_TRUE(list.InsertLoop(50, 100, 2));
  EXPECT_EQ(Describe(list), "[0,100) L100>50x2 [100,200)");
  list.Seek(0, true, true);
  TPlaybackPositionMap map;
  EXPECT_EQ(Drain(list, 1000, 50, &map), TChunks({{0, 100}, {50, 50}, {50, 50}, {100, 100}}));
  EXPECT_EQ(list.GetDeliveredTotal(), 300);
  // Records only where delivery jumped: at the start and at the two loop jumps.
  EXPECT_EQ(map.m_count, 3);
  EXPECT_EQ(map.m_entries[1].sourcePosition, 50);
  EXPECT_EQ(map.m_entries[1].deliveredTotal, 100);

  // Seeking with reset counters makes the loop repeat again.
  list.Seek(60, false, true);
  EXPECT_EQ(Drain(list, 1000), TChunks({{60, 40}, {50, 50}, {50, 50}, {100, 100}}));

  TSampleRangeList endless;
  endless.AddRange(0, 200);
  endless.InsertLoop(50, 100, 0x7fffffff);
  endless.Seek(0, true, true);
  const TChunks chunks = Drain(endless, 1000, 20);
  ASSERT_EQ(chunks.size(), 20u);
  EXPECT_EQ(chunks.back(), std::make_pair(frame_t(50), 50));
  EXPECT_FALSE(endless.InsertLoop(10, 20, 0));
}

TEST(SampleRangeList, FinalRangeAndRangeEnds)
{
  TSampleRangeList list;
  list.AddRange(0, 100);
  list.AddRange(200, 300);
  list.Seek(0, true, true);
  EXPECT_EQ(Drain(list, 64), TChunks({{0, 64}, {64, 36}, {200, 64}, {264, 36}}));
  list.MarkFinal(50);
  EXPECT_EQ(Describe(list), "[0,50)F [50,100) [200,300)");
  list.Seek(10, true, true);
  EXPECT_EQ(Drain(list, 1000), TChunks({{10, 40}}));

  TSampleRangeList at;
  at.AddRange(0, 100);
  at.AddRange(200, 300);
  at.MarkFinal(150); // in the gap: the last range before it ends delivery
  EXPECT_EQ(Describe(at), "[0,100)F [200,300)");
}

TEST(SampleRangeList, SeekingIntoGaps)
{
  TSampleRangeList list;
  list.AddRange(0, 100);
  list.AddRange(200, 300);
  struct TCase
  {
    frame_t position;
    bool preferEarlier;
    frame_t expected;
  };
  for (const TCase& c :
       {TCase{50, true, 50}, TCase{150, true, 0}, TCase{150, false, 200}, TCase{500, true, 200},
        TCase{500, false, 200}, TCase{-5, false, 0}, TCase{-5, true, 0}}) {
    EXPECT_EQ(list.Seek(c.position, c.preferEarlier, false), c.expected)
        << c.position << " " << c.preferEarlier;
  }
  TSampleRangeList empty;
  EXPECT_EQ(empty.NextChunk(10, nullptr, nullptr), 0);
  EXPECT_EQ(empty.CurrentRangeEnd(), -1);
}

TEST(SampleRangeList, TrimmingAndLoopPlacement)
{
  TSampleRangeList list;
  list.AddRange(0, 1000);
  list.InsertLoop(200, 500, 1);
  list.Trim(100, 800);
  EXPECT_EQ(Describe(list), "[100,500) L500>200x1 [500,800)");

  // A loop whose end is the start of a range goes before that range.
  TSampleRangeList pieces;
  pieces.AddRange(0, 100);
  pieces.AddRange(100, 200);
  ASSERT_TRUE(pieces.InsertLoop(50, 100, 1));
  EXPECT_EQ(Describe(pieces), "[0,100) L100>50x1 [100,200)");
  pieces.Seek(0, true, true);
  EXPECT_EQ(Drain(pieces, 1000), TChunks({{0, 100}, {50, 50}, {100, 100}}));

  // A loop end in a gap jumps from the end of the range before it.
  TSampleRangeList gap;
  gap.AddRange(0, 100);
  gap.AddRange(200, 300);
  ASSERT_TRUE(gap.InsertLoop(20, 150, 1));
  EXPECT_EQ(Describe(gap), "[0,100) L100>20x1 [200,300)");
  TSampleRangeList late;
  late.AddRange(0, 100);
  late.AddRange(200, 300);
  EXPECT_FALSE(late.InsertLoop(120, 150, 1)); // the loop start lies past the jump
}
