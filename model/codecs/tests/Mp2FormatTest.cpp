// MPEG-1 Layer 2 files through the format's slots and the "Mp2" library:
// the record and its rules, encoding judged by ffmpeg, files that ffmpeg
// writes decoded by us, Layer 2 inside Wave files, and broken streams.
#include "model/codecs/Mp2Format.h"
#include "foundation/core/TFileName.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/audio/TSamplePattern.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/Mp2EncoderSettings.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/TId3Tag.h"

#include <QProcess>

#include <QDir>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Up to one frame and the coding delays of encoder and decoder more than
// the source, never fewer.
constexpr int kMp2Slack = 1152 + 1152;

// Owns the buffers its three blobs point at. Value-initialising the base leaves these pointers
// null, so a blob that was not set costs the destructor just a free of null. Buffers put in here
// from outside must come from malloc.
struct TProperties : TFIO_FileProperties
{
  // Tells a null block from an empty one. A null QByteArray leaves the settings pointer null,
  // which stands for a file without settings; an empty one still gets a real pointer, because the
  // extra byte keeps the request to malloc above zero.
  TProperties(int channelCount, int rate, const QByteArray& block = TMp2EncoderSettings().ToBlock())
      : TFIO_FileProperties{}
  {
    channels = channelCount;
    sampleRate = rate;
    if (!block.isNull()) {
      encoderSettings.data = std::malloc(size_t(block.size()) + 1);
      std::memcpy(encoderSettings.data, block.constData(), size_t(block.size()));
      encoderSettings.size = int32_t(block.size());
    }
  }
  ~TProperties()
  {
    std::free(encoderSettings.data);
    std::free(metadata.data);
    std::free(extraMetadata.data);
  }
  // A copy would hold the same raw pointers, and the second destructor would free them again.
  TProperties(const TProperties&) = delete;
  TProperties& operator=(const TProperties&) = delete;
};

// Drives the format through the slots of its record, as a host would, over files held in memory.
// gtest builds a new fixture for each test, so each one starts from a freshly filled record.
class Mp2Format : public ::testing::Test
{
protected:
  void SetUp() override { m_record = FilledRecord(RegisterMp2Format); }
  const FIO_TFormatInfo& Mp2() const { return m_record; }

  // Encodes the interleaved floats in streaming calls of `request` frames
  // and a final call, as the file writer does.
  QByteArray Encode(TFIO_FileProperties& properties, const std::vector<float>& samples, int request = 1000)
  {
    TMemoryFile output;
    return Encode(properties, samples, request, output);
  }
  // Takes the output from the caller so that a test can prepare it first, as the tag test does
  // with its text resolver. The same object is handed to the encoder both as the file and as the
  // last argument.
  QByteArray Encode(TFIO_FileProperties& properties, const std::vector<float>& samples, int request,
                    TMemoryFile& output)
  {
    FIO_TBytes error{};
    FIO_THandle encoder = Mp2().initEncoding(&output, &properties, &error, &output);
    if (!encoder) {
      ADD_FAILURE() << "no encoder";
      return {};
    }
    const int channels = properties.channels;
    const int64_t frames = int64_t(samples.size()) / channels;
    int64_t at = 0;
    // The comparison is strict, so the final call still gets between 1 and `request` frames
    // whenever there is input. 22050 frames in requests of 1000 make 22 streaming calls and leave
    // 50 frames; exactly 2000 make one streaming call and leave 1000.
    while (frames - at > request) {
      int32_t taken = -1;
      EXPECT_EQ(Mp2().encode(encoder, samples.data() + at * channels, request, &taken, nullptr, &error), 0);
      EXPECT_EQ(taken, request);
      at += request;
    }
    // A null pointer for the taken count marks the final call, which must use up all that remains
    // and drain the encoder. Streaming calls pass a real pointer.
    EXPECT_EQ(
        Mp2().encode(encoder, samples.data() + at * channels, int32_t(frames - at), nullptr, nullptr, &error),
        0);
    // Starts at a value that no file length can have, so a slot that leaves it unset fails the
    // comparison with the bytes really written.
    int64_t length = -1;
    EXPECT_EQ(Mp2().endEncoding(encoder, frames, &length, &error), 0);
    EXPECT_EQ(length, output.bytes.size());
    return output.bytes;
  }

