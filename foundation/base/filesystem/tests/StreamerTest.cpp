/*
 * Exercises buffered file handles and the reference-counted byte stream against real files in test
 * folders. The handle tests write or read through one handle and then compare what reached the
 * disk by reading the file again by path, often after an inner scope has closed the handle. The
 * stream tests go through the IBStream interface, so they check result codes and byte counts as
 * well as the data. Patterned bytes and offsets near block ends make lost, shifted or stale data
 * show up as a mismatch.
 */
#include "foundation/base/filesystem/Streamer.h"
#include "foundation/base/filesystem/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using FS::OpenMode;

namespace {

// Byte i is i * 7 + seed cut to 8 bits. With seed 0 the run starts 0, 7, 14, and byte 37 is 259 -
// 256 = 3. It repeats after 256 bytes, so data shifted by less than that does not match.
std::vector<std::uint8_t> Pattern(std::size_t count, std::uint8_t seed = 0)
{
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i)
    bytes[i] = std::uint8_t(i * 7 + seed);
  return bytes;
}

// Reads by path, apart from the handle being tested, and turns the characters into unsigned bytes
// so that the result compares directly with Pattern.
std::vector<std::uint8_t> FileBytes(const Zodu::Path& path)
{
  std::string text = ReadTextFile(path);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

// The mode numbers are sums of bits: 24 is 8 + 16 and gives "r+b", adding 32 gives "w+b", and
// adding 1 instead gives "a+b". With 16 but without 8, the 32 makes no difference, so 16 and 48
// both give "wb". Adding 1 or 32 to 8 without 16, as in 9 and 40, has no string.
TEST(FileHandleTest, ModeTableHasTheValidCombinationsOnly)
{
  struct Case
  {
    std::uint32_t mode;
    const char* text;
  } cases[] = {{8, "rb"},  {24, "r+b"},  {56, "w+b"},  {25, "a+b"},  {16, "wb"},   {48, "wb"},
               {17, "ab"}, {2, nullptr}, {0, nullptr}, {9, nullptr}, {40, nullptr}};
  for (const Case& c : cases) {
    const char* text = FS::ModeString(OpenMode(c.mode));
    // A null text marks a mode that must be refused; the mode number is streamed so that a failure
    // tells which case it was.
    if (c.text)
      EXPECT_STREQ(text, c.text) << c.mode;
    else
      EXPECT_EQ(text, nullptr) << c.mode;
  }
}

// A handle gets into the closed state in two ways here, by a mode without a mode string and by
// reading a file that does not exist. Both must answer the same way, with zero counts and a fixed
// block size.
TEST(BufferedFileHandleTest, ClosedHandleAnswersNothing)
{
  Zodu::Path folder = NewTestFolder("closed");
  struct Case
  {
    Zodu::Path path;
    OpenMode mode;
  } cases[] = {{folder.join("x"), OpenMode(2)}, {folder.join("missing"), OpenMode::read}};
  for (const Case& c : cases) {
    FS::BufferedFileHandle handle(c.path, c.mode);
    char bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(handle.isGood());
    EXPECT_EQ(handle.blockSize(), FS::BufferedFileHandle::kClosedBlockSize);
    EXPECT_EQ(handle.read(bytes, 4), 0u);
    EXPECT_EQ(handle.write(bytes, 4), 0u);
    EXPECT_EQ(handle.tell(), 0u);
    EXPECT_EQ(handle.size(), 0u);
  }
}

TEST(BufferedFileHandleTest, BlockSizeFollowsTheFileSystemWithinBounds)
{
  Zodu::Path path = NewTestFolder("blocks").join("f");
  FS::BufferedFileHandle handle(path, OpenMode::write);
  ASSERT_TRUE(handle.isGood());
  EXPECT_GE(handle.blockSize(), 1024u);
  EXPECT_LE(handle.blockSize(), FS::BufferedFileHandle::kMaxBlockSize);
}

// The pieces add up to 100000 and end at offsets 1, 1000, 17384, 37384, 37387 and 100000, so small
// writes, writes longer than a block and unaligned starts all pass through the same buffer.
TEST(BufferedFileHandleTest, LargeWritesCrossBlocksAndReadBack)
{
  Zodu::Path path = NewTestFolder("large").join("data");
  auto bytes = Pattern(100000);
  {
    FS::BufferedFileHandle handle(path, OpenMode::write | OpenMode::truncate);
    // Uneven pieces so that writes end and begin in the middle of blocks.
    std::size_t done = 0;
    for (std::size_t piece : {1u, 999u, 16384u, 20000u, 3u, 62613u}) {
      ASSERT_EQ(handle.write(bytes.data() + done, piece), piece);
      done += piece;
    }
    EXPECT_EQ(done, bytes.size());
    EXPECT_EQ(handle.size(), bytes.size());
    EXPECT_FALSE(handle.isEof()); // a growable handle is never at its end
    EXPECT_TRUE(handle.close());
  }
  // The handle was closed in the scope above, so the comparison sees the bytes that were still
  // buffered.
  EXPECT_EQ(FileBytes(path), bytes);

  FS::BufferedFileHandle reader(path, OpenMode::read);
  EXPECT_EQ(reader.size(), bytes.size());
  std::vector<std::uint8_t> back(bytes.size() + 10);
  EXPECT_EQ(reader.read(back.data(), 50000), 50000u);
  EXPECT_FALSE(reader.isEof());
  // Asks for 60000 bytes with 50000 left; the count reports what was there, and the handle is at
  // its end afterwards.
  EXPECT_EQ(reader.read(back.data() + 50000, 60000), 50000u);
  back.resize(bytes.size());
  EXPECT_EQ(back, bytes);
  EXPECT_TRUE(reader.isEof());
  EXPECT_EQ(reader.read(back.data(), 1), 0u);
}

// The second handle opens with read and write but without truncate, so the 40000 bytes stay and
// each edit replaces just its own range.
TEST(BufferedFileHandleTest, WritesIntoExistingDataUpdateItInPlace)
{
  Zodu::Path path = NewTestFolder("update").join("data");
  auto original = Pattern(40000);
  {
    FS::BufferedFileHandle handle(path, OpenMode::write);
    ASSERT_EQ(handle.write(original.data(), original.size()), original.size());
  }
  auto expected = original;
  {
    FS::BufferedFileHandle handle(path, OpenMode::read | OpenMode::write);
    ASSERT_EQ(handle.size(), original.size());
    // Into the middle of the first block, across a block end, and a read
    // of a changed block before it went out.
    struct Edit
    {
      std::int64_t offset;
      std::size_t count;
    } edits[] = {{100, 10}, {16380, 12}, {30000, 5}};
    // The seed 99 makes each patched byte differ from the one it replaces. The second edit covers
    // bytes 16380 to 16391 and so crosses 16384. The same edits go into expected, which is the
    // model for the whole file.
    for (const Edit& edit : edits) {
      auto patch = Pattern(edit.count, 99);
      ASSERT_TRUE(handle.seek(edit.offset, 0));
      ASSERT_EQ(handle.write(patch.data(), patch.size()), patch.size());
      std::copy(patch.begin(), patch.end(), expected.begin() + edit.offset);
    }
    std::uint8_t around[20];
    // Reads bytes 95 to 114, which hold the patch at 100 to 109 with five untouched bytes on
    // either side.
    ASSERT_TRUE(handle.seek(95, 0));
    ASSERT_EQ(handle.read(around, 20), 20u);
    EXPECT_TRUE(std::equal(around, around + 20, expected.begin() + 95));
    EXPECT_EQ(handle.size(), original.size());
    EXPECT_TRUE(handle.close());
  }
  EXPECT_EQ(FileBytes(path), expected);
}

// Without read access the handle cannot load a block to merge a change into it, yet the bytes
// around the five patched ones must survive and the size must stay 40000.
TEST(BufferedFileHandleTest, WriteOnlyHandleRewritesEarlierBlocksInPlace)
{
  Zodu::Path path = NewTestFolder("rewrite").join("data");
  auto expected = Pattern(40000);
  {
    FS::BufferedFileHandle handle(path, OpenMode::write | OpenMode::truncate);
    ASSERT_EQ(handle.write(expected.data(), expected.size()), expected.size());
    // Back into a block that went out already and cannot be read again.
    ASSERT_TRUE(handle.seek(100, 0));
    ASSERT_EQ(handle.write("patch", 5), 5u);
    EXPECT_EQ(handle.size(), expected.size());
    EXPECT_TRUE(handle.close());
  }
  std::copy_n("patch", 5, expected.begin() + 100);
  EXPECT_EQ(FileBytes(path), expected);
}

// The second argument of seek picks the origin: 0 the start, 1 the current position, 2 the end.
TEST(BufferedFileHandleTest, SeekingPastTheEndGrowsOnlyWritableFiles)
{
  Zodu::Path path = NewTestFolder("grow").join("data");
  {
    FS::BufferedFileHandle handle(path, OpenMode::write);
    ASSERT_TRUE(handle.seek(50000, 0));
    // The seek alone makes the file 50000 long, before a byte is written.
    EXPECT_EQ(handle.size(), 50000u);
    char tail[] = "end";
    EXPECT_EQ(handle.write(tail, 3), 3u);
    EXPECT_EQ(handle.size(), 50003u);
    EXPECT_EQ(handle.write(tail, 0), 0u);
    EXPECT_EQ(handle.size(), 50003u);
  }
  std::string text = ReadTextFile(path);
  ASSERT_EQ(text.size(), 50003u);
  EXPECT_EQ(text.substr(50000), "end");
  // The skipped range reads as zeros, so the first other byte is the one at 50000.
  EXPECT_EQ(text.find_first_not_of('\0'), 50000u);

  FS::BufferedFileHandle reader(path, OpenMode::read);
  EXPECT_TRUE(reader.seek(-3, 2));
  EXPECT_EQ(reader.tell(), 50000u);
  // From 50000 this goes to 50010, past the end at 50003. The seek succeeds, but the size stays.
  EXPECT_TRUE(reader.seek(10, 1));
  EXPECT_EQ(reader.size(), 50003u) << "a read-only file does not grow";
  EXPECT_TRUE(reader.isEof());
  // A seek to before the start fails and leaves the position at 50010.
  EXPECT_FALSE(reader.seek(-1, 0));
  EXPECT_EQ(reader.tell(), 50010u);
}

TEST(BufferedFileHandleTest, AppendWritesGoToTheEnd)
{
  Zodu::Path path = NewTestFolder("append").join("log");
  WriteTextFile(path, "abc");
  {
    FS::BufferedFileHandle handle(path, OpenMode::read | OpenMode::write | OpenMode::append);
    char first;
    ASSERT_EQ(handle.read(&first, 1), 1u);
    EXPECT_EQ(first, 'a');
    // The read left the position at 1, but the write lands behind "abc" and moves the position to
    // 5.
    EXPECT_EQ(handle.write("de", 2), 2u);
    EXPECT_EQ(handle.tell(), 5u);
  }
  EXPECT_EQ(ReadTextFile(path), "abcde");
}

TEST(BufferedFileHandleTest, WriteErrorsReachTheCaller)
{
  // The full device takes the bytes into the buffer and refuses them when
  // they go out.
  FS::BufferedFileHandle handle(Zodu::Path("/dev/full"), OpenMode::write);
  if (!handle.isGood())
    GTEST_SKIP() << "no /dev/full";
  char bytes[100] = {};
  EXPECT_EQ(handle.write(bytes, sizeof bytes), sizeof bytes);
  // The failure sticks: after the flush fails, the handle is no longer good and close reports it
  // too.
  EXPECT_FALSE(handle.flush());
  EXPECT_FALSE(handle.isGood());
  EXPECT_FALSE(handle.close());
}

TEST(StreamerTest, ByteStreamResultsAndCounts)
{
  Zodu::Path path = NewTestFolder("streamer").join("data");
  FS::StreamPtr stream = FS::Streamer::open(path, OpenMode::read | OpenMode::write | OpenMode::truncate);
  auto* streamer = dynamic_cast<FS::Streamer*>(stream.get());
  ASSERT_NE(streamer, nullptr);
  IBStream* bytes = streamer;

  char text[] = "hello world";
  std::int32_t written = 0;
  EXPECT_EQ(bytes->write(text, 11, &written), resultOk);
  EXPECT_EQ(written, 11);
  std::int64_t position = -1;
  EXPECT_EQ(bytes->tell(nullptr), resultInvalidArgument);
  EXPECT_EQ(bytes->seek(6, 7, &position), resultOk) << "an unknown mode seeks from the start";
  EXPECT_EQ(position, 6);
  // Zeroed so that the five bytes read are followed by a terminator for the string comparison.
  char back[16] = {};
  std::int32_t read = 0;
  EXPECT_EQ(bytes->read(back, 16, &read), resultOk);
  EXPECT_EQ(read, 5);
  EXPECT_STREQ(back, "world");
  EXPECT_EQ(bytes->tell(&position), resultOk);
  EXPECT_EQ(position, 11);
  // The stream is still open, so its buffer has to go out before the file is read by path.
  EXPECT_TRUE(stream->flush());
  EXPECT_EQ(ReadTextFile(path), "hello world");
}

TEST(StreamerTest, StreamThatCouldNotOpenExistsAndIsNotGood)
{
  Zodu::Path path = NewTestFolder("badmode").join("data");
  FS::StreamPtr stream = FS::Streamer::open(path, OpenMode(2));
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(stream->isGood());
  auto* bytes = static_cast<IBStream*>(dynamic_cast<FS::Streamer*>(stream.get()));
  char buffer[4];
  // Starts at 7 to prove that a refused write sets the count to 0.
  std::int32_t count = 7;
  EXPECT_EQ(bytes->write(buffer, 4, &count), resultFalse);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(bytes->seek(0, 0, nullptr), resultFalse);

  // Reading a missing file: at its end, which the byte stream answers with 0.
  FS::StreamPtr missing = FS::Streamer::open(path, OpenMode::read);
  auto* reader = static_cast<IBStream*>(dynamic_cast<FS::Streamer*>(missing.get()));
  EXPECT_EQ(reader->read(buffer, 4, &count), resultOk);
  EXPECT_EQ(count, 0);
}

// Follows the reference count: the creator holds one, and each successful query adds one that its
// receiver must release.
TEST(StreamerTest, InterfaceHoldersKeepTheStreamAlive)
{
  Zodu::Path path = NewTestFolder("refs").join("data");
  FS::StreamPtr stream = FS::Streamer::open(path, OpenMode::write);
  auto* streamer = dynamic_cast<FS::Streamer*>(stream.get());
  void* object = nullptr;
  EXPECT_EQ(streamer->queryInterface(IBStream::iid, nullptr), resultInvalidArgument);
  ASSERT_EQ(streamer->queryInterface(IBStream::iid, &object), resultOk);
  EXPECT_EQ(object, static_cast<IBStream*>(streamer));
  EXPECT_EQ(streamer->referenceCount(), 2);
  void* unknown = nullptr;
  ASSERT_EQ(streamer->queryInterface(FUnknown::iid, &unknown), resultOk);
  EXPECT_EQ(unknown, object);
  static_cast<IBStream*>(unknown)->release();
  // Filled with a non-null address to prove that a failed query clears it. The first reference
  // stays counted and is released further down.
  object = &object;
  EXPECT_EQ(streamer->queryInterface(FUID(1, 2, 3, 4), &object), resultNoInterface);
  EXPECT_EQ(object, nullptr);

  // The creator lets go; the plug-in side still writes, and the file is
  // complete when it releases too.
  ASSERT_EQ(streamer->queryInterface(IBStream::iid, &object), resultOk);
  auto* holder = static_cast<IBStream*>(object);
  // Of the three references this drops the one from the first query, and the reset drops the
  // creator's. The last one keeps the stream open for the write.
  holder->release();
  stream.reset();
  char text[] = "kept";
  EXPECT_EQ(holder->write(text, 4, nullptr), resultOk);
  EXPECT_EQ(holder->release(), 0u);
  EXPECT_EQ(ReadTextFile(path), "kept");
}
