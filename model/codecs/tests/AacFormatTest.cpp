// AAC files through the format's slots and the codec over FFmpeg: the
// record and its rules, files in every container we write judged by ffprobe
// and ffmpeg (rate, channels, bit rate, length, the tone), MP4 tags read back
// by mutagen, files that ffmpeg writes, types that cannot be encoded, and
// broken files.
#include "model/codecs/AacFormat.h"

#include "model/codecs/tests/CodecTestSupport.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/libraries/aac/AacCodec.h"
#include "model/libraries/aac/TAacEncoderSettings.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Mp4Tags.h"
#include "model/metadata/tags/TId3Tag.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Builds the settings blob that the format's slots take. The defaults are a constant 128000 bit/s
// LC stream, so a test names just the fields it varies. The values pass unchecked: callers also
// use it for types and containers that the encoder must refuse.
QByteArray Block(EAacContainer container, EBitRateMode mode = EBitRateMode::kConstant,
                 int32_t bitRate = 128000, EAacType type = EAacType::kLc, int32_t quality = 0)
{
  TAacEncoderSettings settings;
  settings.container = container;
  settings.bitRateMode = mode;
  settings.bitRate = bitRate;
  settings.type = type;
  settings.quality = quality;
  return settings.ToBlock();
}

// Copies the bytes, so the result stays valid after the properties that own the data are gone or
// are filled again. Null data gives an empty array, whatever the size says.
QByteArray BytesOf(const FIO_TBytes& bytes)
{
  return bytes.data ? QByteArray(static_cast<const char*>(bytes.data), bytes.size) : QByteArray();
}

// A metadata blob with an ID3v2 tag of the frames (id, text) and pictures.
QByteArray TagBlob(const QList<QPair<QByteArray, QString>>& frames, const QList<QByteArray>& pictures = {})
{
  TId3Tag tag;
  for (const auto& [id, text] : frames)
    tag.knownFrames.insert(id, BuildId3FramePayload(id, QString(), text));
  // The image type comes from the first four bytes alone, and whatever does not start like a PNG
  // is labelled JPEG. A cut-off PNG of just those four bytes therefore still goes in as a PNG
  // picture, which the round-trip test uses as its broken one.
  for (const QByteArray& picture : pictures)
    tag.pictures.append(BuildId3PicturePayload(picture.startsWith("\x89PNG") ? "image/png" : "image/jpeg", 3,
                                               QString(), picture));
  return RiffMetadata::BuildChunk(tag.ToBytes(), "id3 ");
}

// A small picture file of the format ("PNG", "JPG").
QByteArray Picture(const char* format)
{
  // Size and colour are fixed, so repeated calls with one format give files of the same length.
  // The tag test relies on this when it compares the cover sizes in the file with those of freshly
  // made pictures.
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return buffer.data();
}

QString TagText(const QByteArray& blob, const char* id)
{
  // Goes from the blob to its "id3 " chunk and from there to the frame. A frame that is not there
  // is decoded from an empty payload, so a lost tag shows up as a text that differs from the
  // expected one.
  const TId3Tag tag(RiffMetadata::FindChunk(blob, "id3 "));
  return DecodeId3FrameText(id, tag.knownFrames.value(id), nullptr);
}

// What mutagen reads of the tags: "key=value" lines.
QString MutagenTags(const QString& path)
{
  // With -c the path arrives as sys.argv[1]. Each key prints its first value, but covr prints the
  // byte length of each picture, joined by commas, because the picture data itself could not be
  // compared as text. If Python or mutagen fails, the output lacks the lines and the callers'
  // checks for a tag's presence fail.
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral(
                    "import sys, mutagen.mp4\n"
                    "f = mutagen.mp4.MP4(sys.argv[1])\n"
                    "for k in sorted(f.tags or {}):\n"
                    "  v = f.tags[k]\n"
                    "  print(k + '=' + (str(v[0]) if k != 'covr' else ','.join(str(len(c)) for c in v)))\n"),
                path});
  python.waitForFinished(60000);
  return QString::fromUtf8(python.readAllStandardOutput());
}

// Fixture that drives the codec through the slots of its format record, as a host would. Encode
// and Decode work on files in memory and report failures themselves. They use ADD_FAILURE and
// return an empty result, since the ASSERT macros cannot be used in a function that returns a
// value.
class AacFormat : public ::testing::Test
{
protected:
  // GoogleTest runs this before each test on a new fixture, so the record is filled again even
  // after a test has destroyed the format's own copy of it.
  void SetUp() override { m_record = FilledRecord(RegisterAacFormat); }
  const FIO_TFormatInfo& Aac() const { return m_record; }

