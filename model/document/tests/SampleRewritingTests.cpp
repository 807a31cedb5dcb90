/*
 * Checks the operations that rewrite samples of an open wave: reversing, redrawing, inverting the
 * phase and removing a DC offset. The usual path is to make a wave, copy its samples with
 * ReadChannels, work out the wanted result in plain vectors, run the operation and compare. The
 * undo list is watched alongside, since a recorded change must add one step and a refused or
 * declined one must add none. EliminateDcOffset may ask the user first, so its questions are
 * scripted before the call. The fixture installs the audio formats before a wave is opened.
 */
#include "foundation/core/TException.h"
#include "foundation/core/TUndoMemento.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "model/audio/TProcessingGuard.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/SampleRewriting.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

using namespace WaveTestAudio;

namespace {

// The tests pick channel masks by these values. Another count would get only the full mask in the
// reversal test, and in the phase test it would fall to the mask meant for six channels, which
// names channel index 4.
const int kChannelCounts[] = {1, 2, 6};

// Bit c stands for channel c, so 2 channels give binary 11 (3) and 6 give 63. The count must stay
// below 64, because shifting a 64-bit value by 64 is undefined.
quint64 AllChannels(int channels)
{
  return (quint64(1) << channels) - 1;
}

class SampleRewriting : public ::testing::Test
{
protected:
  void SetUp() override { InstallAudioFormats(); }
  // Runs after the test body has returned, when the waves held by its local pointers are already
  // destroyed.
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }
};

} // namespace

TEST_F(SampleRewriting, ReverseTurnsTheRangeOfTheChosenChannelsAroundInEveryFormat)
{
  for (const TWaveFileFormat& format : kWaveFileFormats) {
    for (const int channels : kChannelCounts) {
      // All channels, and a part of them where there is more than one.
      std::vector<quint64> masks{AllChannels(channels)};
      // Bit 1 alone: the right channel is reversed and the left must come through unchanged.
      if (channels == 2)
        masks.push_back(2);
      // Channel indexes 2 and 5, so the chosen channels are neither adjacent nor at the start.
      if (channels == 6)
        masks.push_back(0b100100);
      for (const quint64 mask : masks) {
        SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels, mask " << mask);
        // A fresh wave for each combination keeps the undo list empty at the start, which the
        // count of exactly one step below relies on.
        auto wave = OpenGeneratedWave(NewGeneratedWavePath(), channels, format.format, 5000, ExactLevel);
        ASSERT_TRUE(wave);
        const TChannels before = ReadChannels(*wave);
        // Across the 2048-frame blocks the range is read in.
        const frame_t start = 10, end = 4400;
        // Both ends belong to the range, hence the + 1 on the end iterator. Frames 10 and 4400
        // change places, and of the 4391 frames the middle one, 2205, stays where it is.
        TChannels expected = before;
        for (int c = 0; c < channels; ++c)
          if (mask & (quint64(1) << c))
            std::reverse(expected[size_t(c)].begin() + start, expected[size_t(c)].begin() + end + 1);

        ASSERT_TRUE(TWaveSampleRewriting::Reverse(*wave, mask, start, end, true));
        EXPECT_EQ(wave->GetLength(), 5000);
        // Whole channels are compared, so a write outside the range or into an unmasked channel
        // fails too.
        ExpectSameSamples(ReadChannels(*wave), expected);
        ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
        EXPECT_EQ(LatestUndoStepName(*wave), "Reverse");

        ASSERT_TRUE(wave->UndoOperation());
        ExpectSameSamples(ReadChannels(*wave), before);
        ASSERT_TRUE(wave->RedoOperation());
        ExpectSameSamples(ReadChannels(*wave), expected);
      }
    }
  }
}

