/*
 * Drives the Ogg Vorbis format record through its function slots: settings, probing, encoding,
 * decoding, comments and the settings dialog. Synthetic samples go through Encode into a memory
 * file, and the bytes come back through Decode or through outside tools that read a copy on disk.
 * The shared record comes from Ogg(), while blobs belong to the properties object that carries
 * them and are released with it. Lossy results are compared by length, tone and level, and two
 * decoders of the same file by sample difference. sox, ffmpeg and ffprobe are required to run,
 * whereas tests built on vorbis-tools skip themselves when those are not installed.
 */
#include "model/codecs/OggFormat.h"
#include "model/codecs/VorbisChannelOrder.h"

#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/OggVorbisLibraries.h"
#include "model/codecs/VorbisComments.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/formats/HostBytes.h"

#include <QDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The function-local static registers the format on the first call only, so all tests work on one
// record.
const FIO_TFormatInfo& Ogg()
{
  static const FIO_TFormatInfo record = FilledRecord(RegisterOggFormat);
  return record;
}

// Copies the whole record in memory order. Fields other than the three set here keep the defaults
// of TOggEncoderSettings, so a result can be compared byte for byte with a blob the format stored.
QByteArray SettingsBytes(int32_t mode, int32_t bitRate, int32_t quality)
{
  TOggEncoderSettings settings;
  settings.mode = mode;
  settings.bitRate = bitRate;
  settings.quality = quality;
  return QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings);
}

// Owns the four blobs it may collect from the host. The copy constructor is deleted because two
// objects holding the same pointers would release them twice.
struct TOggProperties : TFIO_FileProperties
{
  // The base is value-initialised first, so the blobs not set here start out null. Tests that read
  // a file pass 0, 0 and no settings and let the format fill in the rest.
  TOggProperties(int channelCount, int rate, const QByteArray& settings) : TFIO_FileProperties{}
  {
    channels = channelCount;
    sampleRate = rate;
    bitsPerSample = 16;
    SetHostBytes(encoderSettings, settings, MemoryHost());
  }
  // Runs over all four blobs whether or not a test filled them, so release is also called with
  // null data. A blob added to the properties by a new test needs an entry here.
  ~TOggProperties()
  {
    for (FIO_TBytes* blob : {&encoderSettings, &metadata, &extraMetadata, &fileTitle})
      MemoryHost().release(blob->data);
  }
  TOggProperties(const TOggProperties&) = delete;
};

// Encodes the interleaved samples as float channel buffers in blocks of
// 4096 frames and a final call without a consumed count, as the writer does.
QByteArray Encode(TFIO_FileProperties& properties, const std::vector<int16_t>& samples,
                  TMemoryFile* into = nullptr)
{
  TMemoryFile local;
  TMemoryFile& output = into ? *into : local;
  const int channels = properties.channels;
  const int64_t frames = int64_t(samples.size()) / channels;
  // The encode slot takes one buffer per channel, so the interleaved source is split: with 2
  // channels, sample 5 is frame 2 of channel 1.
  std::vector<std::vector<float>> buffers(size_t(channels), std::vector<float>(static_cast<size_t>(frames)));
  std::vector<const float*> pointers;
  for (int c = 0; c < channels; ++c) {
    // Dividing by 32768 maps the 16-bit range to -1.0 up to just under 1.0; 16384 becomes 0.5.
    for (int64_t i = 0; i < frames; ++i)
      buffers[size_t(c)][size_t(i)] = samples[size_t(i * channels + c)] / 32768.0f;
  }
  // The error text is released whether or not the encoder opened, then cleared so that later calls
  // do not receive a pointer to released memory.
  FIO_TBytes error{};
  FIO_THandle encoder = Ogg().initEncoding(&output, &properties, &error, nullptr);
  MemoryHost().release(error.data);
  error = FIO_TBytes{};
  // An empty array is the failure signal of this helper, and callers should check for it before
  // they use the bytes.
  if (!encoder)
    return {};
  // The exit is inside the body because the last block must be known before the call. 45334 frames
  // make 11 blocks of 4096 and a last one of 278; exactly 4096 frames make a single call that is
  // already the last, and an empty source makes one call of 0 frames.
  for (int64_t at = 0;; at += 4096) {
    const int32_t count = int32_t(std::min<int64_t>(4096, frames - at));
    const bool last = at + count >= frames;
    pointers.clear();
    for (auto& buffer : buffers)
      pointers.push_back(buffer.data() + at);
    // Starts at -1 so that an encoder which never reports a count fails the comparison below
    // instead of passing by chance.
    int32_t taken = -1;
    if (Ogg().encode(encoder, pointers.data(), count, last ? nullptr : &taken, nullptr, &error) != 0) {
      // A failed encode still leaves an open handle, so it is closed here too, with -1 in place of
      // the frame count.
      Ogg().endEncoding(encoder, -1, nullptr, &error);
      return {};
    }
    if (last)
      break;
    EXPECT_EQ(taken, count);
  }
  // The total is given in frames per channel, not in samples. The output is picked up only after
  // this call, when the encoder has finished with the file.
  EXPECT_EQ(Ogg().endEncoding(encoder, frames, nullptr, &error), 0);
  return output.bytes;
}

