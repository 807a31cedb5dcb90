// Ensoniq Paris files: the header and its two byte orders, frame counts of
// both layouts, packed 24-bit coding in runs of ten frames, and files that
// open again, in place (16-bit) or through their decoded copy (24-bit).
#include "model/formats/ParisFormat.h"

#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray Header(bool bigEndianHeader, quint32 byteOrder, qint32 rate, qint32 format, qint32 channels,
                  qint32 version = 0)
{
  // Starts from zeros, so header bytes that are not set below stay 0.
  QByteArray bytes(int(kParisHeaderSize), '\0');
  const auto put = [&](int at, qint32 value) {
    if (bigEndianHeader)
      qToBigEndian<qint32>(value, bytes.data() + at);
    else
      qToLittleEndian<qint32>(value, bytes.data() + at);
  };
  // The two marks are the same four characters in reverse order, and the mark tells the reader how
  // to read the numbers that follow.
  bytes.replace(0, 4, bigEndianHeader ? " paf" : "fap ");
  put(4, version);
  // Written the same way whatever the header's byte order. A caller that wants the value 1 in a
  // big-endian header must therefore pass it swapped, as the second case below does.
  qToLittleEndian<quint32>(byteOrder, bytes.data() + 8); // as stored
  put(12, rate);
  put(16, format);
  put(20, channels);
  return bytes;
}

class ParisFormat : public ::testing::Test
{
protected:
  void SetUp() override { RegisterFioFormats(RegisterParisFormat); }
  void TearDown() override
  {
    // Pending files go first, while the format they may have been read with is still registered.
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }
};

TEST_F(ParisFormat, HeadersAndFrameCounts)
{
  struct TCase
  {
    const char* what;
    QByteArray bytes;
    qint32 code; // 0: refused
    int64_t frames = 0;
    int channels = 1;
  };
  // As 16-bit samples these 400 bytes are 200 mono frames or 100 stereo frames.
  const QByteArray pcm(400, '\x01');
  // Packed data comes in blocks of 32 bytes for each channel: ten frames of 3 bytes and 2 spare
  // bytes. A stereo run is thus 64 bytes, and 128 bytes give 20 frames. 102 bytes are 64 + 32 + 6,
  // and the last 6 hold 2 frames, giving 12. In 70 bytes the 6 left over belong to the first
  // channel alone, so the count stays at 10.
  const TCase cases[] = {
      {"big-endian header, big-endian samples", Header(true, 0, 44100, 0, 2) + pcm, kFormatInt16BE, 100, 2},
      {"big-endian header, byte order 1 as stored", Header(true, qToBigEndian<quint32>(1), 44100, 0, 2) + pcm,
       kFormatInt16LE, 100, 2},
      {"little-endian header", Header(false, 1, 48000, 0, 1) + pcm, kFormatInt16LE, 200},
      {"header alone", Header(false, 1, 48000, 0, 1), kFormatInt16LE, 0},
      {"only the low 16 bits of the format", Header(false, 1, 48000, 0x10000, 1) + pcm, kFormatInt16LE, 200},
      {"packed stereo, two runs", Header(false, 1, 44100, 1, 2) + QByteArray(128, '\0'), kFormatInt24LE, 20,
       2},
      {"packed stereo, 64 bytes", Header(false, 1, 44100, 1, 2) + QByteArray(64, '\0'), kFormatInt24LE, 10,
       2},
      // A partial run counts the frames its last channel holds: 102 bytes
      // are a whole run, the next run's first block and 2 frames of the
      // second channel's block.
      {"packed stereo, partial run", Header(false, 1, 44100, 1, 2) + QByteArray(102, '\0'), kFormatInt24LE,
       12, 2},
      {"packed stereo, partial first block", Header(false, 1, 44100, 1, 2) + QByteArray(70, '\0'),
       kFormatInt24LE, 10, 2},
      {"format 2", Header(false, 1, 44100, 2, 1) + pcm, 0},
      {"three channels", Header(false, 1, 44100, 0, 3) + pcm, 0},
      {"version 1", Header(false, 1, 44100, 0, 1, 1) + pcm, 0},
      {"no rate", Header(false, 1, 0, 0, 1) + pcm, 0},
      {"short header", Header(false, 1, 44100, 0, 1).left(2000), 0},
  };
  for (const TCase& c : cases) {
    const QString path = WriteTestFile(QStringLiteral("header.paf"), c.bytes);
    TAudioFile file;
    QString message;
    // The reader reports a refusal by throwing, so an empty message afterwards means that the file
    // was accepted.
    try {
      ReadParisFile(file, TFileName(path));
    } catch (const TException& error) {
      message = error.GetMessage();
    }
    if (c.code == 0) {
      EXPECT_TRUE(message.contains("Ensoniq Paris")) << c.what;
      continue;
    }
    // Checked first and fatally, because the properties below are meaningful only after a
    // successful read.
    ASSERT_EQ(message, QString()) << c.what;
    EXPECT_EQ(file.GetFormatCode(), c.code) << c.what;
    EXPECT_EQ(file.GetFrameCount(), c.frames) << c.what;
    EXPECT_EQ(file.GetChannelCount(), c.channels) << c.what;
    EXPECT_EQ(file.GetDataOffset(), kParisHeaderSize) << c.what;
    EXPECT_EQ(file.GetFileType().type, kParisTypeCode) << c.what;
  }
}

