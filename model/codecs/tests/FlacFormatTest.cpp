/*
 * Drives the FLAC format through the slots of its registration record, and uses the flac and
 * metaflac tools as an outside reference. Most tests go round a circle: TestSignal makes integer
 * samples, WriteFlac encodes them to a file, ReadFlac decodes that file, and the values must come
 * back bit for bit. Both helpers take the slots in the order a program would: properties first,
 * then init, the block loop and the end call. Memory that crosses the slots comes from
 * MemoryHost() and has to be released there, so the tests free each blob they were handed. The
 * remaining tests cover settings, comment fields and damaged input.
 */
#include "model/codecs/FlacFormat.h"

#include "model/codecs/VorbisComments.h"
#include "model/codecs/tests/CodecTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const FIO_TFormatInfo& Flac()
{
  // Filled on the first call and then shared by the tests of the process, so registration runs
  // once here.
  static const FIO_TFormatInfo record = FilledRecord(RegisterFlacFormat);
  return record;
}

// Interleaved noise-and-sine values of the bit depth (signed).
std::vector<int32_t> TestSignal(int channels, int frames, int bits)
{
  const auto sine = SineInt16(channels, frames, 44100, 0.7);
  // The second argument differs with depth and width (162 for 16 bits in stereo), so the
  // combinations do not share one noise pattern.
  const QByteArray noise = NoiseBytes(int(sine.size()), uint32_t(bits * 10 + channels));
  std::vector<int32_t> values(sine.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // Builds a 24-bit value: the sine fills the upper 16 bits and the noise the lower 8, so a
    // codec path that loses low bits shows up.
    const int32_t wide = int32_t(sine[i]) * 256 + int32_t(int8_t(noise[int(i)]));
    // Keeps the top bits of the 24. A sine value of 1000 with noise -3 gives 255997, which becomes
    // 999 at 16 bits and 3 at 8 bits.
    values[i] = wide >> (24 - bits);
  }
  return values;
}

// The caller owns the result and gives its data back through MemoryHost().release. Empty input
// allocates nothing and yields a null pointer with size 0.
FIO_TBytes Blob(const QByteArray& bytes)
{
  FIO_TBytes blob{};
  if (!bytes.isEmpty()) {
    blob.data = MemoryHost().allocate(int32_t(bytes.size()), 0);
    std::memcpy(blob.data, bytes.constData(), size_t(bytes.size()));
    blob.size = int32_t(bytes.size());
  }
  return blob;
}

// Writes the values through the slots as the file writer does: class 8
// words, blocks of 4096 frames, a final call without a consumed count.
bool WriteFlac(const QString& path, int channels, int bits, const std::vector<int32_t>& values,
               const TCommentTags& tags = {}, const QString& fileTitle = {})
{
  TFIO_FileProperties properties{};
  properties.channels = channels;
  properties.sampleRate = 44100;
  properties.bitsPerSample = bits;
  const TFlacEncoderSettings settings;
  // The settings cross the slot as the plain bytes of the struct, here with its default values.
  properties.encoderSettings = Blob(QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings));
  StoreCommentTags(properties.metadata, tags, MemoryHost());
  properties.fileTitle = Blob(fileTitle.toUtf8());
  const QByteArray name = QFile::encodeName(path);
  FIO_TBytes error{};
  FIO_THandle encoder =
      Flac().initEncoding(const_cast<char*>(name.constData()), &properties, &error, nullptr);
  bool ok = encoder != nullptr;
  std::vector<int32_t> words(values.size());
  // Moves each value to the top of a 24-bit word, the reverse of the shift in TestSignal: at 8
  // bits, -2 becomes -131072. The shift is done unsigned because the values may be negative.
  for (size_t i = 0; i < values.size(); ++i)
    words[i] = int32_t(uint32_t(values[i]) << (24 - bits));
  // The values are interleaved, so their number has to be a multiple of the channel count.
  const int64_t frames = int64_t(values.size()) / channels;
  // 10001 frames go out as 4096, 4096 and 1809. A failed block ends the loop, and with no frames
  // at all encode is never called.
  for (int64_t at = 0; ok && at < frames; at += 4096) {
    const int32_t count = int32_t(std::min<int64_t>(4096, frames - at));
    int32_t taken = 0;
    int64_t position = 0;
    // Only the block that reaches the end passes null for both out parameters, which marks it as
    // the final call.
    const bool last = at + count >= frames;
    ok = Flac().encode(encoder, words.data() + at * channels, count, last ? nullptr : &taken,
                       last ? nullptr : &position, &error) == 0;
  }
  // An opened encoder is ended even after a failed block, so the handle is not left behind; a
  // failure here also makes the whole write fail.
  if (encoder && Flac().endEncoding(encoder, frames, nullptr, &error) != 0)
    ok = false;
  // Runs on success and failure alike. The error text is freed without being reported, so a caller
  // learns only true or false.
  for (FIO_TBytes* blob : {&properties.encoderSettings, &properties.metadata, &properties.fileTitle, &error})
    MemoryHost().release(blob->data);
  return ok;
}

