// MPEG-1 Layer 3 files through the format's slots, both encoder back ends
// and the "vada" decoder: the record and its rules, files judged by ffprobe
// and ffmpeg (rate, channels, bit rate, exact length through the LAME tag,
// the tone, the tags), files that ffmpeg writes with ID3v1 and ID3v2 tags,
// and broken streams.
#include "model/codecs/Mp3Format.h"

#include "model/codecs/Mp3EncoderLibrary.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/formats/Mp3EncoderSettings.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/ReplayGainTags.h"
#include "model/metadata/tags/TId3Tag.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Serialises the settings into the block that the properties carry as encoderSettings. The
// defaults make a constant bit rate block with stereo mode 2; vbrQuality is filled in as well when
// the bit rate is constant.
QByteArray Block(EMp3Encoder encoder, int32_t bitRate, int32_t stereoMode = 2, bool cbr = true,
                 int32_t quality = 100)
{
  TMp3EncoderSettings settings;
  settings.encoder = encoder;
  settings.bitRate = bitRate;
  settings.stereoMode = stereoMode;
  settings.constantBitRate = cbr;
  settings.vbrQuality = quality;
  return settings.ToBlock();
}

// An ID3v2.3 tag with one text frame.
QByteArray Id3v2Tag(const char* frameId, const QByteArray& text)
{
  // The 10-byte frame header comes first: four id bytes, four size bytes with the highest first,
  // two flag bytes. The payload's leading zero byte declares Latin-1 text. Just the lowest size
  // byte is filled, so a payload must not exceed 255 bytes. "TIT2" with "x" gives size bytes 0 0 0
  // 2 and a frame of 12 bytes.
  QByteArray frame(frameId, 4);
  const QByteArray payload = QByteArray(1, '\0') + text;
  frame += char(0) + QByteArray(1, char(0)) + char(0) + char(payload.size());
  frame += QByteArray(2, '\0') + payload;
  frame.replace(4, 4, QByteArray("\0\0\0", 3) + char(payload.size()));
  const int size = frame.size();
  // The explicit length 6 keeps the two zero bytes, which would otherwise end the literal.
  QByteArray tag("ID3\x03\x00\x00", 6);
  // The tag size is stored seven bits to a byte, highest first, so that no size byte has its top
  // bit set, and it leaves out the 10-byte tag header. A frame area of 200 bytes is written as 0 0
  // 1 72, since 200 = 1 * 128 + 72.
  tag += char((size >> 21) & 0x7F);
  tag += char((size >> 14) & 0x7F);
  tag += char((size >> 7) & 0x7F);
  tag += char(size & 0x7F);
  return tag + frame;
}

// Builds the fixed 128-byte tag: 3 + 30 + 30 + 64 + 1. Title starts at byte 3, artist at 33, album
// at 63, year at 93, comment at 97, genre at 127; tests below patch fields by these offsets.
// Shorter texts are padded with zero bytes, longer ones cut to 30. Genre 255 means none.
QByteArray Id3v1Tag(const QByteArray& title, const QByteArray& artist)
{
  QByteArray tag("TAG");
  tag += title.leftJustified(30, '\0', true);
  tag += artist.leftJustified(30, '\0', true);
  tag += QByteArray(30 + 4 + 30, '\0');
  tag += char(255);
  return tag;
}

// The same length and every sample within rounding of the other decoder.
::testing::AssertionResult CloseSamples(const std::vector<int16_t>& ours, const std::vector<int16_t>& theirs)
{
  // The lengths are compared first because the loop indexes both vectors by the size of ours.
  if (ours.size() != theirs.size())
    return ::testing::AssertionFailure() << ours.size() << " samples against " << theirs.size();
  // Both samples are promoted to int before the subtraction, so opposite extremes cannot overflow.
  // A difference of up to 2 steps of 16 bits passes, as two decoders may round differently.
  for (size_t i = 0; i < ours.size(); ++i)
    if (std::abs(ours[i] - theirs[i]) > 2)
      return ::testing::AssertionFailure() << "sample " << i << ": " << ours[i] << " against " << theirs[i];
  return ::testing::AssertionSuccess();
}

// Drives the format through its record of function slots, as a host would, with memory files in
// place of real ones. Encode and Decode run the full call sequence of each direction, so a test
// that needs a failure in the middle calls the slots itself.
class Mp3Format : public ::testing::Test
{
protected:
  // Runs before each test, so no test sees a record that another one has touched.
  void SetUp() override { m_record = FilledRecord(RegisterMp3Format); }
  const FIO_TFormatInfo& Mp3() const { return m_record; }