TEST_F(SampleRewriting, ReverseOfFourSamplesAndOfOneFrame)
{
  // Eighths are exact in binary floating point, so the four values 0.125 to 0.5 can be compared
  // without tolerance.
  auto wave = MakeWave(1, 4, [](int, frame_t i) { return float(i + 1) / 8.0f; });
  ASSERT_TRUE(TWaveSampleRewriting::Reverse(*wave, 1, 0, 3, true));
  ExpectSameSamples(ReadChannels(*wave), {{0.5f, 0.375f, 0.25f, 0.125f}});

  const TChannels reversed = ReadChannels(*wave);
  // Start equals end here: turning one frame around changes nothing, and the call reports that by
  // returning false.
  EXPECT_FALSE(TWaveSampleRewriting::Reverse(*wave, 1, 2, 2, true));
  ExpectSameSamples(ReadChannels(*wave), reversed);
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1) << "a single frame records no step";

  // Without recording, the reversal stands but leaves the list alone.
  ASSERT_TRUE(TWaveSampleRewriting::Reverse(*wave, 1, 0, 3, false));
  ExpectSameSamples(ReadChannels(*wave), {{0.125f, 0.25f, 0.375f, 0.5f}});
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
}

TEST_F(SampleRewriting, RedrawJoinsThePointsWithStraightLines)
{
  // The line rises 0.4 over four frames, so frames 100 to 104 get 0, 0.1, 0.2, 0.3 and 0.4; both
  // end points are drawn.
  const TRedrawPoint ramp[] = {{100, 0.0f}, {104, 0.4f}};
  for (const TWaveFileFormat& format : kWaveFileFormats) {
    for (const int channels : kChannelCounts) {
      // Every channel, the first, the second (none of a mono file).
      for (const int mode : {-1, 0, 1}) {
        SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels, mode " << mode);
        auto wave = OpenGeneratedWave(NewGeneratedWavePath(), channels, format.format, 300, ExactLevel);
        ASSERT_TRUE(wave);
        const TChannels before = ReadChannels(*wave);
        TChannels expected = before;
        for (int c = 0; c < channels; ++c)
          if (mode < 0 || mode == c)
            for (int k = 0; k <= 4; ++k)
              expected[size_t(c)][size_t(100 + k)] = float(k) * 0.1f;

        // A negative mode draws into every channel, any other value is a channel index.
        ASSERT_TRUE(TWaveSampleRewriting::RedrawSamples(*wave, ramp, 2, mode));
        const TChannels got = ReadChannels(*wave);
        // The comparison allows a few units of float rounding, as the drawn line need not be
        // computed as k * 0.1. It is still far too tight for 0.1 rounded to 16 bits, so drawn
        // values must keep float precision in integer files as well.
        for (size_t c = 0; c < got.size(); ++c)
          for (size_t i = 0; i < got[c].size(); ++i)
            ASSERT_FLOAT_EQ(got[c][i], expected[c][i]) << "channel " << c << " frame " << i;
        // The range was rewritten even where nothing was drawn (mode 1 of a
        // mono file): one step either way.
        ASSERT_EQ(wave->GetNumUndoableOperations(), 1);
        EXPECT_EQ(LatestUndoStepName(*wave), "Redraw samples");
        ASSERT_TRUE(wave->UndoOperation());
        ExpectSameSamples(ReadChannels(*wave), before);
      }
    }
  }
}