// What ReadFlac found. The values are interleaved and sign-extended to 32 bits whatever the file's
// depth; ok stays false on every early return, so check it before trusting the rest.
struct TDecoded
{
  TFIO_FileProperties properties{};
  std::vector<int32_t> values;
  TCommentTags tags;
  bool ok = false;
};

// The request is the number of frames asked for in each decode call, not bytes or single samples.
TDecoded ReadFlac(const QString& path, int request = 2048)
{
  TDecoded result;
  const QByteArray name = QFile::encodeName(path);
  auto* source = const_cast<char*>(name.constData());
  const TFIO_ContainerInfo container{0, -1, 0, nullptr};
  // Has to come before initDecoding, which is given the properties filled in here; the channel
  // count and depth below come from them too.
  if (Flac().getProperties(source, &result.properties, &container) != 0)
    return result;
  result.tags = CommentTagsOfBlob(result.properties.metadata);
  // The tags are read out first, then the blob is freed and cleared so that the returned
  // properties hold no dangling pointer.
  MemoryHost().release(result.properties.metadata.data);
  result.properties.metadata = {};
  FIO_THandle decoder = Flac().initDecoding(source, &result.properties, &container);
  if (!decoder)
    return result;
  const int channels = result.properties.channels;
  const int bytes = result.properties.bitsPerSample / 8;
  // Room for one full request: 1000 frames of six 24-bit channels need 18000 bytes.
  std::vector<uint8_t> block(size_t(request) * channels * bytes);
  double progress = 0;
  int32_t got = 0;
  // A positive result counts frames, 0 is the regular end and a negative one an error; only the 0
  // sets ok after the loop.
  while ((got = Flac().decode(decoder, block.data(), request, &progress, 0x7fffffff)) > 0) {
    for (int32_t i = 0; i < got * channels; ++i) {
      const uint8_t* s = block.data() + size_t(i) * bytes;
      // Samples are little-endian and signed, at 8 bits too. Three-byte samples are put in the
      // upper 24 bits and shifted down to extend the sign: FE FF FF becomes 0xFFFFFE00 and then
      // -2.
      result.values.push_back(bytes == 1   ? int8_t(s[0])
                              : bytes == 2 ? int16_t(s[0] | s[1] << 8)
                                           : int32_t(uint32_t(s[0] << 8 | s[1] << 16 | s[2] << 24)) >> 8);
    }
  }
  Flac().endDecoding(decoder);
  result.ok = got == 0;
  return result;
}

