/*
 * Checks reading and writing of RIFF wave files down to single header bytes. Most tests assemble a
 * file from raw chunks, open it and compare what the reader reports; others let the writer create
 * a file and look at fixed offsets in its bytes. Files are opened by two routes: OpenWave goes
 * through the general opening, while ReadError and some tests call the wave reader directly to get
 * its exception or its format record. Writing tests follow a fixed order: create, open again,
 * write the audio, then finish the header, which fills in the sizes. Some tests change the shared
 * audio file preferences and set them back at their end.
 */
#include "model/formats/RiffWave.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "model/file/EAudioFileType.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/tests/FormatTestSupport.h"
#include "model/formats/tests/WaveFixtures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Any failure to open becomes null and its message is lost, so callers test the pointer first.
// Tests that need the message use ReadError. The caller owns the file.
std::unique_ptr<TAudioFile> OpenWave(const QString& path)
{
  return std::unique_ptr<TAudioFile>(TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr));
}

// The message the reader throws for the bytes, empty when it opens.
QString ReadError(const QByteArray& bytes, bool requirePcm = false)
{
  const QString path = WriteTestFile(QStringLiteral("error.wav"), bytes);
  TAudioFile file;
  // The reader may allocate this record before it throws, so it is freed on both ways out. It
  // starts as null, which free accepts, in case the reader never gets that far.
  void* waveFormat = nullptr;
  try {
    Riff::OpenWaveFile(file, TFileName(path), requirePcm, &waveFormat, false, false, nullptr);
  } catch (const TException& error) {
    free(waveFormat);
    // A silent error gets a text of its own, because an empty string already stands for a file
    // that opened.
    return error.IsSilent() ? QStringLiteral("(silent)") : error.GetMessage();
  }
  free(waveFormat);
  return QString();
}

// Reads just the first bytes, which matters for the test whose file is 4 GiB long. A file that
// cannot be opened gives an empty array.
QByteArray HeaderOf(const QString& path, int bytes)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

TEST(RiffWave, WrittenFormatRecordsByPattern)
{
  struct TCase
  {
    int32_t code;
    int channels;
    int fmtSize;
    quint16 tag;
    quint16 bitsField;
    quint16 validBits;
    quint32 mask;
  };
  // One or two channels get a short record: 16 bytes for integer PCM, 18 for float, u-law and
  // A-law. More than two channels, or bits that leave part of their bytes unused, need the 40-byte
  // extensible record with tag 0xFFFE. Valid bits and mask of 0 stand for fields that the short
  // records do not have.
  const TCase cases[] = {
      {kFormatInt16LE, 2, 16, 1, 16, 0, 0},
      {kFormatFloat32LE, 1, 18, 3, 32, 0, 0},
      {kFormatUlaw8, 1, 18, 7, 8, 0, 0},
      {kFormatAlaw8, 2, 18, 6, 8, 0, 0},
      {kFormatInt24LE, 3, 40, 0xFFFE, 24, 24, 0x7},
      {kFormatInt16LE, 6, 40, 0xFFFE, 16, 16, 0x3F},
      {kFormatFloat32LE, 4, 40, 0xFFFE, 32, 32, 0x33},
      {kFormatInt20LE, 8, 40, 0xFFFE, 24, 20, 0xFF},
      // Bits that do not fill their bytes are always extensible.
      {kFormatInt20LE, 1, 40, 0xFFFE, 24, 20, 0x4},
      {kFormatInt20LE, 2, 40, 0xFFFE, 24, 20, 0x3},
      {kFormatInt24In32LE, 2, 40, 0xFFFE, 32, 24, 0x3},
  };
  for (const TCase& c : cases) {
    const TSamplePattern pattern(c.code, c.channels, true, 48000);
    const QString path =
        WriteAudioFile(QStringLiteral("format.wav"), kFileTypeWave, pattern, MakeSine(c.channels, 10, 48000));
    const QByteArray bytes = TTestEnvironment::ReadFile(path);
    // The RIFF header takes 12 bytes, so the format chunk starts at 12, its size is at 16 and its
    // payload at 20. All offsets below count from the start of the file: the tag at 20, the frame
    // size at 32 and the bits at 34.
    ASSERT_EQ(bytes.mid(12, 4), QByteArray("fmt ")) << c.code;
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 16), quint32(c.fmtSize)) << c.code;
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 20), c.tag) << c.code;
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 34), c.bitsField) << c.code;
    // The frame size follows the container bits, not the valid ones: 8 channels of 20-bit audio
    // take 8 * 24 / 8 = 24 bytes.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 32), c.channels * c.bitsField / 8) << c.code;
    // In a 16-byte record the next chunk begins at offset 36, so the bytes at 38 and 40 mean
    // something else there.
    if (c.fmtSize == 40) {
      // The valid bits are the real bit depth, never 0.
      EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 38), c.validBits) << c.code;
      EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 40), c.mask) << c.code;
    }
    auto file = OpenWave(path);
    ASSERT_TRUE(file) << c.code;
    EXPECT_EQ(file->GetChannelCount(), c.channels);
    EXPECT_EQ(file->GetSampleRate(), 48000);
    EXPECT_EQ(file->GetFrameCount(), 10);
    // The reader reports the container and not the valid bits: 20-bit audio comes back as 24-bit,
    // and 24 bits in 32 as 32-bit. The other codes come back unchanged.
    EXPECT_EQ(file->GetFormatCode(), c.code == kFormatInt20LE       ? kFormatInt24LE
                                     : c.code == kFormatInt24In32LE ? kFormatInt32LE
                                                                    : c.code);
    // The RIFF size leaves out the 8 bytes of its own id and size field.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));
  }
}

