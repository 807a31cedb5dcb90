/*
 * Lets codec tests drive a format's slots against a byte array in memory and judge the result by
 * samples, by tone or with an outside tool. The host table from MemoryHost takes a TMemoryFile
 * pointer as its handle, so FilledRecord registers a format with that table and the decode and
 * encode helpers then pass the address of a TMemoryFile as source or writer. Blobs that cross this
 * border come from malloc and go back through free, the same pair the table publishes. Tool output
 * is read as raw 16-bit samples, so it lands in the same interleaved vector that the slots fill.
 */
#include "model/codecs/tests/CodecTestSupport.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

TTestEnvironment::EApplicationKind TestApplicationKind()
{
  return TTestEnvironment::kGuiApplication; // the settings dialogs
}

namespace {

// There are no short reads: a request that passes the end by one byte fails whole and leaves the
// buffer untouched. With 10 bytes stored, position 8 and length 2 succeeds, length 3 gives -1.
int32_t MemoryRead(FIO_TSource source, int64_t position, void* buffer, int32_t length)
{
  auto* file = static_cast<TMemoryFile*>(source);
  if (!file || file->failReads || position < 0 || length < 0 || position + length > file->bytes.size())
    return -1;
  std::memcpy(buffer, file->bytes.constData() + position, size_t(length));
  return 0;
}

// A write may land anywhere, so an encoder can go back and patch its header. With 100 bytes
// stored, 8 bytes at 96 grow the array to 104, while 4 bytes at 40 only change content.
int32_t MemoryWrite(void* writer, int64_t position, const void* data, int32_t length)
{
  auto* file = static_cast<TMemoryFile*>(writer);
  if (!file || file->failWrites || position < 0)
    return -1;
  // An empty write ends here, before data is looked at, and does not extend the array even when
  // position lies past its end.
  if (length == 0)
    return 0;
  if (file->bytes.size() < position + length)
    file->bytes.resize(int(position + length));
  std::memcpy(file->bytes.data() + position, data, size_t(length));
  return 0;
}

// A null handle gives -1, which keeps it apart from an empty file's 0. failReads is not consulted,
// so a codec still learns the size of a file it cannot read.
int64_t MemorySize(FIO_TSource source)
{
  return source ? static_cast<TMemoryFile*>(source)->bytes.size() : -1;
}

// On 1 the six floats are written to loudness, which must have room for them. On 0 neither output
// is touched.
int32_t MemoryReplayGain(void* writer, float* loudness, FIO_TBytes* outputName)
{
  const auto* file = static_cast<TMemoryFile*>(writer);
  if (!file || !file->replayGain)
    return 0;
  std::copy(file->replayGain->begin(), file->replayGain->end(), loudness);
  outputName->size = int32_t(file->outputName.size());
  // The spare byte keeps the request above zero, because malloc(0) may answer null. It is not
  // counted in size, and the receiver has to free the block.
  outputName->data = std::malloc(size_t(outputName->size) + 1);
  std::memcpy(outputName->data, file->outputName.constData(), size_t(outputName->size));
  return 1;
}

// The callback works on its own copy, so the encoder's text stays as it was; 0 means that the
// original still holds and resolved was not written.
int32_t MemoryResolveText(void* writer, const FIO_TBytes* text, FIO_TBytes* resolved)
{
  const auto* file = static_cast<TMemoryFile*>(writer);
  if (!file || !file->resolveText)
    return 0;
  QByteArray bytes(static_cast<const char*>(text->data), text->size);
  if (!file->resolveText(bytes))
    return 0;
  resolved->size = int32_t(bytes.size());
  resolved->data = std::malloc(size_t(bytes.size()) + 1);
  std::memcpy(resolved->data, bytes.constData(), size_t(bytes.size()));
  return 1;
}

void* MemoryAllocate(int32_t size, int32_t zero)
{
  return zero ? std::calloc(1, size_t(size)) : std::malloc(size_t(size));
}

} // namespace

