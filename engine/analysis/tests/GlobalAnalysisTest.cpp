// The global analysis on Wave files the tests write: levels, DC and bit
// resolution exact in every sample format and channel count, clip runs at
// their first sample, hot points apart and by position, the cursor, mid and
// side, the pitch of a sine, and loudness and true peaks as libebur128
// and ffmpeg's ebur128 filter measure them.
#include "engine/analysis/tests/AnalysisTestSupport.h"
#include "foundation/dsp/VectorUnits.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/TAudioFile.h"

#include <QFile>
#include <QMutexLocker>
#include <QProcess>
#include <QRegularExpression>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

using namespace AnalysisTest;

TEST(GlobalAnalysis, LevelsDcAndBitsAreExactInEveryFormatAndChannelCount)
{
  // Within one chunk, and over several chunks, the last of which ends
  // inside a block.
  for (const auto& [kFrames, channelCounts] : {std::pair{frame_t(30000), std::vector<int>{1, 2, 6}},
                                               {frame_t(3 * 65536 + 777), std::vector<int>{2}}})
    for (const TWaveFileFormat& format : kWaveFileFormats)
      for (int channels : channelCounts) {
        SCOPED_TRACE(std::string(format.name) + " " + std::to_string(channels) + " channels, " +
                     std::to_string(kFrames) + " frames");
        auto wave = Fixture(channels, format.format, kFrames, &ExactLevel);
        ASSERT_TRUE(wave);
        const TGlobalAnalysisConfig result = Analysed(*wave);
        // Neighbouring magnitudes differ by steps of 1/128 somewhere: 8 bits.
        EXPECT_FLOAT_EQ(result.bitResolution, 8.0f);
        for (int c = 0; c < std::min(channels, 2); ++c) {
          double sum = 0;
          float peak = 0, peakSample = 0;
          for (frame_t i = 0; i < kFrames; ++i) {
            const float x = ExactLevel(c, i);
            sum += x;
            if (std::fabs(x) > peak)
              peak = std::fabs(x), peakSample = x;
          }
          const TGlobalAnalysisChannelResult& channel = result.channels[size_t(c)];
          EXPECT_EQ(channel.peak, peak);
          EXPECT_EQ(channel.peakSample, peakSample);
          EXPECT_EQ(channel.dcOffset, std::fabs(float(sum / kFrames)));
          EXPECT_EQ(channel.truePeak >= peak * 0.999f, true);
          EXPECT_GT(channel.maxRms, 0.0);
          EXPECT_EQ(channel.reserved, 0);
          EXPECT_EQ(channel.pitch, -1.0f); // not asked for
        }
        if (channels == 1) {
          EXPECT_EQ(result.channels[1].peak, -1.0f); // no second channel to measure
        }
      }
}

TEST(GlobalAnalysis, DigitalSilence)
{
  auto wave = Fixture(2, kFormatInt16LE, 3 * 44100, [](int, frame_t) { return 0.0f; });
  ASSERT_TRUE(wave);
  const TGlobalAnalysisConfig result = Analysed(*wave);
  EXPECT_EQ(result.bitResolution, 1.0f);
  EXPECT_TRUE(result.clipPoints.empty());
  EXPECT_TRUE(result.glitchPoints.empty());
  for (const TGlobalAnalysisChannelResult& channel : result.channels) {
    EXPECT_EQ(channel.peak, 0.0f);
    EXPECT_EQ(channel.dcOffset, 0.0f);
    EXPECT_EQ(channel.maxRms, 0.0);
    EXPECT_EQ(channel.averageRms, -1.0); // never reached the threshold
    EXPECT_TRUE(channel.peakPoints.empty());
    // RMS points are not filtered for zero: one per 10 s at most, here the first.
    ASSERT_EQ(channel.maxRmsPoints.size(), 1u);
    EXPECT_EQ(channel.maxRmsPoints[0].value, 0.0);
  }
  EXPECT_LE(result.integrated, -70.0f); // no loudness above the gate
}

