/*
 * Checks that saving an audio file either replaces the destination completely or leaves the old
 * file as it was. A test builds a write request, feeds the writer from a generated sine or a small
 * ramp document, and then looks at the destination's bytes, the folder's file list or both. The
 * failures come from a progress callback that cancels, a source that throws, a file-size limit and
 * a path that cannot exist. Messages go to a scripted presenter, so a test can also tell whether
 * one was shown.
 */
#include "foundation/testkit/TFileSizeLimit.h"
#include "model/document/TSafeAudioFileWriter.h"

#include "foundation/core/TException.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/ISampleSource.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>
#include <limits>
#include <stdexcept>
#include <sys/resource.h>

namespace {

constexpr int kRate = 44100;

// A sine of the frame count on every channel.
TSafeAudioFileWriter::TSource Sine(int64_t total)
{
  // The position is shared through a pointer because the returned function outlives this call, and
  // copies of it must continue the same sine instead of starting again at frame 0.
  auto position = std::make_shared<int64_t>(0);
  return [position, total](float* const* channels, int64_t frames) -> int64_t {
    // Gives the rest when less than a block is left and 0 once all frames are out: with 5000 in
    // total and 3000 already given, a request for 4096 yields 2000.
    const int64_t count = std::min(frames, total - *position);
    for (int64_t i = 0; i < count; ++i)
      channels[0][i] = channels[1][i] = float(0.5 * std::sin(double(*position + i) * 0.05));
    *position += count;
    return count;
  };
}

// A stereo document whose sample at frame p is p / 8192 on the left and the
// negative on the right.
class TRampDocument : public ISampleSource
{
public:
  explicit TRampDocument(frame_t length) : m_length(length) {}
  void LockSamples() const override { m_lock.lock(); }
  void UnlockSamples() const override { m_lock.unlock(); }
  quint64 GetSourceChannelMask() const override { return 3; }
  frame_t GetSourceLength() const override { return m_length; }
  const TMarkerSequence* GetSourceMarkers() const override { return nullptr; }
  TFrameRange GetSourceSelection() const override { return {0, -1}; }
  std::unique_ptr<TReadAgent> CreateSampleReader(const TChannelSet& channels,
                                                 const TFileAccessOptions& options) override
  {
    return std::make_unique<TReadAgent>(channels, options);
  }
  int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                  const TSampleReadFlags&, const TFileAccessOptions&, int) override
  {
    // Only the first frame of the block is compared, so a block that begins before m_failAt is
    // delivered whole even when it reaches past it.
    if (position >= m_failAt)
      throw std::runtime_error("disk gone");
    // The values survive a float file exactly, since the divisor is a power of two: frame 2048
    // gives 0.25 on the left and -0.25 on the right.
    for (int c = 0; c < reader.GetChannels().GetChannelCount(); ++c)
      for (int i = 0; i < count; ++i)
        buffers[c][offset + i] = float(position + i) / 8192 * (c == 0 ? 1 : -1);
    return count;
  }

  frame_t m_length;
  frame_t m_failAt = std::numeric_limits<frame_t>::max();
  mutable QRecursiveMutex m_lock;
};

class SafeAudioFileWriterTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    m_messages = &*m_scriptedMessages;
    m_destination = TFileName(m_folder.filePath("take.wav"));
  }

  TAudioWriteRequest Request(int64_t frames) const
  {
    TAudioWriteRequest request;
    request.destination = m_destination;
    request.format.type = request.format.formatId = kFileTypeWave;
    // 16 bits on two channels make 4 bytes a frame; the size check and the file-size limit below
    // count on this.
    request.pattern = TSamplePattern(kFormatInt16LE, 2, true, kRate);
    request.frames = frames;
    return request;
  }

  // The original the tests try to save over.
  QByteArray MakeOriginal()
  {
    EXPECT_TRUE(TSafeAudioFileWriter::Write(Request(3000), Sine(3000)));
    QFile file(m_destination.qString());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  QByteArray Contents() const { return TTestEnvironment::ReadFile(m_destination.qString()); }
  // Hidden files are listed too, so a leftover whose name starts with a dot makes the comparison
  // fail.
  QStringList FolderFiles() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir m_folder;
  TFileName m_destination;
  TScopedScriptedMessages m_scriptedMessages;
  TScriptedMessagePresenter* m_messages = nullptr;
};

TEST_F(SafeAudioFileWriterTest, WritesACompleteFileInTheDestinationsPlace)
{
  const QByteArray original = MakeOriginal();
  EXPECT_EQ(original.size(), 44 + 3000 * 4);

  int reports = 0;
  ASSERT_TRUE(TSafeAudioFileWriter::Write(Request(5000), Sine(5000), [&](int64_t done, int64_t total) {
    EXPECT_EQ(total, 5000);
    // Compared before reports grows, so the calls must bring 0, one block and two blocks; 5000
    // frames take exactly three reports.
    EXPECT_EQ(done, reports * TSafeAudioFileWriter::kBlockFrames);
    ++reports;
    return true;
  }));
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"}) << "no temporary or backup file is left";

  std::unique_ptr<TAudioFile> reread(
      TAudioFile::OpenOrDecode({.name = m_destination, .frames = -1, .monoOption = false, .noDecoding = true})
          .ValueOr(nullptr));
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->GetFrameCount(), 5000);
  EXPECT_EQ(reread->GetChannelCount(), 2);
  EXPECT_TRUE(m_messages->Shown().isEmpty());
}