  // Encodes in calls of `request` frames and a last call without a count,
  // as the file writer does.
  QByteArray Encode(TFIO_FileProperties& properties, const std::vector<float>& samples, int request = 1500)
  {
    TMemoryFile output;
    FIO_TBytes error{};
    const int channels = properties.channels;
    // The memory file is passed both as the target and as the last argument. With a null last
    // argument the first one is taken as a path instead, as WritesThroughAPathWhenGivenOne does.
    FIO_THandle encoder = Aac().initEncoding(&output, &properties, &error, &output);
    if (!encoder) {
      ADD_FAILURE() << "no encoder: " << static_cast<const char*>(error.data ? error.data : "");
      // The error text belongs to the caller once a slot has set it, and is released with
      // std::free.
      std::free(error.data);
      return {};
    }
    // The vector counts single values and the slots count frames, so 10000 stereo values are 5000
    // frames. The offsets into the data below multiply by the channels again.
    const int64_t frames = int64_t(samples.size()) / channels;
    int64_t at = 0;
    // The strict comparison leaves the last call between one frame and a full request when there
    // is any audio. 5000 frames in requests of 1500 give three calls here and a last one of 500;
    // 3000 frames give one call here and a last one of 1500.
    while (frames - at > request) {
      // Starts at a value that no successful call reports, so a slot that leaves the count
      // untouched is noticed.
      int32_t taken = -1;
      EXPECT_EQ(Aac().encode(encoder, samples.data() + at * channels, request, &taken, nullptr, &error), 0);
      EXPECT_EQ(taken, request);
      at += request;
    }
    EXPECT_EQ(
        Aac().encode(encoder, samples.data() + at * channels, int32_t(frames - at), nullptr, nullptr, &error),
        0);
    int64_t length = -1;
    // Has to come before the bytes are looked at, since ending the encoder completes the file. The
    // length it reports is compared with what really arrived in the memory file.
    EXPECT_EQ(Aac().endEncoding(encoder, frames, &length, &error), 0);
    EXPECT_EQ(length, output.bytes.size());
    return output.bytes;
  }

  // Our decoder's floats as 16-bit; read gets the properties.
  std::vector<int16_t> Decode(const QByteArray& bytes, TFIO_FileProperties* read)
  {
    TMemoryFile file{bytes};
    const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
    // Has to run before initDecoding: it fills the properties that the decoder is opened with, and
    // the block below is sized by the channel count found here.
    if (Aac().getProperties(&file, read, &whole) != 0) {
      ADD_FAILURE() << "properties refused";
      return {};
    }
    FIO_THandle decoder = Aac().initDecoding(&file, read, &whole);
    if (!decoder) {
      ADD_FAILURE() << "no decoder";
      return {};
    }
    std::vector<float> all;
    // 700 frames do not divide AAC's block of 1024, so the calls end in the middle of decoded
    // blocks and the decoder must carry the rest over to the next call.
    std::vector<float> block(size_t(700) * size_t(read->channels));
    double progress = 0;
    // Zero and negative answers both end the loop. The count is in frames, so it is multiplied by
    // the channels to find the end of the valid values; what lies behind them in the block is left
    // from an earlier call.
    for (int32_t got; (got = Aac().decode(decoder, block.data(), 700, &progress, 0x7fffffff)) > 0;)
      all.insert(all.end(), block.begin(), block.begin() + ptrdiff_t(got) * read->channels);
    EXPECT_DOUBLE_EQ(progress, 1.0);
    EXPECT_EQ(Aac().endDecoding(decoder), 0);
    return ToInt16(all);
  }

private:
  FIO_TFormatInfo m_record{};
};

} // namespace

TEST_F(AacFormat, RecordConformsProbesAndAnswersCapabilities)
{
  EXPECT_EQ(Aac().flags, 0x2C03u);
  EXPECT_EQ(Aac().sampleClass, 32);
  EXPECT_EQ(Aac().id, 27);
  EXPECT_STREQ(Aac().key, "aac");
  EXPECT_STREQ(Aac().name, "AAC (Advanced Audio Coding)");
  EXPECT_STREQ(Aac().shortName, "AAC");
  EXPECT_STREQ(Aac().readExtensions, "aac|mp4|m4a|m4b|m4r|3gp|latm|adts");
  EXPECT_STREQ(Aac().defaultExtension, "aac");
  // Without any file data the extension alone decides, in either case of letters. The second list
  // shows that it must match as a whole: "m4" is the start of several known extensions and is
  // still refused.
  for (const char* extension : {"aac", "M4A", "mp4", "m4b", "M4R", "3gp", "latm", "ADTS"})
    EXPECT_EQ(Aac().probe(nullptr, nullptr, 0, extension), 1) << extension;
  for (const char* extension : {"mp3", "wav", "", "m4"})
    EXPECT_EQ(Aac().probe(nullptr, nullptr, 0, extension), 0) << extension;

  // An answer of 1 means that the pair can be encoded as it stands, 0 that it was changed to one
  // that can. 7 channels go down to 6 rather than up to 8, 12 go down to 8, a rate of 44000
  // becomes 44100 and 192000 becomes 96000.
  struct
  {
    int32_t rate, channels, rateAfter, channelsAfter, answer;
  } const conforms[] = {
      {44100, 2, 44100, 2, 1}, {8000, 1, 8000, 1, 1},    {96000, 8, 96000, 8, 1}, {48000, 6, 48000, 6, 1},
      {44100, 7, 44100, 6, 0}, {44100, 12, 44100, 8, 0}, {44000, 2, 44100, 2, 0}, {192000, 2, 96000, 2, 0},
  };
  for (const auto& c : conforms) {
    // encoderCan writes its corrections through the pointers, so it gets copies and the table row
    // stays as it was for the message.
    int32_t rate = c.rate, channels = c.channels;
    EXPECT_EQ(Aac().encoderCan(&rate, &channels), c.answer) << c.rate << " " << c.channels;
    EXPECT_EQ(rate, c.rateAfter);
    EXPECT_EQ(channels, c.channelsAfter);
  }

  // The containers change one bit, 0x0008: it is set for MPEG-4 and 3GPP and clear for ADTS. A
  // blob of the wrong size gives the registered flags, not those of the default settings, although
  // the default container is MPEG-4.
  struct
  {
    QByteArray blob;
    uint32_t flags;
  } const capabilities[] = {
      {Block(EAacContainer::kMpeg4), 0x2C0B},
      {Block(EAacContainer::k3gpp), 0x2C0B},
      {Block(EAacContainer::kAdts), 0x2C03},
      {QByteArray(23, '\1'), 0x2C03},
  };
  for (const auto& c : capabilities) {
    TOwnedProperties properties(2, 44100, c.blob);
    EXPECT_EQ(Aac().queryFlags(&properties), c.flags);
  }
  // The answers read the format's copy of its record, which goes at
  // shutdown; the registered flags stand after it.
  DestroyAacFormatCopy();
  TOwnedProperties mp4(2, 44100, Block(EAacContainer::kMpeg4));
  EXPECT_EQ(Aac().queryFlags(&mp4), 0x2C0Bu);
  EXPECT_EQ(Aac().queryFlags(nullptr), 0x2C03u);
}

