/*
 * Makes Wave and AU files in memory from generated tones, noise or silence. Both makers take their
 * samples from SignalValue, frame by frame and channel by channel; the Wave layout is left to the
 * builder, while the AU header is written here. The noise generators start from fixed seeds, so
 * equal arguments give equal bytes on each run.
 */
#include "gui/filebrowser/tests/AudioFileFixtures.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <random>

#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication;
}

namespace {

// Sample values in -1..1, channel by channel a different tone.
double SignalValue(ESignal signal, int frame, int channel, std::mt19937& noise)
{
  switch (signal) {
  case ESignal::kSine:
    // At 44100 frames per second channel 0 gets 220 Hz and channel 1 gets 440 Hz, both at half of
    // full scale.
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
  using EFormat = TWaveFileBuilder::ESampleFormat;
  // The float flag wins over the bit count, and a count other than 8, 24 or 32 gives 16-bit
  // samples.
  const EFormat sampleFormat = format.isFloat      ? EFormat::kFloat32
                               : format.bits == 8  ? EFormat::kUnsigned8
                               : format.bits == 24 ? EFormat::kInt24
                               : format.bits == 32 ? EFormat::kInt32
                                                   : EFormat::kInt16;
  std::mt19937 noise(7);
  TWaveFileBuilder builder;
  builder.Channels(format.channels).Rate(format.rate).Format(sampleFormat);
  if (format.channels > 2)
    builder.Extensible();
  return builder
      .Samples(frames, [&](int frame, int channel) { return SignalValue(signal, frame, channel, noise); })
      .Bytes();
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
  // The header takes 24 bytes: the four of the magic and five big-endian words, namely this size,
  // the data size, the encoding, the rate and the channel count.
  be32(24);
  be32(quint32(frames * channels * 2));
  be32(3); // 16-bit linear
  be32(quint32(rate));
  be32(quint32(channels));
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      // The factor 32767 keeps values from -1 to 1 within 16 bits; 1 would become 32767 and -1
      // would become -32767.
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
  // ReadWrite keeps the file's contents, and setFileTime needs an open file. A failed ASSERT
  // leaves just this function, so the calling test runs on.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(ms), QFileDevice::FileModificationTime));
}
