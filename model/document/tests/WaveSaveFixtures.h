#pragma once
// Generated audio for the saving tests: sine waves of a different pitch in
// each channel, written as 16-bit Wave files and read back from documents.
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"

#include <QByteArray>
#include <QFile>

#include <cmath>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace savefixtures {

inline float SineAt(int64_t frame, int channel = 0)
{
  return float(0.5 * std::sin(double(frame) * (channel == 0 ? 0.05 : 0.031)));
}

// The frames of a sine per channel (each channel its own pitch unless
// samePitch).
inline TSafeAudioFileWriter::TSource Sine(int64_t total, int channels = 2, bool samePitch = true)
{
  auto position = std::make_shared<int64_t>(0);
  return [position, total, channels, samePitch](float* const* buffers, int64_t frames) -> int64_t {
    const int64_t count = std::min(frames, total - *position);
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < count; ++i)
        buffers[c][i] = SineAt(*position + i, samePitch ? 0 : c);
    *position += count;
    return count;
  };
}

inline bool WriteSineWave(const TFileName& name, int channels, int64_t frames, int rate,
                          bool samePitch = true)
{
  TAudioWriteRequest request;
  request.destination = name;
  request.format.type = request.format.formatId = kFileTypeWave;
  request.pattern = TSamplePattern(kFormatInt16LE, channels, true, rate);
  request.frames = frames;
  return TSafeAudioFileWriter::Write(request, Sine(frames, channels, samePitch)).IsOk();
}

inline TAudioFile* OpenAudioFile(const TFileName& name)
{
  return TAudioFile::OpenOrDecode({.name = name, .frames = -1, .monoOption = false, .noDecoding = true})
      .ValueOr(nullptr);
}

// Every frame of one channel of the document.
inline std::vector<float> ReadChannel(TWave& wave, int channel)
{
  const int64_t frames = wave.GetLength();
  std::vector<float> buffers[2] = {std::vector<float>(size_t(frames)), std::vector<float>(size_t(frames))};
  auto source = TSafeAudioFileWriter::DocumentSource(wave.SampleSource(), wave.GetChannelMask(), frames);
  int64_t done = 0;
  while (done < frames) {
    float* at[2] = {buffers[0].data() + done, buffers[1].data() + done};
    const int64_t got = source(at, std::min<int64_t>(4096, frames - done));
    if (got <= 0)
      break;
    done += got;
  }
  buffers[channel].resize(size_t(done));
  return buffers[channel];
}

// Whether the samples are the channel's sine, with the frames before
// silentUpTo silenced (16-bit precision).
inline bool IsSine(const std::vector<float>& samples, int64_t frames, int pitchChannel,
                   int64_t silentUpTo = 0)
{
  if (int64_t(samples.size()) != frames)
    return false;
  for (int64_t i = 0; i < frames; ++i)
    if (std::abs(samples[size_t(i)] - (i < silentUpTo ? 0.0f : SineAt(i, pitchChannel))) > 1e-3f)
      return false;
  return true;
}

inline QByteArray Contents(const TFileName& name)
{
  return TTestEnvironment::ReadFile(name.qString());
}

// Runs the save under a file-size limit, which stands for a full disk.
template <class Save> auto OnAFullDisk(const Save& save, rlim_t bytes = 64 * 1024)
{
  TFileSizeLimit limit(bytes);
  return save();
}

} // namespace savefixtures
