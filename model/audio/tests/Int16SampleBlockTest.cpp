/*
 * Takes one sample block through allocation, resizing, an overrun and freeing, each step working
 * on what the one before left. The data must stay aligned to 32 bytes, with its guards intact
 * until the deliberate overrun.
 */
#include "model/audio/TInt16SampleBlock.h"

#include <cstdint>
#include <gtest/gtest.h>

TEST(Int16SampleBlock, AlignedGuardedAndResizedKeepingContents)
{
  TInt16SampleBlock block;
  // A reference into the block, so what FreeInt16Buffer(block) resets further down shows through
  // it.
  TAlignedInt16Buffer& buffer = block.buffer;
  ASSERT_TRUE(TAlignedInt16Buffer::Allocate(buffer, 1000));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data) % 32, 0u);
  EXPECT_GE(reinterpret_cast<char*>(buffer.data) - static_cast<char*>(buffer.raw), 4);
  EXPECT_TRUE(buffer.GuardsIntact());
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(buffer.data[i], 0);
    buffer.data[i] = int16_t(i);
  }
  int16_t* before = buffer.data;
  ASSERT_TRUE(TAlignedInt16Buffer::Allocate(buffer, 1000)); // same count: unchanged
  EXPECT_EQ(buffer.data, before);
  EXPECT_EQ(buffer.data[999], 999);

  // Shrinking to 300 drops the rest: sample 300 held 300 before, yet reads 0 once the buffer grows
  // to 5000.
  for (int count : {100000, 300, 5000}) {
    ASSERT_TRUE(TAlignedInt16Buffer::Resize(buffer, count));
    EXPECT_EQ(buffer.count, count);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data) % 32, 0u);
    EXPECT_TRUE(buffer.GuardsIntact());
    for (int i = 0; i < std::min(count, 300); ++i)
      ASSERT_EQ(buffer.data[i], i) << count;
  }
  // Growing after a shrink zero-fills the new tail.
  EXPECT_EQ(buffer.data[300], 0);
  EXPECT_EQ(buffer.data[4999], 0);

  buffer.data[5000] = 1; // an overrun breaks the tail guard
  EXPECT_FALSE(buffer.GuardsIntact());

  block.channels = 2;
  block.fill = 7;
  FreeInt16Buffer(block);
  EXPECT_EQ(buffer.raw, nullptr);
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.count, 0);
  EXPECT_EQ(block.channels, 0);
  EXPECT_EQ(block.fill, 0);
  FreeInt16Buffer(block); // twice is harmless
}