// The speaker layout a file names is read beside the channels and written
// back as it was; the standard layout of the count is only for audio
// without one.
TEST(RiffWave, SpeakerLayoutsAreKept)
{
  struct TCase
  {
    int channels;
    quint32 mask;    // read from the file; 0: none
    quint32 written; // what a file written with it holds
  };
  const TCase cases[] = {
      {6, 0x60F, 0x60F},              // 5.1 with side surrounds
      {8, 0x63F, 0x63F},              // 7.1
      {4, 0x107, 0x107},              // 4.0
      {4, 0, 0x33},                   // none: quad
      {3, 0x7, 0x7},     {2, 0x3, 0}, // 0: the plain record, without a mask
      {6, 0x3, 0x3F},                 // a mask of another count is not the file's
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, mask " << c.mask);
    const QString path = WriteTestFile(
        QStringLiteral("layout.wav"),
        WaveFile(RawChunk("fmt ", ExtensiblePayload(quint16(c.channels), 48000, 16, 16, c.mask, 1)) +
                 RawChunk("data", PcmData(4, c.channels))));
    auto file = OpenWave(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetChannelCount(), c.channels);
    // A mask counts only if it names as many speakers as there are channels. 0x60F has 6 bits set
    // and is kept for 6 channels; 0x3 has 2 and is dropped, which makes the expected mask 0.
    const quint64 kept = CountBits64(c.mask) == c.channels ? c.mask : 0;
    EXPECT_EQ(file->GetSpeakerMask(), kept);
    // The file's layout does not change the channel set, which depends on the count alone even
    // where a speaker mask was kept.
    EXPECT_EQ(file->GetChannelMask(), TChannelSet::DefaultMaskForCount(c.channels)) << "channels by index";

    TMetaDataChunkList chunks;
    int64_t frames = 4;
    const QString written = QDir(TestFolder()).filePath(QStringLiteral("layout-out.wav"));
    // Hands the mask just read to the writer, as a copy of the file would. With 0 the writer falls
    // back to the standard layout: 4 channels get 0x33, and 6 get 0x3F.
    Riff::CreateWaveFile(TFileName(written), 1, chunks,
                         TSamplePattern(kFormatInt16LE, c.channels, true, 48000), frames, nullptr, nullptr,
                         nullptr, false, file->GetSpeakerMask());
    const QByteArray header = TTestEnvironment::ReadFile(written);
    // Two channels with the standard layout go into the plain record. It has no mask field, so the
    // tag at offset 20 is checked instead.
    if (c.written == 0) {
      EXPECT_EQ(qFromLittleEndian<quint16>(header.constData() + 20), 1);
    } else {
      EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 40), c.written);
    }
  }
}