TEST_F(SampleRewriting, RedrawOfManyPointsAndOfPointsOutOfOrder)
{
  auto wave = MakeWave(2, 6000, DocumentSample);
  // A zigzag across several blocks; a point that goes back adds nothing.
  const TRedrawPoint points[] = {{10, -1.0f}, {2010, 1.0f}, {2000, 0.5f}, {4010, -1.0f}, {4010, 0.0f}};
  // The point at 2000 draws no line back from 2010 but is the start of the next one, which
  // therefore overwrites frames 2000 to 2010. The last two points share frame 4010; no line joins
  // them, so the value reached first, -1, stands.
  ASSERT_TRUE(TWaveSampleRewriting::RedrawSamples(*wave, points, 5, kRedrawAllChannels));
  const TChannels got = ReadChannels(*wave);
  EXPECT_FLOAT_EQ(got[0][10], -1.0f);
  // Frame 1010 is halfway from 10 to 2010, where the line from -1 to 1 crosses zero.
  EXPECT_FLOAT_EQ(got[1][1010], 0.0f);
  // 990 of 2000 frames along the line: -1 + 2 * 990 / 2000 = -0.01.
  EXPECT_NEAR(got[0][1000], -0.01f, 1e-6f) << "the line from (10, -1) to (2010, 1)";
  // The first line ended here at 1.0; the later one, ten frames into its 2010, leaves about
  // 0.4925.
  EXPECT_NEAR(got[0][2010], 0.5f - 1.5f * 10 / 2010, 1e-6f) << "the line from (2000, 0.5) to (4010, -1)";
  EXPECT_FLOAT_EQ(got[1][4010], -1.0f);
  EXPECT_EQ(got[0][4011], DocumentSample(0, 4011)) << "past the last point nothing changes";
  EXPECT_EQ(got[1][9], DocumentSample(1, 9));

  // No points, or a negative start, leave the document alone.
  EXPECT_FALSE(TWaveSampleRewriting::RedrawSamples(*wave, points, 0, -1));
  const TRedrawPoint before[] = {{-5, 0.0f}, {5, 0.0f}};
  EXPECT_FALSE(TWaveSampleRewriting::RedrawSamples(*wave, before, 2, -1));
  // The one step is that of the zigzag; the two refused calls added none.
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
}

TEST_F(SampleRewriting, InvertingThePhaseTwiceGivesBackEveryBit)
{
  // Every third sample is zero, the value whose sign an ordinary comparison cannot see.
  auto wave =
      MakeWave(2, 3000, [](int c, frame_t i) { return i % 3 == 0 ? 0.0f : DocumentSample(c, i) - 0.5f; });
  const TChannels before = ReadChannels(*wave);
  ASSERT_TRUE(TWaveSampleRewriting::InvertPhase(*wave, 3, 0, 2999, 0, true));
  const TChannels inverted = ReadChannels(*wave);
  // 0.0f == -0.0f holds, so only the bit pattern shows that the sign was flipped. Inverting by
  // subtracting from zero would leave +0.0 and fail here.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(inverted[0][0]), 0x80000000u) << "0.0 becomes -0.0";
  for (size_t c = 0; c < 2; ++c)
    for (size_t i = 0; i < before[c].size(); ++i)
      ASSERT_EQ(inverted[c][i], -before[c][i]);
  EXPECT_EQ(LatestUndoStepName(*wave), "Invert phase");

  ASSERT_TRUE(TWaveSampleRewriting::InvertPhase(*wave, 3, 0, 2999, 0, false));
  const TChannels twice = ReadChannels(*wave);
  // Compared as bits again: a zero left as -0.0 after the second inversion would pass a comparison
  // by value.
  for (size_t c = 0; c < 2; ++c)
    for (size_t i = 0; i < before[c].size(); ++i)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(twice[c][i]), std::bit_cast<std::uint32_t>(before[c][i]));
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1) << "the second inversion was not recorded";
}

