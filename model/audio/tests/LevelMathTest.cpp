/*
 * Checks the level arithmetic: gain to decibels and back, the AES17 scaling by sqrt(2), and the
 * gains that each pan law gives the two channels. Only the AES17 test depends on shared state, the
 * option in the audio core preferences, which it switches off and on between its checks.
 */
#include "model/audio/LevelMath.h"
#include "model/audio/tests/TestAudioCorePreferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(LevelMath, GainToDbAndBack)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(GainToDb(1.0, -144.0), 0.0);
  EXPECT_NEAR(GainToDb(0.5, -144.0), -6.0206, 1e-4);
  EXPECT_NEAR(GainToDb(2.0, -144.0), 6.0206, 1e-4);
  // Gains without a usable logarithm give the floor: zero, a negative one, NaN, and 1e-51, which
  // is under the 1e-50 limit.
  for (double gain : {0.0, -1.0, 1e-51, nan})
    EXPECT_EQ(GainToDb(gain, -144.0), -144.0) << gain;
  // Above 1e-50 but below the floor.
  EXPECT_EQ(GainToDb(1e-20, -96.0), -96.0);
  // 20 * log10(1e-20) is -400, which a floor of -500 lets through.
  EXPECT_NEAR(GainToDb(1e-20, -500.0), -400.0, 1e-9);

  EXPECT_EQ(DbToGain(0.0), 1.0);
  EXPECT_NEAR(DbToGain(-120.0), 1e-6, 1e-18);
  EXPECT_NEAR(DbToGain(-6.0206), 0.5, 1e-5);
  EXPECT_NEAR(DbToGain(10.0), 3.16227766, 1e-8);
  EXPECT_LT(DbToGain(-1000.0), 1e-40);
}

namespace {
} // namespace

TEST(LevelMath, Aes17ScalingByUnitAndOption)
{
  // Neutral preferences: the option is on.
  EXPECT_DOUBLE_EQ(ScaleLevelForAes17(0, 1.0), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(ScaleLevelForAes17(10, 1.0), std::sqrt(2.0));
  EXPECT_EQ(ScaleLevelForAes17(3, 1.0), 1.0);
  TRestoredAudioCorePreferences restored;
  // Unit 0 is scaled whatever the option says, unit 10 only while it is on. Unit 3 was left alone
  // even with it on.
  AudioCorePreferences().SetAes17On(false);
  EXPECT_DOUBLE_EQ(ScaleLevelForAes17(0, 0.5), 0.5 * std::sqrt(2.0));
  EXPECT_EQ(ScaleLevelForAes17(10, 0.5), 0.5);
  EXPECT_EQ(UnscaleLevelForAes17(10, 0.5f), 0.5f);
  AudioCorePreferences().SetAes17On(true);
  EXPECT_FLOAT_EQ(ScaleLevelForAes17(10, 0.5f), 0.70710678f);
  EXPECT_DOUBLE_EQ(UnscaleLevelForAes17(10, ScaleLevelForAes17(10, 0.3)), 0.3);
}

TEST(LevelMath, PanLaws)
{
  struct Case
  {
    int law;
    double pan, first, second;
  };
  // Pan is clamped to 0 to 2, with the centre at 1. Law 1 gives r2 * sin(pan * pi / 4) and the
  // matching cosine, so both channels get 1 at the centre. Law 7 gives the same values as law 1.
  const double r2 = std::sqrt(2.0);
  for (const Case& c : {
           Case{0, 0.0, 0.0, 1.0},
           Case{0, 0.5, 0.5, 1.0},
           Case{0, 1.0, 1.0, 1.0},
           Case{0, 1.5, 1.0, 0.5},
           Case{0, 2.0, 1.0, 0.0},
           Case{0, 3.0, 1.0, 0.0},
           Case{0, -1.0, 0.0, 1.0},
           Case{2, 0.0, 0.0, 5.0 / 3.0},
           Case{2, 0.5, 0.5, 4.0 / 3.0},
           Case{2, 1.5, 4.0 / 3.0, 0.5},
           Case{2, 2.0, 5.0 / 3.0, 0.0},
           Case{3, 0.0, 0.0, 2.0},
           Case{3, 0.5, 0.5, 1.5},
           Case{3, 1.0, 1.0, 1.0},
           Case{3, 2.0, 2.0, 0.0},
           Case{1, 0.0, 0.0, r2},
           Case{1, 1.0, 1.0, 1.0},
           Case{1, 2.0, r2, 0.0},
           Case{1, 1.5, r2 * std::sin(3 * M_PI / 8), r2 * std::cos(3 * M_PI / 8)},
           Case{7, 2.5, r2, 0.0},
       }) {
    EXPECT_NEAR(PanToChannelGain(c.pan, c.law, true), c.first, 1e-12) << c.law << " " << c.pan;
    EXPECT_NEAR(PanToChannelGain(c.pan, c.law, false), c.second, 1e-12) << c.law << " " << c.pan;
  }
  double value = 0.5;
  PanToChannelGainInPlace(value, 3, false);
  EXPECT_EQ(value, 1.5);
}
