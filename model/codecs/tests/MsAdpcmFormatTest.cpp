/*
 * Exercises the Microsoft ADPCM format through the function slots of its record, and its block
 * decoder directly. Samples go through the encoder slots, get a WAVE header around them, and come
 * back by splitting that file and passing the data range, frame count and format record to the
 * decoder slots as a container. The encoder pads the last block, so the frame count decides
 * whether the decoder stops at the true end or delivers the padding too. The sox and ffmpeg
 * command line tools serve as references in both directions and must be installed. The last tests
 * feed the decoder odd block headers, impossible layouts and damaged data.
 */
#include "model/codecs/MsAdpcmFormat.h"

#include "model/codecs/MsAdpcm.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/tests/TFakeSampleRateSettings.h"

#include <QDir>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The record is filled on the first call and then shared by all the tests.
const FIO_TFormatInfo& Adpcm()
{
  static const FIO_TFormatInfo record = FilledRecord(FillAdpcmFormatInfo);
  return record;
}

// The braces zero every field that is not set here.
TFIO_FileProperties OutputProperties(int channels, int rate)
{
  TFIO_FileProperties properties{};
  properties.channels = channels;
  properties.sampleRate = rate;
  properties.bitsPerSample = 16;
  return properties;
}

// Asks the format for its WAVE format record. The record comes from the host's allocator, so it is
// copied first and then released through the same host. The 50 bytes are an 18-byte WAVEFORMATEX
// and its 32-byte extension.
QByteArray WaveRecord(const TFIO_FileProperties& properties)
{
  void* record = Adpcm().waveFormat(&properties);
  const QByteArray bytes(static_cast<const char*>(record), 50);
  MemoryHost().release(record);
  return bytes;
}

// A whole WAVE file of our encoding.
QByteArray EncodeWave(int channels, int rate, const std::vector<int16_t>& samples)
{
  TFIO_FileProperties properties = OutputProperties(channels, rate);
  const QByteArray data = EncodeThroughSlots(Adpcm(), properties, samples, 2048);
  const QByteArray record = WaveRecord(properties);
  // The samples are interleaved, so the frame count is their number divided by the channels. It
  // has to be stored because the length of the padded data does not tell where the signal ends.
  return WaveFileOf(record.constData(), record.size(), data, uint32_t(samples.size() / channels));
}

// Decodes the data of a WAVE file through the slots, as the opener would.
std::vector<int16_t> DecodeWave(const QByteArray& wave, bool useFact = true, int request = 2048)
{
  QByteArray format;
  int64_t offset = 0, length = 0;
  uint32_t frames = 0;
  // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
  // and an empty result returned.
  if (!SplitWaveFile(wave, &format, &offset, &length, &frames)) {
    ADD_FAILURE() << "not a WAVE file";
    return {};
  }
  TMemoryFile file{wave};
  // The container points into format, which must therefore outlive the decoding. A frame count of
  // 0 means that none is known, and the last block is then delivered whole.
  const TFIO_ContainerInfo container{offset, length, useFact ? frames : 0, format.constData()};
  return DecodeThroughSlots(Adpcm(), file, container, request);
}

} // namespace

TEST(MsAdpcmFormat, RegistersAHiddenFormatThatNeverProbes)
{
  const FIO_TFormatInfo& adpcm = Adpcm();
  EXPECT_EQ(adpcm.flags, 0x6403u);
  EXPECT_EQ(adpcm.id, 18);
  EXPECT_EQ(adpcm.sampleClass, 2);
  EXPECT_STREQ(adpcm.key, "adpcm");
  EXPECT_STREQ(adpcm.name, "ADPCM (Microsoft)");
  EXPECT_STREQ(adpcm.shortName, "ADPCM (MS)");
  EXPECT_STREQ(adpcm.defaultExtension, "adpcm");
  // The probe answers 0 for noise even with the format's own extension; these files are opened by
  // way of a container instead.
  const QByteArray head = NoiseBytes(64);
  EXPECT_EQ(adpcm.probe(nullptr, reinterpret_cast<const uint8_t*>(head.constData()), 64, "adpcm"), 0);
  EXPECT_EQ(adpcm.probe(nullptr, reinterpret_cast<const uint8_t*>(head.constData()), 64, "wav"), 0);
}