// Returns interleaved 16-bit samples; request is the frame count handed to the shared decoding
// helper. Callers that do not care about the properties get a local object, whose blobs are
// released on return.
std::vector<int16_t> Decode(const QByteArray& bytes, TFIO_FileProperties* properties = nullptr,
                            int request = 4096)
{
  TMemoryFile file{bytes};
  TOggProperties local(0, 0, {});
  return DecodeThroughSlots(Ogg(), file, TFIO_ContainerInfo{0, -1, 0, nullptr}, request,
                            properties ? properties : &local);
}

// Up to `missing` frames fewer than the source, and on every channel the
// tone's frequency within 1 % and its level within 0.5 dB.
void ExpectSameTone(const std::vector<int16_t>& decoded, const std::vector<int16_t>& source, int channels,
                    int rate, int missing = 0)
{
  // Sizes count samples, so the allowance is multiplied by the channels: 128 missing frames of
  // stereo permit 256 fewer samples. With missing at 0 the two checks together demand equal
  // length. A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_LE(decoded.size(), source.size());
  ASSERT_GE(decoded.size() + size_t(missing * channels), source.size());
  for (int c = 0; c < channels; ++c) {
    const double hz = ZeroCrossingHz(source, channels, c, rate);
    EXPECT_NEAR(ZeroCrossingHz(decoded, channels, c, rate), hz, hz * 0.01) << "channel " << c;
    // Half a decibel either way means a level ratio between about 0.944 and 1.059. The source must
    // not be silent, as its level is the divisor.
    EXPECT_NEAR(20 * std::log10(RmsLevel(decoded, channels, c) / RmsLevel(source, channels, c)), 0, 0.5)
        << "channel " << c;
  }
}

} // namespace

TEST(OggFormat, LibrariesBindEveryFunction)
{
  ASSERT_TRUE(LoadOggVorbisLibraries());
// The function lists expand this macro once per name, so a function added to a list is checked
// without touching the test. The semicolon belongs to the macro because the expansions below have
// none between them.
#define SONMIRA_EXPECT_BOUND(name) EXPECT_NE(OggVorbis().name, nullptr) << #name;
  SONMIRA_VORBIS_FUNCTIONS(SONMIRA_EXPECT_BOUND)
  SONMIRA_OGG_FUNCTIONS(SONMIRA_EXPECT_BOUND)
#undef SONMIRA_EXPECT_BOUND
}

