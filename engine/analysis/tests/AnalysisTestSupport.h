/*
 * Generates wave files, runs the global analysis over them and compares two sets of results.
 * Fixture turns a sample function, for instance one built on Sine, into an open document, and
 * Analysed runs the analysis on it. The config that comes back holds both the settings and the
 * results, so two of them can go straight into ExpectSameResults. Results are compared exactly,
 * without a tolerance, so the helper suits runs that must agree to the last bit.
 */
#pragma once
// Wave files the analysis tests write, and the analysis run over them.
#include "engine/analysis/GlobalAnalysis.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace AnalysisTest {

using namespace WaveTestAudio;

inline std::unique_ptr<TWave> Fixture(int channels, qint32 format, frame_t frames,
                                      const TSampleFunction& value, int rate = 44100)
{
  return OpenGeneratedWave(NewGeneratedWavePath(), channels, format, frames, value, rate);
}

// The analysis of the whole document (or first ... last) with the preset's settings.
inline TGlobalAnalysisConfig Analysed(TWave& document, TGlobalAnalysisConfig preset = {}, frame_t first = -1,
                                      frame_t last = -1, int readMode = 0)
{
  // The range arguments replace whatever range the caller's preset held; the preset is a copy, so
  // the caller's own stays unchanged.
  preset.rangeStart = first;
  preset.rangeEnd = last;
  const TStatus ran = RunGlobalAnalysis(document, readMode, preset);
  // An ASSERT would not compile here, as it returns no value. After a failure the test therefore
  // goes on with the preset as the analysis left it.
  EXPECT_TRUE(ran) << ran.Error().text.toStdString();
  return preset;
}

inline float Sine(double amplitude, double frequency, frame_t frame, int rate = 44100)
{
  // The phase comes from the frame number, not from a running sum, so any frame can be asked for
  // in any order. At 11025 Hz and 44100 frames per second, frame 1 is a quarter turn and yields
  // the full amplitude.
  return float(amplitude * std::sin(2 * M_PI * frequency * double(frame) / rate));
}

inline void ExpectSamePoints(const THitPointList& a, const THitPointList& b, const char* what)
{
  // Guards the indexing of b below. It leaves only this function; the caller goes on with its next
  // comparison.
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position) << what << " " << i;
    EXPECT_EQ(a[i].value, b[i].value) << what << " " << i;
    EXPECT_EQ(a[i].channel, b[i].channel) << what << " " << i;
  }
}

// Every result of two analyses of a document of that many channels.
inline void ExpectSameResults(const TGlobalAnalysisConfig& a, const TGlobalAnalysisConfig& b, int channels)
{
  EXPECT_EQ(a.bitResolution, b.bitResolution);
  for (auto field : {&TGlobalAnalysisConfig::momentaryMax, &TGlobalAnalysisConfig::momentaryMin,
                     &TGlobalAnalysisConfig::shortTermMax, &TGlobalAnalysisConfig::shortTermMin,
                     &TGlobalAnalysisConfig::loudnessRange, &TGlobalAnalysisConfig::rangeHigh,
                     &TGlobalAnalysisConfig::rangeLow, &TGlobalAnalysisConfig::integrated})
    EXPECT_EQ(a.*field, b.*field);
  ExpectSamePoints(a.clipPoints, b.clipPoints, "clips");
  ExpectSamePoints(a.glitchPoints, b.glitchPoints, "glitches");
  // At most the first two channels are compared: a six-channel document has channels 0 and 1
  // checked, a mono one only channel 0.
  for (int c = 0; c < std::min(channels, 2); ++c) {
    SCOPED_TRACE("channel " + std::to_string(c));
    const TGlobalAnalysisChannelResult &x = a.channels[size_t(c)], &y = b.channels[size_t(c)];
    for (auto field : {&TGlobalAnalysisChannelResult::pitch, &TGlobalAnalysisChannelResult::dcOffset,
                       &TGlobalAnalysisChannelResult::peak, &TGlobalAnalysisChannelResult::truePeak,
                       &TGlobalAnalysisChannelResult::peakSample, &TGlobalAnalysisChannelResult::cursorLevel,
                       &TGlobalAnalysisChannelResult::cursorSample})
      EXPECT_EQ(x.*field, y.*field);
    for (auto field : {&TGlobalAnalysisChannelResult::maxRms, &TGlobalAnalysisChannelResult::minRms,
                       &TGlobalAnalysisChannelResult::cursorRms, &TGlobalAnalysisChannelResult::averageRms})
      EXPECT_EQ(x.*field, y.*field);
    EXPECT_EQ(x.reserved, y.reserved);
    ExpectSamePoints(x.peakPoints, y.peakPoints, "peaks");
    ExpectSamePoints(x.truePeakPoints, y.truePeakPoints, "true peaks");
    ExpectSamePoints(x.maxRmsPoints, y.maxRmsPoints, "loudest");
    ExpectSamePoints(x.minRmsPoints, y.minRmsPoints, "quietest");
  }
}

} // namespace AnalysisTest