TCommentTags::TText Text(const QString& text)
{
  // The length is in UTF-16 units, matching char16_t, so a character outside the basic plane
  // counts as two.
  return TCommentTags::TText(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

} // namespace

TEST(FlacFormat, RegistrationProbeAndCapabilities)
{
  const FIO_TFormatInfo& flac = Flac();
  EXPECT_EQ(flac.flags, 0x2C9Fu);
  EXPECT_EQ(flac.bitDepths, 0x0Bu);
  EXPECT_EQ(flac.sampleClass, 8);
  EXPECT_EQ(flac.id, 33);
  EXPECT_STREQ(flac.key, "flac");
  EXPECT_STREQ(flac.description, "FLAC Lossless Audio Codec");
  EXPECT_EQ(flac.waveFormat, nullptr);

  const uint8_t magic[32] = {'f', 'L', 'a', 'C'};
  const uint8_t other[32] = {'R', 'I', 'F', 'F'};
  // Either sign is enough: the name's extension, in any case shown here, or the four magic bytes
  // under a foreign extension. Three bytes are too few to hold the magic.
  EXPECT_EQ(flac.probe(nullptr, other, 32, "FLAC"), 1);
  EXPECT_EQ(flac.probe(nullptr, magic, 32, "wav"), 1);
  EXPECT_EQ(flac.probe(nullptr, other, 32, "wav"), 0);
  EXPECT_EQ(flac.probe(nullptr, magic, 3, "wav"), 0);

  TFIO_FileProperties properties{};
  properties.bitsPerSample = 24;
  EXPECT_EQ(flac.queryFlags(&properties), 0x2C9Fu);
  properties.bitsPerSample = 32;
  // Compared with 24 bits, only the bit 0x80 is gone.
  EXPECT_EQ(flac.queryFlags(&properties), 0x2C1Fu);

  // A stream holds up to eight channels: more are cut to eight, fewer kept.
  struct
  {
    int32_t channels, conformed, answer;
  } const counts[] = {{1, 1, 1}, {2, 2, 1}, {6, 6, 1}, {8, 8, 1}, {9, 8, 0}, {12, 8, 0}};
  for (const auto& c : counts) {
    // The slot writes the conformed count back through the pointer, so it gets a copy. The answer
    // is 1 only when nothing had to change: 12 comes back as 8 with answer 0.
    int32_t channels = c.channels;
    EXPECT_EQ(flac.encoderCan(nullptr, &channels), c.answer) << c.channels;
    EXPECT_EQ(channels, c.conformed) << c.channels;
  }
}

TEST(FlacFormat, EncoderSettingsBlob)
{
  TFIO_FileProperties properties{};
  FIO_TBytes text{};
  properties.encoderSettings = Blob(QByteArray(10, '\x01')); // not 44 bytes: absent
  // Operation 2 asks for the settings as text. A blob of the wrong size is no error: the call
  // succeeds but gives no text, and reading the settings falls back to level 5.
  EXPECT_EQ(Flac().editSettings(0, &properties, 2, &text), 0);
  EXPECT_EQ(text.data, nullptr);
  EXPECT_EQ(Flac().queryValue(0, &properties), 0.0);
  EXPECT_EQ(FlacSettingsOfBlob(properties.encoderSettings).level, 5);
  EXPECT_EQ(Flac().editSettings(0, &properties, 1, &text), 0); // conforming stores the default
  ASSERT_EQ(properties.encoderSettings.size, 44);
  EXPECT_EQ(FlacSettingsOfBlob(properties.encoderSettings).level, 5);
  EXPECT_EQ(Flac().queryValue(0, &properties), 0.55);

  // The first byte carries the level, as the text "Level: 8" below confirms.
  static_cast<char*>(properties.encoderSettings.data)[0] = 8;
  static_cast<char*>(properties.encoderSettings.data)[43] = 7; // reserved bytes stay
  // Conforming a blob that already has the right size must keep its contents, unlike the 10-byte
  // one above, which was replaced by defaults.
  EXPECT_EQ(Flac().editSettings(0, &properties, 1, &text), 0);
  EXPECT_EQ(static_cast<char*>(properties.encoderSettings.data)[43], 7);
  EXPECT_EQ(Flac().editSettings(0, &properties, 2, &text), 0);
  EXPECT_EQ(QByteArray(static_cast<const char*>(text.data), text.size), "Level: 8");
  MemoryHost().release(text.data);
  MemoryHost().release(properties.encoderSettings.data);

  // Properties without any encoder blob cannot be encoded.
  properties.encoderSettings = {};
  // Everything else is a plain 16-bit mono stream, so the absent settings are what makes
  // initEncoding return null.
  properties.channels = 1;
  properties.sampleRate = 44100;
  properties.bitsPerSample = 16;
  FIO_TBytes error{};
  const QByteArray name = QFile::encodeName(CodecTestPath(QStringLiteral("none.flac")));
  EXPECT_EQ(Flac().initEncoding(const_cast<char*>(name.constData()), &properties, &error, nullptr), nullptr);
}

TEST(FlacFormat, SampleExactBothWaysAtEveryDepthAndWidth)
{
  for (int bits : {8, 16, 24}) {
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " channels");
      // 10001 is no multiple of the 4096 frames written per block, nor of the 1000 and 2048 read
      // per call, so a partial last block occurs in both directions.
      const auto values = TestSignal(channels, 10001, bits);
      const QString path = CodecTestPath(QStringLiteral("ours-%1-%2.flac").arg(bits).arg(channels));
      ASSERT_TRUE(WriteFlac(path, channels, bits, values));
      // The tool decodes the whole file itself, so an error shared by our encoder and decoder
      // cannot hide.
      ASSERT_TRUE(RunTool(QStringLiteral("flac"), {QStringLiteral("-s"), QStringLiteral("-t"), path}));
      const TDecoded ours = ReadFlac(path, 1000);
      ASSERT_TRUE(ours.ok);
      EXPECT_EQ(ours.properties.channels, channels);
      EXPECT_EQ(ours.properties.sampleRate, 44100);
      EXPECT_EQ(ours.properties.bitsPerSample, bits);
      EXPECT_EQ(ours.properties.frameCount, 10001);
      EXPECT_TRUE(ours.values == values);

      // flac's own file of the same samples decodes to them too.
      QByteArray raw;
      // Writes the low byte first, bits / 8 bytes a sample, to match the little-endian signed
      // input announced to flac below.
      for (int32_t v : values)
        for (int b = 0; b < bits / 8; ++b)
          raw.append(char(uint32_t(v) >> (8 * b)));
      const QString rawPath = WriteCodecTestFile(QStringLiteral("in-%1-%2.raw").arg(bits).arg(channels), raw);
      const QString theirs = CodecTestPath(QStringLiteral("theirs-%1-%2.flac").arg(bits).arg(channels));
      // Raw input has no header, so the layout must be given in full; -f lets a file left by an
      // earlier run be overwritten.
      ASSERT_TRUE(
          RunTool(QStringLiteral("flac"),
                  {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("--force-raw-format"),
                   QStringLiteral("--endian=little"), QStringLiteral("--sign=signed"),
                   QStringLiteral("--channels=%1").arg(channels), QStringLiteral("--bps=%1").arg(bits),
                   QStringLiteral("--sample-rate=44100"), QStringLiteral("-o"), theirs, rawPath}));
      const TDecoded decoded = ReadFlac(theirs);
      ASSERT_TRUE(decoded.ok);
      EXPECT_TRUE(decoded.values == values);
    }
  }
}

