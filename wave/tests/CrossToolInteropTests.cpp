// Three independent readers judge every file written here, and files that
// two independent writers make are read here: libsndfile (through its C
// API), ffmpeg and sox must see the samples this program sees, in every
// stored format and at every channel count. Every file is made by the
// test; a tool that is missing skips its part.
#include "audio/file/EAudioFileType.h"
#include "audio/file/TAudioFile.h"
#include "audio/formats/AudioFormats.h"
#include "wave/TSafeAudioFileWriter.h"
#include "wave/tests/GeneratedWaveFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sndfile.h>

namespace {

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
  const auto sine = [done, channels](double* const* buffers, int64_t frames) {
    const int64_t count = std::min<int64_t>(frames, 777 - *done);
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < count; ++i)
        buffers[c][i] = 0.8 * std::sin(double(*done + i) * 0.01 * (c + 1));
    *done += count;
    return count;
  };
  EXPECT_TRUE(TSafeAudioFileWriter::Write(request, {}, {}, sine));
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

// Interleaved samples as ffmpeg decodes them (64-bit float, channel order
// kept); empty when it refuses.
std::vector<double> FfmpegSamples(const QString& path)
{
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {"-v", "error", "-i", path, "-f", "f64le", "-c:a", "pcm_f64le", "-"});
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
    return {};
  const QByteArray bytes = ffmpeg.readAllStandardOutput();
  std::vector<double> samples(size_t(bytes.size()) / 8);
  std::memcpy(samples.data(), bytes.constData(), samples.size() * 8);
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
      // The samples read here are the ones written, within the format's step.
      const bool coarse = format.code == kFormatUlaw8 || format.code == kFormatAlaw8;
      const double step = coarse ? 0.04 : format.code == kFormatUnsigned8 ? 1.0 / 64 : 1e-4;
      for (size_t i = 0; i < ours.size(); i += 37)
        ASSERT_NEAR(ours[i],
                    0.8 * std::sin(double(i / size_t(channels)) * 0.01 * double(i % size_t(channels) + 1)),
                    step)
            << "sample " << i;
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
