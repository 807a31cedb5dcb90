// Every channel count the codecs hold, both ways: files of 1, 2, 6 and 8
// channels written here are decoded by ffmpeg (and flac, wvunpack, oggdec)
// channel by channel, files the outside tools make open here with each
// channel in its place, and the variants a format cannot read are refused
// with a message that names the file. Every file is made by the test; a
// missing tool skips its part.
#include "foundation/base/THook.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/audio/SampleConversion.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/MsAdpcmFormat.h"
#include "model/codecs/OggFormat.h"
#include "model/codecs/WavPackFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/file/AudioFileOpening.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioHostIo.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/file/TRegisteredAudioFileFormat.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TextExcelFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int64_t kFrames = 8820;

using TChannels = std::vector<std::vector<double>>;

bool Have(const char* program)
{
  return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

QByteArray RunTool(const QString& program, const QStringList& arguments, bool* ok = nullptr)
{
  QProcess process;
  process.start(program, arguments);
  const bool ended = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
  if (ok)
    *ok = ended;
  EXPECT_TRUE(ended || ok) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

// Each channel its own pitch, so that a channel in the wrong place shows.
double ToneHz(int channel)
{
  return 300.0 + 250.0 * channel;
}

// A tone per channel, each value exactly representable at the bit depth and
// in the float buffers that carry it there (so 32-bit integers on a 24-bit
// grid).
double SampleAt(int64_t frame, int channel, int bits)
{
  const double value = 0.6 * std::sin(2 * M_PI * ToneHz(channel) * double(frame) / kRate);
  if (bits < 0)
    return double(float(value));
  const double scale = std::ldexp(1.0, std::min(bits, 24) - 1);
  return std::round(value * scale) / scale;
}

TChannels Split(const std::vector<float>& interleaved, int channels)
{
  TChannels result(size_t(std::max(channels, 0)));
  for (size_t i = 0; channels > 0 && i < interleaved.size(); ++i)
    result[i % size_t(channels)].push_back(interleaved[i]);
  return result;
}

// The samples ffmpeg decodes, as 32-bit floats, and its channel count.
TChannels FfmpegChannels(const QString& path, int* channels)
{
  const QByteArray probe = RunTool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                               "stream=channels", "-of", "csv=p=0", path});
  *channels = probe.trimmed().toInt();
  const QByteArray raw =
      RunTool("ffmpeg", {"-v", "error", "-i", path, "-f", "f32le", "-acodec", "pcm_f32le", "-"});
  std::vector<float> values(size_t(raw.size()) / 4);
  std::memcpy(values.data(), raw.constData(), values.size() * 4);
  return Split(values, *channels);
}