  // Runs the stream through the decoding slots. Pass `properties` to see what the format reported
  // about the stream; the default container values are the ones the last stream test calls
  // `whole`.
  std::vector<int16_t> Decode(const QByteArray& bytes, TFIO_FileProperties* properties = nullptr,
                              const TFIO_ContainerInfo& container = {0, -1, 0, nullptr})
  {
    TMemoryFile file{bytes};
    return DecodeThroughSlots(Mp2(), file, container, 1000, properties);
  }

private:
  FIO_TFormatInfo m_record{};
};

// Leaves the fields without a parameter at their defaults, so two blocks built from the same
// arguments can be compared byte for byte with what a slot left behind.
QByteArray Block(uint32_t kbps, uint32_t mode = 0, bool copyright = false, bool original = false,
                 bool checksum = false, bool privateBit = false)
{
  TMp2EncoderSettings settings;
  settings.bitRate = kbps;
  settings.stereoMode = mode;
  settings.copyright = copyright;
  settings.original = original;
  settings.checksum = checksum;
  settings.privateBit = privateBit;
  return settings.ToBlock();
}

// "codec_name=mp2\nchannels=2\n..." as ffprobe reports the first stream.
QString FfprobeStream(const QString& path)
{
  // The tool's result is not checked here: if ffprobe yields nothing the text stays empty, and the
  // callers' searches for "codec_name=mp2" and the rest fail with it.
  QByteArray out;
  RunTool(QStringLiteral("ffprobe"),
          {"-v", "error", "-show_entries", "stream=codec_name,channels,sample_rate,bit_rate", "-of",
           "default=nw=1", path},
          &out);
  return QString::fromUtf8(out);
}

} // namespace

TEST_F(Mp2Format, RecordAndTheRatesTheEncoderTakes)
{
  EXPECT_EQ(Mp2().id, 7);
  EXPECT_EQ(Mp2().flags, 0x2C03u);
  EXPECT_EQ(Mp2().sampleClass, 32);
  EXPECT_STREQ(Mp2().key, "mp2");
  EXPECT_STREQ(Mp2().name, "MPEG-1 Layer 2");
  EXPECT_STREQ(Mp2().shortName, "MP2");
  EXPECT_STREQ(Mp2().readExtensions, "mp2|mpa|mpg|mus|m32|m44|m48|snd");
  EXPECT_EQ(Mp2().queryFlags, nullptr);
  EXPECT_EQ(Mp2().metadata, nullptr);

  struct
  {
    // The answer is 1 when the pair can be encoded as it stands. Otherwise it is 0 and both values
    // come back conformed: a rate outside 32000, 44100 and 48000 becomes 44100, and more than two
    // channels become two. 96000 Hz with 6 channels turns into 44100 Hz stereo, while 8000 Hz mono
    // stays mono.
    int rate, channels, conformedRate, conformedChannels, answer;
  } const cases[] = {
      {44100, 2, 44100, 2, 1}, {48000, 1, 48000, 1, 1}, {32000, 2, 32000, 2, 1}, {22050, 2, 44100, 2, 0},
      {44100, 5, 44100, 2, 0}, {96000, 6, 44100, 2, 0}, {8000, 1, 44100, 1, 0},
  };
  for (const auto& c : cases) {
    // The slot rewrites its arguments in place, so it works on copies and the table keeps the
    // original pair for the message.
    int32_t rate = c.rate, channels = c.channels;
    EXPECT_EQ(Mp2().encoderCan(&rate, &channels), c.answer) << c.rate << "/" << c.channels;
    EXPECT_EQ(rate, c.conformedRate);
    EXPECT_EQ(channels, c.conformedChannels);
  }
}

