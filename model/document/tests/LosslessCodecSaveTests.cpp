// A document saved in a lossless codec keeps every stored sample, at every
// width the codec holds: full-range 32-bit integers too, which a float on
// the way would round. The codec's own decoder (wvunpack, flac) judges the
// file, libsndfile reads the source and the decoded file alike.
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/WavPackFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sndfile.h>

using namespace savefixtures;

namespace {

constexpr int kRate = 48000;
constexpr sf_count_t kFrames = 12000;

bool Have(const char* program)
{
  return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

// Every sample of the file as libsndfile reads it (exact for every width).
std::vector<double> SndfileSamples(const QString& path)
{
  SF_INFO info;
  // libsndfile expects the format field to be zero when it opens a file for reading.
  std::memset(&info, 0, sizeof info);
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  // An unreadable file answers an empty list, which the caller's size check then reports as a
  // mismatch.
  if (!file)
    return {};
  std::vector<double> samples(size_t(info.frames * info.channels));
  // Integer samples are scaled to the range from -1 to 1, so 16384 in a 16-bit file reads as 0.5.
  // The 53-bit mantissa of a double holds a scaled 32-bit sample without rounding, which lets the
  // test compare with plain equality.
  sf_command(file, SFC_SET_NORM_DOUBLE, nullptr, SF_TRUE);
  // The list shrinks to the frames that were really read, so a truncated file shows up as a
  // shorter list and not as trailing zeros.
  samples.resize(size_t(sf_readf_double(file, samples.data(), info.frames) * info.channels));
  sf_close(file);
  return samples;
}

// Random samples over the whole range of the width, written by libsndfile.
bool WriteNoise(const QString& path, int channels, int sndfileFormat, int bits)
{
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  info.samplerate = kRate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | sndfileFormat;
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
  if (!file)
    return false;
  // The seed depends on the case alone: two channels at 24 bits give 2024. A failing sample index
  // therefore turns up again on the next run.
  std::mt19937 random(uint32_t(channels * 1000 + bits));
  const size_t count = size_t(kFrames * channels);
  sf_count_t written = 0;
  // A negative width stands for float samples; the mask further down needs a width from 1 to 32.
  if (bits < 0) {
    // Floats of several octaves, some beyond full scale, which float files keep.
    std::uniform_real_distribution<float> value(-1.5f, 1.5f);
    std::vector<float> samples(count);
    for (float& sample : samples)
      sample = value(random) * std::ldexp(1.0f, -int(random() % 12));
    written = sf_writef_float(file, samples.data(), kFrames);
  } else {
    // libsndfile takes ints left-justified: the low bits of narrower widths are 0.
    std::uniform_int_distribution<int64_t> value(INT32_MIN, INT32_MAX);
    std::vector<int> samples(count);
    // At 24 bits the shift is 8 and the mask clears the low byte: 0x12345678 becomes 0x12345600.
    // At 32 bits the shift is 0, the subtraction gives 0 and no bit is cleared.
    for (int& sample : samples)
      sample = int(uint32_t(value(random)) & ~((uint32_t(1) << (32 - bits)) - 1));
    // The two extremes are set by hand because random draws will hardly hit them. The lowest value
    // has just its top bit set and needs no mask, while the highest becomes 0x7FFF0000 at 16 bits.
    samples[0] = INT32_MIN;
    samples[1 % count] = int(uint32_t(INT32_MAX) & ~((uint32_t(1) << (32 - bits)) - 1));
    written = sf_writef_int(file, samples.data(), kFrames);
  }
  sf_close(file);
  return written == kFrames;
}

// One row of the test table: the type picks the codec and its decoder, the sndfile format sets how
// the source is stored, and bits steers the noise that fills it.
struct TLosslessCase
{
  const char* name;
  int type;
  const char* extension;
  int sndfileFormat;
  int bits;
};

const TLosslessCase kCases[] = {
    {"WavPack8", kFileTypeWavPack, "wv", SF_FORMAT_PCM_U8, 8},
    {"WavPack16", kFileTypeWavPack, "wv", SF_FORMAT_PCM_16, 16},
    {"WavPack24", kFileTypeWavPack, "wv", SF_FORMAT_PCM_24, 24},
    {"WavPack32", kFileTypeWavPack, "wv", SF_FORMAT_PCM_32, 32},
    {"WavPackFloat", kFileTypeWavPack, "wv", SF_FORMAT_FLOAT, -32},
    {"Flac8", kFileTypeFlac, "flac", SF_FORMAT_PCM_U8, 8},
    {"Flac16", kFileTypeFlac, "flac", SF_FORMAT_PCM_16, 16},
    {"Flac24", kFileTypeFlac, "flac", SF_FORMAT_PCM_24, 24},
};

class LosslessCodecSave : public ::testing::TestWithParam<TLosslessCase>
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    for (auto registration : {RegisterFlacFormat, RegisterWavPackFormat})
      RegisterFioFormats(registration);
  }
  void TearDown() override
  {
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  // The file decoded by the codec's own tool into a Wave file.
  QString Decode(const TLosslessCase& test, const QString& path)
  {
    const QString decoded = path + ".decoded.wav";
    QProcess tool;
    if (test.type == kFileTypeWavPack)
      tool.start("wvunpack", {"-q", "-y", path, "-o", decoded});
    else
      tool.start("flac", {"-d", "-s", "-f", "-o", decoded, path});
    // A helper that returns a value cannot use ASSERT, so a failed decoder is recorded here and
    // the caller goes on to compare what file there is.
    EXPECT_TRUE(tool.waitForFinished(60000) && tool.exitCode() == 0)
        << tool.readAllStandardError().toStdString();
    return decoded;
  }

  QTemporaryDir m_folder;
  TScopedScriptedMessages m_messages;
};

TEST_P(LosslessCodecSave, EveryStoredSampleReachesTheFile)
{
  const TLosslessCase& test = GetParam();
  const char* tool = test.type == kFileTypeWavPack ? "wvunpack" : "flac";
  if (!Have(tool))
    GTEST_SKIP() << tool << " judges the files";
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(testing::Message() << channels << " channels");
    const QString source = m_folder.filePath(QStringLiteral("source-%1.wav").arg(channels));
    ASSERT_TRUE(WriteNoise(source, channels, test.sndfileFormat, test.bits));
    TWave wave(OpenAudioFile(TFileName(source)), "source", true);
    TAudioFileFormatConfig preset;
    preset.ResetToType(test.type);
    preset.RefreshFormatInfo();
    TFileName destination(m_folder.filePath(QStringLiteral("copy-%1.%2").arg(channels).arg(test.extension)));
    TSaveMode mode(TSaveMode::kSaveCopy);
    const TStatus saved = TWaveSaver::SaveDocumentToFile(wave, &preset, destination, mode);
    ASSERT_TRUE(saved) << saved.Error().text.toStdString();

    const std::vector<double> expected = SndfileSamples(source);
    const std::vector<double> decoded = SndfileSamples(Decode(test, destination.qString()));
    // The loop below indexes both lists by the expected size, so a difference in length has to end
    // the test first.
    ASSERT_EQ(decoded.size(), expected.size());
    // Differences are counted to the end, but just the first three are printed; the count after
    // the loop gives the total.
    size_t changed = 0;
    for (size_t i = 0; i < expected.size(); ++i)
      if (decoded[i] != expected[i] && ++changed <= 3)
        ADD_FAILURE() << "sample " << i << ": " << decoded[i] << " for " << expected[i];
    EXPECT_EQ(changed, 0u) << "samples changed on the way";
  }
}

// The name of a row becomes the last part of the test's name, so it must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Codecs, LosslessCodecSave, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