// The table is a static that lives until the program ends, so a codec may keep the pointer it gets
// at registration.
const FIO_THostInfo& MemoryHost()
{
  // The entries are matched by position, so they must stand in the order in which FIO_THostInfo
  // declares its fields.
  static const FIO_THostInfo host{9,
                                  0,
                                  35,
                                  642,
                                  MemoryRead,
                                  MemoryWrite,
                                  MemorySize,
                                  nullptr,
                                  MemoryAllocate,
                                  [](void* block, int32_t size) { return std::realloc(block, size_t(size)); },
                                  std::free,
                                  0,
                                  MemoryReplayGain,
                                  MemoryResolveText};
  return host;
}

// Channel c runs at hz * (1 + 0.5 * c), so the default gives 440, 660 and 880 Hz and swapped
// channels show up as a wrong frequency. Level must not exceed 1, or the values leave the 16-bit
// range.
std::vector<int16_t> SineInt16(int channels, int frames, int rate, double level, double hz)
{
  std::vector<int16_t> samples(size_t(channels) * size_t(frames));
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      samples[size_t(f) * channels + c] =
          int16_t(std::lround(level * 32767 * std::sin(2 * M_PI * hz * (1 + 0.5 * c) * f / rate)));
  return samples;
}

QByteArray NoiseBytes(int count, uint32_t seed)
{
  QByteArray bytes(count, '\0');
  for (char& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat quickly; the lowest
    // one merely alternates.
    b = char(seed >> 24);
  }
  return bytes;
}

// The first call makes the folder and later calls answer the same one, so tests that run in one
// process need different file names to keep their files apart.
QString CodecTestFolder()
{
  static const QString folder = TTestEnvironment::NewFolder(QStringLiteral("codecs"));
  return folder;
}

QString CodecTestPath(const QString& fileName)
{
  return QDir(CodecTestFolder()).filePath(fileName);
}

// A failed write is recorded as a test failure, but the path is answered all the same and the test
// goes on.
QString WriteCodecTestFile(const QString& fileName, const QByteArray& bytes)
{
  const QString path = CodecTestPath(fileName);
  EXPECT_TRUE(TTestEnvironment::WriteFile(path, bytes)) << path.toStdString();
  return path;
}

bool ToolInstalled(const QString& program)
{
  return !QStandardPaths::findExecutable(program).isEmpty();
}

// An odd last byte is dropped: 5 bytes give two samples.
std::vector<int16_t> SamplesOfRaw(const QByteArray& raw)
{
  std::vector<int16_t> samples(size_t(raw.size()) / 2);
  std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
  return samples;
}

// A tool that cannot start or runs longer than 60 seconds gives false without a recorded failure;
// a crash or a nonzero exit code also records its error output. Callers therefore have to look at
// the result.
bool RunTool(const QString& program, const QStringList& arguments, QByteArray* output)
{
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000))
    return false;
  // The output is handed over before the exit is judged, so a failed tool's partial output reaches
  // the caller too.
  if (output)
    *output = process.readAllStandardOutput();
  const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  if (!ok)
    ADD_FAILURE() << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return ok;
}

std::vector<int16_t> SoxDecodeInt16(const QString& path, const QStringList& inputOptions)
{
  QByteArray raw;
  QStringList arguments{QStringLiteral("-V1")};
  // Sox applies format options to the file named after them: inputOptions describe the input, the
  // later ones the raw output, and the last dash sends that to standard output.
  arguments << inputOptions << path << QStringList{QStringLiteral("-t"), QStringLiteral("raw"),
                                                   QStringLiteral("-e"), QStringLiteral("signed-integer"),
                                                   QStringLiteral("-b"), QStringLiteral("16"),
                                                   QStringLiteral("-L"), QStringLiteral("-")};
  if (!RunTool(QStringLiteral("sox"), arguments, &raw))
    return {};
  return SamplesOfRaw(raw);
}

