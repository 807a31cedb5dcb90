// MP3 and AAC speed against the command-line tools of the same libraries,
// printed as ours over the tool with the median and spread of paired runs:
// ten minutes of stereo 44.1 kHz (a sine and noise, bench/LongWaveFile.h).
// Encoding through the format slots, from floats in memory into memory, in
// the blocks the file writer sends, at 192 kbit/s constant bit rate: MP3 by
// both back ends against `lame` at the same quality and stereo mode, AAC
// (MPEG-4) against `ffmpeg` with the same coder: the fast one of the lowest
// quality setting, and the searching one of the others (ffmpeg's default). Decoding our own files through the
// slots to floats against `mpg123` and `ffmpeg` writing floats to /dev/null. The tools read the Wave file
// from the disk cache and start a process each time (aim: within 1.1x).
#include "bench/BenchMemoryHost.h"
#include "bench/LongWaveFile.h"
#include "bench/RatioSpread.h"
#include "bench/ToolRuns.h"
#include "model/codecs/AacFormat.h"
#include "model/codecs/Mp3EncoderLibrary.h"
#include "model/codecs/Mp3Format.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/Mp3EncoderSettings.h"
#include "model/libraries/aac/TAacEncoderSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kAim = 1.1;
constexpr int kChannels = 2;
constexpr int kRate = 44100;
constexpr int kBlock = 4096;
const int kRuns = IsSmokeRun() ? 1 : 5;

// The interleaved samples of a 16-bit Wave file, as floats.
std::vector<float> FloatsOfWave(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  const int data = bytes.indexOf("data");
  if (data < 0)
    return {};
  const qint64 size =
      std::min<qint64>(qFromLittleEndian<quint32>(bytes.constData() + data + 4), bytes.size() - data - 8);
  const auto* samples = reinterpret_cast<const qint16*>(bytes.constData() + data + 8);
  std::vector<float> floats(size_t(size / 2));
  for (size_t i = 0; i < floats.size(); ++i)
    floats[i] = float(qFromLittleEndian(samples[i])) / 32768.0f;
  return floats;
}

struct TCodec
{
  FIO_TFormatInfo format{};
  QByteArray settings;
};

TBenchMemory EncodeThroughSlots(const TCodec& codec, const std::vector<float>& samples)
{
  TBenchMemory output;
  TFIO_FileProperties properties{};
  properties.channels = kChannels;
  properties.sampleRate = kRate;
  properties.bitsPerSample = 16;
  QByteArray settings = codec.settings;
  properties.encoderSettings = {settings.data(), int32_t(settings.size())};
  FIO_TBytes error{};
  FIO_THandle encoder = codec.format.initEncoding(&output, &properties, &error, &output);
  if (!encoder) {
    std::fprintf(stderr, "the %s encoder does not open\n", codec.format.name);
    std::exit(1);
  }
  const int64_t frames = int64_t(samples.size()) / kChannels;
  for (int64_t at = 0; at < frames; at += kBlock) {
    const bool last = at + kBlock >= frames;
    int32_t taken = 0;
    codec.format.encode(encoder, samples.data() + at * kChannels,
                        int32_t(std::min<int64_t>(kBlock, frames - at)), last ? nullptr : &taken, nullptr,
                        &error);
  }
  int64_t length = 0;
  if (codec.format.endEncoding(encoder, frames, &length, &error) != 0) {
    std::fprintf(stderr, "the %s encoder fails\n", codec.format.name);
    std::exit(1);
  }
  return output;
}

int64_t DecodeThroughSlots(const TCodec& codec, TBenchMemory& file)
{
  const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
  TFIO_FileProperties properties{};
  if (codec.format.getProperties(&file, &properties, &whole) != 0) {
    std::fprintf(stderr, "the %s reader refuses our file\n", codec.format.name);
    std::exit(1);
  }
  std::free(properties.metadata.data);
  std::free(properties.encoderSettings.data);
  std::free(properties.extraMetadata.data);
  for (FIO_TBytes& text : properties.tagTexts)
    std::free(text.data);
  FIO_THandle decoder = codec.format.initDecoding(&file, &properties, &whole);
  std::vector<float> block(size_t(kBlock) * size_t(properties.channels));
  double progress = 0;
  int64_t frames = 0;
  for (int32_t got; (got = codec.format.decode(decoder, block.data(), kBlock, &progress, 0x7fffffff)) > 0;)
    frames += got;
  codec.format.endDecoding(decoder);
  return frames;
}