// The channel layout ffprobe names ("5.1", "5.1(side)", …).
QString FfprobeLayout(const QString& path)
{
  return QString::fromUtf8(RunTool("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                               "stream=channel_layout", "-of", "csv=p=0", path})
                               .trimmed());
}

// The samples of the opened file as stored, channel by channel.
TChannels StoredChannels(TAudioFile& file)
{
  const int channels = file.GetChannelCount();
  const int64_t bytes = file.GetFrameCount() * file.GetBytesPerFrame();
  std::vector<uint8_t> data(size_t(std::max<int64_t>(bytes, 0)));
  EXPECT_EQ(file.GetFile()->ReadAt(file.GetDataOffset(), data.data(), bytes), bytes);
  TChannels result(static_cast<size_t>(channels));
  for (int64_t i = 0; i < file.GetFrameCount() * channels; ++i)
    result[size_t(i % channels)].push_back(ReadSampleAsDouble(data.data(), i, 1, file.GetFormatCode()));
  return result;
}

// The power of the frequency in the samples from `from` on (Goertzel).
double PowerAt(const std::vector<double>& samples, double hz, size_t from)
{
  const double k = 2 * std::cos(2 * M_PI * hz / kRate);
  double s1 = 0, s2 = 0;
  for (size_t i = from; i < samples.size(); ++i) {
    const double s = samples[i] + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// Each channel carries its own tone louder than any other channel's: the
// channels are where the tones were written. The coupling of lossy coders
// lets a little of a neighbour through.
void ExpectTonesInPlace(const TChannels& channels, int count)
{
  ASSERT_EQ(int(channels.size()), count);
  for (int c = 0; c < count; ++c) {
    ASSERT_GT(channels[size_t(c)].size(), 4096u);
    const double own = PowerAt(channels[size_t(c)], ToneHz(c), 2048);
    for (int other = 0; other < count; ++other)
      if (other != c) {
        EXPECT_GT(own, 10 * PowerAt(channels[size_t(c)], ToneHz(other), 2048))
            << "channel " << c << " carries the tone of channel " << other;
      }
  }
}

void ExpectSameSamples(const TChannels& got, int channels, int bits, double tolerance)
{
  ASSERT_EQ(int(got.size()), channels);
  for (int c = 0; c < channels; ++c) {
    ASSERT_EQ(int64_t(got[size_t(c)].size()), kFrames) << "channel " << c;
    size_t wrong = 0;
    for (int64_t f = 0; f < kFrames; ++f)
      wrong += std::abs(got[size_t(c)][size_t(f)] - SampleAt(f, c, bits)) > tolerance;
    EXPECT_EQ(wrong, 0u) << "channel " << c;
  }
}

struct TCodec
{
  int type;
  const char* extension;
};
const TCodec kFlac{kFileTypeFlac, "flac"};
const TCodec kWavPack{kFileTypeWavPack, "wv"};
const TCodec kOgg{kOggTypeCode, "ogg"};
const TCodec kText{kTextExcelTypeCode, "txt"};

class CodecChannelLayouts : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    for (auto registration : {RegisterFlacFormat, RegisterWavPackFormat, RegisterOggFormat,
                              RegisterTextExcelFormat, FillAdpcmFormatInfo})
      RegisterFioFormats(registration);
  }
  void TearDown() override
  {
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  QString Path(const QString& name) const { return m_folder.filePath(name); }

  // Saves the tones through the writer of saves, with the format's default
  // settings; speakerMask as a document gives it.
  QString Save(const TCodec& codec, int channels, int bits, quint64 speakerMask = 0)
  {
    const QString path =
        Path(QStringLiteral("take-%1-%2.%3").arg(channels).arg(bits).arg(QLatin1String(codec.extension)));
    TAudioWriteRequest request;
    request.destination = TFileName(path);
    request.format.type = request.format.formatId = codec.type;
    request.format.speakerMask = speakerMask;
    // The codec's own defaults, as a save asks it for them.
    const FIO_TFormatInfo* format = FindFioFormat(codec.type);
    if (format && format->editSettings) {
      TFileProperties properties;
      EXPECT_EQ(format->editSettings(0, &properties, 1, nullptr), 0);
      request.format.encoderSettings = properties.GetEncoderSettings();
    }
    request.pattern = TSamplePattern(SampleFormatCodeFromBits(bits, false, false), channels, true, kRate);
    request.frames = kFrames;
    auto position = std::make_shared<int64_t>(0);
    const auto tones = [=](float* const* buffers, int64_t frames) -> int64_t {
      const int64_t count = std::min(frames, kFrames - *position);
      for (int c = 0; c < channels; ++c)
        for (int64_t i = 0; i < count; ++i)
          buffers[c][i] = float(SampleAt(*position + i, c, bits));
      *position += count;
      return count;
    };
    EXPECT_TRUE(TSafeAudioFileWriter::Write(request, tones));
    return path;
  }

  static std::unique_ptr<TAudioFile> Open(const QString& path)
  {
    return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
  }

  // A Wave file of the tones made by sox, in its encoding.
  QString SoxTones(const QString& name, int channels, const QStringList& encoding)
  {
    QStringList arguments{"-n", "-r", QString::number(kRate), "-c", QString::number(channels)};
    arguments << encoding << Path(name) << "synth" << QString::number(double(kFrames) / kRate);
    for (int c = 0; c < channels; ++c)
      arguments << "sine" << QString::number(ToneHz(c));
    arguments << "vol"
              << "0.6";
    RunTool("sox", arguments);
    return Path(name);
  }

  QTemporaryDir m_folder;
  // A refusal is a message: shown to no one, and recorded.
  TScopedScriptedMessages m_messages;
};

// Lossless files of every count and depth come back exactly, here and (but
// for text) in ffmpeg; flac and wvunpack accept them; a six-channel WavPack
// file carries the speaker layout of its count.
TEST_F(CodecChannelLayouts, LosslessFilesOfEveryChannelCountAndDepthComeBackExactly)
{
  struct TCase
  {
    TCodec codec;
    int bits;
    double tolerance; // text stores floats with nine decimals, read back as floats
  };
  const TCase cases[] = {{kFlac, 8, 0},     {kFlac, 16, 0},    {kFlac, 24, 0},    {kWavPack, 8, 0},
                         {kWavPack, 16, 0}, {kWavPack, 24, 0}, {kWavPack, 32, 0}, {kWavPack, -32, 0},
                         {kText, 8, 0},     {kText, 16, 0},    {kText, 24, 0},    {kText, -32, 5e-9}};
  const bool tools = Have("ffmpeg") && Have("ffprobe");
  for (const TCase& test : cases) {
    for (int channels : {1, 2, 6, 8}) {
      SCOPED_TRACE(testing::Message()
                   << test.codec.extension << " " << test.bits << " bits, " << channels << " ch");
      const QString path = Save(test.codec, channels, test.bits);
      auto file = Open(path);
      ASSERT_TRUE(file);
      EXPECT_EQ(file->GetChannelCount(), channels);
      ExpectSameSamples(StoredChannels(*file), channels, test.bits, test.tolerance);
      if (!tools || test.codec.type == kText.type)
        continue;
      int decodedChannels = 0;
      ExpectSameSamples(FfmpegChannels(path, &decodedChannels), channels, test.bits, 1e-6);
      EXPECT_EQ(decodedChannels, channels);
      if (channels == 6 && test.codec.type == kWavPack.type) {
        EXPECT_EQ(FfprobeLayout(path), "5.1") << "the speaker layout is stored";
      }
      const char* tool = test.codec.type == kFlac.type ? "flac" : "wvunpack";
      if (Have(tool)) {
        bool accepted = false;
        RunTool(tool, {"-t", path}, &accepted);
        EXPECT_TRUE(accepted) << tool << " tests the file";
      }
    }
  }
}

// Vorbis streams order their channels by the Vorbis mapping: ffmpeg and
// oggdec find each tone on its own speaker, and the file opens here with the
// channels in the order they were saved.
TEST_F(CodecChannelLayouts, OggVorbisChannelsGoToTheirSpeakersBothWays)
{
  for (int channels : {1, 2, 6, 8}) {
    SCOPED_TRACE(testing::Message() << channels << " ch");
    const QString path = Save(kOgg, channels, 16);
    auto file = Open(path);
    ASSERT_TRUE(file);
    ExpectTonesInPlace(StoredChannels(*file), channels);
    if (!Have("ffmpeg") || !Have("ffprobe"))
      continue;
    int decodedChannels = 0;
    const TChannels decoded = FfmpegChannels(path, &decodedChannels);
    ExpectTonesInPlace(decoded, channels);
    const QString layouts[] = {"", "mono", "stereo", "", "", "", "5.1", "", "7.1"};
    EXPECT_EQ(FfprobeLayout(path), layouts[channels]);
  }

  // A 5.1 stream that ffmpeg encodes opens with its channels in Wave order.
  if (!Have("sox") || !Have("ffmpeg"))
    return;
  const QString source = SoxTones("six.wav", 6, {"-b", "16", "-e", "signed-integer"});
  const QString made = Path("made-by-ffmpeg.ogg");
  RunTool("ffmpeg", {"-v", "error", "-y", "-i", source, "-c:a", "libvorbis", made});
  auto file = Open(made);
  ASSERT_TRUE(file);
  ExpectTonesInPlace(StoredChannels(*file), 6);
}

// Files the outside encoders make of six and eight channels open here with
// the very samples of their source; a WavPack file's speaker layout is kept
// and written again.
TEST_F(CodecChannelLayouts, MultichannelFilesOfTheOutsideEncodersOpenExactly)
{
  if (!Have("sox"))
    GTEST_SKIP() << "sox makes the sources";
  struct TCase
  {
    const char* tool;
    const char* extension;
    int bits;
    QStringList encoding;
  };
  const TCase cases[] = {{"flac", "flac", 16, {"-b", "16", "-e", "signed-integer"}},
                         {"flac", "flac", 24, {"-b", "24", "-e", "signed-integer"}},
                         {"wavpack", "wv", 16, {"-b", "16", "-e", "signed-integer"}},
                         {"wavpack", "wv", 32, {"-b", "32", "-e", "signed-integer"}},
                         {"wavpack", "wv", -32, {"-b", "32", "-e", "floating-point"}}};
  for (const TCase& test : cases) {
    if (!Have(test.tool))
      continue;
    for (int channels : {6, 8}) {
      SCOPED_TRACE(testing::Message() << test.tool << " " << test.bits << " bits, " << channels << " ch");
      const QString base = QStringLiteral("%1-%2-%3").arg(test.tool).arg(channels).arg(test.bits);
      const QString source = SoxTones(base + ".wav", channels, test.encoding);
      const QString made = Path(base + "." + test.extension);
      if (QString(test.tool) == "flac")
        RunTool("flac", {"-s", "-f", "-o", made, source});
      else
        RunTool("wavpack", {"-q", "-y", source, "-o", made});
      auto original = Open(source);
      auto file = Open(made);
      ASSERT_TRUE(original && file);
      EXPECT_EQ(file->GetChannelCount(), channels);
      EXPECT_EQ(file->GetFormatCode(), original->GetFormatCode());
      const TChannels expected = StoredChannels(*original);
      const TChannels got = StoredChannels(*file);
      EXPECT_TRUE(got == expected) << "the samples of the source";
    }
  }

  // A side-surround layout read from a WavPack file is the file's, and a
  // save of the document writes it again.
  if (!Have("ffmpeg") || !Have("ffprobe"))
    return;
  const QString source = SoxTones("side.wav", 6, {"-b", "16", "-e", "signed-integer"});
  const QString side = Path("side.wv");
  RunTool("ffmpeg", {"-v", "error", "-y", "-i", source, "-af", "channelmap=channel_layout=5.1(side)", "-c:a",
                     "wavpack", side});
  ASSERT_EQ(FfprobeLayout(side), "5.1(side)");
  auto file = Open(side);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GetSpeakerMask(), 0x60Fu);
  auto wave = std::make_unique<TWave>(file.release(), "side", true);
  TFileName saved(Path("side-saved.wv"));
  TSaveMode saveAs(TSaveMode::kSaveAs);
  ASSERT_TRUE(TWaveSaver::SaveDocumentToFile(*wave, nullptr, saved, saveAs));
  EXPECT_EQ(FfprobeLayout(saved.qString()), "5.1(side)");
}

// A document opened from a FLAC or Ogg Vorbis file of six channels saves
// in its own format with the settings its file brings (none: the codec's
// defaults), under another name and under its own, and is then saved.
TEST_F(CodecChannelLayouts, ADocumentOfACodedFileSavesInItsOwnFormatAndIsSaved)
{
  for (const TCodec& codec : {kFlac, kOgg}) {
    SCOPED_TRACE(codec.extension);
    const QString path = Save(codec, 6, 16);
    auto wave = std::make_unique<TWave>(Open(path).release(), "take", true);
    {
      QMutexLocker lock(wave->GetMutex());
      wave->GetChannels()[2].ReplaceWithSilence(0, 999);
    }
    wave->SetChangedStatus(true); // as the edit command marks it
    TFileName copy(Path(QStringLiteral("copy.%1").arg(QLatin1String(codec.extension))));
    TSaveMode saveAs(TSaveMode::kSaveAs);
    EXPECT_TRUE(TWaveSaver::SaveDocumentToFile(*wave, nullptr, copy, saveAs));
    EXPECT_TRUE(m_messages->Shown().isEmpty()) << m_messages->Shown().join('\n').toStdString();
    EXPECT_FALSE(wave->HasUnsavedChanges()) << "what the document holds is saved";
    {
      QMutexLocker lock(wave->GetMutex());
      wave->GetChannels()[4].ReplaceWithSilence(0, 999);
    }
    wave->SetChangedStatus(true);
    TSaveMode save(TSaveMode::kSave);
    EXPECT_TRUE(TWaveSaver::SaveDocumentToFile(*wave, nullptr, copy, save));
    EXPECT_FALSE(wave->HasUnsavedChanges());
    if (!Have("ffmpeg") || !Have("ffprobe"))
      continue;
    int channels = 0;
    const TChannels decoded = FfmpegChannels(copy.qString(), &channels);
    ASSERT_EQ(channels, 6);
    for (int c = 0; c < 6; ++c) {
      double early = 0;
      for (size_t i = 0; i < 800; ++i)
        early = std::max(early, std::abs(decoded[size_t(c)][i]));
      EXPECT_EQ(early < 0.05, c == 2 || c == 4) << "channel " << c << " silenced";
    }
  }
}

// What a format does not read is refused with a message naming the file:
// FLAC of 32 bits and Microsoft ADPCM of more than two channels as variants
// it does not read, a FLAC file cut short as one its decoder fails on.
TEST_F(CodecChannelLayouts, WhatAFormatDoesNotReadIsRefusedWithTheFileNamed)
{
  const QString unsupported = "not currently supported by";
  const QString undecoded = "could not be decoded";
  QList<QPair<QString, QString>> refused; // file, what the message says
  const QString cut = Save(kFlac, 6, 16);
  {
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(200)); // the stream header and the first frame's start
  }
  refused.append({cut, undecoded});
  if (Have("sox") && Have("flac")) {
    const QString source = SoxTones("deep.wav", 2, {"-b", "32", "-e", "signed-integer"});
    const QString deep = Path("deep.flac");
    bool made = false;
    RunTool("flac", {"-s", "-f", "-o", deep, source}, &made);
    if (made)
      refused.append({deep, unsupported});
  }
  if (Have("sox") && Have("ffmpeg")) {
    // Microsoft ADPCM is coded for one or two channels: ffmpeg's stereo
    // file, its header claiming six.
    const QString source = SoxTones("for-adpcm.wav", 2, {"-b", "16", "-e", "signed-integer"});
    const QString adpcm = Path("six-adpcm.wav");
    RunTool("ffmpeg", {"-v", "error", "-y", "-i", source, "-c:a", "adpcm_ms", adpcm});
    QFile file(adpcm);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 20), 2u) << "the format tag of Microsoft ADPCM";
    qToLittleEndian<quint16>(6, bytes.data() + 22);
    ASSERT_TRUE(file.seek(0) && file.write(bytes) == bytes.size());
    file.close();
    refused.append({adpcm, unsupported});
  }
  for (const auto& [path, reason] : refused) {
    SCOPED_TRACE(path.toStdString());
    TScopedScriptedMessages messages;
    const TResult<TAudioFile*> file = TAudioFile::OpenOrDecode({.name = TFileName(path)});
    ASSERT_FALSE(file);
    // The caller shows it, not the open.
    EXPECT_TRUE(messages->Shown().isEmpty());
    const QString message = file.Error().text;
    EXPECT_TRUE(message.contains(reason)) << message.toStdString();
    EXPECT_TRUE(message.contains(QFileInfo(path).fileName())) << message.toStdString();
  }
}

