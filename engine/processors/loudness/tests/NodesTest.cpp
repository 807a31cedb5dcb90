#include "engine/processors/loudness/CollectorIntegrated.h"
#include "engine/processors/loudness/CollectorLoudnessRange.h"
#include "engine/processors/loudness/Overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Records every block and window it is handed; OnWindow doubles the window
// so that the overlap-save output shows what came back.
class TRecordingOls : public Ols
{
public:
  using Ols::Ols;
  std::vector<std::vector<float>> windows;
  int blocks = 0;

protected:
  void OnWindow(float* const* w, int frames) override
  {
    windows.emplace_back(w[0], w[0] + frames);
    for (int c = 0; c < m_channels; ++c)
      for (int i = 0; i < frames; ++i)
        w[c][i] *= 2;
  }
  void OnBlock(const float* const* in, float* const* out, int frames) override
  {
    ++blocks;
    Ols::OnBlock(in, out, frames);
  }
};

class TRecordingOverlap : public Overlap
{
public:
  using Overlap::Overlap;
  struct TCall
  {
    int frames;
    bool warmingUp;
    std::vector<float> window;
  };
  std::vector<TCall> calls;

protected:
  void OnWindow(float* const* w, int frames) override
  {
    calls.push_back({frames, IsWarmingUp(), std::vector<float>(w[0], w[0] + m_overlap + m_hop)});
  }
};

std::vector<float> Ramp(int n, float first = 1)
{
  std::vector<float> v(n);
  std::iota(v.begin(), v.end(), first);
  return v;
}

} // namespace

TEST(SampleCollector, OneFrameAtATimeEqualsWholeBlocks)
{
  // Overlap-save with W = 6, V = 2 (hop 4), two channels; the output lags by
  // one hop and carries the doubled window tail.
  const int channels = 2, frames = 23;
  std::vector<std::vector<float>> in{Ramp(frames), Ramp(frames, 100)};
  std::vector<std::vector<float>> outA(channels, std::vector<float>(frames)), outB = outA;

  TRecordingOls a(channels, 64, 6, 2, 48000), b(channels, 64, 6, 2, 48000);
  for (Ols* node : {static_cast<Ols*>(&a), static_cast<Ols*>(&b)}) {
    ASSERT_EQ(node->Prepare(), 0);
    node->Reset();
    EXPECT_EQ(node->GetLatency(), 4);
  }
  for (int i = 0; i < frames; ++i) {
    const float* inputs[] = {&in[0][i], &in[1][i]};
    float* outputs[] = {&outA[0][i], &outA[1][i]};
    a.ProcessBlock(inputs, outputs, 1);
  }
  // Whole pieces, one of them ending exactly at a block boundary.
  int at = 0;
  for (int n : {8, 5, 10}) {
    const float* inputs[] = {&in[0][at], &in[1][at]};
    float* outputs[] = {&outB[0][at], &outB[1][at]};
    b.ProcessBlock(inputs, outputs, n);
    at += n;
    if (at == 8) {
      EXPECT_EQ(b.GetFillPosition(), 0);
    }
  }
  EXPECT_EQ(a.blocks, 5);
  EXPECT_EQ(b.blocks, 5);
  EXPECT_EQ(a.windows, b.windows);
  EXPECT_EQ(outA, outB);
  // The first hop's output is the silent start; then each output frame is
  // the input one hop earlier, doubled.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(outA[0][i], 0.0f);
  for (int i = 4; i < 20; ++i) {
    EXPECT_EQ(outA[0][i], 2 * in[0][i - 4]) << i;
    EXPECT_EQ(outA[1][i], 2 * in[1][i - 4]) << i;
  }
  // Each window is the overlap (last V frames before the hop) and the hop.
  EXPECT_EQ(a.windows[1], (std::vector<float>{3, 4, 5, 6, 7, 8}));
}

TEST(SampleCollector, OtherModesDoNothingAndChannelsMustMatch)
{
  TRecordingOls node(1, 64, 6, 2, 48000);
  node.Prepare();
  node.SetMode(1);
  EXPECT_EQ(node.GetLatency(), 0);
  std::vector<float> in = Ramp(12), out(12, -1.0f);
  const float* inputs[] = {in.data()};
  float* outputs[] = {out.data()};
  node.ProcessBlock(inputs, outputs, 12);
  node.ProcessBlockInput(inputs, 12);
  EXPECT_EQ(node.blocks, 0);
  EXPECT_EQ(out[0], -1.0f);

  EXPECT_EQ(node.SetChannels(2, 1), 1);
  EXPECT_EQ(node.GetChannelCount(), 1);
  EXPECT_EQ(node.SetChannels(3, 3), 0);
  EXPECT_EQ(node.GetChannelCount(), 3);

  // Pass-through copies blocks unchanged.
  node.Prepare();
  node.SetMode(0);
  node.SetChannels(1, 1);
  node.SetPassThrough(1);
  node.ProcessBlock(inputs, outputs, 12);
  EXPECT_EQ(out[4], in[0]);
  EXPECT_TRUE(node.windows.empty());
}

