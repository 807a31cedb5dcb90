#include "engine/processing/ElementMeter.h"
#include "foundation/dsp/VectorUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The meter as a sample-by-sample walk: each sample goes through a delay
// line of the meter's length, the peak is taken of what comes out of it and
// the overs of what goes in.
struct TPlainMeter
{
  std::vector<float> line;
  size_t position = 0;
  float peak = 0.0f;
  int overs = 0;

  explicit TPlainMeter(int delay) : line(size_t(std::max(delay, 0)), 0.0f) {}

  void Measure(const float* samples, int frames)
  {
    for (int i = 0; i < frames; ++i) {
      float delayed = samples[i];
      if (!line.empty()) {
        delayed = line[position];
        line[position] = samples[i];
        position = (position + 1) % line.size();
      }
      peak = std::fmax(peak, std::fabs(delayed));
      overs += samples[i] < -1.0f || samples[i] > 1.0f ? 1 : 0;
    }
  }
};

// The vector units the measure may use: all the processor has, then all but
// the 512-bit registers, then the portable loops; each walk is checked with
// each, so that every form of the loop gives the same readings.
enum class EVectorUnits
{
  kWidest,
  kNo512Bits,
  kPortable,
};

constexpr EVectorUnits kEveryUnits[] = {EVectorUnits::kWidest, EVectorUnits::kNo512Bits,
                                        EVectorUnits::kPortable};

class TVectorUnitsScope
{
public:
  explicit TVectorUnitsScope(EVectorUnits units)
  {
    AllowAvx2(units != EVectorUnits::kPortable);
    AllowAvx512(units == EVectorUnits::kWidest);
  }
  ~TVectorUnitsScope()
  {
    AllowAvx2(true);
    AllowAvx512(true);
  }
  TVectorUnitsScope(const TVectorUnitsScope&) = delete;
  TVectorUnitsScope& operator=(const TVectorUnitsScope&) = delete;
};

std::vector<float> Signal(int frames, unsigned seed)
{
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-1.5f, 1.5f);
  std::vector<float> samples(static_cast<size_t>(frames));
  for (float& s : samples)
    s = value(random);
  // The values at and beyond the edges of the tests.
  const float edges[] = {1.0f,
                         -1.0f,
                         std::nextafter(1.0f, 2.0f),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(),
                         -0.0f};
  for (size_t i = 0; i < std::size(edges) && i * 7 < samples.size(); ++i)
    samples[i * 7] = edges[i];
  return samples;
}

// The fast measure against the walk, for lines shorter and longer than the
// blocks, blocks that are not a multiple of the vector width, and peaks
// taken between blocks as the level readers do.
TEST(ElementMeter, MeasuresAsTheSampleBySampleWalk)
{
  struct TCase
  {
    int delay;
    std::vector<int> blocks;
  };
  // The master section's own case last: its output latency, 2048-frame blocks.
  const TCase cases[] = {
      {0, {2048, 512, 7, 1}},
      {1, {3, 1, 64}},
      {5, {2048, 3, 5, 13}},
      {300, {2048, 299, 301}},
      {4096, {2048, 2048, 17}},
      {1000, {1, 999, 1000, 1001, 2500}},
      {8192, {2048, 2048, 2048, 2047, 2049, 3}},
  };
  for (const EVectorUnits units : kEveryUnits)
    for (const TCase& c : cases)
      for (const bool countOvers : {true, false}) {
        const TVectorUnitsScope scope(units);
        SCOPED_TRACE(testing::Message() << "units " << int(units) << ", delay " << c.delay
                                        << (countOvers ? ", overs counted" : ""));
        TElementMeter meter;
        meter.SizeArrays();
        meter.PeaksOn(false, 1);
        if (countOvers)
          meter.OversOn(false);
        meter.SetDelay(c.delay, 1);
        TPlainMeter plain(c.delay);
        unsigned seed = 1;
        for (int round = 0; round < 3; ++round)
          for (int frames : c.blocks) {
            const std::vector<float> block = Signal(frames, seed++);
            meter.Measure(0, block.data(), frames);
            plain.Measure(block.data(), frames);
            float peak = -1.0f;
            int overs = -1;
            ASSERT_TRUE(meter.TakePeaks(&peak, 1, 1, true));
            meter.TakeOvers(&overs, 1, 1, true);
            EXPECT_EQ(peak, plain.peak) << frames << " frames";
            EXPECT_EQ(overs, countOvers ? plain.overs : 0) << frames << " frames";
            plain.peak = 0.0f;
            plain.overs = 0;
          }
      }
}

// The walk of every channel as the element keeps it between blocks: a start
// zeroes the levels and keeps the lines; a new delay (every start of a queue
// gives one) and peak metering switched back on empty the lines and zero
// peaks and overs; overs switched on zero the overs.
struct TPlainChannels
{
  int delay = 0;
  bool peaks = true;
  bool overs = true;
  std::vector<TPlainMeter> channels;

