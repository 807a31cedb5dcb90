#include "foundation/core/TMultiFileBuffer.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TAudioFileReadBuffer.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TCachedIteratorTable.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSampleReadAgent.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/document/tests/WaveTestAudio.h"
#include "model/file/TAudioFile.h"

#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <thread>
#include <vector>

namespace {
// A physical float file whose sample of channel c at frame i is Value(c, i).
float Value(int channel, int64_t frame)
{
  return float(channel + 1) * 0.1f + float(frame % 997) * 1e-4f;
}

struct TDocumentFixture
{
  std::vector<TVirtualWave> channels;
  TAudioFile* file = nullptr;

  TDocumentFixture(int fileChannels, int64_t frames)
  {
    channels.reserve(8); // AddChannel hands out references
    file = WaveTestAudio::MakeFloatFile(fileChannels, frames, Value);
    EXPECT_NE(file, nullptr);
  }
  ~TDocumentFixture()
  {
    channels.clear();
    TAudioFile::DeletePendingAudioFiles();
  }
  // A document channel reading file channel c over [offset, offset + length).
  TVirtualWave& AddChannel(int c, frame_t offset, frame_t length)
  {
    channels.emplace_back();
    channels.back().InsertSegment(new TAudioFileSegment(file, offset, length, c), 0);
    return channels.back();
  }
};

struct TOutput
{
  std::vector<std::vector<float>> buffers;
  std::vector<float*> pointers;
  TOutput(int count, int frames) : buffers(size_t(count), std::vector<float>(size_t(frames), 9.0f))
  {
    for (auto& b : buffers)
      pointers.push_back(b.data());
  }
};

TWaveSampleReadAgent MakeAgent(quint64 mask, int channels)
{
  TChannelSet set;
  set.SetMask(mask);
  return TWaveSampleReadAgent(set, TFileAccessOptions(), channels);
}
} // namespace

TEST(WaveReading, ReadsBeyondTheEndAreSilence)
{
  TDocumentFixture doc(2, 1500);
  doc.AddChannel(0, 0, 1500);
  doc.AddChannel(1, 0, 1500);
  TWaveSampleReadAgent agent = MakeAgent(3, 2);
  TOutput out(2, 1024);
  ASSERT_EQ(agent.ReadBlock(doc.channels, out.pointers.data(), 0, 1000, 1024, true, nullptr, 0, false), 1024);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 500; ++i)
      ASSERT_EQ(out.buffers[size_t(c)][size_t(i)], Value(c, 1000 + i)) << c << " " << i;
    for (int i = 500; i < 1024; ++i)
      ASSERT_EQ(out.buffers[size_t(c)][size_t(i)], 0.0f) << c << " " << i;
  }
  EXPECT_FALSE(agent.HasReadError());
}

TEST(WaveReading, EditedChannelsAndChannelSelection)
{
  // A long file (blocks of the buffer are crossed) of four channels.
  const int64_t frames = 200000;
  TDocumentFixture doc(4, frames);
  TVirtualWave& first = doc.AddChannel(0, 0, frames);
  doc.AddChannel(2, 0, frames);
  // Channel 0: frames 50000.. of file channel 3 pasted at 1000, then a
  // silenced stretch.
  first.InsertSegment(new TAudioFileSegment(doc.file, 50000, 30000, 3), 1000);
  first.ReplaceWithSilence(20000, 20099);
  auto expected0 = [](int64_t p) {
    if (p < 1000)
      return Value(0, p);
    if (p >= 20000 && p < 20100)
      return 0.0f;
    if (p < 31000)
      return Value(3, 50000 + p - 1000);
    return Value(0, p - 30000);
  };
  TWaveSampleReadAgent both = MakeAgent(3, 2);
  TOutput out(2, 40000);
  both.ReadBlock(doc.channels, out.pointers.data(), 0, 0, 40000, true, nullptr, 0, false);
  for (int64_t p = 0; p < 40000; ++p) {
    ASSERT_EQ(out.buffers[0][size_t(p)], expected0(p)) << p;
    ASSERT_EQ(out.buffers[1][size_t(p)], Value(2, p)) << p;
  }
  // Only the second document channel: it goes to buffer 0; with the phase
  // inverted and at a column.
  TWaveSampleReadAgent right = MakeAgent(2, 2);
  TOutput one(1, 300);
  right.ReadBlock(doc.channels, one.pointers.data(), 100, 150000, 200, false, nullptr, 0, true);
  EXPECT_EQ(one.buffers[0][99], 9.0f);
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(one.buffers[0][size_t(100 + i)], -Value(2, 150000 + i)) << i;
  EXPECT_FALSE(both.HasReadError());
}