std::vector<int16_t> FfmpegDecodeInt16(const QString& path)
{
  QByteArray raw;
  if (!RunTool(QStringLiteral("ffmpeg"),
               {"-v", "error", "-i", path, "-f", "s16le", "-acodec", "pcm_s16le", "-"}, &raw))
    return {};
  return SamplesOfRaw(raw);
}

std::vector<int16_t> OggdecDecodeInt16(const QString& path)
{
  QByteArray raw;
  // Raw output is asked for because a WAVE header in front would be read as samples.
  if (!RunTool(QStringLiteral("oggdec"), {"-Q", "-R", "-b", "16", "-e", "0", "-s", "1", "-o", "-", path},
               &raw))
    return {};
  return SamplesOfRaw(raw);
}

void ExpectSameToneInside(const std::vector<int16_t>& decoded, const std::vector<int16_t>& reference,
                          int channels, int rate, int edge, double levelDb)
{
  auto inside = [&](const std::vector<int16_t>& s) {
    const size_t skip = size_t(edge) * size_t(channels);
    // The ends are cut only when more than a third of the stream remains. With edge 1000 and two
    // channels, skip is 2000 values, so 6001 values are cut to 2001 and 6000 are compared whole.
    // Skip is a multiple of channels, which keeps channel 0 first.
    return s.size() > 3 * skip ? std::vector<int16_t>(s.begin() + ptrdiff_t(skip), s.end() - ptrdiff_t(skip))
                               : s;
  };
  const std::vector<int16_t> a = inside(decoded), b = inside(reference);
  for (int c = 0; c < channels; ++c) {
    const double hz = ZeroCrossingHz(b, channels, c, rate);
    EXPECT_NEAR(ZeroCrossingHz(a, channels, c, rate), hz, hz * 0.01) << "channel " << c;
    // Half the reference amplitude reads as about -6.02 dB. The ratio needs a reference that is
    // not silent.
    EXPECT_NEAR(20 * std::log10(RmsLevel(a, channels, c) / RmsLevel(b, channels, c)), 0, levelDb)
        << "channel " << c;
  }
}

QByteArray WaveFileOf(const void* formatRecord, int recordSize, const QByteArray& data, uint32_t frames)
{
  return TWaveFileBuilder()
      .FormatRecord(QByteArray(static_cast<const char*>(formatRecord), recordSize))
      .Fact(frames)
      .Data(data)
      .Bytes();
}

// Chunks may come in any order, and a repeated one replaces the earlier. Without a fact chunk the
// frame count stays 0.
bool SplitWaveFile(const QByteArray& file, QByteArray* format, int64_t* dataOffset, int64_t* dataLength,
                   uint32_t* factFrames)
{
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
    return false;
  bool haveFormat = false, haveData = false;
  *factFrames = 0;
  for (int64_t at = 12; at + 8 <= file.size();) {
    const QByteArray id = file.mid(int(at), 4);
    // The size is held in 64 bits, so a data chunk that claims 0xFFFFFFFF bytes moves the offset
    // past the end and stops the loop, while its length is cut to the bytes present.
    const int64_t size = qFromLittleEndian<quint32>(file.constData() + at + 4);
    if (id == "fmt ") {
      *format = file.mid(int(at + 8), int(size));
      haveFormat = true;
    } else if (id == "fact" && size >= 4) {
      *factFrames = qFromLittleEndian<quint32>(file.constData() + at + 8);
    } else if (id == "data") {
      *dataOffset = at + 8;
      *dataLength = std::min<int64_t>(size, file.size() - at - 8);
      haveData = true;
    }
    // Chunks are padded to an even length that size does not count: from 12, a size of 19 leads to
    // 12 + 8 + 19 + 1 = 40.
    at += 8 + size + (size & 1);
  }
  return haveFormat && haveData;
}

