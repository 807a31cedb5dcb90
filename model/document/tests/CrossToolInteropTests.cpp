// Three independent readers judge every file written here, and files that
// two independent writers make are read here: libsndfile (through its C
// API), ffmpeg and sox must see the samples this program sees, in every
// stored format and at every channel count. Every file is made by the
// test; a tool that is missing skips its part.
#include "foundation/core/TFile.h"
#include "model/audio/SampleConversion.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/document/tests/SavedFileReading.h"
#include "model/file/EAudioFileType.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/WaveFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sndfile.h>

namespace {

using savedfiles::FfmpegSamples;

bool Have(const char* program)
{
  return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

// Every sample of the file as a document reads it, interleaved.
std::vector<float> ReadHere(const QString& path)
{
  const WaveTestAudio::TChannels channels = WaveTestAudio::ReadAudioFile(path);
  std::vector<float> interleaved;
  for (size_t i = 0; !channels.empty() && i < channels[0].size(); ++i)
    for (const auto& channel : channels)
      interleaved.push_back(channel[i]);
  return interleaved;
}

// The samples as sox reads them (32-bit float); empty when it refuses.
std::vector<float> SoxSamples(const QString& path)
{
  QProcess sox;
  sox.start(QStringLiteral("sox"), {"-V1", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-"});
  if (!sox.waitForFinished(60000) || sox.exitCode() != 0)
    return {};
  const QByteArray bytes = sox.readAllStandardOutput();
  std::vector<float> samples(size_t(bytes.size()) / 4);
  std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
  return samples;
}

// Writes a sine per channel (each its own pitch) through the writer of saves.
QString WriteHere(const QString& path, int type, int formatId, int32_t code, int channels)
{
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = type;
  request.format.formatId = formatId;
  request.pattern = TSamplePattern(code, channels, true, 44100);
  request.frames = 777;
  auto done = std::make_shared<int64_t>(0);
  const auto sine = [done, channels](double* const* buffers, int64_t, int64_t frames) {
    const int64_t count = std::min<int64_t>(frames, 777 - *done);
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < count; ++i)
        buffers[c][i] = 0.8 * std::sin(double(*done + i) * 0.01 * (c + 1));
    *done += count;
    return count;
  };
  EXPECT_TRUE(TSafeAudioFileWriter::Write(request, {}, {}, {sine, {}}));
  return path;
}

// Interleaved samples as libsndfile reads them; empty when it refuses.
std::vector<double> SndfileSamples(const QString& path, int* channels = nullptr)
{
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (!file)
    return {};
  std::vector<double> samples(size_t(info.frames * info.channels));
  const sf_count_t read = sf_readf_double(file, samples.data(), info.frames);
  sf_close(file);
  samples.resize(size_t(read * info.channels));
  if (channels)
    *channels = info.channels;
  return samples;
}

template <typename TJudged>
void ExpectSame(const std::vector<float>& ours, const std::vector<TJudged>& theirs, double tolerance,
                const std::string& what)
{
  ASSERT_EQ(ours.size(), theirs.size()) << what;
  size_t mismatches = 0;
  for (size_t i = 0; i < ours.size(); ++i)
    if (std::abs(double(ours[i]) - double(theirs[i])) > tolerance && ++mismatches < 4)
      ADD_FAILURE() << what << ", sample " << i << ": " << ours[i] << " here, " << theirs[i] << " there";
  EXPECT_EQ(mismatches, 0u) << what;
}

struct TFormat
{
  const char* name;
  int type;
  int formatId;
  int32_t code;
  int maxChannels;
  // How far the float samples read here may lie from a reader that works in
  // 64 bits: 0 up to 24 bits, the float rounding beyond.
  double tolerance;
};

const TFormat kFormats[] = {
    {"u8", kFileTypeWave, kFileTypeWave, kFormatUnsigned8, 16, 0},
    {"s16", kFileTypeWave, kFileTypeWave, kFormatInt16LE, 16, 0},
    {"s20", kFileTypeWave, kFileTypeWave, kFormatInt20LE, 16, 0},
    {"s24", kFileTypeWave, kFileTypeWave, kFormatInt24LE, 16, 0},
    {"s24in32", kFileTypeWave, kFileTypeWave, kFormatInt24In32LE, 16, 0},
    {"s32", kFileTypeWave, kFileTypeWave, kFormatInt32LE, 16, 1e-7},
    {"f32", kFileTypeWave, kFileTypeWave, kFormatFloat32LE, 16, 0},
    {"f64", kFileTypeWave, kFileTypeWave, kFormatFloat64LE, 16, 1e-7},
    {"ulaw", kFileTypeWave, kFileTypeUlaw, kFormatUlaw8, 16, 0},
    {"alaw", kFileTypeWave, kFileTypeAlaw, kFormatAlaw8, 16, 0},
    {"au-s16", kFileTypeAu, kFileTypeAu, kFormatInt16BE, 2, 0},
    {"au-s24", kFileTypeAu, kFileTypeAu, kFormatInt24BE, 2, 0},
    {"au-ulaw", kFileTypeAu, kFileTypeAu, kFormatUlaw8, 2, 0},
};

constexpr int kChannelCounts[] = {1, 2, 3, 4, 6, 8, 16};

// How far a sample read back may lie from the sine written: the step of
// the stored format.
double WrittenStep(const TFormat& format)
{
  if (format.code == kFormatUlaw8 || format.code == kFormatAlaw8)
    return 0.04;
  return format.code == kFormatUnsigned8 ? 1.0 / 64 : 1e-4;
}

// The samples read here are the sine each channel was written with.
void ExpectTheWrittenSine(const std::vector<float>& ours, const TFormat& format, int channels)
{
  const double step = WrittenStep(format);
  for (size_t i = 0; i < ours.size(); i += 37)
    ASSERT_NEAR(ours[i],
                0.8 * std::sin(double(i / size_t(channels)) * 0.01 * double(i % size_t(channels) + 1)), step)
        << "sample " << i;
}

} // namespace

TEST(CrossToolInterop, IndependentReadersSeeWhatIsWrittenHere)
{
  InstallAudioFormats();
  WaveTestAudio::TScriptedMessages messages;
  WaveTestAudio::TCleanup cleanup;
  QTemporaryDir folder;
  const bool ffmpeg = Have("ffmpeg");
  const bool sox = Have("sox");
  for (const TFormat& format : kFormats) {
    for (int channels : kChannelCounts) {
      if (channels > format.maxChannels)
        continue;
      const std::string what = std::string(format.name) + ", " + std::to_string(channels) + " channels";
      SCOPED_TRACE(what);
      const QString path = WriteHere(folder.filePath(QStringLiteral("out-%1-%2.%3")
                                                         .arg(QLatin1String(format.name))
                                                         .arg(channels)
                                                         .arg(format.type == kFileTypeAu ? "au" : "wav")),
                                     format.type, format.formatId, format.code, channels);
      const std::vector<float> ours = ReadHere(path);
      ASSERT_EQ(ours.size(), size_t(777 * channels));
      ExpectTheWrittenSine(ours, format, channels);
      ExpectSame(ours, SndfileSamples(path), format.tolerance, what + " (libsndfile)");
      // ffmpeg takes 24 valid bits in 32-bit containers for its 24-bit
      // float codec, whoever wrote the file: it cannot judge them.
      if (ffmpeg && format.code != kFormatInt24In32LE)
        ExpectSame(ours, FfmpegSamples(path), format.tolerance, what + " (ffmpeg)");
      // sox carries 32-bit integers: everything wider than 24 bits comes
      // back within its rounding. It reads no samples that leave bits of
      // their container unused (20 in 24, 24 in 32).
      const bool padded = format.code == kFormatInt20LE || format.code == kFormatInt24In32LE;
      if (sox && !padded)
        ExpectSame(ours, SoxSamples(path), format.tolerance > 0 || format.code == kFormatFloat32LE ? 1e-7 : 0,
                   what + " (sox)");
    }
  }
}

namespace {

// Writes a sine per channel with libsndfile in its format; the path.
QString WriteWithSndfile(const QString& path, int format, int channels)
{
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  info.samplerate = 44100;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!file) {
    ADD_FAILURE() << "libsndfile cannot write " << path.toStdString() << ": " << sf_strerror(nullptr);
    return path;
  }
  std::vector<double> samples(size_t(999 * channels));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.7 * std::sin(double(i / size_t(channels)) * 0.013 * double(i % size_t(channels) + 1));
  sf_writef_double(file, samples.data(), 999);
  sf_close(file);
  return path;
}

// Runs ffmpeg with the arguments, its output into the file.
bool RunFfmpeg(const QStringList& arguments, const QString& output = {})
{
  QProcess ffmpeg;
  if (!output.isEmpty())
    ffmpeg.setStandardOutputFile(output);
  ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
  return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

} // namespace

// Files of libsndfile and ffmpeg, RF64 and AU of unknown length (written
// to a pipe) among them, read here with the samples libsndfile reads.
TEST(CrossToolInterop, FilesOfOtherToolsAreReadAsTheyRead)
{
  InstallAudioFormats();
  WaveTestAudio::TScriptedMessages messages;
  WaveTestAudio::TCleanup cleanup;
  QTemporaryDir folder;
  struct TMade
  {
    QString path;
    double tolerance;
  };
  std::vector<TMade> made;
  const struct
  {
    const char* name;
    int format;
    double tolerance;
  } sndfileFormats[] = {
      {"u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 0},    {"s16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0},
      {"s24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 0},   {"s32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1e-7},
      {"f32", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0},    {"f64", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1e-7},
      {"ulaw", SF_FORMAT_WAV | SF_FORMAT_ULAW, 0},    {"alaw", SF_FORMAT_WAV | SF_FORMAT_ALAW, 0},
      {"x16", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 0}, {"xf64", SF_FORMAT_WAVEX | SF_FORMAT_DOUBLE, 1e-7},
      {"rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_24, 0}, {"au16", SF_FORMAT_AU | SF_FORMAT_PCM_16, 0},
      {"au24", SF_FORMAT_AU | SF_FORMAT_PCM_24, 0},   {"auulaw", SF_FORMAT_AU | SF_FORMAT_ULAW, 0},
  };
  for (const auto& format : sndfileFormats)
    for (int channels : {1, 2, 6}) {
      const bool au = (format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_AU;
      if (au && channels > 2)
        continue;
      made.push_back({WriteWithSndfile(folder.filePath(QStringLiteral("sf-%1-%2.%3")
                                                           .arg(QLatin1String(format.name))
                                                           .arg(channels)
                                                           .arg(au ? "au" : "wav")),
                                       format.format, channels),
                      format.tolerance});
    }
  if (Have("ffmpeg")) {
    const QString source = made.front().path;
    const struct
    {
      const char* name;
      QStringList arguments;
      bool pipe;
      double tolerance;
    } ffmpegFiles[] = {
        {"ff-s16-6.wav", {"-ac", "6", "-c:a", "pcm_s16le"}, false, 0},
        {"ff-s32.wav", {"-c:a", "pcm_s32le"}, false, 1e-7},
        {"ff-f64-3.wav", {"-ac", "3", "-c:a", "pcm_f64le"}, false, 1e-7},
        {"ff-rf64.wav", {"-c:a", "pcm_s24le", "-rf64", "always"}, false, 0},
        {"ff-pipe.au", {"-c:a", "pcm_s16be", "-f", "au"}, true, 0},
    };
    for (const auto& file : ffmpegFiles) {
      const QString path = folder.filePath(QLatin1String(file.name));
      QStringList arguments = QStringList{"-i", source} + file.arguments;
      arguments << (file.pipe ? QStringLiteral("-") : path);
      ASSERT_TRUE(RunFfmpeg(arguments, file.pipe ? path : QString())) << file.name;
      made.push_back({path, file.tolerance});
    }
  }
  for (const TMade& file : made) {
    const std::string what = QFileInfo(file.path).fileName().toStdString();
    SCOPED_TRACE(what);
    const std::vector<double> judged = SndfileSamples(file.path);
    ASSERT_FALSE(judged.empty());
    ExpectSame(ReadHere(file.path), judged, file.tolerance, what);
  }
}

namespace {

// The Wave formats of the table, as a format preset writes them.
TAudioFileFormatConfig WavePreset(const TFormat& format, int channels)
{
  TAudioFileFormatConfig preset(TSamplePattern(format.code, channels, true, 44100), false);
  preset.SetFileType(kFileTypeWave);
  preset.SetFormat(format.formatId);
  preset.SetBits(TSamplePattern(format.code, channels, true, 44100).Format().GetSignedBits());
  return preset;
}

// Writes 777 frames of a sine per channel the way a recording does: through
// the file output task, its length not known when the file is created.
QString RecordHere(const QString& path, const TFormat& format, int channels)
{
  TFileOutputTask task(false, TSamplePattern(kFormatFloat32LE, channels, true, 44100),
                       WavePreset(format, channels), QStringLiteral("take"), nullptr, 0, -1, 0,
                       TFileName(path), nullptr, 0);
  std::vector<std::vector<float>> buffers(size_t(channels), std::vector<float>(777));
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c) {
    for (int i = 0; i < 777; ++i)
      buffers[size_t(c)][size_t(i)] = float(0.8 * std::sin(double(i) * 0.01 * (c + 1)));
    pointers.push_back(buffers[size_t(c)].data());
  }
  EXPECT_TRUE(task.Write(pointers.data(), 300));
  const float* rest[64];
  for (int c = 0; c < channels; ++c)
    rest[c] = pointers[size_t(c)] + 300;
  EXPECT_TRUE(task.Write(rest, 477));
  EXPECT_TRUE(task.Finish(true, nullptr, false));
  return path;
}

} // namespace

// A recording keeps room for ds64 in a "JUNK" chunk: below 4 GiB it is a
// plain Wave file that every reader takes as it takes any other.
TEST(CrossToolInterop, RecordingsKeepRoomForRf64AndReadAsPlainWave)
{
  InstallAudioFormats();
  WaveTestAudio::TScriptedMessages messages;
  WaveTestAudio::TCleanup cleanup;
  QTemporaryDir folder;
  const bool ffmpeg = Have("ffmpeg");
  for (const TFormat& format : kFormats) {
    // A format preset names bits, not containers: it records no 24 bits in 32.
    if (format.type != kFileTypeWave || format.code == kFormatInt24In32LE)
      continue;
    for (int channels : {1, 2, 6, 8}) {
      const std::string what = std::string(format.name) + ", " + std::to_string(channels) + " channels";
      SCOPED_TRACE(what);
      const QString path = RecordHere(
          folder.filePath(QStringLiteral("take-%1-%2.wav").arg(QLatin1String(format.name)).arg(channels)),
          format, channels);
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray head = file.read(20);
      EXPECT_EQ(head.left(4), QByteArray("RIFF"));
      EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + 4), quint32(file.size() - 8));
      EXPECT_EQ(head.mid(12, 8), QByteArray("JUNK\x1C\0\0\0", 8));
      const std::vector<float> ours = ReadHere(path);
      ASSERT_EQ(ours.size(), size_t(777 * channels));
      ExpectTheWrittenSine(ours, format, channels);
      ExpectSame(ours, SndfileSamples(path), format.tolerance, what + " (libsndfile)");
      if (ffmpeg)
        ExpectSame(ours, FfmpegSamples(path), format.tolerance, what + " (ffmpeg)");
    }
  }
}

namespace {

// The last frames of a file past 4 GiB, interleaved, as libsndfile reads
// them; its container and frame count go to the out values.
std::vector<double> SndfileTail(const QString& path, int64_t frames, int* container, int64_t* total)
{
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (!file)
    return {};
  *container = info.format & SF_FORMAT_TYPEMASK;
  *total = info.frames;
  std::vector<double> samples(size_t(frames * info.channels));
  sf_count_t read = 0;
  if (sf_seek(file, info.frames - frames, SEEK_SET) >= 0)
    read = sf_readf_double(file, samples.data(), frames);
  sf_close(file);
  samples.resize(size_t(read * info.channels));
  return samples;
}

double TailSample(int channel, int64_t frame)
{
  return 0.7 * std::sin(double(frame) * 0.02 * (channel + 1));
}

// The tail of a file of `seconds` seconds and then kTailFrames frames: the
// stored bytes of its sine, one sample per channel per frame.
constexpr int64_t kTailFrames = 480;
constexpr int kRate = 8000;

QByteArray TailBytes(const TSamplePattern& pattern)
{
  const int channels = pattern.GetChannelCount();
  std::vector<std::vector<double>> buffers(size_t(channels), std::vector<double>(size_t(kTailFrames), 0.0));
  std::vector<const double*> pointers;
  for (int c = 0; c < channels; ++c) {
    for (int64_t i = 0; i < kTailFrames; ++i)
      buffers[size_t(c)][size_t(i)] = TailSample(c, i);
    pointers.push_back(buffers[size_t(c)].data());
  }
  QByteArray bytes(int(kTailFrames * pattern.GetBytesPerFrame()), '\0');
  ConvertFromDouble(pointers.data(), channels, kTailFrames, bytes.data(), pattern.GetFormatCode());
  WaveFormat::ToStoredSamples(bytes.data(), kTailFrames * channels, pattern.GetFormatCode());
  return bytes;
}

// Whole seconds whose audio passes 4 GiB.
int64_t SecondsPastFourGib(int frameBytes)
{
  const int64_t perSecond = int64_t(kRate) * frameBytes;
  return (int64_t(1) << 32) / perSecond + 1;
}

// libsndfile and ffmpeg read the tail of the RF64 file channel by channel.
void ExpectRf64Tail(const QString& path, const TFormat& format, int channels, int64_t seconds)
{
  const int64_t frames = seconds * kRate + kTailFrames;
  const double step = WrittenStep(format);
  int container = 0;
  int64_t total = 0;
  const std::vector<double> sndfile = SndfileTail(path, kTailFrames, &container, &total);
  EXPECT_EQ(container, SF_FORMAT_RF64) << "libsndfile";
  EXPECT_EQ(total, frames) << "libsndfile";
  ASSERT_EQ(sndfile.size(), size_t(kTailFrames * channels)) << "libsndfile";
  for (size_t i = 0; i < sndfile.size(); ++i)
    ASSERT_NEAR(sndfile[i], TailSample(int(i % size_t(channels)), int64_t(i / size_t(channels))), step)
        << "libsndfile, sample " << i;
  if (Have("ffmpeg") && format.code != kFormatInt24In32LE) {
    const std::vector<double> decoded = FfmpegSamples(path, {"-ss", QString::number(seconds)});
    ASSERT_EQ(decoded.size(), sndfile.size()) << "ffmpeg";
    for (size_t i = 0; i < decoded.size(); ++i)
      ASSERT_NEAR(decoded[i], sndfile[i], format.tolerance) << "ffmpeg, sample " << i;
  }
}

} // namespace

// Sparse Wave files past 4 GiB in every stored format and at 1, 2, 6 and 8
// channels, planned so or grown so: libsndfile and ffmpeg take them as RF64
// and read their last frames as written. Only the header and the tail take
// disk space where the file system allows it, so this runs under the slow
// label.
TEST(CrossToolInteropSlow, Rf64FilesPastFourGibReadAsTheyAreWritten)
{
  if (qEnvironmentVariableIsEmpty("SONMIRA_SLOW_TESTS"))
    GTEST_SKIP() << "runs under the slow label";
  InstallAudioFormats();
  WaveTestAudio::TScriptedMessages messages;
  QTemporaryDir folder;
  int index = 0;
  for (const TFormat& format : kFormats) {
    if (format.type != kFileTypeWave)
      continue;
    for (int channels : {1, 2, 6, 8}) {
      const bool grows = ++index % 2 == 0;
      const std::string what = std::string(format.name) + ", " + std::to_string(channels) + " channels" +
                               (grows ? ", grown" : ", planned");
      SCOPED_TRACE(what);
      const TSamplePattern pattern(format.code, channels, true, kRate);
      const int64_t seconds = SecondsPastFourGib(pattern.GetBytesPerFrame());
      const int64_t frames = seconds * kRate + kTailFrames;
      const QString path = folder.filePath(QStringLiteral("large.wav"));
      TAudioFileCreateRequest request;
      request.formatId = format.formatId;
      request.writeMetadata = format.formatId != kFileTypeWave; // the fact chunk
      request.lengthUnknown = grows;
      int64_t planned = grows ? 0 : frames;
      std::unique_ptr<TAudioFile> file(
          TAudioFile::CreateForWriting(TFileName(path), request, pattern, nullptr, {}, planned));
      file->OpenFile(EAudioFileKind::kUnset, TFileName(path), TFile::kReadWrite);
      const QByteArray tail = TailBytes(pattern);
      const int64_t dataBytes = frames * pattern.GetBytesPerFrame();
      ASSERT_TRUE(file->GetFile()->WriteAt(file->GetDataOffset() + dataBytes - tail.size(), tail.constData(),
                                           tail.size()));
      ASSERT_TRUE(file->FinishHeader(dataBytes, frames));
      file.reset();
      auto reread =
          std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
      ASSERT_TRUE(reread);
      EXPECT_EQ(reread->GetFrameCount(), frames);
      EXPECT_EQ(reread->GetChannelCount(), channels);
      reread.reset();
      ExpectRf64Tail(path, format, channels, seconds);
      QFile::remove(path);
    }
  }
}

// A recording that really passes 4 GiB (written whole, not sparse) is
// finished as RF64, and libsndfile and ffmpeg read it to its end. The file
// is removed as soon as it is judged.
TEST(CrossToolInteropSlow, ARecordingPastFourGibIsFinishedAsRf64)
{
  if (qEnvironmentVariableIsEmpty("SONMIRA_SLOW_TESTS"))
    GTEST_SKIP() << "runs under the slow label";
  InstallAudioFormats();
  WaveTestAudio::TScriptedMessages messages;
  WaveTestAudio::TCleanup cleanup;
  QTemporaryDir folder;
  const TFormat& format = kFormats[1]; // 16-bit
  ASSERT_EQ(format.code, kFormatInt16LE);
  const int channels = 2;
  const TSamplePattern pattern(format.code, channels, true, kRate);
  const int64_t seconds = SecondsPastFourGib(pattern.GetBytesPerFrame());
  const int64_t frames = seconds * kRate + kTailFrames;
  const int64_t needed = frames * pattern.GetBytesPerFrame() + (int64_t(1) << 30);
  if (QStorageInfo(folder.path()).bytesAvailable() < needed)
    GTEST_SKIP() << "needs " << needed / (1 << 20) << " MiB of free disk space";
  const QString path = folder.filePath(QStringLiteral("long take.wav"));
  struct TRemove
  {
    QString path;
    ~TRemove() { QFile::remove(path); }
  } remove{path};
  {
    TAudioFileFormatConfig preset = WavePreset(format, channels);
    preset.SetSampleRate(kRate);
    TFileOutputTask task(false, TSamplePattern(kFormatFloat32LE, channels, true, kRate), preset,
                         QStringLiteral("take"), nullptr, 0, -1, 0, TFileName(path), nullptr, 0);
    // The stored samples go in as they are, in blocks of silence, then the tail.
    const int64_t blockFrames = int64_t(1) << 20;
    const QByteArray silence(int(blockFrames * pattern.GetBytesPerFrame()), '\0');
    int64_t written = 0;
    while (written < frames - kTailFrames) {
      const int64_t count = std::min(blockFrames, frames - kTailFrames - written);
      ASSERT_TRUE(task.WriteDirect(silence.constData(), count, format.code));
      written += count;
    }
    ASSERT_TRUE(task.WriteDirect(TailBytes(pattern).constData(), kTailFrames, format.code));
    ASSERT_TRUE(task.Finish(true, nullptr, false));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_GT(file.size(), 0xFFFFFFFFll);
  const QByteArray head = file.read(44);
  EXPECT_EQ(head.left(8), QByteArray("RF64\xFF\xFF\xFF\xFF", 8));
  EXPECT_EQ(qFromLittleEndian<quint64>(head.constData() + 20), quint64(file.size() - 8));
  file.close();
  ExpectRf64Tail(path, format, channels, seconds);
}

// A save of audio past 4 GiB through the writer of saves, which knows the
// length from the start: the file is RF64 from its creation on, and
// libsndfile and ffmpeg read its last frames as written. 64-bit float
// stereo, the fewest samples for the bytes. Removed as soon as it is judged.
TEST(CrossToolInteropSlow, ASavePastFourGibIsWrittenAsRf64)
{
  if (qEnvironmentVariableIsEmpty("SONMIRA_SLOW_TESTS"))
    GTEST_SKIP() << "runs under the slow label";
  InstallAudioFormats();
  WaveTestAudio::TScriptedMessages messages;
  WaveTestAudio::TCleanup cleanup;
  QTemporaryDir folder;
  const TFormat& format = kFormats[7]; // 64-bit float
  ASSERT_EQ(format.code, kFormatFloat64LE);
  const int channels = 2;
  TAudioWriteRequest request;
  request.pattern = TSamplePattern(format.code, channels, true, kRate);
  const int64_t seconds = SecondsPastFourGib(request.pattern.GetBytesPerFrame());
  request.frames = seconds * kRate + kTailFrames;
  const int64_t needed = request.frames * request.pattern.GetBytesPerFrame() + (int64_t(1) << 30);
  if (QStorageInfo(folder.path()).bytesAvailable() < needed)
    GTEST_SKIP() << "needs " << needed / (1 << 20) << " MiB of free disk space";
  request.destination = TFileName(folder.filePath(QStringLiteral("long mix.wav")));
  struct TRemove
  {
    QString path;
    ~TRemove() { QFile::remove(path); }
  } remove{request.destination.qString()};
  // Silence, then the tail's sine.
  auto done = std::make_shared<int64_t>(0);
  const int64_t tailStart = seconds * kRate;
  const auto source = [done, tailStart, &request](double* const* buffers, int64_t, int64_t frames) {
    const int64_t count = std::min<int64_t>(frames, request.frames - *done);
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < count; ++i)
        buffers[c][i] = *done + i < tailStart ? 0.0 : TailSample(c, *done + i - tailStart);
    *done += count;
    return count;
  };
  ASSERT_TRUE(TSafeAudioFileWriter::Write(request, {}, {}, {source, {}}));
  QFile file(request.destination.qString());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(4), QByteArray("RF64"));
  file.close();
  ExpectRf64Tail(request.destination.qString(), format, channels, seconds);
}

