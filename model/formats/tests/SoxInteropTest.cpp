// Files that sox writes are read with the same samples that sox reads from
// them, and files written here are read back by sox with identical samples.
// sox holds samples as 32-bit integers, so 32-bit data agree within its
// rounding (below 1e-7) and everything narrower exactly.
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Looks for sox on the search path, so that the tests are skipped, not failed, on a machine
// without it.
bool HaveSox()
{
  return !QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty();
}

std::unique_ptr<TAudioFile> Open(const QString& path)
{
  // A file that cannot be opened gives null and its error is dropped, so callers have to check the
  // pointer before they use it.
  return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
}

// A tolerance of 0 demands equal values, as only a difference above it counts. The size check is
// fatal to this function alone: it returns before indexing past the shorter vector, while the
// calling test goes on to its next case.
void ExpectSameSamples(const std::vector<float>& ours, const std::vector<float>& sox, double tolerance,
                       const QString& what)
{
  ASSERT_EQ(ours.size(), sox.size()) << what.toStdString();
  // Every mismatch is counted but only the first four are printed, so a file read with a wrong
  // offset does not flood the log with thousands of lines.
  size_t mismatches = 0;
  for (size_t i = 0; i < ours.size(); ++i)
    if (std::abs(double(ours[i]) - double(sox[i])) > tolerance && ++mismatches < 5)
      ADD_FAILURE() << what.toStdString() << " sample " << i << ": " << ours[i] << " vs " << sox[i];
  EXPECT_EQ(mismatches, 0u) << what.toStdString();
}

} // namespace

// For each case sox makes a file from its own synthesizer, and both sides then decode that same
// file. The expected samples are what sox reads back, not the ideal sine, so quantization and any
// dither by sox cancel out.
TEST(SoxInterop, ReadsWhatSoxWrites)
{
  if (!HaveSox())
    GTEST_SKIP() << "sox is not installed";
  struct TCase
  {
    const char* name;
    int channels;
    const char* bits;
    const char* encoding;
    // Two 32-bit readings may land on neighbouring floats. Between 0.5 and 1 these lie 2^-24
    // apart, about 6e-8, which 1e-7 lets through.
    double tolerance;
  };
  const TCase cases[] = {
      {"s16-mono.wav", 1, "16", "signed-integer", 0},
      {"s16-stereo.wav", 2, "16", "signed-integer", 0},
      {"u8-stereo.wav", 2, "8", "unsigned-integer", 0},
      {"s24-stereo.wav", 2, "24", "signed-integer", 0},
      {"s32-stereo.wav", 2, "32", "signed-integer", 1e-7},
      {"f32-stereo.wav", 2, "32", "floating-point", 1e-7},
      {"s16-6ch.wav", 6, "16", "signed-integer", 0},
      {"s24-4ch.wav", 4, "24", "signed-integer", 0},
      {"ulaw-mono.wav", 1, "8", "u-law", 0},
      {"alaw-stereo.wav", 2, "8", "a-law", 0},
      {"s16-stereo.au", 2, "16", "signed-integer", 0},
      {"s24-mono.au", 1, "24", "signed-integer", 0},
      {"ulaw-mono.au", 1, "8", "u-law", 0},
      {"s8-mono.aif", 1, "8", "signed-integer", 0},
      {"s16-stereo.aif", 2, "16", "signed-integer", 0},
      {"s24-mono.aif", 1, "24", "signed-integer", 0},
      {"s32-stereo.aif", 2, "32", "signed-integer", 1e-7},
      {"f32-stereo.aifc", 2, "32", "floating-point", 1e-7},
      {"f32-mono.aifc", 1, "32", "floating-point", 1e-7},
  };
  for (const TCase& c : cases) {
    const QString path = QDir(TestFolder()).filePath(QLatin1String(c.name));
    QStringList arguments = {QStringLiteral("-V1"),
                             QStringLiteral("-n"),
                             QStringLiteral("-r"),
                             QStringLiteral("44100"),
                             QStringLiteral("-c"),
                             QString::number(c.channels),
                             QStringLiteral("-b"),
                             QLatin1String(c.bits),
                             QStringLiteral("-e"),
                             QLatin1String(c.encoding),
                             path,
                             QStringLiteral("synth"),
                             QStringLiteral("0.05")};
    // Each channel gets a frequency of its own, 300 Hz for the first and 1150 Hz for the sixth, so
    // swapped channels cannot pass as equal.
    for (int ch = 0; ch < c.channels; ++ch)
      arguments << QStringLiteral("sine") << QString::number(300 + 170 * ch);
    // Keeps the peaks at 0.7 of full scale, away from clipping.
    arguments << QStringLiteral("vol") << QStringLiteral("0.7");
    QString errors;
    ASSERT_TRUE(RunSox(arguments, &errors)) << c.name << errors.toStdString();
    // Above two channels sox writes the extensible format, whose tag 0xFFFE is the first field of
    // the fmt chunk, at offset 20. The check proves that these cases do exercise that header and
    // not the plain one.
    if (c.channels > 2 && path.endsWith(QLatin1String(".wav"))) {
      EXPECT_EQ(qFromLittleEndian<quint16>(TTestEnvironment::ReadFile(path).constData() + 20), 0xFFFE)
          << c.name;
    }
    auto file = Open(path);
    ASSERT_TRUE(file) << c.name;
    EXPECT_EQ(file->GetChannelCount(), c.channels) << c.name;
    EXPECT_EQ(file->GetSampleRate(), 44100) << c.name;
    // 0.05 seconds at 44100 Hz are 2205 frames.
    EXPECT_EQ(file->GetFrameCount(), 2205) << c.name;
    ExpectSameSamples(Interleave(ReadAllFrames(*file, 4096)), SoxSamples(path), c.tolerance,
                      QLatin1String(c.name));
  }
}