// Checks the record's fields against worked values. A block starts with 7 bytes per channel, which
// already hold two samples, and each further byte holds two: 1024 bytes in stereo give (1024 - 14)
// * 2 / 2 + 2 = 1012 frames. The byte rate counts whole blocks per second: 44100 / 1012 is 43, and
// 43 * 1024 = 44032.
TEST(MsAdpcmFormat, BlockLayoutByChannelsAndRate)
{
  struct Case
  {
    int channels, rate, blockAlign, samplesPerBlock, byteRate;
  };
  // Stereo doubles the block at 8000 and 11025 Hz, from 256 to 512 bytes, but not at 44100 Hz,
  // where both layouts use 1024.
  for (const Case& c :
       {Case{1, 44100, 1024, 2036, 21504}, Case{2, 44100, 1024, 1012, 44032}, Case{1, 8000, 256, 500, 4096},
        Case{1, 11025, 256, 500, 5632}, Case{2, 8000, 512, 500, 8192}, Case{1, 22050, 512, 1012, 10752},
        Case{2, 11025, 512, 500, 11264}, Case{1, 48000, 1024, 2036, 23552}}) {
    const QByteArray record = WaveRecord(OutputProperties(c.channels, c.rate));
    const auto* r = reinterpret_cast<const uchar*>(record.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(r), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(r + 2), c.channels);
    EXPECT_EQ(qFromLittleEndian<quint32>(r + 4), quint32(c.rate));
    EXPECT_EQ(qFromLittleEndian<quint32>(r + 8), quint32(c.byteRate)) << c.channels << " " << c.rate;
    EXPECT_EQ(qFromLittleEndian<quint16>(r + 12), c.blockAlign) << c.channels << " " << c.rate;
    EXPECT_EQ(qFromLittleEndian<quint16>(r + 14), 4);
    // The extension's size: two 16-bit fields and seven coefficient pairs of four bytes, 2 + 2 +
    // 28.
    EXPECT_EQ(qFromLittleEndian<quint16>(r + 16), 32);
    EXPECT_EQ(qFromLittleEndian<quint16>(r + 18), c.samplesPerBlock);
    EXPECT_EQ(qFromLittleEndian<quint16>(r + 20), 7);
    // The seventh and last coefficient pair. It starts at 22 + 24 = 46 and ends at 50, the very
    // end of the copied record.
    EXPECT_EQ(qFromLittleEndian<qint16>(r + 22 + 4 * 6), 392);
    EXPECT_EQ(qFromLittleEndian<qint16>(r + 24 + 4 * 6), -232);
  }
}

// encoderCan corrects the values in place and returns 1 if they could stay as they were, 0 if it
// had to change one.
TEST(MsAdpcmFormat, ConformsChannelsAndRates)
{
  for (int preference : {44100, 48000}) {
    // The object is not handed to encoderCan, yet the rate chosen for 48000 follows it, so it has
    // to stay in scope for the calls below.
    TFakeSampleRateSettings answer(preference);
    int32_t rate = 48000, channels = 6;
    EXPECT_EQ(Adpcm().encoderCan(&rate, &channels), 0);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, preference);
    // The channels are already down to 2 from the first call, so the answer now depends on the
    // rate alone.
    rate = 48000;
    EXPECT_EQ(Adpcm().encoderCan(&rate, &channels), preference == 48000 ? 1 : 0);
    for (int32_t kept : {6000, 8000, 11025, 22050, 44100}) {
      rate = kept;
      // A null channel pointer is allowed and leaves just the rate to be checked.
      EXPECT_EQ(Adpcm().encoderCan(&rate, nullptr), 1);
      EXPECT_EQ(rate, kept);
    }
  }
}

TEST(MsAdpcmFormat, RoundTripsMonoAndStereoToTheExactLength)
{
  for (int channels : {1, 2}) {
    const int frames = 5000; // not a multiple of the block
    const auto sine = SineInt16(channels, frames, 22050, 0.6);
    const QByteArray wave = EncodeWave(channels, 22050, sine);
    const auto decoded = DecodeWave(wave);
    ASSERT_EQ(decoded.size(), sine.size()) << channels;
    // The codec is lossy, so the mean absolute difference is bounded instead of asking for equal
    // samples.
    double error = 0;
    for (size_t i = 0; i < sine.size(); ++i)
      error += std::abs(decoded[i] - sine[i]);
    EXPECT_LT(error / double(sine.size()), 200.0) << channels;
    // Without a frame count the padded last block is delivered whole, as
    // zero samples after the end.
    const auto padded = DecodeWave(wave, false);
    // The expected size is the frame count rounded up to whole blocks. In mono a block holds 1012
    // frames, so 5000 frames take five blocks and 5060 come out.
    const int spb = MsAdpcmSamplesPerBlock(MsAdpcmBlockAlign(channels, 22050), channels);
    EXPECT_EQ(padded.size(), size_t((frames + spb - 1) / spb * spb * channels));
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), padded.begin()));
    // The first 64 frames after the end are left out: the adaptive predictor needs a while to
    // settle from the tone to silence.
    for (size_t i = sine.size() + 64 * channels; i < padded.size(); ++i)
      ASSERT_LT(std::abs(padded[i]), 64) << i;
    // Requests of any size give the same stream.
    EXPECT_EQ(DecodeWave(wave, true, 7), decoded);
  }
}