TEST_F(Mp2Format, ProbeByFirstSyncSignatureAndTag)
{
  // The explicit length is needed because the data holds zero bytes; built from the bare string,
  // the array would end at the first of them and be empty.
  const QByteArray layer2("\x00\x00\xFF\xFD\x90\x00", 6); // sync, MPEG-1 Layer II
  const QByteArray layer3("\xFF\xFB\x90\x00", 4);
  const QByteArray musicam = QByteArray("\xE3\xC5MUSICAM", 9);
  struct
  {
    // The expected answer depends on bytes and extension together. An ID3 tag is enough for "mp2",
    // even with a Layer 3 sync behind it, but "mpa" also wants a Layer 2 sync after the tag.
    // Extensions match in either case.
    QByteArray head;
    const char* extension;
    int expected;
  } const cases[] = {
      {layer2, "mp2", 1},
      {layer2, "MPA", 1},
      {layer2, "m48", 1},
      {layer2, "snd", 0}, // "snd" needs the signature
      {musicam + layer2, "snd", 1},
      {musicam + layer3, "snd", 0},
      {layer2, "wav", 0},
      {layer3, "mp2", 0}, // only the first sync counts
      {layer3 + layer2, "mp2", 0},
      {QByteArray("ID3\x04") + QByteArray(40, 'x'), "mp2", 1}, // a tag and no sync in reach
      {QByteArray("ID3\x04") + layer3, "mp2", 1},
      {QByteArray("ID3\x04") + layer2, "mpa", 1},
      {QByteArray("ID3\x04") + QByteArray(40, 'x'), "mpa", 0},
      {QByteArray(64, '\0'), "mp2", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Mp2().probe(nullptr, reinterpret_cast<const uint8_t*>(c.head.constData()),
                          int32_t(c.head.size()), c.extension),
              c.expected)
        << c.head.toHex().toStdString() << " ." << c.extension;
}

namespace {

// The Layer 2 dialog: notes what it was shown and sets 320 kbps when confirmed.
class TFakeMp2Dialog : public TFakeInteraction
{
public:
  TFakeMp2Dialog()
  {
    // The handler captures `this`, so it works on the members of this very object and must not be
    // called after the object is gone.
    editSettings = [this](TSettingsRequest& request) {
      // A cast to a reference throws when the request is of another type, so a format that asks
      // for the wrong dialog fails the test at once.
      auto& mp2 = dynamic_cast<TMp2SettingsRequest&>(request);
      // Noted before the confirm check, so a cancelled dialog records what it was shown as well.
      seenChannels = mp2.source.GetChannelCount();
      seenBitRate = TMp2EncoderSettings::FromBlock(mp2.block).bitRate;
      if (!confirm)
        return false;
      mp2.block = Block(320, 1);
      return true;
    };
  }
  // Set to false to answer as a user who cancels; the request's block is then left untouched.
  bool confirm = true;
  int seenChannels = 0;
  uint32_t seenBitRate = 0;
};

// Copies the bytes, so the result stays valid when a later slot call replaces or frees the
// settings.
QByteArray BlobOf(const TFIO_FileProperties& properties)
{
  return QByteArray(static_cast<const char*>(properties.encoderSettings.data),
                    properties.encoderSettings.size);
}

} // namespace

// The third argument of the slot picks the work: 2 describes the settings as text, 1 normalises
// them, 0 opens the dialog. The slot returns 0 on success and -1 when nothing was confirmed.
TEST_F(Mp2Format, SettingsAreDescribedNormalizedAndEdited)
{
  // Shared by the first two blocks on purpose. Describing properties without settings must succeed
  // without touching the text, so the second block still finds the "256 kbps" of the first. It is
  // freed once, after both.
  FIO_TBytes text{};
  {
    TProperties with(2, 44100, Block(256));
    EXPECT_EQ(Mp2().editSettings(0, &with, 2, &text), 0);
    EXPECT_EQ(QByteArray(static_cast<const char*>(text.data), text.size), "256 kbps");
    EXPECT_EQ(Mp2().editSettings(0, &with, 1, nullptr), 0);
    EXPECT_EQ(BlobOf(with), Block(256)); // normalizing keeps a block
  }
  {
    // Normalising is what gives such properties a block: afterwards they hold the full 144 bytes
    // with the default 192 kbps.
    TProperties without(2, 44100, QByteArray());
    EXPECT_EQ(Mp2().editSettings(0, &without, 2, &text), 0);
    EXPECT_EQ(QByteArray(static_cast<const char*>(text.data), text.size), "256 kbps"); // left alone
    EXPECT_EQ(Mp2().editSettings(0, &without, 1, nullptr), 0);
    const TMp2EncoderSettings defaults = TMp2EncoderSettings::FromBlock(BlobOf(without));
    EXPECT_EQ(without.encoderSettings.size, 144);
    EXPECT_EQ(defaults.bitRate, 192u);
    EXPECT_TRUE(defaults.peaks);
    EXPECT_EQ(defaults.version, 1u);
  }
  std::free(text.data);
  {
    // A blob of another length is no block: editing starts from the defaults.
    TProperties odd(1, 48000, QByteArray(44, '\x01'));
    // Lives just to the end of this block, which is why the next one runs without a dialog.
    TFakeMp2Dialog dialog;
    EXPECT_EQ(Mp2().editSettings(0, &odd, 0, nullptr), 0);
    EXPECT_EQ(dialog.seenChannels, 1);
    EXPECT_EQ(dialog.seenBitRate, 192u);
    EXPECT_EQ(BlobOf(odd), Block(320, 1));
    dialog.confirm = false;
    EXPECT_EQ(Mp2().editSettings(0, &odd, 0, nullptr), -1);
    EXPECT_EQ(BlobOf(odd), Block(320, 1)); // cancelled: unchanged
  }
  {
    TProperties unchanged(2, 44100, Block(128));
    EXPECT_EQ(Mp2().editSettings(0, &unchanged, 0, nullptr), -1); // no dialog: as cancelled
    EXPECT_EQ(BlobOf(unchanged), Block(128));
    EXPECT_EQ(Mp2().queryValue(1, &unchanged), 0);
    // The value is the coded size as a share of 16-bit PCM: 128 kbps are 128 * 125 = 16000 bytes a
    // second, against 44100 * 2 * 2 = 176400, so about 0.09.
    EXPECT_DOUBLE_EQ(Mp2().queryValue(0, &unchanged), 128 * 125.0 / (44100 * 2 * 2));
  }
}

TEST_F(Mp2Format, WaveFormatRecords)
{
  struct
  {
    // The block align is one unpadded frame, 144 * bit rate / sample rate rounded down: 144 *
    // 192000 / 44100 gives 626, and 144 * 384000 / 48000 gives 1152. Average bytes are kbps * 125.
    // The mode is a single bit, 1 shifted by the stereo mode, but mono gives 8 whatever mode was
    // set, as the last row shows with mode 1.
    int channels, rate;
    QByteArray block;
    uint16_t blockAlign;
    uint32_t averageBytes, bitRate;
    uint16_t mode, modeExtension, flags;
  } const cases[] = {
      {2, 44100, Block(192), 626, 24000, 192000, 1, 0, 0x10},
      {2, 44100, QByteArray(), 626, 24000, 192000, 1, 0, 0x10}, // no block: the defaults
      {2, 48000, Block(384, 1, true, true, true, true), 1152, 48000, 384000, 2, 15, 0x1F},
      {2, 32000, Block(64, 2, false, true), 288, 8000, 64000, 4, 0, 0x14},
      {1, 44100, Block(96, 1), 313, 12000, 96000, 8, 0, 0x10},
  };
  for (const auto& c : cases) {
    TProperties properties(c.channels, c.rate, c.block);
    auto* record = static_cast<const uchar*>(Mp2().waveFormat(&properties));
    // Must stop the test here, since the checks below read through the pointer.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(qFromLittleEndian<quint16>(record), 0x50);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 2), c.channels);
    EXPECT_EQ(qFromLittleEndian<quint32>(record + 4), uint32_t(c.rate));
    EXPECT_EQ(qFromLittleEndian<quint32>(record + 8), c.averageBytes);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 12), c.blockAlign);
    // The extension size: 22 bytes after the 18 of the plain wave format make a record of 40
    // bytes, which is why the last check covers offsets 32 to 39.
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 16), 22);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 18), 2);
    EXPECT_EQ(qFromLittleEndian<quint32>(record + 20), c.bitRate);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 24), c.mode);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 26), c.modeExtension);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 30), c.flags);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record) + 32, 8), QByteArray(8, '\0'));
    // The record belongs to the caller and goes back through the host's memory functions. The cast
    // is needed because it was held as const for reading.
    MemoryHost().release(const_cast<uchar*>(record));
  }
}

