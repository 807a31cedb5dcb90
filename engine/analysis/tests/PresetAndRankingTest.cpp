// The global analysis preset (stored settings, the older granule tag,
// comparison, reset) and the helpers that rank hot points and follow a
// pitch.
#include "engine/analysis/HotPoints.h"
#include "engine/analysis/PitchFilter.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>

namespace {

TEST(GlobalAnalysisPreset, SettingsGoThroughTheFileResultsDoNot)
{
  TGlobalAnalysisConfig preset;
  preset.PeaksGranD = 2.5;
  preset.PeaksMaxPoints = 3;
  preset.RmsOn = false;
  preset.ErrDoGlitch = true;
  preset.RmsThreshold = 0.125f;
  preset.ErrGlitchSens = 17;
  preset.bitResolution = 16.0f;
  preset.channels[0].peakPoints.push_back({5, 0.5, 0});
  TGlobalAnalysisConfig read;
  ASSERT_TRUE(read.FromBytes(preset.ToBytes()));
  // The two still differ in bitResolution and peakPoints at this point, so the comparison passes
  // only because results take no part in it.
  EXPECT_FALSE(read.IsDifferent(preset));
  EXPECT_EQ(read.PeaksGranD, 2.5);
  EXPECT_EQ(read.ErrGlitchSens, 17);
  EXPECT_EQ(read.bitResolution, -1.0f);
  EXPECT_TRUE(read.channels[0].peakPoints.empty());
  // A copy carries the results too.
  const TGlobalAnalysisConfig copy = preset;
  EXPECT_EQ(copy.channels[0].peakPoints.size(), 1u);
  EXPECT_EQ(copy.bitResolution, 16.0f);
}

// A preset as older versions stored it: the granule under "PeaksGran", "PeaksGranD", both or neither.
class TOlderPreset : public TGlobalAnalysisConfig
{
public:
  // A negative value means the tag is left out of the stream, so each case can write one tag, both
  // or neither.
  float older = -1.0f;
  double newer = -1.0;
  void WriteState(TTaggedOutputStream& stream) const override
  {
    // Calls the base of TGlobalAnalysisConfig directly and so passes over that class's own
    // WriteState. The stream then holds the base state and the chosen granule tags, with no other
    // analysis setting.
    TAbstractPreset::WriteState(stream);
    if (older >= 0)
      stream.SetValue(older, "PeaksGran");
    if (newer >= 0)
      stream.SetValue(newer, "PeaksGranD");
  }
};

TEST(GlobalAnalysisPreset, PeakGranularityFromEitherTag)
{
  struct TCase
  {
    float older;
    double newer;
    // In order: an older value of 0.05 is raised to 0.1, a newer value alone is taken as it is,
    // neither tag gives 10.0, and with both present the older one wins, 3.0 over 7.0.
    double expected;
  } cases[] = {{0.05f, -1, 0.1}, {-1, 5.0, 5.0}, {-1, -1, 10.0}, {3.0f, 7.0, 3.0}};
  for (const TCase& c : cases) {
    TOlderPreset stored;
    stored.older = c.older;
    stored.newer = c.newer;
    TGlobalAnalysisConfig read;
    // No case expects 42, so a read that left the field untouched would fail, the case without
    // tags included.
    read.PeaksGranD = 42.0;
    ASSERT_TRUE(read.FromBytes(stored.ToBytes()));
    EXPECT_DOUBLE_EQ(read.PeaksGranD, c.expected) << c.older << " " << c.newer;
  }
}

TEST(GlobalAnalysisPreset, ComparisonAndReset)
{
  TGlobalAnalysisConfig a, b;
  b.SetTitle("other");
  b.integrated = -20.0f;
  b.clipPoints.push_back({1, 4, 0});
  EXPECT_FALSE(a.IsDifferent(b)); // titles and results take no part
  // NaN makes every ordered comparison false, so a test such as "difference greater than a
  // tolerance" would miss this change.
  b.ErrGran = std::nanf("");
  EXPECT_TRUE(a.IsDifferent(b));
  b.documentId = QUuid::createUuid();
  ASSERT_TRUE(b.ResetToDefaults());
  EXPECT_FALSE(a.IsDifferent(b));
  EXPECT_TRUE(b.clipPoints.empty());
  EXPECT_TRUE(b.documentId.isNull());
  EXPECT_EQ(b.integrated, TGlobalAnalysisConfig::kNoLoudness);
}

TEST(GlobalAnalysisPreset, PreparedResults)
{
  TGlobalAnalysisConfig preset;
  preset.PrepareResults(nullptr);
  EXPECT_EQ(preset.channels[1].peak, 0.0f);
  EXPECT_EQ(preset.channels[1].minRms, 1.0);
  EXPECT_EQ(preset.channels[1].cursorRms, -1.0);
  // The maximum starts far below the minimum, so the pair is inverted until something has been
  // measured.
  EXPECT_EQ(preset.momentaryMax, -144.0f);
  EXPECT_EQ(preset.momentaryMin, 48.0f);
  preset.channels[0].peakSample = 0.25f;
  preset.ClearResults(nullptr);
  EXPECT_EQ(preset.channels[0].peakSample, 0.25f); // kept
  EXPECT_EQ(preset.channels[0].dcOffset, 100.0f);
}

TEST(HotPointRanking, SortsInEveryOrder)
{
  // The fixed seed gives the same points on every run, so a failure can be repeated.
  std::mt19937 random(3);
  for (int size : {1, 2, 3, 17, 200}) {
    std::vector<THitPoint> points;
    for (int i = 0; i < size; ++i)
      points.push_back({frame_t(random() % 100000), double(random() % 1000) / 7.0, 0});
    for (EHitPointOrder order :
         {EHitPointOrder::kValueAscending, EHitPointOrder::kValueDescending, EHitPointOrder::kPosition}) {
      std::vector<THitPoint> sorted = points;
      // The second pointer names the last point itself, not one past it, which is why the sizes
      // start at 1.
      SortHitPoints(sorted.data(), sorted.data() + sorted.size() - 1, order);
      auto key = [order](const THitPoint& p) {
        // Negating the value turns descending order into ascending, so one is_sorted check serves
        // all three orders. Points with equal keys may stand in any order.
        return order == EHitPointOrder::kPosition         ? double(p.position)
               : order == EHitPointOrder::kValueAscending ? p.value
                                                          : -p.value;
      };
      EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [&](const THitPoint& a, const THitPoint& b) {
        return key(a) < key(b);
      })) << size;
      // Order alone would also hold if a point were overwritten by its neighbour; this proves that
      // none was lost or doubled.
      EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), points.begin(),
                                      [](const THitPoint& a, const THitPoint& b) {
                                        return a.position == b.position && a.value == b.value;
                                      }));
    }
  }
}