// A sine changes sign twice a period, hence the half: 880 crossings in 44100 frames at 44100 Hz
// give 440. With 4410 frames each crossing is worth 5 Hz, so short streams measure coarsely.
double ZeroCrossingHz(const std::vector<int16_t>& samples, int channels, int channel, int rate)
{
  int crossings = 0;
  const size_t frames = samples.size() / size_t(channels);
  for (size_t f = 1; f < frames; ++f)
    if ((samples[(f - 1) * channels + channel] < 0) != (samples[f * channels + channel] < 0))
      ++crossings;
  return frames ? crossings * 0.5 * rate / double(frames) : 0;
}

// A sine with a peak of 0.5 gives about 0.354, and an empty stream gives 0.
double RmsLevel(const std::vector<int16_t>& samples, int channels, int channel)
{
  double sum = 0;
  const size_t frames = samples.size() / size_t(channels);
  for (size_t f = 0; f < frames; ++f) {
    const double s = samples[f * channels + channel] / 32768.0;
    sum += s * s;
  }
  return frames ? std::sqrt(sum / double(frames)) : 0;
}

// The callback must offer exactly one format: index 0 answers 1 and index 1 answers 0. The second
// call gets its own record, so it cannot alter the one returned.
FIO_TFormatInfo FilledRecord(FIO_TInitPlugin callback)
{
  FIO_TFormatInfo record{};
  EXPECT_EQ(callback(0, &MemoryHost(), &record), 1);
  FIO_TFormatInfo second{};
  EXPECT_EQ(callback(1, &MemoryHost(), &second), 0);
  return record;
}

std::vector<int16_t> DecodeThroughSlots(const FIO_TFormatInfo& format, TMemoryFile& file,
                                        const TFIO_ContainerInfo& container, int request,
                                        TFIO_FileProperties* out)
{
  TFIO_FileProperties properties{};
  if (format.getProperties(&file, &properties, &container) != 0) {
    ADD_FAILURE() << "properties refused";
    return {};
  }
  // The properties are handed out before the decoder is made, so the caller sees them even when
  // that step fails.
  if (out)
    *out = properties;
  FIO_THandle decoder = format.initDecoding(&file, &properties, &container);
  if (!decoder) {
    ADD_FAILURE() << "no decoder";
    return {};
  }
  std::vector<int16_t> samples;
  std::vector<int16_t> block(size_t(request) * size_t(properties.channels));
  double progress = -1;
  for (;;) {
    const int32_t got = format.decode(decoder, block.data(), request, &progress, 0x7fffffff);
    if (got < 0) {
      ADD_FAILURE() << "decoding failed";
      // A failure drops the frames decoded so far, and leaving the loop by break still closes the
      // decoder.
      samples.clear();
      break;
    }
    if (got == 0)
      break;
    EXPECT_LE(got, request);
    samples.insert(samples.end(), block.begin(), block.begin() + ptrdiff_t(got) * properties.channels);
  }
  EXPECT_EQ(format.endDecoding(decoder), 0);
  return samples;
}

QByteArray EncodeThroughSlots(const FIO_TFormatInfo& format, TFIO_FileProperties& properties,
                              const std::vector<int16_t>& samples, int request)
{
  TMemoryFile output;
  FIO_TBytes error{};
  FIO_THandle encoder = format.initEncoding(&output, &properties, &error, nullptr);
  if (!encoder) {
    ADD_FAILURE() << "no encoder";
    return {};
  }
  const int channels = properties.channels;
  const int64_t frames = int64_t(samples.size()) / channels;
  int64_t at = 0;
  // The comparison is strict so that the final call gets frames whenever there are any. If all
  // offered frames are taken, 2000 frames at request 1000 make one call here and a last one with
  // 1000.
  while (frames - at > request) {
    int32_t taken = -1;
    int64_t position = 0;
    EXPECT_EQ(format.encode(encoder, samples.data() + at * channels, request, &taken, &position, &error), 0);
    EXPECT_GE(taken, 0);
    // An encoder may take fewer frames than offered; the rest is offered again in the next call.
    at += taken;
  }
  EXPECT_EQ(
      format.encode(encoder, samples.data() + at * channels, int32_t(frames - at), nullptr, nullptr, &error),
      0);
  int64_t length = -1;
  EXPECT_EQ(format.endEncoding(encoder, frames, &length, &error), 0);
  EXPECT_EQ(length, output.bytes.size());
  return output.bytes;
}

