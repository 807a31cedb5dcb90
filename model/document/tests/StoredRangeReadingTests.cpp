// The stored bytes of files in a plain format read straight into the
// caller's memory, and the ranges of a document that lie in one such file
// as a plain run.
#include "foundation/core/TMultiFileBuffer.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TStoredRangeReader.h"
#include "model/document/TWave.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/TAudioFile.h"
#include "model/file/TStoredFrameBytes.h"

#include <QFile>
#include <QMutexLocker>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace WaveTestAudio;

constexpr int64_t kBlockSize = 65536;

float Value(int channel, frame_t frame)
{
  return float(((frame * 7 + channel * 13) % 201) - 100) / 128.0f;
}

// The bytes of frames first ... first + count - 1 as the file on disk holds
// them, zeros where it ends.
QByteArray BytesOnDisk(const QString& path, const TAudioFile& file, int64_t first, int64_t count)
{
  QFile disk(path);
  EXPECT_TRUE(disk.open(QIODevice::ReadOnly));
  const int frameBytes = file.GetBytesPerFrame();
  disk.seek(file.GetDataOffset() + first * frameBytes);
  QByteArray bytes = disk.read(count * frameBytes);
  bytes.append(QByteArray(int(count * frameBytes - bytes.size()), '\0'));
  return bytes;
}