// Every Layer 2 rate, mono and stereo in each stereo mode: ffmpeg reads our
// files as we wrote them, and our decoder gives the tone back.
TEST_F(Mp2Format, EncodedFilesAreReadByFfmpegAndByUs)
{
  struct
  {
    // `channels` is what goes into the encoder, `decodedChannels` what both decoders must find in
    // the file. They differ in the last row, where a stereo source comes out mono.
    int channels, rate;
    uint32_t kbps, mode;
    int decodedChannels;
  } const cases[] = {
      {1, 32000, 96, 3, 1},  {1, 44100, 192, 0, 1}, {1, 48000, 128, 0, 1}, {2, 32000, 192, 0, 2},
      {2, 44100, 192, 1, 2}, {2, 48000, 384, 2, 2}, {2, 44100, 160, 3, 1}, // mode 3 mixes down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.rate << " Hz " << c.kbps << " kbps mode "
                                    << c.mode);
    const int frames = c.rate / 2;
    const std::vector<float> source = FloatTone(c.channels, frames, c.rate);
    TProperties properties(c.channels, c.rate, Block(c.kbps, c.mode, false, true, true));
    // Requests of 777 frames do not line up with Layer 2's 1152-frame blocks, so the encoder has
    // to carry samples over from call to call.
    const QByteArray mp2 = Encode(properties, source, 777);
    ASSERT_FALSE(mp2.isEmpty());
    // The encoder writes the bit rate back into the properties it was given, in bits per second:
    // 192 kbps reads 192000.
    EXPECT_EQ(properties.bitRate, c.kbps * 1000);
    const QString path =
        WriteCodecTestFile(QStringLiteral("ours-%1-%2-%3.mp2").arg(c.channels).arg(c.rate).arg(c.mode), mp2);
    const QString probe = FfprobeStream(path);
    EXPECT_TRUE(probe.contains(QStringLiteral("codec_name=mp2"))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("channels=%1").arg(c.decodedChannels))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("sample_rate=%1").arg(c.rate))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("bit_rate=%1").arg(c.kbps * 1000))) << probe.toStdString();

    std::vector<int16_t> expected = ToInt16(source);
    // For the mixed-down case the reference is the mean of each left and right sample. The sum is
    // formed as int, so two full-scale samples cannot overflow before the division.
    if (c.decodedChannels != c.channels) {
      std::vector<int16_t> mixed(static_cast<size_t>(frames));
      for (int f = 0; f < frames; ++f)
        mixed[size_t(f)] = int16_t((expected[size_t(f) * 2] + expected[size_t(f) * 2 + 1]) / 2);
      expected = mixed;
    }
    const std::vector<int16_t> byFfmpeg = FfmpegDecodeInt16(path);
    // In joint stereo the encoder marks only the frames that use it, and
    // ffmpeg skips a first frame whose header differs from the next one.
    const size_t skipped = c.mode == 1 ? size_t(1152) * c.channels : 0;
    ASSERT_GE(byFfmpeg.size() + skipped, expected.size());
    ExpectSameToneInside(byFfmpeg, expected, c.decodedChannels, c.rate, 1152, 1.0);

    TFIO_FileProperties read{};
    const std::vector<int16_t> byUs = Decode(mp2, &read);
    EXPECT_EQ(read.channels, c.decodedChannels);
    EXPECT_EQ(read.sampleRate, c.rate);
    EXPECT_EQ(read.bitRate, c.kbps * 1000);
    ASSERT_GE(byUs.size(), expected.size());
    // The slack is in frames and the vectors hold interleaved samples, hence the factor: 2304
    // frames allow 4608 extra samples in stereo.
    EXPECT_LE(byUs.size(), expected.size() + size_t(kMp2Slack * c.decodedChannels));
    ExpectSameToneInside(byUs, expected, c.decodedChannels, c.rate, 1152, 1.0);
  }
}

