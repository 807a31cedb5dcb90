// Writing Wave files past 4 GiB: the header a new file gets by what is known
// of its size (plain RIFF, RIFF with room for ds64, RF64), and finishing,
// which makes a file RF64 once it is past the 32-bit sizes and plain RIFF
// again below them. Files of known small size stay exactly as the writer
// without RF64 lays them out.
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "model/file/EAudioFileType.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/file/WaveSizeFields.h"
#include "model/formats/FormatMessages.h"
#include "model/formats/tests/FormatTestSupport.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr int64_t kFourGib = int64_t(1) << 32;

quint32 U32At(const QByteArray& bytes, int offset)
{
  return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint64 U64At(const QByteArray& bytes, int offset)
{
  return qFromLittleEndian<quint64>(bytes.constData() + offset);
}

QByteArray HeadOf(const QString& path, int bytes = 256)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// The preference for the time of a test.
struct TRiff64Preference
{
  explicit TRiff64Preference(bool on) { AudioFilePreferences().riff64 = on; }
  ~TRiff64Preference() { AudioFilePreferences().riff64 = true; }
};

struct TCreated
{
  std::unique_ptr<TAudioFile> file;
  QString path;
};

TCreated Create(const QString& name, const TSamplePattern& pattern, int64_t frames, bool lengthUnknown,
                int formatId = kFileTypeWave)
{
  TCreated created;
  created.path = QDir(TestFolder()).filePath(name);
  TAudioFileCreateRequest request;
  request.formatId = formatId;
  request.writeMetadata = formatId != kFileTypeWave; // the fact chunk of a-law and u-law
  request.lengthUnknown = lengthUnknown;
  created.file.reset(
      TAudioFile::CreateForWriting(TFileName(created.path), request, pattern, nullptr, {}, frames));
  return created;
}

} // namespace