// The writer's file may exist already, empty (the temporary name a save
// makes) or holding another file's bytes: the stream replaces it whole, and
// flac's test finds no junk after it.
TEST(FlacFormat, AFileThatIsThereAlreadyIsReplacedWhole)
{
  const auto values = TestSignal(2, 20000, 16);
  // The larger size, 2097152 bytes, is far more than the new stream can need, so a file that was
  // not truncated would keep an old tail.
  for (const int junkBytes : {0, 1 << 21}) {
    SCOPED_TRACE(junkBytes);
    const QString path =
        WriteCodecTestFile(QStringLiteral("there-%1.flac").arg(junkBytes), QByteArray(junkBytes, char(0x5a)));
    ASSERT_TRUE(WriteFlac(path, 2, 16, values));
    // 20000 frames of two 16-bit channels are 80000 bytes uncompressed, and the encoded file must
    // stay below that.
    EXPECT_LT(QFileInfo(path).size(), 20000 * 4) << "nothing of the old bytes stays";
    ASSERT_TRUE(RunTool(QStringLiteral("flac"), {QStringLiteral("-s"), QStringLiteral("-t"), path}));
    const TDecoded ours = ReadFlac(path);
    ASSERT_TRUE(ours.ok);
    EXPECT_EQ(ours.properties.frameCount, 20000);
    EXPECT_TRUE(ours.values == values);
  }
}