TEST(OggFormat, RegistrationProbeAndConform)
{
  const FIO_TFormatInfo& ogg = Ogg();
  EXPECT_EQ(ogg.flags, 0x2803u);
  EXPECT_EQ(ogg.sampleClass, 64);
  EXPECT_EQ(ogg.id, 16);
  EXPECT_STREQ(ogg.key, "ogg");
  EXPECT_STREQ(ogg.name, "Ogg Vorbis");
  EXPECT_STREQ(ogg.shortName, "Ogg");
  EXPECT_STREQ(ogg.readExtensions, "ogg");
  EXPECT_STREQ(ogg.defaultExtension, "ogg");
  EXPECT_EQ(ogg.queryFlags, nullptr);
  EXPECT_EQ(ogg.waveFormat, nullptr);

  // The same valid stream signature goes with both extensions, so the differing answers show that
  // it does not count. The upper-case OGG shows that letter case is ignored, and null arguments
  // must get a plain 0.
  const uint8_t head[] = {'O', 'g', 'g', 'S'};
  EXPECT_EQ(ogg.probe(nullptr, head, 4, "OGG"), 1);
  EXPECT_EQ(ogg.probe(nullptr, head, 4, "oga"), 0); // by the extension only
  EXPECT_EQ(ogg.probe(nullptr, nullptr, 0, nullptr), 0);

  struct
  {
    // The expected answer is 1 where rate and channels stay as given and 0 where either is
    // changed: 11025 Hz becomes 44100, and 10 channels become 8 even though the rate was fine.
    int32_t rate, channels, conformedRate, conformedChannels, answer;
  } const cases[] = {{44100, 6, 44100, 6, 1}, {11025, 1, 44100, 1, 0}, {48000, 2, 48000, 2, 1},
                     {16000, 1, 16000, 1, 1}, {96000, 8, 44100, 8, 0}, {44100, 10, 44100, 8, 0}};
  for (const auto& c : cases) {
    // The slot corrects the values in place, so it gets copies and the table stays intact for the
    // failure message.
    int32_t rate = c.rate, channels = c.channels;
    EXPECT_EQ(ogg.encoderCan(&rate, &channels), c.answer) << c.rate << " Hz " << c.channels;
    EXPECT_EQ(rate, c.conformedRate);
    EXPECT_EQ(channels, c.conformedChannels);
  }
}

TEST(OggFormat, EncoderSettingsBlobSummaryAndSizeRatio)
{
  TOggProperties properties(2, 44100, {});
  // With no blob present, this mode stores the default record without a dialog.
  ASSERT_EQ(Ogg().editSettings(0, &properties, 1, nullptr), 0);
  ASSERT_EQ(properties.encoderSettings.size, 52);
  const auto* words = static_cast<const uint8_t*>(properties.encoderSettings.data);
  // The words are stored low byte first: 00 f4 01 00 is 0x1f400, or 128000, and 58 02 is 0x258, or
  // 600.
  const uint8_t expected[12] = {1, 0, 0, 0, 0x00, 0xf4, 0x01, 0x00, 0x58, 0x02, 0, 0}; // 1, 128000, 600
  EXPECT_EQ(std::memcmp(words, expected, 12), 0);

  FIO_TBytes text{};
  EXPECT_EQ(Ogg().editSettings(0, &properties, 2, &text), 0);
  EXPECT_EQ(QByteArray(static_cast<const char*>(text.data)), "VBR");
  // The ratio is encoded bytes over 16-bit PCM bytes: 16000 per second against 176400, about
  // 0.091. The default record is variable rate, yet the estimate still rests on its bit rate
  // field.
  EXPECT_NEAR(Ogg().queryValue(0, &properties), 128000 * 0.125 / (44100 * 2 * 2), 1e-12);
  EXPECT_EQ(Ogg().queryValue(1, &properties), 0);

  SetHostBytes(properties.encoderSettings, SettingsBytes(0, 192000, 600), MemoryHost());
  EXPECT_EQ(Ogg().editSettings(0, &properties, 2, &text), 0);
  EXPECT_EQ(QByteArray(static_cast<const char*>(text.data)), "CBR 192 kbps");
  MemoryHost().release(text.data);

  // A blob of another length counts as absent and is replaced by mode 1.
  SetHostBytes(properties.encoderSettings, SettingsBytes(0, 192000, 600).left(51), MemoryHost());
  // Without a usable record there is nothing to estimate from, so the ratio is 0 rather than that
  // of the defaults.
  EXPECT_EQ(Ogg().queryValue(0, &properties), 0);
  EXPECT_EQ(OggSettingsOfBlob(properties.encoderSettings).mode, 1);
  EXPECT_EQ(Ogg().editSettings(0, &properties, 1, nullptr), 0);
  EXPECT_EQ(properties.encoderSettings.size, 52);
}

namespace {

// Our files at the widths the format writes (1 and 2 channels): variable rate
// at the lowest, a middle and the highest quality, and average rate.
struct TRoundTripCase
{
  // Mode 1 is steered by the quality, from 0 to 1000, and mode 0 by the bit rate; the field that
  // does not apply is 0 in the table.
  int channels, rate, mode, bitRate, quality;
};
constexpr TRoundTripCase kRoundTripCases[] = {{1, 44100, 1, 0, 600},
                                              {2, 44100, 1, 0, 0},
                                              {2, 48000, 0, 128000, 0},
                                              {2, 48000, 1, 0, 1000},
                                              {1, 44100, 0, 96000, 0}};

// A second and a bit of the tone, so the last block is a partial one.
std::vector<int16_t> RoundTripSource(const TRoundTripCase& c)
{
  return SineInt16(c.channels, c.rate + 1234, c.rate, 0.5, 440);
}

int LargestDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b)
{
  // Compares only the common length, so callers must check the sizes themselves. The subtraction
  // is done in int, where even 32767 minus -32768 fits.
  int worst = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

} // namespace