TEST_F(SampleRewriting, InvertPhaseOfChosenChannelsInEveryFormat)
{
  for (const TWaveFileFormat& format : kWaveFileFormats) {
    for (const int channels : kChannelCounts) {
      // Mono takes its only channel, stereo the second, and six channels the indexes 0, 1 and 4.
      const quint64 mask = channels == 1 ? 1 : channels == 2 ? 2 : 0b010011;
      SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels");
      auto wave = OpenGeneratedWave(NewGeneratedWavePath(), channels, format.format, 2500, ExactLevel);
      ASSERT_TRUE(wave);
      const TChannels before = ReadChannels(*wave);
      TChannels expected = before;
      for (int c = 0; c < channels; ++c)
        if (mask & (quint64(1) << c))
          for (frame_t i = 100; i <= 2200; ++i)
            expected[size_t(c)][size_t(i)] = -before[size_t(c)][size_t(i)];
      ASSERT_TRUE(TWaveSampleRewriting::InvertPhase(*wave, mask, 100, 2200, 0, true));
      ExpectSameSamples(ReadChannels(*wave), expected);
      ASSERT_TRUE(wave->UndoOperation());
      ExpectSameSamples(ReadChannels(*wave), before);
    }
  }
}

namespace {

// A stereo file whose channels carry a square wave of +-0.25 around their
// own mean.
std::unique_ptr<TWave> OffsetWave(int channels, float left, float right, qint32 format = kFormatFloat32LE)
{
  // The level changes every 50 frames, starting at -0.25, so 4000 frames hold 40 whole periods and
  // the mean is the chosen offset. A length that is not a multiple of 100 would shift it. Channels
  // from index 2 on get 0.02 times their index.
  return OpenGeneratedWave(NewGeneratedWavePath(), channels, format, 4000, [=](int c, frame_t i) {
    const float mean = c == 0 ? left : c == 1 ? right : 0.02f * float(c);
    return mean + ((i / 50) % 2 ? 0.25f : -0.25f);
  });
}

// The sum starts from 0.0, which makes accumulate add in double; starting from a float or an int
// would round at each step. The vector must not be empty, or the result is not a number.
double Mean(const std::vector<float>& samples)
{
  return std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
}

} // namespace

TEST_F(SampleRewriting, DcOffsetIsMeasuredShownAndRemoved)
{
  {
    // Offsets are shown as percent of full scale: 0.01 reads 1.000 % and 0.00001 reads 0.001 %.
    // The right one alone would be too small to count, yet both are corrected.
    auto wave = OffsetWave(2, 0.01f, 0.00001f);
    TScriptedMessages messages;
    messages.questions.Expect(TQuestion::EButtons::kOkCancel, "Left Channel: 1.000 %\nRight Channel: 0.001 %",
                              true);
    EXPECT_TRUE(EliminateDcOffset(wave.get(), false, 0).IsOk());
    const TChannels after = ReadChannels(*wave);
    EXPECT_NEAR(Mean(after[0]), 0.0, 1e-6);
    EXPECT_NEAR(Mean(after[1]), 0.0, 1e-7) << "the small offset goes along with the large one";
    EXPECT_EQ(LatestUndoStepName(*wave), "Remove DC Offset");
  }
  {
    auto wave = OffsetWave(2, 0.01f, 0.0f);
    const TChannels before = ReadChannels(*wave);
    TScriptedMessages messages;
    messages.questions.Expect(TQuestion::EButtons::kOkCancel, "DC offsets", false);
    // Declining comes back as an error marked cancelled, which lets a caller tell it from a
    // failure.
    const TStatus declined = EliminateDcOffset(wave.get(), false, 0);
    ASSERT_FALSE(declined.IsOk());
    EXPECT_TRUE(declined.Error().cancelled);
    ExpectSameSamples(ReadChannels(*wave), before);
    EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
  }
  {
    // Silent: removed without a word.
    auto wave = OffsetWave(2, -0.02f, 0.005f, kFormatInt16LE);
    TScriptedMessages messages;
    EXPECT_TRUE(EliminateDcOffset(wave.get(), true, 0).IsOk());
    const TChannels after = ReadChannels(*wave);
    // The tolerance is wider than for the float file, because one 16-bit step is already about
    // 0.00003.
    EXPECT_NEAR(Mean(after[0]), 0.0, 1e-4);
    EXPECT_NEAR(Mean(after[1]), 0.0, 1e-4);
    EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
  }
}