TEST(StoredRangeReading, StoredBytesOfEveryPlainFormatAreTheFilesBytes)
{
  // Every alignment and length, ranges that reach the file's end, and a
  // file that shrinks under the open document: silence past its new end.
  constexpr frame_t kFrames = 40003;
  for (const TWaveFileFormat& format : kWaveFileFormats)
    for (int channels = 1; channels <= 8; ++channels) {
      SCOPED_TRACE(std::string(format.name) + " " + std::to_string(channels) + " channels");
      const QString path = NewGeneratedWavePath();
      std::unique_ptr<TWave> document = OpenGeneratedWave(path, channels, format.format, kFrames, &Value);
      ASSERT_NE(document, nullptr);
      TAudioFile& file = *document->GetMainFile();
      const TPlainStoredFormat stored = file.GetPlainStoredFormat();
      EXPECT_EQ(stored.code, format.format);
      EXPECT_EQ(stored.channels, channels);
      EXPECT_EQ(stored.bytesPerFrame, file.GetBytesPerFrame());
      TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
      auto expectRead = [&](frame_t first, int64_t count) {
        const int64_t frames = std::min<int64_t>(count, kFrames - first);
        QByteArray out(int(count * stored.bytesPerFrame), '\x55');
        ASSERT_EQ(file.ReadStoredBytes(buffer, 0, first, count, out.data(), kBlockSize), frames)
            << first << " + " << count;
        ASSERT_EQ(out.left(int(frames * stored.bytesPerFrame)), BytesOnDisk(path, file, first, frames))
            << first << " + " << count;
      };
      for (frame_t first : {frame_t(0), frame_t(1), frame_t(16385), kFrames - 5, kFrames - 1})
        for (int64_t count : {1, 7, 16385, 50000})
          expectRead(first, count);
      // The samples convert as the document reads them.
      std::vector<char> bytes(size_t(100 * stored.bytesPerFrame));
      ASSERT_EQ(file.ReadStoredBytes(buffer, 0, 300, 100, bytes.data(), kBlockSize), 100);
      const TChannels read = ReadChannels(*document);
      for (int c = 0; c < channels; ++c) {
        std::vector<float> converted(100);
        float* const out[1] = {converted.data()};
        ConvertToFloat(bytes.data(), 0, channels, c, 100, out, 0, 0, stored.code);
        EXPECT_EQ(converted,
                  std::vector<float>(read[size_t(c)].begin() + 300, read[size_t(c)].begin() + 400));
      }
      ASSERT_TRUE(QFile::resize(path, file.GetDataOffset() + 30000 * stored.bytesPerFrame));
      TMultiFileBuffer fresh(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
      QByteArray out(20000 * stored.bytesPerFrame, '\x55');
      ASSERT_EQ(file.ReadStoredBytes(fresh, 0, 20001, 20000, out.data(), kBlockSize), 20000);
      EXPECT_EQ(out, BytesOnDisk(path, file, 20001, 20000));
      document.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
}

TEST(StoredRangeReading, OtherFormatsAreNotReadAsStored)
{
  {
    std::unique_ptr<TWave> document =
        OpenGeneratedWave(NewGeneratedWavePath(), 2, kFormatFloat64LE, 1000, &Value);
    ASSERT_NE(document, nullptr);
    TAudioFile& file = *document->GetMainFile();
    EXPECT_EQ(file.GetPlainStoredFormat().code, 0);
    TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 4, 0, 0, 2000);
    std::vector<char> out(16000);
    EXPECT_EQ(file.ReadStoredBytes(buffer, 0, 0, 1000, out.data(), kBlockSize), -1);
    EXPECT_EQ(TStoredRangeReader::ForRange(*document, 3, 0, 999), nullptr);
  }
}

TEST(StoredRangeReading, OnlyARangeThatLiesInOneFileAsAPlainRunIsReadAsStored)
{
  constexpr frame_t kFrames = 50000;
  const QString path = NewGeneratedWavePath();
  std::unique_ptr<TWave> document = OpenGeneratedWave(path, 3, kFormatInt24LE, kFrames, &Value);
  ASSERT_NE(document, nullptr);
  TAudioFile& file = *document->GetMainFile();
  const TChannels read = ReadChannels(*document);
  // The first and the third channel, from frame 1000 on.
  std::unique_ptr<TStoredRangeReader> reader = TStoredRangeReader::ForRange(*document, 5, 1000, kFrames - 1);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->GetFormatCode(), kFormatInt24LE);
  EXPECT_EQ(reader->GetFileChannels(), 3);
  EXPECT_EQ(reader->GetBytesPerFrame(), 9);
  ASSERT_EQ(reader->GetChannelCount(), 2);
  EXPECT_EQ(reader->GetFileChannel(0), 0);
  EXPECT_EQ(reader->GetFileChannel(1), 2);
  QByteArray bytes(3000 * 9, '\0');
  ASSERT_EQ(reader->ReadStored(kFrames - 3000, 3000, bytes.data()), 3000);
  EXPECT_EQ(bytes, BytesOnDisk(path, file, kFrames - 3000, 3000));
  // What the caller reads as the document reads it.
  std::vector<float> first(500, 9.0f), third(500, 9.0f);
  float* const channels[2] = {first.data(), third.data()};
  reader->ReadAsDocument(2000, 400, channels, 100);
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(first[size_t(100 + i)], read[0][size_t(2000 + i)]) << i;
    ASSERT_EQ(third[size_t(100 + i)], read[2][size_t(2000 + i)]) << i;
  }
  EXPECT_EQ(first[99], 9.0f);
  // Silence in the middle of the second channel: ranges over it are not
  // a plain run, those beside it are; a reader made before no longer reads
  // as stored where the document changed.
  std::unique_ptr<TStoredRangeReader> before = TStoredRangeReader::ForRange(*document, 7, 0, kFrames - 1);
  ASSERT_NE(before, nullptr);
  document->GetChannels()[1].ReplaceWithSilence(20000, 20999);
  EXPECT_EQ(TStoredRangeReader::ForRange(*document, 7, 0, kFrames - 1), nullptr);
  EXPECT_EQ(TStoredRangeReader::ForRange(*document, 7, 20500, 20600), nullptr);
  EXPECT_NE(TStoredRangeReader::ForRange(*document, 7, 0, 19999), nullptr);
  EXPECT_NE(TStoredRangeReader::ForRange(*document, 7, 21000, kFrames - 1), nullptr);
  EXPECT_NE(TStoredRangeReader::ForRange(*document, 5, 0, kFrames - 1), nullptr);
  EXPECT_EQ(before->ReadStored(19000, 3000, bytes.data()), 0);
  EXPECT_EQ(before->ReadStored(30000, 3000, bytes.data()), 3000);
  // Ranges past the document's end or empty.
  EXPECT_EQ(TStoredRangeReader::ForRange(*document, 5, 0, kFrames), nullptr);
  EXPECT_EQ(TStoredRangeReader::ForRange(*document, 5, 10, 9), nullptr);
  // The file ends before the document thought: what it holds is delivered.
  ASSERT_TRUE(QFile::resize(path, file.GetDataOffset() + 45000 * 9));
  file.RefreshSizeAndDate();
  std::unique_ptr<TStoredRangeReader> shorter =
      TStoredRangeReader::ForRange(*document, 5, 40000, kFrames - 1);
  ASSERT_NE(shorter, nullptr);
  EXPECT_EQ(shorter->ReadStored(44000, 3000, bytes.data()), 1000);
  EXPECT_EQ(bytes.left(1000 * 9), BytesOnDisk(path, file, 44000, 1000));
}

