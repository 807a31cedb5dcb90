// Sound Designer II files: the MacBinary header and resource fork the
// encoder writes, the resources the properties take (in any order, with
// their checks), and files that open again in place.
#include "model/formats/Sd2Format.h"

#include "foundation/base/THook.h"
#include "foundation/core/TFile.h"
#include "model/audio/SampleConversion.h"
#include "model/file/TAudioFile.h"
#include "model/file/TFileProperties.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Each test runs with the format newly registered and reaches it in one of two ways: through the
// slots of m_format, as Write and Properties do, or through TAudioFile, by opening what Write left
// on disk. TearDown deletes the pending audio files while the format is still registered.
class Sd2Format : public ::testing::Test
{
protected:
  void SetUp() override
  {
    RegisterFioFormats(RegisterSd2Format);
    m_format = FindFioFormat(kSd2TypeCode);
    // A fatal failure in SetUp keeps the test body from running, so the tests and helpers use
    // m_format without a check of their own.
    ASSERT_NE(m_format, nullptr);
  }
  void TearDown() override
  {
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  // Encodes the frames as the file writer does for a format written in
  // place: the header, the samples from the data offset, the completion.
  QString Write(const QString& name, const TSamplePattern& pattern, const TChannels& samples,
                const QString& title = QStringLiteral("take"))
  {
    const QString path = QDir(TestFolder()).filePath(name);
    TFile out(TFileName(path), TFile::kCreate | TFile::kSampleAccess);
    TFileProperties properties;
    properties.channels = pattern.GetChannelCount();
    properties.sampleRate = pattern.GetSampleRate();
    properties.bitsPerSample = pattern.Format().bits;
    properties.SetFileTitle(title);
    FIO_TBytes error{};
    // Only the container goes through the encoder. The samples never pass an encode slot; they are
    // converted below and written straight into the file.
    FIO_THandle encoder = m_format->initEncoding(&out, &properties, &error, &out);
    EXPECT_NE(encoder, nullptr);
    if (!encoder)
      return path;
    // The offset is an answer of initEncoding, not a setting made above: the samples start right
    // after the 128 bytes of the MacBinary header.
    EXPECT_EQ(properties.dataOffset, 128);
    const int64_t frames = samples.empty() ? 0 : int64_t(samples[0].size());
    std::vector<const float*> pointers;
    for (const auto& channel : samples)
      pointers.push_back(channel.data());
    QByteArray bytes(int(frames * pattern.GetBytesPerFrame()), '\0');
    ConvertFromFloat(pointers.data(), -1, 0, pattern.GetChannelCount(), frames, bytes.data(), 0,
                     pattern.GetFormatCode());
    EXPECT_TRUE(out.WriteAt(128, bytes.constData(), bytes.size()));
    int64_t end = 0;
    EXPECT_EQ(m_format->endEncoding(encoder, frames, &end, &error), 0);
    // The reported end is that of the samples, before the padding and the resource fork: 4128 for
    // the 1000 stereo frames of the layout test, whose file is 4736 bytes long.
    EXPECT_EQ(end, 128 + bytes.size());
    EXPECT_TRUE(out.Close());
    return path;
  }

  // Calls getProperties directly, without probing first, so a test sees the format's own answer
  // code and can tell a damaged file (-1) from a variant that is not read.
  int32_t Properties(const QByteArray& bytes, TFileProperties& properties)
  {
    const QString path = WriteTestFile(QStringLiteral("props.sd2"), bytes);
    TFile source(TFileName(path), TFile::kRead);
    const TFIO_ContainerInfo container{0, -1, 0, nullptr};
    return m_format->getProperties(&source, &properties, &container);
  }

  const FIO_TFormatInfo* m_format = nullptr;
};

TEST_F(Sd2Format, WritesTheMacBinaryLayout)
{
  EXPECT_EQ(m_format->flags, 0x4E3u);
  // Three channels are not refused: the call succeeds and lowers the count to 2 in place.
  int32_t channels = 3;
  EXPECT_EQ(m_format->encoderCan(nullptr, &channels), 0);
  EXPECT_EQ(channels, 2);

  const QString path =
      Write(QStringLiteral("layout.sd2"), TSamplePattern(kFormatInt16BE, 2, true, 44100),
            MakeSine(2, 1000, 44100), QStringLiteral("A title much longer than thirty bytes"));
  const QByteArray file = TTestEnvironment::ReadFile(path);
  // 128 bytes of header, 4000 of samples (1000 frames of 4 bytes), 96 zeros up to the next
  // multiple of 128, and from 4224 on a fork of 512 bytes.
  ASSERT_EQ(file.size(), 4736);
  // The name is a length byte followed by its text; the title of 37 bytes is cut to 30.
  EXPECT_EQ(uint8_t(file[1]), 30);
  EXPECT_EQ(file.mid(2, 30), "A title much longer than thirt");
  EXPECT_EQ(file.mid(65, 8), "Sd2fSd2a");
  // The header gives the length of the samples without the 96 bytes of padding, so a reader does
  // not count those as frames.
  EXPECT_EQ(qFromBigEndian<quint32>(file.constData() + 83), 4000u);
  EXPECT_EQ(file.mid(124, 2), "??");
  EXPECT_EQ(file.mid(128 + 4000, 96), QByteArray(96, '\0'));
  const QByteArray fork = file.mid(4224);
  // The resource data start 256 bytes into the fork. Each resource is a four-byte length and then
  // a string with its own length byte, so the first string is at 260.
  EXPECT_EQ(qFromBigEndian<quint32>(fork.constData()), 256u);
  EXPECT_EQ(fork.mid(260, 2), QByteArray("\x01"
                                         "2"));
  // The rate always has twelve characters here, so a longer whole part leaves fewer decimals:
  // 44100.000000, but 192000.00000 in the next test.
  EXPECT_EQ(fork.mid(266, 13), QByteArray("\x0c"
                                          "44100.000000"));
  EXPECT_EQ(fork.mid(286, 2), QByteArray("\x01"
                                         "2"));
  // The map starts at 288 and its type list at 316, after a count of two bytes comes the type.
  // Three references of 12 bytes run from 326 to 362, where the names begin.
  EXPECT_EQ(fork.mid(318, 4), "STR ");
  EXPECT_EQ(fork.mid(362, 12), QByteArray("\x0b"
                                          "sample-size"));

  TFileProperties properties;
  ASSERT_EQ(Properties(file, properties), 0);
  EXPECT_EQ(properties.channels, 2);
  EXPECT_EQ(properties.sampleRate, 44100);
  EXPECT_EQ(properties.bitsPerSample, 16);
  EXPECT_EQ(properties.frameCount, 1000);
  EXPECT_EQ(properties.dataOffset, 128);
  EXPECT_NE(m_format->probe(nullptr, reinterpret_cast<const uint8_t*>(file.constData()), 128, "x"), 0);
  QByteArray otherCreator = file.left(128);
  // Offset 70 is the second byte of the creator, which becomes SXYZ; the type Sd2f before it is
  // left alone and is enough for the probe.
  otherCreator.replace(70, 3, "XYZ");
  EXPECT_NE(m_format->probe(nullptr, reinterpret_cast<const uint8_t*>(otherCreator.constData()), 128, ""), 0);
}

// A map of 65536 "STR " types of 5000 references each, none of them one the
// reader looks for: read one reference at a time it would take hours.
QByteArray ManyStringTypes(const QByteArray& file, int fork)
{
  // The most types a map can declare, as the 16-bit field holds the count less one, here 65535.
  constexpr int kTypes = 65536;
  const int map = fork + 288;
  QByteArray bytes = file.left(map);
  // 28 bytes of map header, the two-byte count, 8 bytes for each type and room for a single
  // reference: 524330 bytes, where the promised 327680000 references would need almost 4 GB.
  QByteArray types(28 + 2 + 8 * kTypes + 12, '\0');
  auto* t = reinterpret_cast<uint8_t*>(types.data());
  qToBigEndian<quint16>(28, t + 24);
  qToBigEndian<quint16>(kTypes - 1, t + 28);
  for (int i = 0; i < kTypes; ++i) {
    uint8_t* entry = t + 30 + 8 * i;
    std::memcpy(entry, "STR ", 4);
    qToBigEndian<quint16>(4999, entry + 4);
    qToBigEndian<quint16>(2, entry + 6);
  }
  bytes += types;
  // The fork header must give the length of the new map; otherwise the file could be refused for
  // that and the reference count would go untested.
  qToBigEndian<quint32>(quint32(types.size()), bytes.data() + fork + 12);
  return bytes;
}

TEST_F(Sd2Format, ResourcesInAnyOrderAndTheirChecks)
{
  const QString path = Write(QStringLiteral("resources.sd2"), TSamplePattern(kFormatInt24BE, 1, true, 192000),
                             MakeSine(1, 128, 192000));
  const QByteArray file = TTestEnvironment::ReadFile(path);
  // 128 mono frames of 3 bytes make 384, a multiple of 128 already, so no padding comes before the
  // fork.
  const int fork = 128 + 384;
  ASSERT_EQ(file.mid(fork + 266, 13), QByteArray("\x0c"
                                                 "192000.00000"));
  // The three references lie here, 12 bytes each, and each begins with the two-byte id of its
  // resource.
  const int references = fork + 326;
  const auto edited = [&](const std::function<void(QByteArray&)>& edit) {
    QByteArray bytes = file;
    edit(bytes);
    return bytes;
  };
  struct TCase
  {
    const char* what;
    QByteArray bytes;
    int32_t answer; // 0: read; kFioVariantNotReadable: a variant the user is told of
  };
  // The edits keep every other offset valid, so that a case fails for one reason. Swapping the
  // first and third references moves no resource data; renumbering the second hides the rate; the
  // digits for channels and sample size are replaced in place, and 101 goes into the length byte
  // of the rate string.
  const TCase cases[] = {
      {"as written", file, 0},
      {"references in another order", edited([&](QByteArray& b) {
         const QByteArray first = b.mid(references, 12);
         b.replace(references, 12, b.mid(references + 24, 12));
         b.replace(references + 24, 12, first);
       }),
       0},
      {"no rate resource",
       edited([&](QByteArray& b) { qToBigEndian<quint16>(1003, b.data() + references + 12); }), -1},
      {"string over 100 bytes", edited([&](QByteArray& b) { b[fork + 266] = char(101); }), -1},
      {"three channels", edited([&](QByteArray& b) { b[fork + 287] = '3'; }), kFioVariantNotReadable},
      {"one-byte samples", edited([&](QByteArray& b) { b[fork + 261] = '1'; }), kFioVariantNotReadable},
      {"cut in the fork", file.left(fork + 100), -1},
      {"map length past the file",
       edited([&](QByteArray& b) { qToBigEndian<quint32>(4096, b.data() + fork + 12); }), -1},
      {"types promising more references than the map holds", ManyStringTypes(file, fork), -1},
  };
  for (const TCase& c : cases) {
    TFileProperties properties;
    const int32_t answer = Properties(c.bytes, properties);
    EXPECT_EQ(answer, c.answer) << c.what;
    const bool opens = answer == 0;
    if (opens) {
      EXPECT_EQ(properties.sampleRate, 192000) << c.what;
      EXPECT_EQ(properties.bitsPerSample, 24) << c.what;
      EXPECT_EQ(properties.frameCount, 128) << c.what;
    }
  }
}

// Read in place after writing, at both depths, mono and stereo.
TEST_F(Sd2Format, WrittenFilesOpenInPlace)
{
  for (qint32 code : {kFormatInt16BE, kFormatInt24BE}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << std::hex << code << " " << channels << " ch");
      const TSamplePattern pattern(code, channels, true, 48000);
      // At none of these depths and channel counts do 777 frames fill whole blocks of 128 bytes
      // (16-bit mono takes 1554), so a frame count that took in the padding would show.
      const TChannels samples = MakeSine(channels, 777, 48000);
      const QString path = Write(QStringLiteral("w-%1-%2.sd2").arg(code).arg(channels), pattern, samples);
      const std::unique_ptr<TAudioFile> file = OpenAudio(path);
      ASSERT_TRUE(file);
      EXPECT_FALSE(file->IsCachedCopy());
      EXPECT_EQ(file->GetFormatCode(), code);
      EXPECT_EQ(file->GetFileType().type, kSd2TypeCode);
      ASSERT_EQ(file->GetFrameCount(), 777);
      const TChannels read = ReadAllFrames(*file);
      // One quantization step, the most a sample may move: 2^-15 for 16 bits, 2^-23 for 24.
      const double step = std::ldexp(1.0, 1 - SampleBitsOfCode(code));
      for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < samples[0].size(); ++i)
          ASSERT_NEAR(read[size_t(c)][i], samples[size_t(c)][i], step) << i;
    }
  }
}