  // Encodes interleaved samples in blocks of request frames and returns the finished file. The
  // output is taken by value: a caller can prepare its callbacks, name or loudness values, but its
  // own copy stays empty and the bytes come back as the result.
  QByteArray Encode(TFIO_FileProperties& properties, const std::vector<float>& samples, int request = 1000,
                    TMemoryFile output = {})
  {
    FIO_TBytes error{};
    const int channels = properties.channels;
    // The memory file is passed twice, as the first and as the last argument.
    FIO_THandle encoder = Mp3().initEncoding(&output, &properties, &error, &output);
    if (!encoder) {
      ADD_FAILURE() << "no encoder";
      return {};
    }
    // The slots count frames, the vector counts single samples. All pointer steps below are
    // therefore multiplied by the channel count.
    const int64_t frames = int64_t(samples.size()) / channels;
    int64_t at = 0;
    // Strictly greater, so the last call after the loop still has audio to deliver. With 20000
    // frames and a request of 1000 the loop runs 19 times and the final call takes the remaining
    // 1000.
    while (frames - at > request) {
      // Starts at a value the encoder cannot report for a block, so a count that is left unwritten
      // fails the check.
      int32_t taken = -1;
      EXPECT_EQ(Mp3().encode(encoder, samples.data() + at * channels, request, &taken, nullptr, &error), 0);
      EXPECT_EQ(taken, request);
      at += request;
    }
    // The last block passes no taken pointer, which tells it apart from the calls in the loop. It
    // holds between one frame and a full request, or none for an empty source.
    EXPECT_EQ(
        Mp3().encode(encoder, samples.data() + at * channels, int32_t(frames - at), nullptr, nullptr, &error),
        0);
    // The encoder has to report the length of the whole file, including tags written around the
    // audio, so it is compared with the bytes that arrived.
    int64_t length = -1;
    EXPECT_EQ(Mp3().endEncoding(encoder, frames, &length, &error), 0);
    EXPECT_EQ(length, output.bytes.size());
    return output.bytes;
  }

  // The float samples our decoder gives, as 16-bit; read gets the properties.
  std::vector<int16_t> Decode(const QByteArray& bytes, TFIO_FileProperties* read)
  {
    TMemoryFile file{bytes};
    const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
    if (Mp3().getProperties(&file, read, &whole) != 0) {
      ADD_FAILURE() << "properties refused";
      return {};
    }
    FIO_THandle decoder = Mp3().initDecoding(&file, read, &whole);
    if (!decoder) {
      ADD_FAILURE() << "no decoder";
      return {};
    }
    std::vector<float> all;
    // Room for 1000 interleaved frames, the amount requested in each decode call.
    std::vector<float> block(size_t(1000) * size_t(read->channels));
    double progress = 0;
    // decode answers in frames, so got is multiplied by the channels when the samples are
    // appended. Zero and negative answers both end the loop; a decoding error therefore shows up
    // as a length that is too short.
    for (int32_t got; (got = Mp3().decode(decoder, block.data(), 1000, &progress, 0x7fffffff)) > 0;)
      all.insert(all.end(), block.begin(), block.begin() + ptrdiff_t(got) * read->channels);
    EXPECT_EQ(Mp3().endDecoding(decoder), 0);
    return ToInt16(all);
  }

private:
  FIO_TFormatInfo m_record{};
};

} // namespace

TEST_F(Mp3Format, RecordConformsAndProbesByExtension)
{
  EXPECT_EQ(Mp3().flags, 0x2C03u);
  EXPECT_EQ(Mp3().sampleClass, 32);
  EXPECT_EQ(Mp3().id, kMp3TypeCode);
  EXPECT_STREQ(Mp3().key, "mp3");
  EXPECT_STREQ(Mp3().name, "MPEG-1 Layer 3 (MP3)");
  // The encoder check may overwrite its arguments. A combination it accepts stays as it was and
  // answers 1; a refused one answers 0 and is replaced by a proposal. Three channels at 44100 Hz
  // become two, and 11025 Hz stereo becomes 44100 Hz stereo.
  struct
  {
    int32_t rate, channels, rateAfter, channelsAfter, answer;
  } const cases[] = {
      {44100, 2, 44100, 2, 1}, {16000, 1, 16000, 1, 1}, {48000, 6, 48000, 6, 1},
      {44100, 3, 44100, 2, 0}, {11025, 2, 44100, 2, 0}, {96000, 8, 44100, 2, 0},
  };
  for (const auto& c : cases) {
    int32_t rate = c.rate, channels = c.channels;
    EXPECT_EQ(Mp3().encoderCan(&rate, &channels), c.answer) << c.rate << " " << c.channels;
    EXPECT_EQ(rate, c.rateAfter);
    EXPECT_EQ(channels, c.channelsAfter);
  }
  // The header bytes deliberately belong to a RIFF file. That "MP3" is still accepted and "wav"
  // refused shows that the extension decides, in either case of letters, and not the content.
  const uint8_t head[4] = {'R', 'I', 'F', 'F'};
  EXPECT_EQ(Mp3().probe(nullptr, head, 4, "MP3"), 1);
  EXPECT_EQ(Mp3().probe(nullptr, head, 4, "wav"), 0);
}

TEST_F(Mp3Format, SettingsAreDefaultedAndSummarised)
{
  // Both sizes are invalid for a settings block. Mode 2 then succeeds without touching the text,
  // mode 1 replaces the blob with the default settings, and the second mode 2 call can summarise
  // them.
  for (int size : {43, 45}) {
    TOwnedProperties properties(2, 44100, QByteArray(size, '\x01'));
    FIO_TBytes text{};
    EXPECT_EQ(Mp3().editSettings(0, &properties, 2, &text), 0);
    EXPECT_EQ(text.data, nullptr) << "an invalid blob leaves the text";
    EXPECT_EQ(Mp3().editSettings(0, &properties, 1, nullptr), 0);
    EXPECT_EQ(properties.encoderSettings.size, kMp3SettingsBlockSize);
    EXPECT_EQ(Mp3().editSettings(0, &properties, 2, &text), 0);
    EXPECT_STREQ(static_cast<const char*>(text.data), "Fraunhofer - CBR 128 kbps");
    // The slot allocates the summary and hands it over, so the test has to free it.
    std::free(text.data);
  }
  // With a variable bit rate the summary names no number, so the bit rate of 0 does not show.
  EXPECT_EQ(TMp3EncoderSettings::FromBlock(Block(EMp3Encoder::kLame, 0, 2, false)).Summary(),
            QByteArray("Lame Encoder - VBR"));
  // A round trip through the structure must reproduce the block byte for byte.
  EXPECT_EQ(TMp3EncoderSettings::FromBlock(TMp3EncoderSettings().ToBlock()).ToBlock(),
            TMp3EncoderSettings().ToBlock());
  TOwnedProperties properties(2, 44100, TMp3EncoderSettings().ToBlock());
  properties.bitsPerSample = 16;
  // The value is the size relative to 16-bit PCM: 128000 bit/s are 16000 bytes per second, against
  // 44100 * 2 * 2 = 176400 for the source, about 0.09.
  EXPECT_DOUBLE_EQ(Mp3().queryValue(0, &properties), 128000 * 0.125 / (44100.0 * 2 * 2));
}