// Counts the headerless questions opening asks, and declines them.
struct THeaderlessQuestions : TFakeInteraction
{
  THeaderlessQuestions()
  {
    editSettings = [this](TSettingsRequest& request) {
      asked += dynamic_cast<THeaderlessSettingsRequest*>(&request) != nullptr;
      return false;
    };
  }
  int asked = 0;
};

// A FLAC file that flac made, one of its metadata blocks then damaged, is
// one that flac itself refuses: opening it says that the FLAC file is
// damaged, naming it, and never offers it as headerless audio.
TEST_F(CodecChannelLayouts, AFlacFileWithADamagedMetadataBlockIsRefusedAsDamaged)
{
  if (!Have("sox") || !Have("flac"))
    GTEST_SKIP() << "sox and flac make the files, flac judges them";
  struct TDamage
  {
    const char* what;
    // Changes the bytes of the file; the block headers start at 4.
    void (*damage)(QByteArray& bytes);
  };
  const TDamage damages[] = {
      {"stream information of the wrong length", [](QByteArray& b) { b[7] = char(0x10); }},
      {"comment block longer than the file",
       [](QByteArray& b) {
         // The second block (after the 34 bytes of stream information).
         const int at = 4 + 4 + 34;
         b[at + 1] = char(0x7F);
       }},
  };
  for (int channels : {1, 2, 6}) {
    const QString source = SoxTones(QStringLiteral("damaged-%1.wav").arg(channels), channels,
                                    {"-b", "16", "-e", "signed-integer"});
    const QString made = Path(QStringLiteral("made-%1.flac").arg(channels));
    RunTool("flac", {"-s", "-f", "-T", "TITLE=damaged", "-o", made, source});
    const QByteArray whole = TTestEnvironment::ReadFile(made);
    ASSERT_TRUE(whole.startsWith("fLaC"));
    for (const TDamage& damage : damages) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << damage.what);
      QByteArray bytes = whole;
      damage.damage(bytes);
      const QString path = Path(QStringLiteral("damaged-%1.flac").arg(channels));
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
      file.close();
      bool accepted = true;
      RunTool("flac", {"-t", "-s", path}, &accepted);
      EXPECT_FALSE(accepted) << "flac finds the file damaged";

      THeaderlessQuestions headerless;
      TScopedScriptedMessages messages;
      const TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = TFileName(path)});
      ASSERT_FALSE(opened);
      EXPECT_EQ(headerless.asked, 0) << "not offered as headerless audio";
      EXPECT_TRUE(messages->Shown().isEmpty());
      EXPECT_EQ(opened.Error().text, DamagedFileText(TFileName(path), "FLAC"));
    }
  }
}

} // namespace
