/*
 * Exercises the Vox format record through its function slots, from registration and probing to
 * decoding, encoding and the WAVE record. The tests run on in-memory files, apart from the last
 * one, which exchanges real files with sox. The sizes they expect follow from one relation: a byte
 * holds two 4-bit codes, so n bytes decode to 2n mono samples. Several tests check what happens
 * when a call ends in the middle of such a byte.
 */
#include "model/codecs/VoxFormat.h"

#include "model/codecs/tests/CodecTestSupport.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/tests/TFakeSampleRateSettings.h"

#include <QDir>
#include <QtEndian>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const FIO_TFormatInfo& Vox()
{
  // Filled on the first call and shared by the tests after that, so a test must treat the record
  // as read-only.
  static const FIO_TFormatInfo record = FilledRecord(FillVoxFormatInfo);
  return record;
}

// Data from offset 0, a length of -1 for "up to the end of the file", no frame count and no format
// record.
const TFIO_ContainerInfo kPlainFile{0, -1, 0, nullptr};

TFIO_FileProperties OutputProperties(int rate = 8000)
{
  TFIO_FileProperties properties{};
  properties.channels = 1;
  properties.sampleRate = rate;
  properties.bitsPerSample = 16;
  return properties;
}

} // namespace

TEST(VoxFormat, RegistersOneHeaderlessMonoFormat)
{
  const FIO_TFormatInfo& vox = Vox();
  EXPECT_EQ(vox.flags, 0x2403u);
  EXPECT_EQ(vox.id, 20);
  EXPECT_EQ(vox.sampleClass, 2);
  EXPECT_EQ(vox.bitDepths, 0u);
  EXPECT_STREQ(vox.key, "adpcm");
  EXPECT_STREQ(vox.name, "Dialogic VOX (ADPCM)");
  EXPECT_STREQ(vox.shortName, "VOX (ADPCM)");
  EXPECT_STREQ(vox.readExtensions, "vox");
  EXPECT_STREQ(vox.defaultExtension, "vox");
  EXPECT_EQ(vox.queryFlags, nullptr);
  EXPECT_EQ(vox.editSettings, nullptr);
  EXPECT_EQ(vox.metadata, nullptr);

  // The format has no header to recognise, so noise serves as the file's start: the extension
  // decides, in either case, and a missing extension means no match.
  const QByteArray head = NoiseBytes(64);
  const auto* bytes = reinterpret_cast<const uint8_t*>(head.constData());
  EXPECT_EQ(vox.probe(nullptr, bytes, 64, "vox"), 1);
  EXPECT_EQ(vox.probe(nullptr, bytes, 64, "VOX"), 1);
  EXPECT_EQ(vox.probe(nullptr, bytes, 64, "wav"), 0);
  EXPECT_EQ(vox.probe(nullptr, bytes, 64, nullptr), 0);
}