TEST_F(ParisFormat, PackedRunsAreCodedInBlocksOfTenFrames)
{
  const FIO_TFormatInfo* format = FindFioFormat(kParisTypeCode);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->flags, 0x483u);
  TFileProperties sixteen;
  sixteen.bitsPerSample = 16;
  // For 16-bit files the answer gains the bit 0x20 over the fixed flags, so callers have to ask
  // with the properties at hand.
  EXPECT_EQ(format->queryFlags(&sixteen), 0x4A3u);
  // The channel count is passed in and out: three is not possible, and the encoder puts the
  // nearest count it can take, two, in its place.
  int32_t channels = 3;
  EXPECT_EQ(format->encoderCan(nullptr, &channels), 0);
  EXPECT_EQ(channels, 2);

  const QString path = QDir(TestFolder()).filePath(QStringLiteral("packed.paf"));
  TFile out(TFileName(path), TFile::kCreate | TFile::kSampleAccess);
  TFileProperties properties;
  properties.channels = 1;
  properties.sampleRate = 44100;
  properties.bitsPerSample = 24;
  FIO_TBytes error{};
  FIO_THandle encoder = format->initEncoding(&out, &properties, &error, &out);
  ASSERT_NE(encoder, nullptr);
  std::vector<int32_t> words(25);
  // The three bytes of each word differ, and even 25 * 0x010203 = 0x19324B has no carry between
  // them, so a swapped or shifted byte would show.
  for (int i = 0; i < 25; ++i)
    words[size_t(i)] = (i + 1) * 0x010203;
  int32_t taken = 0;
  ASSERT_EQ(format->encode(encoder, words.data(), 25, &taken, nullptr, &error), 0);
  // Of 25 mono frames two runs of ten are taken; the caller has to offer the other five again.
  EXPECT_EQ(taken, 20) << "whole runs only while streaming";
  // Without a place to report the frames taken, the encoder must accept all of them, including a
  // run that is not full.
  ASSERT_EQ(format->encode(encoder, words.data() + 20, 5, nullptr, nullptr, &error), 0);
  int64_t bytes = 0;
  ASSERT_EQ(format->endEncoding(encoder, 25, &bytes, &error), 0);
  // 25 frames need three blocks, the last one filled up, so the data is 96 bytes long.
  EXPECT_EQ(bytes, kParisHeaderSize + 3 * 32);
  // Closed before the file is read back by path, so that everything written has reached it.
  ASSERT_TRUE(out.Close());
  const QByteArray file = TTestEnvironment::ReadFile(path);
  ASSERT_EQ(file.size(), kParisHeaderSize + 96);
  // The third block: frames 21 to 25, then silence, then two zero bytes.
  const QByteArray third = file.mid(int(kParisHeaderSize) + 64);
  for (int f = 0; f < 10; ++f) {
    const int32_t expected = f < 5 ? (21 + f) * 0x010203 : 0;
    const auto* s = reinterpret_cast<const uint8_t*>(third.constData() + 3 * f);
    // Puts the 24-bit value together from its lowest byte up, the order in which packed samples
    // lie here.
    EXPECT_EQ(int32_t(s[0] | s[1] << 8 | s[2] << 16), expected & 0xFFFFFF) << f;
  }
  // Ten frames of 3 bytes fill 30 of the block's 32 bytes; these are the other two.
  EXPECT_EQ(third.mid(30, 2), QByteArray(2, '\0'));
}

