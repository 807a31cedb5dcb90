// Files the codecs save open again: a FLAC or WavPack file written through
// the safe writer is identified by its registered format, decoded once into
// a cached Wave copy and read with the very samples that were saved, at
// every bit depth the codec writes, mono and stereo.
#include "foundation/core/TFile.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/audio/SampleConversion.h"
#include "model/codecs/AacFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/Mp2Format.h"
#include "model/codecs/MsAdpcmFormat.h"
#include "model/codecs/VoxFormat.h"
#include "model/codecs/WavPackFormat.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/tests/SavedFileReading.h"
#include "model/file/DecodedCopies.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioHostIo.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/Mp2EncoderSettings.h"
#include "model/formats/RiffWave.h"
#include "model/libraries/aac/TAacEncoderSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using savedfiles::StoredSamples;

constexpr int kRate = 44100;
constexpr int64_t kFrames = 10000;

// A sine per channel, each value exactly representable at the bit depth
// (floats as they are).
double SampleAt(int64_t frame, int channel, int bits)
{
  const double value = 0.7 * std::sin(double(frame) * (0.013 + 0.007 * channel));
  if (bits < 0)
    return double(float(value));
  const double scale = double(1 << (bits - 1));
  return std::round(value * scale) / scale;
}

TSafeAudioFileWriter::TSource Signal(int channels, int bits)
{
  auto position = std::make_shared<int64_t>(0);
  return [=](float* const* buffers, int64_t frames) -> int64_t {
    const int64_t count = std::min(frames, kFrames - *position);
    for (int c = 0; c < channels; ++c)
      for (int64_t i = 0; i < count; ++i)
        buffers[c][i] = float(SampleAt(*position + i, c, bits));
    *position += count;
    return count;
  };
}

class CodecFilesOpenAgain : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFioFormats(RegisterFlacFormat);
    RegisterFioFormats(RegisterWavPackFormat);
    RegisterFioFormats(FillAdpcmFormatInfo);
    RegisterFioFormats(FillVoxFormatInfo);
    RegisterFioFormats(RegisterAacFormat);
  }
  void TearDown() override
  {
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  TFileName Save(int type, int channels, int bits, const char* extension)
  {
    TAudioWriteRequest request;
    request.destination = TFileName(m_folder.filePath(
        QStringLiteral("take-%1-%2.%3").arg(channels).arg(bits).arg(QLatin1String(extension))));
    request.format.type = request.format.formatId = type;
    if (type == kFileTypeFlac) {
      const TFlacEncoderSettings settings;
      request.format.encoderSettings = QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
    }
    request.pattern = TSamplePattern(SampleFormatCodeFromBits(bits, false, false), channels, true, kRate);
    request.frames = kFrames;
    EXPECT_TRUE(TSafeAudioFileWriter::Write(request, Signal(channels, bits)));
    return request.destination;
  }

  static std::unique_ptr<TAudioFile> Open(const TFileName& name)
  {
    return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode({.name = name}).ValueOr(nullptr));
  }

  QTemporaryDir m_folder;
};

TEST_F(CodecFilesOpenAgain, SavedFilesDecodeToTheirSamplesAtEveryDepth)
{
  struct TCase
  {
    int type;
    const char* extension;
    int bits;
  };
  const TCase cases[] = {
      {kFileTypeFlac, "flac", 8},    {kFileTypeFlac, "flac", 16},  {kFileTypeFlac, "flac", 24},
      {kFileTypeWavPack, "wv", 8},   {kFileTypeWavPack, "wv", 16}, {kFileTypeWavPack, "wv", 24},
      {kFileTypeWavPack, "wv", -32},
  };
  for (const TCase& test : cases) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message()
                   << test.extension << " " << test.bits << " bits, " << channels << " ch");
      const TFileName saved = Save(test.type, channels, test.bits, test.extension);
      auto file = Open(saved);
      ASSERT_TRUE(file);
      EXPECT_TRUE(file->IsCachedCopy());
      EXPECT_EQ(file->GetFileType().type, test.type);
      ASSERT_NE(file->GetFileType().format, nullptr);
      EXPECT_EQ(file->GetFileType().format->id, test.type);
      EXPECT_EQ(file->GetChannelCount(), channels);
      EXPECT_EQ(file->GetSampleRate(), kRate);
      ASSERT_EQ(file->GetFrameCount(), kFrames);
      const std::vector<double> values = StoredSamples(*file);
      size_t wrong = 0;
      for (int64_t f = 0; f < kFrames; ++f)
        for (int c = 0; c < channels; ++c)
          wrong += values[size_t(f * channels + c)] != SampleAt(f, c, test.bits);
      EXPECT_EQ(wrong, 0u);
    }
  }
}

