/*
 * Checks the arithmetic behind selecting, repainting and scrolling on plain ranges, without a
 * document. Ranges include their last frame, so a last frame one below the first, as in 0 to -1,
 * means an empty range.
 */
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/WaveSelectionRules.h"

#include <gtest/gtest.h>

TEST(WaveSelectionRules, RepaintPiecesOfASelectionChange)
{
  struct Case
  {
    TFrameRange before, after;
    std::vector<TFrameRange> pieces;
  };
  const Case cases[] = {
      {{10, 20}, {15, 30}, {{10, 14}, {21, 30}}}, // overlapping: only the edges
      {{10, 20}, {10, 25}, {{21, 25}}},           // same start
      {{10, 20}, {40, 50}, {{10, 20}, {40, 50}}}, // apart: both ranges
      {{10, 20}, {10, 20}, {}},
      {{-1, -2}, {5, 6}, {{5, 6}}}, // from no selection
  };
  for (const Case& c : cases) {
    const std::vector<TFrameRange> pieces = SelectionRepaintPieces(c.before, c.after);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.before.first << ".." << c.after.first;
    for (size_t i = 0; i < pieces.size(); ++i)
      EXPECT_TRUE(pieces[i] == c.pieces[i]) << pieces[i].first << ".." << pieces[i].last;
  }
  EXPECT_EQ(RepaintCodeForChannels(1), 1000);
  EXPECT_EQ(RepaintCodeForChannels(2), 1001);
  EXPECT_EQ(RepaintCodeForChannels(3), 1002);
}

TEST(WaveSelectionRules, ProcessRangeAndRegions)
{
  // The flag starts with the opposite of the expected answer, so the call has to write it and not
  // merely leave it alone.
  bool whole = true;
  EXPECT_TRUE(ProcessRange({5, 9}, 100, true, whole) == TFrameRange(5, 9));
  EXPECT_FALSE(whole);
  // An empty selection stands for the whole file only if the third argument allows it; otherwise
  // the range stays empty and the flag is false.
  EXPECT_TRUE(ProcessRange({0, -1}, 100, true, whole) == TFrameRange(0, 99));
  EXPECT_TRUE(whole);
  EXPECT_TRUE(ProcessRange({0, -1}, 100, false, whole).IsEmpty());
  EXPECT_FALSE(whole);

  TMarkerSequence markers;
  EXPECT_TRUE(RegionAt(&markers, 50, 1000) == TFrameRange(0, 999));
  markers.InsertSorted(std::make_unique<TMarker>("a", "", 100));
  markers.InsertSorted(std::make_unique<TMarker>("b", "", 400));
  struct Case
  {
    frame_t position;
    TFrameRange region;
  };
  // A marker's frame belongs to the region it begins: 100 gives 100 to 399, not 0 to 99. Position
  // -1 selects the whole file in spite of the markers.
  const Case cases[] = {
      {-1, {0, 999}}, {50, {0, 99}}, {100, {100, 399}}, {250, {100, 399}}, {700, {400, 999}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(RegionAt(&markers, c.position, 1000) == c.region) << c.position;
  // A marker on the last frame leaves nothing to select after it.
  markers.InsertSorted(std::make_unique<TMarker>("c", "", 999));
  EXPECT_TRUE(RegionAt(&markers, 999, 1000).IsEmpty());
}

TEST(WaveSelectionRules, CursorChannelsAndExtent)
{
  EXPECT_EQ(NextCursorChannelMask(1), 2u);
  EXPECT_EQ(NextCursorChannelMask(2), 3u);
  EXPECT_EQ(NextCursorChannelMask(3), 1u);
  // A mask outside the cycle of 1, 2 and 3 starts it again at 1.
  EXPECT_EQ(NextCursorChannelMask(12), 1u);
  // The room past the end is 60 seconds for the short file, 2,646,000 frames, but 40,000,000
  // frames for the long one.
  EXPECT_EQ(ScrollableExtent(1000, 44100), 1000 + 60 * 44100);
  EXPECT_EQ(ScrollableExtent(100000000, 44100), 100000000 + 40000000);
}