// Decoded by us and sox to the source length, by ffmpeg to it less a short
// block, with tone and level kept.
TEST(OggFormat, RoundTripAtEveryWidthJudgedByOutsideTools)
{
  for (const auto& c : kRoundTripCases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, mode " << c.mode);
    const std::vector<int16_t> source = RoundTripSource(c);
    TOggProperties properties(c.channels, c.rate, SettingsBytes(c.mode, c.bitRate, c.quality));
    const QByteArray file = Encode(properties, source);
    ASSERT_FALSE(file.isEmpty());
    // Two stereo cases use mode 1 and so share the name ours-2-1.ogg. That works because each file
    // is read by the tools before the next case writes its own.
    const QString path =
        WriteCodecTestFile(QStringLiteral("ours-%1-%2.ogg").arg(c.channels).arg(c.mode), file);
    TOggProperties read(0, 0, {});
    const std::vector<int16_t> ours = Decode(file, &read);
    ExpectSameTone(ours, source, c.channels, c.rate);
    EXPECT_EQ(read.channels, c.channels);
    EXPECT_EQ(read.sampleRate, c.rate);
    EXPECT_EQ(read.bitsPerSample, 16);
    // Reading reports no length in the properties; the real length shows only in the number of
    // samples decoded.
    EXPECT_EQ(read.frameCount, 0);
    if (c.mode == 0) {
      EXPECT_EQ(read.bitRate, uint32_t(c.bitRate));
    }
    // Requests of odd sizes and of 0 frames between them deliver the same.
    EXPECT_TRUE(SameSamples(Decode(file, nullptr, 1), Decode(file)));

    ExpectSameTone(SoxDecodeInt16(path), source, c.channels, c.rate);
    const std::vector<int16_t> ffmpeg = FfmpegDecodeInt16(path);
    // ffmpeg hands out up to one short block fewer.
    ExpectSameTone(ffmpeg, source, c.channels, c.rate, 128);
  }
}

TEST(OggFormat, RequestsOfNoFramesWriteNothing)
{
  const std::vector<int16_t> source = SineInt16(2, 20000, 44100);
  TOggProperties properties(2, 44100, SettingsBytes(1, 0, 600));
  TMemoryFile file{Encode(properties, source)};
  FIO_THandle decoder = Ogg().initDecoding(&file, nullptr, nullptr);
  ASSERT_NE(decoder, nullptr);
  int16_t guard[2] = {0x1234, 0x1234};
  std::vector<int16_t> decoded;
  // Each round asks for 0 frames and then for 1, so 20000 frames need 20001 rounds. The upper
  // bound keeps a decoder that never reports the end from hanging the test, and the size check
  // afterwards shows that the empty requests cost no frames.
  for (int round = 0; round < 100000; ++round) {
    EXPECT_EQ(Ogg().decode(decoder, guard, 0, nullptr, 4096), 0);
    const int32_t got = Ogg().decode(decoder, guard, 1, nullptr, 4096);
    ASSERT_GE(got, 0);
    if (got == 0)
      break;
    decoded.insert(decoded.end(), guard, guard + 2);
  }
  EXPECT_EQ(Ogg().endDecoding(decoder), 0);
  EXPECT_EQ(decoded.size(), source.size());
}