TEST(Overlap, AnOverlapOfThreeHopsWarmsUpForThreeHops)
{
  // Hop 2, overlap 6: the history holds the newest six frames after each hop.
  TRecordingOverlap node(1, 64, 8, 6, 48000);
  node.Prepare();
  node.Reset();
  EXPECT_EQ(node.GetLatency(), 8);
  std::vector<float> in = Ramp(10);
  const float* inputs[] = {in.data()};
  node.ProcessBlockInput(inputs, 10);
  ASSERT_EQ(node.calls.size(), 5u);
  EXPECT_EQ(node.calls[0].frames, 2);
  EXPECT_EQ(node.calls[1].frames, 4);
  EXPECT_EQ(node.calls[2].frames, 6);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(node.calls[i].warmingUp) << i;
  EXPECT_FALSE(node.calls[3].warmingUp);
  EXPECT_EQ(node.calls[3].frames, 8);
  EXPECT_EQ(node.calls[4].window, (std::vector<float>{3, 4, 5, 6, 7, 8, 9, 10}));

  node.Reset();
  EXPECT_TRUE(node.IsWarmingUp());
  node.calls.clear();
  node.ProcessBlockInput(inputs, 2);
  EXPECT_EQ(node.calls.at(0).window, (std::vector<float>{0, 0, 0, 0, 0, 0, 1, 2}));
}

namespace {

// Squared samples of noise whose level steps by tens of decibels every
// `step` frames (so that the short-term windows differ): the squares span
// many decades, so that the order of each hop's additions shows in its
// sum's last bits.
std::vector<std::vector<float>> SteppedSquares(int channels, int frames, int step)
{
  std::mt19937 random(5);
  std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
  std::vector<std::vector<float>> squares(static_cast<size_t>(channels),
                                          std::vector<float>(static_cast<size_t>(frames)));
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i) {
      const float v = uniform(random) * std::pow(10.0f, -float((i / step + c) % 5));
      squares[size_t(c)][size_t(i)] = v * v;
    }
  return squares;
}

// Both collectors' readings, after each call.
std::vector<float> Readings(const CollectorLoudnessRange& range, const CollectorIntegrated& integrated)
{
  return {range.GetShortTerm(),       range.GetRange(),        range.GetLowPower(),
          range.GetHighPower(),       range.GetMaximum(),      range.GetMinimum(),
          integrated.GetIntegrated(), integrated.GetCurrent(), integrated.GetMaximum(),
          integrated.GetMinimum()};
}

} // namespace

TEST(CollectorOverlap, HopsSummedWhereTheyLieReadAsGatheredHops)
{
  // Hops that are and are not whole fours of frames, calls shorter and
  // longer than a hop and cut anywhere in one, and every channel count.
  for (const double rate : {48000.0, 44100.0, 22050.0})
    for (int channels = 1; channels <= 8; ++channels) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " channels");
      const int frames = int(7.3 * rate);
      const std::vector<std::vector<float>> squares = SteppedSquares(channels, frames, int(0.7 * rate));
      std::vector<float> weights(static_cast<size_t>(channels));
      for (int c = 0; c < channels; ++c)
        weights[size_t(c)] = 1.0f + 0.41f * float(c % 3);
      CollectorLoudnessRange gatheredRange(channels, rate), summedRange(channels, rate);
      CollectorIntegrated gatheredIntegrated(channels, rate), summedIntegrated(channels, rate);
      for (CollectorOverlap* collector : std::initializer_list<CollectorOverlap*>{
               &gatheredRange, &summedRange, &gatheredIntegrated, &summedIntegrated}) {
        collector->Prepare();
        collector->SetWeights(weights);
        collector->Reset();
      }
      std::vector<const float*> inputs(static_cast<size_t>(channels));
      const int cuts[] = {65536, 1, 4410, 3, 100003, 17, 4799, 4800, 2};
      for (int at = 0, i = 0; at < frames; ++i) {
        const int n = std::min(cuts[i % std::size(cuts)], frames - at);
        for (int c = 0; c < channels; ++c)
          inputs[size_t(c)] = squares[size_t(c)].data() + at;
        gatheredRange.ProcessBlockInput(inputs.data(), n);
        gatheredIntegrated.ProcessBlockInput(inputs.data(), n);
        summedRange.ProcessInput(inputs.data(), n);
        summedIntegrated.ProcessInput(inputs.data(), n);
        ASSERT_EQ(Readings(summedRange, summedIntegrated), Readings(gatheredRange, gatheredIntegrated)) << at;
        at += n;
      }
      EXPECT_NE(summedIntegrated.GetIntegrated(), CollectorOverlap::kNoValue);
      EXPECT_GT(summedRange.GetRange(), 0.0f);
    }
}