TEST(RiffWave, OddChunksKeepTheirSizeAndAPadByte)
{
  TMetaDataChunkList source;
  auto odd = std::make_unique<Riff::Chunk>("abcd", 5);
  odd->payload = "12345";
  source.Append(std::move(odd));
  auto info = std::make_unique<Riff::Chunk>("LIST", 13);
  // The list payload is "INFO" plus 9 bytes, 13 in all. The fill keeps that sum right even if the
  // built chunk is shorter than 9 bytes.
  info->payload = QByteArray("INFO") + RiffMetadata::BuildChunk("x", "INAM").left(9);
  info->payload.append(QByteArray(13 - info->payload.size(), 'z'));
  source.Append(std::move(info));
  const QString path = QDir(TestFolder()).filePath(QStringLiteral("odd.wav"));
  TAudioFileCreateRequest request;
  // The request must ask for metadata, as this test depends on the source chunks being written.
  request.writeMetadata = true;
  int64_t frames = 0;
  const TSamplePattern pattern(kFormatInt16LE, 1, true, 44100);
  std::unique_ptr<TAudioFile> file(
      TAudioFile::CreateForWriting(TFileName(path), request, pattern, &source, {}, frames));
  file->OpenFile(EAudioFileKind::kUnset, TFileName(path), 0x8);
  // Three bytes of audio: the data chunk is odd too.
  ASSERT_TRUE(file->GetFile()->WriteAt(file->GetDataOffset(), "abc", 3));
  // Finishing comes after the audio is written. It is given the 3 real bytes, without the pad
  // byte.
  ASSERT_TRUE(file->FinishHeader(3));
  // Releases the file before its bytes are read back from disk.
  file.reset();

  const QByteArray bytes = TTestEnvironment::ReadFile(path);
  const int at = bytes.indexOf("abcd");
  ASSERT_GT(at, 0);
  // The size field says 5, the true length. The payload starts at +8 and its pad byte is at +13,
  // so the next chunk begins at +14 and has its size at +18.
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + at + 4), 5u);
  EXPECT_EQ(bytes.mid(at + 8, 6), QByteArray("12345\0", 6));
  EXPECT_EQ(bytes.mid(at + 14, 4), QByteArray("LIST"));
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + at + 18), 13u);
  EXPECT_EQ(bytes.size() % 2, 0);
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));

  auto reread = OpenWave(path);
  ASSERT_TRUE(reread);
  // Three bytes hold one whole 2-byte frame; the odd byte left over does not count as a frame.
  EXPECT_EQ(reread->GetFrameCount(), 1);
  Riff::Chunk* kept = Riff::FindFileChunk(*reread, "abcd");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->size, 5u);
  // The chunk's bytes are 4 of id, 4 of size, 5 of payload and 1 of padding, 14 together. The
  // literal is split because "\0" directly followed by "12" would be read as the single octal
  // escape "\012".
  EXPECT_EQ(Riff::ChunkBytes(kept), QByteArray("abcd\x05\0\0\0"
                                               "12345\0",
                                               14));
  // The INFO list moved into the metadata blob with its odd size.
  const QByteArray blob = reread->GetFileType().properties.GetMetadata();
  // The size field still holds 13. Looking up the list returns what follows the 4 bytes of "INFO",
  // so 9 bytes.
  EXPECT_EQ(qFromLittleEndian<quint32>(blob.constData() + 4), 13u);
  EXPECT_EQ(RiffMetadata::FindChunk(blob, "LIST", "INFO").size(), 9);
  EXPECT_EQ(Riff::FindFileChunk(*reread, "LIST"), nullptr);
}

TEST(RiffWave, PaddingAlignsTheAudioData)
{
  // The preference is shared with the other tests, so it is switched off again at the end.
  AudioFilePreferences().padAudioFiles = true;
  for (int channels : {1, 2, 3}) {
    const TSamplePattern pattern(kFormatInt24LE, channels, true, 44100);
    const QString path =
        WriteAudioFile(QStringLiteral("padded.wav"), kFileTypeWave, pattern, MakeSine(channels, 100, 44100));
    auto file = OpenWave(path);
    ASSERT_TRUE(file);
    // The data offset must be a multiple of both 4096 and the frame size. Mono and stereo give
    // 4096 * 3 = 12288, which the stereo frame of 6 bytes divides. Three channels give 36864, a
    // multiple of their 9-byte frame; an even count needs no extra factor here because 4096
    // already supplies the 2.
    const int unit = 4096 * 3 * (channels & 1 ? channels : 1);
    EXPECT_EQ(file->GetDataOffset() % unit, 0) << channels;
    EXPECT_EQ(file->GetFrameCount(), 100);
  }
  AudioFilePreferences().padAudioFiles = false;
}

TEST(RiffWave, AFileOverTheRiffLimitIsRefusedAndKeepsItsHeader)
{
  const TSamplePattern pattern(kFormatInt16LE, 2, true, 44100);
  const QString path =
      WriteAudioFile(QStringLiteral("big.wav"), kFileTypeWave, pattern, MakeSine(2, 10, 44100));
  // Taken while the file is still valid, to prove later that the refused finish did not touch the
  // header.
  const QByteArray before = HeaderOf(path, 64);
  auto file = OpenWave(path);
  ASSERT_TRUE(file);
  file->CloseFiles(false);
  file->OpenFile(EAudioFileKind::kUnset, TFileName(path), 0x8);
  // 0x100000000 is one more than a 32-bit size field can hold as its largest value.
  file->GetFile()->AdjustSizeOfFile(0x100000000ll); // sparse: no disk space is used
  try {
    // The length covers everything from the data offset to the end of the file. The call has to
    // throw; returning normally is counted as a failure on the next line.
    file->FinishHeader(0x100000000ll - file->GetDataOffset());
    ADD_FAILURE() << "a file of 4 GiB was finished";
  } catch (const TException& error) {
    EXPECT_EQ(error.GetMessage(), FileTooLargeText());
    EXPECT_TRUE(error.GetMessage().contains(QStringLiteral("4 Gigabytes")));
  }
  // The file object goes first, so that the comparison also covers anything done while closing.
  file.reset();
  EXPECT_EQ(HeaderOf(path, 64), before);
  // Removes the file at once, since its nominal size is 4 GiB.
  TFile::Delete(TFileName(path));
}

