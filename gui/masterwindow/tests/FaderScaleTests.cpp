/*
 * Checks the fader scale: how levels in dB, positions from 0 to 9999 and gains map onto each
 * other, the gain table behind the faders, and the marks of the ruler. The table is tested by its
 * properties, such as the way back from each gain to its position, and against a reference built
 * here by a slower walk. TLevelSliderHost is one shared instance, so ticks placed in one test
 * outlive it.
 */
#include "gui/masterwindow/TLevelSliderHost.h"
#include "gui/masterwindow/TRuler.h"
#include "model/audio/LevelMath.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace MasterSection;

namespace {

// The table as the scale defines it, by brute force: every level of the
// walk placed on its position, and of each position's range of gains the
// one closest to the position itself (unity at 0 dB).
std::vector<double> GainsByDefinition()
{
  constexpr size_t kCount = TLevelSliderHost::kPositions;
  std::array<double, kCount> highest, lowest;
  // The bounds start crossed, so a position the walk never reaches keeps highest below lowest and
  // is skipped further down with gain 0.
  highest.fill(DbToGain(kFaderFloorDb));
  lowest.fill(DbToGain(kFaderCeilingDb));
  // The step shrinks with the level: 0.00096 dB at -96 dB, and the fixed 0.000001 within 0.1 dB of
  // zero, where a purely relative step would all but stop the walk.
  for (double level = kFaderFloorDb; level <= kFaderCeilingDb;
       level += std::max(0.000001, std::abs(level) * 0.00001)) {
    const size_t at = size_t(std::clamp(FaderPositionOfLevel(level), 0, kFaderTop));
    highest[at] = std::max(highest[at], DbToGain(level));
    lowest[at] = std::min(lowest[at], DbToGain(level));
  }
  std::vector<double> gains(kCount, 0.0);
  for (size_t p = 0; p < kCount; ++p) {
    if (highest[p] < lowest[p])
      continue;
    // About eleven candidates cover the range. A range of one single gain would give a step of 0
    // and an endless loop; with 1.0 it ends after one round.
    const double step = highest[p] == lowest[p] ? 1.0 : (highest[p] - lowest[p]) / 10.0;
    double bestDistance = 2.0;
    for (double candidate = lowest[p]; candidate <= highest[p]; candidate += step) {
      const double exact = FaderExactPositionOfLevel(GainToDb(candidate, kFaderFloorDb));
      if (const double distance = std::abs(exact - std::round(exact)); distance < bestDistance) {
        bestDistance = distance;
        gains[p] = candidate;
      }
    }
  }
  // 0 dB lies at 7618.29, between two positions, so the candidate nearest to position 7618 is
  // slightly below unity and has to be replaced by exactly 1.0.
  const auto unity = std::min_element(
      gains.begin(), gains.end(), [](double a, double b) { return std::abs(a - 1.0) < std::abs(b - 1.0); });
  *unity = 1.0;
  return gains;
}

} // namespace

TEST(FaderScale, LevelsMapToTheirPositionsAndClampAtBothEnds)
{
  const struct
  {
    double dB;
    int position;
  } cases[] = {{-200, 0}, {-96, 0}, {-24, 3809}, {-6, 5714}, {0, 7618}, {6, 9462}, {10, 9999}, {30, 9999}};
  for (const auto& c : cases) {
    EXPECT_EQ(FaderPositionOfLevel(c.dB), c.position) << c.dB << " dB";
    EXPECT_EQ(FaderPositionOfGain(DbToGain(c.dB)), c.position) << c.dB << " dB as a gain";
  }
  EXPECT_NEAR(FaderExactPositionOfLevel(0), 7618.29, 0.01);
  EXPECT_EQ(FaderPositionOfGain(0.0), 0) << "silence sits at the bottom";
}

