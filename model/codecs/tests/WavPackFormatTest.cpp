/*
 * Exercises the WavPack format record through its function slots and checks its files against the
 * wavpack and wvunpack tools. The helpers make a test signal, write it to a file and read it back.
 * Unlike formats that work on an open file, the slots here get an encoded path as their source.
 * The codec is lossless, so the main test compares bytes for equality, after bringing both sides
 * to the same sample layout.
 */
#include "model/codecs/WavPackFormat.h"
#include "model/codecs/VorbisComments.h"

#include "model/codecs/tests/CodecTestSupport.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const FIO_TFormatInfo& WavPack()
{
  // Filled once, on the first call, and shared by the tests.
  static const FIO_TFormatInfo record = FilledRecord(RegisterWavPackFormat);
  return record;
}

// Bytes of a signal in the host's layout for the bits (class -1): signed
// 8-bit, 16-bit, 24-bit values in 32-bit words, or 32-bit floats.
QByteArray TestSignal(int channels, int frames, int bits)
{
  const auto sine = SineInt16(channels, frames, 48000, 0.7);
  // The seed depends on channels and bits, so the combinations tested get different noise.
  const QByteArray noise = NoiseBytes(int(sine.size()), uint32_t(channels * 100 + bits + 64));
  QByteArray bytes;
  for (size_t i = 0; i < sine.size(); ++i) {
    // A 24-bit value: the sine in the upper 16 bits, noise of -128 to 127 added below it, so a
    // codec that lost the low byte would be caught. A sine sample of 100 with noise -3 gives
    // 25597. The sine's level of 0.7 keeps the sum within 24 bits.
    const int32_t wide = int32_t(sine[i]) * 256 + int8_t(noise[int(i)]);
    if (bits == 8) {
      // The top one of the three bytes, already signed: 0x123456 gives 0x12.
      bytes.append(char(wide >> 16));
    } else if (bits == 16) {
      bytes.append(char(sine[i])).append(char(sine[i] >> 8));
    } else {
      uchar word[4];
      if (bits == 24) {
        // The word is sign-extended. Packed24 later drops its top byte, which holds nothing but
        // the sign.
        qToLittleEndian<qint32>(wide, word);
      } else {
        // Dividing by 2^23 maps the 24-bit range to -1 ... 1. A float has 24 bits of precision, so
        // the value is exact and can be compared bit by bit.
        const float value = float(wide) / 8388608.0f;
        std::memcpy(word, &value, 4);
      }
      bytes.append(reinterpret_cast<const char*>(word), 4);
    }
  }
  return bytes;
}

int HostBytes(int bits)
{
  // 24-bit samples take four bytes on the host's side, and so do floats, whose bits are given as
  // -32.
  return bits == 8 ? 1 : bits == 16 ? 2 : 4;
}

bool WriteWavPack(const QString& path, int channels, int bits, const QByteArray& bytes, int32_t mode = 1)
{
  TFIO_FileProperties properties{};
  properties.channels = channels;
  properties.sampleRate = 48000;
  properties.bitsPerSample = bits;
  uchar blob[4];
  // The encoder settings are one little-endian 32-bit mode. The blob is on the stack and merely
  // lent to the properties.
  qToLittleEndian<qint32>(mode, blob);
  properties.encoderSettings = {blob, 4};
  // Keeps the encoded path alive while its raw pointer is in use.
  const QByteArray name = QFile::encodeName(path);
  FIO_TBytes error{};
  FIO_THandle encoder =
      WavPack().initEncoding(const_cast<char*>(name.constData()), &properties, &error, nullptr);
  if (!encoder)
    return false;
  // A frame is one sample of each channel: six channels of 24-bit audio take 6 * 4 = 24 bytes.
  const int frameBytes = channels * HostBytes(bits);
  const int frames = bytes.size() / frameBytes;
  bool ok = true;
  for (int at = 0; ok && at < frames; at += 3000) {
    const int count = std::min(3000, frames - at);
    int32_t taken = 0;
    // 7001 frames go out as 3000, 3000 and 1001. The final block passes null in place of the
    // count, which tells the encoder that nothing follows.
    const bool last = at + count >= frames;
    ok = WavPack().encode(encoder, bytes.constData() + at * frameBytes, count, last ? nullptr : &taken,
                          nullptr, &error) == 0;
  }
  // Runs after a failed block too, since it ends the encoder's life. The frame count becomes known
  // to the encoder here, as the properties did not carry one.
  WavPack().endEncoding(encoder, frames, nullptr, &error);
  return ok;
}