// Reads the chunk's frames position ... position + count - 1 in four parts,
// each on its own thread, while this thread holds the document's mutex: the
// parts must not need it. False when a part did not finish in time.
bool ReadInPartsUnderTheMutex(TWave& document, const TStoredRangeReader& reader, frame_t position, int count,
                              QByteArray& out)
{
  constexpr int kParts = 4;
  const int frameBytes = reader.GetBytesPerFrame();
  out = QByteArray(count * frameBytes, '\x55');
  QMutexLocker lock(document.GetMutex());
  std::vector<std::future<bool>> parts;
  for (int part = 0; part < kParts; ++part) {
    const int from = count * part / kParts, to = count * (part + 1) / kParts;
    parts.push_back(std::async(std::launch::async, [&, from, to] {
      return reader.ReadChecked(position + from, to - from, out.data() + from * frameBytes);
    }));
  }
  bool finished = true;
  for (std::future<bool>& part : parts)
    finished = finished && part.wait_for(std::chrono::seconds(20)) == std::future_status::ready && part.get();
  lock.unlock();
  for (std::future<bool>& part : parts)
    if (part.valid())
      part.wait();
  return finished;
}

TEST(StoredRangeReading, PartsReadTheCheckedFramesOnSeveralThreadsOutsideTheMutex)
{
  // Chunks over the whole range, the last one short; then the file shrinks
  // on disk under the open document (silence past its new end), its size
  // is refreshed (only what it holds is checked), and the document is
  // edited (nothing is).
  constexpr frame_t kFrames = 40003;
  constexpr int kChunk = 16384;
  for (const TWaveFileFormat& format : kWaveFileFormats)
    for (int channels : {1, 2, 6}) {
      SCOPED_TRACE(std::string(format.name) + " " + std::to_string(channels) + " channels");
      const QString path = NewGeneratedWavePath();
      std::unique_ptr<TWave> document = OpenGeneratedWave(path, channels, format.format, kFrames, &Value);
      ASSERT_NE(document, nullptr);
      TAudioFile& file = *document->GetMainFile();
      const quint64 mask = (quint64(1) << channels) - 1;
      std::unique_ptr<TStoredRangeReader> reader =
          TStoredRangeReader::ForRange(*document, mask, 7, kFrames - 1);
      ASSERT_NE(reader, nullptr);
      ASSERT_TRUE(reader->ReadsInParts());
      QByteArray out;
      for (frame_t at = 7; at < kFrames; at += kChunk) {
        const int count = int(std::min<frame_t>(kChunk, kFrames - at));
        ASSERT_EQ(reader->CheckStored(at, count), count) << at;
        ASSERT_TRUE(ReadInPartsUnderTheMutex(*document, *reader, at, count, out)) << at;
        ASSERT_EQ(out, BytesOnDisk(path, file, at, count)) << at;
      }
      const int frameBytes = reader->GetBytesPerFrame();
      ASSERT_TRUE(QFile::resize(path, file.GetDataOffset() + 30000 * frameBytes));
      ASSERT_EQ(reader->CheckStored(25000, 15003), 15003);
      ASSERT_TRUE(ReadInPartsUnderTheMutex(*document, *reader, 25000, 15003, out));
      EXPECT_EQ(out, BytesOnDisk(path, file, 25000, 15003));
      EXPECT_EQ(out.right(10003 * frameBytes), QByteArray(10003 * frameBytes, '\0'));
      file.RefreshSizeAndDate();
      EXPECT_EQ(reader->CheckStored(25000, 15003), 5000);
      EXPECT_EQ(reader->CheckStored(30000, 100), 0);
      document->GetChannels()[0].ReplaceWithSilence(10000, 10999);
      EXPECT_EQ(reader->CheckStored(9000, 3000), 0);
      EXPECT_EQ(reader->CheckStored(11000, 3000), 3000);
      reader.reset();
      document.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
}

TEST(StoredRangeReading, SharedStoredBytesOutliveTheirFile)
{
  constexpr frame_t kFrames = 5000;
  const QString path = NewGeneratedWavePath();
  std::unique_ptr<TWave> document = OpenGeneratedWave(path, 2, kFormatInt16LE, kFrames, &Value);
  ASSERT_NE(document, nullptr);
  TAudioFile& file = *document->GetMainFile();
  const std::shared_ptr<const TStoredFrameBytes> bytes = file.ShareStoredFrameBytes();
  ASSERT_NE(bytes, nullptr);
  const QByteArray expected = BytesOnDisk(path, file, 1000, 3000);
  document.reset();
  TAudioFile::DeletePendingAudioFiles();
  QByteArray out(expected.size(), '\x55');
  ASSERT_TRUE(bytes->Read(1000, 3000, out.data()));
  EXPECT_EQ(out, expected);
  // A float file of another width has no plain bytes to share.
  std::unique_ptr<TWave> wide = OpenGeneratedWave(NewGeneratedWavePath(), 2, kFormatFloat64LE, 100, &Value);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->GetMainFile()->ShareStoredFrameBytes(), nullptr);
}