TEST(FlacFormat, CommentsPassBetweenUsAndMetaflac)
{
  TCommentTags tags;
  // The placeholder is filled in while writing, from the file title passed to WriteFlac:
  // "Song.flac" becomes "Song" in the export below.
  tags.SetTagString(Text(QStringLiteral("TITLE")), Text(QStringLiteral("%FileName1%")));
  tags.SetTagString(Text(QStringLiteral("ARTIST")), Text(QStringLiteral("Zoë Ünïcode 音楽")));
  tags.SetTagString(Text(QStringLiteral("COMMENT")), Text(QStringLiteral("a=b")));
  const QString path = CodecTestPath(QStringLiteral("Song.flac"));
  ASSERT_TRUE(WriteFlac(path, 2, 16, TestSignal(2, 100, 16), tags, QStringLiteral("Song.flac")));
  QByteArray exported;
  ASSERT_TRUE(RunTool(QStringLiteral("metaflac"), {QStringLiteral("--export-tags-to=-"), path}, &exported));
  EXPECT_EQ(QString::fromUtf8(exported),
            QStringLiteral("TITLE=Song\nARTIST=Zoë Ünïcode 音楽\nCOMMENT=a=b\n"));

  // Now the other direction: metaflac replaces the comments and our reader has to find them,
  // including a value that itself contains an equals sign.
  ASSERT_TRUE(RunTool(QStringLiteral("metaflac"),
                      {QStringLiteral("--remove-all-tags"), QStringLiteral("--set-tag=ALBUM=Été"),
                       QStringLiteral("--set-tag=NOTE=x=y"), QStringLiteral("--set-tag=EMPTY="), path}));
  const TDecoded read = ReadFlac(path);
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.tags.Count(), 2); // the empty value is dropped
  EXPECT_EQ(read.tags.GetStringFromTag(Text(QStringLiteral("ALBUM"))), Text(QStringLiteral("Été")));
  EXPECT_EQ(read.tags.GetStringFromTag(Text(QStringLiteral("NOTE"))), Text(QStringLiteral("x=y")));
}

TEST(FlacFormat, CommentTextsSplitAtTheFirstEquals)
{
  // No name, no value and no equals sign each drop an entry, which leaves only A and C. The null
  // properties mean that the tags are just returned.
  const auto tags =
      VorbisCommentsToTags(nullptr, {"A=1", "=x", "B=", "noequals", "C=d=e", "a=2"}, MemoryHost());
  // Names are case-insensitive: "a" is "A", whose values are both kept.
  ASSERT_EQ(tags.Count(), 2);
  EXPECT_EQ(tags.GetStringFromTag(Text(QStringLiteral("C"))), Text(QStringLiteral("d=e")));
  EXPECT_EQ(tags.GetStringFromTag(Text(QStringLiteral("A"))),
            Text(QStringLiteral("1")) + kValueSeparator + Text(QStringLiteral("2")));
  TFIO_FileProperties properties{};
  VorbisCommentsToTags(&properties, {"=x"}, MemoryHost());
  EXPECT_EQ(properties.metadata.data, nullptr); // nothing found: the blob stays
}

