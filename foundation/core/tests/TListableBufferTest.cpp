#include "foundation/core/TListableBuffer.h"
#include "foundation/core/TOutputMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TListableBufferTest, FillsUpToItsCapacity)
{
  TListableBuffer block(8);
  EXPECT_EQ(block.Append("abcde", 5), 5);
  EXPECT_EQ(block.Append("fghij", 5), 3); // only what fits
  EXPECT_TRUE(block.IsFull());
  EXPECT_EQ(std::memcmp(block.GetData(), "abcdefgh", 8), 0);
  block.Clear();
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_EQ(block.GetCapacity(), 8);
  std::memcpy(block.GetWritePointer(), "xy", 2);
  block.Grow(2);
  block.Grow(100);
  EXPECT_EQ(block.GetSize(), 8);
  EXPECT_EQ(block.GetFreeSpace(), 0);
}

// The bytes handed over by TakeBuffer are the content, without the spare
// room, and the stream starts empty again.
TEST(TListableBufferTest, MemoryStreamHandsItsBytesOver)
{
  TOutputMemoryStream stream(1000);
  EXPECT_GE(stream.GetCapacity(), 1000);
  stream.Write("level records", 13);
  stream.Write("maxima", 6);
  stream.Truncate(100); // larger than the content: nothing happens
  EXPECT_EQ(stream.GetSize(), 19);
  stream.Truncate(13);
  stream.ReleaseSpareCapacity();
  EXPECT_EQ(stream.GetCapacity(), 13);
  const std::vector<char> bytes = stream.TakeBuffer();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "level records");
  EXPECT_EQ(stream.GetSize(), 0);
  stream.Write("again", 5);
  EXPECT_EQ(stream.GetSize(), 5);
}