TEST_F(Sd2Format, DamagedFilesAreRefusedOrReadWithinThemselves)
{
  OpenMutations(TTestEnvironment::ReadFile(Write(QStringLiteral("seed.sd2"),
                                                 TSamplePattern(kFormatInt16BE, 2, true, 44100),
                                                 MakeSine(2, 100, 44100))),
                QStringLiteral("sd2"));
}

// A file of one-byte samples (as other writers make them) is refused by
// name as a variant the format does not read, never offered as headerless
// audio.
TEST_F(Sd2Format, AFileOfOneByteSamplesIsRefusedByName)
{
  QByteArray bytes = TTestEnvironment::ReadFile(Write(
      QStringLiteral("bytes.sd2"), TSamplePattern(kFormatInt16BE, 1, true, 8000), MakeSine(1, 1000, 8000)));
  const int fork = 128 + 2048; // the 2000 bytes of samples padded to 128
  // Makes sure that the byte about to change is the sample size; if the layout moved, the test
  // stops here instead of damaging something else.
  ASSERT_EQ(bytes.mid(fork + 261, 1), QByteArray("2"));
  bytes[fork + 261] = '1';
  const QString path = WriteTestFile(QStringLiteral("bytes.sd2"), bytes);
  // Both recorders must exist before the file is opened, since they note what is asked and shown
  // during the call.
  THeaderlessQuestions headerless;
  TRecordedMessages messages;
  const TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = TFileName(path)});
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.Error().text, UnsupportedForReadingText(TFileName(path)));
  EXPECT_EQ(headerless.asked, 0) << "not offered as headerless audio";
  EXPECT_TRUE(messages.Shown().empty());
}

} // namespace
