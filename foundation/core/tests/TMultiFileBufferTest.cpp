#include "foundation/core/TMultiFileBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// A file held in a vector, counting what the buffer asks of it.
struct TFakeFile
{
  std::vector<char> bytes;
  int reads = 0;
  int64_t bytesRead = 0;
  int writes = 0;
  bool failWrites = false;

  explicit TFakeFile(size_t size = 0) : bytes(size)
  {
    for (size_t i = 0; i < size; ++i)
      bytes[i] = char(i * 7 + 3);
  }
};

class TFakeRegion : public TBufferedFile
{
public:
  TFakeRegion(TFakeFile& file, int64_t start, int64_t length, int frameSize, int64_t blockSize)
      : TBufferedFile(&file, start, length, frameSize, blockSize), m_file(file)
  {
  }
  int64_t ReadAt(int64_t position, void* bytes, int64_t count) override
  {
    ++m_file.reads;
    const int64_t available = std::clamp<int64_t>(int64_t(m_file.bytes.size()) - position, 0, count);
    m_file.bytesRead += available;
    std::memcpy(bytes, m_file.bytes.data() + position, size_t(available));
    return available;
  }
  bool WriteAt(int64_t position, const void* bytes, int64_t count) override
  {
    if (m_file.failWrites)
      return false;
    ++m_file.writes;
    if (m_file.bytes.size() < size_t(position + count))
      m_file.bytes.resize(size_t(position + count));
    std::memcpy(m_file.bytes.data() + position, bytes, size_t(count));
    return true;
  }

private:
  TFakeFile& m_file;
};

void Register(TMultiFileBuffer& buffer, int slot, TFakeFile& file, int64_t start, int64_t length,
              int frameSize, int64_t blockSize)
{
  buffer.RegisterRegion(slot, std::make_unique<TFakeRegion>(file, start, length, frameSize, blockSize));
}

// Reads [position, position + count) through the buffer, block by block.
std::vector<char> ReadThrough(TMultiFileBuffer& buffer, int slot, int64_t position, int64_t count)
{
  std::vector<char> out;
  while (count > 0) {
    TMultiFileBuffer::TBlockBounds bounds;
    const char* p = buffer.GetVirtualPointer(slot, position, true, &bounds);
    if (!p)
      break;
    const int64_t n = std::min<int64_t>(count, bounds.end - p);
    out.insert(out.end(), p, p + n);
    position += n;
    count -= n;
  }
  return out;
}
} // namespace

// Two files in one buffer, a header before the samples and blocks that are
// not a multiple of the frame: every byte comes back, no frame is split.
TEST(TMultiFileBufferTest, ReadsAcrossBlockBoundariesOfTwoFiles)
{
  TFakeFile first(1000), second(700);
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 2, 2, 0xC0000000LL, 2000);
  Register(buffer, 0, first, 44, 900, 6, 64); // 6-byte frames: blocks of 60 bytes
  Register(buffer, 1, second, 10, 690, 4, 128);

  const std::vector<char> a = ReadThrough(buffer, 0, 44, 900);
  const std::vector<char> b = ReadThrough(buffer, 1, 10, 690);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), first.bytes.begin() + 44, first.bytes.begin() + 944));
  EXPECT_EQ(a.size(), 900u);
  EXPECT_TRUE(std::equal(b.begin(), b.end(), second.bytes.begin() + 10, second.bytes.end()));
  EXPECT_EQ(b.size(), 690u);

  TMultiFileBuffer::TBlockBounds bounds;
  const char* p = buffer.GetVirtualPointer(0, 44 + 130, true, &bounds);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(bounds.filePosition, 44 + 120);
  EXPECT_EQ(bounds.end - bounds.begin, 60);
  EXPECT_EQ((p - bounds.begin) % 6, 4);

  // Outside the regions, and an unknown slot.
  EXPECT_EQ(buffer.GetVirtualPointer(0, 43, true), nullptr);
  EXPECT_EQ(buffer.GetVirtualPointer(0, 944, true), nullptr);
  EXPECT_EQ(buffer.GetVirtualPointer(5, 100, true), nullptr);
}