TEST(RiffWave, FactChunkIsPatchedWhenFinished)
{
  const QString path = QDir(TestFolder()).filePath(QStringLiteral("fact.wav"));
  TAudioFileCreateRequest request;
  request.writeMetadata = true;
  request.formatId = kFileTypeUlaw;
  int64_t frames = 0;
  const TSamplePattern pattern(kFormatUlaw8, 1, true, 8000);
  std::unique_ptr<TAudioFile> file(
      TAudioFile::CreateForWriting(TFileName(path), request, pattern, nullptr, {}, frames));
  // The position is above 0 only if the writer put a sample count into the header; it is used as a
  // file offset below.
  ASSERT_GT(file->GetSampleCountPosition(), 0);
  file->OpenFile(EAudioFileKind::kUnset, TFileName(path), 0x8);
  ASSERT_TRUE(file->GetFile()->WriteAt(file->GetDataOffset(), QByteArray(800, 'x').constData(), 800));
  // Mono u-law has one byte per frame, so 800 bytes are also 800 samples. The byte length and the
  // sample count are passed separately and land in two different fields.
  ASSERT_TRUE(file->FinishHeader(800, 800));
  const QByteArray bytes = TTestEnvironment::ReadFile(path);
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + file->GetSampleCountPosition()), 800u);
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + file->GetDataLengthPosition()), 800u);
}

// A unity note is a MIDI note: a stored value past 127 (up to the largest
// 32-bit one) reads as 127, and a detune of 51 or more rounds up only where
// a higher note exists.
TEST(RiffWave, AUnityNotePastTheHighestNoteReadsAsTheHighest)
{
  struct TCase
  {
    quint32 note;
    quint32 fraction;
    int expectedNote;
    int expectedDetune;
  };
  // The fraction is a part of a semitone in units of 1 / 2^32. 2190433272 is 0.51 of one, so 51
  // cents: above note 126 that becomes 127 with 51 - 100 = -49, but at 127 there is no higher note
  // and 51 stays. The largest fraction rounds to 100.
  const TCase cases[] = {
      {0x7FFFFFFFu, 2190433272u, 127, 51},
      {0xFFFFFFFFu, 0, 127, 0},
      {127, 0xFFFFFFFFu, 127, 100},
      {126, 2190433272u, 127, -49},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.note);
    // Nine 32-bit fields make up the fixed part of the chunk. The third is the sample period in
    // nanoseconds, 10^9 / 44100 cut to 22675; the fourth and fifth are the note and its fraction,
    // and the eighth is the loop count, here 0.
    const QByteArray smpl =
        U32(0) + U32(0) + U32(22675) + U32(c.note) + U32(c.fraction) + U32(0) + U32(0) + U32(0) + U32(0);
    const QByteArray bytes = WaveFile(RawChunk("fmt ", FmtPayload(1, 1, 44100, 16)) + RawChunk("smpl", smpl) +
                                      RawChunk("data", PcmData(10, 1)));
    auto file = OpenWave(WriteTestFile(QStringLiteral("note.wav"), bytes));
    ASSERT_TRUE(file);
    const auto info = file->GetSamplerInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->baseNote, c.expectedNote);
    EXPECT_EQ(info->detune, c.expectedDetune);
  }
}