// sox's file decoded by us equals sox's own 16-bit decode within 1 LSB.
// sox hands on a stream's channels in the stream's own order; we deliver
// them in Wave order.
TEST(OggFormat, OutsideFilesDecodeAsTheToolDecodesThem)
{
  for (int channels : {1, 2, 6}) {
    const QString path = CodecTestPath(QStringLiteral("sox-%1.ogg").arg(channels));
    ASSERT_TRUE(RunTool(QStringLiteral("sox"), {"-V1", "-n", "-r", "44100", "-c", QString::number(channels),
                                                path, "synth", "1.3", "sine", "440", "gain", "-6"}));
    const std::vector<int16_t> inStreamOrder = SoxDecodeInt16(path);
    std::vector<int16_t> theirs(inStreamOrder.size());
    // Moves each sample to its Wave position within its own frame. With 6 channels, index 7 is
    // stream channel 1 of frame 1, the centre, which is Wave channel 2 and so lands at index 8.
    for (size_t i = 0; i < theirs.size(); ++i) {
      const size_t frame = i / size_t(channels);
      theirs[frame * size_t(channels) +
             size_t(WaveChannelOfVorbisChannel(channels, int(i % size_t(channels))))] = inStreamOrder[i];
    }
    const std::vector<int16_t> ours = Decode(TTestEnvironment::ReadFile(path));
    ASSERT_EQ(ours.size(), theirs.size()) << channels;
    EXPECT_LE(LargestDifference(ours, theirs), 1) << channels;
  }
}

// oggdec decodes ours to the source length with tone and level kept;
// ogginfo finds nothing to warn about and shows the stream's layout and the
// nominal rate of average-rate files.
TEST(OggFormat, OurFilesJudgedByVorbisTools)
{
  if (!ToolInstalled(QStringLiteral("oggdec")) || !ToolInstalled(QStringLiteral("ogginfo")))
    GTEST_SKIP() << "vorbis-tools (oggdec, ogginfo) are not installed";
  for (const auto& c : kRoundTripCases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, mode " << c.mode << ", quality "
                                    << c.quality);
    const std::vector<int16_t> source = RoundTripSource(c);
    TOggProperties properties(c.channels, c.rate, SettingsBytes(c.mode, c.bitRate, c.quality));
    const QByteArray file = Encode(properties, source);
    ASSERT_FALSE(file.isEmpty());
    // Only one of bit rate and quality is nonzero in a case, so their sum tells apart files with
    // equal channels and mode, such as ours-2-1-0 and ours-2-1-1000.
    const QString path = WriteCodecTestFile(
        QStringLiteral("ours-%1-%2-%3.ogg").arg(c.channels).arg(c.mode).arg(c.bitRate + c.quality), file);
    ExpectSameTone(OggdecDecodeInt16(path), source, c.channels, c.rate);

    QByteArray info;
    ASSERT_TRUE(RunTool(QStringLiteral("ogginfo"), {path}, &info));
    // The lower-case copy catches the words in any spelling, while the layout lines below are
    // matched against the original text.
    const QByteArray lower = info.toLower();
    EXPECT_FALSE(lower.contains("warning") || lower.contains("error")) << info.constData();
    EXPECT_TRUE(info.contains(QStringLiteral("Channels: %1\n").arg(c.channels).toLatin1()))
        << info.constData();
    EXPECT_TRUE(info.contains(QStringLiteral("Rate: %1\n").arg(c.rate).toLatin1())) << info.constData();
    if (c.mode == 0) {
      EXPECT_TRUE(
          info.contains(QStringLiteral("Nominal bitrate: %1.000000 kb/s").arg(c.bitRate / 1000).toLatin1()))
          << info.constData();
    }
  }
}

// oggenc's files at 1 and 2 channels decoded by us equal oggdec's 16-bit
// decode within 1 LSB, both at the source length.
TEST(OggFormat, OggencFilesDecodeAsOggdecDecodesThem)
{
  if (!ToolInstalled(QStringLiteral("oggenc")) || !ToolInstalled(QStringLiteral("oggdec")))
    GTEST_SKIP() << "vorbis-tools (oggenc, oggdec) are not installed";
  const int rate = 44100, frames = 57331;
  for (int channels : {1, 2}) {
    // The channel count serves as the seed, so the noise is the same on every run.
    std::vector<int16_t> noise = SamplesOfRaw(NoiseBytes(frames * channels * 2, uint32_t(channels)));
    // Halving keeps the noise within -16384 to 16383, which leaves room for the overshoot that
    // lossy coding adds before samples would clip.
    for (int16_t& sample : noise)
      sample = int16_t(sample / 2);
    const std::pair<const char*, std::vector<int16_t>> inputs[] = {
        {"sine", SineInt16(channels, frames, rate)},
        {"noise", noise},
        {"silence", std::vector<int16_t>(size_t(frames * channels))}};
    for (const auto& [name, source] : inputs) {
      SCOPED_TRACE(testing::Message() << name << ", " << channels << " channels");
      const QString stem = QStringLiteral("oggenc-%1-%2").arg(QLatin1String(name)).arg(channels);
      const QString raw = WriteCodecTestFile(
          stem + ".raw", QByteArray(reinterpret_cast<const char*>(source.data()), int(source.size() * 2)));
      const QString path = CodecTestPath(stem + ".ogg");
      // Raw input has no header, so width, channels, rate and byte order must all be given.
      // Endianness 0 means little-endian, which has to match the memory order in which the samples
      // were written.
      ASSERT_TRUE(RunTool(QStringLiteral("oggenc"),
                          {"-Q", "-r", "-B", "16", "-C", QString::number(channels), "-R",
                           QString::number(rate), "--raw-endianness", "0", "-o", path, raw}));
      const std::vector<int16_t> theirs = OggdecDecodeInt16(path);
      const std::vector<int16_t> ours = Decode(TTestEnvironment::ReadFile(path));
      ASSERT_EQ(theirs.size(), source.size());
      ASSERT_EQ(ours.size(), theirs.size());
      EXPECT_LE(LargestDifference(ours, theirs), 1);
    }
  }
}