TEST(GlobalAnalysis, LoudnessHearsChannelsBeyondTheAnalysedTwo)
{
  // Only the third channel sounds: a 1 kHz sine 20 dB below full scale
  // reads about -23 LUFS, on the stages and on one thread.
  auto wave = Fixture(
      3, kFormatFloat32LE, 5 * 48000,
      [](int c, frame_t i) {
        return c == 2 ? float(0.1 * std::sin(2 * M_PI * 1000.0 * double(i) / 48000.0)) : 0.0f;
      },
      48000);
  ASSERT_TRUE(wave);
  for (EAnalysisThreads threads : {EAnalysisThreads::kPool, EAnalysisThreads::kCaller}) {
    TGlobalAnalysisConfig preset;
    ASSERT_TRUE(RunGlobalAnalysis(*wave, 0, preset, nullptr, nullptr, threads));
    EXPECT_NEAR(preset.integrated, -23.0f, 0.5f);
  }
}

// A 16-bit channel of small noise with full-scale runs: (first frame, length, sign).
struct TClipRun
{
  frame_t first;
  int length;
  float sign;
};

float WithRuns(const std::vector<TClipRun>& runs, frame_t i, int channel)
{
  for (const TClipRun& run : runs)
    if (i >= run.first && i < run.first + run.length)
      return run.sign > 0 ? 32767.0f / 32768.0f : -1.0f;
  return float(((i * 31 + channel * 7) % 61) - 30) / 32768.0f;
}

TEST(GlobalAnalysis, ClipRunsAreReportedAtTheirFirstSample)
{
  struct TCase
  {
    const char* name;
    std::vector<TClipRun> runs;
    std::vector<std::pair<frame_t, double>> expected; // position, length
  } cases[] = {
      {"three samples are not a run", {{1000, 3, 1}}, {}},
      {"four positive samples are", {{1000, 4, 1}}, {{1000, 4}}},
      {"negative full scale", {{5000, 6, -1}}, {{5000, 6}}},
      {"the longer of two in one second", {{1000, 5, 1}, {20000, 9, -1}}, {{20000, 9}}},
      {"of two equal ones the first", {{1000, 5, 1}, {20000, 5, -1}}, {{1000, 5}}},
      {"runs far apart both count", {{1000, 5, 1}, {3 * 44100, 7, 1}}, {{1000, 5}, {3 * 44100, 7}}},
      {"a run open at the end counts", {{4 * 44100 - 6, 6, 1}}, {{4 * 44100 - 6, 6}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto wave =
        Fixture(1, kFormatInt16LE, 4 * 44100, [&](int ch, frame_t i) { return WithRuns(c.runs, i, ch); });
    ASSERT_TRUE(wave);
    const TGlobalAnalysisConfig result = Analysed(*wave);
    ASSERT_EQ(result.clipPoints.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(result.clipPoints[i].position, c.expected[i].first);
      EXPECT_EQ(result.clipPoints[i].value, c.expected[i].second);
      EXPECT_EQ(result.clipPoints[i].channel, 0);
    }
  }
}

TEST(GlobalAnalysis, ClipsInBothChannelsOfOneBlockAfterAGranuleBoundary)
{
  // 44100 is a granule boundary; both runs lie in the block that follows it.
  const std::vector<TClipRun> left = {{44110, 5, 1}}, right = {{44120, 8, -1}};
  auto wave = Fixture(2, kFormatInt16LE, 3 * 44100,
                      [&](int c, frame_t i) { return WithRuns(c == 0 ? left : right, i, c); });
  ASSERT_TRUE(wave);
  const TGlobalAnalysisConfig result = Analysed(*wave);
  // Two seconds of error distance keep only one of them: with none, both.
  TGlobalAnalysisConfig close;
  close.ErrGran = 0.0f;
  const TGlobalAnalysisConfig both = Analysed(*wave, close);
  ASSERT_EQ(both.clipPoints.size(), 2u);
  EXPECT_EQ(both.clipPoints[0].position, 44110);
  EXPECT_EQ(both.clipPoints[0].channel, 0);
  EXPECT_EQ(both.clipPoints[1].position, 44120);
  EXPECT_EQ(both.clipPoints[1].channel, 1);
  ASSERT_EQ(result.clipPoints.size(), 1u);
  EXPECT_EQ(result.clipPoints[0].value, 8.0); // the longer wins
}

TEST(GlobalAnalysis, PeakHotPointsKeepTheirDistanceAndComeByPosition)
{
  // Clicks on silence: at 1 s and 1.5 s (the second higher), then one per 11 s.
  const int rate = 8000;
  std::vector<std::pair<frame_t, float>> clicks = {{rate, 0.3f}, {rate * 3 / 2, 0.6f}};
  for (int k = 1; k <= 14; ++k)
    clicks.push_back({frame_t(k) * 11 * rate, 0.1f + 0.05f * float(k % 7)});
  auto value = [&](int, frame_t i) {
    for (const auto& [at, level] : clicks)
      if (i == at)
        return -level;
    return 0.0f;
  };
  auto wave = Fixture(1, kFormatFloat32LE, 160 * rate, value, rate);
  ASSERT_TRUE(wave);
  const TGlobalAnalysisConfig result = Analysed(*wave);
  const THitPointList& points = result.channels[0].peakPoints;
  ASSERT_EQ(points.size(), 10u);
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                             [](const THitPoint& a, const THitPoint& b) { return a.position < b.position; }));
  EXPECT_EQ(points[0].position, rate * 3 / 2); // the higher of the two close ones
  EXPECT_FLOAT_EQ(float(points[0].value), 0.6f);
  EXPECT_EQ(points[0].channel, -1); // a negative sample
  for (size_t i = 1; i < points.size(); ++i)
    EXPECT_GT(points[i].position - points[i - 1].position, 10 * rate);
  EXPECT_FLOAT_EQ(result.channels[0].peakSample, -0.6f);
}

