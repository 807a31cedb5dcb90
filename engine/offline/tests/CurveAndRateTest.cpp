// The level envelope at its points, the pitch bend's lengths and pitch,
// and the sample-rate conversion's duration and spectrum.
#include "engine/offline/CurveProcessing.h"
#include "engine/offline/SampleRateConversion.h"
#include "engine/offline/TCurveReader.h"
#include "engine/offline/tests/OfflineTestSupport.h"
#include "model/audio/TProcessingGuard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace OfflineTest;

float One(int, frame_t)
{
  // At a constant 0.5 each result is half the gain, and a gain of 2 still ends at full level, 1.0.
  return 0.5f;
}

TEST(LevelEnvelope, TheGainIsTheCurveAtEveryPoint)
{
  auto wave = MakeWave(2, 3000, &One);
  const TEnvelope envelope = Curve({{0, 1.0f}, {1000, 2.0f}, {1999, 0.0f}});
  // The range 500 ... 2499 holds 2000 frames and the curve spans 0 ... 1999, so curve position p
  // falls on frame 500 + p. Frame 1000 is position 500, halfway from 1 to 2: gain 1.5, sample
  // 0.75.
  ASSERT_TRUE(ApplyLevelEnvelope(*wave, 3, 500, 2499, envelope, 0));
  const TChannels result = ReadChannels(*wave);
  for (int c = 0; c < 2; ++c) {
    EXPECT_FLOAT_EQ(result[size_t(c)][499], 0.5f) << "before the range";
    EXPECT_FLOAT_EQ(result[size_t(c)][500], 0.5f) << "value 1";
    EXPECT_FLOAT_EQ(result[size_t(c)][1000], 0.75f) << "halfway to 2";
    EXPECT_FLOAT_EQ(result[size_t(c)][1500], 1.0f) << "value 2 doubles";
    EXPECT_FLOAT_EQ(result[size_t(c)][2499], 0.0f) << "a fade to 0 ends at 0";
  }
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Level envelope");
  // A flat curve does nothing and records nothing.
  auto flat = MakeWave(1, 100, &One);
  ASSERT_TRUE(ApplyLevelEnvelope(*flat, 1, 0, 99, Curve({{0, 1.0f}, {1000, 1.0f}}), 0));
  EXPECT_EQ(flat->GetNumUndoableOperations(), 0);
}

TEST(LevelEnvelope, ARangeLongerThanTheCurveKeepsItsLastValue)
{
  TEnvelope envelope = Curve({{0, 1.0f}, {100, 0.5f}});
  TCurveReader reader(envelope);
  float gain = 0;
  // Walks 200 positions past the last point, at 100; only the value from the last step is judged.
  for (int a = 0; a <= 300; ++a)
    gain = reader.GainAt(a);
  EXPECT_FLOAT_EQ(gain, 0.5f);
}

TEST(PitchBend, AFlatCurveAtTwoWithTwelveSemitonesIsAnOctaveUpAtHalfTheLength)
{
  struct TCase
  {
    float value;
    double range;
    double lengthFactor;
    double pitchFactor;
  };
  // The shift in semitones is range * (value - 1): 12, -12 and -12 here. The pitch factor is
  // 2^(shift / 12) and the length factor its inverse, so a negative range turns the curve upside
  // down.
  for (const TCase& c : {TCase{2.0f, 12, 0.5, 2.0}, TCase{0.0f, 12, 2.0, 0.5}, TCase{2.0f, -12, 2.0, 0.5}}) {
    SCOPED_TRACE(c.range * (c.value - 1));
    auto wave = MakeWave(
        1, 44100, [](int, frame_t i) { return float(0.5 * std::sin(2 * M_PI * 440 * double(i) / 44100)); });
    ASSERT_TRUE(ApplyPitchBend(*wave, 1, 0, 44099, Curve({{0, c.value}, {44099, c.value}}), c.range, 0));
    EXPECT_NEAR(double(wave->GetLength()), 44100 * c.lengthFactor, 3);
    const TChannels result = ReadChannels(*wave);
    // The window ends at frame 17384, inside even the shortest result of about 22050 frames. The
    // search covers 10% either side of the expected pitch, and the check below then narrows that
    // to 0.5%.
    const double f =
        PeakFrequency(result[0], 1000, 16384, 44100, 440 * c.pitchFactor * 0.9, 440 * c.pitchFactor * 1.1);
    EXPECT_NEAR(f / (440 * c.pitchFactor), 1.0, 0.005);
    EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Pitch bend");
  }
}

TEST(PitchBend, TheMidSideDisplayNeedsBothChannels)
{
  auto wave = MakeWave(2, 10000, &One);
  // Mask 1 picks one channel of the two, and the last argument, 1, is the Mid/Side display.
  EXPECT_FALSE(ApplyPitchBend(*wave, 1, 0, 9999, Curve({{0, 2.0f}, {9999, 2.0f}}), 12, 1));
  EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
}

TEST(SampleRateConversion, TheDurationStaysAndTheSineKeepsItsFrequency)
{
  auto wave = MakeWave(
      2, 44100, [](int, frame_t i) { return float(0.5 * std::sin(2 * M_PI * 1000 * double(i) / 44100)); });
  wave->SetSelection(100, 200, 3, false, false);
  ASSERT_TRUE(ConvertWaveSampleRate(*wave, 48000, 1));
  EXPECT_EQ(wave->GetSampleRate(), 48000);
  EXPECT_NEAR(double(wave->GetLength()), 48000, 2) << "the whole file, selection or not";
  const TChannels result = ReadChannels(*wave);
  // Samples merely relabelled as 48000 would put the tone at 1000 * 48000 / 44100, about 1088 Hz.
  // That lies within the searched band, so it would be found and fail the 1 Hz tolerance.
  EXPECT_NEAR(PeakFrequency(result[1], 8000, 16384, 48000, 900, 1100), 1000, 1);
  EXPECT_EQ(wave->GetLastUndoMemento()->GetName(), "Resample");
  ASSERT_TRUE(wave->UndoOperation());
  EXPECT_EQ(wave->GetSampleRate(), 44100);
  EXPECT_EQ(wave->GetLength(), 44100);
}

TEST(SampleRateConversion, RatesOutsideTheLimitsABusyFileAndTheSameRateChangeNothing)
{
  auto wave = MakeWave(1, 4410, &One);
  // 999 and 96001 are refused, while 1000 is accepted at the end of the test. The file's own rate
  // counts as success, though nothing is done.
  EXPECT_FALSE(ConvertWaveSampleRate(*wave, 999, 1));
  EXPECT_FALSE(ConvertWaveSampleRate(*wave, 96001, 1));
  EXPECT_TRUE(ConvertWaveSampleRate(*wave, 44100, 1));
  {
    // The guard lives only in this block, so the file is free again for the last conversion.
    TProcessingGuard guard(wave.get());
    const TStatus busy = ConvertWaveSampleRate(*wave, 48000, 1);
    ASSERT_FALSE(busy);
    EXPECT_EQ(busy.Error().text.toStdString(), "This file is already being processed.");
  }
  EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
  EXPECT_TRUE(ConvertWaveSampleRate(*wave, 1000, 1));
  EXPECT_EQ(wave->GetSampleRate(), 1000);
}

} // namespace