// Every selected channel of a wide document reaches its own buffer, in
// channel order, not only the first two.
TEST(WaveReading, EverySelectedChannelOfAWideDocumentIsRead)
{
  const int widths[] = {3, 6, 8};
  for (int width : widths) {
    TDocumentFixture doc(width, 3000);
    for (int c = 0; c < width; ++c)
      doc.AddChannel(c, 0, 3000);
    const quint64 all = (quint64(1) << width) - 1;
    for (quint64 mask : {all, all & 0x2Cu, all & ~quint64(1)}) {
      SCOPED_TRACE(testing::Message() << width << " channels, mask " << mask);
      std::vector<int> selected;
      for (int c = 0; c < width; ++c)
        if (mask & (quint64(1) << c))
          selected.push_back(c);
      TWaveSampleReadAgent agent = MakeAgent(mask, width);
      TOutput out(int(selected.size()), 2000);
      agent.ReadBlock(doc.channels, out.pointers.data(), 0, 500, 2000, false, nullptr, 0, false);
      for (size_t b = 0; b < selected.size(); ++b)
        for (int i = 0; i < 2000; i += 97)
          ASSERT_EQ(out.buffers[b][size_t(i)], Value(selected[b], 500 + i))
              << "buffer " << b << " frame " << i;
      EXPECT_FALSE(agent.HasReadError());
    }
  }
}

TEST(WaveReading, MidAndSideFillBothBuffers)
{
  TDocumentFixture doc(2, 5000);
  doc.AddChannel(0, 0, 5000);
  doc.AddChannel(1, 0, 5000);
  for (int transform : {4, 5}) {
    TWaveSampleReadAgent agent = MakeAgent(3, 2);
    TOutput out(2, 64);
    agent.ReadBlock(doc.channels, out.pointers.data(), 0, 10, 64, true, nullptr, transform, false);
    for (int i = 0; i < 64; ++i) {
      const float l = Value(0, 10 + i), r = Value(1, 10 + i);
      const float expected = transform == 4 ? (l + r) * 0.5f : (l - r) * 0.5f;
      ASSERT_FLOAT_EQ(out.buffers[0][size_t(i)], expected);
      ASSERT_FLOAT_EQ(out.buffers[1][size_t(i)], expected);
    }
  }
}

TEST(WaveReading, ReadersWithTheirOwnIteratorsDoNotDisturbEachOther)
{
  const int64_t frames = 300000;
  TDocumentFixture doc(2, frames);
  doc.AddChannel(0, 0, frames);
  doc.AddChannel(1, 0, frames);
  TCachedIteratorTable table;
  table.Get(1, TFileAccessOptions(), 2);
  table.Get(2, TFileAccessOptions(), 2);
  auto reader = [&](int id, int64_t from, bool* ok) {
    TAudioFileReadBuffer buffer(2, TFileAccessOptions(), 0, true);
    TOutput out(2, 4096);
    *ok = true;
    for (int64_t p = from; p + 4096 <= frames; p += 4096 * 3) {
      bool error = false;
      table.ReadBlock(doc.channels, &buffer, id, p, 4096, 3, out.pointers.data(), 0, nullptr, false, 0, false,
                      &error);
      for (int i = 0; i < 4096; i += 511)
        *ok = *ok && !error && out.buffers[0][size_t(i)] == Value(0, p + i) &&
              out.buffers[1][size_t(i)] == Value(1, p + i);
    }
  };
  bool ok1 = false, ok2 = false;
  {
    // The table itself is not changed by the reads once both ids exist.
    std::thread a(reader, 1, 0, &ok1);
    std::thread b(reader, 2, 1000, &ok2);
    a.join();
    b.join();
  }
  EXPECT_TRUE(ok1);
  EXPECT_TRUE(ok2);
  table.Release(1);
  EXPECT_FALSE(table.Has(1));
  EXPECT_TRUE(table.Has(2));
  table.Release(7);
  EXPECT_TRUE(table.Has(2));
}

