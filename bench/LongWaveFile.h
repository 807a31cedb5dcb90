/*
 * Generates audio one block at a time, writes each block at the data offset plus the bytes already
 * written, and finishes the header with the data size in bytes once the samples are in place.
 * Samples depend only on the frame position and a generator with a fixed seed, so equal arguments
 * give equal samples. One writer fills interleaved 16-bit integers directly; the other builds a
 * float buffer per channel and converts it to the requested format. Memory use stays at one block
 * however long the file is.
 */
#pragma once

// Long audio files for the benchmarks: a sine in the first channel and noise
// in the others, written through the program's own file layer.

#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"

#include <QDir>
#include <QString>

#include <cmath>
#include <memory>
#include <vector>

// A stereo 16-bit Wave file of whole minutes.
inline QString WriteLongWave(const QString& folder, int minutes, int rate = 44100)
{
  const QString path = QDir(folder).filePath(QStringLiteral("long%1.wav").arg(minutes));
  // Counted in bytes, 4 per stereo 16-bit frame: one minute at 44100 Hz is 10,584,000. The cast
  // comes first so that the whole product is computed in 64 bits.
  const int64_t total = int64_t(rate) * 60 * minutes * 4;
  TAudioFileCreateRequest request;
  int64_t frames = 0;
  const TSamplePattern pattern(kFormatInt16LE, 2, true, rate);
  std::unique_ptr<TAudioFile> file(
      TAudioFile::CreateForWriting(TFileName(path), request, pattern, nullptr, {}, frames));
  file->OpenFile(EAudioFileKind::kUnset, TFileName(path), 0x8);
  // 524288 samples, which is 262144 stereo frames or 1 MiB.
  std::vector<int16_t> block(size_t(1) << 19);
  uint32_t noise = 1;
  for (int64_t written = 0; written < total;) {
    for (size_t i = 0; i < block.size(); i += 2) {
      noise = noise * 1664525u + 1013904223u;
      // The phase comes from the absolute frame, so the sine runs on across block borders: the
      // second block starts at byte 1048576, frame 262144.
      block[i] = int16_t(12000 * std::sin(double(written / 4 + int64_t(i / 2)) * 0.01));
      // The shift keeps the top 15 bits, 0 to 32767, which fit int16_t without wrapping.
      block[i + 1] = int16_t(noise >> 17);
    }
    const int64_t n = std::min<int64_t>(int64_t(block.size()) * 2, total - written);
    file->GetFile()->WriteAt(file->GetDataOffset() + written, block.data(), n);
    written += n;
  }
  file->FinishHeader(total);
  return path;
}

// A Wave or AIFF file of any stored sample format and channel count; an
// empty name when it cannot be written.
inline QString WriteAudioFile(const QString& folder, int type, qint32 code, int channels, int rate,
                              int64_t frames)
{
  // The name depends on the type alone, so a second call for the same folder and type uses the
  // same path.
  const QString path = QDir(folder).filePath(type == kFileTypeAiff ? QStringLiteral("audio.aif")
                                                                   : QStringLiteral("audio.wav"));
  TAudioFileCreateRequest request;
  request.type = request.formatId = type;
  int64_t created = 0;
  const TSamplePattern pattern(code, channels, true, rate);
  std::unique_ptr<TAudioFile> file(
      TAudioFile::CreateForWriting(TFileName(path), request, pattern, nullptr, {}, created));
  if (!file)
    return {};
  file->OpenFile(EAudioFileKind::kUnset, TFileName(path), 0x8);
  const int64_t blockFrames = 65536;
  const int64_t frameBytes = pattern.GetBytesPerFrame();
  std::vector<std::vector<float>> channelData(static_cast<size_t>(channels),
                                              std::vector<float>(size_t(blockFrames)));
  std::vector<const float*> pointers;
  for (const std::vector<float>& c : channelData)
    pointers.push_back(c.data());
  std::vector<char> block(size_t(blockFrames * frameBytes));
  uint32_t noise = 1;
  for (int64_t written = 0; written < frames;) {
    const int64_t n = std::min(blockFrames, frames - written);
    for (int64_t i = 0; i < n; ++i) {
      channelData[0][size_t(i)] = float(0.7 * std::sin(double(written + i) * 0.01));
      for (int c = 1; c < channels; ++c) {
        noise = noise * 1664525u + 1013904223u;
        // Read as signed, the 32 bits scale to -0.5 to 0.5: 0x80000000 gives -0.5. All noise
        // channels draw in turn from one generator, so they differ from each other.
        channelData[size_t(c)][size_t(i)] = float(int32_t(noise)) * (0.5f / 2147483648.0f);
      }
    }
    // Only the first n frames are converted and written, so a short last block leaves out the old
    // samples behind them.
    ConvertFromFloat(pointers.data(), channels, n, block.data(), code);
    file->GetFile()->WriteAt(file->GetDataOffset() + written * frameBytes, block.data(), n * frameBytes);
    written += n;
  }
  file->FinishHeader(frames * frameBytes);
  return path;
}
