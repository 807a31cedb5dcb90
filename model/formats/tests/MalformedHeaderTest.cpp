// Broken and garbled headers of every format give a clear error, never a
// crash or a read outside the file.
#include "foundation/core/TException.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/tests/FormatTestSupport.h"
#include "model/formats/tests/WaveFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <random>

namespace {

// The message of opening the bytes under the name: empty when the file
// opens, "(silent)" for a silent failure.
QString OpenError(const QString& name, const QByteArray& bytes, std::unique_ptr<TAudioFile>* opened = nullptr)
{
  const QString path = WriteTestFile(name, bytes);
  auto file = std::make_unique<TAudioFile>();
  // Open can leave an allocated wave format here and still throw, so the pointer starts null and
  // is freed on the error path, where freeing null does nothing. On success it goes to the file
  // instead.
  void* waveFormat = nullptr;
  try {
    file->Open(TFileName(path), false, &waveFormat, nullptr, 0, nullptr);
  } catch (const TException& error) {
    free(waveFormat);
    return error.IsSilent() ? QStringLiteral("(silent)") : error.GetMessage();
  }
  file->SetWaveFormat(waveFormat);
  if (opened)
    *opened = std::move(file);
  return QString();
}

// Two channels of 16 bits, so 4 bytes per frame.
QByteArray Fmt16()
{
  return RawChunk("fmt ", FmtPayload(1, 2, 44100, 16));
}

// Whatever opened must describe samples inside the file, and reading them
// all must work.
void CheckOpenedFile(const QString& path)
{
  // A refusal is an acceptable outcome here: the failed result becomes null and the check ends
  // without a failure.
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
  if (!file)
    return;
  const int64_t size = QFileInfo(path).size();
  // The ASSERT macros return from this function only, which is why it must be void. The mutation
  // loop notices their failures through HasFailure.
  ASSERT_GE(file->GetFrameCount(), 0);
  ASSERT_GT(file->GetChannelCount(), 0);
  // The end of the last frame may touch the end of the file but not pass it: with a data offset of
  // 44 and 20 frames of 4 bytes, the file needs at least 124 bytes.
  ASSERT_LE(file->GetDataOffset() + file->GetFrameCount() * file->GetBytesPerFrame(), size);
  if (file->GetFrameCount() > 0 && file->GetFrameCount() < 1000000)
    ReadAllFrames(*file, 4096);
}

} // namespace

TEST(MalformedHeaders, TableOfBrokenWaveFiles)
{
  const QString unknown = QStringLiteral("The file cannot be opened.");
  const QByteArray data = RawChunk("data", PcmData(10));
  struct TCase
  {
    const char* what;
    QByteArray bytes;
    QString message; // a prefix of the expected message
  };
  // In the row with the cut fmt chunk, the chunk claims 40 bytes but the whole file keeps only 40:
  // 12 of RIFF header and 8 of chunk header leave 20 for the payload.
  const TCase cases[] = {
      {"RIFF only", QByteArray("RIFF", 4) + QByteArray(24, '\0'), MalformedWaveText()},
      {"no fmt", WaveFile(data), MalformedWaveText()},
      {"no data", WaveFile(Fmt16()), MalformedWaveText()},
      {"data before fmt", WaveFile(data + Fmt16()), MalformedWaveText()},
      {"fmt of 14 bytes", WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16).left(14)) + data),
       CorruptedDataText()},
      {"fmt cut by the end of the file", WaveFile(RawChunk("fmt ", QByteArray(40, '\0'))).left(40),
       CorruptedDataText()},
      {"zero channels", WaveFile(RawChunk("fmt ", FmtPayload(1, 0, 44100, 16)) + data), MalformedWaveText()},
      {"zero rate", WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 0, 16)) + data), CorruptedDataText()},
      {"zero bits", WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 0)) + data),
       UnrecognisedFormatText(TFileName())},
      {"100 channels", WaveFile(RawChunk("fmt ", FmtPayload(1, 100, 44100, 16)) + data),
       UnrecognisedFormatText(TFileName())},
      {"MPEG layer 3 value",
       WaveFile(RawChunk("fmt ", FmtPayload(0x50, 2, 44100, 0) + U16(22) + U16(3)) + data),
       UnrecognisedFormatText(TFileName())},
      {"binary id before the audio", WaveFile(QByteArray("\x01\x02\x03\x04\0\0\0\0", 8) + Fmt16() + data),
       CorruptedDataText()},
      {"chunk past the RIFF end before the audio", WaveFile(Fmt16() + RawChunk("LIST", "INFO", 5000) + data),
       CorruptedDataText()},
      {"data chunk before its fmt overruns", WaveFile(data, -2), MalformedWaveText()},
      {"compressed data without a decoder",
       WaveFile(RawChunk("fmt ", FmtPayload(0x55, 2, 44100, 0) + U16(0)) + data), QString()},
      {"short", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), unknown},
  };
  TRecordedMessages messages;
  for (const TCase& c : cases) {
    const QString message = OpenError(QStringLiteral("broken.wav"), c.bytes);
    // A row with an empty message only has to return from OpenError; its result is not compared.
    if (c.message.isEmpty())
      continue;
    // Unrecognised-format texts name the file: compare up to the name.
    const QString expected = c.message.left(
        c.message.indexOf(QLatin1Char('(')) > 0 ? c.message.indexOf(QLatin1Char('(')) : c.message.size());
    // A text without a parenthesis is compared whole, because indexOf then gives -1. A file that
    // opened by mistake fails here too, as its empty message cannot start with the expected text.
    EXPECT_TRUE(message.startsWith(expected)) << c.what << ": " << message.toStdString();
  }
  // Compressed data opens its header but is not read in place without a
  // decoder.
  const QString mp3 = WriteTestFile(
      QStringLiteral("mp3.wav"), WaveFile(RawChunk("fmt ", FmtPayload(0x55, 2, 44100, 0) + U16(0)) + data));
  EXPECT_EQ(TAudioFile::OpenOrDecode({.name = TFileName(mp3)}).ValueOr(nullptr), nullptr);
}