TEST_F(Mp2Format, StreamingCallsTakeEveryFrameAndOutOfRangeSamplesAreClipped)
{
  // One streaming call of 1152 stereo frames hands all 9216 bytes over.
  TProperties properties(2, 44100);
  TMemoryFile output;
  FIO_TBytes error{};
  FIO_THandle encoder = Mp2().initEncoding(&output, &properties, &error, &output);
  ASSERT_NE(encoder, nullptr);
  const std::vector<float> silence(2304, 0.0f);
  // Streaming and final calls differ in whether this pointer is passed, not in the frame count:
  // zero frames with it do nothing, zero frames without it drain the encoder.
  int32_t taken = 0;
  EXPECT_EQ(Mp2().encode(encoder, silence.data(), 1152, &taken, nullptr, &error), 0);
  EXPECT_EQ(taken, 1152);
  EXPECT_EQ(Mp2().encode(encoder, nullptr, 0, &taken, nullptr, &error), 0);  // nothing to stream
  EXPECT_EQ(Mp2().encode(encoder, nullptr, 0, nullptr, nullptr, &error), 0); // the final call drains
  int64_t bytes = 0;
  EXPECT_EQ(Mp2().endEncoding(encoder, 1152, &bytes, &error), 0);
  EXPECT_EQ(bytes, output.bytes.size());
  // At the default 192 kbps and 44100 Hz a frame is 626 bytes, or 627 when padded, so 626 is the
  // least a complete frame can take.
  EXPECT_GE(bytes, 626); // one whole frame, nothing left to pad

  // Twice full scale, and a few NaNs, come back clipped rather than wrapped.
  const int frames = 22050;
  std::vector<float> loud = FloatTone(1, frames, 44100, 1.0);
  for (float& s : loud)
    s *= 2;
  // The signal is mono, so these indexes are frame numbers, well inside the 22050 frames.
  loud[5000] = loud[9000] = std::nanf("");
  TProperties mono(1, 44100, Block(192));
  const std::vector<int16_t> decoded = Decode(Encode(mono, loud));
  ASSERT_GE(decoded.size(), size_t(frames));
  const double clipped = RmsLevel(ToInt16(loud), 1, 0);
  // Compares levels against the source after its own conversion to 16 bits, not against the
  // doubled floats. One decibel either way means a ratio between about 0.89 and 1.12.
  EXPECT_NEAR(20 * std::log10(RmsLevel(decoded, 1, 0) / clipped), 0, 1.0);

  // Without any settings blob the preset was never conformed: no encoder.
  TProperties none(2, 44100, QByteArray());
  EXPECT_EQ(Mp2().initEncoding(&output, &none, &error, &output), nullptr);
  // Neither a rate nor a bit rate that Layer 2 does not have for the channels.
  TProperties badRate(2, 22050);
  // MPEG-1 has 32000, 44100 and 48000 Hz; 22050 belongs to MPEG-2. encoderCan would have conformed
  // this rate, but the encoder itself refuses it.
  EXPECT_EQ(Mp2().initEncoding(&output, &badRate, &error, &output), nullptr);
  TProperties monoTooFast(1, 44100, Block(256));
  // 256 kbps exists in Layer 2 for two channels, while mono ends at 192, so the bit rate has to be
  // checked together with the channel count.
  EXPECT_EQ(Mp2().initEncoding(&output, &monoTooFast, &error, &output), nullptr);
}