TEST(TMultiFileBufferTest, KeepsBlocksWithinItsCeilings)
{
  TFakeFile file(64 * 20);
  // A ceiling of 3 blocks per region, 6 blocks in all.
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 6, 2, 3, 2000);
  Register(buffer, 0, file, 0, 64 * 20, 4, 64);
  for (int64_t block = 0; block < 20; ++block) {
    ASSERT_NE(buffer.GetVirtualPointer(0, block * 64, true), nullptr);
    EXPECT_LE(buffer.GetBlockCount(), 3);
  }
  // A block still held is not read again.
  const int reads = file.reads;
  buffer.GetVirtualPointer(0, 19 * 64 + 5, true);
  buffer.GetVirtualPointer(0, 18 * 64, true);
  EXPECT_EQ(file.reads, reads);

  // The memory budget: 2 KiB in blocks of 1 KiB keeps two blocks (read
  // out of order, so that each load is one block).
  TFakeFile big(1024 * 8);
  TMultiFileBuffer small(TMultiFileBuffer::kRead, 1, 10, 2, 0xC0000000LL, 2);
  Register(small, 0, big, 0, 1024 * 8, 4, 1024);
  for (int64_t block = 7; block >= 0; --block)
    ASSERT_NE(small.GetVirtualPointer(0, block * 1024, false), nullptr);
  EXPECT_EQ(small.GetBlockCount(), 2);
}

// A long walk takes the memory of the block it evicts for the next one
// instead of fresh memory per block (which the system faults in and zeroes
// page by page: most of the cost of reading floats from the page cache). The
// reused memory still shows each block's own bytes only: a file that shrank
// reads as silence past its end, and a region of larger blocks never gets
// memory too small for them.
TEST(TMultiFileBufferTest, AWalkReusesTheMemoryOfEvictedBlocks)
{
  TFakeFile small(64 * 40), large(256 * 12);
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 2, 2, 0xC0000000LL, 2000);
  Register(buffer, 0, small, 0, 64 * 40, 4, 64);
  Register(buffer, 1, large, 0, 256 * 12, 4, 256);
  small.bytes.resize(64 * 39 + 10); // shrank after it was opened
  std::vector<const char*> memory;
  auto visit = [&](int slot, int64_t position, int64_t blockSize, const TFakeFile& file) {
    TMultiFileBuffer::TBlockBounds bounds;
    const char* p = buffer.GetVirtualPointer(slot, position, true, &bounds);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(bounds.end - bounds.begin, blockSize);
    for (int64_t i = 0; i < blockSize; ++i) {
      const int64_t at = bounds.filePosition + i;
      const char expected = at < int64_t(file.bytes.size()) ? file.bytes[size_t(at)] : 0;
      ASSERT_EQ(bounds.begin[i], expected) << "slot " << slot << " at " << at;
    }
    if (std::find(memory.begin(), memory.end(), bounds.begin) == memory.end())
      memory.push_back(bounds.begin);
  };
  for (int64_t block = 0; block < 40; ++block) {
    visit(0, block * 64, 64, small);
    if (block % 4 == 0)
      visit(1, block / 4 * 256, 256, large);
  }
  // Two blocks held, one evicted kept for the next load, and the first large
  // block when no spare was large enough.
  EXPECT_LE(memory.size(), 4u);
}

// With room for one block, two slots still each keep the block they work
// in: the first slot's pointer stays readable after the second slot loads.
TEST(TMultiFileBufferTest, TheBlockOfEachSlotStaysValid)
{
  TFakeFile left(4096), right(4096);
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 1, 2, 1, 2000);
  Register(buffer, 0, left, 0, 4096, 2, 512);
  Register(buffer, 1, right, 0, 4096, 2, 512);
  const char* l = buffer.GetVirtualPointer(0, 1000, true);
  const char* r = buffer.GetVirtualPointer(1, 1000, true);
  ASSERT_TRUE(l && r);
  EXPECT_EQ(*l, left.bytes[1000]);
  EXPECT_EQ(*r, right.bytes[1000]);
  // Moving on in slot 0 lets its old block go, but never slot 1's.
  buffer.GetVirtualPointer(0, 3000, true);
  EXPECT_EQ(*r, right.bytes[1000]);
  EXPECT_LE(buffer.GetBlockCount(), 2);

  // Re-registering the same region keeps its cached blocks.
  const int reads = left.reads;
  Register(buffer, 0, left, 0, 4096, 2, 512);
  buffer.GetVirtualPointer(0, 3001, true);
  EXPECT_EQ(left.reads, reads);
}

