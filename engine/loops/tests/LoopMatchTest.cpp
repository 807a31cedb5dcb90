#include "engine/loops/LoopMatch.h"
#include "engine/loops/LoopPointSearch.h"
#include "engine/loops/tests/TMemoryLoopHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A tone of an exact period with several harmonics, so that only whole
// periods match perfectly and neighbouring frames clearly do not.
std::vector<float> PeriodicTone(frame_t frames, int period, double amplitude = 0.8)
{
  std::vector<float> samples(static_cast<size_t>(frames));
  for (frame_t i = 0; i < frames; ++i) {
    const double x = 2.0 * std::numbers::pi * static_cast<double>(i % period) / period;
    samples[static_cast<size_t>(i)] = static_cast<float>(
        amplitude * (0.6 * std::sin(x) + 0.3 * std::sin(3 * x + 0.4) + 0.1 * std::sin(7 * x)));
  }
  return samples;
}

TMemoryLoopHost ToneHost(int channels, int period, frame_t start, frame_t end)
{
  TMemoryLoopHost host;
  for (int c = 0; c < channels; ++c)
    host.audio.push_back(PeriodicTone(200000, period, 0.8 - 0.2 * c));
  host.loops = {{start, end - 1}};
  return host;
}

} // namespace

TEST(LoopMatch, ScoresWhatTheWindowsShare)
{
  struct TCase
  {
    const char* what;
    std::vector<float> first, second; // the audio around a and around b
    int full, narrow;                 // narrow -1: not a whole number of cycles, not checked
    int tolerance;
  };
  const int n = 2000;
  std::vector<float> sine(n), negated(n), silence(n, 0.0f);
  for (int i = 0; i < n; ++i) {
    sine[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / 100.0));
    negated[i] = -sine[i];
  }
  const TCase cases[] = {
      {"identical audio", sine, sine, 1000, 1000, 0},
      {"a sine against its negation", sine, negated, 0, -1, 15},
      {"silence against silence", silence, silence, 1000, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TMemoryLoopHost host;
    std::vector<float> joined = c.first;
    joined.insert(joined.end(), c.second.begin(), c.second.end());
    host.audio = {joined};
    QString text;
    const int full = ComputeLoopMatch(host, 1000, n + 1000, ELoopMatchMode::kBoth, 9, &text);
    const int narrow = ComputeLoopMatch(host, 1000, n + 1000, ELoopMatchMode::kNarrow, 9);
    EXPECT_NEAR(full, c.full, c.tolerance);
    if (c.narrow >= 0)
      EXPECT_NEAR(narrow, c.narrow, c.tolerance);
    EXPECT_EQ(text, QStringLiteral("%1 / %2").arg(full).arg(narrow));
  }
}

TEST(LoopMatch, StereoUsesTheGeometricMeanAndWindowsFollowAccuracy)
{
  TMemoryLoopHost host;
  const int n = 4000;
  std::vector<float> left(n), right(n);
  for (int i = 0; i < n; ++i) {
    left[i] = static_cast<float>(std::sin(i * 0.05) * (i < n / 2 ? 1.0 : -1.0));  // differs
    right[i] = static_cast<float>(std::sin(i * 2.0 * std::numbers::pi / 1000.0)); // repeats every 1000
  }
  host.audio = {left, right};
  EXPECT_EQ(ComputeLoopMatch(host, 1000, 3000, ELoopMatchMode::kFull, 9), 1000);

  // Accuracy 9 at 44100 Hz: 441 frames on each side, fewer at the file start.
  host.reads.clear();
  // Only the reads the match asks for are looked at here.
  (void)ComputeLoopMatch(host, 1000, 3000, ELoopMatchMode::kFull, 9);
  ASSERT_EQ(host.reads.size(), 2u);
  EXPECT_EQ(host.reads[0], std::make_pair(frame_t(1000 - 441), frame_t(882)));
  host.reads.clear();
  // Only the reads the match asks for are looked at here.
  (void)ComputeLoopMatch(host, 100, 3000, ELoopMatchMode::kFull, 9);
  EXPECT_EQ(host.reads[0], std::make_pair(frame_t(0), frame_t(100 + 441)));

  // A failed read (no channels) gives the sentinel.
  TMemoryLoopHost empty;
  EXPECT_EQ(ComputeLoopMatch(empty, 10, 20, ELoopMatchMode::kFull, 6), kLoopMatchFailed);
}

TEST(LoopPointSearch, FindsTheWholePeriodToTheFrame)
{
  struct TCase
  {
    const char* what;
    bool isEnd, forward;
    frame_t start, end; // the loop before the search
    frame_t expectedStart, expectedEnd;
    int period;
  };
  const TCase cases[] = {
      {"end backwards", true, false, 10000, 10000 + 20 * 441 + 97, 10000, 10000 + 20 * 441, 441},
      {"end forwards", true, true, 10000, 10000 + 20 * 503 - 113, 10000, 10000 + 20 * 503, 503},
      {"start forwards", false, true, 20000 - 150, 20000 + 30 * 397, 20000, 20000 + 30 * 397, 397},
      {"start backwards", false, false, 20000 + 61, 20000 + 30 * 397, 20000, 20000 + 30 * 397, 397},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int channels : {1, 2}) {
      TMemoryLoopHost host = ToneHost(channels, c.period, c.start, c.end);
      // The start's search begins one millisecond off, so the known point
      // lies within reach whichever way the case goes.
      TLoopPointSearch search;
      search.isEnd = c.isEnd;
      search.forward = c.forward;
      search.accuracy = 6;
      search.desiredMatch = 800;
      const TLoopPointSearchResult result = SmartFind(host, search);
      EXPECT_TRUE(result.moved);
      EXPECT_FALSE(result.cancelled);
      EXPECT_EQ(host.loops[0].first, c.expectedStart) << channels << " channels";
      EXPECT_EQ(host.loops[0].second + 1, c.expectedEnd) << channels << " channels";
    }
  }
}

TEST(LoopPointSearch, KeepsTheMinimumLoopAndTheBestOnCancel)
{
  // Backwards from a loop only slightly longer than the minimum: the end
  // never comes closer than 30 frames to the start.
  TMemoryLoopHost host = ToneHost(1, 441, 5000, 5000 + 80);
  TLoopPointSearch search;
  search.isEnd = true;
  search.forward = false;
  // What the search did is read from the host below.
  (void)SmartFind(host, search);
  EXPECT_GE(host.loops[0].second + 1 - host.loops[0].first, kMinimumLoopLength);

  // A cancel in the coarse pass still moves the point to the best so far,
  // which lies in the direction searched.
  TMemoryLoopHost cancelled = ToneHost(1, 441, 10000, 10000 + 20 * 441 + 300);
  cancelled.cancelAfterSteps = 0;
  search.desiredMatch = 1001;
  const TLoopPointSearchResult result = SmartFind(cancelled, search);
  EXPECT_TRUE(result.cancelled || result.moved);
  EXPECT_LT(cancelled.loops[0].second + 1, 10000 + 20 * 441 + 300);
}