TEST_F(Mp3Format, WaveFormatRecordFollowsChannelsAndSettings)
{
  TMp3EncoderSettings settings;
  settings.stereoMode = 3;
  settings.checksum = true;
  // The same settings serve both channel counts, so differences in the record come from the
  // channels alone. For mono the stereo mode of the settings is overruled: the fields at 24 and 26
  // become 8 and 0, where stereo gives 2 and 15.
  for (int channels : {1, 2}) {
    TOwnedProperties properties(channels, 44100, settings.ToBlock());
    auto* record = static_cast<uchar*>(Mp3().waveFormat(&properties));
    ASSERT_NE(record, nullptr);
    // Fields are read by byte offset and as little endian, so the check depends neither on
    // structure padding nor on the machine. The fields from 18 onwards follow the 18-byte
    // WAVEFORMATEX head.
    EXPECT_EQ(qFromLittleEndian<quint16>(record), 0x50);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 18), 4);
    EXPECT_EQ(qFromLittleEndian<quint32>(record + 20), 128000u);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 24), channels == 1 ? 8 : 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 26), channels == 1 ? 0 : 15);
    EXPECT_EQ(qFromLittleEndian<quint16>(record + 30), 0x18);
    std::free(record);
  }
}

// Both back ends at the settings the dialog offers: ffprobe reads what we
// meant to write, ffmpeg and our decoder give back exactly the source's
// length (the LAME tag names the delay and padding) and its tone.
TEST_F(Mp3Format, EncodedFilesAreReadByFfmpegAndByUsAtTheSourceLength)
{
  // Half of the cases and more go through LAME, so the test stops here if its library cannot be
  // loaded.
  ASSERT_TRUE(EnsureMp3EncoderLoaded());
  struct
  {
    EMp3Encoder encoder;
    int channels, rate, bitRate, stereoMode;
    bool cbr;
    // Differs from channels where the encoder mixes down: six channels become two, and a stereo
    // source with stereo mode 1 becomes mono.
    int decodedChannels;
    // At 16000 Hz and 32000 bit/s, for example, a frame of 576 samples lasts 36 ms and takes 144
    // bytes, so that case is not exact.
    bool exact; // frames below 156 bytes have no room for the LAME tag
  } const cases[] = {
      {EMp3Encoder::kVada, 2, 44100, 128000, 2, true, 2, true},
      {EMp3Encoder::kVada, 1, 22050, 64000, 1, true, 1, true},
      {EMp3Encoder::kVada, 2, 48000, 0, 2, false, 2, true},
      {EMp3Encoder::kVada, 6, 44100, 192000, 2, true, 2, true},
      {EMp3Encoder::kLame, 2, 32000, 192000, 3, true, 2, true},
      {EMp3Encoder::kLame, 2, 44100, 160000, 4, true, 2, true},
      {EMp3Encoder::kLame, 2, 16000, 32000, 1, true, 1, false},
      {EMp3Encoder::kLame, 1, 8000, 16000, 1, true, 1, false},
      {EMp3Encoder::kLame, 2, 24000, 0, 2, false, 2, true},
      {EMp3Encoder::kLame, 1, 11025, 24000, 1, true, 1, false},
      {EMp3Encoder::kLame, 2, 12000, 64000, 2, true, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "encoder " << int(c.encoder) << " " << c.channels << " ch " << c.rate
                                    << " Hz " << c.bitRate << " mode " << c.stereoMode);
    // The odd 77 keeps the source from ending on an MPEG frame boundary. At 44100 Hz it has 33152
    // frames, which is no multiple of 1152 or 576, so an exact length needs the padding to be
    // trimmed.
    const int frames = c.rate * 3 / 4 + 77;
    const std::vector<float> source = FloatTone(c.channels, frames, c.rate);
    TOwnedProperties properties(c.channels, c.rate, Block(c.encoder, c.bitRate, c.stereoMode, c.cbr, 60));
    // Blocks of 777 frames do not line up with MPEG frames either, so the encoder has to carry
    // remainders from call to call.
    const QByteArray mp3 = Encode(properties, source, 777);
    ASSERT_FALSE(mp3.isEmpty());
    const QString path = WriteCodecTestFile(
        QStringLiteral("ours-%1-%2-%3-%4.mp3").arg(int(c.encoder)).arg(c.channels).arg(c.rate).arg(c.bitRate),
        mp3);
    const QString probe = Ffprobe(path, "stream=codec_name,channels,sample_rate,bit_rate");
    EXPECT_TRUE(probe.contains(QStringLiteral("codec_name=mp3"))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("channels=%1").arg(c.decodedChannels))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("sample_rate=%1").arg(c.rate))) << probe.toStdString();
    // The variable bit rate cases carry 0 as their bit rate, which leaves nothing to compare with.
    if (c.cbr) {
      EXPECT_TRUE(probe.contains(QStringLiteral("bit_rate=%1").arg(c.bitRate))) << probe.toStdString();
    }

    std::vector<int16_t> expected = ToInt16(source);
    if (c.channels == 6 || c.decodedChannels != c.channels) {
      // Compared on the front left, which every mix keeps.
      std::vector<int16_t> left(size_t(frames) * c.decodedChannels);
      for (int f = 0; f < frames; ++f)
        for (int ch = 0; ch < c.decodedChannels; ++ch)
          left[size_t(f) * c.decodedChannels + ch] = expected[size_t(f) * c.channels];
      expected = left;
    }
    const std::vector<int16_t> byFfmpeg = FfmpegDecodeInt16(path);
    TFIO_FileProperties read{};
    const std::vector<int16_t> byUs = Decode(mp3, &read);
    EXPECT_EQ(read.channels, c.decodedChannels);
    EXPECT_EQ(read.sampleRate, c.rate);
    // Counted in single samples over all channels, like the sizes of the two decoded vectors.
    const size_t length = size_t(frames) * c.decodedChannels;
    for (size_t decoded : {byFfmpeg.size(), byUs.size()}) {
      if (c.exact) {
        EXPECT_EQ(decoded, length);
      } else {
        // Without the tag: the encoder's delay and padding stay in.
        EXPECT_GE(decoded, length);
        // Up to 1728 extra frames per channel are accepted. The 8000 Hz mono case has 6077 source
        // frames, so a decoder may give between 6077 and 7805.
        EXPECT_LE(decoded, length + size_t(3 * 576) * c.decodedChannels);
      }
    }
    // The tone is compared for mono and stereo sources that keep their channel count. Cases that
    // are mixed down are judged by their properties and length.
    if (c.channels <= 2 && c.decodedChannels == c.channels) {
      ExpectSameToneInside(byFfmpeg, expected, c.decodedChannels, c.rate, 1152, 1.5);
      ExpectSameToneInside(byUs, expected, c.decodedChannels, c.rate, 1152, 1.5);
    }
    std::free(read.metadata.data);
  }
}