TEST(RiffWave, SamplerChunksRoundTrip)
{
  struct TCase
  {
    quint32 fraction;
    int note;
    int expectedNote;
    int expectedDetune;
  };
  // Exactly half a semitone, 50 cents, stays with its note. 0.512 gives 51 cents, which is past
  // the middle, so note 60 becomes 61 with a detune of 51 - 100 = -49.
  const TCase cases[] = {
      {0x80000000u, 60, 60, 50},
      {quint32(0.512 * 4294967296.0), 60, 61, -49},
      {0, 72, 72, 0},
  };
  for (const TCase& c : cases) {
    QByteArray smpl = U32(0) + U32(0) + U32(22675) + U32(quint32(c.note)) + U32(c.fraction) + U32(0) +
                      U32(0) + U32(2) + U32(0);
    // Each loop takes 24 bytes: id, type, start, end, fraction and play count. The end in the file
    // is the last frame played, so 199 is read as the exclusive end 200. The play count is read as
    // one less: 0, which means endless, becomes -1, and 3 becomes 2.
    smpl += U32(0) + U32(0) + U32(100) + U32(199) + U32(0) + U32(0); // play count 0
    smpl += U32(1) + U32(0) + U32(300) + U32(399) + U32(0) + U32(3); // play count 3
    // In order: note 60, fine tune 0, gain 0xfd = -3, lowest and highest note, lowest and highest
    // velocity. The note here is 60 in all cases while the expected note goes up to 72, so the
    // sampler chunk wins where both exist.
    const QByteArray inst = QByteArray("\x3c\x00\xfd\x10\x60\x05\x70", 7);
    const QByteArray bytes = WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) + RawChunk("smpl", smpl) +
                                      RawChunk("inst", inst) + RawChunk("data", PcmData(10)));
    auto file = OpenWave(WriteTestFile(QStringLiteral("smpl.wav"), bytes));
    ASSERT_TRUE(file);
    const auto info = file->GetSamplerInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->baseNote, c.expectedNote);
    EXPECT_EQ(info->detune, c.expectedDetune);
    EXPECT_EQ(info->loops[0].start, 100);
    EXPECT_EQ(info->loops[0].end, 200);
    EXPECT_EQ(info->loops[0].extra, -1);
    EXPECT_EQ(info->loops[1].extra, 2);
    EXPECT_EQ(info->gain, -3);
    EXPECT_EQ(info->lowNote, 0x10);
    EXPECT_EQ(info->highVelocity, 0x70);
    // Sampler chunks are not kept as plain chunks.
    EXPECT_EQ(Riff::FindFileChunk(*file, "smpl"), nullptr);

    // The result has a fixed order, the sampler chunk first and the instrument chunk second, and
    // each entry includes its 8-byte header.
    const QList<QByteArray> built = Riff::BuildSamplerChunks(info.get(), 44100);
    ASSERT_EQ(built.size(), 2);
    const QByteArray& out = built[0];
    EXPECT_EQ(out.left(4), QByteArray("smpl"));
    EXPECT_EQ(qFromLittleEndian<quint32>(out.constData() + 8 + 8), 22675u);
    // The fraction in this chunk cannot be negative, so the writer goes back to the lower note: 61
    // with -49 is stored as 60 again, not as the rounded note.
    EXPECT_EQ(qFromLittleEndian<quint32>(out.constData() + 8 + 12), quint32(c.note));
    // The loops start after the 8-byte header and the 36 fixed bytes, the second one 24 bytes
    // later at 60. Within a loop the end is at +12, inclusive again as 199, and the play count at
    // +20.
    EXPECT_EQ(qFromLittleEndian<quint32>(out.constData() + 8 + 36 + 12), 199u);
    EXPECT_EQ(qFromLittleEndian<quint32>(out.constData() + 8 + 36 + 20), 0u);
    EXPECT_EQ(qFromLittleEndian<quint32>(out.constData() + 8 + 60 + 20), 2u);
    // The instrument chunk's note with its signed fine tune.
    EXPECT_EQ(built[1], QByteArray("inst\x07\0\0\0", 8) + QByteArray(1, char(c.expectedNote)) +
                            QByteArray(1, char(c.expectedDetune)) + QByteArray("\xfd\x10\x60\x05\x70\0", 6));
  }
  EXPECT_TRUE(Riff::BuildSamplerChunks(nullptr, 44100).isEmpty());
}

// Without a sampler chunk the instrument chunk gives the key: its note and
// its signed fine tune.
TEST(RiffWave, AnInstrumentChunkAloneGivesTheKey)
{
  // The second byte is signed: 0xf4 is 244 - 256 = -12 cents. The first is note 0x40 = 64.
  const QByteArray inst("\x40\xf4\x00\x20\x50\x01\x7f", 7);
  const QByteArray bytes = WaveFile(RawChunk("fmt ", FmtPayload(1, 1, 44100, 16)) + RawChunk("inst", inst) +
                                    RawChunk("data", PcmData(10, 1)));
  auto file = OpenWave(WriteTestFile(QStringLiteral("inst-only.wav"), bytes));
  ASSERT_TRUE(file);
  const auto info = file->GetSamplerInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->baseNote, 64);
  EXPECT_EQ(info->detune, -12);
  EXPECT_EQ(info->lowNote, 0x20);
  EXPECT_EQ(info->highNote, 0x50);
  const QList<QByteArray> built = Riff::BuildSamplerChunks(info.get(), 44100);
  // Both chunks are built although the file had only one of them. The instrument payload must come
  // back byte for byte, without its header and pad byte.
  ASSERT_EQ(built.size(), 2);
  EXPECT_EQ(built[1].mid(8, 7), inst);
}

