#pragma once
// Documents over Wave files that a test writes with generated samples, in
// any sample format and width, and the expected channels of an insertion.
#include "audio/file/EAudioFileType.h"
#include "wave/TSafeAudioFileWriter.h"
#include "wave/tests/WaveTestAudio.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace WaveTestAudio {

// The file written in the folder: the function's samples less 0.5, so that
// they swing around zero.
inline TFileName WriteGenerated(const QTemporaryDir& folder, const QString& name, int channels, qint32 code,
                                frame_t frames, const TSampleFunction& value, int rate = 44100)
{
  TAudioWriteRequest request;
  request.destination = TFileName(folder.filePath(name));
  request.format.type = request.format.formatId = kFileTypeWave;
  request.pattern = TSamplePattern(code, channels, true, rate);
  request.frames = frames;
  auto done = std::make_shared<frame_t>(0);
  const bool written = TSafeAudioFileWriter::Write(request, [=](float* const* buffers, int64_t count) {
    const int64_t n = std::min<int64_t>(count, frames - *done);
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < n; ++i)
        buffers[c][i] = value(c, *done + i) - 0.5f;
    *done += n;
    return n;
  });
  EXPECT_TRUE(written) << name.toStdString();
  return request.destination;
}

// A document over a Wave file written here with the samples of the function.
inline std::unique_ptr<TWave> OpenGenerated(const QTemporaryDir& folder, const QString& name, int channels,
                                            qint32 code, frame_t frames, const TSampleFunction& value,
                                            int rate = 44100)
{
  const TFileName path = WriteGenerated(folder, name, channels, code, frames, value, rate);
  TAudioFile* file = TAudioFile::OpenOrDecode(nullptr, -1, path, TFileName(), false, false, nullptr, -1,
                                              kOriginOrdinary, false, nullptr, false, true, false);
  EXPECT_TRUE(file) << name.toStdString();
  return std::make_unique<TWave>(file, name, true);
}

// The channels with count frames inserted at `at` (removed frames taken out
// first), the inserted frames given by channel and index.
inline TChannels Splice(const TChannels& in, frame_t at, frame_t removed,
                        const std::function<float(size_t c, frame_t i)>& inserted, frame_t count)
{
  TChannels out;
  for (size_t c = 0; c < in.size(); ++c) {
    std::vector<float> channel(in[c].begin(), in[c].begin() + at);
    for (frame_t i = 0; i < count; ++i)
      channel.push_back(inserted(c, i));
    channel.insert(channel.end(), in[c].begin() + at + removed, in[c].end());
    out.push_back(std::move(channel));
  }
  return out;
}

} // namespace WaveTestAudio