TEST_F(AacFormat, SettingsAreDefaultedAndSummarised)
{
  // A valid blob has 24 bytes, so these are one byte too short and one too long. Mode 2 asks for
  // the summary and mode 1 puts the defaults in place of a blob that is not valid, after which the
  // same properties do give a summary.
  for (int size : {23, 25}) {
    TOwnedProperties properties(2, 44100, QByteArray(size, '\x01'));
    FIO_TBytes text{};
    EXPECT_EQ(Aac().editSettings(0, &properties, 2, &text), 0);
    EXPECT_EQ(text.data, nullptr) << "an invalid blob gives no summary";
    EXPECT_EQ(Aac().editSettings(0, &properties, 1, nullptr), 0);
    EXPECT_EQ(BytesOf(properties.encoderSettings), TAacEncoderSettings().ToBlock());
    EXPECT_EQ(Aac().editSettings(0, &properties, 2, &text), 0);
    EXPECT_STREQ(static_cast<const char*>(text.data), "MP4 AAC-LC CBR 128 kbps");
    std::free(text.data);
  }
  // Pins the stored layout, six little-endian fields of four bytes each, because blobs are
  // compared byte for byte. The fourth is the bit rate: 00 f4 01 00 reads as 0x0001F400, which is
  // 128000.
  EXPECT_EQ(TAacEncoderSettings().ToBlock(), QByteArray::fromHex("01000000"
                                                                 "00000000"
                                                                 "00000000"
                                                                 "00f40100"
                                                                 "03000000"
                                                                 "00000000"));
  // The summary depends on the settings alone: this type and this container are both refused by
  // the encoder and still get their names. In variable mode no bit rate is shown.
  TOwnedProperties vbr(2, 44100,
                       Block(EAacContainer::kAdtsWithCrc, EBitRateMode::kVariable, 0, EAacType::kHeV2));
  FIO_TBytes text{};
  EXPECT_EQ(Aac().editSettings(0, &vbr, 2, &text), 0);
  EXPECT_STREQ(static_cast<const char*>(text.data), "ADTS-CRC AAC-HE v2 VBR");
  std::free(text.data);
  TOwnedProperties valid(2, 44100, Block(EAacContainer::kLatm));
  EXPECT_EQ(Aac().editSettings(0, &valid, 1, nullptr), 0);
  EXPECT_EQ(BytesOf(valid.encoderSettings), Block(EAacContainer::kLatm)) << "a valid blob stays";
  EXPECT_EQ(Aac().queryValue(0, &valid), 0.0);
  EXPECT_EQ(Aac().queryValue(1, &valid), 0.0);
}

TEST_F(AacFormat, WaveFormatRecordFollowsContainerAndBitRate)
{
  // Bytes per second are the bit rate divided by 8 with the remainder dropped, so 64001 gives
  // 8000. Variable mode gives 0 although its block holds 128000, and an empty blob is treated like
  // the default settings, 128000 / 8 = 16000.
  struct
  {
    QByteArray blob;
    uint16_t payload;
    uint32_t bytesPerSecond;
  } const cases[] = {
      {Block(EAacContainer::kMpeg4), 0, 16000},
      {Block(EAacContainer::kAdif, EBitRateMode::kConstant, 96000), 2, 12000},
      {Block(EAacContainer::kAdts, EBitRateMode::kConstant, 64001), 1, 8000},
      {Block(EAacContainer::kAdtsWithCrc), 0, 16000},
      {Block(EAacContainer::kLatm, EBitRateMode::kVariable), 3, 0},
      {QByteArray(), 0, 16000},
  };
  for (const auto& c : cases) {
    TOwnedProperties properties(6, 48000, c.blob);
    auto* record = static_cast<uchar*>(Aac().waveFormat(&properties));
    // Stops the test before the reads below would go through a null pointer. The record is
    // allocated for the caller, who frees it at the end of each round.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(qFromLittleEndian<quint16>(record), 0x1610);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 2), 6);
    EXPECT_EQ(qFromLittleEndian<quint32>(record + 4), 48000u);
    EXPECT_EQ(qFromLittleEndian<quint32>(record + 8), c.bytesPerSecond);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 12), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 14), 16);
    // The size of what follows the 18 bytes of the WAVEFORMATEX header: two fields of two bytes at
    // 18 and 20 and eight zero bytes from 22, so the whole record ends at 30.
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 16), 12);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 18), c.payload);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 20), 0xFE);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record) + 22, 8), QByteArray(8, '\0'));
    std::free(record);
  }
}