// The ID3v2 tags go in front of the audio and the ID3v1 tag behind it;
// ffprobe reads them, and so do we when the file is opened again.
TEST_F(Mp3Format, TagsOfTheBlobSurroundTheAudioAndComeBack)
{
  // The metadata blob holds RIFF chunks: "id3 " carries a complete ID3v2 tag and "id31" a complete
  // ID3v1 tag. The encoder writes both as they are, and reading must return the same bytes.
  QByteArray blob;
  RiffMetadata::SetChunk(Id3v2Tag("TIT2", "Nachtlied \xC3\xBC"), blob, "id3 ");
  RiffMetadata::SetChunk(Id3v1Tag("Old title", "Old artist"), blob, "id31");
  TOwnedProperties properties(2, 44100, TMp3EncoderSettings().ToBlock(), blob);
  const QByteArray mp3 = Encode(properties, FloatTone(2, 20000, 44100));
  ASSERT_TRUE(mp3.startsWith("ID3"));
  EXPECT_TRUE(mp3.right(128).startsWith("TAG"));
  const QString path = WriteCodecTestFile(QStringLiteral("tagged.mp3"), mp3);
  EXPECT_TRUE(Ffprobe(path, "format_tags=title").contains(QStringLiteral("Nachtlied")));

  TFIO_FileProperties read{};
  const std::vector<int16_t> decoded = Decode(mp3, &read);
  // The tags around the audio must not be counted or decoded as sound, so the length stays exact.
  EXPECT_EQ(decoded.size(), size_t(20000) * 2);
  const QByteArray readBlob(static_cast<const char*>(read.metadata.data), read.metadata.size);
  EXPECT_EQ(RiffMetadata::FindChunk(readBlob, "id3 "), Id3v2Tag("TIT2", "Nachtlied \xC3\xBC"));
  EXPECT_EQ(RiffMetadata::FindChunk(readBlob, "id31"), Id3v1Tag("Old title", "Old artist"));
  // The two tags hold different titles on purpose: the tag texts must come from ID3v1, not from
  // the "Nachtlied" of the ID3v2 tag.
  EXPECT_STREQ(static_cast<const char*>(read.tagTexts[0].data), "Old title");
  EXPECT_STREQ(static_cast<const char*>(read.tagTexts[1].data), "Old artist");
  EXPECT_EQ(read.tagTexts[5].data, nullptr);
  std::free(read.metadata.data);
  for (FIO_TBytes& text : read.tagTexts)
    std::free(text.data);

  // Without ID3 chunks the file is the audio frames alone.
  TOwnedProperties bare(1, 44100, TMp3EncoderSettings().ToBlock());
  const QByteArray plain = Encode(bare, FloatTone(1, 5000, 44100));
  ASSERT_GE(plain.size(), 2);
  // An MPEG frame starts with eight set bits, so a first byte of 0xFF means that nothing precedes
  // the audio.
  EXPECT_EQ(uchar(plain[0]), 0xFF);
  EXPECT_NE(plain.right(128).left(3), QByteArray("TAG"));
}

