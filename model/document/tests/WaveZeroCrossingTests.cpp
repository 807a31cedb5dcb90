#include "model/document/WaveZeroCrossing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Two channels of plain samples; reading past their end fails.
TZeroCrossingReader Reader(const std::vector<qint16>& left, const std::vector<qint16>& right = {})
{
  return [left, right](int channel, frame_t frame, qint16& sample) {
    const std::vector<qint16>& data = channel == 0 ? left : right;
    if (frame < 0 || frame >= static_cast<frame_t>(data.size()))
      return false;
    sample = data[frame];
    return true;
  };
}

TZeroCrossingSearch Search(int kind, frame_t from, frame_t limit, frame_t length)
{
  TZeroCrossingSearch search;
  search.kind = kind;
  search.from = from;
  search.limit = limit;
  search.length = length;
  search.maxSteps = 1000;
  return search;
}
} // namespace

TEST(WaveZeroCrossing, KindsAndDirectionsOnOneChannel)
{
  //                              0    1   2   3   4   5   6    7    8   9
  const std::vector<qint16> wave{-300, -200, -100, 100, 200, 300, 100, -100, -200, -300};
  struct TCase
  {
    const char* what;
    int kind;
    frame_t from, limit;
    frame_t expected;
  };
  const TCase cases[] = {
      {"rising forward: the last frame below zero", kRisingZeroCrossing, 1, 9, 2},
      {"falling forward", kFallingZeroCrossing, 1, 9, 6},
      {"any forward: the first frame past the sign change", kAnyZeroCrossing, 1, 9, 3},
      {"rising backward: slope in forward time", kRisingZeroCrossing, 8, 0, 3},
      {"falling backward", kFallingZeroCrossing, 8, 0, 7},
      {"from equal to limit", kAnyZeroCrossing, 4, 4, 4},
      {"no crossing before the limit", kRisingZeroCrossing, 4, 6, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindZeroCrossing(Search(c.kind, c.from, c.limit, 10), Reader(wave)), c.expected);
  }
}

TEST(WaveZeroCrossing, GivesUpAtTheStepLimitOrTheEndOfTheData)
{
  EXPECT_EQ(ZeroCrossingStepLimit(48000, 50), 2400);
  EXPECT_EQ(ZeroCrossingStepLimit(8000, 0), 1);

  // A crossing 3000 frames on lies beyond the 2400 frames of 50 ms.
  std::vector<qint16> late(4000, -100);
  for (size_t i = 3000; i < late.size(); ++i)
    late[i] = 100;
  TZeroCrossingSearch search = Search(kRisingZeroCrossing, 10, 3999, 4000);
  search.maxSteps = ZeroCrossingStepLimit(48000, 50);
  EXPECT_EQ(FindZeroCrossing(search, Reader(late)), 10);
  search.maxSteps = 4000;
  EXPECT_EQ(FindZeroCrossing(search, Reader(late)), 2999);

  // The data ends before the limit: the position stays.
  EXPECT_EQ(FindZeroCrossing(Search(kRisingZeroCrossing, 1, 100, 100), Reader({-5, -4, -3})), 1);
}

TEST(WaveZeroCrossing, StereoSearchesBothChannels)
{
  const std::vector<qint16> flat{-100, -100, -100, -100, -100, -100};
  const std::vector<qint16> rises{-100, -100, -100, 50, 100, 100};
  TZeroCrossingSearch search = Search(kRisingZeroCrossing, 1, 5, 6);
  search.right = true;
  // Found in the right channel while the left is examined: the current frame.
  EXPECT_EQ(FindZeroCrossing(search, Reader(flat, rises)), 3);
  // The left channel finds it first: the frame before.
  EXPECT_EQ(FindZeroCrossing(search, Reader(rises, rises)), 2);
  // The right channel alone behaves like a mono search.
  search.left = false;
  EXPECT_EQ(FindZeroCrossing(search, Reader(flat, rises)), 2);
}