TEST_F(AacFormat, MetadataSlotAnswersOnlyWhetherTagsAreThere)
{
  TOwnedProperties empty(2, 44100, {});
  // The answer runs against the usual truth value: 1 means that there are no tags and 0 that there
  // are some.
  EXPECT_EQ(Aac().metadata(0, &empty, 1, nullptr, nullptr), 1);
  TOwnedProperties tagged(2, 44100, {}, TagBlob({{"TIT2", QStringLiteral("Title")}}));
  EXPECT_EQ(Aac().metadata(0, &tagged, 1, nullptr, nullptr), 0);
  for (int mode : {2, 3, 4, 5})
    EXPECT_EQ(Aac().metadata(0, &tagged, mode, "TIT2", nullptr), -1) << mode;
  // Without an installed editor the edit mode changes nothing.
  EXPECT_EQ(Aac().metadata(0, &tagged, 0, nullptr, nullptr), 1);
}

// Every container we write at the dialog's settings: ffprobe reads what we
// meant to write; in MP4 and 3GPP, whose edit list names the priming and
// the length, our decoder gives back exactly the source's length; ADTS and
// LATM carry neither and keep the priming and the last frame's padding.
TEST_F(AacFormat, EncodedFilesAreReadByFfmpegAndByUs)
{
  struct
  {
    EAacContainer container;
    const char* extension;
    int channels, rate;
    EBitRateMode mode;
    int32_t bitRate;
    int quality;
  } const cases[] = {
      {EAacContainer::kMpeg4, "m4a", 2, 44100, EBitRateMode::kConstant, 128000, 0},
      {EAacContainer::kMpeg4, "m4a", 1, 8000, EBitRateMode::kConstant, 16000, 1},
      {EAacContainer::kMpeg4, "m4a", 2, 48000, EBitRateMode::kVariable, 0, 2},
      {EAacContainer::kMpeg4, "m4a", 3, 32000, EBitRateMode::kConstant, 96000, 0},
      {EAacContainer::kMpeg4, "m4a", 4, 22050, EBitRateMode::kConstant, 128000, 0},
      {EAacContainer::kMpeg4, "m4a", 5, 44100, EBitRateMode::kConstant, 192000, 0},
      {EAacContainer::kMpeg4, "m4a", 6, 48000, EBitRateMode::kConstant, 320000, 0},
      {EAacContainer::kMpeg4, "m4a", 8, 96000, EBitRateMode::kConstant, 512000, 0},
      {EAacContainer::k3gpp, "3gp", 1, 16000, EBitRateMode::kConstant, 32000, 0},
      {EAacContainer::kAdts, "aac", 2, 44100, EBitRateMode::kConstant, 192000, 3},
      {EAacContainer::kAdts, "aac", 1, 11025, EBitRateMode::kVariable, 0, 0},
      {EAacContainer::kLatm, "latm", 2, 24000, EBitRateMode::kConstant, 64000, 0},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index << ": " << c.channels << " channels at " << c.rate);
    const int frames = c.rate + 777; // no whole number of encoder frames
    TOwnedProperties properties(c.channels, c.rate,
                                Block(c.container, c.mode, c.bitRate, EAacType::kLc, c.quality));
    const std::vector<float> source = FloatTone(c.channels, frames, c.rate);
    const QByteArray encoded = Encode(properties, source);
    ASSERT_FALSE(encoded.isEmpty());
    // The index goes up here, inside the name, so each case leaves a file of its own. The trace
    // message above was already built with the old value and so shows the same number as the file.
    const QString path =
        WriteCodecTestFile(QStringLiteral("aac-%1.%2").arg(index++).arg(c.extension), encoded);

    const QString stream = Ffprobe(path, "stream=codec_name,profile,sample_rate,channels");
    EXPECT_TRUE(stream.contains(QStringLiteral("codec_name=aac"))) << stream.toStdString();
    EXPECT_TRUE(stream.contains(QStringLiteral("profile=LC"))) << stream.toStdString();
    EXPECT_TRUE(stream.contains(QStringLiteral("sample_rate=%1").arg(c.rate))) << stream.toStdString();
    EXPECT_TRUE(stream.contains(QStringLiteral("channels=%1").arg(c.channels))) << stream.toStdString();
    // The bit rate is compared for constant-rate MPEG-4 files alone. The tolerance is a quarter of
    // the wanted rate either way, so 128 kbps may be measured as 96 to 160.
    if (c.mode == EBitRateMode::kConstant && c.container == EAacContainer::kMpeg4) {
      const QString rate = Ffprobe(path, "stream=bit_rate");
      const double kbps = rate.section('=', 1).trimmed().toDouble() / 1000;
      // The native encoder holds the rate on average, not frame by frame.
      EXPECT_NEAR(kbps, c.bitRate / 1000.0, c.bitRate / 1000.0 * 0.25) << rate.toStdString();
    }

    TOwnedProperties read;
    const std::vector<int16_t> ours = Decode(encoded, &read);
    EXPECT_EQ(read.channels, c.channels);
    EXPECT_EQ(read.sampleRate, c.rate);
    EXPECT_EQ(read.bitsPerSample, -32);
    const std::vector<int16_t> byFfmpeg = FfmpegDecodeInt16(path);
    // From here on lengths are counted in values, not frames: for stereo one encoder block is 1024
    // * 2 = 2048 values.
    const size_t length = source.size();
    const size_t frameValues = size_t(1024) * size_t(c.channels);
    const bool recordsLength = c.container == EAacContainer::kMpeg4 || c.container == EAacContainer::k3gpp;
    if (recordsLength) {
      EXPECT_EQ(ours.size(), length);
      EXPECT_EQ(read.estimatedFrames, frames);
      // FFmpeg trims the priming but not the last frame's padding.
      EXPECT_GE(byFfmpeg.size(), length);
      // The padding fills up the last block and so stays below one whole block. At 32000 Hz the
      // source has 32777 frames, 32 blocks and 9 frames, which leaves the last block almost empty.
      EXPECT_LT(byFfmpeg.size(), length + frameValues);
    } else {
      // At least one block of priming stays in, and padding adds at most one more. For 44877
      // stereo frames, one block of priming makes 45901, which fills 45 blocks or 46080 frames;
      // that lies between the bounds of 45901 and 46925. FFmpeg has no length to trim by either,
      // so both decoders must agree.
      EXPECT_GE(ours.size(), length + frameValues);
      EXPECT_LE(ours.size(), length + 2 * frameValues);
      EXPECT_EQ(byFfmpeg.size(), ours.size());
    }
    if (c.channels <= 2 && recordsLength) {
      const std::vector<int16_t> expected = ToInt16(source);
      ExpectSameToneInside(ours, expected, c.channels, c.rate, 2048, 1.5);
      // FFmpeg's result is cut to the source's length first, because the padding behind it is not
      // part of the tone.
      ExpectSameToneInside(std::vector<int16_t>(byFfmpeg.begin(), byFfmpeg.begin() + ptrdiff_t(length)),
                           expected, c.channels, c.rate, 2048, 1.5);
    }
  }
}