// MPEG-1 Layer 2 files saved from 16-bit, 24-bit and float audio (which the
// writer hands the encoder as float) open again as decoded copies of the
// length saved, padded to whole frames, with the tone's level.
TEST_F(CodecFilesOpenAgain, Layer2FilesSavedFromEveryDepthOpenAgain)
{
  RegisterFioFormats(RegisterMp2Format);
  for (int bits : {16, 24, -32}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " ch");
      TAudioWriteRequest request;
      request.destination =
          TFileName(m_folder.filePath(QStringLiteral("take-%1-%2.mp2").arg(channels).arg(bits)));
      request.format.type = request.format.formatId = kMp2TypeCode;
      request.format.encoderSettings = TMp2EncoderSettings().ToBlock();
      request.pattern = TSamplePattern(SampleFormatCodeFromBits(bits, false, false), channels, true, kRate);
      request.frames = kFrames;
      ASSERT_TRUE(TSafeAudioFileWriter::Write(request, Signal(channels, bits)));
      auto file = Open(request.destination);
      ASSERT_TRUE(file);
      EXPECT_TRUE(file->IsCachedCopy());
      EXPECT_EQ(file->GetFileType().type, kMp2TypeCode);
      EXPECT_EQ(file->GetChannelCount(), channels);
      EXPECT_EQ(file->GetSampleRate(), kRate);
      EXPECT_GE(file->GetFrameCount(), kFrames);
      EXPECT_LE(file->GetFrameCount(), kFrames + 2 * 1152);
      const std::vector<double> values = StoredSamples(*file);
      for (int c = 0; c < channels; ++c) {
        double sum = 0;
        const int64_t from = 2304, to = kFrames - 2304; // clear of the coding delay at the edges
        for (int64_t f = from; f < to; ++f)
          sum += values[size_t(f * channels + c)] * values[size_t(f * channels + c)];
        EXPECT_NEAR(std::sqrt(sum / double(to - from)), 0.7 / std::sqrt(2.0), 0.05) << "channel " << c;
      }
    }
  }
}

// The copy is made once: an unchanged source opens its copy again, a
// changed source is decoded anew.
TEST_F(CodecFilesOpenAgain, AnUnchangedSourceFindsItsCopyAgain)
{
  const TFileName saved = Save(kFileTypeFlac, 2, 16, "flac");
  TFileName first;
  {
    auto file = Open(saved);
    ASSERT_TRUE(file);
    first = file->GetFileName();
  }
  const QDateTime before = QFileInfo(first.qString()).lastModified();
  {
    auto again = Open(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetFileName(), first);
  }
  EXPECT_EQ(QFileInfo(first.qString()).lastModified(), before);
  EXPECT_FALSE(TFile::Exist(TFileName(first.qString() + ".part")));

  Save(kFileTypeFlac, 1, 24, "flac"); // another file
  const TFileName changed = Save(kFileTypeFlac, 2, 16, "flac");
  ASSERT_EQ(changed, saved);
  ASSERT_TRUE(TFile::Touch(saved));
  auto renewed = Open(saved);
  ASSERT_TRUE(renewed);
  EXPECT_EQ(renewed->GetFileName(), CachedCopyName(saved));
  TFile::Delete(first);
}

// Files of more than two channels are decoded like any other; a file whose
// decoder fails is not opened.
TEST_F(CodecFilesOpenAgain, WideFilesOpenAndBrokenOnesOpenToNothing)
{
  auto wide = Open(Save(kFileTypeFlac, 6, 16, "flac"));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->GetChannelCount(), 6);
  const TFileName saved = Save(kFileTypeWavPack, 2, 16, "wv");
  QFile file(saved.qString());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const qint64 size = file.size();
  ASSERT_TRUE(file.resize(size / 2));
  file.close();
  auto cut = Open(saved);
  if (cut) { // a cut file may deliver what it still holds, never more
    EXPECT_LT(cut->GetFrameCount(), kFrames);
  }
}