// Files that ffmpeg writes from sine, noise and silence at every Layer 2
// rate, mono and stereo, decode to what ffmpeg itself decodes.
TEST_F(Mp2Format, FilesOfFfmpegDecodeAsFfmpegDecodesThem)
{
  struct
  {
    // Each source already carries one option after its "=", so the sample rate and duration can be
    // appended with colons.
    const char* source;
    int channels, rate, kbps;
  } const cases[] = {
      {"sine=frequency=440", 1, 32000, 64},
      {"sine=frequency=1000", 2, 44100, 192},
      {"sine=frequency=300", 2, 48000, 384},
      {"anoisesrc=color=white:amplitude=0.3", 2, 44100, 256},
      {"anoisesrc=color=pink:amplitude=0.5", 1, 48000, 160},
      {"anullsrc=channel_layout=stereo", 2, 32000, 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << " " << c.channels << " ch " << c.rate);
    // Two cases share the name for 2 channels at 44100 Hz. ffmpeg's -y lets the later one
    // overwrite the earlier, and the assertion on the tool's result keeps a stale file from being
    // decoded instead.
    const QString path = CodecTestPath(QStringLiteral("ffmpeg-%1-%2.mp2").arg(c.channels).arg(c.rate));
    ASSERT_TRUE(RunTool(
        QStringLiteral("ffmpeg"),
        {"-v", "error", "-y", "-f", "lavfi", "-i",
         QStringLiteral("%1:sample_rate=%2:duration=0.8").arg(QLatin1String(c.source)).arg(c.rate), "-ac",
         QString::number(c.channels), "-c:a", "mp2", "-b:a", QStringLiteral("%1k").arg(c.kbps), path}));
    const std::vector<int16_t> byFfmpeg = FfmpegDecodeInt16(path);
    TFIO_FileProperties read{};
    const std::vector<int16_t> byUs = Decode(TTestEnvironment::ReadFile(path), &read);
    EXPECT_EQ(read.channels, c.channels);
    EXPECT_EQ(read.sampleRate, c.rate);
    EXPECT_EQ(read.bitRate, uint32_t(c.kbps * 1000));
    EXPECT_EQ(read.bitsPerSample, 16);
    const size_t frames = byUs.size() / size_t(c.channels);
    EXPECT_NEAR(double(frames), double(byFfmpeg.size() / size_t(c.channels)), 1152);
    // Whole frames: up to one more than the source.
    EXPECT_NEAR(double(read.estimatedFrames), 0.8 * c.rate, 1152 + 0.01 * c.rate);
    for (int ch = 0; ch < c.channels; ++ch) {
      const double ours = RmsLevel(byUs, c.channels, ch), theirs = RmsLevel(byFfmpeg, c.channels, ch);
      // Silence is compared by its absolute level, because a ratio of two levels at or near zero
      // has no usable logarithm.
      if (theirs < 1e-4)
        EXPECT_LT(ours, 1e-4);
      else
        EXPECT_NEAR(20 * std::log10(ours / theirs), 0, 0.5) << "channel " << ch;
    }
  }
}

