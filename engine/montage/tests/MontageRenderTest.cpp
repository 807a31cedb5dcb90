/*
 * Renders montages of generated media to audio files, then has the sox command-line tool decode
 * the files to check them from outside. The expected samples come from pulling the same montage's
 * stream straight into memory, so the file is held against the stream and not against a
 * written-out table. Both tests register the formats before they render. The comparison needs sox
 * on the search path; the test of a failing render does not run it.
 */
#include "engine/montage/MontageRender.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "model/codecs/FlacFormat.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace StreamFixture;

namespace {

// What sox reads from the file: its channel count, rate and samples as
// 32-bit floats, channel after channel.
struct TSoxReading
{
  int channels = 0;
  int rate = 0;
  std::vector<std::vector<float>> samples;
};

// Runs sox three times: for the channel count, for the rate, then for the samples as raw floats on
// its standard output. A sox that cannot start raises nothing here: its empty output converts to
// 0, and the caller's checks fail on zero channels and no samples.
TSoxReading ReadWithSox(const QString& path)
{
  TSoxReading reading;
  QProcess info;
  info.start(QStringLiteral("sox"), {QStringLiteral("--i"), QStringLiteral("-c"), path});
  info.waitForFinished();
  reading.channels = info.readAllStandardOutput().trimmed().toInt();
  info.start(QStringLiteral("sox"), {QStringLiteral("--i"), QStringLiteral("-r"), path});
  info.waitForFinished();
  reading.rate = info.readAllStandardOutput().trimmed().toInt();
  QProcess raw;
  raw.start(QStringLiteral("sox"), {path, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                                    QStringLiteral("floating-point"), QStringLiteral("-b"),
                                    QStringLiteral("32"), QStringLiteral("-")});
  raw.waitForFinished(60000);
  const QByteArray bytes = raw.readAllStandardOutput();
  // The frame count below divides by the channels, so a count of zero has to leave here, with no
  // samples.
  if (reading.channels <= 0)
    return reading;
  // Raw output interleaves the channels: 216000 bytes are 54000 floats, which make 27000 frames of
  // two channels.
  const size_t frames = size_t(bytes.size()) / sizeof(float) / size_t(reading.channels);
  reading.samples.assign(size_t(reading.channels), std::vector<float>(frames));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < reading.channels; ++c)
      std::memcpy(&reading.samples[size_t(c)][i],
                  bytes.constData() + (i * size_t(reading.channels) + size_t(c)) * 4, 4);
  return reading;
}

// The static's initialiser runs once in the process, so every test can call this first without
// registering the formats twice.
void InstallFormats()
{
  static const bool installed = [] {
    InstallAudioFormats();
    RegisterFioFormats(RegisterFlacFormat);
    return true;
  }();
  (void)installed;
}

TAudioFileFormatConfig Preset(int type, int bits)
{
  TAudioFileFormatConfig format;
  format.ResetToType(type);
  format.RefreshFormatInfo();
  format.SetKeepBits(false);
  format.SetBits(bits);
  return format;
}

} // namespace

