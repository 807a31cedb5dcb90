// MP3 decoding through the "vada" library: the stream parameters the
// analysis asks it for, cached float copies of MP3 files and of MP3 data
// inside Wave files, and streams that cannot be decoded.
#include "foundation/core/TFile.h"
#include "foundation/core/TFileName.h"
#include "model/audio/TSamplePattern.h"
#include "model/codecs/Mp3CachedCopy.h"
#include "model/codecs/Mp3DecoderLibrary.h"
#include "model/codecs/MpegAudioAnalysis.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// ffmpeg writes the MP3 (or MP3 inside Wave) file of a tone.
QString FfmpegMp3(const QString& name, int channels, int rate, const QStringList& coding, bool wave = false)
{
  const QString path = CodecTestPath(name);
  QStringList arguments{"-v",
                        "error",
                        "-y",
                        "-f",
                        "lavfi",
                        "-i",
                        QStringLiteral("sine=frequency=600:sample_rate=%1:duration=0.7").arg(rate),
                        "-ac",
                        QString::number(channels),
                        "-c:a",
                        "libmp3lame"};
  arguments << coding;
  if (wave)
    arguments << "-f"
              << "wav";
  arguments << path;
  EXPECT_TRUE(RunTool(QStringLiteral("ffmpeg"), arguments));
  return path;
}

// Same tone as ffmpeg decodes it, and as long within one frame and the
// decoders' delays.
void ExpectAsFfmpeg(const std::vector<int16_t>& ours, const std::vector<int16_t>& theirs, int channels,
                    int rate)
{
  ASSERT_FALSE(ours.empty());
  EXPECT_NEAR(double(ours.size()) / channels, double(theirs.size()) / channels, 1152 + 1105);
  ExpectSameToneInside(ours, theirs, channels, rate, 2304, 0.5);
}

} // namespace

TEST(Mp3Decoding, TheAnalysisTakesLayerThreeParametersFromTheLibrary)
{
  ASSERT_TRUE(LoadMp3DecoderLibrary());
  struct
  {
    int channels, rate;
    QStringList coding;
    int bitRate;
    uint8_t flags;
  } const cases[] = {
      {2, 44100, {"-b:a", "128k"}, 128000, 0},
      {1, 22050, {"-b:a", "64k"}, 64000, 0},
      {1, 48000, {"-q:a", "4"}, -1, 1}, // variable bit rate: the flag's bit 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.rate);
    const QString path = FfmpegMp3(QStringLiteral("analysis-%1-%2.mp3").arg(c.channels).arg(c.rate),
                                   c.channels, c.rate, c.coding);
    TFile file{TFileName(path), TFile::kRead};
    TAudioFile scratch;
    QList<QByteArray> tags;
    int32_t bitRate = 0;
    uint8_t flags = 0xFF;
    int64_t first = -1;
    void* record = nullptr;
    TMpegAudioAnalysis out;
    out.waveFormat = &record;
    out.tags = &tags;
    out.bitRate = &bitRate;
    out.flagByte = &flags;
    out.firstFrame = &first;
    ASSERT_TRUE(AnalyzeMpegAudio(scratch, file, true, 0, 0, out));
    EXPECT_EQ(scratch.GetChannelCount(), c.channels);
    EXPECT_EQ(scratch.GetSampleRate(), c.rate);
    EXPECT_EQ(scratch.GetFileType().type, kFileTypeMpeg3);
    if (c.bitRate > 0) {
      EXPECT_EQ(bitRate, c.bitRate);
    }
    EXPECT_GT(bitRate, 0);
    if (c.flags) {
      EXPECT_EQ(flags & 1, 1);
    }
    ASSERT_FALSE(tags.isEmpty()); // ffmpeg's ID3v2 tag in front
    EXPECT_TRUE(tags[0].startsWith("ID3"));
    EXPECT_EQ(first, tags[0].size());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(qFromLittleEndian<quint16>(record), 0x55);
    std::free(record);
  }
}