TEST(MsAdpcmFormat, SoxDecodesOursAsWeDo)
{
  for (int channels : {1, 2}) {
    const auto sine = SineInt16(channels, 30000, 44100, 0.8, 997);
    const QByteArray wave = EncodeWave(channels, 44100, sine);
    const QString path = WriteCodecTestFile(QStringLiteral("ours%1.wav").arg(channels), wave);
    // sox decodes the padded last block whole; we stop at the fact chunk's count.
    auto expected = SoxDecodeInt16(path);
    // Makes sure that the resize below can only shorten. If it lengthened the vector, it would add
    // zeros in place of samples that sox did not deliver.
    ASSERT_GE(expected.size(), sine.size());
    expected.resize(sine.size());
    EXPECT_TRUE(SameSamples(DecodeWave(wave), expected)) << channels;
  }
}

TEST(MsAdpcmFormat, FilesOfSoxAndFfmpegDecodeAsSoxDecodesThem)
{
  const QString folder = CodecTestFolder();
  for (int channels : {1, 2}) {
    const QString sox = QDir(folder).filePath(QStringLiteral("sox%1.wav").arg(channels));
    // In stereo each channel gets its own tone, so swapped channels would not go unnoticed.
    ASSERT_TRUE(RunTool(QStringLiteral("sox"),
                        {QStringLiteral("-V1"), QStringLiteral("-n"), QStringLiteral("-r"),
                         QStringLiteral("22050"), QStringLiteral("-c"), QString::number(channels),
                         QStringLiteral("-e"), QStringLiteral("ms-adpcm"), sox, QStringLiteral("synth"),
                         QStringLiteral("0.7"), QStringLiteral("sine"), QStringLiteral("300"),
                         QStringLiteral("sine"), QStringLiteral("1200")}));
    const QString ffmpeg = QDir(folder).filePath(QStringLiteral("ffmpeg%1.wav").arg(channels));
    ASSERT_TRUE(
        RunTool(QStringLiteral("ffmpeg"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                 QStringLiteral("lavfi"), QStringLiteral("-i"),
                 QStringLiteral("sine=frequency=500:sample_rate=44100:duration=0.6"), QStringLiteral("-ac"),
                 QString::number(channels), QStringLiteral("-c:a"), QStringLiteral("adpcm_ms"), ffmpeg}));
    for (const QString& path : {sox, ffmpeg}) {
      // sox ignores the fact chunk and decodes every last block whole.
      const QByteArray wave = TTestEnvironment::ReadFile(path);
      auto expected = SoxDecodeInt16(path);
      // Two empty results would compare as equal.
      ASSERT_FALSE(expected.empty());
      // This comparison needs the full output of sox, so it comes before expected is cut to the
      // frame count.
      EXPECT_TRUE(SameSamples(DecodeWave(wave, false), expected)) << path.toStdString();
      QByteArray format;
      int64_t offset = 0, length = 0;
      uint32_t frames = 0;
      ASSERT_TRUE(SplitWaveFile(wave, &format, &offset, &length, &frames));
      // A file without a frame count keeps the full expectation, and DecodeWave then passes 0 and
      // decodes the last block whole as well.
      if (frames > 0)
        expected.resize(size_t(frames) * channels);
      EXPECT_TRUE(SameSamples(DecodeWave(wave), expected)) << path.toStdString();
    }
  }
}

