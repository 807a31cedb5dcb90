// Codecs chosen as the format of a Wave preset (MS ADPCM, Dialogic ADPCM,
// MPEG Layer 2) are saved as Wave files: "RIFF"/"WAVE", the codec's own
// format record in 'fmt ', a "fact" chunk with the frame count and the
// encoded data. ffprobe names the codec, ffmpeg and sox decode the samples
// that this program decodes, and what a codec cannot hold is refused with
// a message before anything is written.
#include "foundation/testkit/SoxReading.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "model/audio/SampleConversion.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp2Format.h"
#include "model/codecs/MsAdpcmFormat.h"
#include "model/codecs/VoxFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/document/tests/SavedFileReading.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/Mp2EncoderSettings.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QDir>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using savedfiles::FfmpegSamples;
using savedfiles::FfprobeStream;
using savedfiles::StoredSamples;
using savedfiles::WaveChunks;

constexpr int64_t kFrames = 20000;

bool Have(const char* program)
{
  return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

// The largest difference over the first frames of two interleaved runs.
double LargestDifference(const std::vector<double>& a, const std::vector<double>& b, size_t count)
{
  double largest = 0;
  for (size_t i = 0; i < count && i < a.size() && i < b.size(); ++i)
    largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// The root mean square of the difference over the first samples.
double RmsDifference(const std::vector<double>& a, const std::vector<double>& b, size_t count)
{
  double sum = 0;
  for (size_t i = 0; i < count && i < a.size() && i < b.size(); ++i)
    sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum / double(count));
}

struct TCodec
{
  const char* what;
  int id;
  quint16 tag;
  const char* ffmpegName;
  int rate;
  // How far another decoder of the same data may lie from this program's,
  // at most and as a root mean square. ffmpeg's decoder of Dialogic ADPCM
  // rounds each step's difference at once where the Dialogic algorithm
  // rounds each of its parts; its prediction drifts apart from the one
  // here, though both hold the same tone. ffmpeg's decoder of Microsoft
  // ADPCM divides the prediction (rounding toward zero) where the format,
  // sox and this program shift it: with the predictors whose products are
  // no multiples of 256 the two lie a few steps apart now and then (sox
  // judges those files exactly).
  double tolerance;
  double rmsTolerance;
};

const TCodec kMsAdpcm{"MS ADPCM", kFileTypeMsAdpcm, 0x2, "adpcm_ms", 44100, 1e-3, 1.5e-4};
const TCodec kVox{"Dialogic ADPCM", kFileTypeVox, 0x17, "adpcm_ima_oki", 8000, 0.15, 0.08};
// Layer 2 decoders differ in their rounding and their synthesis filter.
const TCodec kLayer2{"MPEG Layer 2", kMp2TypeCode, 0x50, "mp2", 44100, 2e-3, 1e-4};

class WaveWrappedCodecSave : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFioFormats(FillAdpcmFormatInfo);
    RegisterFioFormats(FillVoxFormatInfo);
    RegisterFioFormats(RegisterMp2Format);
    RegisterFioFormats(RegisterFlacFormat);
    m_messages = &*m_scriptedMessages;
  }
  void TearDown() override
  {
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  TAudioWriteRequest Request(const TCodec& codec, int channels, int rate, const QString& file) const
  {
    TAudioWriteRequest request;
    request.destination = TFileName(m_folder.filePath(file));
    request.format.type = kFileTypeWave;
    request.format.formatId = codec.id;
    if (codec.id == kMp2TypeCode)
      request.format.encoderSettings = TMp2EncoderSettings().ToBlock();
    request.pattern = TSamplePattern(kFormatInt16LE, channels, true, rate);
    request.frames = kFrames;
    return request;
  }

  // The record the codec describes its data with, as the 'fmt ' chunk holds it.
  static QByteArray CodecRecord(const TCodec& codec, int channels, int rate, const QByteArray& settings)
  {
    const FIO_TFormatInfo* format = FindFioFormat(codec.id);
    EXPECT_TRUE(format && format->waveFormat);
    if (!format || !format->waveFormat)
      return {};
    TFileProperties properties;
    properties.channels = channels;
    properties.sampleRate = rate;
    properties.bitsPerSample = 16;
    properties.SetEncoderSettings(settings);
    void* record = format->waveFormat(&properties);
    const QByteArray bytes(static_cast<const char*>(record),
                           18 + qFromLittleEndian<quint16>(static_cast<const uchar*>(record) + 16));
    FioRelease(record);
    return bytes;
  }

  // Opened as the program opens a file, decoding it when it must.
  static std::unique_ptr<TAudioFile> Open(const TFileName& name)
  {
    return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode({.name = name}).ValueOr(nullptr));
  }

  QTemporaryDir m_folder;
  TScopedScriptedMessages m_scriptedMessages;
  TScriptedMessagePresenter* m_messages = nullptr;
};

