/*
 * Pins down the memory stream: how its buffer grows, where reads and seeks stop, what happens with
 * memory lent by the caller, and how it copies, clones and archives itself. The same object is
 * driven through its own methods and through the byte stream interfaces, whose results differ in
 * places, for instance for an unknown seek mode. TrickleStreamer stands in for a source that runs
 * dry in the middle of a copy.
 */
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FSimpleArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Writes bytes at the current position, with values counting up from 0 and wrapping after 256. The
// assertion leaves this helper and not the calling test, which goes on after a failure.
void fill(FMemoryStream& stream, std::int32_t bytes)
{
  std::vector<char> data(bytes);
  for (std::int32_t i = 0; i < bytes; ++i)
    data[i] = static_cast<char>(i);
  ASSERT_EQ(stream.writeRaw(data.data(), bytes), bytes);
}

} // namespace

TEST(FMemoryStreamTest, GrowsInStepsAndKeepsCapacityWhenShrinking)
{
  FMemoryStream stream;
  stream.setSize(4097);
  // Capacity grows in steps of 4096, so 4097 bytes need two steps. Shrinking keeps the buffer,
  // compact cuts it to the size, and size 0 gives it up.
  EXPECT_EQ(stream.capacity(), 8192);
  EXPECT_EQ(stream.getSize(), 4097);
  stream.setSize(100);
  EXPECT_EQ(stream.capacity(), 8192);
  EXPECT_EQ(stream.getSize(), 100);
  EXPECT_TRUE(stream.compact());
  EXPECT_EQ(stream.capacity(), 100);
  stream.setSize(0);
  EXPECT_EQ(stream.getData(), nullptr);
  EXPECT_EQ(stream.capacity(), 0);

  FMemoryStream writer;
  writer.setSize(4090);
  // Writes go to the position and not to the end, so it is set first. 4090 + 10 = 4100 crosses the
  // first step of 4096.
  writer.seek(4090, FStreamer::kFromStart);
  fill(writer, 10);
  EXPECT_EQ(writer.capacity(), 8192);
  EXPECT_EQ(writer.getSize(), 4100);
}

TEST(FMemoryStreamTest, GrownBytesAndGapsAreZero)
{
  FMemoryStream stream;
  fill(stream, 8);
  stream.setSize(4);
  stream.setSize(8); // the old bytes 4..7 must not come back
  // Positions beyond the end are allowed. The write at 20 extends the size from 8 to 21, and the
  // gap 8..19 has to be filled with zeros.
  stream.seek(20, FStreamer::kFromStart);
  fill(stream, 1);
  ASSERT_EQ(stream.getSize(), 21);
  for (int i = 4; i < 20; ++i)
    EXPECT_EQ(stream.getData()[i], 0) << i;
}

TEST(FMemoryStreamTest, ReadsStopAtTheEndAndSeekFromEndClamps)
{
  FMemoryStream stream;
  fill(stream, 100);
  char buffer[10];
  stream.seek(95, FStreamer::kFromStart);
  // At 95 of 100 just 5 bytes are left; the next read gives 0 and the position stays at 100.
  EXPECT_EQ(stream.readRaw(buffer, 10), 5);
  EXPECT_EQ(buffer[0], 95);
  EXPECT_EQ(stream.readRaw(buffer, 10), 0);
  EXPECT_EQ(stream.tell(), 100);
  EXPECT_EQ(stream.seek(50, FStreamer::kFromEnd), 100);
  EXPECT_EQ(stream.seek(-10, FStreamer::kFromEnd), 90);
  EXPECT_EQ(stream.seek(5, 7), 90) << "unknown mode leaves the position";
  // The position before the start is accepted by the seek, but reads and writes there transfer
  // nothing.
  stream.seek(-1, FStreamer::kFromStart);
  EXPECT_EQ(stream.readRaw(buffer, 1), 0);
  EXPECT_EQ(stream.writeRaw(buffer, 1), 0);
}