void WriteFile(const QString& path, const TBenchMemory& memory)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(memory.bytes.data()), qint64(memory.bytes.size())) !=
          qint64(memory.bytes.size()))
    std::exit(1);
}

std::function<void()> Tool(std::vector<std::string> arguments)
{
  return [arguments = std::move(arguments)] {
    if (!RunTool(arguments))
      FailRun(arguments[0] + " failed");
  };
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  InstallAudioFormats();
  if (!EnsureMp3EncoderLoaded()) {
    std::fprintf(stderr, "no MP3 encoder library\n");
    return 1;
  }
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  const std::string wave = WriteLongWave(folder.path(), IsSmokeRun() ? 1 : 10).toStdString();
  const std::vector<float> samples = FloatsOfWave(QString::fromStdString(wave));
  const auto path = [&folder](const char* name) { return QDir(folder.path()).filePath(name).toStdString(); };

  TMp3EncoderSettings vada;
  vada.bitRate = 192000; // the "Fastest" method: the "vada" library codes at LAME's quality 7, joint stereo
  TMp3EncoderSettings lame = vada;
  lame.encoder = EMp3Encoder::kLame;
  lame.stereoMode = 3;
  TCodec mp3Vada{BenchFormatRecord(RegisterMp3Format), vada.ToBlock()};
  TCodec mp3Lame{mp3Vada.format, lame.ToBlock()};
  TAacEncoderSettings aacSettings;
  aacSettings.bitRate = 192000;
  TCodec aac{BenchFormatRecord(RegisterAacFormat), aacSettings.ToBlock()};
  TAacEncoderSettings goodSettings = aacSettings;
  goodSettings.quality = 1; // the searching coder, ffmpeg's default
  TCodec aacGood{aac.format, goodSettings.ToBlock()};

  TBenchMemory mp3File = EncodeThroughSlots(mp3Vada, samples);
  TBenchMemory aacFile = EncodeThroughSlots(aac, samples);
  const std::string ourMp3 = path("ours.mp3"), ourAac = path("ours.m4a");
  WriteFile(QString::fromStdString(ourMp3), mp3File);
  WriteFile(QString::fromStdString(ourAac), aacFile);

  PrintRatioHeader("(median)");
  const auto encodeWith = [&samples](const TCodec& codec) {
    return [&codec, &samples] { EncodeThroughSlots(codec, samples); };
  };
  const auto lameTool =
      Tool({"lame", "--silent", "--cbr", "-b", "192", "-q", "7", "-m", "j", wave, path("lame.mp3")});
  PrintRatioRow("MP3 encode, vada back end / lame", TimePaired(encodeWith(mp3Vada), lameTool, kRuns), kAim);
  // The LAME back end's "Fastest" method leaves LAME's quality at its own
  // default, as the tool does, and codes without the bit reservoir.
  const auto lameToolNoReservoir =
      Tool({"lame", "--silent", "--cbr", "-b", "192", "-m", "j", "--nores", wave, path("lame-nores.mp3")});
  PrintRatioRow("MP3 encode, LAME back end / lame",
                TimePaired(encodeWith(mp3Lame), lameToolNoReservoir, kRuns), kAim);
  PrintRatioRow("MP3 decode / mpg123",
                TimePaired([&] { DecodeThroughSlots(mp3Vada, mp3File); },
                           Tool({"mpg123", "-q", "-e", "f32", "-w", "/dev/null", ourMp3}), kRuns),
                kAim);
  PrintRatioRow("AAC encode (MPEG-4) / ffmpeg",
                TimePaired(encodeWith(aac),
                           Tool({"ffmpeg", "-v", "error", "-y", "-i", wave, "-c:a", "aac", "-b:a", "192k",
                                 "-aac_coder", "fast", path("ffmpeg.m4a")}),
                           kRuns),
                kAim);
  PrintRatioRow("AAC encode, good quality / ffmpeg",
                TimePaired(encodeWith(aacGood),
                           Tool({"ffmpeg", "-v", "error", "-y", "-i", wave, "-c:a", "aac", "-b:a", "192k",
                                 path("ffmpeg-good.m4a")}),
                           kRuns),
                kAim);
  PrintRatioRow("AAC decode / ffmpeg",
                TimePaired([&] { DecodeThroughSlots(aac, aacFile); },
                           Tool({"ffmpeg", "-v", "error", "-y", "-i", ourAac, "-f", "f32le", "/dev/null"}),
                           kRuns),
                kAim);
  return BenchExitStatus();
}