namespace {

// What the program prints about the file, standard error after standard
// output; empty when it does not run.
QString Report(const char* program, const QStringList& arguments)
{
  QProcess process;
  process.start(QLatin1String(program), arguments);
  if (!process.waitForFinished(60000))
    return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
}

// What libsndfile's file report finds amiss ("**** ..." lines). An odd
// "data" size is none of it: the format pads the chunk, not its size.
QStringList SndfileComplaints(const QString& report)
{
  QStringList complaints;
  for (const QString& line : report.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("***")) && !line.contains(QLatin1String("even number of bytes")))
      complaints << line;
  return complaints;
}

// sox's warnings and failures about the file.
QStringList SoxComplaints(const QString& path)
{
  QStringList complaints;
  for (const QString& line : Report("soxi", {"-V3", path}).split(QLatin1Char('\n')))
    if (line.contains(QLatin1String(" WARN ")) || line.contains(QLatin1String(" FAIL ")))
      complaints << line.mid(line.indexOf(QLatin1Char(' ')));
  return complaints;
}

} // namespace

// Every header written here is complete by the judgement of two readers of
// their own: libsndfile's file report names nothing amiss (a float or
// extensible record without a 'fact' chunk was), and sox says no more than
// it says of libsndfile's own file of the same layout (it warns about every
// extensible float record, whoever wrote it).
TEST(CrossToolInterop, IndependentReadersFindTheWrittenHeadersComplete)
{
  if (!Have("sndfile-info") || !Have("soxi"))
    GTEST_SKIP() << "sndfile-info or soxi is not installed";
  InstallAudioFormats();
  WaveTestAudio::TScriptedMessages messages;
  WaveTestAudio::TCleanup cleanup;
  QTemporaryDir folder;
  const struct
  {
    const char* name;
    int32_t code;
    int sndfileFormat;
  } codes[] = {{"s16", kFormatInt16LE, SF_FORMAT_PCM_16},
               {"s24", kFormatInt24LE, SF_FORMAT_PCM_24},
               {"s32", kFormatInt32LE, SF_FORMAT_PCM_32},
               {"f32", kFormatFloat32LE, SF_FORMAT_FLOAT},
               {"f64", kFormatFloat64LE, SF_FORMAT_DOUBLE}};
  for (const auto& code : codes) {
    for (int channels : {1, 2, 6, 8}) {
      const std::string what = std::string(code.name) + ", " + std::to_string(channels) + " channels";
      SCOPED_TRACE(what);
      const QString name = QStringLiteral("%1-%2").arg(QLatin1String(code.name)).arg(channels);
      const QString path =
          WriteHere(folder.filePath(name + ".wav"), kFileTypeWave, kFileTypeWave, code.code, channels);
      const QString report = Report("sndfile-info", {path});
      EXPECT_TRUE(report.contains(QLatin1String("Frames      : 777"))) << report.toStdString();
      if (IsFloatCode(code.code) || channels > 2) {
        EXPECT_TRUE(report.contains(QLatin1String("frames  : 777"))) << "no 'fact' frame count\n"
                                                                     << report.toStdString();
      }
      EXPECT_EQ(SndfileComplaints(report), QStringList()) << report.toStdString();

      const QString theirs =
          WriteWithSndfile(folder.filePath(name + "-sndfile.wav"),
                           (channels > 2 ? SF_FORMAT_WAVEX : SF_FORMAT_WAV) | code.sndfileFormat, channels);
      EXPECT_TRUE(Report("soxi", {path}).contains(QLatin1String("777 samples")));
      const QStringList theirComplaints = SoxComplaints(theirs);
      for (const QString& complaint : SoxComplaints(path))
        EXPECT_TRUE(theirComplaints.contains(complaint)) << complaint.toStdString();
    }
  }
}