TEST(FMemoryStreamTest, CallerMemoryIsNeverGrown)
{
  std::vector<char> memory(1000, 'a');
  FMemoryStream stream(memory.data(), 1000);
  EXPECT_FALSE(stream.ownsMemory());
  char b = 'b';
  stream.seek(0, FStreamer::kFromStart);
  EXPECT_EQ(stream.writeRaw(&b, 1), 1);
  stream.seek(1000, FStreamer::kFromStart);
  // The lent 1000 bytes are full and can't be enlarged. The failed write sets the allocation
  // error, which then blocks writes even at positions inside the memory.
  EXPECT_EQ(stream.writeRaw(&b, 1), 0);
  EXPECT_TRUE(stream.allocationError());
  EXPECT_FALSE(stream.isValid());
  EXPECT_EQ(stream.getSize(), 1000);
  EXPECT_EQ(stream.getData(), memory.data()) << "content kept";
  stream.seek(1, FStreamer::kFromStart);
  EXPECT_EQ(stream.writeRaw(&b, 1), 0) << "no writes after an allocation error";
  EXPECT_EQ(memory[0], 'b');
  EXPECT_EQ(memory[1], 'a');
  EXPECT_FALSE(stream.compact());
  std::int64_t size = 0;
  EXPECT_EQ(stream.getStreamSize(size), resultOk);
  EXPECT_EQ(size, 1000);
  EXPECT_EQ(stream.setStreamSize(2000), resultRefused);
}

TEST(FMemoryStreamTest, ByteStreamInterface)
{
  auto stream = IPtr<FMemoryStream>::adopt(new FMemoryStream);
  IBStream* bytes = nullptr;
  ASSERT_EQ(stream->queryInterface(IBStream::iid, reinterpret_cast<void**>(&bytes)), resultOk);
  // queryInterface added a reference for the caller, which the release further down gives back.
  EXPECT_EQ(stream->refCount(), 2);
  char data[4] = {1, 2, 3, 4};
  // An odd start value shows whether the call stores a count: the write sets it to 4, the read at
  // the end leaves it alone.
  std::int32_t done = -7;
  EXPECT_EQ(bytes->write(data, 4, &done), resultOk);
  EXPECT_EQ(done, 4);
  done = -7;
  EXPECT_EQ(bytes->read(data, 4, &done), resultFalse) << "at the end";
  EXPECT_EQ(done, -7);
  std::int64_t position = -1;
  EXPECT_EQ(bytes->seek(1, 5, &position), resultOk) << "mode 5 seeks from the start";
  EXPECT_EQ(position, 1);
  EXPECT_EQ(bytes->tell(nullptr), resultInvalidArgument);
  EXPECT_EQ(bytes->tell(&position), resultOk);
  EXPECT_EQ(position, 1);
  bytes->release();

  void* other = nullptr;
  EXPECT_EQ(stream->queryInterface(IMemoryStream::iid, &other), resultOk);
  // A void pointer must be cast back to the very interface that was asked for, since the
  // interfaces of one object can lie at different addresses.
  static_cast<IMemoryStream*>(other)->release();
  EXPECT_EQ(stream->queryInterface(ISizeableStream::iid, &other), resultOk);
  static_cast<ISizeableStream*>(other)->release();
  EXPECT_TRUE(stream->isKindOf("FStream"));
  EXPECT_TRUE(stream->isKindOf("CmObject"));
}

TEST(FMemoryStreamTest, CopiesBetweenStreams)
{
  FMemoryStream source;
  fill(source, 100);
  source.seek(90, FStreamer::kFromStart);
  FMemoryStream target;
  // A short source makes the call fail, but the 10 bytes that were left have been taken from it.
  EXPECT_FALSE(target.copyFrom(source, 20)) << "only 10 bytes were left";
  EXPECT_EQ(source.tell(), 100);

  FMemoryStream big;
  fill(big, 100);
  source.rewind();
  big.rewind();
  EXPECT_TRUE(big.copyFrom(source, 10));
  // The target had 100 bytes; what lies behind the copied part is cut off, so 0 + 10 remains.
  EXPECT_EQ(big.getSize(), 10) << "size becomes position plus count";
  EXPECT_EQ(source.tell(), 10);

  FMemoryStream copy;
  // copyTo takes the whole content although the source's position is at 10.
  EXPECT_TRUE(source.copyTo(copy));
  EXPECT_EQ(copy.getSize(), 100);
  EXPECT_EQ(std::memcmp(copy.getData(), source.getData(), 100), 0);

  source.setFileType(FFileType(u"Test data", u"TEXT", u"tst"));
  source.setByteOrder(1);
  auto clone = IPtr<FMemoryStream>::adopt(static_cast<FMemoryStream*>(source.clone()));
  EXPECT_TRUE(clone->fileType().isEqual(&source.fileType()));
  EXPECT_EQ(clone->byteOrder(), 1);
  EXPECT_EQ(clone->getSize(), 100);
  EXPECT_EQ(clone->tell(), 100);
  // The clone has a buffer of its own, so changes to one don't show in the other.
  EXPECT_NE(clone->getData(), source.getData());
}