// A field given several times keeps every value, in order, and is written
// as as many comments again.
TEST(FlacFormat, ARepeatedFieldKeepsEveryValue)
{
  const std::vector<QByteArray> comments = {"ARTIST=One", "TITLE=t", "ARTIST=Zwei=2", "ARTIST=Drei"};
  const auto tags = VorbisCommentsToTags(nullptr, comments, MemoryHost());
  ASSERT_EQ(tags.Count(), 2);
  // Values are grouped under the field's first appearance, so TITLE moves behind all three ARTIST
  // comments. "Zwei=2" keeps its own equals sign on the way back.
  EXPECT_EQ(CommentTexts(tags),
            (std::vector<QByteArray>{"ARTIST=One", "ARTIST=Zwei=2", "ARTIST=Drei", "TITLE=t"}));
}

// Truncated and mutated files are refused or end with an error, never crash.
TEST(FlacFormat, DamagedFilesAreRefused)
{
  const QString path = CodecTestPath(QStringLiteral("whole.flac"));
  ASSERT_TRUE(WriteFlac(path, 2, 16, TestSignal(2, 20000, 16)));
  const QByteArray whole = TTestEnvironment::ReadFile(path);
  for (uint32_t seed = 1; seed < 40; ++seed) {
    const QByteArray damaged = DamagedCopy(whole, seed);
    const QString broken = WriteCodecTestFile(QStringLiteral("broken.flac"), damaged);
    // The result is dropped on purpose: damage may leave a file that still decodes, so the loop
    // asks only that each read comes to an end.
    ReadFlac(broken); // under the sanitizers: no overrun, whatever the damage
  }
  EXPECT_FALSE(ReadFlac(CodecTestPath(QStringLiteral("missing.flac"))).ok);
}

TEST(FlacFormat, GenericFieldsThroughTheMetadataSlot)
{
  TFIO_FileProperties properties{};
  FIO_TBytes text{};
  // Operation 1 answers 1 while the properties hold no metadata and 0 once fields are stored; 3
  // sets a field and 2 gets one.
  EXPECT_EQ(Flac().metadata(0, &properties, 1, nullptr, nullptr), 1);
  for (const auto& [key, field] : {std::pair{"title", "TITLE"}, std::pair{"songWriter", "ARTIST"},
                                   std::pair{"message", "DESCRIPTION"}, std::pair{"track", "TRACKNUMBER"}}) {
    const QByteArray value = QByteArray("Wert ") + key + " ü";
    // For setting, the text only borrows the bytes of value, so it is cleared afterwards and not
    // released. The text that the get returns is host memory and is released.
    text.data = const_cast<char*>(value.constData());
    text.size = int32_t(value.size());
    ASSERT_EQ(Flac().metadata(0, &properties, 3, key, &text), 0) << key;
    text = {};
    ASSERT_EQ(Flac().metadata(0, &properties, 2, key, &text), 0);
    EXPECT_EQ(QByteArray(static_cast<const char*>(text.data), text.size), value);
    MemoryHost().release(text.data);
    text = {};
    // Checks the blob itself, so that a set and a get agreeing on a wrong field name would still
    // fail.
    EXPECT_EQ(CommentTagsOfBlob(properties.metadata).GetStringFromTag(Text(QString::fromLatin1(field))),
              Text(QString::fromUtf8(value)));
  }
  EXPECT_EQ(Flac().metadata(0, &properties, 1, nullptr, nullptr), 0);
  // A key with no matching field is refused with -1 for setting and getting alike.
  EXPECT_EQ(Flac().metadata(0, &properties, 3, "performer", &text), -1);
  EXPECT_EQ(Flac().metadata(0, &properties, 2, "performer", &text), -1);
  MemoryHost().release(properties.metadata.data);
}

TEST(FlacFormat, WrapperIsBoundAgainAfterItsUnloading)
{
  // The test ends with the wrapper loaded again, so tests that run later in the same process find
  // it bound.
  ASSERT_TRUE(LoadFlacWrapper());
  UnloadFlacWrapper();
  UnloadFlacWrapper(); // twice is harmless
  EXPECT_TRUE(LoadFlacWrapper());
}