struct TDecoded
{
  TFIO_FileProperties properties{};
  QByteArray bytes; // 24-bit files arrive packed in three bytes
  // Stays false unless decoding reached a regular end. The properties and bytes read before a
  // failure are kept all the same.
  bool ok = false;
};

TDecoded ReadWavPack(const QString& path, int request = 2048)
{
  TDecoded result;
  const QByteArray name = QFile::encodeName(path);
  auto* source = const_cast<char*>(name.constData());
  const TFIO_ContainerInfo container{0, -1, 0, nullptr};
  if (WavPack().getProperties(source, &result.properties, &container) != 0)
    return result;
  FIO_THandle decoder = WavPack().initDecoding(source, &result.properties, &container);
  if (!decoder)
    return result;
  // Floats report -32 bits, hence the absolute value. 24-bit files give 3 bytes here, not the 4 of
  // HostBytes.
  const int sampleBytes = std::abs(result.properties.bitsPerSample) / 8;
  const int frameBytes = result.properties.channels * sampleBytes;
  QByteArray block(request * frameBytes, '\0');
  double progress = 0;
  int32_t got = 0;
  // The decoder answers in frames: more than 0 for audio, 0 at the end, less than 0 on failure.
  // The last block may be short, so just the frames received are appended.
  while ((got = WavPack().decode(decoder, block.data(), request, &progress, 0x7fffffff)) > 0)
    result.bytes.append(block.constData(), got * frameBytes);
  WavPack().endDecoding(decoder);
  result.ok = got == 0;
  return result;
}

// The host's 24-bit words packed as the decoder delivers them.
QByteArray Packed24(const QByteArray& words)
{
  // The words are little-endian, so the first three bytes are the sample: 56 34 12 00 becomes 56
  // 34 12.
  QByteArray packed;
  for (int i = 0; i < words.size(); i += 4)
    packed.append(words.constData() + i, 3);
  return packed;
}

} // namespace

TEST(WavPackFormat, RegistrationAndProbe)
{
  const FIO_TFormatInfo& wavpack = WavPack();
  EXPECT_EQ(wavpack.flags, 0x289Fu);
  EXPECT_EQ(wavpack.bitDepths, 0x3Bu); // with 32-bit integers
  EXPECT_EQ(wavpack.sampleClass, -1);
  EXPECT_EQ(wavpack.id, 25);
  EXPECT_STREQ(wavpack.key, "WavPack");
  EXPECT_STREQ(wavpack.name, "WavPack");
  EXPECT_STREQ(wavpack.defaultExtension, "wv");
  EXPECT_EQ(wavpack.queryFlags, nullptr);
  EXPECT_EQ(wavpack.metadata, &OggEditMetaData) << "its APEv2 tags are edited as comments";
  const uint8_t magic[32] = {'w', 'v', 'p', 'k'};
  const uint8_t other[32] = {'f', 'L', 'a', 'C'};
  // The first bytes decide and the extension does not: WavPack data named flac matches, other data
  // named wv does not.
  EXPECT_EQ(wavpack.probe(nullptr, magic, 32, "flac"), 1);
  EXPECT_EQ(wavpack.probe(nullptr, other, 32, "wv"), 0);
  int32_t rate = 44100, channels = 6;
  EXPECT_EQ(wavpack.encoderCan(&rate, &channels), 0);
  EXPECT_EQ(channels, 6);
}

TEST(WavPackFormat, EncoderSettingsBlob)
{
  TFIO_FileProperties properties{};
  FIO_TBytes text{};
  // Without settings there is nothing to describe, so the text stays empty. The call with 1 then
  // creates the default blob, mode 1.
  EXPECT_EQ(WavPack().editSettings(0, &properties, 2, &text), 0);
  EXPECT_EQ(text.data, nullptr);
  EXPECT_EQ(WavPack().editSettings(0, &properties, 1, &text), 0);
  ASSERT_EQ(properties.encoderSettings.size, 4);
  EXPECT_EQ(qFromLittleEndian<qint32>(properties.encoderSettings.data), 1);
  for (int mode : {0, 1, 2}) {
    // The mode is written straight into the blob. The text counts from 1, so mode 0 reads "level:
    // 1".
    qToLittleEndian<qint32>(mode, properties.encoderSettings.data);
    EXPECT_EQ(WavPack().editSettings(0, &properties, 2, &text), 0);
    EXPECT_EQ(QByteArray(static_cast<const char*>(text.data), text.size),
              "level: " + QByteArray::number(mode + 1));
  }
  // Text and blob were handed to the caller and go back to the host's allocator.
  MemoryHost().release(text.data);
  MemoryHost().release(properties.encoderSettings.data);
}

