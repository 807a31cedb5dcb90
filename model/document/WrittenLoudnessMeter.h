#pragma once
// The loudness of the audio an output task writes, for the metadata that
// depends on it: the "bext" loudness of a Wave file and the ReplayGain
// values of its ID3v2 tag (or of an MP3 file's). The loudness processors
// measure it.
#include "foundation/base/THook.h"

#include <array>
#include <memory>

// The six loudness values of a written file: integrated loudness (LUFS),
// loudness range (LU), the loudness the ReplayGain track gain comes from,
// maximum momentary and short-term loudness, maximum true peak (dB); -1000
// for a value that was not measured.
using TWrittenLoudness = std::array<float, 6>;
constexpr TWrittenLoudness kLoudnessUnmeasured{-1000.0f, -1000.0f, -1000.0f, -1000.0f, -1000.0f, -1000.0f};

// Measures blocks of float channels as they are written; on the writer's
// thread.
class IWrittenLoudnessMeter
{
public:
  virtual ~IWrittenLoudnessMeter() = default;
  virtual void Process(const float* const* channels, int frames) = 0;
  // The end of the audio: the values of everything measured.
  virtual TWrittenLoudness Finish() = 0;
};

// Makes the meters; the loudness processors answer it. Neutral: no meter,
// so that nothing is measured. Any thread.
class IWrittenLoudnessMeterHook
{
public:
  virtual ~IWrittenLoudnessMeterHook() = default;
  virtual std::unique_ptr<IWrittenLoudnessMeter> CreateMeter(double sampleRate, int channels) const;
};
extern THook<IWrittenLoudnessMeterHook> g_writtenLoudnessMeterHook;