// 16-bit files are read in place, 24-bit files through their decoded copy;
// both give back what was written, mono and stereo, in both sample orders.
TEST_F(ParisFormat, WrittenFilesOpenAgain)
{
  for (qint32 code : {kFormatInt16LE, kFormatInt16BE, kFormatInt24LE}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << std::hex << code << " " << channels << " ch");
      const TSamplePattern pattern(code, channels, true, 44100);
      // 1003 is not a multiple of ten, so the packed files end in a run with three written frames
      // and seven of silence, 1010 in all.
      const TChannels samples = MakeSine(channels, 1003, 44100);
      QString path;
      // 16-bit files go through the shared test writer, while packed files are made by driving the
      // format's encoder directly.
      if (SampleBitsOfCode(code) == 16) {
        path = WriteAudioFile(QStringLiteral("w-%1-%2.paf").arg(code).arg(channels), kParisTypeCode, pattern,
                              samples);
      } else {
        path = QDir(TestFolder()).filePath(QStringLiteral("w-%1-%2.paf").arg(code).arg(channels));
        TFile out(TFileName(path), TFile::kCreate | TFile::kSampleAccess);
        TFileProperties properties;
        properties.channels = channels;
        properties.sampleRate = 44100;
        properties.bitsPerSample = 24;
        FIO_TBytes error{};
        const FIO_TFormatInfo* format = FindFioFormat(kParisTypeCode);
        FIO_THandle encoder = format->initEncoding(&out, &properties, &error, &out);
        ASSERT_NE(encoder, nullptr);
        std::vector<int32_t> words;
        // Interleaves the channels frame by frame. The factor 2^23 - 1 keeps a full-scale sample
        // of 1.0 within 24 bits.
        for (size_t i = 0; i < samples[0].size(); ++i)
          for (int c = 0; c < channels; ++c)
            words.push_back(int32_t(std::lround(samples[size_t(c)][i] * 8388607.0)));
        ASSERT_EQ(format->encode(encoder, words.data(), 1003, nullptr, nullptr, &error), 0);
        // Gets the true count of 1003 frames, not the count rounded up to whole runs.
        ASSERT_EQ(format->endEncoding(encoder, 1003, nullptr, &error), 0);
        ASSERT_TRUE(out.Close());
      }
      auto file = OpenAudio(path);
      ASSERT_TRUE(file);
      EXPECT_EQ(file->IsCachedCopy(), SampleBitsOfCode(code) == 24);
      EXPECT_EQ(file->GetFileType().type, kParisTypeCode);
      EXPECT_EQ(file->GetChannelCount(), channels);
      // A packed file holds whole runs: the frames of the last one beyond
      // the written ones are silence.
      ASSERT_GE(file->GetFrameCount(), 1003);
      const TChannels read = ReadAllFrames(*file);
      // One quantization step at full scale 1.0: 2^-15 for 16 bits and 2^-23 for 24 bits. Rounding
      // on the way out may cost that much and no more.
      const double step = std::ldexp(1.0, 1 - SampleBitsOfCode(code));
      for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < samples[0].size(); ++i)
          ASSERT_NEAR(read[size_t(c)][i], samples[size_t(c)][i], step) << i;
      for (int c = 0; c < channels; ++c)
        for (size_t i = samples[0].size(); i < read[size_t(c)].size(); ++i)
          ASSERT_EQ(read[size_t(c)][i], 0.0f) << i;
    }
  }
}

TEST_F(ParisFormat, DamagedFilesAreRefusedOrReadWithinThemselves)
{
  // Together with the 300 bytes below this is a packed stereo file of four whole runs, one full
  // block and 12 bytes more, so the damage starts from a file whose last run is already partial.
  QByteArray packed = Header(false, 1, 44100, 1, 2);
  for (int i = 0; i < 300; ++i)
    packed += char(i * 7);
  OpenMutations(packed, QStringLiteral("paf"));
  // The second file has a big-endian header and 16-bit samples, so reading in place is covered as
  // well as the decoded copy.
  OpenMutations(Header(true, 0, 22050, 0, 1) + QByteArray(300, '\x05'), QStringLiteral("paf"));
}

} // namespace