namespace {

// The signal-to-noise ratio of the decoded samples, in dB.
double SnrDb(const std::vector<int16_t>& original, const std::vector<int16_t>& decoded)
{
  // The sums are doubles because a few squared 16-bit samples already overflow an int. Where the
  // lengths differ, the surplus of the longer vector is ignored.
  double signal = 0, noise = 0;
  for (size_t i = 0; i < original.size() && i < decoded.size(); ++i) {
    signal += double(original[i]) * original[i];
    // A difference can reach 65535, whose square does not fit an int, so one factor is converted
    // before the multiplication.
    noise += double(original[i] - decoded[i]) * (original[i] - decoded[i]);
  }
  // A noise of at least 1 keeps identical signals from dividing by zero. Noise at a hundredth of
  // the signal's energy gives 20 dB.
  return 10 * std::log10(signal / std::max(noise, 1.0));
}

} // namespace

// On a programme signal (a sweep over pink noise, with a tremolo) our
// blocks decode, by sox, as close to the source as the blocks sox's own
// encoder makes: each block's predictor and first step are those that
// decode it best, every code the nearest.
TEST(MsAdpcmFormat, EncodesAProgrammeSignalAsCloselyAsSox)
{
  const QString folder = CodecTestFolder();
  for (int channels : {1, 2}) {
    const QString source = QDir(folder).filePath(QStringLiteral("programme%1.wav").arg(channels));
    ASSERT_TRUE(RunTool(QStringLiteral("sox"),
                        {"-V1",   "-n",      "-r",   "44100", "-c",       QString::number(channels),
                         "-b",    "16",      source, "synth", "3",        "pinknoise",
                         "synth", "3",       "sine", "mix",   "220-3520", "vol",
                         "0.7",   "tremolo", "3",    "60"}));
    // The reference is the source as sox reads it, and both encoders start from that same file.
    const std::vector<int16_t> original = SoxDecodeInt16(source);
    // With no samples both ratios would be minus infinity and the final comparison would pass
    // without testing anything.
    ASSERT_FALSE(original.empty());
    const QString ours = WriteCodecTestFile(QStringLiteral("programme-ours%1.wav").arg(channels),
                                            EncodeWave(channels, 44100, original));
    const QString theirs = QDir(folder).filePath(QStringLiteral("programme-sox%1.wav").arg(channels));
    ASSERT_TRUE(RunTool(QStringLiteral("sox"), {"-V1", source, "-e", "ms-adpcm", theirs}));
    // Both files are decoded by sox, so the difference between the figures comes from the encoders
    // alone.
    const double oursDb = SnrDb(original, SoxDecodeInt16(ours));
    const double theirsDb = SnrDb(original, SoxDecodeInt16(theirs));
    std::printf("%d channels: %.1f dB here, %.1f dB by sox\n", channels, oursDb, theirsDb);
    // Ours may be up to half a decibel worse, and better without limit.
    EXPECT_GE(oursDb, theirsDb - 0.5) << channels << " channels";
  }
}

TEST(MsAdpcmFormat, BlockHeaderDetails)
{
  // A predictor index of 7 or more decodes with predictor 0.
  QByteArray block = NoiseBytes(256, 3);
  // A mono block starts with the predictor index in byte 0, the step in bytes 1 and 2 and two
  // samples in bytes 3 to 6. The index and step are set so that these do not depend on the noise.
  block[0] = 0;
  block[1] = 40; // step
  block[2] = 0;
  std::vector<int16_t> first(500), second(500);
  ASSERT_EQ(DecodeMsAdpcmBlock(reinterpret_cast<const uchar*>(block.constData()), 256, 1, 500, first.data()),
            500);
  // Nothing but the index changes, so equal output shows that 9 is handled as 0.
  block[0] = 9;
  ASSERT_EQ(DecodeMsAdpcmBlock(reinterpret_cast<const uchar*>(block.constData()), 256, 1, 500, second.data()),
            500);
  EXPECT_EQ(first, second);
  // The header's second sample is the first frame.
  EXPECT_EQ(first[0], qFromLittleEndian<qint16>(block.constData() + 5));
  EXPECT_EQ(first[1], qFromLittleEndian<qint16>(block.constData() + 3));
  // A short block holds the frames of its bytes only.
  EXPECT_EQ(DecodeMsAdpcmBlock(reinterpret_cast<const uchar*>(block.constData()), 17, 1, 500, second.data()),
            22);
  // 17 bytes of mono leave 10 after the header, so 10 * 2 + 2 = 22 frames. In stereo the header
  // takes 14, and the 3 bytes left give one frame each: 3 + 2 = 5.
  EXPECT_EQ(DecodeMsAdpcmBlock(reinterpret_cast<const uchar*>(block.constData()), 17, 2, 250, second.data()),
            5);
  // Six bytes do not even hold the seven-byte mono header, so no frame comes out.
  EXPECT_EQ(DecodeMsAdpcmBlock(reinterpret_cast<const uchar*>(block.constData()), 6, 1, 500, second.data()),
            0);
}

