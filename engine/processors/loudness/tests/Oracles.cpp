/*
 * Reads loudness figures for a test signal from two meters outside the program. TEbur128 wraps a
 * libebur128 state: the constructor sets modes and channel weights, Add feeds a stretch of frames,
 * and the readings reflect what has been added so far. FfmpegLoudness takes a whole signal
 * instead, writes it to a temporary raw file, runs ffmpeg on it and parses the metadata the filter
 * leaves. Both need the per-channel buffers interleaved first.
 */
#include "Oracles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <ebur128.h>

#include <bit>
#include <stdexcept>

TEbur128::TEbur128(int channels, unsigned rate, quint64 mask, bool truePeak) : m_channels(channels)
{
  int mode = EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA;
  if (truePeak)
    mode |= EBUR128_MODE_TRUE_PEAK;
  m_state = ebur128_init(unsigned(channels), rate, mode);
  if (!m_state)
    throw std::runtime_error("libebur128 refused the format");
  // Channels take the mask's set bits from the lowest up: rest & (~rest + 1) isolates the lowest
  // one and rest &= rest - 1 clears it. Mask 0x3F over six channels leaves the fourth (0x8)
  // unmeasured and gives the last two surround weight. Once the bits run out, bit is 0 and the
  // channel gets weight 1.
  quint64 rest = mask;
  for (int c = 0; c < channels; ++c) {
    const quint64 bit = rest & (~rest + 1);
    rest &= rest - 1;
    int kind = EBUR128_LEFT; // weight 1
    if (bit == 0x8 || bit == 0x40000)
      kind = EBUR128_UNUSED;
    else if (bit == 0x10 || bit == 0x20)
      kind = EBUR128_LEFT_SURROUND; // weight 1.41
    ebur128_set_channel(m_state, unsigned(c), kind);
  }
}

TEbur128::~TEbur128()
{
  ebur128_destroy(&m_state);
}

void TEbur128::Add(const TSignal& signal, int offset, int frames)
{
  m_interleaved.resize(size_t(frames) * m_channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < m_channels; ++c)
      m_interleaved[size_t(i) * m_channels + c] = signal[c][offset + i];
  // The library counts frames, not single samples.
  ebur128_add_frames_float(m_state, m_interleaved.data(), size_t(frames));
}

double TEbur128::Momentary() const
{
  double v = 0;
  ebur128_loudness_momentary(m_state, &v);
  return v;
}

double TEbur128::ShortTerm() const
{
  double v = 0;
  ebur128_loudness_shortterm(m_state, &v);
  return v;
}

double TEbur128::Integrated() const
{
  double v = 0;
  ebur128_loudness_global(m_state, &v);
  return v;
}

double TEbur128::Range() const
{
  double v = 0;
  ebur128_loudness_range(m_state, &v);
  return v;
}

// Linear amplitude, not decibels. Needs truePeak set at construction; without that mode the
// library rejects the call and v stays 0.
double TEbur128::TruePeak(int channel) const
{
  double v = 0;
  ebur128_true_peak(m_state, unsigned(channel), &v);
  return v;
}

namespace {
const char* LayoutOf(int channels)
{
  // Other channel counts, such as 3, have no layout here, and FfmpegLoudness then returns nothing.
  switch (channels) {
  case 1:
    return "mono";
  case 2:
    return "stereo";
  case 5:
    return "5.0";
  case 6:
    return "5.1";
  default:
    return nullptr;
  }
}
} // namespace

std::optional<TFfmpegLoudness> FfmpegLoudness(const TSignal& signal, int rate)
{
  const int channels = int(signal.size());
  const char* layout = LayoutOf(channels);
  QTemporaryDir folder;
  if (!layout || !folder.isValid())
    return std::nullopt;
  const QString raw = folder.filePath("signal.raw"), metadata = folder.filePath("metadata.txt");
  {
    // The inner scope closes the file, and so flushes it, before ffmpeg opens it.
    QFile file(raw);
    if (!file.open(QIODevice::WriteOnly))
      return std::nullopt;
    std::vector<float> interleaved(size_t(Frames(signal)) * channels);
    for (int i = 0; i < Frames(signal); ++i)
      for (int c = 0; c < channels; ++c)
        interleaved[size_t(i) * channels + c] = signal[c][i];
    file.write(reinterpret_cast<const char*>(interleaved.data()), qint64(interleaved.size() * sizeof(float)));
  }
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-nostdin", "-hide_banner", "-loglevel", "error", "-f", "f32le", "-ar",
                          QString::number(rate), "-ch_layout", layout, "-i", raw, "-af",
                          "ebur128=metadata=1,ametadata=mode=print:file=" + metadata, "-f", "null", "-"});
  // Waits up to two minutes; a program that cannot start ends here too.
  if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
    return std::nullopt;
  QFile file(metadata);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  TFfmpegLoudness result{};
  int found = 0;
  // The filter writes its values again for each of its frames, so later lines overwrite earlier
  // ones and the last remain.
  for (const QByteArray& line : file.readAll().split('\n')) {
    const auto take = [&](const char* key, double& value) {
      if (line.startsWith(key)) {
        value = line.mid(int(qstrlen(key))).toDouble();
        found |= 1;
      }
    };
    // The equals sign in the key keeps LRA from matching longer names that begin alike.
    take("lavfi.r128.M=", result.momentary);
    take("lavfi.r128.S=", result.shortTerm);
    take("lavfi.r128.I=", result.integrated);
    take("lavfi.r128.LRA=", result.range);
  }
  if (!found)
    return std::nullopt;
  return result;
}
