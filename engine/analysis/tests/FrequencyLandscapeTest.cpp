// The 3D frequency analysis: its band tables, a sine at a known frequency
// in the band that encloses it in every slice, short ranges, silence, bands
// above the Nyquist frequency and the axis labels.
#include "engine/analysis/FrequencyLandscape.h"
#include "engine/analysis/tests/AnalysisTestSupport.h"
#include "model/audio/TSampleFormat.h"

#include <algorithm>

namespace {

using namespace AnalysisTest;

// A table holds octaves times bands per octave, plus one because both ends are included: 10 * 6 +
// 1 and 4 * 15 + 1 both give 61.
TEST(Spectrum3d, BandTables)
{
  const std::vector<qint32> audible = BuildBandFrequencies(4, 10, 6, 20);
  ASSERT_EQ(audible.size(), 61u);
  const std::vector<qint32> start(audible.begin(), audible.begin() + 15);
  // Steps of a sixth of an octave with the fraction dropped: 20 * 2^(1/6) = 22.4 gives 22, and
  // 89.8 gives 89.
  EXPECT_EQ(start, (std::vector<qint32>{20, 22, 25, 28, 31, 35, 40, 44, 50, 56, 63, 71, 80, 89, 100}));
  // Ten doublings of 20 make 20480; the table holds the rounder 20500.
  EXPECT_EQ(audible.back(), 20500);
  const std::vector<qint32> narrow = BuildBandFrequencies(4, 4, 15, 100);
  ASSERT_EQ(narrow.size(), 61u);
  EXPECT_EQ(narrow.back(), 1600);
  // With 0 as the first argument the octave is split into equal steps in Hz: the middle is 150,
  // where equal ratios would give 141.
  const std::vector<qint32> linear = BuildBandFrequencies(0, 1, 2, 100);
  EXPECT_EQ(linear, (std::vector<qint32>{100, 150, 200}));
}

// The band whose edges enclose the frequency.
int BandOf(const Spectrum3dData& data, double frequency)
{
  // Reads the band table in data, so ComputeSpectrum3d must have filled it. Edges lie halfway
  // between neighbours: for 20 and 22 the edge is 21, and exactly 21 falls in the upper band.
  for (int b = 0; b < data.bandCount; ++b) {
    const double upper = b + 1 < data.bandCount
                             ? (data.bandFrequencies[size_t(b)] + data.bandFrequencies[size_t(b + 1)]) / 2
                             : 2.0 * data.bandFrequencies[size_t(b)];
    if (frequency < upper)
      return b;
  }
  // Reached from twice the last band's frequency upwards. The tests use the result as an index, so
  // they ask for frequencies well below that.
  return -1;
}

TEST(Spectrum3d, ASineLightsItsBandInEverySlice)
{
  // Both channels carry the same sine, so with two the maximum must still be one channel's 16000,
  // not the sum of 32000.
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    auto wave = Fixture(channels, kFormatInt16LE, 5 * 44100,
                        [](int, frame_t i) { return Sine(16000.0 / 32768.0, 1000, i); });
    ASSERT_TRUE(wave);
    Spectrum3dData data;
    ASSERT_TRUE(ComputeSpectrum3d(data, *wave));
    ASSERT_EQ(data.sliceCount, 60);
    ASSERT_EQ(data.bandCount, 61);
    const int band = BandOf(data, 1000);
    // 1 kHz lies between two bins: its amplitude reads lower, never higher.
    EXPECT_GT(data.overallMaximum, 0.5 * 16000);
    EXPECT_LE(data.overallMaximum, 16000 * 1.01);
    for (int s = 0; s < data.sliceCount; ++s) {
      int loudest = 0;
      for (int b = 1; b < data.bandCount; ++b)
        if (data.Linear(s, b) > data.Linear(s, loudest))
          loudest = b;
      EXPECT_EQ(loudest, band) << s;
      EXPECT_GE(data.Linear(s, band), 1000);
      EXPECT_LT(data.Linear(s, 0), 5);
      EXPECT_LT(data.Linear(s, data.bandCount - 1), 5);
      EXPECT_EQ(data.Decibel(s, band), 1000);
    }
    // 5 s: labels at slices 0, 7, 15, ... 60.
    ASSERT_EQ(data.timeLabels.size(), 9u);
    // Eight steps of 7.5 slices, 625 ms each; the half is dropped, so 7.5 becomes 7.
    EXPECT_EQ(data.timeLabels[1].position, 7);
    // One past the last slice, 59: this label marks the end of the range.
    EXPECT_EQ(data.timeLabels[8].position, 60);
    EXPECT_EQ(data.timeLabels[0].text, "0 ms");
    EXPECT_EQ(data.timeLabels[1].text, "625 ms");
    EXPECT_EQ(data.timeLabels[2].text, "1.250 s");
    EXPECT_EQ(data.timeLabels[4].text, "2.500 s");
    EXPECT_EQ(data.frequencyLabels[0].text, "20 Hz");
    EXPECT_EQ(data.frequencyLabels[8].text, "20500 Hz");
    EXPECT_EQ(data.bandPositions[size_t(data.bandCount - 1)], 1000);
  }
}

TEST(Spectrum3d, ShortRangesSilenceAndBandsAboveNyquist)
{
  // A range shorter than one slice: sixty equal slices.
  auto shortWave = Fixture(
      1, kFormatFloat32LE, 8000, [](int, frame_t i) { return Sine(0.5, 440, i, 8000); }, 8000);
  ASSERT_TRUE(shortWave);
  Spectrum3dData data;
  ASSERT_TRUE(ComputeSpectrum3d(data, *shortWave));
  for (int s = 1; s < data.sliceCount; ++s)
    for (int b = 0; b < data.bandCount; ++b)
      ASSERT_EQ(data.Linear(s, b), data.Linear(0, b));
  EXPECT_GT(data.Linear(0, BandOf(data, 440)), 900);
  // Bands above 4 kHz at 8 kHz are never reached.
  for (int b = BandOf(data, 4100); b < data.bandCount; ++b)
    EXPECT_EQ(data.Linear(0, b), 0) << b;

  auto silence = Fixture(2, kFormatInt16LE, 100000, [](int, frame_t) { return 0.0f; });
  ASSERT_TRUE(silence);
  // data still holds the sine's results, so this run must replace them for the zeros below to
  // hold.
  ASSERT_TRUE(ComputeSpectrum3d(data, *silence));
  // Silence reports 1, not 0, so a division by the maximum stays defined.
  EXPECT_EQ(data.overallMaximum, 1.0);
  EXPECT_TRUE(
      std::all_of(data.linearValues.begin(), data.linearValues.end(), [](qint32 v) { return v == 0; }));
  EXPECT_TRUE(
      std::all_of(data.decibelValues.begin(), data.decibelValues.end(), [](qint32 v) { return v == 0; }));
}

} // namespace