::testing::AssertionResult SameSamples(const std::vector<int16_t>& actual,
                                       const std::vector<int16_t>& expected)
{
  // With both ends given, mismatch stops at the shorter stream, so both iterators reach their ends
  // only when size and content agree.
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (a == actual.end() && e == expected.end())
    return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << actual.size() << " samples, expected " << expected.size();
  if (a != actual.end() && e != expected.end())
    failure << "; sample " << (a - actual.begin()) << " is " << *a << ", expected " << *e;
  return failure;
}

QByteArray DamagedCopy(const QByteArray& whole, uint32_t seed)
{
  QByteArray damaged = whole;
  const QByteArray noise = NoiseBytes(16, seed);
  // The first two noise bytes choose the new length: 0x12 and 0x34 make 4660, which cuts a file of
  // 1000 bytes to 660. The whole file must not be empty here, since its size is the divisor.
  if (seed % 2)
    damaged.truncate(int(uint32_t(uchar(noise[0]) << 8 | uchar(noise[1])) % uint32_t(whole.size())));
  // Noise bytes go in pairs, a place and a value. A place is at most 255 * 131 = 33405, so a
  // larger file is damaged near its start only, and two places may coincide.
  for (int k = 2; k < 10; k += 2)
    if (!damaged.isEmpty())
      damaged[int(uchar(noise[k]) * 131u % uint32_t(damaged.size()))] = noise[k + 1];
  return damaged;
}

// The base is zeroed first, so blobs not set here are null and both Set and the destructor can
// free them without a check.
TOwnedProperties::TOwnedProperties(int channelCount, int rate, const QByteArray& block,
                                   const QByteArray& metadataBlob)
    : TFIO_FileProperties{}
{
  channels = channelCount;
  sampleRate = rate;
  Set(encoderSettings, block);
  Set(metadata, metadataBlob);
}

TOwnedProperties::~TOwnedProperties()
{
  std::free(encoderSettings.data);
  std::free(metadata.data);
  std::free(extraMetadata.data);
  for (FIO_TBytes& text : tagTexts)
    std::free(text.data);
}

// A null array leaves the blob alone, while an empty one that is not null replaces it with size 0
// and a real pointer. The value must not refer to the old block, which is freed before the copy.
void TOwnedProperties::Set(FIO_TBytes& bytes, const QByteArray& value)
{
  if (value.isNull())
    return;
  std::free(bytes.data);
  bytes.data = std::malloc(size_t(value.size()) + 1);
  std::memcpy(bytes.data, value.constData(), size_t(value.size()));
  bytes.size = int32_t(value.size());
}

std::vector<float> FloatTone(int channels, int frames, int rate, double level)
{
  const std::vector<int16_t> tone = SineInt16(channels, frames, rate, level);
  std::vector<float> samples(tone.size());
  for (size_t i = 0; i < tone.size(); ++i)
    samples[i] = float(tone[i] / 32768.0);
  return samples;
}

// Clamping keeps 1.2 from wrapping and makes it 32767; -1 becomes -32767. FloatTone divides by
// 32768, so a round trip can lose one step: 10000 stays, 20000 returns as 19999.
std::vector<int16_t> ToInt16(const std::vector<float>& samples)
{
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
  return out;
}

// The nw=1 option drops the section lines around the entries. A failed run still answers whatever
// was printed.
QString Ffprobe(const QString& path, const char* entries)
{
  QByteArray out;
  RunTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", entries, "-of", "default=nw=1", path},
          &out);
  return QString::fromUtf8(out);
}