// A layout is accepted with one or two channels, a block that holds at least the header, and
// between 2 samples and as many as the block has room for. So 500 fits 512 bytes of stereo and 501
// does not, 13 bytes are one short of the stereo header, and 7 bytes of mono with 2 samples are a
// block of header alone.
TEST(MsAdpcmFormat, ContainerLayoutsThatWouldOverrunAreRefused)
{
  TFIO_FileProperties good = OutputProperties(2, 8000);
  const QByteArray record = WaveRecord(good);
  TMemoryFile file{NoiseBytes(4096)};
  struct Case
  {
    int channels, blockAlign, samplesPerBlock;
    bool accepted;
  };
  for (const Case& c : {Case{2, 512, 500, true}, Case{2, 512, 2, true}, Case{0, 512, 500, false},
                        Case{3, 512, 500, false}, Case{2, 13, 2, false}, Case{2, 512, 501, false},
                        Case{2, 512, 1, false}, Case{1, 0, 2, false}, Case{1, 7, 2, true}}) {
    QByteArray changed = record;
    // data() detaches the copy, so the good record is intact for the next row.
    auto* r = reinterpret_cast<uchar*>(changed.data());
    qToLittleEndian<quint16>(quint16(c.channels), r + 2);
    qToLittleEndian<quint16>(quint16(c.blockAlign), r + 12);
    qToLittleEndian<quint16>(quint16(c.samplesPerBlock), r + 18);
    const TFIO_ContainerInfo container{0, 4096, 0, changed.constData()};
    TFIO_FileProperties properties{};
    EXPECT_EQ(Adpcm().getProperties(&file, &properties, &container) == 0, c.accepted)
        << c.channels << " " << c.blockAlign << " " << c.samplesPerBlock;
    if (c.accepted) {
      // An accepted layout must also decode to something, not just pass the check.
      EXPECT_FALSE(DecodeThroughSlots(Adpcm(), file, container, 2048).empty());
    }
  }
  TFIO_FileProperties properties{};
  // The data has no header of its own, so without a container there is nothing to open it by.
  EXPECT_NE(Adpcm().getProperties(&file, &properties, nullptr), 0);
}

// Truncated and mutated files decode to something or fail, never overrun.
TEST(MsAdpcmFormat, MutatedFilesNeverCrash)
{
  const QByteArray wave = EncodeWave(2, 11025, SineInt16(2, 3000, 11025));
  QByteArray format;
  int64_t offset = 0, length = 0;
  uint32_t frames = 0;
  ASSERT_TRUE(SplitWaveFile(wave, &format, &offset, &length, &frames));
  for (uint32_t seed = 1; seed < 200; ++seed) {
    // The format record and offset were taken from the intact file, so damage to the WAVE header
    // has no effect and changes in the data reach the decoder.
    QByteArray data = wave;
    const QByteArray noise = NoiseBytes(8, seed);
    // The first four noise bytes choose the positions and the other four are the values written
    // there.
    for (int k = 0; k < 4; ++k)
      data[int(uchar(noise[k]) * 37u % uint(data.size()))] = noise[k + 4];
    // Keeps the header and part of the data. The remainder is below length, so the data is cut in
    // every round: seed 1 leaves 13 bytes of it.
    data.truncate(int(offset) + int(seed * 13 % length));
    TMemoryFile file{data};
    const TFIO_ContainerInfo container{offset, length, frames, format.constData()};
    TFIO_FileProperties properties{};
    ASSERT_EQ(Adpcm().getProperties(&file, &properties, &container), 0);
    FIO_THandle decoder = Adpcm().initDecoding(&file, &properties, &container);
    ASSERT_NE(decoder, nullptr);
    // Room for 2048 stereo frames, the number asked for in each call.
    std::vector<int16_t> block(4096);
    double progress = 0;
    int32_t got = 0;
    while ((got = Adpcm().decode(decoder, block.data(), 2048, &progress, 0x7fffffff)) > 0) {
    }
    EXPECT_EQ(got, -1); // the data chunk claims more than the file holds
    // The decoder has to be closed after a failed decode too.
    Adpcm().endDecoding(decoder);
  }
}
