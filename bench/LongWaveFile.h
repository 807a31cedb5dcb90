#pragma once

// A long stereo 16-bit 44.1 kHz Wave file for the benchmarks: a sine in the
// left channel and noise in the right, written through the program's own
// file layer.

#include "audio/core/TSampleFormat.h"
#include "audio/core/TSamplePattern.h"
#include "audio/file/IAudioFileFormat.h"
#include "audio/file/TAudioFile.h"

#include <QDir>
#include <QString>

#include <cmath>
#include <memory>
#include <vector>

inline QString WriteLongWave(const QString& folder, int minutes, int rate = 44100)
{
  const QString path = QDir(folder).filePath(QStringLiteral("long%1.wav").arg(minutes));
  const int64_t total = int64_t(rate) * 60 * minutes * 4;
  TAudioFileCreateRequest request;
  int64_t frames = 0;
  const TSamplePattern pattern(kFormatInt16LE, 2, true, rate);
  std::unique_ptr<TAudioFile> file(
      TAudioFile::CreateForWriting(TFileName(path), request, pattern, nullptr, {}, frames));
  file->OpenFile(-1, TFileName(path), 0x8);
  std::vector<int16_t> block(size_t(1) << 19);
  uint32_t noise = 1;
  for (int64_t written = 0; written < total;) {
    for (size_t i = 0; i < block.size(); i += 2) {
      noise = noise * 1664525u + 1013904223u;
      block[i] = int16_t(12000 * std::sin(double(written / 4 + int64_t(i / 2)) * 0.01));
      block[i + 1] = int16_t(noise >> 17);
    }
    const int64_t n = std::min<int64_t>(int64_t(block.size()) * 2, total - written);
    file->GetFile()->WriteAt(file->GetDataOffset() + written, block.data(), n);
    written += n;
  }
  file->FinishHeader(total);
  return path;
}