TEST(GlobalAnalysis, SineLevelsAndPitch)
{
  const double amplitude = 0.5;
  auto wave = Fixture(2, kFormatInt24LE, 3 * 44100,
                      [&](int c, frame_t i) { return Sine(amplitude, c ? 880 : 440, i); });
  ASSERT_TRUE(wave);
  TGlobalAnalysisConfig preset;
  preset.PitchOn = true;
  const TGlobalAnalysisConfig result = Analysed(*wave, preset);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const TGlobalAnalysisChannelResult& channel = result.channels[size_t(c)];
    EXPECT_NEAR(channel.pitch, c ? 880.0 : 440.0, c ? 4.0 : 2.0);
    EXPECT_NEAR(channel.peak, amplitude, 1e-4);
    EXPECT_NEAR(channel.averageRms, amplitude / std::sqrt(2.0), 2e-3);
    EXPECT_NEAR(channel.maxRms, amplitude / std::sqrt(2.0), 0.02);
    // The quietest moment is the first after one time constant of the
    // running RMS, which has reached 1 - 1/e of the mean square there.
    EXPECT_NEAR(channel.minRms, amplitude / std::sqrt(2.0) * std::sqrt(1 - std::exp(-1.0)), 0.01);
    EXPECT_LT(channel.dcOffset, 1e-4);
    EXPECT_EQ(channel.maxRmsPoints.size(), 1u);
  }
}

TEST(GlobalAnalysis, BitResolutionIsTheSmallestStepInUse)
{
  struct TCase
  {
    const char* name;
    qint32 format;
    float step;
    float bits;
  } cases[] = {{"16-bit", kFormatInt16LE, 1.0f / 32768, 16},
               {"24-bit", kFormatInt24LE, 1.0f / 8388608, 24},
               {"24-bit in steps of 16", kFormatInt24LE, 16.0f / 8388608, 20},
               {"8-bit", kFormatUnsigned8, 1.0f / 128, 8}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto wave =
        Fixture(1, c.format, 5000, [&](int, frame_t i) { return float((i * 37) % 100 - 50) * c.step; });
    ASSERT_TRUE(wave);
    EXPECT_FLOAT_EQ(Analysed(*wave).bitResolution, c.bits);
  }
}

TEST(GlobalAnalysis, PitchOutsideTheAudibleBandIsNotMeasured)
{
  auto wave = Fixture(1, kFormatFloat32LE, 44100, [](int, frame_t i) { return Sine(0.5, 18000, i); });
  ASSERT_TRUE(wave);
  TGlobalAnalysisConfig preset;
  preset.PitchOn = true;
  EXPECT_EQ(Analysed(*wave, preset).channels[0].pitch, -1.0f);
}