TEST(VoxFormat, PropertiesOfPlainAndWaveFiles)
{
  // A plain file carries no rate, so the 8000 expected below comes from this preference. The
  // object has to live as long as the calls that ask for it.
  TFakeSampleRateSettings answer(8000);
  TMemoryFile file{NoiseBytes(101)};
  TFIO_FileProperties plain{};
  ASSERT_EQ(Vox().getProperties(&file, &plain, &kPlainFile), 0);
  EXPECT_EQ(plain.channels, 1);
  EXPECT_EQ(plain.sampleRate, 8000);
  EXPECT_EQ(plain.dataOffset, 0);
  EXPECT_EQ(plain.dataLength, 101);
  EXPECT_EQ(plain.bitsPerSample, 16);
  // 101 bytes with two codes each give 202 samples.
  EXPECT_EQ(DecodeThroughSlots(Vox(), file, kPlainFile, 2048).size(), 202u);

  // Inside a WAVE file: the record's rate, mono whatever it says; a rate of
  // 0 falls back to the preference.
  uchar record[18] = {};
  // The record's fields are little-endian: the format tag at 0, the channel count at 2, the rate
  // at 4. The count is set to 2 so that the expected 1 proves it is ignored.
  qToLittleEndian<quint16>(0x17, record);
  qToLittleEndian<quint16>(2, record + 2);
  for (const auto& [rate, expected] : {std::pair{6000u, 6000}, std::pair{0u, 8000}}) {
    qToLittleEndian<quint32>(rate, record + 4);
    // 40 bytes of data at offset 44 hold 80 frames. They end at byte 84, inside the 101 bytes of
    // the file.
    const TFIO_ContainerInfo wave{44, 40, 80, record};
    TFIO_FileProperties properties{};
    ASSERT_EQ(Vox().getProperties(&file, &properties, &wave), 0);
    EXPECT_EQ(properties.channels, 1);
    EXPECT_EQ(properties.sampleRate, expected);
    EXPECT_EQ(properties.dataOffset, 44);
    EXPECT_EQ(properties.dataLength, 40);
    EXPECT_EQ(properties.frameCount, 80);
    EXPECT_EQ(properties.estimatedFrames, 80);
  }
}

TEST(VoxFormat, KnownVectors)
{
  // Zero codes from the initial state grow the prediction by 2 each.
  TMemoryFile zeros{QByteArray(4, '\0')};
  // Samples come out as the 12-bit prediction times 16: predictions 2, 4, 6 ... 16 become 32, 64,
  // 96 ... 256, eight of them from four bytes.
  EXPECT_EQ(DecodeThroughSlots(Vox(), zeros, kPlainFile, 2048),
            (std::vector<int16_t>{32, 64, 96, 128, 160, 192, 224, 256}));

  // Silence alternates codes 0 and 8, which return the prediction to 0.
  TFIO_FileProperties properties = OutputProperties();
  // Each byte 0x08 holds one code 0 and one code 8, so 64 silent samples shrink to 32 equal bytes.
  EXPECT_EQ(EncodeThroughSlots(Vox(), properties, std::vector<int16_t>(64, 0), 16), QByteArray(32, '\x08'));

  // Full-scale codes saturate at the 12-bit limits.
  TMemoryFile up{QByteArray(400, '\x77')}, down{QByteArray(400, '\xFF')};
  const auto high = DecodeThroughSlots(Vox(), up, kPlainFile, 2048);
  const auto low = DecodeThroughSlots(Vox(), down, kPlainFile, 2048);
  // The limits scaled by 16: 2047 * 16 = 32752 at the top and -2048 * 16 = -32768 at the bottom.
  EXPECT_EQ(high.back(), 32752);
  EXPECT_EQ(low.back(), -32768);
}

TEST(VoxFormat, NoiseDecodesInRangeWhateverTheRequestSize)
{
  TMemoryFile file{NoiseBytes(5001, 7)};
  // This pass with an even request is the reference for the odd ones below. An odd request ends
  // between the two codes of a byte, so the second code has to be kept for the next call.
  const auto whole = DecodeThroughSlots(Vox(), file, kPlainFile, 2048);
  ASSERT_EQ(whole.size(), 10002u);
  for (int16_t s : whole) {
    // A sample that is no multiple of 16 would mean that the prediction left its 12-bit grid.
    ASSERT_EQ(s % 16, 0);
    ASSERT_LE(s, 32752);
  }
  // Odd requests (down to one frame) deliver the same stream, never an
  // early end.
  for (int request : {1, 3, 2047})
    EXPECT_EQ(DecodeThroughSlots(Vox(), file, kPlainFile, request), whole) << request;
}