TEST(WavPackFormat, SampleExactBothWaysAtEveryDepthAndWidth)
{
  for (int bits : {8, 16, 24, -32}) {
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " channels");
      const QByteArray input = TestSignal(channels, 7001, bits);
      const QString path = CodecTestPath(QStringLiteral("ours%1-%2.wv").arg(bits).arg(channels));
      // One channel is written with mode 0, two with mode 1, and six fall back to mode 1.
      ASSERT_TRUE(WriteWavPack(path, channels, bits, input, channels - 1 < 3 ? channels - 1 : 1));
      // wvunpack verifies the file first, so an encoder error shows up apart from one in our
      // decoder.
      ASSERT_TRUE(RunTool(QStringLiteral("wvunpack"), {QStringLiteral("-q"), QStringLiteral("-v"), path}));
      // Requests of 1000 frames leave a final block of a single frame out of 7001.
      const TDecoded ours = ReadWavPack(path, 1000);
      ASSERT_TRUE(ours.ok);
      EXPECT_EQ(ours.properties.channels, channels);
      EXPECT_EQ(ours.properties.sampleRate, 48000);
      EXPECT_EQ(ours.properties.bitsPerSample, bits);
      EXPECT_EQ(ours.properties.frameCount, 7001); // patched into the first block
      const QByteArray expected = bits == 24 ? Packed24(input) : input;
      EXPECT_TRUE(ours.bytes == expected);

      // wvunpack's raw output of our file; 8-bit comes out unsigned there.
      const QString raw = CodecTestPath(QStringLiteral("ours%1-%2.raw").arg(bits).arg(channels));
      ASSERT_TRUE(
          RunTool(QStringLiteral("wvunpack"), {QStringLiteral("-q"), QStringLiteral("-y"),
                                               QStringLiteral("--raw"), path, QStringLiteral("-o"), raw}));
      // Flipping the top bit turns unsigned 8-bit samples into signed ones: the unsigned silence
      // 0x80 becomes 0.
      QByteArray theirs = TTestEnvironment::ReadFile(raw);
      if (bits == 8)
        for (char& b : theirs)
          b = char(uchar(b) ^ 0x80);
      EXPECT_TRUE(theirs == expected);

      // wavpack's own file of the same samples decodes to them too.
      QByteArray wavpackInput = expected;
      // The same flip in the other direction, since 8-bit input is announced to wavpack as
      // unsigned below.
      if (bits == 8)
        for (char& b : wavpackInput)
          b = char(uchar(b) ^ 0x80);
      const QString in =
          WriteCodecTestFile(QStringLiteral("in%1-%2.raw").arg(bits).arg(channels), wavpackInput);
      const QString made = CodecTestPath(QStringLiteral("theirs%1-%2.wv").arg(bits).arg(channels));
      // Six channels of floats, for example, give "--raw-pcm=48000,32f,6,le".
      const QString rawFormat = QStringLiteral("--raw-pcm=48000,%1%2,%3,le")
                                    .arg(std::abs(bits))
                                    .arg(bits < 0    ? QStringLiteral("f")
                                         : bits == 8 ? QStringLiteral("u")
                                                     : QStringLiteral("s"))
                                    .arg(channels);
      ASSERT_TRUE(RunTool(QStringLiteral("wavpack"), {QStringLiteral("-q"), QStringLiteral("-y"), rawFormat,
                                                      in, QStringLiteral("-o"), made}));
      const TDecoded decoded = ReadWavPack(made);
      ASSERT_TRUE(decoded.ok);
      EXPECT_TRUE(decoded.bytes == expected);
    }
  }
}

TEST(WavPackFormat, DamagedFilesAreRefusedOrEndEarly)
{
  const QString path = CodecTestPath(QStringLiteral("whole.wv"));
  ASSERT_TRUE(WriteWavPack(path, 2, 16, TestSignal(2, 20000, 16)));
  const QByteArray whole = TTestEnvironment::ReadFile(path);
  for (uint32_t seed = 1; seed < 40; ++seed) {
    // The result is not checked, because a damaged copy may still decode in part. What counts is
    // that reading it comes to an end without a memory error.
    const QByteArray damaged = DamagedCopy(whole, seed);
    ReadWavPack(WriteCodecTestFile(QStringLiteral("broken.wv"), damaged)); // under the sanitizers: no overrun
  }
  EXPECT_FALSE(ReadWavPack(CodecTestPath(QStringLiteral("missing.wv"))).ok);
}