TEST(Rf64Writing, TheHeaderFollowsWhatIsKnownOfTheSize)
{
  const TSamplePattern stereo16(kFormatInt16LE, 2, true, 48000);
  const int64_t plainDataOffset = 44;
  struct TCase
  {
    const char* what;
    int64_t frames;
    bool lengthUnknown;
    bool riff64;
    const char* root;
    const char* at12; // the chunk after "WAVE"
  };
  const TCase cases[] = {
      {"known, small", 1000, false, true, "RIFF", "fmt "},
      {"known, small, without RF64", 1000, false, false, "RIFF", "fmt "},
      {"unknown", 0, true, true, "RIFF", "JUNK"},
      {"unknown, without RF64", 0, true, false, "RIFF", "fmt "},
      {"known, past 4 GiB", kFourGib / 4, false, true, "RF64", "ds64"},
      {"unknown, past 4 GiB so far", kFourGib / 4, true, true, "RF64", "ds64"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TRiff64Preference preference(c.riff64);
    int64_t frames = c.frames;
    const TCreated created = Create(QStringLiteral("header.wav"), stereo16, frames, c.lengthUnknown);
    const QByteArray head = HeadOf(created.path);
    EXPECT_EQ(head.left(4), QByteArray(c.root));
    EXPECT_EQ(head.mid(12, 4), QByteArray(c.at12));
    const bool slot = std::strcmp(c.at12, "fmt ") != 0;
    const int64_t dataOffset = created.file->GetDataOffset();
    EXPECT_EQ(dataOffset, plainDataOffset + (slot ? 8 + Riff::kDs64PayloadSize : 0));
    const int64_t dataBytes = c.frames * 4;
    const int64_t expected = dataOffset + dataBytes;
    if (std::strcmp(c.root, "RF64") == 0) {
      EXPECT_EQ(U32At(head, 4), 0xFFFFFFFFu);
      EXPECT_EQ(U32At(head, 16), Riff::kDs64PayloadSize);
      EXPECT_EQ(U64At(head, 20), quint64(expected - 8));
      EXPECT_EQ(U64At(head, 28), quint64(dataBytes));
      EXPECT_EQ(U64At(head, 36), quint64(c.frames));
      EXPECT_EQ(U32At(head, 44), 0u); // no table
      EXPECT_EQ(U32At(head, int(dataOffset - 4)), 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(U32At(head, 4), quint32(expected - 8));
      EXPECT_EQ(U32At(head, int(dataOffset - 4)), quint32(dataBytes));
      if (slot) {
        EXPECT_EQ(head.mid(16, 32), QByteArray("\x1C\0\0\0", 4) + QByteArray(28, '\0'));
      }
    }
    // The file holds the header alone, and reads back as written so far.
    EXPECT_EQ(QFile(created.path).size(), dataOffset);
    if (c.frames < 1000000) {
      auto reread = OpenAudio(created.path);
      ASSERT_TRUE(reread);
      EXPECT_EQ(reread->GetChannelCount(), 2);
    }
  }

  // Files of known small size are laid out as they were before RF64: the
  // preference changes no byte of them.
  for (bool riff64 : {false, true}) {
    TRiff64Preference preference(riff64);
    const QString path =
        WriteAudioFile(riff64 ? QStringLiteral("with.wav") : QStringLiteral("without.wav"), kFileTypeWave,
                       TSamplePattern(kFormatInt24LE, 6, true, 48000), MakeSine(6, 333, 48000));
    EXPECT_EQ(HeadOf(path, 12).left(4), QByteArray("RIFF"));
  }
  EXPECT_EQ(TTestEnvironment::ReadFile(QDir(TestFolder()).filePath(QStringLiteral("with.wav"))),
            TTestEnvironment::ReadFile(QDir(TestFolder()).filePath(QStringLiteral("without.wav"))));

  // Without RF64 a file planned past 4 GiB is refused before anything is
  // written.
  TRiff64Preference off(false);
  const QString refused = QDir(TestFolder()).filePath(QStringLiteral("refused.wav"));
  try {
    int64_t frames = kFourGib / 4;
    Create(QStringLiteral("refused.wav"), stereo16, frames, false);
    ADD_FAILURE() << "a file of 4 GiB was created without RF64";
  } catch (const TException& error) {
    EXPECT_EQ(error.GetMessage(), FileTooLargeText());
  }
  EXPECT_FALSE(QFile::exists(refused));
}

// Sparse files past 4 GiB: only the header and the last frames take disk
// space where the file system allows it, so these run under the slow label.
TEST(Rf64WritingSlow, FinishingMakesRf64PastFourGibAndRiffBelow)
{
  if (qEnvironmentVariableIsEmpty("SONMIRA_SLOW_TESTS"))
    GTEST_SKIP() << "runs under the slow label";
  struct TCase
  {
    const char* what;
    int32_t code;
    int channels;
    int formatId;
    bool lengthUnknown;
    int64_t plannedFrames;
    int64_t writtenFrames;
    bool rf64;
  };
  const int64_t past16 = kFourGib / 4 + 1000; // 16-bit stereo frames past 4 GiB
  const int64_t pastAlaw = kFourGib + 1000;   // a-law mono: past 32-bit frame counts too
  const TCase cases[] = {
      {"grows past 4 GiB", kFormatInt16LE, 2, kFileTypeWave, true, 0, past16, true},
      {"planned past 4 GiB", kFormatInt16LE, 2, kFileTypeWave, false, past16, past16, true},
      {"planned past 4 GiB, ended small", kFormatInt16LE, 2, kFileTypeWave, false, past16, 1000, false},
      {"a-law with its fact chunk", kFormatAlaw8, 1, kFileTypeAlaw, true, 0, pastAlaw, true},
      {"6 channels of 24 bits", kFormatInt24LE, 6, kFileTypeWave, true, 0, kFourGib / 18 + 77, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TRecordedMessages messages;
    const TSamplePattern pattern(c.code, c.channels, true, 48000);
    TCreated created =
        Create(QStringLiteral("large.wav"), pattern, c.plannedFrames, c.lengthUnknown, c.formatId);
    const int frameBytes = pattern.GetBytesPerFrame();
    const int64_t dataBytes = c.writtenFrames * frameBytes;
    // The last frame: a byte pattern that tells the channels apart.
    QByteArray last(frameBytes, '\0');
    for (int i = 0; i < frameBytes; ++i)
      last[i] = char(0x11 * (i + 1));
    created.file->OpenFile(EAudioFileKind::kUnset, TFileName(created.path), TFile::kReadWrite);
    const int64_t dataOffset = created.file->GetDataOffset();
    ASSERT_TRUE(
        created.file->GetFile()->WriteAt(dataOffset + dataBytes - frameBytes, last.constData(), frameBytes));
    ASSERT_TRUE(created.file->FinishHeader(dataBytes, c.writtenFrames));
    created.file.reset();

    const int64_t fileSize = QFile(created.path).size();
    EXPECT_EQ(fileSize, dataOffset + dataBytes + (dataBytes & 1));
    const QByteArray head = HeadOf(created.path);
    if (c.rf64) {
      EXPECT_EQ(head.left(8), QByteArray("RF64\xFF\xFF\xFF\xFF", 8));
      EXPECT_EQ(head.mid(12, 8), QByteArray("ds64\x1C\0\0\0", 8));
      EXPECT_EQ(U64At(head, 20), quint64(fileSize - 8));
      EXPECT_EQ(U64At(head, 28), quint64(dataBytes));
      EXPECT_EQ(U64At(head, 36), quint64(c.writtenFrames));
      EXPECT_EQ(U32At(head, int(dataOffset - 4)), 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(head.left(4), QByteArray("RIFF"));
      EXPECT_EQ(U32At(head, 4), quint32(fileSize - 8));
      EXPECT_EQ(head.mid(12, 8), QByteArray("JUNK\x1C\0\0\0", 8)) << "ds64 becomes room again";
      EXPECT_EQ(U32At(head, int(dataOffset - 4)), quint32(dataBytes));
    }
    if (c.formatId != kFileTypeWave) {
      const int fact = head.indexOf("fact");
      ASSERT_GT(fact, 0);
      EXPECT_EQ(U32At(head, fact + 8),
                c.writtenFrames > 0xFFFFFFFFll ? 0xFFFFFFFFu : quint32(c.writtenFrames));
    }

    auto reread = OpenAudio(created.path);
    ASSERT_TRUE(reread);
    EXPECT_TRUE(messages.Shown().empty()) << "no warning about the header";
    EXPECT_EQ(reread->GetFrameCount(), c.writtenFrames);
    EXPECT_EQ(reread->GetFactFrameCount(), c.writtenFrames);
    EXPECT_EQ(reread->GetChannelCount(), c.channels);
    TMultiFileBuffer buffer(TMultiFileBuffer::kRead, c.channels, 4, 2, 0, 0);
    TSampleRegionRequest request;
    request.buffer = &buffer;
    request.options.Init(0x85, 65536, TFileAccessOptions::kNoLimit, 2);
    request.segmentLength = c.writtenFrames;
    request.pieceStart = c.writtenFrames - 1;
    request.pieceEnd = c.writtenFrames - 1;
    reread->RegisterSampleRegion(request, 0, false, 0);
    ASSERT_TRUE(request.framePointer);
    EXPECT_EQ(QByteArray(request.framePointer + request.offsetInPiece * frameBytes, frameBytes), last);
    reread.reset();
    QFile::remove(created.path);
  }
}