// The text variables of the output fill the ID3v1 tag behind the audio:
// title, artist, album and comment, each cut to its 30 bytes; what the host
// leaves unchanged, and the genre, keep their bytes. mutagen reads the tag.
TEST_F(Mp3Format, TheTagBehindTheAudioTakesTheValuesOfTheTextVariables)
{
  // The placeholders replace as many zero bytes as they are long, seven for the album and nine for
  // the comment, so the tag keeps its 128 bytes.
  QByteArray tag = Id3v1Tag("%title%", "Plain artist");
  tag.replace(63, 7, "%album%");
  tag.replace(97, 9, "%comment%");
  tag[127] = char(13);
  QByteArray blob;
  RiffMetadata::SetChunk(tag, blob, "id31");
  const std::vector<float> tone = FloatTone(2, 20000, 44100);
  TMemoryFile output;
  QList<QByteArray> asked;
  // Stands in for the host's resolver: it changes the text in place and answers whether anything
  // changed. The log is captured by reference, so it also fills when Encode works on its own copy
  // of output.
  output.resolveText = [&asked](QByteArray& text) {
    asked << text;
    const QByteArray before = text;
    text.replace("%title%", "Abendlied \xC3\xBC");
    text.replace("%album%", QByteArray(40, 'a'));
    text.replace("%comment%", "");
    return text != before;
  };
  TOwnedProperties properties(2, 44100, TMp3EncoderSettings().ToBlock(), blob);
  const QByteArray mp3 = Encode(properties, tone, 1000, output);
  // Each filled text field is offered once, in tag order and without its zero padding. The empty
  // year is not offered.
  EXPECT_EQ(asked, (QList<QByteArray>{"%title%", "Plain artist", "%album%", "%comment%"}));
  QByteArray expected = Id3v1Tag("Abendlied \xC3\xBC", "Plain artist");
  // The resolved album has 40 letters and just 30 fit. The comment resolves to nothing, so its
  // field is expected to hold zero bytes.
  expected.replace(63, 30, QByteArray(30, 'a'));
  expected[127] = char(13);
  EXPECT_EQ(mp3.right(128), expected);

  const QString path = WriteCodecTestFile(QStringLiteral("variables.mp3"), mp3);
  QProcess python;
  // mutagen takes ID3v1 text for Latin-1, while the tag holds the UTF-8 bytes of the title. The
  // script turns the text back into bytes and decodes them as UTF-8 before printing.
  python.start("/usr/bin/python3", {"-c",
                                    "import sys\nfrom mutagen.id3 import ID3\nt = ID3(sys.argv[1])\n"
                                    "print(t['TIT2'].text[0].encode('latin-1').decode('utf-8'))\n"
                                    "print(t['TPE1'].text[0])\nprint(len(t['TALB'].text[0]))",
                                    path});
  ASSERT_TRUE(python.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
            QStringLiteral("Abendlied \u00FC\nPlain artist\n30\n"))
      << python.readAllStandardError().toStdString();

  // Without variables to resolve the tag is written as the preset has it.
  TOwnedProperties again(2, 44100, TMp3EncoderSettings().ToBlock(), blob);
  EXPECT_EQ(Encode(again, tone).right(128), tag);
}

// The text variables of the output fill the ID3v2 tag in front of the audio
// as well: text frames and comments; a frame without variables keeps its
// bytes. mutagen reads the tag.
TEST_F(Mp3Format, TheTagInFrontOfTheAudioTakesTheValuesOfTheTextVariables)
{
  TId3Tag tag(Id3v2Tag("TIT2", "%title%"));
  tag.knownFrames.insert("TPE1", BuildId3FramePayload("TPE1", QString(), "Plain artist"));
  // The variable is only part of this text, so the words around it have to survive: "take
  // %comment%" becomes "take seven".
  tag.specialFrames.insert("COMM", BuildId3CommentPayload(QString(), "take %comment%"));
  QByteArray blob;
  RiffMetadata::SetChunk(tag.ToBytes(), blob, "id3 ");
  TMemoryFile output;
  output.resolveText = [](QByteArray& text) {
    const QByteArray before = text;
    text.replace("%title%", "Abendlied \xC3\xBC");
    text.replace("%comment%", "seven");
    return text != before;
  };
  TOwnedProperties properties(2, 44100, TMp3EncoderSettings().ToBlock(), blob);
  const QByteArray mp3 = Encode(properties, FloatTone(2, 20000, 44100), 1000, output);
  ASSERT_TRUE(mp3.startsWith("ID3"));

  const QString path = WriteCodecTestFile(QStringLiteral("front-variables.mp3"), mp3);
  QProcess python;
  // Here the title is printed without decoding it again, unlike for the ID3v1 tag. The umlaut must
  // therefore be stored in an encoding that the frame itself declares.
  python.start("/usr/bin/python3", {"-c",
                                    "import sys\nfrom mutagen.id3 import ID3\nt = ID3(sys.argv[1])\n"
                                    "print(t['TIT2'].text[0])\nprint(t['TPE1'].text[0])\n"
                                    "print(t.getall('COMM')[0].text[0])",
                                    path});
  ASSERT_TRUE(python.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
            QStringLiteral("Abendlied \u00FC\nPlain artist\ntake seven\n"))
      << python.readAllStandardError().toStdString();
}

