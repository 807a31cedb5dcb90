#pragma once
// Reading back what a save wrote, for the saving tests: the samples of an
// opened (decoded) file as this program stores them, the samples ffmpeg
// decodes from the file, what ffprobe says of it, and the chunks of a RIFF/WAVE file by id.
#include "foundation/core/TFile.h"
#include "model/audio/SampleConversion.h"
#include "model/file/TAudioFile.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace savedfiles {

// The samples of the opened file, interleaved, read from its disk file as
// stored.
inline std::vector<double> StoredSamples(TAudioFile& file)
{
  const int64_t bytes = file.GetFrameCount() * file.GetBytesPerFrame();
  std::vector<uint8_t> data(size_t(std::max<int64_t>(bytes, 0)));
  EXPECT_EQ(file.GetFile()->ReadAt(file.GetDataOffset(), data.data(), bytes), bytes);
  std::vector<double> values(size_t(file.GetFrameCount() * file.GetChannelCount()));
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = ReadSampleAsDouble(data.data(), int64_t(i), 1, file.GetFormatCode());
  return values;
}

// Interleaved samples as ffmpeg decodes them (64-bit float, channel order
// kept); empty when it refuses. Input options (a start with "-ss") go
// before the file.
inline std::vector<double> FfmpegSamples(const QString& path, const QStringList& inputOptions = {})
{
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               QStringList{"-v", "error"} + inputOptions +
                   QStringList{"-i", path, "-f", "f64le", "-c:a", "pcm_f64le", "-"});
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
    return {};
  const QByteArray bytes = ffmpeg.readAllStandardOutput();
  std::vector<double> samples(size_t(bytes.size()) / 8);
  std::memcpy(samples.data(), bytes.constData(), samples.size() * 8);
  return samples;
}

// What ffprobe says of the entries of the file's first stream (for
// "codec_name,channels": "codec_name=...", "channels=...", one a line, in
// ffprobe's order); empty when it refuses the file or is not there.
inline QString FfprobeStream(const QString& path, const QString& entries)
{
  QProcess ffprobe;
  ffprobe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "stream=" + entries, "-of", "default=nw=1", path});
  if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0)
    return {};
  return QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
}

// The payloads of the chunks of a RIFF/WAVE file by id (the first of
// each), after checking its RIFF header and size.
inline QMap<QByteArray, QByteArray> WaveChunks(const QByteArray& file)
{
  QMap<QByteArray, QByteArray> chunks;
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") {
    ADD_FAILURE() << "not a RIFF/WAVE file: " << file.left(12).toHex().toStdString();
    return chunks;
  }
  EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 4), quint32(file.size() - 8)) << "RIFF size";
  for (int at = 12; at + 8 <= file.size();) {
    const QByteArray id = file.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
    if (!chunks.contains(id))
      chunks[id] = file.mid(at + 8, int(size));
    at += 8 + int(size) + int(size & 1);
  }
  return chunks;
}

} // namespace savedfiles
