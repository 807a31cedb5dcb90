#pragma once
// Wave files that a test writes with generated samples, in any sample
// format and width, documents opened over them as the program opens its
// files, and the expected channels of an insertion.
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace WaveTestAudio {

// Writes a Wave file at the path, as the program writes one, with the
// function's samples in the sample format; false, and a failure of the
// test, when it cannot.
inline bool WriteGeneratedWave(const QString& path, int channels, qint32 format, frame_t frames,
                               const TSampleFunction& value, int rate = 44100, quint64 speakerMask = 0)
{
  InstallAudioFormats();
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = request.format.formatId = kFileTypeWave;
  request.format.speakerMask = speakerMask;
  request.pattern = TSamplePattern(format, channels, true, rate);
  request.frames = frames;
  auto done = std::make_shared<frame_t>(0);
  const TStatus written =
      TSafeAudioFileWriter::Write(request, [=](float* const* buffers, int64_t count) -> int64_t {
        const int64_t n = std::min<int64_t>(count, frames - *done);
        for (int c = 0; c < channels; ++c)
          for (int64_t i = 0; i < n; ++i)
            buffers[c][i] = value(c, *done + i);
        *done += n;
        return n;
      });
  if (!written)
    ADD_FAILURE() << "cannot write " << path.toStdString() << " " << written.Error().text.toStdString();
  return written.IsOk();
}

// A document over the Wave file, opened and named as the document factory
// opens one; null, and a failure of the test, when it cannot be opened.
inline std::unique_ptr<TWave> OpenWaveDocument(const QString& path)
{
  InstallAudioFormats();
  TAudioFile* file = TAudioFile::OpenOrDecode(
                         {.name = TFileName(path), .frames = -1, .monoOption = false, .noDecoding = true})
                         .ValueOr(nullptr);
  if (!file) {
    ADD_FAILURE() << "cannot open " << path.toStdString();
    return nullptr;
  }
  auto document = std::make_unique<TWave>(file, path, true);
  document->SetFileName(TFileName(path));
  return document;
}

// Every channel of the audio file, as a document over it reads them; none
// (and a failure of the test) when it cannot be opened.
inline TChannels ReadAudioFile(const QString& path)
{
  const std::unique_ptr<TWave> document = OpenWaveDocument(path);
  return document ? ReadChannels(*document) : TChannels();
}

// A document over a Wave file written at the path with the function's samples.
inline std::unique_ptr<TWave> OpenGeneratedWave(const QString& path, int channels, qint32 format,
                                                frame_t frames, const TSampleFunction& value,
                                                int rate = 44100)
{
  if (!WriteGeneratedWave(path, channels, format, frames, value, rate))
    return nullptr;
  return OpenWaveDocument(path);
}

// A new file name in the run's folder, for tests that keep no folder.
inline QString NewGeneratedWavePath()
{
  static int serial = 0;
  return TTestEnvironment::Root() + QString("/generated-%1.wav").arg(++serial);
}

// The function's samples less 0.5, so that levels above zero swing around it.
inline TSampleFunction LessHalf(const TSampleFunction& value)
{
  return [value](int channel, frame_t frame) { return value(channel, frame) - 0.5f; };
}

// The file written in the folder: the function's samples less 0.5.
inline TFileName WriteGenerated(const QTemporaryDir& folder, const QString& name, int channels, qint32 code,
                                frame_t frames, const TSampleFunction& value, int rate = 44100)
{
  const QString path = folder.filePath(name);
  WriteGeneratedWave(path, channels, code, frames, LessHalf(value), rate);
  return TFileName(path);
}

// A document over a Wave file written in the folder: the function's samples less 0.5.
inline std::unique_ptr<TWave> OpenGenerated(const QTemporaryDir& folder, const QString& name, int channels,
                                            qint32 code, frame_t frames, const TSampleFunction& value,
                                            int rate = 44100)
{
  return OpenGeneratedWave(folder.filePath(name), channels, code, frames, LessHalf(value), rate);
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