TEST_F(WaveWrappedCodecSave, CodecsChosenAsWaveFormatsAreWrittenAsWaveAndReadAlike)
{
  const struct
  {
    TCodec codec;
    int channels;
  } cases[] = {{kMsAdpcm, 1}, {kMsAdpcm, 2}, {kVox, 1}, {kLayer2, 1}, {kLayer2, 2}};
  for (const auto& test : cases) {
    const TCodec& codec = test.codec;
    SCOPED_TRACE(testing::Message() << codec.what << ", " << test.channels << " ch");
    const TAudioWriteRequest request = Request(codec, test.channels, codec.rate,
                                               QStringLiteral("%1-%2.wav").arg(codec.id).arg(test.channels));
    const QString path = request.destination.qString();
    ASSERT_TRUE(TSafeAudioFileWriter::Write(request, savefixtures::Sine(kFrames, test.channels, false)));
    EXPECT_TRUE(m_messages->Shown().isEmpty()) << m_messages->Shown().join('\n').toStdString();

    // The layout: the codec's record unchanged, the frame count, the data.
    const QByteArray bytes = savefixtures::Contents(request.destination);
    const QMap<QByteArray, QByteArray> chunks = WaveChunks(bytes);
    ASSERT_TRUE(chunks.contains("fmt ") && chunks.contains("fact") && chunks.contains("data"));
    const QByteArray fmt = chunks["fmt "];
    EXPECT_EQ(fmt, CodecRecord(codec, test.channels, codec.rate, request.format.encoderSettings));
    EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData()), codec.tag);
    EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData() + 2), test.channels);
    EXPECT_EQ(qFromLittleEndian<quint32>(fmt.constData() + 4), quint32(codec.rate));
    if (codec.id == kFileTypeMsAdpcm) {
      ASSERT_EQ(fmt.size(), 50);
      EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData() + 12), 1024) << "block alignment";
      EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData() + 18), test.channels == 1 ? 2036 : 1012);
      EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData() + 20), 7) << "coefficient pairs";
      EXPECT_EQ(qFromLittleEndian<qint16>(fmt.constData() + 22), 256);
      EXPECT_EQ(qFromLittleEndian<qint16>(fmt.constData() + 46), 392);
      EXPECT_EQ(qFromLittleEndian<qint16>(fmt.constData() + 48), -232);
      EXPECT_EQ(chunks["data"].size() % 1024, 0) << "whole blocks";
    } else if (codec.id == kFileTypeVox) {
      EXPECT_EQ(fmt.size(), 18);
      EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData() + 14), 4);
      EXPECT_EQ(chunks["data"].size(), kFrames / 2);
    } else {
      ASSERT_EQ(fmt.size(), 40) << "MPEG1WAVEFORMAT";
      EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData() + 16), 22);
      EXPECT_EQ(qFromLittleEndian<quint16>(fmt.constData() + 18), 2) << "Layer II";
      EXPECT_EQ(qFromLittleEndian<quint32>(fmt.constData() + 20), 192000u) << "bit rate";
      EXPECT_EQ(quint8(chunks["data"][0]), 0xFF) << "the data begin with a frame sync";
    }
    EXPECT_EQ(qFromLittleEndian<quint32>(chunks["fact"].constData()), quint32(kFrames));

    // This program opens it again, through the codec, at the length saved.
    auto file = Open(request.destination);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->IsCachedCopy());
    EXPECT_EQ(file->GetFileType().type, kFileTypeWave);
    EXPECT_EQ(file->GetFileType().formatId, codec.id == kMp2TypeCode ? kFileTypeMpeg2 : codec.id);
    EXPECT_EQ(file->GetChannelCount(), test.channels);
    EXPECT_EQ(file->GetSampleRate(), codec.rate);
    if (codec.id != kMp2TypeCode) {
      EXPECT_EQ(file->GetFrameCount(), kFrames);
    } else {
      EXPECT_GE(file->GetFrameCount(), kFrames);
      EXPECT_LE(file->GetFrameCount(), kFrames + 2 * 1152);
    }
    const std::vector<double> ours = StoredSamples(*file);
    // The tone comes back at its level (the coding delay of Layer 2 kept clear of).
    for (int c = 0; c < test.channels; ++c) {
      double sum = 0;
      const int64_t from = 2304, to = kFrames - 2304;
      for (int64_t f = from; f < to; ++f)
        sum += ours[size_t(f * test.channels + c)] * ours[size_t(f * test.channels + c)];
      EXPECT_NEAR(std::sqrt(sum / double(to - from)), 0.5 / std::sqrt(2.0), 0.03) << "channel " << c;
    }

    // The outside judges.
    const size_t compared = size_t(kFrames * test.channels);
    if (Have("ffprobe")) {
      EXPECT_EQ(FfprobeStream(path, "codec_name,channels,sample_rate"),
                QStringLiteral("codec_name=%1\nsample_rate=%2\nchannels=%3")
                    .arg(QLatin1String(codec.ffmpegName))
                    .arg(codec.rate)
                    .arg(test.channels));
    }
    if (Have("ffmpeg")) {
      const std::vector<double> theirs = FfmpegSamples(path);
      ASSERT_GE(theirs.size(), compared) << "ffmpeg decodes every frame";
      EXPECT_LE(LargestDifference(ours, theirs, compared), codec.tolerance);
      EXPECT_LE(RmsDifference(ours, theirs, compared), codec.rmsTolerance);
    }
    // sox reads the MS ADPCM of Wave files.
    if (codec.id == kFileTypeMsAdpcm && Have("sox")) {
      const std::vector<float> sox = SoxSamples(path);
      ASSERT_GE(sox.size(), compared) << "sox decodes every frame (and the padding of the last block)";
      EXPECT_LE(LargestDifference(ours, std::vector<double>(sox.begin(), sox.end()), compared), 1e-9);
    }
  }
}