TEST(StoredRangeReading, ChannelsOfSeveralFilesAreNotAPlainRun)
{
  // The second channel of a stereo document overwritten with the audio of
  // a mono file: each channel alone is a plain run, both together are not.
  constexpr frame_t kFrames = 10000;
  std::unique_ptr<TWave> stereo =
      OpenGeneratedWave(NewGeneratedWavePath(), 2, kFormatInt16LE, kFrames, &Value);
  std::unique_ptr<TWave> mono = OpenGeneratedWave(NewGeneratedWavePath(), 1, kFormatInt16LE, kFrames, &Value);
  ASSERT_TRUE(stereo && mono);
  ASSERT_NE(TStoredRangeReader::ForRange(*stereo, 3, 0, kFrames - 1), nullptr);
  {
    QMutexLocker lock(stereo->GetMutex());
    std::unique_ptr<TVirtualAudioFile> copy(std::as_const(*mono).GetChannels()[0].CopyRange(0, kFrames - 1));
    stereo->GetChannels()[1].OverwriteWithCopy(*copy, 0);
  }
  EXPECT_EQ(TStoredRangeReader::ForRange(*stereo, 3, 0, kFrames - 1), nullptr);
  EXPECT_NE(TStoredRangeReader::ForRange(*stereo, 1, 0, kFrames - 1), nullptr);
  std::unique_ptr<TStoredRangeReader> second = TStoredRangeReader::ForRange(*stereo, 2, 0, kFrames - 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetFileChannels(), 1);
}

} // namespace