  TPlainChannels(int count, int frames) : delay(frames), channels(size_t(count), TPlainMeter(frames)) {}
  void EmptyLines()
  {
    for (TPlainMeter& channel : channels)
      channel = TPlainMeter(delay);
  }
  void ZeroLevels()
  {
    for (TPlainMeter& channel : channels)
      channel.peak = 0.0f, channel.overs = 0;
  }
};

// Readings taken at irregular moments, between blocks whose length changes
// from one block to the next, through the element's starts, delay changes
// and meter switches, for delays that are and are not multiples of the
// blocks: at every reading the meter shows what the walk of each channel
// shows.
void WalkThroughStartsDelayChangesAndSwitches()
{
  constexpr int kChannels = 2;
  const int lengths[] = {1, 7, 64, 511, 512, 513, 1024, 2048, 2049, 9000};
  const int delays[] = {0, 1, 441, 512, 1536, 8192};
  std::mt19937 random(7);
  const auto below = [&](size_t count) { return size_t(random() % count); };
  TElementMeter meter;
  meter.SizeArrays();
  meter.PeaksOn(false, kChannels);
  meter.OversOn(false);
  meter.SetDelay(8192, kChannels);
  TPlainChannels plain(kChannels, 8192);
  unsigned seed = 1;
  for (int step = 0; step < 1500; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step << ", delay " << plain.delay);
    const size_t action = below(40);
    if (action == 0) {
      meter.ZeroLevels();
      plain.ZeroLevels();
    } else if (action == 1) {
      plain.delay = delays[below(std::size(delays))];
      meter.SetDelay(plain.delay, kChannels);
      plain.EmptyLines();
      plain.ZeroLevels();
    } else if (action == 2) {
      EXPECT_EQ(meter.PeaksOff(), plain.peaks ? 1 : 0);
      plain.peaks = false;
    } else if (action == 3) {
      EXPECT_EQ(meter.PeaksOn(false, kChannels), plain.peaks ? 1 : 0);
      if (!plain.peaks) {
        plain.EmptyLines();
        plain.ZeroLevels();
      }
      plain.peaks = true;
    } else if (action == 4) {
      if (plain.overs)
        EXPECT_EQ(meter.OversOff(), 1);
      else
        EXPECT_EQ(meter.OversOn(false), 0);
      plain.overs = !plain.overs;
      for (TPlainMeter& channel : plain.channels)
        channel.overs = 0;
    } else if (action < 12) {
      float peaks[kChannels] = {-1.0f, -1.0f};
      int overs[kChannels] = {-1, -1};
      EXPECT_EQ(meter.TakePeaks(peaks, kChannels, kChannels, true), plain.peaks);
      meter.TakeOvers(overs, kChannels, kChannels, true);
      for (int c = 0; c < kChannels; ++c) {
        TPlainMeter& channel = plain.channels[size_t(c)];
        EXPECT_EQ(peaks[c], plain.peaks ? channel.peak : 0.0f) << "channel " << c;
        EXPECT_EQ(overs[c], plain.overs ? channel.overs : 0) << "channel " << c;
        if (plain.peaks)
          channel.peak = 0.0f;
        if (plain.overs)
          channel.overs = 0;
      }
    } else {
      const int frames = lengths[below(std::size(lengths))];
      for (int c = 0; c < kChannels; ++c) {
        const std::vector<float> block = Signal(frames, seed++);
        meter.Measure(c, block.data(), frames);
        // A meter that is off measures nothing; its lines are built anew when
        // it is switched on again.
        TPlainMeter& channel = plain.channels[size_t(c)];
        const TPlainMeter before = channel;
        channel.Measure(block.data(), frames);
        if (!plain.peaks)
          channel.peak = before.peak;
        if (!plain.overs)
          channel.overs = before.overs;
      }
    }
  }
}

TEST(ElementMeter, ReadsAsTheWalkThroughStartsDelayChangesAndSwitches)
{
  for (const EVectorUnits units : kEveryUnits) {
    SCOPED_TRACE(testing::Message() << "units " << int(units));
    const TVectorUnitsScope scope(units);
    WalkThroughStartsDelayChangesAndSwitches();
  }
}

TEST(ElementMeter, MeasuresOnlyWhatIsSwitchedOn)
{
  const std::vector<float> block(100, 2.0f);
  TElementMeter overs;
  overs.SizeArrays();
  overs.OversOn(false);
  overs.Measure(0, block.data(), 100);
  float peak = -1.0f;
  int count = -1;
  EXPECT_FALSE(overs.TakePeaks(&peak, 1, 1, true));
  overs.TakeOvers(&count, 1, 1, true);
  EXPECT_EQ(peak, 0.0f);
  EXPECT_EQ(count, 100);

  TElementMeter peaks;
  peaks.SizeArrays();
  peaks.PeaksOn(false, 1);
  peaks.Measure(0, block.data(), 100);
  EXPECT_TRUE(peaks.TakePeaks(&peak, 1, 1, true));
  peaks.TakeOvers(&count, 1, 1, true);
  EXPECT_EQ(peak, 2.0f);
  EXPECT_EQ(count, 0);
}

} // namespace
