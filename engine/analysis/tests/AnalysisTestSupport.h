#pragma once
// Wave files the analysis tests write, and the analysis run over them.
#include "engine/analysis/GlobalAnalysis.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <gtest/gtest.h>

#include <cmath>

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
  preset.rangeStart = first;
  preset.rangeEnd = last;
  const TStatus ran = RunGlobalAnalysis(document, readMode, preset);
  EXPECT_TRUE(ran) << ran.Error().text.toStdString();
  return preset;
}

inline float Sine(double amplitude, double frequency, frame_t frame, int rate = 44100)
{
  return float(amplitude * std::sin(2 * M_PI * frequency * double(frame) / rate));
}

} // namespace AnalysisTest