namespace {

// A short file whose TITLE is "%FileName1%" (saved as "Song.ogg") and whose
// ARTIST is the given text.
QByteArray FileWithUtf8Comments(int channels, const QString& artist)
{
  // Encoding replaces the placeholder with the file title less its extension, so readers should
  // find Song as the TITLE. The metadata and title blobs must be in place before Encode runs.
  TOggProperties properties(channels, 44100, SettingsBytes(1, 0, 500));
  TCommentTags tags;
  tags.SetTagString(u"TITLE", u"%FileName1%");
  tags.SetTagString(u"ARTIST", reinterpret_cast<const char16_t*>(artist.utf16()));
  StoreCommentTags(properties.metadata, tags, MemoryHost());
  SetHostBytes(properties.fileTitle, QByteArrayLiteral("Song.ogg"), MemoryHost());
  return Encode(properties, SineInt16(channels, 5000, 44100));
}

} // namespace

TEST(OggFormat, CommentsInUtf8BothWays)
{
  // Despite its name, this text is stored as the ARTIST in both files; it holds characters outside
  // Latin-1, so a conversion through a narrower character set would show.
  const QString title = QStringLiteral("Ŝong – 東京");
  const QByteArray file = FileWithUtf8Comments(2, title);
  const QString path = WriteCodecTestFile(QStringLiteral("comments.ogg"), file);

  QByteArray probed;
  ASSERT_TRUE(RunTool(
      QStringLiteral("ffprobe"),
      {"-v", "error", "-show_entries", "stream_tags=title,artist", "-of", "default=nw=1", path}, &probed));
  probed = probed.toLower(); // ffprobe shows the names as they are stored
  EXPECT_TRUE(probed.contains("tag:title=song\n")) << probed.constData();
  // Both sides go through the same byte-wise lowering, so the non-ASCII characters still compare
  // equal.
  EXPECT_TRUE(probed.contains("tag:artist=" + title.toUtf8().toLower())) << probed.constData();

  const QString theirs = CodecTestPath(QStringLiteral("sox-comments.ogg"));
  ASSERT_TRUE(RunTool(QStringLiteral("sox"), {"-V1", "-n", "--comment", "ARTIST=" + title, "-r", "44100",
                                              theirs, "synth", "0.2", "sine", "440"}));
  for (const QByteArray& bytes : {file, TTestEnvironment::ReadFile(theirs)}) {
    TMemoryFile input{bytes};
    TOggProperties read(0, 0, {});
    ASSERT_EQ(Ogg().getProperties(&input, &read, nullptr), 0);
    FIO_TBytes text{};
    // The key is given in lower case although both files were given ARTIST, so the lookup must
    // ignore case. The size is that of the text alone, without a terminator.
    EXPECT_EQ(Ogg().metadata(0, &read, 2, "artist", &text), 0);
    EXPECT_EQ(QString::fromUtf8(static_cast<const char*>(text.data), text.size), title);
    MemoryHost().release(text.data);
  }
}