// ffmpeg's Layer 2 inside a Wave file opens as a decoded copy that says
// where it came from.
TEST_F(Mp2Format, Layer2InsideWaveOpensAsADecodedCopy)
{
  for (int channels : {1, 2}) {
    const QString path = CodecTestPath(QStringLiteral("layer2-%1.wav").arg(channels));
    ASSERT_TRUE(RunTool(QStringLiteral("ffmpeg"),
                        {"-v", "error", "-y", "-f", "lavfi", "-i",
                         "sine=frequency=700:sample_rate=48000:duration=0.5", "-ac",
                         QString::number(channels), "-c:a", "mp2", "-b:a", "192k", "-f", "wav", path}));
    InstallAudioFormats();
    // Clears the registry first, so that Layer 2 is the one plug-in format the Wave file can be
    // decoded with.
    DeleteFioFormats();
    ASSERT_NE(RegisterFioFormats(RegisterMp2Format), nullptr);
    std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
    ASSERT_NE(file, nullptr);
    // The type stays that of the container and the format id names the coding inside it; the wave
    // format record kept from the source agrees with its tag 0x50.
    EXPECT_EQ(file->GetFileType().type, kFileTypeWave);
    EXPECT_EQ(file->GetFileType().formatId, kMp2TypeCode);
    EXPECT_EQ(file->GetChannelCount(), channels);
    EXPECT_EQ(file->GetSampleRate(), 48000);
    EXPECT_NEAR(double(file->GetFrameCount()), 24000, 1152 * 2);
    ASSERT_NE(file->GetWaveFormat(), nullptr);
    EXPECT_EQ(qFromLittleEndian<quint16>(file->GetWaveFormat()), 0x50);
    // Close the file before the formats are deleted, so no open file outlasts the format that
    // decoded it.
    file.reset();
    DeleteFioFormats();
  }
  FilledRecord(RegisterMp2Format); // the other tests run over memory
}