TEST(TMultiFileBufferTest, WritingEndsExactlyWhereValidated)
{
  TFakeFile file;
  const int64_t dataStart = 44;
  {
    TMultiFileBuffer buffer(TMultiFileBuffer::kWrite, 1, 1, 2, -0x40000000LL, 2000);
    Register(buffer, 0, file, dataStart, -1, 4, 256);
    int64_t position = dataStart;
    const int64_t end = dataStart + 1000;
    while (position < end) {
      TMultiFileBuffer::TBlockBounds bounds;
      char* p = buffer.GetVirtualPointer(0, position, true, &bounds);
      ASSERT_NE(p, nullptr);
      const int64_t n = std::min<int64_t>(end - position, bounds.end - p);
      for (int64_t i = 0; i < n; ++i)
        p[i] = char(position + i);
      position += n;
    }
    EXPECT_TRUE(buffer.ValidateWriting(dataStart + 768, end));
  }
  ASSERT_EQ(file.bytes.size(), size_t(dataStart + 1000));
  for (int64_t i = dataStart; i < dataStart + 1000; ++i)
    ASSERT_EQ(file.bytes[size_t(i)], char(i)) << i;
}

// A block that cannot be written when the writer moves on (evicted from a
// one-block cache, or written through) stops the writer and is reported.
TEST(TMultiFileBufferTest, AFailedWriteIsReported)
{
  struct TCase
  {
    int blockCount;
    int cacheMode;
  };
  for (const TCase& c : {TCase{1, 0}, TCase{4, 2}}) {
    SCOPED_TRACE(c.cacheMode);
    TFakeFile file(1024);
    file.failWrites = true;
    TMultiFileBuffer buffer(TMultiFileBuffer::kWrite, 1, c.blockCount, c.cacheMode, 0, 2000);
    Register(buffer, 0, file, 0, 1024, 4, 256);
    ASSERT_NE(buffer.GetVirtualPointer(0, 0, true), nullptr);
    EXPECT_EQ(buffer.GetVirtualPointer(0, 256, true), nullptr);
    EXPECT_TRUE(buffer.HasWriteError());
    EXPECT_FALSE(buffer.ValidateWriting(0, 1024));
  }
}

TEST(TMultiFileBufferTest, StopUsingFileWritesAndReleasesIt)
{
  TFakeFile kept(512), stopped(512);
  TMultiFileBuffer buffer(TMultiFileBuffer::kWrite, 2, 4, 0, 0, 2000);
  Register(buffer, 0, stopped, 0, 512, 4, 128);
  Register(buffer, 1, kept, 0, 512, 4, 128);
  *buffer.GetVirtualPointer(0, 200, true) = 'S';
  *buffer.GetVirtualPointer(1, 200, true) = 'K';
  buffer.StopUsingFile(&stopped);
  EXPECT_EQ(stopped.bytes[200], 'S');
  EXPECT_EQ(buffer.GetVirtualPointer(0, 200, true), nullptr);
  EXPECT_EQ(kept.bytes[200], char(200 * 7 + 3)); // not yet written
  ASSERT_NE(buffer.GetVirtualPointer(1, 200, true), nullptr);
  EXPECT_EQ(buffer.GetBlockCount(), 1);
}