// vorbiscomment lists our UTF-8 comments as we wrote them, and we read the
// ones it writes into our file, whose audio it leaves as it was.
TEST(OggFormat, CommentsJudgedByVorbiscomment)
{
  if (!ToolInstalled(QStringLiteral("vorbiscomment")))
    GTEST_SKIP() << "vorbis-tools (vorbiscomment) are not installed";
  const QString artist = QStringLiteral("Ŝong – 東京");
  const QByteArray file = FileWithUtf8Comments(1, artist);
  const QString path = WriteCodecTestFile(QStringLiteral("vorbiscomment-ours.ogg"), file);

  QByteArray listed;
  ASSERT_TRUE(RunTool(QStringLiteral("vorbiscomment"), {"-R", "-l", path}, &listed));
  EXPECT_TRUE(listed.contains("TITLE=Song\n")) << listed.constData();
  EXPECT_TRUE(listed.contains("ARTIST=" + artist.toUtf8() + "\n")) << listed.constData();

  const QString album = QStringLiteral("Ünïcode ☃ 音楽");
  const QString comments =
      WriteCodecTestFile(QStringLiteral("vorbiscomment.txt"), ("ARTIST=Zoë\nALBUM=" + album + "\n").toUtf8());
  const QString rewritten = CodecTestPath(QStringLiteral("vorbiscomment-theirs.ogg"));
  // Writing with -w replaces the comment list instead of adding to it, so the old artist must be
  // gone and Zoë found. The -R option passes UTF-8 through unconverted, whatever the locale.
  ASSERT_TRUE(RunTool(QStringLiteral("vorbiscomment"), {"-R", "-w", "-c", comments, path, rewritten}));
  const QByteArray theirs = TTestEnvironment::ReadFile(rewritten);
  TMemoryFile input{theirs};
  TOggProperties read(0, 0, {});
  ASSERT_EQ(Ogg().getProperties(&input, &read, nullptr), 0);
  for (const auto& [name, value] : {std::pair{"artist", QStringLiteral("Zoë")}, std::pair{"album", album}}) {
    FIO_TBytes text{};
    EXPECT_EQ(Ogg().metadata(0, &read, 2, name, &text), 0) << name;
    EXPECT_EQ(QString::fromUtf8(static_cast<const char*>(text.data), text.size), value);
    MemoryHost().release(text.data);
  }
  EXPECT_TRUE(SameSamples(Decode(theirs), Decode(file)));
}

TEST(OggFormat, EncoderFailuresLeaveNoState)
{
  TMemoryFile output;
  FIO_TBytes error{};
  TOggProperties noSettings(2, 44100, {});
  EXPECT_EQ(Ogg().initEncoding(&output, &noSettings, &error, nullptr), nullptr);

  // The record itself is well formed, but 350000 bits per second does not suit one channel at 8000
  // Hz, so the refusal must come with a message.
  TOggProperties rejected(1, 8000, SettingsBytes(0, 350000, 0));
  EXPECT_EQ(Ogg().initEncoding(&output, &rejected, &error, nullptr), nullptr);
  EXPECT_EQ(QByteArray(static_cast<const char*>(error.data)),
            "The encoding settings are not compatible with the sample rate and number of channels.");
  MemoryHost().release(error.data);

  // Opening an encoder already writes to the file, so a disk that refuses writes has to show up
  // here and not at the first block. The null error pointer must be accepted as well.
  output.failWrites = true;
  TOggProperties good(2, 44100, SettingsBytes(1, 0, 600));
  EXPECT_EQ(Ogg().initEncoding(&output, &good, nullptr, nullptr), nullptr);
}