TEST(Mp3Decoding, FilesDecodeIntoACachedFloatCopyOnce)
{
  InstallAudioFormats();
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const QString path =
        FfmpegMp3(QStringLiteral("tone-%1.mp3").arg(channels), channels, 44100, {"-b:a", "192k"});
    const TSamplePattern pattern(kFormatInt16LE, channels, true, 44100);
    std::unique_ptr<TAudioFile> copy(
        DecodeMp3ToCachedFile(TFileName(path), pattern, TFileName()).ValueOr(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetChannelCount(), channels);
    EXPECT_EQ(copy->GetSampleRate(), 44100);
    EXPECT_EQ(copy->GetFormatCode(), 0x40111);
    const QString copyPath = copy->GetFileName().qString();
    EXPECT_NE(copyPath, path);
    ExpectAsFfmpeg(SoxDecodeInt16(copyPath), FfmpegDecodeInt16(path), channels, 44100);
    const QDateTime written = QFileInfo(copyPath).lastModified();
    copy.reset();
    // An unchanged source finds its copy again.
    copy.reset(DecodeMp3ToCachedFile(TFileName(path), pattern, TFileName()).ValueOr(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetFileName().qString(), copyPath);
    EXPECT_EQ(QFileInfo(copyPath).lastModified(), written);
    copy->SetDeleteOnClose(true);
  }
}

// ffmpeg's MP3 inside Wave opens as a decoded copy that keeps the source's
// chunks and says it is MP3 data.
TEST(Mp3Decoding, Layer3InsideWaveOpensThroughTheDecoder)
{
  InstallAudioFormats();
  TMp3DecodingAnswer decoder;
  TScopedService<TProvidedService<IMp3Decoding>> hook(g_mp3Decoding, &decoder);
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const QString path =
        FfmpegMp3(QStringLiteral("layer3-%1.wav").arg(channels), channels, 48000, {"-b:a", "128k"}, true);
    std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetFileType().type, kFileTypeWave);
    EXPECT_EQ(file->GetFileType().formatId, kFileTypeMpeg3);
    EXPECT_EQ(file->GetChannelCount(), channels);
    EXPECT_EQ(file->GetSampleRate(), 48000);
    EXPECT_NEAR(double(file->GetFrameCount()), 0.7 * 48000, 1152 + 1105);
    ASSERT_NE(file->GetWaveFormat(), nullptr);
    EXPECT_EQ(qFromLittleEndian<quint16>(file->GetWaveFormat()), 0x55);
    // ffmpeg's software text (LIST INFO) survives in the metadata.
    EXPECT_TRUE(file->GetFileType().properties.GetMetadata().contains("Lavf"));
    ExpectAsFfmpeg(SoxDecodeInt16(file->GetFileName().qString()), FfmpegDecodeInt16(path), channels, 48000);
    file->SetDeleteOnClose(true);
  }
  // Without a decoder the data cannot be opened, and nothing is left behind.
  TScopedService<TProvidedService<IMp3Decoding>> none(g_mp3Decoding, nullptr);
  const QString path = FfmpegMp3(QStringLiteral("undecoded.wav"), 1, 48000, {"-b:a", "64k"}, true);
  const TResult<TAudioFile*> undecoded = TAudioFile::OpenOrDecode({.name = TFileName(path)});
  ASSERT_FALSE(undecoded);
  EXPECT_TRUE(undecoded.Error().text.contains("no MP3 decoder")) << undecoded.Error().text.toStdString();
  EXPECT_TRUE(undecoded.Error().text.contains(path)) << undecoded.Error().text.toStdString();
}

TEST(Mp3Decoding, StreamsThatCannotBeDecoded)
{
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  // Noise and an empty file give no copy; a cut file gives what it holds.
  for (const QByteArray& bytes : {QByteArray(), NoiseBytes(20000, 9).replace('\xFF', '\x00')}) {
    const QString path = WriteCodecTestFile(QStringLiteral("noise-%1.mp3").arg(bytes.size()), bytes);
    const TResult<TAudioFile*> copy = DecodeMp3ToCachedFile(TFileName(path), pattern, TFileName());
    ASSERT_FALSE(copy);
    EXPECT_TRUE(copy.Error().text.contains(path)) << copy.Error().text.toStdString();
    EXPECT_TRUE(copy.Error().text.contains("could not be decoded")) << copy.Error().text.toStdString();
  }
  const QString whole = FfmpegMp3(QStringLiteral("whole.mp3"), 2, 44100, {"-b:a", "128k"});
  const QByteArray bytes = TTestEnvironment::ReadFile(whole);
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const QString path =
        WriteCodecTestFile(QStringLiteral("damaged-%1.mp3").arg(seed), DamagedCopy(bytes, seed));
    std::unique_ptr<TAudioFile> copy(
        DecodeMp3ToCachedFile(TFileName(path), pattern, TFileName()).ValueOr(nullptr));
    if (!copy)
      continue;
    EXPECT_LE(copy->GetFrameCount(), int64_t(0.7 * 44100) + 2 * 1152) << "seed " << seed;
    copy->SetDeleteOnClose(true);
  }
  // The library's instances whose initialisation failed are never ended by
  // their users; the library frees them (the leak check sees to that).
  ASSERT_TRUE(LoadMp3DecoderLibrary());
  void* instance = Mp3Decoder().create();
  ASSERT_NE(instance, nullptr);
  const QByteArray junk(100, '\x01');
  EXPECT_FALSE(
      Mp3Decoder().initInfo(instance, reinterpret_cast<const uint8_t*>(junk.constData()), junk.size()));
  int32_t channels = -1, rate = -1, bitRate = -1;
  uint8_t flags = 0xFF;
  Mp3Decoder().getInfo(instance, &channels, &rate, &bitRate, &flags);
  EXPECT_EQ(channels, 0);
  EXPECT_EQ(rate, 0);
}
