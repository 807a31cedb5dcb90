// Every tool's preset keeps its values through its stored form, and a
// stream without a tag keeps the default.
#include "engine/offline/TGainConfig.h"
#include "engine/offline/TLevelEnvelopeConfig.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/TPitchBendConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TSilenceConfig.h"
#include "engine/offline/TTimeStretchConfig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

template <class T> void ExpectRoundTrip(const T& changed)
{
  T fresh;
  // The caller has to change something first: with defaults on both sides the round trip would
  // pass even if nothing were stored.
  ASSERT_TRUE(fresh.IsDifferent(changed));
  ASSERT_TRUE(fresh.FromBytes(changed.ToBytes()));
  EXPECT_FALSE(fresh.IsDifferent(changed));
  // Resetting is expected to answer true here, where fresh holds values other than the defaults.
  EXPECT_TRUE(fresh.ResetToDefaults());
  EXPECT_FALSE(fresh.IsDifferent(T()));
  EXPECT_FALSE(changed.Clone()->IsDifferent(changed));
}

TEST(OfflinePresets, EveryKindKeepsItsValues)
{
  TGainConfig gain;
  gain.m_gain = 0.5f;
  ExpectRoundTrip(gain);

  TNormalizerConfig normalizer;
  normalizer.m_level = 0.7f;
  normalizer.m_peakType = 1;
  normalizer.m_stereoLink = false;
  normalizer.m_onlyIfClipping = true;
  normalizer.m_mixToMono = true;
  normalizer.m_toLoudness = true;
  normalizer.m_loudness = -16.5f;
  ExpectRoundTrip(normalizer);

  TSilenceConfig silence;
  // More than 32 bits can hold, so a length cut short on its way through the stream would show.
  silence.m_length = 1234567890123;
  silence.m_asSelection = true;
  silence.m_fades = false;
  silence.m_fadeTime = 44;
  silence.m_noiseFile = QStringLiteral("/tmp/noise.wav");
  silence.m_noiseGain = 0.25f;
  silence.m_destination = 2;
  ExpectRoundTrip(silence);

  TTimeStretchConfig stretch;
  // The ratio and the choices have to be ones RestoreState leaves alone; a value it bounds would
  // come back different and fail the comparison.
  stretch.m_ratio = 1.5;
  stretch.m_keepPitch = false;
  stretch.m_quality = 0;
  stretch.m_mode = 203;
  stretch.m_envelopes.front().InsertPoint(500, 0, 1.5f);
  ExpectRoundTrip(stretch);

  TLevelEnvelopeConfig level;
  // Changes a point the default envelope already has, where the stretch preset above gains a new
  // one.
  level.m_envelopes.front().Points().back().value = 0.0f;
  ExpectRoundTrip(level);

  TPitchBendConfig bend;
  bend.m_range = -12;
  bend.m_preserveDuration = true;
  bend.m_followEnvelope = false;
  ExpectRoundTrip(bend);

  TPitchCorrectionConfig pitch;
  pitch.m_semitones = -7;
  pitch.m_cents = -50;
  pitch.m_lengthPreservation = 50;
  pitch.m_formants = true;
  ExpectRoundTrip(pitch);
}

TEST(OfflinePresets, EnvelopePresetsStartFlatAndStoreTheirKinds)
{
  TLevelEnvelopeConfig level;
  EXPECT_EQ(level.Kind(), "VolEnvelope");
  EXPECT_EQ(level.Folder(), "Presets/Level Envelope");
  ASSERT_EQ(level.m_envelopes.size(), 1u);
  EXPECT_TRUE(level.m_envelopes.front().IsNeutral());
  EXPECT_EQ(TPitchBendConfig().Folder(), "Presets/Pitch Bend");
  EXPECT_EQ(TTimeStretchConfig().Kind(), "TimeStretching");
}

TEST(OfflinePresets, PitchCorrectionFactorsFollowTheirFormulas)
{
  TPitchCorrectionConfig pitch;
  pitch.m_semitones = 12;
  EXPECT_FLOAT_EQ(pitch.PitchRatio(), 2.0f);
  EXPECT_DOUBLE_EQ(pitch.TimeFactor(), 1.0);
  pitch.m_lengthPreservation = 0;
  EXPECT_DOUBLE_EQ(pitch.TimeFactor(), 0.5);
  pitch.m_lengthPreservation = 50;
  // Half the share lies midway between the speeds 1 and 2, not between the factors: 1 / 1.5 = 2/3,
  // where the mean of 1 and 0.5 would be 0.75.
  EXPECT_NEAR(pitch.TimeFactor(), 2.0 / 3.0, 1e-12);
  // Out of its bounds the share is held to 0 ... 100: the factor stays
  // finite and positive.
  pitch.m_lengthPreservation = 200;
  EXPECT_DOUBLE_EQ(pitch.TimeFactor(), 1.0);
  pitch.m_semitones = -7;
  pitch.m_cents = -50;
  // Semitones and cents add up with their signs: -7 and -50 cents make -7.5 semitones.
  EXPECT_FLOAT_EQ(pitch.PitchRatio(), float(std::pow(2.0, -7.5 / 12)));
}

} // namespace