// Empty, foreign, cut and damaged files are refused or decode without an
// overrun; a failing disk makes decoding answer -1.
TEST(OggFormat, BrokenFilesAreRefusedOrReadSafely)
{
  TOggProperties properties(2, 44100, SettingsBytes(1, 0, 400));
  const QByteArray whole = Encode(properties, SineInt16(2, 441000, 44100));
  // The file must be long enough that reads are still due after the decoder has opened; the
  // failing disk at the end depends on it.
  ASSERT_GT(whole.size(), 8 * 4096);
  // The third entry is a whole stream that does not begin at byte 0. The last keeps only the first
  // page, 27 header bytes, 1 segment entry and a 30-byte identification packet, and puts noise
  // where the other headers belong.
  const QByteArray refused[] = {QByteArray(), NoiseBytes(10000), NoiseBytes(4096) + whole, whole.left(200),
                                whole.left(58) + NoiseBytes(4000)};
  for (const QByteArray& bytes : refused) {
    TMemoryFile file{bytes};
    TOggProperties read(0, 0, {});
    EXPECT_EQ(Ogg().getProperties(&file, &read, nullptr), -1) << bytes.size();
    EXPECT_EQ(Ogg().initDecoding(&file, &read, nullptr), nullptr);
  }
  // Fixed seeds make a failing copy repeatable. Refusing the file and decoding part of it are both
  // acceptable, so nothing is asserted about the outcome; the loop just has to end.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    TMemoryFile file{DamagedCopy(whole, seed)};
    FIO_THandle decoder = Ogg().initDecoding(&file, nullptr, nullptr);
    if (!decoder)
      continue;
    std::vector<int16_t> block(2 * 1000);
    while (Ogg().decode(decoder, block.data(), 1000, nullptr, 4096) > 0) {
    }
    Ogg().endDecoding(decoder);
  }
  TMemoryFile failing{whole};
  FIO_THandle decoder = Ogg().initDecoding(&failing, nullptr, nullptr);
  ASSERT_NE(decoder, nullptr);
  // Set only after opening, since the headers must be read first. Frames already buffered may
  // still come out, so decoding runs until the answer is no longer positive; -1 then tells a read
  // error from the 0 of a normal end.
  failing.failReads = true;
  std::vector<int16_t> block(2 * 4096);
  int32_t got = 0;
  while ((got = Ogg().decode(decoder, block.data(), 4096, nullptr, 4096)) > 0) {
  }
  EXPECT_EQ(got, -1);
  Ogg().endDecoding(decoder);
}

namespace {

QByteArray BytesOf(const FIO_TBytes& blob)
{
  return QByteArray(static_cast<const char*>(blob.data), blob.size);
}

// Stands in for the settings dialog: confirms or cancels, having
// switched to an average bit rate first when asked.
// The Ogg Vorbis settings dialog: switches to the average mode when asked.
class TOggDialogAnswer : public TFakeInteraction
{
public:
  TOggDialogAnswer(bool confirm, bool average)
  {
    // The flags are captured by value because the handler runs after the constructor has returned.
    // The mode is changed even when the answer will be cancel, which lets a test see that the edit
    // is dropped. A request of another type makes the reference cast throw.
    editSettings = [confirm, average](TSettingsRequest& request) {
      if (average)
        dynamic_cast<TOggSettingsRequest&>(request).settings.mode = 0;
      return confirm;
    };
  }
};

// Runs the settings slot in its dialog mode; the blob must then hold what
// the dialog left.
int32_t EditInDialog(TFIO_FileProperties* properties, bool confirm, bool average)
{
  // The slot is not handed this object, so it is a named local that stays alive until the call has
  // returned.
  TOggDialogAnswer dialog(confirm, average);
  return Ogg().editSettings(0, properties, 0, nullptr);
}

} // namespace

TEST(OggFormat, DialogModeStoresTheRecordOnlyWhenConfirmed)
{
  TOggProperties properties(2, 44100, {});
  // No blob: the dialog opens on the default record.
  EXPECT_EQ(EditInDialog(&properties, false, true), -1);
  // The cancelled dialog had switched the mode, yet not even a default record may be left behind.
  EXPECT_EQ(properties.encoderSettings.data, nullptr);
  EXPECT_EQ(EditInDialog(&properties, true, false), 0);
  ASSERT_EQ(properties.encoderSettings.size, 52);
  EXPECT_EQ(BytesOf(properties.encoderSettings), SettingsBytes(1, 128000, 600));

  QByteArray stored = SettingsBytes(1, 160000, 300);
  // Byte 51 is the last of the 52. It has no control in this test, so it must come through both a
  // cancelled and a confirmed edit unchanged.
  stored[51] = 0x33; // a reserved word
  SetHostBytes(properties.encoderSettings, stored, MemoryHost());
  EXPECT_EQ(EditInDialog(&properties, false, true), -1);
  EXPECT_EQ(BytesOf(properties.encoderSettings), stored);
  EXPECT_EQ(EditInDialog(&properties, true, true), 0);
  // Only the mode word may differ from the stored blob: bit rate 160000 and quality 300 stay,
  // which shows that the dialog opened on the stored record and not on the defaults.
  QByteArray average = SettingsBytes(0, 160000, 300);
  average[51] = 0x33;
  EXPECT_EQ(BytesOf(properties.encoderSettings), average);
}