TEST_F(SafeAudioFileWriterTest, CancelLeavesTheOriginal)
{
  const QByteArray original = MakeOriginal();
  // The callback refuses at the first report of 10000 frames or more, so several blocks have
  // already gone through when the cancel comes.
  EXPECT_FALSE(TSafeAudioFileWriter::Write(Request(100000), Sine(100000),
                                           [](int64_t done, int64_t) { return done < 10000; }));
  EXPECT_EQ(Contents(), original);
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
  EXPECT_TRUE(m_messages->Shown().isEmpty()) << "a cancel is not an error";
}

TEST_F(SafeAudioFileWriterTest, ReadErrorLeavesTheOriginalAndIsShown)
{
  const QByteArray original = MakeOriginal();
  auto sine = Sine(100000);
  int64_t given = 0;
  m_messages->Expect(EMessageKind::kStop, "unreadable");
  EXPECT_FALSE(TSafeAudioFileWriter::Write(Request(100000), [&](float* const* channels, int64_t frames) {
    // given counts the frames handed out before this call, so the error strikes only after more
    // than 20000 of the 100000 have gone through.
    if (given > 20000)
      throw TException("The source is unreadable.");
    given += frames;
    return sine(channels, frames);
  }));
  EXPECT_EQ(Contents(), original);
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
  EXPECT_TRUE(m_messages->Unexpected().isEmpty());
}

TEST_F(SafeAudioFileWriterTest, FullDiskLeavesTheOriginal)
{
  const QByteArray original = MakeOriginal();
  // A file-size limit below the new file's size stands for a full disk.
  TStatus written;
  {
    // 200000 frames take 800000 bytes of samples, far over the 65536 allowed. The limit lives only
    // in this inner block, so the checks below run without it.
    TFileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.IsApplied());
    written = TSafeAudioFileWriter::Write(Request(200000), Sine(200000));
  }

  ASSERT_FALSE(written);
  EXPECT_TRUE(written.Error().IsDiskFull()) << written.Error().text.toStdString();
  EXPECT_TRUE(written.Error().text.contains(m_folder.filePath("take.wav")))
      << written.Error().text.toStdString();
  EXPECT_EQ(Contents(), original);
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
  EXPECT_EQ(m_messages->Shown(), QStringList()) << "the writer shows nothing; its caller does";
}

TEST_F(SafeAudioFileWriterTest, DestinationInAMissingFolderWritesNothing)
{
  TAudioWriteRequest request = Request(100);
  request.destination = TFileName(m_folder.filePath("plain/take.wav"));
  // A regular file takes the place of the folder, so nothing can be created below that path. The
  // temporary QFile closes at the end of the statement and leaves an empty file, the only one
  // expected afterwards.
  QFile(m_folder.filePath("plain")).open(QIODevice::WriteOnly);
  const TStatus written = TSafeAudioFileWriter::Write(request, Sine(100));
  ASSERT_FALSE(written);
  EXPECT_FALSE(written.Error().cancelled);
  EXPECT_TRUE(written.Error().text.contains(request.destination.qString()))
      << written.Error().text.toStdString();
  EXPECT_EQ(FolderFiles(), QStringList{"plain"});
  EXPECT_EQ(m_messages->Shown(), QStringList());
}

TEST_F(SafeAudioFileWriterTest, WritesADocumentsAudio)
{
  TRampDocument document(5000);
  TAudioWriteRequest request = Request(5000);
  request.pattern = TSamplePattern(kFormatFloat32LE, 2, true, kRate);
  ASSERT_TRUE(TSafeAudioFileWriter::Write(request, TSafeAudioFileWriter::DocumentSource(document, 3, 5000)));

  std::unique_ptr<TAudioFile> reread(
      TAudioFile::OpenOrDecode({.name = m_destination, .frames = -1, .monoOption = false, .noDecoding = true})
          .ValueOr(nullptr));
  ASSERT_NE(reread, nullptr);
  ASSERT_EQ(reread->GetFrameCount(), 5000);
  QFile file(m_destination.qString());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // A float stereo frame takes 8 bytes, so frame 2048 lies 16384 bytes after the data offset.
  for (frame_t p : {0, 2047, 2048, 4999}) {
    ASSERT_TRUE(file.seek(reread->GetDataOffset() + p * 8));
    float frame[2];
    ASSERT_EQ(file.read(reinterpret_cast<char*>(frame), 8), 8);
    EXPECT_EQ(frame[0], float(p) / 8192) << p;
    EXPECT_EQ(frame[1], -float(p) / 8192) << p;
  }
}

TEST_F(SafeAudioFileWriterTest, FailingDocumentReadLeavesTheOriginal)
{
  const QByteArray original = MakeOriginal();
  TRampDocument document(100000);
  // Reads fail halfway, with a plain std::runtime_error instead of the TException used above; the
  // writer must turn that into a failed result as well.
  document.m_failAt = 50000;
  EXPECT_FALSE(TSafeAudioFileWriter::Write(Request(100000),
                                           TSafeAudioFileWriter::DocumentSource(document, 3, 100000)));
  EXPECT_EQ(Contents(), original);
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
}

} // namespace
