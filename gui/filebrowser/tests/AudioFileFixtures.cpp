#include "gui/filebrowser/tests/AudioFileFixtures.h"

#include "foundation/testkit/TTestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

template <class T> void AppendLE(QByteArray& bytes, T value)
{
  char buffer[sizeof(T)];
  qToLittleEndian<T>(value, buffer);
  bytes.append(buffer, int(sizeof(T)));
}

// Sample values in -1..1, channel by channel a different tone.
double SignalValue(ESignal signal, int frame, int channel, std::mt19937& noise)
{
  switch (signal) {
  case ESignal::kSine:
    return 0.5 * std::sin(2 * M_PI * (220.0 * (channel + 1)) * frame / 44100.0);
  case ESignal::kNoise:
    return std::uniform_real_distribution<double>(-0.9, 0.9)(noise);
  case ESignal::kSilence:
    break;
  }
  return 0;
}

} // namespace

QByteArray MakeWaveFile(const TFixtureFormat& format, int frames, ESignal signal)
{
  const int bytesPerSample = format.bits / 8;
  std::mt19937 noise(7);
  QByteArray data;
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < format.channels; ++c) {
      const double v = SignalValue(signal, f, c, noise);
      if (format.isFloat) {
        float sample = float(v);
        quint32 raw;
        std::memcpy(&raw, &sample, 4);
        AppendLE<quint32>(data, raw);
      } else if (format.bits == 8) {
        data.append(char(quint8(128 + std::lround(v * 127))));
      } else {
        const qint32 sample = qint32(std::lround(v * ((1 << (format.bits - 1)) - 1)));
        for (int b = 0; b < bytesPerSample; ++b)
          data.append(char((sample >> (8 * b)) & 0xff));
      }
    }
  const bool extensible = format.channels > 2;
  const quint16 tag = extensible ? 0xFFFE : format.isFloat ? 3 : 1;
  const quint16 block = quint16(format.channels * bytesPerSample);
  QByteArray fmt;
  AppendLE<quint16>(fmt, tag);
  AppendLE<quint16>(fmt, quint16(format.channels));
  AppendLE<quint32>(fmt, quint32(format.rate));
  AppendLE<quint32>(fmt, quint32(format.rate) * block);
  AppendLE<quint16>(fmt, block);
  AppendLE<quint16>(fmt, quint16(format.bits));
  if (extensible) {
    AppendLE<quint16>(fmt, 22);
    AppendLE<quint16>(fmt, quint16(format.bits));
    AppendLE<quint32>(fmt, (1u << format.channels) - 1);
    AppendLE<quint32>(fmt, format.isFloat ? 3 : 1);
    static const char kGuidTail[12] = {0x00, 0x00,       0x10, 0x00, char(0x80), 0x00,
                                       0x00, char(0xAA), 0x00, 0x38, char(0x9B), 0x71};
    fmt.append(kGuidTail, 12);
  }
  QByteArray chunks = QByteArray("fmt ", 4);
  AppendLE<quint32>(chunks, quint32(fmt.size()));
  chunks += fmt;
  chunks += QByteArray("data", 4);
  AppendLE<quint32>(chunks, quint32(data.size()));
  chunks += data;
  if (data.size() & 1)
    chunks += '\0';
  QByteArray file("RIFF", 4);
  AppendLE<quint32>(file, quint32(4 + chunks.size()));
  return file + QByteArray("WAVE", 4) + chunks;
}

QByteArray MakeAuFile(int channels, int rate, int frames, ESignal signal)
{
  std::mt19937 noise(11);
  QByteArray bytes(".snd", 4);
  auto be32 = [&bytes](quint32 v) {
    char buffer[4];
    qToBigEndian<quint32>(v, buffer);
    bytes.append(buffer, 4);
  };
  be32(24);
  be32(quint32(frames * channels * 2));
  be32(3); // 16-bit linear
  be32(quint32(rate));
  be32(quint32(channels));
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      const qint16 sample = qint16(std::lround(SignalValue(signal, f, c, noise) * 32767));
      char buffer[2];
      qToBigEndian<qint16>(sample, buffer);
      bytes.append(buffer, 2);
    }
  return bytes;
}

void SetModificationTime(const QString& path, qint64 ms)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(ms), QFileDevice::FileModificationTime));
}