// The reverse direction: the file is written here, then read both by TAudioFile and by sox.
// Comparing the two readings shows that the header and samples mean the same to both, whereas a
// read by TAudioFile alone would miss an error that writer and reader share.
TEST(SoxInterop, SoxReadsWhatIsWrittenHere)
{
  if (!HaveSox())
    GTEST_SKIP() << "sox is not installed";
  struct TCase
  {
    const char* name;
    int type;
    int32_t code;
    int channels;
  };
  const TCase cases[] = {
      {"w-s16-mono.wav", kFileTypeWave, kFormatInt16LE, 1},
      {"w-u8-stereo.wav", kFileTypeWave, kFormatUnsigned8, 2},
      {"w-s24-stereo.wav", kFileTypeWave, kFormatInt24LE, 2},
      {"w-s32-stereo.wav", kFileTypeWave, kFormatInt32LE, 2},
      {"w-f32-stereo.wav", kFileTypeWave, kFormatFloat32LE, 2},
      {"w-s16-6ch.wav", kFileTypeWave, kFormatInt16LE, 6},
      {"w-s24-3ch.wav", kFileTypeWave, kFormatInt24LE, 3},
      {"w-ulaw.wav", kFileTypeWave, kFormatUlaw8, 1},
      {"w-alaw.wav", kFileTypeWave, kFormatAlaw8, 2},
      {"w-s16-stereo.au", kFileTypeAu, kFormatInt16BE, 2},
      {"w-s24-mono.au", kFileTypeAu, kFormatInt24BE, 1},
      {"w-ulaw.au", kFileTypeAu, kFormatUlaw8, 1},
      {"w-s8-mono.aif", kFileTypeAiff, kFormatSigned8, 1},
      {"w-s16-stereo.aif", kFileTypeAiff, kFormatInt16BE, 2},
      {"w-s24-mono.aif", kFileTypeAiff, kFormatInt24BE, 1},
      {"w-s32-stereo.aif", kFileTypeAiff, kFormatInt32BE, 2},
      {"w-f32-stereo.aif", kFileTypeAiff, kFormatFloat32BE, 2},
      {"w-f64-mono.aif", kFileTypeAiff, kFormatFloat64BE, 1},
  };
  for (const TCase& c : cases) {
    const TSamplePattern pattern(c.code, c.channels, true, 48000);
    // An odd frame count leaves an odd data chunk for 8-bit mono.
    const QString path =
        WriteAudioFile(QLatin1String(c.name), c.type, pattern, MakeSine(c.channels, 1001, 48000));
    auto file = Open(path);
    ASSERT_TRUE(file) << c.name;
    QString errors;
    // The messages of sox are kept because it can read a file and still complain about its header
    // or chunk sizes; such a warning fails the case even when the samples agree.
    const std::vector<float> sox = SoxSamples(path, &errors);
    EXPECT_FALSE(errors.contains(QStringLiteral("WARN"))) << c.name << errors.toStdString();
    // sox carries samples as 32-bit integers: 32-bit data comes back within
    // its rounding; everything narrower exactly.
    const double tolerance = SampleBitsOfCode(c.code) >= 32 ? 1e-7 : 0;
    ExpectSameSamples(Interleave(ReadAllFrames(*file)), sox, tolerance, QLatin1String(c.name));
    QString info;
    // Asks sox for the channel count through its information mode; only the success of the call is
    // checked, as the samples were compared above.
    ASSERT_TRUE(RunSox({QStringLiteral("--i"), QStringLiteral("-c"), path}, nullptr));
  }
}