TEST(GlobalAnalysis, CursorLevelsAndRange)
{
  auto ramp = [](int, frame_t i) { return float(i % 1000) / 1024.0f; };
  auto wave = Fixture(1, kFormatFloat32LE, 20000, ramp);
  ASSERT_TRUE(wave);
  struct TCase
  {
    const char* name;
    frame_t cursor;
    float level;
    bool rms;
  } cases[] = {{"inside", 5500, ramp(0, 5500), true},
               {"before the range", 100, 0.0f, false},
               {"within the last half window", 9990, ramp(0, 9990), true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGlobalAnalysisConfig preset;
    preset.cursor = c.cursor;
    const TGlobalAnalysisConfig result = Analysed(*wave, preset, 5000, 9999);
    EXPECT_EQ(result.channels[0].cursorLevel, c.level);
    EXPECT_EQ(result.channels[0].cursorRms > 0.0, c.rms);
    if (!c.rms) {
      EXPECT_EQ(result.channels[0].cursorRms, -1.0);
    }
    EXPECT_EQ(result.channels[0].peak, 999.0f / 1024.0f);
  }
}

TEST(GlobalAnalysis, MidAndSideAreAnalysedAsTheViewShowsThem)
{
  auto wave = Fixture(2, kFormatFloat32LE, 10000, [](int, frame_t i) { return Sine(0.5, 440, i); });
  ASSERT_TRUE(wave);
  const TGlobalAnalysisConfig result = Analysed(*wave, {}, -1, -1, 1);
  EXPECT_GT(result.channels[0].peak, 0.3f);
  EXPECT_EQ(result.channels[1].peak, 0.0f); // equal channels: no side
}

TEST(GlobalAnalysis, SwitchedOffMeasuresReportNothing)
{
  auto wave = Fixture(1, kFormatInt16LE, 10000, &ExactLevel);
  ASSERT_TRUE(wave);
  TGlobalAnalysisConfig preset;
  preset.PeaksOn = preset.RmsOn = preset.ErrDoClip = false;
  const TGlobalAnalysisChannelResult channel = Analysed(*wave, preset).channels[0];
  EXPECT_EQ(channel.peak, -1.0f);
  EXPECT_EQ(channel.truePeak, -1.0f);
  EXPECT_EQ(channel.cursorLevel, -1.0f);
  EXPECT_EQ(channel.maxRms, -1.0);
  EXPECT_EQ(channel.averageRms, -1.0);
  EXPECT_GE(channel.dcOffset, 0.0f); // always measured
}

TEST(GlobalAnalysis, GlitchesAreFoundWhereTheSignalJumps)
{
  // A quiet low sine with one jump.
  const frame_t jump = 30000;
  auto wave = Fixture(1, kFormatFloat32LE, 2 * 44100,
                      [&](int, frame_t i) { return Sine(0.2, 100, i) + (i == jump ? 0.5f : 0.0f); });
  ASSERT_TRUE(wave);
  TGlobalAnalysisConfig preset;
  preset.ErrDoGlitch = true;
  const TGlobalAnalysisConfig result = Analysed(*wave, preset);
  ASSERT_EQ(result.glitchPoints.size(), 1u);
  EXPECT_NEAR(double(result.glitchPoints[0].position), double(jump), 2.0);
  EXPECT_GT(result.glitchPoints[0].value, 5.0);
}

// Noise with clips, jumps and a sine in every channel, for analyses with
// every measure on.
class TLivelySignal
{
public:
  explicit TLivelySignal(frame_t frames, int channels = 3)
      : m_channels(channels), m_noise(size_t(frames * channels))
  {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(-0.3f, 0.3f);
    for (float& x : m_noise)
      x = uniform(random);
  }
  float operator()(int c, frame_t i) const
  {
    const float x = Sine(0.5, 440 + 110 * c, i) + m_noise[size_t(i * m_channels + c)];
    return i % 70000 < 20 ? 1.0f : i % 33333 == 0 ? -0.9f : std::clamp(x, -0.99f, 0.99f);
  }

private:
  int m_channels;
  std::vector<float> m_noise;
};

// Every measure on, over a range that starts and ends inside chunks, with a
// cursor in the third.
TGlobalAnalysisConfig AnalysedWithEveryMeasure(TWave& wave, frame_t frames, EAnalysisThreads threads)
{
  TGlobalAnalysisConfig preset;
  preset.ErrDoGlitch = preset.PitchOn = true;
  preset.ErrClipThresh = 3;
  preset.rangeStart = 1234;
  preset.rangeEnd = frames - 4321;
  preset.cursor = 150001;
  const TStatus ran = RunGlobalAnalysis(wave, 0, preset, nullptr, nullptr, threads);
  EXPECT_TRUE(ran) << ran.Error().text.toStdString();
  return preset;
}

TEST(GlobalAnalysis, TheMeasuresSideBySideGiveTheResultsOfOneThread)
{
  constexpr frame_t kFrames = 300000;
  const TLivelySignal value(kFrames);
  for (int channels : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(channels) + " channels");
    auto wave = Fixture(channels, kFormatFloat32LE, kFrames, value);
    ASSERT_TRUE(wave);
    const TGlobalAnalysisConfig pool = AnalysedWithEveryMeasure(*wave, kFrames, EAnalysisThreads::kPool);
    const TGlobalAnalysisConfig one = AnalysedWithEveryMeasure(*wave, kFrames, EAnalysisThreads::kCaller);
    EXPECT_FALSE(pool.clipPoints.empty());
    EXPECT_FALSE(pool.glitchPoints.empty());
    ExpectSameResults(pool, one, channels);
    for (int c = 0; c < std::min(channels, 2); ++c)
      EXPECT_GT(pool.channels[size_t(c)].cursorRms, 0.0);
  }
}