TEST_F(SampleRewriting, DcOffsetOfOneChannelAndOfManyChannels)
{
  {
    // A mono file, and one channel of a stereo selection: one value.
    auto mono = OffsetWave(1, 0.05f, 0.0f, kFormatInt24LE);
    TScriptedMessages messages;
    messages.questions.Expect(TQuestion::EButtons::kOkCancel, "The DC offset in the selection is 5.000 %",
                              true);
    EXPECT_TRUE(EliminateDcOffset(mono.get(), false, 0).IsOk());
    EXPECT_NEAR(Mean(ReadChannels(*mono)[0]), 0.0, 1e-5);
  }
  {
    auto stereo = OffsetWave(2, 0.0f, 0.03f);
    // Mask 2 selects the right channel, so the question names a single value instead of one per
    // channel.
    stereo->SetSelection(0, 3999, 2, false, false);
    TScriptedMessages messages;
    messages.questions.Expect(TQuestion::EButtons::kOkCancel, "The DC offset in the selection is 3.000 %",
                              true);
    EXPECT_TRUE(EliminateDcOffset(stereo.get(), false, 0).IsOk());
    const TChannels after = ReadChannels(*stereo);
    EXPECT_NEAR(Mean(after[1]), 0.0, 1e-6);
    EXPECT_EQ(after[0][0], -0.25f) << "the left channel is not touched";
  }
  {
    // Six channels: each by its number, each its own offset removed.
    auto six = OffsetWave(6, 0.01f, 0.02f, kFormatInt32LE);
    TScriptedMessages messages;
    // The question counts channels from 1: index 5 has the offset 0.02 * 5 = 0.1, shown as 10.000
    // % for channel 6.
    messages.questions.Expect(TQuestion::EButtons::kOkCancel, "Channel 6: 10.000 %", true);
    EXPECT_TRUE(EliminateDcOffset(six.get(), false, 0).IsOk());
    const TChannels after = ReadChannels(*six);
    for (size_t c = 0; c < 6; ++c)
      EXPECT_NEAR(Mean(after[c]), 0.0, 1e-5) << "channel " << c;
  }
}

TEST_F(SampleRewriting, NoSubstantialDcOffset)
{
  // Offsets of 0.003 % with opposite signs: the size is what counts, not the direction.
  auto wave = OffsetWave(2, 0.00003f, -0.00003f);
  {
    TScriptedMessages messages;
    EXPECT_EQ(ErrorText(EliminateDcOffset(wave.get(), false, 0)),
              "There is no substantial DC offset in the selection.");
  }
  {
    TScriptedMessages messages;
    // The silent call still fails, as nothing was removed, but its error is marked as one not to
    // be shown.
    const TStatus silent = EliminateDcOffset(wave.get(), true, 0);
    ASSERT_FALSE(silent.IsOk());
    EXPECT_TRUE(silent.Error().IsSilent());
  }
  EXPECT_EQ(wave->GetNumUndoableOperations(), 0);

  // Measured over nothing: not numbers, which count as no offset.
  float first = 0, second = 0;
  // An end before the start makes the range empty. The call succeeds all the same, so a caller has
  // to cope with the values it gets.
  EXPECT_TRUE(TWaveSampleRewriting::MeasureDcOffset(*wave, 3, 10, 9, first, second, 0).IsOk());
  EXPECT_TRUE(std::isnan(first));
  // Any ordering comparison with a NaN is false, so testing for "greater than the threshold" sorts
  // it under no offset. The negated form, !(x <= threshold), would count it as one.
  EXPECT_FALSE(std::abs(first) > kDcOffsetThreshold);
}