// The ID3 tag of the metadata blob becomes MP4 atoms that mutagen reads,
// and comes back as the same ID3 frames when the file is read again.
TEST_F(AacFormat, TagsSurviveMp4AndAdtsRoundTrips)
{
  // Covers an umlaut, a track number with a total, which MP4 stores as a pair of numbers and not
  // as text, and a third picture that consists of nothing but the start of a PNG signature and
  // must be dropped.
  const QByteArray blob = TagBlob({{"TIT2", QStringLiteral("Nachtlied \u00fc")},
                                   {"TPE1", QStringLiteral("Artist")},
                                   {"TALB", QStringLiteral("Album")},
                                   {"TRCK", QStringLiteral("3/12")}},
                                  {Picture("PNG"), Picture("JPG"), QByteArray("\x89PNG", 4)});
  TOwnedProperties properties(2, 44100, Block(EAacContainer::kMpeg4), blob);
  const QByteArray m4a = Encode(properties, FloatTone(2, 5000, 44100));
  const QString path = WriteCodecTestFile(QStringLiteral("tagged.m4a"), m4a);
  const QString tags = MutagenTags(path);
  EXPECT_TRUE(tags.contains(QStringLiteral("\u00a9nam=Nachtlied \u00fc"))) << tags.toStdString();
  EXPECT_TRUE(tags.contains(QStringLiteral("\u00a9ART=Artist"))) << tags.toStdString();
  EXPECT_TRUE(tags.contains(QStringLiteral("\u00a9alb=Album"))) << tags.toStdString();
  EXPECT_TRUE(tags.contains(QStringLiteral("trkn=(3, 12)"))) << tags.toStdString();
  EXPECT_FALSE(tags.contains(QStringLiteral("\u00a9too"))) << "no tag of the writing library";
  // Lengths that match the source pictures show that the covers were stored as they are, not
  // encoded again, and in their original order.
  EXPECT_TRUE(
      tags.contains(QStringLiteral("covr=%1,%2").arg(Picture("PNG").size()).arg(Picture("JPG").size())))
      << tags.toStdString();

  TOwnedProperties read;
  Decode(m4a, &read);
  const QByteArray back = BytesOf(read.metadata);
  EXPECT_EQ(TagText(back, "TIT2"), QStringLiteral("Nachtlied \u00fc"));
  EXPECT_EQ(TagText(back, "TPE1"), QStringLiteral("Artist"));
  EXPECT_EQ(TagText(back, "TRCK"), QStringLiteral("3/12"));
  EXPECT_EQ(TId3Tag(RiffMetadata::FindChunk(back, "id3 ")).pictures.size(), 2)
      << "the broken one is left out";

  // ADTS carries the tag as ID3v2 in front of the stream.
  TOwnedProperties adts(2, 44100, Block(EAacContainer::kAdts), blob);
  const QByteArray aac = Encode(adts, FloatTone(2, 5000, 44100));
  EXPECT_TRUE(aac.startsWith("ID3"));
  const QString adtsPath = WriteCodecTestFile(QStringLiteral("tagged.aac"), aac);
  EXPECT_TRUE(Ffprobe(adtsPath, "format_tags=title").contains(QStringLiteral("Nachtlied \u00fc")));
  TOwnedProperties adtsRead;
  Decode(aac, &adtsRead);
  EXPECT_EQ(TagText(BytesOf(adtsRead.metadata), "TIT2"), QStringLiteral("Nachtlied \u00fc"));
}