// The reader answers chunk headers from one read of the file's head: its
// own of 4 KiB, or the 32 KiB identification read when it opens the file
// (which it then reads on from). A file reads alike both ways wherever its
// chunks lie against the end of either head (inside, across, past it) and
// however short the file is.
TEST(RiffWave, ChunksReadAlikeWhereverTheyLie)
{
  const QByteArray kept("kept payload of thirty bytes..", 30);
  struct TCase
  {
    const char* name;
    int junk;   // bytes of JUNK payload before "fmt ", past the end of a head
    int frames; // of the data chunk
  };
  // The JUNK payload starts at 20, after 12 bytes of RIFF header and 8 of its own. With a head of
  // 4096 and -24 it is 4072 bytes long, so "fmt " starts at 4092: its id is inside the head and
  // its size field outside. With -32 it starts at 4088, and 4 of its 16 payload bytes are inside.
  const TCase cases[] = {
      {"all within the head", -4000, 800},
      {"fmt header across its end", -12 - 8 - 4, 100},
      {"fmt payload across its end", -12 - 8 - 12, 100},
      {"fmt and data past it", 2000, 100},
      {"data across its end", -200, 400},
  };
  for (int head : {4096, 32768}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(head));
      const QByteArray bytes = WaveFile(RawChunk("JUNK", QByteArray(head + c.junk, 'j')) +
                                        RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) +
                                        RawChunk("abcd", kept) + RawChunk("data", PcmData(c.frames)));
      const QString path = WriteTestFile(QStringLiteral("placed.wav"), bytes);
      // One file object goes to the wave reader directly, the other is opened through the general
      // route that identifies the file first. The same checks then run on both.
      TAudioFile own;
      Riff::OpenWaveFile(own, TFileName(path), false, nullptr, false, false, nullptr);
      auto opened = OpenWave(path);
      ASSERT_TRUE(opened);
      for (TAudioFile* file : {&own, opened.get()}) {
        EXPECT_EQ(file->GetChannelCount(), 2);
        EXPECT_EQ(file->GetSampleRate(), 44100);
        EXPECT_EQ(file->GetFrameCount(), c.frames);
        // Searching for "data" is reliable because neither the filler of 'j' nor the kept payload
        // contains that word.
        EXPECT_EQ(file->GetDataOffset(), bytes.indexOf("data") + 8);
        const Riff::Chunk* chunk = Riff::FindFileChunk(*file, "abcd");
        // The chunk may be in the file's list or in the metadata blob. Either place is accepted,
        // as long as its bytes are unchanged.
        EXPECT_EQ(chunk ? Riff::ChunkBytes(chunk) : file->GetFileType().properties.GetMetadata(),
                  RawChunk("abcd", kept));
      }
    }
  }
  // Shorter than either head.
  const QString path = WriteTestFile(QStringLiteral("short.wav"), SimpleWave(3));
  TAudioFile own;
  Riff::OpenWaveFile(own, TFileName(path), false, nullptr, false, false, nullptr);
  EXPECT_EQ(own.GetFrameCount(), 3);
  auto opened = OpenWave(path);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetFrameCount(), 3);
}

// A chunk that claims far more than the file holds keeps only the bytes the
// file holds; a "smpl" play count beyond the signed range reads as the
// largest count. Neither overflows nor takes memory the file does not hold.
TEST(RiffWave, ClaimsBeyondTheFileAreCutToIt)
{
  // 100 MiB. It is passed both as the chunk's size and as an addition to the RIFF size, so the two
  // claims agree and only the real length of the file can expose them.
  constexpr quint32 kClaim = 100u << 20;
  for (const char* id : {"abcd", "LIST"}) {
    const QByteArray payload = QByteArray(id) == "LIST" ? QByteArray("INFOINAM") : QByteArray("four");
    const QByteArray bytes = WaveFile(RawChunk("fmt ", FmtPayload(1, 1, 8000, 16)) +
                                          RawChunk("data", PcmData(4, 1)) + RawChunk(id, payload, kClaim),
                                      kClaim);
    auto file = OpenWave(WriteTestFile(QStringLiteral("claims.wav"), bytes));
    ASSERT_TRUE(file) << id;
    EXPECT_EQ(file->GetFrameCount(), 4) << id;
    const QByteArray blob = file->GetFileType().properties.GetMetadata();
    // Where a chunk ends up depends on its kind, so both places are handled. The kept size has to
    // be the real one: 4 bytes for "four" and 8 for "INFOINAM".
    if (Riff::Chunk* kept = Riff::FindFileChunk(*file, id)) {
      EXPECT_EQ(kept->size, quint32(payload.size())) << id;
      EXPECT_EQ(Riff::ChunkBytes(kept), RawChunk(id, payload)) << id;
    } else {
      EXPECT_EQ(blob, RawChunk(id, payload)) << id;
    }
    // A blob smaller than the whole file rules out that the claimed 100 MiB were filled in.
    EXPECT_LT(blob.size(), bytes.size()) << id;
  }

  // Counts past 0x7FFFFFFF are first cut to it and then lowered by one like any other play count,
  // so all three end as 0x7FFFFFFE.
  for (quint32 count : {0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
    QByteArray smpl = U32(0) + U32(0) + U32(22675) + U32(60) + U32(0) + U32(0) + U32(0) + U32(1) + U32(0);
    smpl += U32(0) + U32(0) + U32(100) + U32(199) + U32(0) + U32(count);
    const QByteArray bytes = WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) + RawChunk("smpl", smpl) +
                                      RawChunk("data", PcmData(10)));
    auto file = OpenWave(WriteTestFile(QStringLiteral("count.wav"), bytes));
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->GetSamplerInfo());
    EXPECT_EQ(file->GetSamplerInfo()->loops[0].extra, 0x7FFFFFFE) << count;
  }
}