TEST(MalformedHeaders, ShortChunksAreNeverReadPastTheirEnd)
{
  // Chunks shorter than their fixed layouts are ignored.
  const QByteArray bytes = WaveFile(
      Fmt16() + RawChunk("fact", "ab") + RawChunk("inst", "abc") + RawChunk("smpl", QByteArray(20, 'x')) +
      RawChunk("smpl", QByteArray(36, '\0').replace(28, 4, U32(1000))) + RawChunk("data", PcmData(10)));
  std::unique_ptr<TAudioFile> file;
  EXPECT_EQ(OpenError(QStringLiteral("short-chunks.wav"), bytes, &file), QString());
  ASSERT_TRUE(file);
  // Two bytes cannot hold the 32-bit count of a fact chunk, so the 10 has to come from the audio
  // data itself.
  EXPECT_EQ(file->GetFactFrameCount(), 10);
  // The 20-byte smpl chunk is passed over and the 36-byte one after it is taken. Its loop count,
  // at offset 28, says 1000, but the chunk ends where the first loop would begin.
  ASSERT_TRUE(file->GetSamplerInfo());
  EXPECT_FALSE(file->GetSamplerInfo()->loops[0].IsActive()); // 1000 loops claimed, none there
}

TEST(MalformedHeaders, TableOfBrokenAuFiles)
{
  const QByteArray data(64, '\x01');
  struct TCase
  {
    QByteArray bytes;
    QString message;
  };
  // The header fields are data offset, data size, encoding, rate and channels. With 64 bytes of
  // data after a 24-byte header the file has 88 bytes, so an offset of 200 or a size of 65 runs
  // past the end, and an offset of 8 points into the header. In the last row 0x7FFFFFF0 + 64 gives
  // 0x80000030, which no longer fits a signed 32-bit sum.
  const TCase cases[] = {
      {AuFile(24, -2, 3, 8000, 1, data), NoDataText()},
      // Of unknown size (all bits set), but the data would start past the end.
      {QByteArray(".snd") + Be32(200) + Be32(0xFFFFFFFF) + Be32(3) + Be32(8000) + Be32(1) + data,
       CorruptedDataText()},
      {AuFile(24, 65, 3, 8000, 1, data), CorruptedDataText()},
      {AuFile(8, 4, 3, 8000, 1, data), CorruptedDataText()},
      {AuFile(24, 64, 3, -5, 1, data), CorruptedDataText()},
      {AuFile(24, 64, 3, 8000, -1, data), CorruptedDataText()},
      {AuFile(24, 64, 4, 8000, 7, data),
       UnsupportedForReadingText(TFileName(QDir(TestFolder()).filePath(QStringLiteral("broken.au"))))},
      {QByteArray(".snd") + Be32(0x7FFFFFF0) + Be32(64) + Be32(3) + Be32(8000) + Be32(1) + data,
       CorruptedDataText()},
  };
  // Messages are compared in full here, so the row whose text names the file needs the same folder
  // and name that OpenError writes to.
  for (const TCase& c : cases)
    EXPECT_EQ(OpenError(QStringLiteral("broken.au"), c.bytes), c.message)
        << c.bytes.left(24).toHex().constData();
}