// ReplayGain values measured while the file was written go into the
// placeholders of the tag in front of the audio, in place, when the host asks
// for them and the output is named as an MP3 file; nothing else changes.
TEST_F(Mp3Format, MeasuredReplayGainFillsThePlaceholdersOfTheFrontTag)
{
  TId3Tag tag(Id3v2Tag("TIT2", "Song"));
  AddReplayGainPlaceholders(tag);
  const QByteArray front = tag.ToBytes();
  QByteArray blob;
  RiffMetadata::SetChunk(front, blob, "id3 ");
  const std::vector<float> tone = FloatTone(2, 20000, 44100);
  const std::array<float, 6> loudness{-20.0f, 4.0f, -23.0f, -18.0f, -19.0f, -6.0206f};
  TOwnedProperties plainProperties(2, 44100, TMp3EncoderSettings().ToBlock(), blob);
  // The reference run has no loudness values, so the placeholders stay as they are. The runs below
  // are compared with this file.
  const QByteArray unpatched = Encode(plainProperties, tone);
  ASSERT_TRUE(unpatched.startsWith(front));

  // The tag is patched when the values were asked for and the name ends in mp3, in capitals or
  // not. Either condition missing leaves the placeholders alone.
  const struct
  {
    const char* name;
    bool asked;
    bool patched;
  } cases[] = {{"song.mp3", true, true},
               {"SONG.MP3", true, true},
               {"song.wav", true, false},
               {"song.mp3", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.asked ? " asked" : " not asked"));
    TMemoryFile output;
    if (c.asked)
      output.replayGain = loudness;
    output.outputName = QByteArray("/music/") + c.name;
    TOwnedProperties properties(2, 44100, TMp3EncoderSettings().ToBlock(), blob);
    const QByteArray mp3 = Encode(properties, tone, 1000, output);
    // Checked before the files are split at front.size(), because that comparison only makes sense
    // if the tag was patched without moving the audio.
    ASSERT_EQ(mp3.size(), unpatched.size());
    EXPECT_EQ(mp3.mid(front.size()), unpatched.mid(front.size())) << "only the tag may change";
    EXPECT_EQ(mp3.left(front.size()) != front, c.patched);
    if (!c.patched)
      continue;
    QByteArray expected = front;
    // This expectation comes from the shared patch function, so it shows that the encoder applies
    // it to the right bytes. The text that mutagen prints below checks the values independently.
    PatchReplayGainTags(expected, std::span<const float, 6>(loudness));
    EXPECT_EQ(mp3.left(front.size()), expected);
    // An outside reader sees the values.
    const QString path = WriteCodecTestFile(QStringLiteral("replaygain.mp3"), mp3);
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import sys\nfrom mutagen.id3 import ID3\nt = ID3(sys.argv[1])\n"
                  "print(t['TXXX:REPLAYGAIN_TRACK_GAIN'].text[0])\n"
                  "print(t['TXXX:REPLAYGAIN_TRACK_PEAK'].text[0])\nprint(t['TIT2'].text[0])",
                  path});
    ASSERT_TRUE(python.waitForFinished(30000));
    // The peak follows from the last loudness value: -6.0206 dB is a factor of 10^(-6.0206 / 20) =
    // 0.5.
    EXPECT_EQ(python.readAllStandardOutput(), "+6.59 dB\n0.500000\nSong\n")
        << python.readAllStandardError().toStdString();
  }
}