// What a codec cannot hold, or a codec that cannot live in a Wave file,
// is refused with a message naming the file, and nothing is written.
TEST_F(WaveWrappedCodecSave, WhatACodecCannotHoldIsRefusedWithAMessage)
{
  const TCodec kFlac{"FLAC", kFileTypeFlac, 0, "", 44100, 0, 0};
  const struct
  {
    TCodec codec;
    int channels;
    int rate;
    const char* reason;
  } cases[] = {
      {kMsAdpcm, 6, 44100, "does not hold 6 channels"},
      {kMsAdpcm, 8, 44100, "does not hold 8 channels"},
      {kVox, 2, 8000, "does not hold 2 channels"},
      {kVox, 6, 8000, "does not hold 6 channels"},
      {kVox, 1, 44100, "does not hold a sample rate of 44100 Hz"},
      {kLayer2, 6, 44100, "does not hold 6 channels"},
      {kLayer2, 8, 44100, "does not hold 8 channels"},
      {kLayer2, 2, 22050, "does not hold a sample rate of 22050 Hz"},
      {kFlac, 2, 44100, "cannot be stored in a WAVE file"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.codec.what << ", " << test.channels << " ch, " << test.rate);
    TScopedScriptedMessages messages;
    TAudioWriteRequest request = Request(test.codec, test.channels, test.rate, "refused.wav");
    if (test.codec.id == kFileTypeFlac)
      request.format.encoderSettings.clear();
    const TStatus written =
        TSafeAudioFileWriter::Write(request, savefixtures::Sine(kFrames, test.channels, false));
    ASSERT_FALSE(written);
    EXPECT_EQ(messages->Shown(), QStringList()) << "the writer shows nothing; its caller does";
    const QString shown = written.Error().text;
    EXPECT_TRUE(shown.contains(request.destination.qString())) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(FindFioFormat(test.codec.id)->name))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String(test.reason))) << shown.toStdString();
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "nothing is written";
  }
}

// A document saved with a Wave preset of a codec's format: the document's
// own save writes a Wave file that the program and ffmpeg decode.
TEST_F(WaveWrappedCodecSave, ADocumentSavedWithACodecWavePresetOpensAgain)
{
  for (const TCodec& codec : {kMsAdpcm, kVox, kLayer2}) {
    SCOPED_TRACE(codec.what);
    const int channels = codec.id == kFileTypeVox ? 1 : 2;
    const TFileName source(m_folder.filePath(QStringLiteral("take-%1.wav").arg(codec.id)));
    ASSERT_TRUE(savefixtures::WriteSineWave(source, channels, kFrames, codec.rate));
    TWave wave(savefixtures::OpenAudioFile(source), "take", true);
    TAudioFileFormatConfig preset;
    preset.ResetToType(kFileTypeWave);
    preset.SetFormat(codec.id);
    preset.RefreshFormatInfo();
    if (codec.id == kMp2TypeCode)
      preset.SetEncoderSettings(TMp2EncoderSettings().ToBlock());
    TFileName saved(m_folder.filePath(QStringLiteral("saved-%1.wav").arg(codec.id)));
    TSaveMode mode(TSaveMode::kSaveAs);
    ASSERT_TRUE(TWaveSaver::SaveDocumentToFile(wave, &preset, saved, mode));
    EXPECT_TRUE(m_messages->Shown().isEmpty()) << m_messages->Shown().join('\n').toStdString();

    EXPECT_EQ(qFromLittleEndian<quint16>(WaveChunks(savefixtures::Contents(saved))["fmt "].constData()),
              codec.tag);
    auto file = Open(saved);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetChannelCount(), channels);
    EXPECT_GE(file->GetFrameCount(), kFrames);
    if (Have("ffprobe")) {
      EXPECT_TRUE(FfprobeStream(saved.qString(), "codec_name")
                      .startsWith(QLatin1String("codec_name=") + codec.ffmpegName));
    }
  }
}

} // namespace