// Files of ffmpeg's own making, with tags and a cover picture, open with
// their length and tags.
TEST_F(AacFormat, FilesOfFfmpegOpenWithLengthAndTags)
{
  const QString picture = CodecTestPath(QStringLiteral("cover.png"));
  ASSERT_TRUE(RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                                 "color=c=red:s=16x16:d=1", "-frames:v", "1", picture}));
  struct
  {
    const char* name;
    QStringList arguments;
    // exact marks the container that records its length. The flag picture says whether a cover is
    // expected back; the name picture in the rows' arguments is the outer variable with the path
    // of the cover file.
    bool exact, picture;
  } const cases[] = {
      {"ffmpeg.m4a",
       {"-i", picture, "-map", "0:a", "-map", "1:v", "-c:v", "copy", "-disposition:v", "attached_pic", "-c:a",
        "aac", "-b:a", "96k"},
       true,
       true},
      {"ffmpeg.aac", {"-c:a", "aac", "-write_id3v2", "1"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = CodecTestPath(QString::fromLatin1(c.name));
    // The order matters to ffmpeg: the tone is input 0 and a cover from the case's arguments
    // becomes input 1, as its -map options expect. The metadata options have to stand before the
    // output path they apply to.
    QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i", "sine=f=440:r=44100:d=1.5"};
    arguments << c.arguments << "-metadata"
              << "title=Probe title"
              << "-metadata"
              << "artist=Probe artist" << path;
    ASSERT_TRUE(RunTool(QStringLiteral("ffmpeg"), arguments));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TOwnedProperties read;
    const std::vector<int16_t> decoded = Decode(file.readAll(), &read);
    EXPECT_EQ(read.channels, 1);
    EXPECT_EQ(read.sampleRate, 44100);
    // 1.5 seconds at 44100 Hz are 66150 frames, and in mono as many values. The tolerance of 44.1
    // frames is one millisecond. ADTS keeps its priming and padding, so there the length is just a
    // lower bound.
    if (c.exact)
      EXPECT_NEAR(double(decoded.size()), 66150, 44.1) << "the length the edit list names (in ms)";
    else
      EXPECT_GE(decoded.size(), size_t(66150));
    const QByteArray blob = BytesOf(read.metadata);
    EXPECT_EQ(TagText(blob, "TIT2"), QStringLiteral("Probe title"));
    EXPECT_EQ(TagText(blob, "TPE1"), QStringLiteral("Probe artist"));
    EXPECT_EQ(TId3Tag(RiffMetadata::FindChunk(blob, "id3 ")).pictures.size(), c.picture ? 1 : 0);
  }
}

TEST_F(AacFormat, TypesAndContainersWithoutAnEncoderFailWithAText)
{
  for (EAacType type :
       {EAacType::kLcErrorResilient, EAacType::kHe, EAacType::kHeV2, EAacType::kHd16, EAacType::kHd24}) {
    // An empty list of bit rates and a refused initEncoding have to go together: they tell a
    // caller in two ways that the type cannot be encoded.
    EXPECT_TRUE(PossibleBitRates(type, 44100, 2).empty()) << int(type);
    TOwnedProperties properties(2, 44100,
                                Block(EAacContainer::kMpeg4, EBitRateMode::kConstant, 128000, type));
    TMemoryFile output;
    FIO_TBytes error{};
    // A refusal gives a null handle and a text that names the type. There is then no encoder to
    // end, but the text still has to be freed.
    EXPECT_EQ(Aac().initEncoding(&output, &properties, &error, &output), nullptr);
    ASSERT_NE(error.data, nullptr);
    EXPECT_TRUE(QByteArray(static_cast<const char*>(error.data)).contains(AacTypeShortText(type)));
    std::free(error.data);
    EXPECT_TRUE(output.bytes.isEmpty()) << "nothing written under another type's name";
  }
  for (EAacContainer container : {EAacContainer::kAdif, EAacContainer::kAdtsWithCrc}) {
    TOwnedProperties properties(2, 44100, Block(container));
    TMemoryFile output;
    FIO_TBytes error{};
    EXPECT_EQ(Aac().initEncoding(&output, &properties, &error, &output), nullptr);
    ASSERT_NE(error.data, nullptr);
    EXPECT_TRUE(QByteArray(static_cast<const char*>(error.data)).contains(AacContainerShortText(container)));
    std::free(error.data);
  }
  const std::vector<int32_t> stereo = PossibleBitRates(EAacType::kLc, 44100, 2);
  EXPECT_EQ(stereo.front(), 16000);
  EXPECT_EQ(stereo.back(), 512000);
  EXPECT_NE(std::find(stereo.begin(), stereo.end(), 128000), stereo.end());
  // The highest rates fit AAC's limit of 6144 bits per channel in a block of 1024 frames. Mono at
  // 8000 Hz gives exactly 48000; stereo at 44100 Hz gives 529200, and 512000 lies below it. A rate
  // or channel count that encoderCan would change has no bit rates at all.
  EXPECT_EQ(PossibleBitRates(EAacType::kLc, 8000, 1).back(), 48000);
  EXPECT_TRUE(PossibleBitRates(EAacType::kLc, 44000, 2).empty());
  EXPECT_TRUE(PossibleBitRates(EAacType::kLc, 44100, 7).empty());
}

// Through a path too, the user-defined texts go into freeform items, here
// into a movie that has no other tag to hold them.
TEST_F(AacFormat, WritesThroughAPathWhenGivenOne)
{
  TId3Tag tag;
  // A user-defined frame carries a description beside its text, and the description becomes the
  // last part of the freeform item's name.
  tag.knownFrames.insert("TXXX",
                         BuildId3FramePayload("TXXX", QStringLiteral("MOOD"), QStringLiteral("calm")));
  TOwnedProperties properties(2, 44100, Block(EAacContainer::kMpeg4),
                              RiffMetadata::BuildChunk(tag.ToBytes(), "id3 "));
  const QByteArray path = QFile::encodeName(CodecTestPath(QStringLiteral("by-path.m4a")));
  FIO_TBytes error{};
  FIO_THandle encoder = Aac().initEncoding(const_cast<char*>(path.constData()), &properties, &error, nullptr);
  ASSERT_NE(encoder, nullptr);
  const std::vector<float> tone = FloatTone(2, 30000, 44100);
  EXPECT_EQ(Aac().encode(encoder, tone.data(), 30000, nullptr, nullptr, &error), 0);
  int64_t length = 0;
  EXPECT_EQ(Aac().endEncoding(encoder, 30000, &length, &error), 0);
  QFile file(QFile::decodeName(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Compared after endEncoding, when the file on disk is complete; the reported length must
  // include the movie data as well as the audio.
  EXPECT_EQ(length, file.size());
  TOwnedProperties read;
  EXPECT_EQ(Decode(file.readAll(), &read).size(), tone.size());
  const QString tags = MutagenTags(QFile::decodeName(path));
  // mutagen hands freeform values over as bytes, which may print with or without Python's b''
  // around them, so both forms are accepted.
  EXPECT_TRUE(tags.contains(QStringLiteral("----:com.apple.iTunes:MOOD=b'calm'")) ||
              tags.contains(QStringLiteral("----:com.apple.iTunes:MOOD=calm")))
      << tags.toStdString();
}

TEST_F(AacFormat, FailedWritesFailTheEncoding)
{
  TOwnedProperties properties(2, 44100, Block(EAacContainer::kMpeg4));
  TMemoryFile output;
  output.failWrites = true;
  FIO_TBytes error{};
  FIO_THandle encoder = Aac().initEncoding(&output, &properties, &error, &output);
  // Both outcomes are allowed: the encoder may fail at once or open and fail later. Either way an
  // error text must have been set by the end.
  if (encoder) {
    // The header may wait in the buffer: the failure shows by the end.
    const std::vector<float> tone = FloatTone(2, 100000, 44100);
    const bool encoded = Aac().encode(encoder, tone.data(), 100000, nullptr, nullptr, &error) == 0;
    int64_t length = 0;
    // endEncoding runs once on either path. If encode failed, the && skips it here and the call
    // below ends the encoder instead, with -1 in place of a frame count; a second call would use a
    // handle that is already gone.
    EXPECT_FALSE(encoded && Aac().endEncoding(encoder, 100000, &length, &error) == 0);
    if (!encoded)
      Aac().endEncoding(encoder, -1, &length, &error);
  }
  EXPECT_NE(error.data, nullptr);
  std::free(error.data);
}

// Damaged, cut and foreign files are refused or decode what they hold, and
// the decoder always comes to an end.
TEST_F(AacFormat, BrokenFilesFailCleanlyOrDecodeWhatTheyHold)
{
  TOwnedProperties properties(2, 44100, Block(EAacContainer::kMpeg4));
  const QByteArray m4a = Encode(properties, FloatTone(2, 20000, 44100));
  TOwnedProperties adtsProperties(2, 44100, Block(EAacContainer::kAdts));
  const QByteArray adts = Encode(adtsProperties, FloatTone(2, 20000, 44100));
  // Nothing at all, noise, a bare ten-byte ID3v2 header with no audio behind it, and a lone
  // metadata chunk. The header's length is given explicitly because its zeros would otherwise end
  // the string.
  QList<QByteArray> inputs{QByteArray(), NoiseBytes(5000), QByteArray("ID3\x04\0\0\0\0\0\0", 10),
                           QByteArray(RiffMetadata::BuildChunk("x", "id3 "))};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    inputs << DamagedCopy(m4a, seed) << DamagedCopy(adts, seed);
  }
  inputs << m4a.left(m4a.size() / 2) << adts.left(adts.size() / 3) << adts.left(9);
  for (int i = 0; i < inputs.size(); ++i) {
    SCOPED_TRACE(i);
    TMemoryFile file{inputs[i]};
    const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
    TOwnedProperties read;
    // A refusal here or from initDecoding is a valid result for a damaged file. Once the
    // properties are accepted, though, the channel count must be usable, since the block is sized
    // by it.
    if (Aac().getProperties(&file, &read, &whole) != 0)
      continue;
    EXPECT_GE(read.channels, 1);
    FIO_THandle decoder = Aac().initDecoding(&file, &read, &whole);
    if (!decoder)
      continue;
    std::vector<float> block(size_t(4096) * size_t(read.channels));
    double progress = 0;
    int64_t total = 0;
    for (int32_t got; (got = Aac().decode(decoder, block.data(), 4096, &progress, 0x7fffffff)) > 0;)
      total += got;
    // Counted in frames: the 20000 that were encoded and room for four blocks of priming and
    // padding. A decoder that kept handing out the same block after an error would go beyond this.
    EXPECT_LE(total, 20000 + 4096);
    Aac().endDecoding(decoder);
  }
  TMemoryFile unreadable{m4a};
  // Here the data is intact and the reading itself fails, which must come back as an error and not
  // as an empty file.
  unreadable.failReads = true;
  TOwnedProperties read;
  const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
  EXPECT_EQ(Aac().getProperties(&unreadable, &read, &whole), -1);
}

// A file whose packets are damaged from the first: where the decoder never
// had a frame to keep, it hands over none from its empty buffer.
TEST_F(AacFormat, AFileOfUndecodablePacketsDecodesToNothing)
{
  TOwnedProperties properties(2, 44100, Block(EAacContainer::kMpeg4));
  const QByteArray m4a = Encode(properties, FloatTone(2, 20000, 44100));
  // An MP4 box starts with four bytes of size and four of type, so the payload begins right behind
  // "mdat". If the name is not found, indexOf gives -1 and data becomes 3, which the check below
  // catches before the size is read.
  const int data = m4a.indexOf("mdat") + 4;
  ASSERT_GT(data, 4);
  // The size field stands eight bytes before the payload and counts those eight bytes too: a field
  // of 5008 means 5000 bytes of packets.
  const int length = qFromBigEndian<quint32>(m4a.constData() + data - 8) - 8;
  for (const char filler : {'\xff', '\x00', '\x55'}) {
    SCOPED_TRACE(int(uchar(filler)));
    QByteArray bytes = m4a;
    // The replacement has the same length, so the packet offsets and sizes in the movie box still
    // point into the payload and only the packets' contents are spoilt.
    bytes.replace(data, length, QByteArray(length, filler));
    TMemoryFile file{bytes};
    const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
    TOwnedProperties read;
    ASSERT_EQ(Aac().getProperties(&file, &read, &whole), 0) << "the movie box is intact";
    FIO_THandle decoder = Aac().initDecoding(&file, &read, &whole);
    ASSERT_TRUE(decoder);
    std::vector<float> block(size_t(4096) * size_t(read.channels));
    double progress = 0;
    int64_t total = 0;
    for (int32_t got; (got = Aac().decode(decoder, block.data(), 4096, &progress, 0x7fffffff)) > 0;)
      total += got;
    EXPECT_LE(total, 20000 + 4096);
    Aac().endDecoding(decoder);
  }
}

// A preset of AAC that has no settings yet gets the default ones when it
// is conformed, and its extension follows them: the MPEG-4 file the default
// writes is named .m4a, not .aac.
TEST(AacPreset, ConformingFillsTheDefaultsAndTheExtensionFollowsThem)
{
  // The preset looks its format up in the shared registry, so the registry is emptied first and
  // then holds AAC alone. This is a plain TEST without the fixture, so nothing has been registered
  // for it.
  DeleteFioFormats();
  ASSERT_NE(RegisterFioFormats(RegisterAacFormat), nullptr);
  TAudioFileFormatConfig preset;
  preset.ConformToFileType(kAacTypeCode, kAacTypeCode, nullptr, false);
  EXPECT_EQ(preset.EncoderSettings(), TAacEncoderSettings().ToBlock());
  EXPECT_EQ(preset.Extension(), "m4a");
  const TAudioFileFormatConfig once = preset;
  preset.ConformToFileType(kAacTypeCode, kAacTypeCode, nullptr, false);
  EXPECT_EQ(preset.Compare(once), 0) << "conforming again changes nothing";
  TAacEncoderSettings adts;
  adts.container = EAacContainer::kAdts;
  // Setting the block is followed by another conform before the extension is read, as it is the
  // conforming that makes the extension follow the container.
  preset.SetEncoderSettings(adts.ToBlock());
  preset.ConformToFileType(kAacTypeCode, kAacTypeCode, nullptr, false);
  EXPECT_EQ(preset.Extension(), "aac");
  // Undoes the registration from the start of this test, so that the shared registry does not keep
  // it for tests that run later in the same process.
  DeleteFioFormats();
  FilledRecord(RegisterAacFormat); // the other tests run the format over memory
}