// Reading a range straight into the caller's memory gives, byte for byte,
// what the blocks give at that moment, at every alignment and length: from
// a fresh cache, one holding some blocks, one holding blocks written but not
// yet in the file, and over a file that shrank after some blocks were
// cached (silence past its end, the cached blocks as they were). Ranges that
// no block holds are read in one go and load no block.
TEST(TMultiFileBufferTest, DirectReadsEqualTheBlocksAtEveryAlignmentAndLength)
{
  enum ECase
  {
    kFresh,
    kSomeCached,
    kWrittenCached,
    kShrunk
  };
  for (ECase kind : {kFresh, kSomeCached, kWrittenCached, kShrunk}) {
    SCOPED_TRACE(int(kind));
    TFakeFile file(1000);
    TMultiFileBuffer buffer(kind == kWrittenCached ? TMultiFileBuffer::kWrite : TMultiFileBuffer::kRead, 2, 3,
                            0, 0, 2000);
    Register(buffer, 0, file, 44, 900, 6, 64); // blocks of 60 bytes from 44
    if (kind != kFresh) {
      for (int64_t block : {2, 5})
        if (char* p = buffer.GetVirtualPointer(0, 44 + block * 60 + 7, true))
          if (kind == kWrittenCached)
            std::memset(p, 0x5A, 20);
    }
    if (kind == kShrunk)
      file.bytes.resize(500);
    for (int64_t position = 40; position <= 950; position += position < 200 ? 1 : 13)
      for (int64_t count : {1, 5, 59, 60, 61, 121, 480, 2000}) {
        std::vector<char> direct(size_t(count), char(0x11));
        const int64_t blocksBefore = buffer.GetBlockCount();
        const int64_t copied = buffer.ReadBytes(0, position, count, direct.data());
        EXPECT_EQ(buffer.GetBlockCount(), blocksBefore);
        const std::vector<char> blocks =
            position < 44 ? std::vector<char>() : ReadThrough(buffer, 0, position, count);
        ASSERT_EQ(copied, int64_t(blocks.size())) << position << " + " << count;
        ASSERT_TRUE(std::equal(blocks.begin(), blocks.end(), direct.begin())) << position << " + " << count;
      }
  }

  TFakeFile file(1000);
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 3, 0, 0, 2000);
  Register(buffer, 0, file, 44, 900, 6, 64);
  std::vector<char> out(900);
  EXPECT_EQ(buffer.ReadBytes(0, 44, 900, out.data()), 900);
  EXPECT_EQ(file.reads, 1);
  ASSERT_NE(buffer.GetVirtualPointer(0, 44 + 300, true), nullptr);
  file.reads = 0;
  EXPECT_EQ(buffer.ReadBytes(0, 44, 900, out.data()), 900);
  EXPECT_EQ(file.reads, 2); // around the cached block
  EXPECT_TRUE(std::equal(out.begin(), out.end(), file.bytes.begin() + 44));
  EXPECT_EQ(buffer.ReadBytes(5, 44, 10, out.data()), 0);
}