TEST(WaveReading, ASourceWithoutSamplesIsReportedAsAReadError)
{
  TAudioFile bare;
  bare.SetLength(1000);
  bare.AddUser(); // kept by the test, never queued for deletion
  std::vector<TVirtualWave> channels(1);
  channels[0].InsertSegment(new TAudioFileSegment(&bare, 0, 1000, 0), 0);
  TWaveSampleReadAgent agent = MakeAgent(1, 1);
  TOutput out(1, 100);
  EXPECT_EQ(agent.ReadBlock(channels, out.pointers.data(), 0, 0, 100, true, nullptr, 0, false), 100);
  EXPECT_TRUE(agent.HasReadError());
  for (float v : out.buffers[0])
    ASSERT_EQ(v, 0.0f);
  channels.clear();
}

// A reader of two channels fills both in one pass where they are the two
// channels of the same stereo frames; every other layout goes channel by
// channel. Either way each buffer holds what a reader of that channel
// alone gets, in every sample format, across buffer blocks, past the end,
// with the phase inverted, and after edits that part the channels.
TEST(WaveReading, TwoChannelReadsEqualReadsOfEachChannel)
{
  const int64_t frames = 90000; // several buffer blocks in every format
  const qint32 formats[] = {kFormatUnsigned8, kFormatInt16LE, kFormatInt24LE, kFormatInt32LE,
                            kFormatFloat32LE};
  struct TLayout
  {
    const char* name;
    int fileChannels;
    int first, second; // file channels the two document channels read
    bool edited;       // a part of the second channel pasted into the first
    int64_t shorter;   // frames cut from the end of the second channel
  };
  const TLayout layouts[] = {
      {"stereo", 2, 0, 1, false, 0},     {"swapped", 2, 1, 0, false, 0},   {"edited", 2, 0, 1, true, 0},
      {"unequal", 2, 0, 1, false, 5000}, {"dual mono", 1, 0, 0, false, 0}, {"of six", 6, 0, 1, false, 0},
  };
  for (qint32 format : formats)
    for (const TLayout& layout : layouts) {
      SCOPED_TRACE(testing::Message() << layout.name << ", format 0x" << std::hex << format);
      std::vector<std::vector<float>> data(size_t(layout.fileChannels), std::vector<float>(size_t(frames)));
      std::vector<const float*> pointers;
      for (int c = 0; c < layout.fileChannels; ++c) {
        for (int64_t i = 0; i < frames; ++i)
          data[size_t(c)][size_t(i)] = float(std::sin(double(i) * (0.01 + 0.003 * c)) * (0.9 - 0.1 * c));
        pointers.push_back(data[size_t(c)].data());
      }
      TAudioFile* file =
          TAudioFile::CreateFromFloatBuffer(layout.fileChannels, frames, pointers.data(),
                                            TSamplePattern(format, layout.fileChannels, true, 44100));
      ASSERT_NE(file, nullptr);
      std::vector<TVirtualWave> channels(2);
      channels[0].InsertSegment(new TAudioFileSegment(file, 0, frames, layout.first), 0);
      channels[1].InsertSegment(new TAudioFileSegment(file, 0, frames - layout.shorter, layout.second), 0);
      if (layout.edited) {
        channels[0].InsertSegment(new TAudioFileSegment(file, 30000, 777, layout.second), 20000);
        channels[1].InsertSegment(new TAudioFileSegment(file, 50000, 777, layout.first), 20000);
      }
      TWaveSampleReadAgent both = MakeAgent(3, 2);
      TWaveSampleReadAgent left = MakeAgent(1, 2), right = MakeAgent(2, 2);
      for (int64_t start : {int64_t(0), int64_t(16000), int64_t(frames - 3000)})
        for (bool invert : {false, true}) {
          const int count = 40000;
          TOutput together(2, count + 3), alone(2, count + 3);
          both.ReadBlock(channels, together.pointers.data(), 3, start, count, true, nullptr, 0, invert);
          left.ReadBlock(channels, alone.pointers.data(), 3, start, count, true, nullptr, 0, invert);
          right.ReadBlock(channels, alone.pointers.data() + 1, 3, start, count, true, nullptr, 0, invert);
          ASSERT_EQ(together.buffers, alone.buffers) << "from " << start << (invert ? ", inverted" : "");
        }
      EXPECT_FALSE(both.HasReadError());
      channels.clear();
      TAudioFile::DeletePendingAudioFiles();
    }
}