TEST_F(Mp2Format, BrokenAndTruncatedStreamsFailCleanly)
{
  TProperties properties(2, 44100, Block(192, 1));
  const QByteArray valid = Encode(properties, FloatTone(2, 44100 / 4, 44100));
  // A quarter second at 192 kbps is about 6000 bytes, so this makes sure there is a stream of
  // several frames to damage.
  ASSERT_GT(valid.size(), 4000);
  TFIO_FileProperties read{};
  TMemoryFile file;
  const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
  // Nothing MPEG in it: no properties.
  for (const QByteArray& bytes :
       {QByteArray(), QByteArray("\xFF\xFD"), NoiseBytes(3000, 5).replace('\xFF', '\0'),
        QByteArray("ID3\x03\x00\x00\x00\x00\x00\x10", 10) + QByteArray(16, '\0')}) {
    // A sync begins with 0xFF, so the noise has that byte replaced and cannot hold one by chance.
    // The tag declares 16 bytes, exactly the zeros behind it, so no audio follows.
    file.bytes = bytes;
    EXPECT_EQ(Mp2().getProperties(&file, &read, &whole), -1) << bytes.toHex().left(40).toStdString();
  }
  // Damaged and cut copies never crash: either refused or decoded to a length
  // that fits the bytes they still hold.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    file.bytes = DamagedCopy(valid, seed);
    TFIO_FileProperties damaged{};
    if (Mp2().getProperties(&file, &damaged, &whole) != 0)
      continue;
    FIO_THandle decoder = Mp2().initDecoding(&file, &damaged, &whole);
    if (!decoder)
      continue;
    // Damaged properties may report no channels; the lower bound of one keeps the buffer from
    // being empty.
    std::vector<int16_t> block(size_t(1000) * std::max(damaged.channels, 1));
    double progress = 0;
    int64_t frames = 0;
    // Ends on 0 as well as on a negative result, because a damaged stream may either run out or
    // fail part way. The buffer holds 1000 frames, so a larger answer would mean a write past its
    // end.
    for (int32_t got; (got = Mp2().decode(decoder, block.data(), 1000, &progress, 0x7fffffff)) > 0;) {
      ASSERT_LE(got, 1000);
      frames += got;
    }
    // The source had 11025 frames, so with the slack at most 13329 may come out, however the copy
    // was damaged.
    EXPECT_LE(frames, 44100 / 4 + kMp2Slack) << "seed " << seed;
    EXPECT_GE(progress, 0.0);
    EXPECT_LE(progress, 1.0);
    EXPECT_EQ(Mp2().endDecoding(decoder), 0);
  }
  // A read that fails mid-stream fails the decoding.
  file.bytes = valid;
  TFIO_FileProperties good{};
  ASSERT_EQ(Mp2().getProperties(&file, &good, &whole), 0);
  FIO_THandle decoder = Mp2().initDecoding(&file, &good, &whole);
  ASSERT_NE(decoder, nullptr);
  std::vector<int16_t> block(2000);
  double progress = 0;
  // Switched on after the decoder exists, so the reads of the opening succeed and the failure
  // falls into decode. The handle must still be ended after that.
  file.failReads = true;
  EXPECT_EQ(Mp2().decode(decoder, block.data(), 1000, &progress, 1024), -1);
  EXPECT_EQ(Mp2().endDecoding(decoder), 0);
}

// The ID3v2 tag in front of the audio and the ID3v1 tag behind it take the
// values of the output's text variables, as the tags of every other format
// do; mutagen reads the front tag.
TEST_F(Mp2Format, ItsTagsTakeTheValuesOfTheTextVariables)
{
  TId3Tag front;
  // The placeholder sits in the title frame of the front tag; the same one is written below into
  // the title field of the back tag, which starts at byte 3 behind "TAG".
  front.knownFrames.insert("TIT2", BuildId3FramePayload("TIT2", QString(), "%title%"));
  QByteArray back("TAG", 3);
  back += QByteArray(125, '\0');
  std::memcpy(back.data() + 3, "%title%", 7);
  // The last of the 128 bytes is the genre, and 255 stands for none.
  back[127] = char(0xFF);
  QByteArray blob;
  RiffMetadata::SetChunk(front.ToBytes(), blob, "id3 ");
  RiffMetadata::SetChunk(back, blob, "id31");
  TProperties properties(2, 44100);
  // Must come from malloc, as the destructor of TProperties frees it.
  properties.metadata.data = std::malloc(size_t(blob.size()));
  std::memcpy(properties.metadata.data, blob.constData(), size_t(blob.size()));
  properties.metadata.size = int32_t(blob.size());
  TMemoryFile output;
  // Reports whether it changed anything, so text without the placeholder comes back as unchanged.
  output.resolveText = [](QByteArray& text) {
    const QByteArray before = text;
    text.replace("%title%", "Wiegenlied");
    return text != before;
  };
  const QByteArray mp2 = Encode(properties, FloatTone(2, 20000, 44100), 1000, output);
  ASSERT_TRUE(mp2.startsWith("ID3"));
  // The value has 10 characters and the placeholder 7. The back tag has to stay at 128 bytes with
  // the longer text written into its fixed field, while the front tag's frame has to grow.
  EXPECT_EQ(mp2.right(128).mid(3, 10), QByteArray("Wiegenlied")) << "the tag behind the audio";

  const QString path = WriteCodecTestFile(QStringLiteral("variables.mp2"), mp2);
  QProcess python;
  python.start(
      "/usr/bin/python3",
      {"-c", "import sys\nfrom mutagen.id3 import ID3\nprint(ID3(sys.argv[1])['TIT2'].text[0])", path});
  // Also false when python could not be started, so a missing interpreter fails here and not at
  // the comparison. The newline expected below comes from print.
  ASSERT_TRUE(python.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()), QStringLiteral("Wiegenlied\n"))
      << python.readAllStandardError().toStdString();
}