TEST(VoxFormat, EncodingKeepsEverySampleAndPadsAnOddEnd)
{
  // 8001 samples, an odd number, so that the last one has no partner to fill its byte.
  const auto sine = SineInt16(1, 8001, 8000, 0.5, 1000);
  TFIO_FileProperties properties = OutputProperties();
  // Blocks of an odd size leave their last sample for the next call.
  const QByteArray bytes = EncodeThroughSlots(Vox(), properties, sine, 999);
  // 8000 samples fill 4000 bytes, and the last one takes a padded byte of its own.
  ASSERT_EQ(bytes.size(), 4001);
  // Blocks of 4000 must give the same bytes as blocks of 999, which holds only if the coder's
  // state carries over from call to call.
  EXPECT_EQ(EncodeThroughSlots(Vox(), properties, sine, 4000), bytes);

  TMemoryFile file{bytes};
  const auto decoded = DecodeThroughSlots(Vox(), file, kPlainFile, 2048);
  // The padding code decodes to a sample too, one more than went in. The comparison below
  // therefore runs over the length of the sine.
  ASSERT_EQ(decoded.size(), 8002u);
  double error = 0;
  for (size_t i = 0; i < sine.size(); ++i)
    error += std::abs(decoded[i] - sine[i]);
  // The bound is on the mean error, about 1638 for a tone that peaks near 16384, because a lossy
  // code may miss single samples by more.
  EXPECT_LT(error / double(sine.size()), 0.1 * 16384); // 4-bit ADPCM of a loud tone

  int32_t taken = -1;
  FIO_TBytes text{};
  TMemoryFile output;
  FIO_THandle encoder = Vox().initEncoding(&output, &properties, &text, nullptr);
  EXPECT_EQ(Vox().encode(encoder, sine.data(), 5, &taken, nullptr, &text), 0);
  // Five samples make two whole bytes. The fifth is not taken, and the caller has to offer it
  // again with the next block.
  EXPECT_EQ(taken, 4);
  int64_t length = -1;
  EXPECT_EQ(Vox().endEncoding(encoder, -1, &length, &text), 0);
  EXPECT_EQ(length, 0); // an abandoned output reports no data
}

TEST(VoxFormat, FailingReadsAndWritesAreReported)
{
  TMemoryFile file{NoiseBytes(100)};
  TFIO_FileProperties properties{};
  ASSERT_EQ(Vox().getProperties(&file, &properties, &kPlainFile), 0);
  FIO_THandle decoder = Vox().initDecoding(&file, &properties, &kPlainFile);
  // Set after the decoder is made, so that the failure hits the decode call and not the setup. The
  // call must answer -1, since 0 would read as the end of the data.
  file.failReads = true;
  int16_t samples[64];
  double progress = 0;
  EXPECT_EQ(Vox().decode(decoder, samples, 64, &progress, 0x7fffffff), -1);
  file.failReads = false;
  EXPECT_EQ(Vox().decode(decoder, samples, 64, &progress, 0x7fffffff), 64); // nothing was lost
  Vox().endDecoding(decoder);

  // The last member makes the writes fail. The 64 samples decoded above serve as input.
  TMemoryFile output{{}, false, true};
  TFIO_FileProperties out = OutputProperties();
  FIO_TBytes text{};
  FIO_THandle encoder = Vox().initEncoding(&output, &out, &text, nullptr);
  int32_t taken = 0;
  EXPECT_EQ(Vox().encode(encoder, samples, 64, &taken, nullptr, &text), -1);
  // The encoder still has to be ended after a failed write, and the length pointer may be null
  // here.
  Vox().endEncoding(encoder, -1, nullptr, &text);
}