TEST(GlobalAnalysis, StoredFramesHandedToTheStagesGiveTheResultsOfTheDocumentRead)
{
  // Every plain format, 1, 2 and 6 channels: the stages that convert the
  // stored frames give what the document read gives, to the bit.
  constexpr frame_t kFrames = 2 * 65536 + 160000;
  const TLivelySignal value(kFrames, 6);
  auto analysed = [&](TWave& wave, bool stored) {
    AllowStoredReading(stored);
    TGlobalAnalysisConfig result = AnalysedWithEveryMeasure(wave, kFrames, EAnalysisThreads::kPool);
    AllowStoredReading(true);
    return result;
  };
  for (const TWaveFileFormat& format : kWaveFileFormats)
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(std::string(format.name) + " " + std::to_string(channels) + " channels");
      auto wave = Fixture(channels, format.format, kFrames, value);
      ASSERT_TRUE(wave);
      const TGlobalAnalysisConfig stored = analysed(*wave, true);
      EXPECT_FALSE(stored.clipPoints.empty());
      ExpectSameResults(stored, analysed(*wave, false), channels);
    }
}

TEST(GlobalAnalysis, ChannelsReadInAnotherOrderThanTheFilesConvertOneByOne)
{
  // The channels of a stereo file swapped: each is converted from the
  // frames on its own, and gives what the document read gives.
  constexpr frame_t kFrames = 200000;
  const TLivelySignal value(kFrames);
  for (qint32 format : {kFormatInt16LE, kFormatInt24LE}) {
    SCOPED_TRACE(format);
    auto wave = Fixture(2, format, kFrames, value);
    ASSERT_TRUE(wave);
    {
      QMutexLocker lock(wave->GetMutex());
      std::vector<TVirtualWave>& channels = wave->GetChannels();
      std::unique_ptr<TVirtualAudioFile> first(channels[0].CopyRange(0, kFrames - 1));
      std::unique_ptr<TVirtualAudioFile> second(channels[1].CopyRange(0, kFrames - 1));
      channels[0].OverwriteWithCopy(*second, 0);
      channels[1].OverwriteWithCopy(*first, 0);
    }
    AllowStoredReading(false);
    const TGlobalAnalysisConfig asDocument =
        AnalysedWithEveryMeasure(*wave, kFrames, EAnalysisThreads::kPool);
    AllowStoredReading(true);
    const TGlobalAnalysisConfig stored = AnalysedWithEveryMeasure(*wave, kFrames, EAnalysisThreads::kPool);
    ExpectSameResults(stored, asDocument, 2);
    // Each channel measures what the file's other channel holds.
    auto unswapped = Fixture(2, format, kFrames, value);
    ASSERT_TRUE(unswapped);
    const TGlobalAnalysisConfig file = AnalysedWithEveryMeasure(*unswapped, kFrames, EAnalysisThreads::kPool);
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(stored.channels[size_t(c)].dcOffset, file.channels[size_t(1 - c)].dcOffset);
      EXPECT_EQ(stored.channels[size_t(c)].truePeak, file.channels[size_t(1 - c)].truePeak);
      EXPECT_EQ(stored.channels[size_t(c)].maxRms, file.channels[size_t(1 - c)].maxRms);
    }
  }
}