// A walk in order fetches several blocks in one read, twice as many at each
// step up to 256 KiB, and hands them out as one: every byte as in the file,
// silence past the end of a file that shrank while it was walked, never a
// byte read twice, and never more memory held than the buffer's blocks of
// the region's size (nor its budget) would take. Reads out of order or
// backwards stay at one block.
TEST(TMultiFileBufferTest, AWalkInOrderReadsRunsOfBlocksAtOnce)
{
  struct TCase
  {
    int blockCount;
    int64_t blockSize;
    int frameSize;
    int64_t length;   // of the region, after a header of 44 bytes
    int64_t step;     // the bytes the walker takes from each pointer
    int64_t shrinkTo; // the file's size once half the walk is done, 0 for none
    int budgetKiB;
  };
  const TCase cases[] = {
      {4, 65536, 4, 65536 * 40, 65536, 0, 2000},               // the walk of a 64 KiB reader
      {4, 65536, 32, 65536 * 9 + 96, 65536 * 4, 0, 2000},      // whole runs at a time, a short last block
      {4, 65520, 24, 65520 * 13 - 48, 1000, 0, 2000},          // 6 channels of floats, small steps
      {8, 32768, 8, 32768 * 30 + 8, 32768, 0, 2000},           // runs of 8 blocks of 32 KiB
      {6, 65536, 8, 65536 * 20, 65536, 65536 * 7 + 100, 2000}, // the file shrank
      {2, 65536, 8, 65536 * 10, 65536, 0, 2000},               // room for two blocks only
      {1, 65536, 4, 65536 * 5, 65536, 0, 2000},                // one block: no runs
      {10, 65536, 4, 65536 * 30, 65536, 0, 128},               // a budget of two blocks
      {4, 65536, 4, 100, 100, 0, 2000},                        // a file shorter than a block
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blockCount << " blocks of " << c.blockSize << ", " << c.length
                                    << " bytes in steps of " << c.step);
    TFakeFile file(size_t(44 + c.length));
    const std::vector<char> original = file.bytes;
    TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 1, c.blockCount, 2, 0xC0000000LL, c.budgetKiB);
    Register(buffer, 0, file, 44, c.length, c.frameSize, c.blockSize);
    const int64_t ceiling = std::min<int64_t>(c.blockCount * c.blockSize, int64_t(c.budgetKiB) * 1024);
    int64_t longest = 0;
    int64_t lastFetched = -1;
    bool shrunk = false, freshSinceShrink = false;
    for (int64_t position = 44; position < 44 + c.length;) {
      if (c.shrinkTo && !shrunk && position - 44 >= c.length / 2) {
        file.bytes.resize(size_t(c.shrinkTo));
        shrunk = true;
      }
      TMultiFileBuffer::TBlockBounds bounds;
      const char* p = buffer.GetVirtualPointer(0, position, true, &bounds);
      ASSERT_NE(p, nullptr) << position;
      const int64_t held = bounds.end - bounds.begin;
      longest = std::max(longest, held);
      ASSERT_LE(held, std::max<int64_t>(ceiling, c.blockSize));
      ASSERT_EQ((bounds.filePosition - 44) % c.blockSize, 0);
      const int64_t n = std::min<int64_t>(c.step, bounds.end - p);
      // Past the new end: silence where fetched after the file shrank,
      // else the bytes fetched before.
      const bool fetchedNow = bounds.filePosition != lastFetched;
      lastFetched = bounds.filePosition;
      freshSinceShrink |= shrunk && fetchedNow;
      for (int64_t i = 0; i < n; ++i) {
        const int64_t at = position + i;
        if (at < int64_t(file.bytes.size()))
          ASSERT_EQ(p[i], file.bytes[size_t(at)]) << "at " << at;
        else
          ASSERT_EQ(p[i], freshSinceShrink ? 0 : original[size_t(at)]) << "at " << at;
      }
      position += n;
    }
    EXPECT_LE(file.bytesRead, c.length);
    if (c.shrinkTo) {
      EXPECT_TRUE(freshSinceShrink);
    } else {
      EXPECT_EQ(file.bytesRead, c.length);
    }
    const int64_t blocks = (c.length + c.blockSize - 1) / c.blockSize;
    const int64_t expectedLongest = std::min<int64_t>(
        {std::max<int64_t>(1, 262144 / c.blockSize), c.blockCount, ceiling / c.blockSize, blocks});
    EXPECT_EQ(longest, std::min(expectedLongest * c.blockSize, c.length));
    // Runs of 1, 2, 4... blocks, then all of the longest.
    if (!c.shrinkTo && c.step >= c.blockSize) {
      EXPECT_LE(file.reads, blocks / expectedLongest + 4);
    }
  }

  // Out of order and backwards: one block each. A walk on from a cached
  // block stops its run before the next cached one: no byte is read twice.
  TFakeFile file(65536 * 16);
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 1, 10, 2, 0xC0000000LL, 2000);
  Register(buffer, 0, file, 0, 65536 * 16, 4, 65536);
  auto blocksHandedOut = [&](int64_t block, bool forward) {
    TMultiFileBuffer::TBlockBounds bounds;
    const char* p = buffer.GetVirtualPointer(0, block * 65536 + 10, forward, &bounds);
    EXPECT_EQ(p ? *p : 0, file.bytes[size_t(block * 65536 + 10)]);
    return (bounds.end - bounds.begin) / 65536;
  };
  for (int64_t block : {9, 3, 12, 5, 7})
    EXPECT_EQ(blocksHandedOut(block, true), 1) << block;
  for (int64_t block = 15; block >= 13; --block)
    EXPECT_EQ(blocksHandedOut(block, false), 1) << block;
  EXPECT_EQ(blocksHandedOut(6, true), 1);  // after the cached 5, before the cached 7
  EXPECT_EQ(blocksHandedOut(8, true), 1);  // after 7, before 9
  EXPECT_EQ(blocksHandedOut(10, true), 2); // after 9, up to the cached 12
  EXPECT_EQ(file.bytesRead, 65536 * 12);
}