TEST(VoxFormat, ConformsToTelephonyRates)
{
  TFakeSampleRateSettings answer(8000);
  struct Case
  {
    int32_t rate, channels, answer, rateAfter, channelsAfter;
  };
  for (const Case& c :
       {Case{44100, 2, 0, 8000, 1}, Case{8000, 1, 1, 8000, 1}, Case{6000, 1, 1, 6000, 1},
        Case{11025, 2, 0, 11025, 1}, Case{-8117, 1, 2, -8117, 1}, Case{-6053, 2, 2, -6053, 1}}) {
    int32_t rate = c.rate, channels = c.channels;
    // The answer is 1 when rate and channels are taken as they are, and 0 when one was changed, as
    // with 11025 Hz stereo, which keeps its rate but becomes mono. Negative rates answer 2 and
    // stay as they are, even where the channels drop from 2 to 1.
    EXPECT_EQ(Vox().encoderCan(&rate, &channels), c.answer) << c.rate;
    EXPECT_EQ(rate, c.rateAfter);
    EXPECT_EQ(channels, c.channelsAfter);
  }
  int32_t channels = 2;
  // Without a rate the channels are judged alone. The first call turns 2 into 1 and answers 0, so
  // the second finds nothing to change.
  EXPECT_EQ(Vox().encoderCan(nullptr, &channels), 0);
  EXPECT_EQ(Vox().encoderCan(nullptr, &channels), 1);
}

TEST(VoxFormat, WaveFormatRecord)
{
  // An odd rate shows the rounding: 6001 samples of 4 bits are 3000.5 bytes per second, stored as
  // 3000.
  const TFIO_FileProperties properties = OutputProperties(6001);
  auto* record = static_cast<uchar*>(Vox().waveFormat(&properties));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(qFromLittleEndian<quint16>(record), 0x17);
  EXPECT_EQ(qFromLittleEndian<quint16>(record + 2), 1);
  EXPECT_EQ(qFromLittleEndian<quint32>(record + 4), 6001u);
  EXPECT_EQ(qFromLittleEndian<quint32>(record + 8), 3000u);
  EXPECT_EQ(qFromLittleEndian<quint16>(record + 12), 0);
  EXPECT_EQ(qFromLittleEndian<quint16>(record + 14), 4);
  EXPECT_EQ(qFromLittleEndian<quint16>(record + 16), 0);
  // The record belongs to the caller and goes back to the host's allocator.
  MemoryHost().release(record);
}

// sox rounds its predictions differently, so the streams drift apart sample
// by sample; tone and level must agree both ways.
TEST(VoxFormat, SoxReadsOursAndWeReadSox)
{
  const auto sine = SineInt16(1, 16000, 8000, 0.5, 1000);
  TFIO_FileProperties properties = OutputProperties();
  const QString ours =
      WriteCodecTestFile(QStringLiteral("ours.vox"), EncodeThroughSlots(Vox(), properties, sine, 2048));
  // A raw VOX file does not name its rate, so sox has to be told.
  const auto soxRead = SoxDecodeInt16(ours, {QStringLiteral("-r"), QStringLiteral("8000")});
  ASSERT_EQ(soxRead.size(), sine.size());
  EXPECT_NEAR(ZeroCrossingHz(soxRead, 1, 0, 8000), 1000, 10);
  EXPECT_NEAR(RmsLevel(soxRead, 1, 0), RmsLevel(sine, 1, 0), 0.03);

  const QString theirs = CodecTestPath(QStringLiteral("theirs.vox"));
  ASSERT_TRUE(
      RunTool(QStringLiteral("sox"),
              {QStringLiteral("-V1"), QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"),
               theirs, QStringLiteral("synth"), QStringLiteral("2"), QStringLiteral("sine"),
               QStringLiteral("700"), QStringLiteral("vol"), QStringLiteral("0.5")}));
  TMemoryFile file{TTestEnvironment::ReadFile(theirs)};
  const auto decoded = DecodeThroughSlots(Vox(), file, kPlainFile, 2048);
  // Two seconds at 8000 Hz.
  ASSERT_EQ(decoded.size(), 16000u);
  EXPECT_NEAR(ZeroCrossingHz(decoded, 1, 0, 8000), 700, 10);
  // A sine with a peak of 0.5 has an RMS level of 0.5 / sqrt(2), about 0.354.
  EXPECT_NEAR(RmsLevel(decoded, 1, 0), 0.5 / std::sqrt(2.0), 0.03);
}
