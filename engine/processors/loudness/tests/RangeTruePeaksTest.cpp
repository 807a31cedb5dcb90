// True peaks of ranges of audio files as the analyses of an audio-file
// document measure them with the program's meters, over Wave files of every
// channel layout and sample format, against a band-limited reconstruction
// of the samples the document reads.
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "model/document/TPeakSearch.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace WaveTestAudio;

namespace {

constexpr frame_t kFrames = 6000;
const TFrameRange kRange{1000, 4999};

float Amplitude(int channel)
{
  return 0.3f + 0.1f * float(channel);
}

// Silence with, in each channel, a burst of a sine at a quarter of the rate
// whose samples lie 45 degrees off its crests (every sample at 0.707 of the
// amplitude), faded in and out over 256 frames. Channel c has amplitude
// 0.3 + 0.1 c. The writer takes 0.5 off every value.
float Burst(int channel, frame_t frame)
{
  constexpr frame_t kFrom = 1500, kTo = 4500, kFade = 256;
  if (frame < kFrom || frame >= kTo)
    return 0.5f;
  const frame_t edge = std::min(frame - kFrom, kTo - 1 - frame);
  const double fade = edge >= kFade ? 1.0 : 0.5 - 0.5 * std::cos(M_PI * double(edge) / kFade);
  return 0.5f + float(Amplitude(channel) * fade * std::sin(M_PI / 2 * double(frame) + M_PI / 4));
}

// Silence but for one loud sample per channel at the range's last frame:
// nothing follows it inside the range.
float LastLoud(int channel, frame_t frame)
{
  return frame == kRange.last ? 0.5f + Amplitude(channel) : 0.5f;
}

// The largest magnitude of the band-limited signal through the samples of
// the range (silence around them), looked at four times per sample (the
// crests of the bursts lie on that grid) with a Hann-windowed sinc of 96
// samples each side. Silent stretches are skipped.
float ReconstructedPeak(const std::vector<float>& channel, const TFrameRange& range)
{
  constexpr int kSteps = 4, kHalf = 96;
  const frame_t first = range.first, last = range.last;
  float peak = 0.0f;
  for (frame_t n = first - 2; n <= last + 2; ++n) {
    const frame_t near = std::clamp(n, first, last);
    if (channel[size_t(near)] == 0.0f && channel[size_t(std::min(near + 1, last))] == 0.0f &&
        channel[size_t(std::max(near - 1, first))] == 0.0f)
      continue;
    for (int step = 0; step < kSteps; ++step) {
      const double t = double(n) + double(step) / kSteps;
      double sum = 0.0;
      for (frame_t k = std::max(first, n - kHalf); k <= std::min(last, n + kHalf); ++k) {
        const double x = t - double(k);
        const double sinc = x == 0.0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
        const double window = 0.5 + 0.5 * std::cos(M_PI * x / (kHalf + 1));
        sum += double(channel[size_t(k)]) * sinc * window;
      }
      peak = std::max(peak, float(std::abs(sum)));
    }
  }
  return peak;
}

float SamplePeak(const std::vector<float>& channel, const TFrameRange& range)
{
  float peak = 0.0f;
  for (frame_t i = range.first; i <= range.last; ++i)
    peak = std::max(peak, std::abs(channel[size_t(i)]));
  return peak;
}

class RangeTruePeaks : public ::testing::Test
{
protected:
  RangeTruePeaks() { InstallAudioFormats(); }

  TTruePeakMeterAnswer m_meters;
  TScopedHook<THook<ITruePeakMeterHook>> m_installed{g_truePeakMeterHook, &m_meters};
  TScriptedMessages m_messages;
  TCleanup m_cleanup;
  QTemporaryDir m_folder;
};

} // namespace

TEST_F(RangeTruePeaks, EveryLayoutAndFormatMeetsTheReconstructedPeaks)
{
  struct TCase
  {
    int channels;
    quint64 mask;
    int firstChannel, secondChannel; // the channels the two answers measure
  };
  const TCase cases[] = {
      {1, 0x1, 0, 0},  {2, 0x3, 0, 1},  {2, 0x2, 1, 1}, // one channel: its value twice
      {6, 0x3F, 0, 1}, {6, 0x30, 4, 5}, {6, 0x24, 2, 5},
  };
  for (const TWaveFileFormat& format : kWaveFileFormats) {
    // A channel's samples are the same in every layout.
    std::map<int, float> references;
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << format.name << ", " << c.channels << " channels, mask 0x" << std::hex << c.mask);
      auto document = OpenGenerated(m_folder, "burst.wav", c.channels, format.format, kFrames, Burst);
      const TChannels samples = ReadChannels(*document);
      float first = -1, second = -1;
      ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, TPeakSearch::kTruePeak, c.mask, kRange.first,
                                           kRange.last, first, second, 0));
      const std::pair<float, int> answers[] = {{first, c.firstChannel}, {second, c.secondChannel}};
      for (const auto& [answer, channel] : answers) {
        if (!references.count(channel))
          references[channel] = ReconstructedPeak(samples[size_t(channel)], kRange);
        const float reference = references[channel];
        EXPECT_NEAR(answer, reference, 0.01f * reference) << "channel " << channel;
        // The samples miss the crests by 3 dB: the answer is no sample peak.
        EXPECT_GT(answer, 1.3f * SamplePeak(samples[size_t(channel)], kRange)) << "channel " << channel;
      }
      document.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
  }
}

// The meter's filter holds back the last frames it was given: they count
// too, as the silence after the range lets them ring out, down to a range
// of the one loud frame.
TEST_F(RangeTruePeaks, ThePeakInTheLastFramesOfTheRangeCounts)
{
  const TFrameRange ranges[] = {kRange, {kRange.last - 9, kRange.last}, {kRange.last, kRange.last}};
  for (const int channels : {1, 2, 6})
    for (const qint32 format : {kFormatInt16LE, kFormatFloat32LE}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, format 0x" << std::hex << format);
      auto document = OpenGenerated(m_folder, "last.wav", channels, format, kFrames, LastLoud);
      const TChannels samples = ReadChannels(*document);
      const quint64 all = (quint64(1) << channels) - 1;
      const int secondChannel = channels > 1 ? 1 : 0;
      for (const TFrameRange& range : ranges) {
        SCOPED_TRACE(testing::Message() << "frames " << range.first << " ... " << range.last);
        float first = -1, second = -1;
        ASSERT_TRUE(TWaveAnalyses::FindPeaks(*document, TPeakSearch::kTruePeak, all, range.first, range.last,
                                             first, second, 0));
        EXPECT_NEAR(first, ReconstructedPeak(samples[0], range), 0.01f * Amplitude(0));
        EXPECT_NEAR(second, ReconstructedPeak(samples[size_t(secondChannel)], range),
                    0.01f * Amplitude(secondChannel));
        EXPECT_GE(first, 0.99f * SamplePeak(samples[0], range)) << "never below the loudest sample";
      }
      document.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
}