// Frames of a file of 32-bit floats read straight into the caller's memory
// are the stored samples at every alignment and length, whether blocks of
// the file are cached or not; past the end of a file that shrank they are
// silence; files of other formats are left to the block readers.
TEST(WaveReading, StoredFloatsAreReadStraightIntoTheCallersMemory)
{
  constexpr int64_t kBlockSize = 65536;
  const frame_t frames = 100003;
  for (int channels : {1, 2, 3}) {
    SCOPED_TRACE(channels);
    const QString path = WaveTestAudio::NewGeneratedWavePath();
    std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(
        path, channels, kFormatFloat32LE, frames, [](int c, frame_t i) { return Value(c, i); });
    ASSERT_NE(document, nullptr);
    TAudioFile& file = *document->GetMainFile();
    const int64_t frameBytes = channels * int64_t(sizeof(float));
    TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
    auto expectRead = [&](frame_t first, int64_t count, frame_t storedFrames) {
      std::vector<float> out(size_t(count * channels), 9.0f);
      const int64_t got = file.ReadStoredFloats(buffer, 0, first, count, out.data(), kBlockSize);
      ASSERT_EQ(got, std::min<int64_t>(count, frames - first)) << first << " + " << count;
      for (int64_t i = 0; i < got; ++i)
        for (int c = 0; c < channels; ++c)
          ASSERT_EQ(out[size_t(i * channels + c)], first + i < storedFrames ? Value(c, first + i) : 0.0f)
              << "frame " << first + i << " channel " << c;
    };
    for (bool cached : {false, true}) {
      if (cached) { // the block around frame 20000, as a block reader of the file loads it
        ASSERT_NE(buffer.GetVirtualPointer(0, file.GetDataOffset() + 20000 * frameBytes, true), nullptr);
      }
      for (frame_t first :
           {frame_t(0), frame_t(1), frame_t(16383), frame_t(16385), frame_t(50001), frames - 5})
        for (int64_t count : {1, 7, 4096, 16385, 70000, 200000})
          expectRead(first, count, frames);
    }
    // The file loses its last 40003 frames under the open document.
    ASSERT_TRUE(QFile::resize(path, file.GetDataOffset() + 60000 * frameBytes));
    TMultiFileBuffer fresh(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
    std::vector<float> out(size_t(30000 * channels), 9.0f);
    ASSERT_EQ(file.ReadStoredFloats(fresh, 0, 45001, 30000, out.data(), kBlockSize), 30000);
    for (int64_t i = 0; i < 30000; ++i)
      ASSERT_EQ(out[size_t(i * channels)], 45001 + i < 60000 ? Value(0, 45001 + i) : 0.0f) << i;
    document.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
  const QString path = WaveTestAudio::NewGeneratedWavePath();
  std::unique_ptr<TWave> sixteen = WaveTestAudio::OpenGeneratedWave(
      path, 2, kFormatInt16LE, 1000, [](int c, frame_t i) { return Value(c, i); });
  ASSERT_NE(sixteen, nullptr);
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 4, 0, 0, 2000);
  std::vector<float> out(2000);
  EXPECT_EQ(sixteen->GetMainFile()->ReadStoredFloats(buffer, 0, 0, 1000, out.data(), 65536), -1);
}

// Documents of 32-bit floats are read straight from their files (no block
// of the buffer is loaded); twins of 64-bit floats that hold the same
// samples are read through the blocks. Every read of a document equals its
// twin's, read errors included, at every alignment and length, edited or
// not, for every channel selection and across the end of files that shrank.
TEST(WaveReading, StoredFloatDocumentsReadAsTheBlockReadersReadThem)
{
  const frame_t frames = 100003;
  for (int channels : {1, 2, 3, 6, 8})
    for (bool edited : {false, true}) {
      SCOPED_TRACE(testing::Message() << channels << " channels" << (edited ? ", edited" : ""));
      struct TTwin
      {
        QString path;
        std::unique_ptr<TWave> document;
        std::vector<TVirtualWave> channels;
      };
      TTwin twins[2];
      const qint32 formats[2] = {kFormatFloat32LE, kFormatFloat64LE};
      for (int t = 0; t < 2; ++t) {
        TTwin& twin = twins[t];
        twin.path = WaveTestAudio::NewGeneratedWavePath();
        twin.document = WaveTestAudio::OpenGeneratedWave(twin.path, channels, formats[t], frames,
                                                         [](int c, frame_t i) { return Value(c, i); });
        ASSERT_NE(twin.document, nullptr);
        TAudioFile* file = twin.document->GetMainFile();
        twin.channels = std::vector<TVirtualWave>(size_t(channels));
        for (int c = 0; c < channels; ++c) {
          // The last of several channels ends early in the edited layout.
          const frame_t length = edited && channels > 1 && c == channels - 1 ? frames - 3000 : frames;
          twin.channels[size_t(c)].InsertSegment(new TAudioFileSegment(file, 0, length, c), 0);
        }
        if (edited) {
          twin.channels[0].InsertSegment(new TAudioFileSegment(file, 50000, 777, channels - 1), 20000);
          twin.channels[size_t(channels - 1)].ReplaceWithSilence(30000, 30099);
        }
      }
      std::vector<quint64> masks = {(quint64(1) << channels) - 1, 1};
      if (channels > 1)
        masks.insert(masks.end(), {3, quint64(1) << (channels - 1)});
      for (quint64 mask : masks) {
        const int selected = std::popcount(mask);
        if (!edited && mask == masks[0]) {
          // A fresh reader of the whole plain document loads no block of the
          // file of floats.
          TWaveSampleReadAgent stored = MakeAgent(mask, channels), blocks = MakeAgent(mask, channels);
          TOutput a(selected, 5000), b(selected, 5000);
          stored.ReadBlock(twins[0].channels, a.pointers.data(), 0, 777, 5000, true, nullptr, 0, false);
          blocks.ReadBlock(twins[1].channels, b.pointers.data(), 0, 777, 5000, true, nullptr, 0, false);
          EXPECT_EQ(stored.GetBuffer()->GetBlockCount(), 0);
          EXPECT_GT(blocks.GetBuffer()->GetBlockCount(), 0);
          ASSERT_EQ(a.buffers, b.buffers);
          for (int c = 0; c < selected; ++c)
            ASSERT_EQ(a.buffers[size_t(c)][4999], Value(c, 777 + 4999));
        }
        TWaveSampleReadAgent stored = MakeAgent(mask, channels), blocks = MakeAgent(mask, channels);
        for (frame_t start : {frame_t(0), frame_t(1), frame_t(16383), frame_t(65537), frames - 5})
          for (int count : {1, 7, 4096, 70000}) {
            const bool invert = count == 7 || count == 70000;
            TOutput a(selected, count + 3), b(selected, count + 3);
            stored.ReadBlock(twins[0].channels, a.pointers.data(), 3, start, count, true, nullptr, 0, invert);
            blocks.ReadBlock(twins[1].channels, b.pointers.data(), 3, start, count, true, nullptr, 0, invert);
            ASSERT_EQ(a.buffers, b.buffers) << "mask " << mask << " from " << start << " + " << count;
          }
        EXPECT_FALSE(stored.HasReadError());
        EXPECT_FALSE(blocks.HasReadError());
      }
      // Both files lose their frames from 60000 on under the open documents.
      for (TTwin& twin : twins) {
        TAudioFile& file = *twin.document->GetMainFile();
        ASSERT_TRUE(QFile::resize(twin.path, file.GetDataOffset() + 60000 * file.GetBytesPerFrame()));
      }
      for (quint64 mask : masks) {
        const int selected = std::popcount(mask);
        TWaveSampleReadAgent stored = MakeAgent(mask, channels), blocks = MakeAgent(mask, channels);
        for (frame_t start : {frame_t(45001), frame_t(59999)}) {
          TOutput a(selected, 30000), b(selected, 30000);
          stored.ReadBlock(twins[0].channels, a.pointers.data(), 0, start, 30000, true, nullptr, 0, false);
          blocks.ReadBlock(twins[1].channels, b.pointers.data(), 0, start, 30000, true, nullptr, 0, false);
          ASSERT_EQ(a.buffers, b.buffers) << "mask " << mask << " from " << start;
          ASSERT_EQ(a.buffers[0][29999], 0.0f);
        }
        EXPECT_EQ(stored.HasReadError(), blocks.HasReadError());
      }
      for (TTwin& twin : twins) {
        twin.channels.clear();
        twin.document.reset();
      }
      TAudioFile::DeletePendingAudioFiles();
    }
}

namespace {
// What a mapped read hands over, copied out as it lies.
struct TMappedCopy
{
  int64_t frameBytes = 0;
  std::vector<char> bytes;
};

void CopyMapped(void* context, const char* bytes, int64_t count)
{
  auto& copy = *static_cast<TMappedCopy*>(context);
  copy.bytes.assign(bytes, bytes + count * copy.frameBytes);
}

// Cuts the file to size bytes from another process, as another program
// would under this one's mapping: whether the cut was made.
bool CutByAnotherProcess(const std::string& name, int64_t size)
{
  const pid_t cutter = fork();
  if (cutter == 0)
    _exit(truncate(name.c_str(), off_t(size)) == 0 ? 0 : 1);
  int status = 0;
  return waitpid(cutter, &status, 0) == cutter && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The file's stored bytes of first ... first + count - 1 through the
// positioned reads: empty when the file cannot be read so.
std::vector<char> PreadBytes(TAudioFile& file, frame_t first, int64_t count)
{
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, file.GetChannelCount(), 4, 0, 0, 2000);
  std::vector<char> out(size_t(count * file.GetBytesPerFrame()), 9);
  const int64_t got = file.ReadStoredBytes(buffer, 0, first, count, out.data(), 65536);
  out.resize(size_t(std::max<int64_t>(0, got) * file.GetBytesPerFrame()));
  return out;
}

// What a walk through a file's sample regions was handed.
struct TWalkedBytes
{
  std::vector<char> bytes;
  int mappedPieces = 0; // handed out from the file's pages and confirmed
  int refused = 0;      // handed out from the file's pages and not confirmed
  bool unreadable = false;
};

// The stored bytes of first ... first + count - 1 as a reader walks them:
// a region registration per block of the buffer, taking the bytes where
// the file hands them out (from its pages when mapped is on, then checked
// once copied, and registered again where they were not the file's).
TWalkedBytes WalkBytes(TAudioFile& file, TMultiFileBuffer& buffer, frame_t first, int64_t count, bool mapped)
{
  TWalkedBytes walked;
  const int frameBytes = file.GetBytesPerFrame();
  TSampleRegionRequest request;
  request.buffer = &buffer;
  request.acceptsMappedFrames = mapped;
  request.options.blockSize = 3 * 4096 + 1000; // several pieces, not on page boundaries
  request.segmentLength = file.GetFrameCount();
  for (frame_t position = first; position < first + count;) {
    request.pieceStart = position;
    request.pieceEnd = first + count - 1;
    request.offsetInPiece = 0;
    request.framePointer = nullptr;
    file.RegisterSampleRegion(request, 0, false, 0);
    if (!request.framePointer || request.pieceEnd < position) {
      walked.unreadable = true;
      break;
    }
    const int64_t n = request.pieceEnd - position + 1;
    const char* at = request.framePointer + request.offsetInPiece * frameBytes;
    const std::vector<char> piece(at, at + n * frameBytes);
    const bool fromPages = request.mappedEnd > 0;
    if (!file.ConfirmSampleRegion(request)) {
      ++walked.refused;
      continue;
    }
    walked.mappedPieces += fromPages;
    walked.bytes.insert(walked.bytes.end(), piece.begin(), piece.end());
    position += n;
  }
  return walked;
}

// Every channel of first ... first + count - 1 of the document through a
// sample reader, one buffer per channel.
std::vector<std::vector<float>> ReadDocument(const TWave& document, int channels, frame_t first, int count,
                                             bool* readError)
{
  TWaveSampleReadAgent agent = MakeAgent((quint64(1) << channels) - 1, channels);
  TOutput out(channels, count);
  agent.ReadBlock(document.GetChannels(), out.pointers.data(), 0, first, count, true, nullptr, 0, false);
  *readError = agent.HasReadError();
  return out.buffers;
}

// The same frames converted from stored bytes, as the reader converts them.
std::vector<std::vector<float>> ConvertBytes(const std::vector<char>& bytes, int channels, qint32 format,
                                             int count)
{
  TOutput out(channels, count);
  ConvertToFloat(bytes.data(), 0, channels, -1, count, out.pointers.data(), 0, -1, format);
  return out.buffers;
}
} // namespace

// Frames handed over in place from the file's mapping are, byte for byte,
// the frames the positioned reads give, for every plain format and channel
// count, in the middle and at the end of the file (a read past it hands
// over what is there); formats that are no plain run of samples are not
// handed over. A file that another program cuts short under the mapping
// hands nothing over, and the positioned read gives its short read, in a
// process of its own so that a crash fails the test alone.
TEST(WaveReading, MappedStoredFramesAreTheFramesReadFromTheFile)
{
  constexpr frame_t kFrames = 20011;
  const auto value = [](int c, frame_t i) { return float(std::sin(double(i) * 0.37 + c)) * 0.9f; };
  const qint32 formats[] = {kFormatUnsigned8, kFormatInt16LE,   kFormatInt24LE,
                            kFormatInt32LE,   kFormatFloat32LE, kFormatFloat64LE};
  for (qint32 format : formats)
    for (int channels : {1, 2, 6, 8}) {
      SCOPED_TRACE(testing::Message() << std::hex << format << std::dec << ", " << channels << " channels");
      const QString path = WaveTestAudio::NewGeneratedWavePath();
      std::unique_ptr<TWave> document =
          WaveTestAudio::OpenGeneratedWave(path, channels, format, kFrames, value);
      ASSERT_NE(document, nullptr);
      TAudioFile& file = *document->GetMainFile();
      const bool plain = format != kFormatFloat64LE;
      TMappedCopy copy{file.GetBytesPerFrame(), {}};
      for (auto [first, count] :
           {std::pair<frame_t, int64_t>{0, kFrames}, {7777, 5000}, {kFrames - 13, 13}, {kFrames - 11, 100}}) {
        const std::vector<char> expected = PreadBytes(file, first, count);
        copy.bytes.clear();
        const int64_t handed = file.UseMappedStoredFrames(first, count, &CopyMapped, &copy);
        if (!plain) {
          EXPECT_TRUE(expected.empty());
          EXPECT_EQ(handed, 0);
          continue;
        }
        ASSERT_EQ(handed, std::min<int64_t>(count, kFrames - first)) << first;
        ASSERT_EQ(copy.bytes, expected) << first << " + " << count;
      }
      // The walk through the sample regions is handed the same bytes from
      // the pages as through the buffer, for every plain format (the others
      // come from the buffer); a buffer that drops what it read from the
      // system's cache is not handed pages.
      for (auto [first, count] :
           {std::pair<frame_t, int64_t>{0, kFrames}, {7777, 5000}, {kFrames - 13, 13}}) {
        TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
        const TWalkedBytes walked = WalkBytes(file, buffer, first, count, true);
        const TWalkedBytes read = WalkBytes(file, buffer, first, count, false);
        ASSERT_FALSE(walked.unreadable);
        EXPECT_EQ(walked.mappedPieces > 0, plain);
        EXPECT_EQ(read.mappedPieces, 0);
        ASSERT_EQ(walked.bytes, read.bytes) << first << " + " << count;
        if (plain) {
          ASSERT_EQ(walked.bytes, PreadBytes(file, first, count));
        }
        TMultiFileBuffer dropping(TMultiFileBuffer::kRead, channels, 4, 1, 0, 2000);
        const TWalkedBytes dropped = WalkBytes(file, dropping, first, count, true);
        EXPECT_EQ(dropped.mappedPieces, 0);
        ASSERT_EQ(dropped.bytes, read.bytes);
      }
      // The document's readers convert the frames from the pages as from the
      // buffer.
      bool readError = true;
      TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
      const TWalkedBytes stored = WalkBytes(file, buffer, 0, kFrames, false);
      ASSERT_EQ(ReadDocument(*document, channels, 0, int(kFrames), &readError),
                ConvertBytes(stored.bytes, channels, format, int(kFrames)));
      EXPECT_FALSE(readError);
      if (plain && channels == 8) {
        // Cut at frame 15000 by another program, under the mapping made above.
        const int64_t cut = file.GetDataOffset() + 15000 * int64_t(file.GetBytesPerFrame());
        const std::string name = path.toStdString();
        const pid_t child = fork();
        if (child == 0) {
          if (!CutByAnotherProcess(name, cut))
            _exit(2);
          if (file.UseMappedStoredFrames(14000, 3000, &CopyMapped, &copy) != 0)
            _exit(3);
          // The rest of the file's life goes through the positioned reads.
          if (file.UseMappedStoredFrames(0, 100, &CopyMapped, &copy) != 0)
            _exit(4);
          const std::vector<char> after = PreadBytes(file, 14000, 3000);
          _exit(after.size() == 3000 * size_t(file.GetBytesPerFrame()) &&
                        std::all_of(after.begin() + 1000 * file.GetBytesPerFrame(), after.end(),
                                    [](char b) { return b == 0; })
                    ? 0
                    : 5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
      }
      if (channels == 8 || (channels == 2 && format == kFormatInt16LE)) {
        // Cut by another program inside a page, under the mapping that the
        // walks above made: the walk from the pages and the document's
        // reader (each first, once) give what the buffer gives, and the walk
        // gives the pages up for good. In a process of its own.
        const auto cutAndRead = [&](frame_t cutFrame, bool documentFirst) {
          const int frameBytes = file.GetBytesPerFrame();
          const int64_t cut = file.GetDataOffset() + cutFrame * int64_t(frameBytes) + 1;
          const std::string name = path.toStdString();
          const pid_t child = fork();
          if (child == 0) {
            if (!CutByAnotherProcess(name, cut))
              _exit(2);
            bool readError = false;
            std::vector<std::vector<float>> read;
            // Read first, the reader reads on to just past the cut, in its
            // page: a page that faults nowhere, so only the check of the
            // file's size once the frames were used can tell.
            const int64_t pageEnd = (cut / 4096 + 1) * 4096;
            const int readFrames =
                documentFirst ? int((pageEnd - file.GetDataOffset()) / frameBytes - (cutFrame - 1000)) : 3000;
            if (readFrames <= 1000)
              _exit(7);
            if (documentFirst)
              read = ReadDocument(*document, channels, cutFrame - 1000, readFrames, &readError);
            TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
            const TWalkedBytes walked = WalkBytes(file, buffer, cutFrame - 2000, 4000, true);
            const TWalkedBytes buffered = WalkBytes(file, buffer, cutFrame - 2000, 4000, false);
            if (walked.unreadable || buffered.unreadable || walked.bytes != buffered.bytes)
              _exit(3);
            // The walk, or the reader before it, found the frames past the
            // cut not the file's.
            if (plain && (documentFirst ? walked.mappedPieces != 0 : walked.refused == 0))
              _exit(4);
            if (WalkBytes(file, buffer, 0, 1000, true).mappedPieces != 0)
              _exit(5);
            if (!documentFirst)
              read = ReadDocument(*document, channels, cutFrame - 1000, readFrames, &readError);
            const auto from = buffered.bytes.begin() + 1000 * frameBytes;
            const std::vector<char> tail(from, from + readFrames * frameBytes);
            _exit(read == ConvertBytes(tail, channels, format, readFrames) ? 0 : 6);
          }
          int status = 0;
          ASSERT_EQ(waitpid(child, &status, 0), child);
          EXPECT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
          EXPECT_EQ(WEXITSTATUS(status), 0) << "cut at " << cutFrame;
        };
        cutAndRead(12000, false);
        cutAndRead(11500, true);
      }
      document.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
}

// Readers on other threads, each with its own buffer, walk the same file's
// pages at once (the file maps them for the first and checks each reader's
// use under its lock): each is given the frames the buffer gives.
TEST(WaveReading, ReadersOnOtherThreadsShareTheFilesPages)
{
  constexpr frame_t kFrames = 60013;
  const auto value = [](int c, frame_t i) { return float(std::sin(double(i) * 0.11 + c)) * 0.8f; };
  for (auto [format, channels] : {std::pair<qint32, int>{kFormatInt16LE, 2}, {kFormatInt24LE, 6}}) {
    SCOPED_TRACE(testing::Message() << std::hex << format << std::dec << ", " << channels << " channels");
    std::unique_ptr<TWave> document = WaveTestAudio::OpenGeneratedWave(WaveTestAudio::NewGeneratedWavePath(),
                                                                       channels, format, kFrames, value);
    ASSERT_NE(document, nullptr);
    TAudioFile& file = *document->GetMainFile();
    TMultiFileBuffer reference(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
    const TWalkedBytes stored = WalkBytes(file, reference, 0, kFrames, false);
    const std::vector<std::vector<float>> expected =
        ConvertBytes(stored.bytes, channels, format, int(kFrames));
    bool readsOk[2] = {false, false};
    bool walkOk = false;
    const auto read = [&](bool* ok) {
      *ok = true;
      for (int pass = 0; pass < 3; ++pass) {
        bool readError = true;
        *ok = *ok && ReadDocument(*document, channels, 0, int(kFrames), &readError) == expected && !readError;
      }
    };
    {
      std::thread a(read, &readsOk[0]);
      std::thread b(read, &readsOk[1]);
      std::thread c([&] {
        TMultiFileBuffer buffer(TMultiFileBuffer::kRead, channels, 4, 0, 0, 2000);
        const TWalkedBytes walked = WalkBytes(file, buffer, 0, kFrames, true);
        walkOk = walked.mappedPieces > 0 && walked.bytes == stored.bytes;
      });
      a.join();
      b.join();
      c.join();
    }
    EXPECT_TRUE(readsOk[0]);
    EXPECT_TRUE(readsOk[1]);
    EXPECT_TRUE(walkOk);
    document.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
}