TEST_F(SampleRewriting, SideOffsetRemovedInTheMidSideDisplay)
{
  // Left = mid + side, right = mid - side: the side channel has mean 0.04,
  // the mid one mean 0.1.
  auto wave = OpenGeneratedWave(NewGeneratedWavePath(), 2, kFormatFloat32LE, 4000, [](int c, frame_t i) {
    // Mid repeats every 80 frames, so 4000 frames hold 50 whole periods and its mean stays at the
    // 0.1 checked at the end.
    const float mid = 0.1f + ((i / 40) % 2 ? 0.125f : -0.125f);
    const float side = 0.04f + ((i / 70) % 2 ? 0.0625f : -0.0625f);
    return c == 0 ? mid + side : mid - side;
  });
  ASSERT_TRUE(wave);
  wave->SetSelection(0, 3999, 2, false, false);
  float first = 0, second = 0;
  // With the last argument 1, mask 2 means the side signal and not the right channel.
  ASSERT_TRUE(TWaveSampleRewriting::MeasureDcOffset(*wave, 2, 0, 3999, first, second, 1).IsOk());
  // However the display scales mid and side, the side's mean is the only
  // offset and both values are the side's.
  EXPECT_EQ(first, second);
  EXPECT_GT(std::abs(first), 0.01f);

  TScriptedMessages messages;
  // Taking d off the side lowers left by d and raises right by d. Their sum, and with it the mid,
  // stays the same, although both stored channels are rewritten.
  ASSERT_TRUE(EliminateDcOffset(wave.get(), true, 1).IsOk());
  const TChannels after = ReadChannels(*wave);
  std::vector<float> mid(4000), side(4000);
  for (size_t i = 0; i < 4000; ++i) {
    mid[i] = (after[0][i] + after[1][i]) / 2;
    side[i] = (after[0][i] - after[1][i]) / 2;
  }
  EXPECT_NEAR(Mean(side), 0.0, 1e-5) << "the side lost its offset";
  EXPECT_NEAR(Mean(mid), 0.1, 1e-5) << "the mid kept its own";
}

TEST_F(SampleRewriting, ABusyDocumentIsRefusedAndAFullDiskChangesNothing)
{
  auto wave = MakeWave(2, 60000, DocumentSample);
  const TChannels before = ReadChannels(*wave);
  {
    // The guard lives only in this block; the reversal further down must not meet a busy document,
    // or it would be refused before it writes anything.
    TProcessingGuard busy(wave.get());
    TScriptedMessages messages; // nothing is shown: each refusal is returned
    const TRedrawPoint points[] = {{0, 0.0f}, {10, 1.0f}};
    const QString busyText = "This file is already being processed.";
    EXPECT_EQ(ErrorText(TWaveSampleRewriting::Reverse(*wave, 3, 0, 100, true)), busyText);
    EXPECT_EQ(ErrorText(TWaveSampleRewriting::RedrawSamples(*wave, points, 2, -1)), busyText);
    EXPECT_EQ(ErrorText(TWaveSampleRewriting::InvertPhase(*wave, 3, 0, 100, 0, true)), busyText);
    EXPECT_EQ(ErrorText(TWaveSampleRewriting::RemoveDcOffset(*wave, 3, 0, 100, 0, 0.5f, 0.5f)), busyText);
    EXPECT_EQ(ErrorText(EliminateDcOffset(wave.get(), true, 0)), busyText);
  }
  bool thrown = false;
  {
    // Two channels of 60000 frames are 120000 samples, more than the 65536 bytes allowed even at
    // one byte each, so the write must fail partway. The limit ends with the block, before the
    // document is read back.
    TFileSizeLimit limit(64 * 1024);
    try {
      // The refusal is what is looked at: it throws.
      (void)TWaveSampleRewriting::Reverse(*wave, 3, 0, 59999, true);
    } catch (const TException&) {
      thrown = true;
    }
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(wave->GetLength(), 60000);
  // A reversal that broke off must leave no half-turned range behind, in either channel.
  ExpectSameSamples(ReadChannels(*wave), before);
  EXPECT_EQ(wave->GetNumUndoableOperations(), 0);
}