TEST(RiffWave, MetadataChunksGoIntoTheBlob)
{
  const QByteArray bext(602, '\0');
  // The two LIST chunks differ only in the type at the start of their payload, which decides
  // whether they move. The "id3 " chunk lies behind the audio, so the reader has to go on past the
  // data chunk to find it.
  const QByteArray bytes =
      WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) +
               RawChunk("LIST", QByteArray("INFOINAM\2\0\0\0x\0", 14)) + RawChunk("bext", bext) +
               RawChunk("cart", "cart!") + RawChunk("JUNK", "junk") + RawChunk("LIST", "adtlxxxx") +
               RawChunk("data", PcmData(10)) + RawChunk("id3 ", "ID3tag"));
  auto file = OpenWave(WriteTestFile(QStringLiteral("meta.wav"), bytes));
  ASSERT_TRUE(file);
  const QByteArray blob = file->GetFileType().properties.GetMetadata();
  EXPECT_EQ(RiffMetadata::FindChunk(blob, "bext").size(), 602);
  EXPECT_EQ(RiffMetadata::FindChunk(blob, "cart"), QByteArray("cart!"));
  EXPECT_EQ(RiffMetadata::FindChunk(blob, "id3 "), QByteArray("ID3tag"));
  EXPECT_FALSE(RiffMetadata::FindChunk(blob, "LIST", "INFO").isEmpty());
  // Moved chunks leave the list; copied ones and the others stay.
  EXPECT_EQ(Riff::FindFileChunk(*file, "bext"), nullptr);
  // "cart" was also found in the blob above, so it exists twice: once there and once as a plain
  // chunk.
  EXPECT_NE(Riff::FindFileChunk(*file, "cart"), nullptr);
  EXPECT_NE(Riff::FindFileChunk(*file, "LIST"), nullptr); // the "adtl" list
  EXPECT_EQ(Riff::FindFileChunk(*file, "JUNK"), nullptr);
}

// The notices that opening gives the windows, while it lives.
struct TRecordedOpeningNotices
{
  // The lambda writes to this object, and the connection has no receiver object whose end would
  // cut it. The destructor must therefore disconnect, or a later notice would reach a destroyed
  // list.
  TRecordedOpeningNotices()
      : connection(QObject::connect(&TAudioFileOpeningNotices::Instance(),
                                    &TAudioFileOpeningNotices::SignalFailed,
                                    [this](const TError& notice) { notices.append(notice.text); }))
  {
  }
  ~TRecordedOpeningNotices() { QObject::disconnect(connection); }
  QMetaObject::Connection connection;
  QStringList notices;
};

TEST(RiffWave, ToleratedAndRefusedHeaders)
{
  const QByteArray fmt = RawChunk("fmt ", FmtPayload(1, 2, 44100, 16));
  const QByteArray data = RawChunk("data", PcmData(10));
  {
    // Two recorders run side by side: one for messages shown to the user, the other for notices
    // sent by signal. The reader is expected to use just the second.
    TRecordedMessages messages;
    TRecordedOpeningNotices opening;
    // The RIFF size counts 8 bytes too few: opens with the notice.
    EXPECT_EQ(ReadError(WaveFile(fmt + data, -8)), QString());
    ASSERT_EQ(opening.notices.size(), 1);
    EXPECT_TRUE(opening.notices[0].startsWith("This file has an invalid setting in its header."));
    // A data chunk that claims more than the RIFF chunk holds, before the
    // audio is known.
    EXPECT_EQ(ReadError(WaveFile(fmt + RawChunk("data", PcmData(10), 1000))), QString());
    // The total is now 2, one notice for each malformed file. The data chunk claimed 1000 bytes
    // where it has far fewer, and the file still opened.
    EXPECT_EQ(opening.notices.size(), 2);
    // With the warning off the same header is accepted without a notice, so the total stays at 2.
    // The preference is shared and is switched on again afterwards.
    AudioFilePreferences().warnOnMalformedHeader = false;
    EXPECT_EQ(ReadError(WaveFile(fmt + data, -8)), QString());
    EXPECT_EQ(opening.notices.size(), 2);
    AudioFilePreferences().warnOnMalformedHeader = true;
    EXPECT_TRUE(messages.Shown().empty()) << "the reader shows nothing itself";
  }
  // Garbage after the audio ends the walk; before it, it is an error.
  EXPECT_EQ(ReadError(WaveFile(fmt + data + QByteArray("\x01\x02\x03\x04\x05\0\0\0zzzzz", 13))), QString());
  // The id consists of control characters. In front of the format chunk nothing useful has been
  // read yet, so the reader gives up with the corrupted data message instead of stopping quietly.
  EXPECT_EQ(ReadError(WaveFile(QByteArray("\x01\x02\x03\x04\x04\0\0\0zzzz", 12) + fmt + data)),
            CorruptedDataText());
  // 32-bit float reads; 32-bit integers are read too.
  EXPECT_EQ(ReadError(WaveFile(RawChunk("fmt ", FmtPayload(3, 1, 44100, 32)) + data)), QString());
  // The second argument demands plain PCM, which 32-bit integers satisfy.
  EXPECT_EQ(ReadError(WaveFile(RawChunk("fmt ", FmtPayload(1, 1, 44100, 32)) + data), true), QString());
  // Compressed data when plain PCM is required.
  EXPECT_EQ(ReadError(WaveFile(RawChunk("fmt ", FmtPayload(0x55, 2, 44100, 0) + U16(0)) + data), true),
            QStringLiteral("This file format cannot be opened by $APP_NAME$."));
  // "OSQ " headers are skipped with their 48 bytes.
  EXPECT_EQ(ReadError(WaveFile(QByteArray("OSQ \0\0\0\0", 8) + QByteArray(48, 'q') + fmt + data)), QString());
}

