/*
 * Checks that the fast memory routines count in floats, not bytes, and that blocks start on a page
 * boundary.
 */
#include "foundation/core/FastMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

TEST(FastMemoryTest, CopyMoveAndZeroWorkOnFloatCounts)
{
  std::vector<float> source(10);
  std::iota(source.begin(), source.end(), 1.0f);
  std::vector<float> destination(10, -1.0f);

  FastCopyEx(destination.data(), source.data(), 4);
  EXPECT_EQ(destination, (std::vector<float>{1, 2, 3, 4, -1, -1, -1, -1, -1, -1}));

  // Slots 2 to 6 receive 1 to 5. A plain forward copy would overwrite the 3 before reading it.
  FastMoveEx(source.data() + 2, source.data(), 5); // overlapping runs
  EXPECT_EQ(source, (std::vector<float>{1, 2, 1, 2, 3, 4, 5, 8, 9, 10}));

  FastZeroEx(source.data() + 1, 3);
  // Zero and negative counts must leave the data alone.
  FastZeroEx(source.data(), 0);
  FastZeroEx(source.data(), -5);
  EXPECT_EQ(source, (std::vector<float>{1, 0, 0, 0, 3, 4, 5, 8, 9, 10}));
}

TEST(FastMemoryTest, PageAlignedBlocks)
{
  // Even a request for 0 bytes must give a block that can be freed.
  for (size_t bytes : {size_t(0), size_t(1), size_t(4096), size_t(100000)}) {
    void* block = AllocPageAlignedMemory(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % GetMemoryPageSize(), 0u);
    FreePageAlignedMemory(block);
  }
}