TEST(GlobalAnalysis, AFileShorterThanItsDocumentReadsAsTheDocumentReadsIt)
{
  // The file loses its end under the open document, which learns of it or
  // not: the frames it no longer holds read as the document reads them.
  constexpr frame_t kFrames = 300000;
  const TLivelySignal value(kFrames);
  for (qint32 format : {kFormatInt24LE, kFormatFloat32LE})
    for (bool refreshed : {false, true}) {
      SCOPED_TRACE(std::to_string(format) + (refreshed ? ", size refreshed" : ""));
      const QString path = NewGeneratedWavePath();
      auto wave = OpenGeneratedWave(path, 2, format, kFrames, value);
      ASSERT_TRUE(wave);
      TAudioFile& file = *wave->GetMainFile();
      ASSERT_TRUE(QFile::resize(path, file.GetDataOffset() + 200001 * file.GetBytesPerFrame()));
      if (refreshed)
        file.RefreshSizeAndDate();
      AllowStoredReading(false);
      const TGlobalAnalysisConfig asDocument =
          AnalysedWithEveryMeasure(*wave, kFrames, EAnalysisThreads::kPool);
      AllowStoredReading(true);
      ExpectSameResults(AnalysedWithEveryMeasure(*wave, kFrames, EAnalysisThreads::kPool), asDocument, 2);
    }
}

TEST(GlobalAnalysis, AnEditedDocumentIsMeasuredAsAFileOfItsAudio)
{
  // Silence in the middle of the range: the edited document is read as the
  // document reads it, the file of the same audio as stored.
  constexpr frame_t kFrames = 300000;
  const TLivelySignal value(kFrames);
  constexpr frame_t kQuietFirst = 100000, kQuietLast = 140000;
  auto edited = Fixture(2, kFormatInt16LE, kFrames, value);
  ASSERT_TRUE(edited);
  for (TVirtualWave& channel : edited->GetChannels())
    channel.ReplaceWithSilence(kQuietFirst, kQuietLast);
  auto plain = Fixture(2, kFormatInt16LE, kFrames, [&](int c, frame_t i) {
    return i >= kQuietFirst && i <= kQuietLast ? 0.0f : value(c, i);
  });
  ASSERT_TRUE(plain);
  ExpectSameResults(AnalysedWithEveryMeasure(*edited, kFrames, EAnalysisThreads::kPool),
                    AnalysedWithEveryMeasure(*plain, kFrames, EAnalysisThreads::kPool), 2);
}