// Files that ffmpeg writes (CBR and VBR, ID3v2.3 and 2.4, with ID3v1) open
// at their length, with their tags.
TEST_F(Mp3Format, FilesOfFfmpegOpenWithLengthAndTags)
{
  struct
  {
    const char* name;
    QStringList codec;
    int channels, rate;
  } const cases[] = {
      {"cbr-v23", {"-b:a", "128k", "-id3v2_version", "3", "-write_id3v1", "1"}, 2, 44100},
      {"vbr-v24", {"-q:a", "4", "-id3v2_version", "4"}, 1, 48000},
      {"cbr-22k", {"-b:a", "64k", "-write_xing", "0"}, 2, 22050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = CodecTestPath(QStringLiteral("ffmpeg-%1.mp3").arg(c.name));
    // The generated sine lasts one second, so the frame count equals the sample rate.
    const int frames = c.rate;
    QStringList arguments{"-v",
                          "error",
                          "-y",
                          "-f",
                          "lavfi",
                          "-i",
                          QStringLiteral("sine=frequency=440:sample_rate=%1:duration=1").arg(c.rate),
                          "-ac",
                          QString::number(c.channels)};
    // ffmpeg applies options to the file named after them, so the codec options and the title have
    // to come before the output path.
    arguments << c.codec << "-metadata"
              << "title=Probe title" << path;
    ASSERT_TRUE(RunTool(QStringLiteral("ffmpeg"), arguments));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    TFIO_FileProperties read{};
    const std::vector<int16_t> decoded = Decode(bytes, &read);
    EXPECT_EQ(read.channels, c.channels);
    EXPECT_EQ(read.sampleRate, c.rate);
    EXPECT_TRUE(CloseSamples(decoded, FfmpegDecodeInt16(path))) << "the samples of ffmpeg's decoder";
    // This file is written with -write_xing 0 and has no header that names delay and padding. Its
    // length is not that of the source, so it is compared with ffmpeg's decoder alone.
    if (std::strcmp(c.name, "cbr-22k") != 0) {
      EXPECT_EQ(decoded.size(), size_t(frames) * c.channels);
    }
    const QByteArray blob(static_cast<const char*>(read.metadata.data), read.metadata.size);
    // The search runs over the raw tag bytes, which works because the title is plain ASCII stored
    // with one byte per letter.
    EXPECT_TRUE(RiffMetadata::FindChunk(blob, "id3 ").contains("Probe title"));
    if (c.codec.contains(QStringLiteral("-write_id3v1"))) {
      EXPECT_STREQ(static_cast<const char*>(read.tagTexts[0].data), "Probe title");
    }
    std::free(read.metadata.data);
    for (FIO_TBytes& text : read.tagTexts)
      std::free(text.data);
  }
}

TEST_F(Mp3Format, BrokenStreamsFailCleanlyOrDecodeWhatTheyHold)
{
  TOwnedProperties properties(2, 44100, TMp3EncoderSettings().ToBlock());
  const QByteArray valid = Encode(properties, FloatTone(2, 44100 / 2, 44100));
  ASSERT_GT(valid.size(), 4000);
  const TFIO_ContainerInfo whole{0, -1, 0, nullptr};
  TMemoryFile file;
  // Each input lacks an MPEG frame: nothing at all, noise whose 0xFF bytes are zeroed so that no
  // frame start can occur, and tags without audio.
  for (const QByteArray& bytes : {QByteArray(), NoiseBytes(3000, 7).replace('\xFF', '\0'),
                                  Id3v2Tag("TIT2", "x"), Id3v1Tag("only", "tags")}) {
    file.bytes = bytes;
    TFIO_FileProperties read{};
    EXPECT_EQ(Mp3().getProperties(&file, &read, &whole), -1) << bytes.toHex().left(40).toStdString();
  }
  // Garbage between frames, cut copies and absurd header bytes: decoding
  // ends, never with more than the source held.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // The damage depends on the seed alone, so a failing seed can be repeated. Each third seed
    // also gets 500 bytes of noise in the middle, which the decoder has to skip to find the next
    // frame.
    QByteArray damaged = DamagedCopy(valid, seed);
    if (seed % 3 == 0)
      damaged.insert(damaged.size() / 2, NoiseBytes(500, seed));
    file.bytes = damaged;
    TFIO_FileProperties read{};
    // Refusing a damaged file is a valid outcome, here as well as when the decoder is opened. Just
    // the streams that do open are decoded.
    if (Mp3().getProperties(&file, &read, &whole) != 0)
      continue;
    FIO_THandle decoder = Mp3().initDecoding(&file, &read, &whole);
    std::free(read.metadata.data);
    if (!decoder)
      continue;
    // Layer 3 has at most two channels, so this block is large enough even if damage changes the
    // channel count that the headers state.
    std::vector<float> block(size_t(1000) * 2);
    double progress = 0;
    int64_t frames = 0;
    for (int32_t got; (got = Mp3().decode(decoder, block.data(), 1000, &progress, 0x7fffffff)) > 0;)
      frames += got;
    // The source has 22050 frames and two MPEG frames of 1152 are allowed for delay and padding,
    // 24354 in all. Garbage must not be turned into additional audio.
    EXPECT_LE(frames, 44100 / 2 + 2 * 1152) << "seed " << seed;
    EXPECT_EQ(Mp3().endDecoding(decoder), 0);
  }
}

// A failed write of the audio or of the trailing tag fails the encoding.
TEST_F(Mp3Format, FailedWritesFailTheEncoding)
{
  QByteArray blob;
  RiffMetadata::SetChunk(Id3v1Tag("t", "a"), blob, "id31");
  TOwnedProperties properties(2, 44100, TMp3EncoderSettings().ToBlock(), blob);
  TMemoryFile output;
  FIO_TBytes error{};
  FIO_THandle encoder = Mp3().initEncoding(&output, &properties, &error, &output);
  ASSERT_NE(encoder, nullptr);
  const std::vector<float> tone = FloatTone(2, 44100, 44100);
  int32_t taken = 0;
  EXPECT_EQ(Mp3().encode(encoder, tone.data(), 44100, &taken, nullptr, &error), 0);
  // Writing breaks only after the encoder has accepted a second of audio, so the failure has to
  // surface in the calls that finish the file.
  output.failWrites = true;
  // A call with no frames and no taken pointer has the form of the last call in Encode. It has to
  // write what the encoder still holds, and that write fails.
  EXPECT_EQ(Mp3().encode(encoder, tone.data(), 0, nullptr, nullptr, &error), -1);
  // The encoder is still ended after the error, as the handle has to be closed. The null pointer
  // shows that the file length need not be asked for.
  EXPECT_EQ(Mp3().endEncoding(encoder, 44100, nullptr, &error), -1);
  TOwnedProperties none(2, 44100, QByteArray());
  EXPECT_EQ(Mp3().initEncoding(&output, &none, &error, &output), nullptr);
}

// LAME's format list: every entry of the 378 for a 48 kHz stereo source,
// mono only and no rate above the source's otherwise.
TEST_F(Mp3Format, LameFormatListFollowsChannelsAndRate)
{
  EXPECT_EQ(LameFormatList(2, 48000).size(), 378u);
  const std::vector<TMp3FormatEntry> mono = LameFormatList(1, 22050);
  // 70 matches the five MP3 rates up to 22050 Hz, namely 8000, 11025, 12000, 16000 and 22050,
  // times 14 bit rates. The assertion also protects front() and back() below from an empty list.
  ASSERT_EQ(mono.size(), 70u);
  for (const TMp3FormatEntry& entry : mono) {
    EXPECT_EQ(entry.stereoMode, 1);
    EXPECT_LE(entry.sampleRate, 22050);
  }
  EXPECT_EQ(mono.front().bitRate, 8000);
  // Layer 3 goes up to 160 kbps at sample rates of 24000 Hz and below; 320 kbps needs 32000 Hz or
  // more, as in the 48000 Hz list.
  EXPECT_EQ(mono.back().bitRate, 160000);
  EXPECT_EQ(LameFormatList(2, 48000).back().bitRate, 320000);
  // The lowest MP3 rate is 8000 Hz, so a 7000 Hz source finds no entry that is not above its own
  // rate.
  EXPECT_TRUE(LameFormatList(2, 7000).empty());
}

