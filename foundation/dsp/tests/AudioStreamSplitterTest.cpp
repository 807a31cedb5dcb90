/*
 * Checks the splitter by putting simple elements between SplitChannels and MergeChannels and
 * comparing the merged pair with values worked out from the input. The first test runs the codes
 * through an element that halves one channel, so that a part fed or merged wrongly shows in the
 * numbers. The second looks at bit-exact keeping and at a block longer than prepared for, the
 * third at the delay of the kept part across blocks. The comparisons are exact, without a
 * tolerance.
 */
#include "foundation/dsp/TAudioStreamSplitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using TPair = std::vector<std::vector<float>>;

// Sixteen-bit sample values: their sums, halves and differences are exact
// in float, so every expectation below holds to the bit.
TPair SixteenBitPair(int frames)
{
  // The fixed seed gives the same samples on each run, so a failing frame can be found again.
  std::mt19937 random(132);
  std::uniform_int_distribution<int> sample(-32768, 32767);
  TPair pair(2, std::vector<float>(size_t(frames)));
  for (auto& channel : pair)
    for (float& s : channel)
      s = float(sample(random)) / 32768.0f;
  return pair;
}

// An element that halves its first channel and leaves the second alone.
TPair HalveFirstBetween(const TPair& input, int code)
{
  TPair pair = input;
  const int frames = int(pair[0].size());
  float* channels[2] = {pair[0].data(), pair[1].data()};
  TAudioStreamSplitter splitter;
  splitter.Prepare(frames);
  // The splitter works in place through `channels`, so the halving below acts on what the split
  // left in `pair`, and the merge reads the halved samples from there.
  splitter.SplitChannels(channels, frames, frames, code);
  for (float& s : pair[0])
    s *= 0.5f;
  splitter.MergeChannels(channels, frames);
  return pair;
}

} // namespace

TEST(AudioStreamSplitter, EveryCodeFeedsAndTakesBackItsPartOfThePair)
{
  using FnExpected = std::function<std::pair<float, float>(float l, float r, float m, float s)>;
  const struct
  {
    int code;
    FnExpected expected;
  } cases[] = {
      {kProcessAllChannels,
       [](float l, float r, float, float) {
         return std::pair{0.5f * l, r};
       }},
      {kProcessMonoMix,
       [](float, float, float m, float) {
         // Only the first output was halved, yet both are expected halved: the merge copies the
         // first over the second.
         return std::pair{0.5f * m, 0.5f * m};
       }},
      {kProcessLeft,
       [](float l, float r, float, float) {
         return std::pair{0.5f * l, r};
       }},
      {kProcessRight,
       [](float l, float r, float, float) {
         return std::pair{l, 0.5f * r};
       }},
      {kProcessMid,
       [](float, float, float m, float s) {
         // With l = 3 and r = -1 in sample steps, m = 1 and s = 2: the halved mid 0.5 and the kept
         // side give 2.5 and -1.5.
         return std::pair{0.5f * m + s, 0.5f * m - s};
       }},
      {kProcessSide,
       [](float, float, float m, float s) {
         return std::pair{m + 0.5f * s, m - 0.5f * s};
       }},
      {kProcessStereoMix,
       [](float l, float r, float, float) {
         return std::pair{0.5f * l, r};
       }},
      {kProcessLeftToStereo,
       [](float l, float, float, float) {
         // Both inputs carry the left channel and the merge leaves the outputs as they are, so the
         // second one shows the signal that was fed in, not halved.
         return std::pair{0.5f * l, l};
       }},
      {kProcessRightToStereo,
       [](float, float r, float, float) {
         return std::pair{0.5f * r, r};
       }},
      {kProcessMidToStereo,
       [](float, float, float m, float) {
         return std::pair{0.5f * m, m};
       }},
      {kProcessSideToStereo,
       [](float, float, float, float s) {
         return std::pair{0.5f * s, s};
       }},
      {kProcessMonoMixInverted,
       [](float, float, float, float s) {
         return std::pair{0.5f * s, 0.5f * s};
       }},
      // The element changed only mid: side comes out as it went in.
      {kProcessMidSide,
       [](float, float, float m, float s) {
         return std::pair{0.5f * m + s, 0.5f * m - s};
       }},
      {13,
       [](float l, float r, float, float) {
         return std::pair{0.5f * l, r};
       }},
  };
  const TPair input = SixteenBitPair(4096);
  for (const auto& c : cases) {
    const TPair out = HalveFirstBetween(input, c.code);
    for (size_t i = 0; i < input[0].size(); ++i) {
      const float l = input[0][i], r = input[1][i];
      // The expected mid and side are half the sum and half the difference, which sets the scale
      // the splitter has to use: a mid without the half would come out twice as large.
      const auto [el, er] = c.expected(l, r, (l + r) * 0.5f, (l - r) * 0.5f);
      ASSERT_EQ(out[0][i], el) << "code " << c.code << " frame " << i;
      ASSERT_EQ(out[1][i], er) << "code " << c.code << " frame " << i;
    }
  }
}