TEST(GlobalAnalysis, ChunksInSegmentsAgreeWithTheRecursionsOfOneFrameAtATime)
{
  // Whole chunks run their RMS and loudness in segments side by side where
  // the processor has AVX2: the values agree with the one-frame recursions
  // of the portable loops far within what is shown, and the hot points lie
  // on the same frames. The 512-bit registers and the two 256-bit halves
  // give the same bits.
  constexpr frame_t kFrames = 4 * 65536 + 5000;
  std::mt19937 random(9);
  std::vector<float> noise(kFrames * 2);
  std::uniform_real_distribution<float> uniform(-0.2f, 0.2f);
  for (float& x : noise)
    x = uniform(random);
  const auto value = [&](int c, frame_t i) {
    // Loud and quiet stretches, so that the running mean square swings.
    const float swell = 0.2f + 0.6f * float((i / 30000) % 2);
    return swell * (Sine(0.5, 330 + 220 * c, i) + noise[size_t(i * 2 + c)]);
  };
  auto wave = Fixture(2, kFormatFloat32LE, kFrames, value);
  ASSERT_TRUE(wave);
  // The widest registers, the halves, the portable loops.
  TGlobalAnalysisConfig results[3];
  for (int units = 0; units < 3; ++units) {
    AllowAvx2(units < 2);
    AllowAvx512(units == 0);
    TGlobalAnalysisConfig& preset = results[units];
    preset.cursor = 3 * 65536 + 17;
    ASSERT_TRUE(RunGlobalAnalysis(*wave, 0, preset));
  }
  AllowAvx2(true);
  AllowAvx512(true);
  const TGlobalAnalysisConfig &segments = results[0], &halves = results[1], &frames = results[2];
  for (auto field : {&TGlobalAnalysisConfig::momentaryMax, &TGlobalAnalysisConfig::shortTermMax,
                     &TGlobalAnalysisConfig::integrated, &TGlobalAnalysisConfig::loudnessRange}) {
    EXPECT_NEAR(segments.*field, frames.*field, 1e-4);
    EXPECT_EQ(segments.*field, halves.*field);
  }
  for (int c = 0; c < 2; ++c) {
    const TGlobalAnalysisChannelResult &a = segments.channels[size_t(c)], &b = frames.channels[size_t(c)];
    const TGlobalAnalysisChannelResult& h = halves.channels[size_t(c)];
    for (auto field : {&TGlobalAnalysisChannelResult::maxRms, &TGlobalAnalysisChannelResult::minRms,
                       &TGlobalAnalysisChannelResult::cursorRms, &TGlobalAnalysisChannelResult::averageRms}) {
      EXPECT_NEAR(a.*field, b.*field, 1e-6 * b.*field);
      EXPECT_EQ(a.*field, h.*field);
    }
    EXPECT_GT(a.minRms, 0.0);
    EXPECT_EQ(a.truePeak, h.truePeak);
    EXPECT_NEAR(a.truePeak, b.truePeak, 1e-6 * b.truePeak);
    // The sample peaks are found the same way either way, on the same frames.
    EXPECT_EQ(a.peak, b.peak);
    EXPECT_EQ(a.peakSample, b.peakSample);
    ExpectSamePoints(a.peakPoints, b.peakPoints, "peaks");
    for (auto list :
         {&TGlobalAnalysisChannelResult::maxRmsPoints, &TGlobalAnalysisChannelResult::minRmsPoints}) {
      ASSERT_EQ((a.*list).size(), (b.*list).size());
      ASSERT_EQ((a.*list).size(), (h.*list).size());
      ASSERT_FALSE((a.*list).empty());
      for (size_t i = 0; i < (a.*list).size(); ++i) {
        EXPECT_EQ((a.*list)[i].position, (b.*list)[i].position) << i;
        EXPECT_EQ((a.*list)[i].position, (h.*list)[i].position) << i;
        EXPECT_EQ((a.*list)[i].value, (h.*list)[i].value) << i;
      }
    }
  }
}

TEST(GlobalAnalysis, AnEmptyRangeOrACancelFailsTheRun)
{
  auto wave = Fixture(1, kFormatInt16LE, 100000, &ExactLevel);
  ASSERT_TRUE(wave);
  TGlobalAnalysisConfig preset;
  const TStatus ran =
      RunGlobalAnalysis(*wave, 0, preset, [](void*, qint64, qint64, double) { return false; });
  ASSERT_FALSE(ran);
  EXPECT_TRUE(ran.Error().cancelled);
  preset.rangeStart = 500;
  preset.rangeEnd = 400;
  EXPECT_FALSE(RunGlobalAnalysis(*wave, 0, preset));
}

// libebur128 over the same samples.
struct TReference
{
  double integrated = 0, range = 0, truePeak = 0;
};