// A streamer that delivers fewer bytes than asked and then nothing.
class TrickleStreamer : public FStreamer
{
public:
  // Hands out at most what is left and then 0; there is no error value for running dry.
  std::int32_t readRaw(void* buffer, std::int32_t count) override
  {
    std::int32_t n = std::min(count, left);
    std::memset(buffer, 'x', n);
    left -= n;
    return n;
  }
  std::int32_t writeRaw(const void*, std::int32_t) override { return 0; }
  std::int64_t seek(std::int64_t, std::int32_t) override { return -1; }
  std::int64_t tell() override { return -1; }
  std::int32_t left = 1500;
};

TEST(FMemoryStreamTest, ChunkedCopyStopsAtAShortRead)
{
  TrickleStreamer source;
  FMemoryStream target;
  EXPECT_FALSE(target.copyFrom(source, 4000));
  // The bytes that did arrive are kept in the target although the copy reports failure.
  EXPECT_EQ(target.tell(), 1500);
  TrickleStreamer enough;
  enough.left = 3000;
  FMemoryStream exact;
  EXPECT_TRUE(exact.copyFrom(enough, 2500));
  EXPECT_EQ(exact.getSize(), 2500);
}

TEST(FMemoryStreamTest, ArchiveForm)
{
  FMemoryStream carrier;
  {
    FSimpleArchive writer(&carrier, 1);
    FMemoryStream empty;
    EXPECT_TRUE(empty.writeArchive(writer));
    // An empty stream is archived as a zero length of 4 bytes with nothing after it.
    EXPECT_EQ(carrier.getSize(), 4);
    EXPECT_EQ(std::memcmp(carrier.getData(), "\0\0\0\0", 4), 0);
    FMemoryStream content;
    fill(content, 5000);
    EXPECT_TRUE(content.writeArchive(writer));
  }
  carrier.rewind();
  FSimpleArchive reader(&carrier, 0);
  FMemoryStream first;
  EXPECT_TRUE(first.readArchive(reader));
  EXPECT_EQ(first.getSize(), 0);
  FMemoryStream second;
  EXPECT_TRUE(second.readArchive(reader));
  ASSERT_EQ(second.getSize(), 5000);
  // Reading from an archive leaves the position at the start, ready for use.
  EXPECT_EQ(second.tell(), 0);
  EXPECT_EQ(second.getData()[4999], static_cast<char>(4999 & 0xFF));

  FMemoryStream broken; // claims more bytes than follow
  // 1 << 30 announces 1073741824 bytes with none behind them. The capacity of 0 below shows that
  // no buffer is kept for such a claim.
  broken.writeInt32(1 << 30);
  broken.rewind();
  FSimpleArchive brokenReader(&broken, 0);
  FMemoryStream target;
  EXPECT_FALSE(target.readArchive(brokenReader));
  EXPECT_EQ(target.capacity(), 0);
}

TEST(FMemoryStreamTest, InterfaceIdsAreTheStoredOnes)
{
  // Plug-ins built elsewhere ask for these ids.
  EXPECT_EQ(IBStream::iid, FUID(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B));
  EXPECT_EQ(ISizeableStream::iid, FUID(0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F));
  EXPECT_EQ(IMemoryStream::iid, FUID(0x0E7533ED, 0x80DA4E2B, 0x9DC36529, 0xC304A5DF));
}