TEST(FaderScale, TheGainTableHoldsUnityAtZeroDbAndFollowsTheScale)
{
  TLevelSliderHost* host = TLevelSliderHost::Instance();
  ASSERT_TRUE(host);
  EXPECT_EQ(host, TLevelSliderHost::Instance());
  EXPECT_EQ(host->ZeroDbPosition(), 7618);
  EXPECT_EQ(host->GainAt(7618), 1.0);
  EXPECT_NEAR(GainToDb(host->GainAt(0), -200), -96.0, 0.01);
  EXPECT_NEAR(GainToDb(host->GainAt(9999), -200), 10.0, 0.01);
  EXPECT_EQ(host->GainAt(-5), host->GainAt(0)) << "out-of-range positions are clamped";
  EXPECT_EQ(host->GainAt(12000), host->GainAt(9999));
  EXPECT_NEAR(GainToDb(host->GainAt(7000), -200), -0.63, 0.02);
  // Every position's gain maps back onto that position, and the table rises.
  for (int p = 0; p < TLevelSliderHost::kPositions; ++p) {
    // ASSERT ends the test at the first wrong position instead of reporting thousands of them.
    ASSERT_EQ(FaderPositionOfGain(host->GainAt(p)), p) << "position " << p;
    if (p > 0) {
      ASSERT_GT(host->GainAt(p), host->GainAt(p - 1)) << "position " << p;
    }
  }
}

TEST(FaderScale, TheGainTableHoldsTheGainsTheScaleDefines)
{
  // The table is made by a walk that computes positions only where they
  // change: it must give every position the gain of the brute-force walk.
  const std::vector<double> expected = GainsByDefinition();
  TLevelSliderHost* host = TLevelSliderHost::Instance();
  ASSERT_TRUE(host);
  // The doubles are compared exactly, so the host has to reach the same candidates by the same
  // arithmetic; a merely close gain fails.
  for (int p = 0; p < TLevelSliderHost::kPositions; ++p)
    ASSERT_EQ(host->GainAt(p), expected[size_t(p)]) << "position " << p;
}

TEST(FaderScale, MarksKeepHalfALabelApartAndZeroDbAlwaysWins)
{
  TLevelSliderHost* host = TLevelSliderHost::Instance();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->CandidateTicks().value(0), 0);
  EXPECT_EQ(host->CandidateTicks().count(0), 1) << "each level is a candidate once";
  QSignalSpy ticks(host, qOverload<int, int>(&TLevelSliderHost::SignalTicksUpdated));
  for (const int height : {120, 400, 900}) {
    const int space = height - 20;
    ASSERT_TRUE(host->UpdateTicks(height, space));
    EXPECT_FALSE(host->UpdateTicks(height, space)) << "the same height is placed once";
    const QVector<int>& marks = host->TickAtPixel();
    // One entry for each pixel row, holding kNoTick or a level in hundredths of a dB: -600 is -6
    // dB.
    ASSERT_EQ(marks.size(), height);
    const int zeroRow = FaderPixelOfLevel(space, 10, 0.0);
    EXPECT_EQ(marks[zeroRow], 0) << "0 dB at height " << height;
    // Far enough above row 0 for the first mark to pass the distance check wherever it lies.
    int previous = -1000;
    int count = 0;
    for (int row = 0; row < height; ++row) {
      if (marks[row] == TLevelSliderHost::kNoTick)
        continue;
      ++count;
      EXPECT_GT(row - previous, host->LabelHeight() / 2) << "crowded at row " << row;
      EXPECT_EQ(FaderPixelOfLevel(space, 10, marks[row] / 100.0), row);
      previous = row;
    }
    EXPECT_GE(count, 3);
  }
  // Six calls, three signals: the repeated call at each height returns false and reports nothing.
  EXPECT_EQ(ticks.count(), 3);
  EXPECT_EQ(ticks.last().at(0).toInt(), 900);
}

TEST(FaderScale, MajorMarksFollowTheirGrid)
{
  const struct
  {
    int hundredths;
    bool major;
  } cases[] = {{0, true},     {-100, true},  {-150, false},  {-300, true},  {-600, true},
               {-500, false}, {-1200, true}, {-1800, false}, {-4800, true}, {-7200, true}};
  for (const auto& c : cases)
    EXPECT_EQ(TRuler::IsMajorMark(c.hundredths), c.major) << c.hundredths;
}