TReference Ebur128(const TChannels& channels, int rate)
{
  ebur128_state* state = ebur128_init(unsigned(channels.size()), unsigned(rate),
                                      EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
  std::vector<float> interleaved(channels[0].size() * channels.size());
  for (size_t i = 0; i < channels[0].size(); ++i)
    for (size_t c = 0; c < channels.size(); ++c)
      interleaved[i * channels.size() + c] = channels[c][i];
  ebur128_add_frames_float(state, interleaved.data(), channels[0].size());
  TReference reference;
  ebur128_loudness_global(state, &reference.integrated);
  ebur128_loudness_range(state, &reference.range);
  for (unsigned c = 0; c < channels.size(); ++c) {
    double peak = 0;
    ebur128_true_peak(state, c, &peak);
    reference.truePeak = std::max(reference.truePeak, peak);
  }
  ebur128_destroy(&state);
  return reference;
}

// ffmpeg's ebur128 filter over the file: its summary's integrated
// loudness, range and true peak (printed to a tenth).
TReference FfmpegEbur128(const QString& path)
{
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg",
               {"-nostats", "-hide_banner", "-i", path, "-af", "ebur128=peak=true", "-f", "null", "-"});
  TReference reference;
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
    ADD_FAILURE() << "ffmpeg cannot measure " << path.toStdString();
    return reference;
  }
  const QString log = QString::fromUtf8(ffmpeg.readAllStandardError());
  const QString summary = log.mid(log.lastIndexOf(QStringLiteral("Summary:")));
  auto value = [&summary](const char* pattern) {
    const QRegularExpressionMatch match = QRegularExpression(QLatin1String(pattern)).match(summary);
    EXPECT_TRUE(match.hasMatch()) << pattern << " in " << summary.toStdString();
    return match.captured(1).toDouble();
  };
  reference.integrated = value(R"(I:\s+(-?[0-9.]+) LUFS)");
  reference.range = value(R"(LRA:\s+(-?[0-9.]+) LU)");
  reference.truePeak = std::pow(10.0, value(R"(Peak:\s+(-?[0-9.]+) dBFS)") / 20);
  return reference;
}

// libebur128 and ffmpeg's ebur128 judge the loudness and the true peak;
// ffmpeg prints tenths, so its figures may lie 0.05 further off.
TEST(GlobalAnalysis, LoudnessAndTruePeakAgreeWithLibebur128AndFfmpeg)
{
  for (int rate : {44100, 48000}) {
    SCOPED_TRACE(rate);
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    // Noise that grows louder over 12 s, with a high sine whose true peak
    // lies above its samples.
    std::vector<std::vector<float>> samples(2, std::vector<float>(size_t(12 * rate)));
    for (size_t i = 0; i < samples[0].size(); ++i)
      for (int c = 0; c < 2; ++c)
        samples[size_t(c)][i] = noise(random) * float(1 + 3 * i / samples[0].size()) +
                                Sine(c ? 0.3 : 0.4, rate / 4.1, frame_t(i), rate);
    const QString path = NewGeneratedWavePath();
    auto wave = OpenGeneratedWave(
        path, 2, kFormatFloat32LE, frame_t(samples[0].size()),
        [&](int c, frame_t i) { return samples[size_t(c)][size_t(i)]; }, rate);
    ASSERT_TRUE(wave);
    const TGlobalAnalysisConfig result = Analysed(*wave);
    const float truePeak = std::max(result.channels[0].truePeak, result.channels[1].truePeak);
    const struct
    {
      const char* judge;
      TReference reference;
      double rounding;
    } judges[] = {{"libebur128", Ebur128(samples, rate), 0}, {"ffmpeg", FfmpegEbur128(path), 0.05}};
    for (const auto& judge : judges) {
      SCOPED_TRACE(judge.judge);
      EXPECT_NEAR(result.integrated, judge.reference.integrated, 0.1 + judge.rounding);
      EXPECT_NEAR(result.loudnessRange, judge.reference.range, 0.1 + judge.rounding);
      EXPECT_NEAR(20 * std::log10(truePeak), 20 * std::log10(judge.reference.truePeak), 0.2 + judge.rounding);
    }
    EXPECT_GE(result.momentaryMax, result.shortTermMax);
    EXPECT_LE(result.rangeLow, result.rangeHigh);
  }
}

} // namespace