TEST(RiffWave, OpeningReportsFormatIdsOfCompressedData)
{
  struct TCase
  {
    QByteArray fmt;
    int formatId;
    int32_t code;
  };
  // The format tag selects the file type. For tag 0x50 the number after the extra size selects the
  // MPEG layer: 2 gives kFileTypeMpeg2 and 4 gives kFileTypeMpeg3. An extensible record is judged
  // by the tag inside it, its last argument here: 7 is u-law, 1 integer PCM and 3 float. ADPCM and
  // MPEG report 16-bit integers as their code.
  const TCase cases[] = {
      {FmtPayload(6, 1, 8000, 8) + U16(0), kFileTypeAlaw, kFormatAlaw8},
      {FmtPayload(7, 1, 8000, 8) + U16(0), kFileTypeUlaw, kFormatUlaw8},
      {FmtPayload(2, 1, 8000, 4) + U16(0), kFileTypeMsAdpcm, kFormatInt16LE},
      {FmtPayload(0x50, 2, 44100, 0) + U16(22) + U16(2), kFileTypeMpeg2, kFormatInt16LE},
      {FmtPayload(0x50, 2, 44100, 0) + U16(22) + U16(4), kFileTypeMpeg3, kFormatInt16LE},
      {ExtensiblePayload(1, 8000, 8, 8, 4, 7), kFileTypeUlaw, kFormatUlaw8},
      {ExtensiblePayload(2, 44100, 24, 24, 3, 1), kFileTypeWave, kFormatInt24LE},
      {ExtensiblePayload(2, 44100, 32, 32, 3, 3), kFileTypeWave, kFormatFloat32LE},
  };
  for (const TCase& c : cases) {
    const QString path = WriteTestFile(QStringLiteral("tags.wav"),
                                       WaveFile(RawChunk("fmt ", c.fmt) + RawChunk("data", PcmData(4))));
    TAudioFile file;
    void* waveFormat = nullptr;
    Riff::OpenWaveFile(file, TFileName(path), false, &waveFormat, false, false, nullptr);
    EXPECT_EQ(file.GetFileType().formatId, c.formatId) << c.fmt.toHex().constData();
    EXPECT_EQ(file.GetFormatCode(), c.code) << c.fmt.toHex().constData();
    // The format record is handed out for the plain PCM cases as well as the compressed ones. It
    // belongs to the caller, who releases it with free.
    EXPECT_NE(waveFormat, nullptr);
    free(waveFormat);
  }
}

TEST(RiffWave, ChunkListHelpers)
{
  TMetaDataChunkList chunks;
  // Sets the declared size to the payload's length, so the chunks are consistent. The list takes
  // over ownership of each one.
  auto add = [&chunks](const char* id, const QByteArray& payload) {
    auto chunk = std::make_unique<Riff::Chunk>(id, uint32_t(payload.size()));
    chunk->payload = payload;
    chunks.Append(std::move(chunk));
  };
  add("smpl", "s1");
  add("LIST", "adtlxyz");
  add("inst", "i1");
  add("LIST", "INFOabc");
  add("smpl", "s2");
  add("LIST", "INF");
  // Removes both "smpl" chunks and the "inst" chunk, wherever they stand, and leaves the three
  // LIST chunks in their order.
  Riff::RemoveSamplerChunks(chunks);
  EXPECT_EQ(chunks.Count(), 3);
  QByteArray info;
  // The output gets the payload with its type but without the chunk header, and the chunk leaves
  // the list. "INF" is shorter than a type of four characters and so cannot match.
  Riff::ExtractChunks(chunks, "LIST", "INFO", &info);
  EXPECT_EQ(info, QByteArray("INFOabc"));
  EXPECT_EQ(chunks.Count(), 2); // the "adtl" list and the short one stay
  QByteArray all;
  // Without a type every remaining LIST matches. Their payloads are joined in list order with
  // nothing between them, which empties the list.
  Riff::ExtractChunks(chunks, "LIST", nullptr, &all);
  EXPECT_EQ(all, QByteArray("adtlxyzINF"));
  EXPECT_TRUE(chunks.IsEmpty());
  EXPECT_TRUE(Riff::ChunkBytes(nullptr).isEmpty());

  auto file = OpenWave(WriteTestFile(QStringLiteral("detach.wav"),
                                     WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) +
                                              RawChunk("abcd", "1234") + RawChunk("data", PcmData(4)))));
  ASSERT_TRUE(file);
  // Detaching takes the chunk out of the file's list and gives it to the caller, so a second
  // search finds nothing. The list itself still reports the wave type.
  std::unique_ptr<Riff::Chunk> detached = Riff::DetachFileChunk(*file, "abcd");
  ASSERT_TRUE(detached);
  EXPECT_EQ(detached->payload, QByteArray("1234"));
  EXPECT_EQ(Riff::FindFileChunk(*file, "abcd"), nullptr);
  EXPECT_EQ(file->GetChunks().GetFileType(), kFileTypeWave);
}