// Two slots walking one region channel by channel, and a file walked beside
// them, share the room: each byte is read once, the block a slot works in
// stays valid while the others load their runs, and each slot's runs keep
// to its share of the blocks, so that with every slot in a run the buffer
// holds what it would with every slot in a single block. Many slots over a
// budget (a montage of many tracks) walk in single blocks, as they did.
TEST(TMultiFileBufferTest, RunsOfSeveralWalksShareTheRoom)
{
  constexpr int64_t kBlock = 65536;
  TFakeFile left(44 + kBlock * 24 + 12), right(kBlock * 20);
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, 2, 12, 2, 0xC0000000LL, 2000);
  Register(buffer, 0, left, 44, kBlock * 24 + 12, 4, kBlock);
  Register(buffer, 1, left, 44, kBlock * 24 + 12, 4, kBlock);
  Register(buffer, 2, right, 0, kBlock * 20, 4, kBlock);
  int64_t positions[3] = {44, 44, 0};
  const int64_t ends[3] = {44 + kBlock * 24 + 12, 44 + kBlock * 24 + 12, kBlock * 20};
  const TFakeFile* files[3] = {&left, &left, &right};
  const char* current[3] = {};
  int64_t currentAt[3] = {};
  int64_t longest = 0;
  for (bool any = true; any;) {
    any = false;
    for (int slot = 0; slot < 3; ++slot) {
      if (positions[slot] >= ends[slot])
        continue;
      any = true;
      TMultiFileBuffer::TBlockBounds bounds;
      const char* p = buffer.GetVirtualPointer(slot, positions[slot], true, &bounds);
      ASSERT_NE(p, nullptr);
      longest = std::max<int64_t>(longest, bounds.end - bounds.begin);
      ASSERT_LE(bounds.end - bounds.begin, 4 * kBlock);
      const int64_t n = std::min<int64_t>(30000, bounds.end - p);
      for (int64_t i = 0; i < n; i += 997)
        ASSERT_EQ(p[i], files[slot]->bytes[size_t(positions[slot] + i)]);
      current[slot] = p;
      currentAt[slot] = positions[slot];
      positions[slot] += n;
      // The other slots' pointers still read their bytes.
      for (int other = 0; other < 3; ++other) {
        if (current[other]) {
          ASSERT_EQ(*current[other], files[other]->bytes[size_t(currentAt[other])]) << slot << " " << other;
        }
      }
    }
  }
  EXPECT_EQ(longest, 4 * kBlock);
  EXPECT_EQ(left.bytesRead, kBlock * 24 + 12);
  EXPECT_EQ(right.bytesRead, kBlock * 20);
  EXPECT_LE(buffer.GetBlockCount(), 12);

  // 16 slots in a budget of 2000 KiB: a share of less than two blocks each.
  std::vector<std::unique_ptr<TFakeFile>> tracks;
  TMultiFileBuffer shared(TMultiFileBuffer::kRead, 2, 3 * 16, 2, 0xC0000000LL, 2000);
  for (int slot = 0; slot < 16; ++slot) {
    tracks.push_back(std::make_unique<TFakeFile>(kBlock * 6));
    Register(shared, slot, *tracks.back(), 0, kBlock * 6, 8, kBlock);
  }
  for (int64_t position = 0; position < kBlock * 6; position += 4096)
    for (int slot = 0; slot < 16; ++slot) {
      TMultiFileBuffer::TBlockBounds bounds;
      ASSERT_NE(shared.GetVirtualPointer(slot, position, true, &bounds), nullptr);
      ASSERT_EQ(bounds.end - bounds.begin, kBlock);
    }
  for (const std::unique_ptr<TFakeFile>& track : tracks)
    EXPECT_EQ(track->bytesRead, kBlock * 6);
}