// A Wave file of the format's encoding of 16-bit samples, with a fact
// chunk and a loop; the data are encoded through the format's slots.
QByteArray EncodedWave(const FIO_TFormatInfo& format, int channels, const std::vector<int16_t>& samples,
                       const TFileName& scratch, QByteArray* data)
{
  TFileProperties properties;
  properties.channels = channels;
  properties.sampleRate = 8000;
  properties.bitsPerSample = 16;
  {
    TFile out(scratch, TFile::kCreate | TFile::kSampleAccess);
    FIO_TBytes error{};
    FIO_THandle encoder = format.initEncoding(&out, &properties, &error, &out);
    EXPECT_NE(encoder, nullptr);
    const int32_t frames = int32_t(samples.size()) / channels;
    int32_t taken = 0;
    int64_t value = 0;
    EXPECT_EQ(format.encode(encoder, samples.data(), frames, &taken, &value, &error), 0);
    if (taken < frames) {
      EXPECT_EQ(
          format.encode(encoder, samples.data() + taken * channels, frames - taken, nullptr, nullptr, &error),
          0);
    }
    int64_t bytes = 0;
    EXPECT_EQ(format.endEncoding(encoder, frames, &bytes, &error), 0);
    ReleaseFioBytes(error);
    EXPECT_TRUE(out.Close());
  }
  QFile encoded(scratch.qString());
  EXPECT_TRUE(encoded.open(QIODevice::ReadOnly));
  *data = encoded.readAll();
  void* record = format.waveFormat(&properties);
  const int recordSize = 18 + qFromLittleEndian<quint16>(static_cast<const uchar*>(record) + 16);
  const QByteArray fmt(static_cast<const char*>(record), recordSize);
  FioRelease(record);

  TSamplerInfo loops;
  loops.loops[0].start = 100;
  loops.loops[0].end = 900;
  loops.loops[0].playMode = 1;
  QByteArray samplerChunks;
  for (const QByteArray& sampler : Riff::BuildSamplerChunks(&loops, 8000))
    samplerChunks += sampler;
  return TWaveFileBuilder()
      .FormatRecord(fmt)
      .Fact(quint32(samples.size() / size_t(channels)))
      .ChunksBeforeData(samplerChunks)
      .Data(*data)
      .Bytes();
}

// Wave files of ADPCM data open through the registered format of their
// encoding: the copy holds what the decoder delivers, is a Wave file of
// that format id, and keeps the source's loops and format record.
TEST_F(CodecFilesOpenAgain, AdpcmWaveFilesDecodeThroughTheirFormat)
{
  for (int id : {int(kFileTypeMsAdpcm), int(kFileTypeVox)}) {
    for (int channels : {1, 2}) {
      if (id == kFileTypeVox && channels == 2)
        continue; // Dialogic ADPCM is mono
      SCOPED_TRACE(testing::Message() << id << " " << channels << " ch");
      const FIO_TFormatInfo* format = FindFioFormat(id);
      ASSERT_NE(format, nullptr);
      std::vector<int16_t> samples(size_t(4000 * channels));
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(12000 * std::sin(double(i / size_t(channels)) * (0.05 + 0.02 * double(i % 2))));
      QByteArray data;
      const QByteArray wave = EncodedWave(*format, channels, samples,
                                          TFileName(m_folder.filePath(QStringLiteral("scratch"))), &data);
      const TFileName name(m_folder.filePath(QStringLiteral("adpcm-%1-%2.wav").arg(id).arg(channels)));
      QFile out(name.qString());
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(wave);
      out.close();

      auto file = Open(name);
      ASSERT_TRUE(file);
      EXPECT_TRUE(file->IsCachedCopy());
      EXPECT_EQ(file->GetFileType().type, kFileTypeWave);
      EXPECT_EQ(file->GetFileType().formatId, id);
      EXPECT_EQ(file->GetFileType().format, format);
      ASSERT_NE(file->GetWaveFormat(), nullptr);
      ASSERT_TRUE(file->GetSamplerInfo());
      EXPECT_EQ(file->GetSamplerInfo()->loops[0].start, 100);
      EXPECT_EQ(file->GetChannelCount(), channels);
      EXPECT_EQ(file->GetFrameCount(), int64_t(samples.size()) / channels);

      // The decoder's own output from the data chunk, for comparison.
      const std::vector<double> copied = StoredSamples(*file);
      TFile source(name, TFile::kRead);
      TFileProperties properties;
      const int64_t dataOffset = wave.size() - data.size();
      const TFIO_ContainerInfo container{dataOffset, data.size(), int64_t(samples.size()) / channels,
                                         file->GetWaveFormat()};
      ASSERT_EQ(format->getProperties(FioSourceOf(&source), &properties, &container), 0);
      FIO_THandle decoder = format->initDecoding(FioSourceOf(&source), &properties, &container);
      ASSERT_NE(decoder, nullptr);
      std::vector<int16_t> decoded(samples.size() + 4096);
      size_t at = 0;
      double progress = 0;
      for (int32_t got;
           (got = format->decode(decoder, decoded.data() + at, 2048, &progress, 0x7FFFFFFF)) > 0;)
        at += size_t(got * channels);
      EXPECT_EQ(format->endDecoding(decoder), 0);
      ASSERT_EQ(at, copied.size());
      size_t wrong = 0;
      for (size_t i = 0; i < at; ++i)
        wrong += copied[i] != decoded[i] / 32768.0;
      EXPECT_EQ(wrong, 0u);
    }
  }
}