TEST(HotPointRanking, SelectionKeepsTheDistanceTheCountAndSkipsZeros)
{
  const std::vector<THitPoint> best = {{100, 9, 0}, {150, 8, 0}, {400, 7, 0}, {700, 0, 0}, {1000, 5, 0}};
  THitPointList chosen;
  // The second argument is the last index, 4 for five points. 150 is exactly 50 from 100 and still
  // refused, so a point must lie farther away than the distance. The zero at 700 is passed over
  // without ending the search, which leaves 100, 400 and 1000.
  SelectHotPoints(best.data(), qint64(best.size()) - 1, chosen, 10, 50, true);
  ASSERT_EQ(chosen.size(), 3u); // 150 lies within 50 of 100; 0 is skipped
  EXPECT_EQ(chosen[1].position, 400);
  chosen.clear();
  SelectHotPoints(best.data(), qint64(best.size()) - 1, chosen, 2, 10, false);
  EXPECT_EQ(chosen.size(), 2u);
  chosen.clear();
  // A last index of -1 stands for an empty list.
  SelectHotPoints(best.data(), -1, chosen, 10, 0, false);
  EXPECT_TRUE(chosen.empty());
}

// The filter's gain at a frequency.
double GainAt(const TPitchBiquad& f, double frequency, double rate)
{
  // This is the delay of one sample on the unit circle, so b1 and a1 multiply z and b2 and a2
  // multiply its square. The leading 1.0 of the denominator means the coefficients are already
  // divided by a0.
  const std::complex<double> z = std::polar(1.0, -2 * M_PI * frequency / rate);
  return std::abs((f.b0 + f.b1 * z + f.b2 * z * z) / (1.0 + f.a1 * z + f.a2 * z * z));
}

TEST(PitchFilter, PeakingBellAndTaper)
{
  TPitchBiquad bell;
  DesignPeakingFilter(44100, 24.0, 430.66, 4.0, bell);
  EXPECT_NEAR(20 * std::log10(GainAt(bell, 430.66, 44100)), 24.0, 0.05);
  EXPECT_LT(20 * std::log10(GainAt(bell, 10000, 44100)), 1.0); // the bell stays narrow
  // 95 percent of the gain at the band edge f0 / sqrt(1.25).
  EXPECT_NEAR(GainAt(bell, 430.66 / std::sqrt(1.25), 44100) / GainAt(bell, 430.66, 44100), 0.95, 0.01);
  TPitchBiquad cut;
  DesignPeakingFilter(44100, -24.0, 1000, 4.0, cut);
  EXPECT_NEAR(20 * std::log10(GainAt(cut, 1000, 44100)), -24.0, 0.05);
  TPitchBiquad flat;
  // A gain as small as 0.5 dB gives the coefficients of a filter that passes the signal unchanged.
  DesignPeakingFilter(44100, 0.5, 1000, 4.0, flat);
  EXPECT_EQ(flat.b0, 1.0);
  EXPECT_EQ(flat.a1, 0.0);

  std::vector<float> ones(2048, 1.0f);
  // With ones as input the buffer becomes the window itself. At 50 the two tapers meet in the
  // middle, a full Hann window; dividing by 2047 brings both the first and the last sample to
  // zero.
  ApplyTaperWindow(50, 2048, ones.data());
  for (int i : {0, 100, 1023, 1500, 2047})
    EXPECT_NEAR(ones[size_t(i)], 0.5 - 0.5 * std::cos(2 * M_PI * i / 2047.0), 1e-6) << i;
}

} // namespace