// The metadata slot over the blob's ID3 chunks: whether there are tags, the
// ID3v1 fields by name, the genre by its name, and the summary; setting a
// field changes only the ID3v1 chunk.
TEST_F(Mp3Format, MetadataSlotReadsAndSetsTheId3v1FieldsByName)
{
  // A null pointer becomes a null QString, which compares equal to the empty text in the table
  // below. The answer code, not the text, tells an empty field from a refused one.
  const auto textOf = [](const FIO_TBytes& bytes) {
    return bytes.data ? QString::fromUtf8(static_cast<const char*>(bytes.data), bytes.size) : QString();
  };
  TOwnedProperties empty(2, 44100, {});
  // Mode 1 asks whether there are tags; 0 means yes and 1 means no.
  EXPECT_EQ(Mp3().metadata(0, &empty, 1, nullptr, nullptr), 1);
  QByteArray cleared = Id3v1Tag("", "");
  cleared[127] = char(255);
  TOwnedProperties onlyCleared(2, 44100, {}, RiffMetadata::BuildChunk(cleared, "id31"));
  EXPECT_EQ(Mp3().metadata(0, &onlyCleared, 1, nullptr, nullptr), 1) << "an empty ID3v1 tag is no tag";
  TOwnedProperties onlyId3v2(2, 44100, {}, RiffMetadata::BuildChunk(Id3v2Tag("TIT2", "x"), "id3 "));
  EXPECT_EQ(Mp3().metadata(0, &onlyId3v2, 1, nullptr, nullptr), 0);

  QByteArray blob;
  RiffMetadata::SetChunk(Id3v2Tag("TIT2", "Two"), blob, "id3 ");
  QByteArray id3v1 = Id3v1Tag("Old title", "Old artist");
  id3v1[127] = char(17); // "Rock"
  RiffMetadata::SetChunk(id3v1, blob, "id31");
  RiffMetadata::SetChunk("other", blob, "LIST");
  TOwnedProperties tagged(2, 44100, {}, blob);
  EXPECT_EQ(Mp3().metadata(0, &tagged, 1, nullptr, nullptr), 0);
  // "performer" reads the same field as "artist". "message" answers 0 with an empty text, whereas
  // "album" is refused with -1.
  struct
  {
    const char* field;
    int32_t answer;
    QString text;
  } const gets[] = {
      {"title", 0, "Old title"}, {"artist", 0, "Old artist"}, {"performer", 0, "Old artist"},
      {"message", 0, ""},        {"genre", 0, "Rock"},        {"album", -1, ""},
  };
  for (const auto& get : gets) {
    FIO_TBytes text{};
    EXPECT_EQ(Mp3().metadata(0, &tagged, 2, get.field, &text), get.answer) << get.field;
    EXPECT_EQ(textOf(text), get.text) << get.field;
    std::free(text.data);
  }

  FIO_TBytes title{};
  // The text is longer than the field and has umlauts before the cut, so it matters that the limit
  // counts bytes and not letters: each umlaut takes two of the 30 bytes, and the cut falls after
  // "dr".
  TOwnedProperties::Set(title, QByteArray("Neuer Titel \xC3\xBC, l\xC3\xA4nger als drei\xC3\x9Fig Bytes"));
  EXPECT_EQ(Mp3().metadata(0, &tagged, 3, "title", &title), 0);
  // The genre can be read by name but not set, and the refused call must leave the genre byte
  // alone.
  EXPECT_EQ(Mp3().metadata(0, &tagged, 3, "genre", &title), -1);
  std::free(title.data);
  // The blob is taken from the properties again, since setting the title replaces its content.
  const QByteArray changed(static_cast<const char*>(tagged.metadata.data), tagged.metadata.size);
  EXPECT_EQ(RiffMetadata::FindChunk(changed, "id3 "), Id3v2Tag("TIT2", "Two"));
  EXPECT_EQ(RiffMetadata::FindChunk(changed, "LIST"), QByteArray("other")) << "the other chunks stay";
  const QByteArray written = RiffMetadata::FindChunk(changed, "id31");
  ASSERT_EQ(written.size(), 128);
  EXPECT_EQ(written.mid(3, 30), QByteArray("Neuer Titel \xC3\xBC, l\xC3\xA4nger als dr"));
  // The artist next to the title keeps its bytes, so the longer title did not run into the
  // following field.
  EXPECT_EQ(written.mid(33, 30), id3v1.mid(33, 30));

  FIO_TBytes summary{};
  EXPECT_EQ(Mp3().metadata(0, &tagged, 4, nullptr, &summary), 0);
  const QString text = textOf(summary);
  // Mode 4 answers with HTML text built from the ID3v1 fields, in which the genre appears by its
  // name.
  EXPECT_TRUE(text.startsWith("<b>ID3v1</b>")) << text.toStdString();
  EXPECT_TRUE(text.contains("Old artist") && text.contains("Rock")) << text.toStdString();
  std::free(summary.data);
  EXPECT_EQ(Mp3().metadata(0, &onlyId3v2, 4, nullptr, &summary), 1) << "no ID3v1 tag, no summary";
  // Without an installed editor the edit mode changes nothing.
  EXPECT_EQ(Mp3().metadata(0, &tagged, 0, nullptr, nullptr), 1);
}