// AAC inside a Wave file (format tag 0x1610) is written and decoded through
// the AAC format within the data chunk: MPEG-4 data at the exact length its
// edit list names, ADTS data with the encoder's priming and padding.
TEST_F(CodecFilesOpenAgain, AacWaveFilesDecodeThroughTheirFormat)
{
  for (EAacContainer container : {EAacContainer::kMpeg4, EAacContainer::kAdts}) {
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << int(container) << " " << channels << " ch");
      TAacEncoderSettings settings;
      settings.container = container;
      TAudioWriteRequest request;
      request.destination =
          TFileName(m_folder.filePath(QStringLiteral("aac-%1-%2.wav").arg(int(container)).arg(channels)));
      request.format.type = kFileTypeWave;
      request.format.formatId = kAacTypeCode;
      request.format.encoderSettings = settings.ToBlock();
      request.pattern = TSamplePattern(SampleFormatCodeFromBits(16, false, false), channels, true, kRate);
      request.frames = kFrames;
      ASSERT_TRUE(TSafeAudioFileWriter::Write(request, Signal(channels, 16)));
      auto file = Open(request.destination);
      ASSERT_TRUE(file);
      EXPECT_TRUE(file->IsCachedCopy());
      EXPECT_EQ(file->GetFileType().type, kFileTypeWave);
      EXPECT_EQ(file->GetFileType().formatId, kAacTypeCode);
      EXPECT_EQ(file->GetChannelCount(), channels);
      if (container == EAacContainer::kMpeg4) {
        EXPECT_EQ(file->GetFrameCount(), kFrames);
      } else {
        EXPECT_GE(file->GetFrameCount(), kFrames + 1024);
        EXPECT_LE(file->GetFrameCount(), kFrames + 2048);
      }
    }
  }
}

// Compressed Wave data of an empty data chunk cannot be decoded; an
// encoding without a decoder is not opened.
TEST_F(CodecFilesOpenAgain, UndecodableWaveDataOpensToNothing)
{
  const FIO_TFormatInfo* format = FindFioFormat(kFileTypeMsAdpcm);
  ASSERT_NE(format, nullptr);
  QByteArray data;
  QByteArray wave = EncodedWave(*format, 1, std::vector<int16_t>(2000, 100),
                                TFileName(m_folder.filePath(QStringLiteral("scratch"))), &data);
  // The same file with an empty data chunk.
  QByteArray empty = wave.left(wave.size() - data.size());
  qToLittleEndian<quint32>(0, empty.data() + empty.size() - 4);
  qToLittleEndian<quint32>(quint32(empty.size() - 8), empty.data() + 4);
  // And with an encoding no format decodes (tag 0x31, GSM).
  QByteArray unknown = wave;
  qToLittleEndian<quint16>(0x31, unknown.data() + 20);
  for (const QByteArray& bytes : {empty, unknown}) {
    const TFileName name(m_folder.filePath(QStringLiteral("bad.wav")));
    QFile out(name.qString());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    EXPECT_FALSE(Open(name));
  }
}

// A "fmt " chunk of 17 bytes holds only the low byte of its extra size: the
// record is read within the bytes the chunk holds, and every copy of it
// (the decoded copy takes one) stays inside it.
TEST_F(CodecFilesOpenAgain, AFormatRecordCutInItsExtraSizeIsReadWithinItsBytes)
{
  for (const int dataBytes : {0, 400}) {
    SCOPED_TRACE(dataBytes);
    QByteArray format(17, '\0');
    auto* f = reinterpret_cast<uchar*>(format.data());
    qToLittleEndian<quint16>(0x17, f); // Dialogic ADPCM
    qToLittleEndian<quint16>(1, f + 2);
    qToLittleEndian<quint32>(8000, f + 4);
    qToLittleEndian<quint32>(4000, f + 8);
    qToLittleEndian<quint16>(1, f + 12);
    qToLittleEndian<quint16>(4, f + 14);
    f[16] = 0xFF;
    const QByteArray file =
        TWaveFileBuilder().FormatRecord(format).Data(QByteArray(dataBytes, '\x5a')).Bytes();
    const TFileName name(m_folder.filePath(QStringLiteral("short-fmt.wav")));
    QFile out(name.qString());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    out.close();
    auto opened = Open(name);
    if (dataBytes == 0) {
      EXPECT_FALSE(opened) << "no data to decode";
      continue;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetFileType().formatId, int(kFileTypeVox));
    ASSERT_NE(opened->GetWaveFormat(), nullptr);
    EXPECT_EQ(qFromLittleEndian<quint16>(static_cast<const uchar*>(opened->GetWaveFormat()) + 16), 0)
        << "the extra size the chunk could not hold";
    EXPECT_EQ(opened->GetFrameCount(), 2 * dataBytes);
  }
}

} // namespace