TEST(MontageRender, AMontageRendersToWavAndFlacAsItsStreamWithTheTailsAndSoxReadsIt)
{
  InstallFormats();
  QTemporaryDir folder;
  std::vector<std::unique_ptr<TGeneratedMedia>> media;
  media.push_back(std::make_unique<TGeneratedMedia>(0.0f, 2, 50000, 44100));
  media.push_back(std::make_unique<TGeneratedMedia>(0.125f, 1, 50000, 44100));
  for (int channels : {2, 6}) {
    TMontage montage(nullptr, TSamplePattern(kFloatFormat, channels, true, 44100), 0, QString());
    // Has to be in place before AddPlugin, which returns the plug-in this host made last.
    THostInstallation hosts;
    AddTracks(montage, 2);
    TClip* a = AddClip(montage, *media[0], 0, 0, 0, 20000);
    a->SetGain(0.5f);
    a->ResetVolumeEnvelope(true, false);
    TClip* b = AddClip(montage, *media[1], 1, 10000, 0, 15000, 1);
    b->SetGain(0.5f);
    AddPlugin(
        montage, *b, hosts, [](TTestPlugin& p) { p.echo = 400, p.echoGain = 0.5f, p.latency = 256; }, 0, 1.0f,
        2000);
    if (channels == 6)
      montage.GetTrack(1)->SetDispatch({{{4, -1}, {5, -1}}});
    for (TClip* clip : montage.Clips())
      clip->SetEndExtension(0);
    const frame_t end = 25000; // the last clip's end: its tail rings on after it
    TMontageStreamOptions rendering;
    rendering.rendering = true;
    // Pull takes its end as one past the last frame. Clip b starts at 10000 and lasts 15000, so
    // 25000 frames come from the range and 2000 from the slot's tail, 27000 in all. The plug-in's
    // latency of 256 frames must not show in that length.
    const TPulled expected = Pull(montage, rendering, 0, end, 4096);
    ASSERT_EQ(expected.Length(), end + 2000) << "the range and the tail past it";

    struct TCase
    {
      int type;
      int bits;
      const char* extension;
      // The largest difference allowed on any sample. For 16 and 24 bits it is one step of the
      // integer scale, 1/32768 or 1/8388608.
      float tolerance;
    };
    for (const TCase& row :
         {TCase{kFileTypeWave, 32, "wav", 1e-7f}, TCase{kFileTypeWave, 24, "wav", 1.0f / 8388608},
          TCase{kFileTypeFlac, 16, "flac", 1.0f / 32768}, TCase{kFileTypeFlac, 24, "flac", 1.0f / 8388608}}) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << row.extension << " " << row.bits);
      const TAudioFileFormatConfig format = Preset(row.type, row.bits);
      TMontageRenderRequest request;
      // Channels, bits and extension together keep the eight files apart: montage-2-24.wav and
      // montage-2-24.flac differ by extension alone.
      request.file = TFileName(folder.filePath(
          QStringLiteral("montage-%1-%2.%3").arg(channels).arg(row.bits).arg(QLatin1String(row.extension))));
      request.format = &format;
      // A TFrameRange includes its last frame, so 0 to 24999 here covers the same frames as the
      // pull from 0 to 25000.
      request.range = TFrameRange(0, end - 1);
      const TStatus rendered = RenderMontageToFile(montage, request);
      ASSERT_TRUE(rendered) << rendered.Error().text.toStdString();
      const TSoxReading read = ReadWithSox(request.file.qString());
      EXPECT_EQ(read.channels, channels);
      EXPECT_EQ(read.rate, 44100);
      ASSERT_EQ(read.samples.size(), size_t(channels));
      // Must hold before the loop below, which indexes the expected samples by the length read
      // from the file.
      ASSERT_EQ(frame_t(read.samples[0].size()), expected.Length());
      float worst = 0;
      for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < read.samples[size_t(c)].size(); ++i)
          worst = std::max(worst, std::fabs(read.samples[size_t(c)][i] - expected.channels[size_t(c)][i]));
      EXPECT_LE(worst, row.tolerance);
    }
  }
}

// The folder in the path does not exist, so the file cannot be created. The render must report
// this through its status, with the file's name in the text.
TEST(MontageRender, AFileThatCannotBeWrittenFailsNamingItAndLeavesNothing)
{
  InstallFormats();
  TGeneratedMedia media(0.0f, 2, 5000, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  AddClip(montage, media, 0, 0, 0, 1000);
  const TAudioFileFormatConfig format = Preset(kFileTypeWave, 16);
  TMontageRenderRequest request;
  request.file = TFileName(QStringLiteral("/nonexistent-folder/montage.wav"));
  request.format = &format;
  const TStatus status = RenderMontageToFile(montage, request);
  // Stops the test if the render succeeded, since the lines below read the error.
  ASSERT_FALSE(status);
  EXPECT_TRUE(status.Error().text.contains(QStringLiteral("montage.wav")))
      << status.Error().text.toStdString();
  EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent-folder/montage.wav")));
}