TEST(AudioStreamSplitter, TheChannelLeftAloneKeepsEveryBit)
{
  // Full-precision samples: a kept channel is copied, never recomputed.
  TPair input(2, std::vector<float>(1000));
  for (int i = 0; i < 1000; ++i) {
    input[0][size_t(i)] = float(std::sin(0.013 * i) * 0.7);
    input[1][size_t(i)] = float(std::cos(0.029 * i) * 0.3);
  }
  // Index 1 is the right channel, kept while the left is processed; the next line checks the
  // reverse. Comparing whole vectors also checks their lengths.
  EXPECT_EQ(HalveFirstBetween(input, kProcessLeft)[1], input[1]);
  EXPECT_EQ(HalveFirstBetween(input, kProcessRight)[0], input[0]);

  // A block longer than prepared for grows the kept buffer instead of
  // writing past it.
  TPair pair = input;
  float* channels[2] = {pair[0].data(), pair[1].data()};
  TAudioStreamSplitter splitter;
  splitter.Prepare(16);
  // 1000 frames against a prepared size of 16: the split has to grow its buffer to the larger of
  // the two. No element runs in between, so the merge must restore the whole pair.
  splitter.SplitChannels(channels, 1000, 16, kProcessLeft);
  splitter.MergeChannels(channels, 1000);
  EXPECT_EQ(pair, input);
}

TEST(AudioStreamSplitter, TheKeptPartWaitsForAnElementsLatency)
{
  // An element that brings the mid out 37 frames late, in blocks of 64:
  // the side it is merged with must be the side of the same frames.
  const int latency = 37, block = 64, frames = 640;
  const TPair input = SixteenBitPair(frames);
  TAudioStreamSplitter splitter;
  splitter.Prepare(block, latency);
  // Starts with 37 zeros, just as the splitter's own delay does, so both paths are silent for the
  // same first frames.
  std::vector<float> line(latency, 0.0f);
  TPair out(2);
  for (int start = 0; start < frames; start += block) {
    std::vector<float> l(input[0].begin() + start, input[0].begin() + start + block);
    std::vector<float> r(input[1].begin() + start, input[1].begin() + start + block);
    float* pair[2] = {l.data(), r.data()};
    splitter.SplitChannels(pair, block, block, kProcessMid);
    for (int i = 0; i < block; ++i) { // the element: a delay line
      line.push_back(l[size_t(i)]);
      // The line holds 38 samples after the push, so its front is the one from 37 frames before;
      // the erase brings it back to 37. The right channel gets the same value, but for this code
      // the merge reads only the left.
      l[size_t(i)] = r[size_t(i)] = line.front();
      line.erase(line.begin());
    }
    // The latency is shorter than a block but not zero, so frames 0 to 36 of each later block need
    // side samples kept during the block before. The delay must therefore carry over from one
    // split to the next.
    splitter.MergeChannels(pair, block);
    out[0].insert(out[0].end(), l.begin(), l.end());
    out[1].insert(out[1].end(), r.begin(), r.end());
  }
  // The first 37 frames hold only the zeros both delays began with, so the comparison starts after
  // them: output frame 37 must equal input frame 0, and 639 must equal 602.
  for (int i = latency; i < frames; ++i) {
    const size_t at = size_t(i), from = size_t(i - latency);
    ASSERT_EQ(out[0][at], input[0][from]) << i;
    ASSERT_EQ(out[1][at], input[1][from]) << i;
  }
}