TEST(MalformedHeaders, SeededMutationsOfValidFiles)
{
  // Three channels of 3 bytes make 9 bytes per frame, so the 180 bytes are 20 frames.
  QByteArray extensible = WaveFile(RawChunk("fmt ", ExtensiblePayload(3, 48000, 24, 24, 7, 1)) +
                                   RawChunk("data", QByteArray(3 * 3 * 20, '\x05')));
  // The smpl chunk has room for exactly the one loop it claims: 36 fixed bytes and 24 for the loop
  // make 60. The LIST payload needs its explicit length of 14 because the literal contains zero
  // bytes.
  QByteArray rich = WaveFile(
      Fmt16() + RawChunk("fact", U32(10)) + RawChunk("LIST", QByteArray("INFOINAM\2\0\0\0x\0", 14)) +
      RawChunk("smpl", QByteArray(60, '\0').replace(28, 4, U32(1))) + RawChunk("inst", "abcdefg") +
      RawChunk("bext", QByteArray(610, 'b')) + RawChunk("data", PcmData(20)) + RawChunk("id3 ", "tagtag"));
  // The order is tied to the file names chosen below: indexes 0 to 3 are written as .wav, 4 and 5
  // as .au, and 6 as .aif. A seed added or moved needs that choice changed with it.
  const QByteArray seeds[] = {SimpleWave(20),
                              extensible,
                              rich,
                              WaveFile(RawChunk("fmt ", FmtPayload(3, 1, 8000, 32) + U16(0)) +
                                       RawChunk("data", QByteArray(80, '\0'))),
                              AuFile(24, 80, 3, 8000, 2, QByteArray(80, '\x02')),
                              AuFile(32, 40, 1, 8000, 1, QByteArray(40, '\x7f')),
                              TTestEnvironment::ReadFile(WriteAudioFile(
                                  QStringLiteral("seed.aif"), kFileTypeAiff,
                                  TSamplePattern(kFormatInt16BE, 2, true, 44100), MakeSine(2, 30, 44100)))};
  // The fixed seed repeats the same number sequence on each run, so a failing round comes back
  // when the same build runs again.
  std::mt19937 random(20261221);
  TRecordedMessages messages; // tolerated headers warn
  int opened = 0;
  const int rounds = 3000;
  for (int round = 0; round < rounds; ++round) {
    const QByteArray& seed = seeds[round % std::size(seeds)];
    // The edits work on a copy, since the same seed serves every seventh round.
    QByteArray bytes = seed;
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits; ++e) {
      switch (random() % 5) {
      case 0: // a random byte
        bytes[int(random() % bytes.size())] = char(random());
        break;
      case 1: // a size field made huge or small
      {
        const int at = int(random() % std::max(1, int(bytes.size()) - 4)) & ~3;
        // The value is stored little-endian, as RIFF sizes are. In the big-endian .au and .aif
        // seeds a 7 becomes the bytes 07 00 00 00 and reads as 0x07000000, so a small value turns
        // huge there.
        const quint32 values[] = {0, 1, 7, 0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFF8, quint32(random())};
        qToLittleEndian<quint32>(values[random() % std::size(values)], bytes.data() + at);
        break;
      }
      case 2: // cut the file
        // The added 1 keeps at least one byte, which the edits that take a remainder by the size
        // depend on.
        bytes.truncate(int(random() % bytes.size()) + 1);
        break;
      case 3: // flip a bit in the first 64 bytes
      {
        const int at = int(random() % std::min(64, int(bytes.size())));
        bytes[at] = char(bytes.at(at) ^ char(1 << (random() % 8)));
      } break;
      default: // insert garbage
        // Puts in 0 to 8 copies of one byte. Everything behind them shifts, while the size and
        // offset fields keep their old values.
        bytes.insert(int(random() % bytes.size()), QByteArray(int(random() % 9), char(random())));
        break;
      }
      if (bytes.isEmpty())
        bytes = seed.left(1);
    }
    const QString name = QStringLiteral("mutant%1")
                             .arg(round % std::size(seeds) == 6   ? QStringLiteral(".aif")
                                  : round % std::size(seeds) >= 4 ? QStringLiteral(".au")
                                                                  : QStringLiteral(".wav"));
    const QString message = OpenError(name, bytes);
    if (message.isEmpty()) {
      ++opened;
      // The bytes are written again to get the path, and the file is opened afresh through
      // OpenOrDecode, a different entry point from the Open call in OpenError.
      CheckOpenedFile(WriteTestFile(name, bytes));
    }
    // Stops at the first bad round and prints its bytes, so the mutant can be rebuilt without
    // replaying the rounds before it.
    if (HasFailure()) {
      ADD_FAILURE() << "round " << round << ": " << bytes.toHex().constData();
      break;
    }
  }
  // The mutations leave a share of the files readable.
  EXPECT_GT(opened, rounds / 20);
  // At least one mutant must be refused, and more than 3000 / 20 = 150 must open. Otherwise the
  // rounds would exercise only one of the two outcomes.
  EXPECT_LT(opened, rounds);
}
