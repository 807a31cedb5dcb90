/*
 * Checks aligned sample buffers, one per channel, as a set that is resized and moved, and as
 * single buffers allocated and freed by hand. A shared helper looks at alignment and guard words
 * after a resize. Samples written in one step are the expected values of later steps, so the order
 * within a test matters.
 */
#include "model/audio/TChannelBuffers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {
void ExpectAlignedAndGuarded(const TChannelBuffers& buffers)
{
  for (int c = 0; c < buffers.GetChannelCount(); ++c)
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffers[c]) % 64, 0u) << c;
  EXPECT_TRUE(buffers.CheckGuards());
}
} // namespace

TEST(ChannelBuffers, ResizeKeepsSamplesAndZeroesNewSpace)
{
  TChannelBuffers buffers;
  ASSERT_TRUE(buffers.Resize(2, 10));
  EXPECT_EQ(buffers.GetChannelCount(), 2);
  EXPECT_GE(buffers.GetFrameCapacity(), 10);
  ExpectAlignedAndGuarded(buffers);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(buffers[c][i], 0.0f);
      // Channel and frame are both in the value, 103 for channel 1 frame 3, so a sample that lands
      // in the wrong place is noticed.
      buffers[c][i] = float(c * 100 + i);
    }

  // Growing in length and channels: old samples stay, the rest is zero.
  ASSERT_TRUE(buffers.Resize(3, 1000));
  ExpectAlignedAndGuarded(buffers);
  EXPECT_EQ(buffers.GetBuffers()[1], buffers[1]);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(buffers[1][i], float(100 + i));
  for (int i = 10; i < 1000; ++i)
    ASSERT_EQ(buffers[0][i], 0.0f);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(buffers[2][i], 0.0f);

  // Shrinking and growing again within the capacity zeroes what was cut.
  ASSERT_TRUE(buffers.Resize(3, 5));
  ASSERT_TRUE(buffers.Resize(3, 10));
  // Frame 4 is the last one the shrink kept; frame 5 held 5.0 before the cut.
  EXPECT_EQ(buffers[0][4], 4.0f);
  EXPECT_EQ(buffers[0][5], 0.0f);

  // Fewer channels free the surplus; zero clears everything.
  ASSERT_TRUE(buffers.Resize(1, 10, true));
  EXPECT_EQ(buffers.GetChannelCount(), 1);
  EXPECT_EQ(buffers[0][4], 0.0f);

  ASSERT_TRUE(buffers.Resize(0, 10));
  EXPECT_EQ(buffers.GetChannelCount(), 0);
  ASSERT_TRUE(TChannelBuffers::Resize(buffers, 2, 0));
  EXPECT_EQ(buffers.GetChannelCount(), 2);
  ExpectAlignedAndGuarded(buffers);
}

TEST(ChannelBuffers, FailedResizeLeavesTheSetUnchanged)
{
  TChannelBuffers buffers;
  ASSERT_TRUE(buffers.Resize(2, 16));
  buffers[1][3] = 0.5f;
  float* before = buffers[1];
  // No memory can hold this many frames, and the next call has a negative channel count. The
  // earlier pointer, sizes and sample are compared below to show that neither call changed them.
  EXPECT_FALSE(buffers.Resize(4, std::numeric_limits<qint64>::max()));
  EXPECT_FALSE(buffers.Resize(-1, 16));
  EXPECT_EQ(buffers.GetChannelCount(), 2);
  EXPECT_EQ(buffers.GetFrameCount(), 16);
  EXPECT_EQ(buffers[1], before);
  EXPECT_EQ(buffers[1][3], 0.5f);
}

TEST(ChannelBuffers, GuardWordsShowWritesPastTheEnd)
{
  float* buffer = AllocateChannelBuffer(5);
  ASSERT_NE(buffer, nullptr);
  EXPECT_TRUE(ChannelBufferGuardsIntact(buffer));
  // The capacity is rounded up to 8 floats; the guard starts after it.
  buffer[8] = 1.0f;
  EXPECT_FALSE(ChannelBufferGuardsIntact(buffer));
  buffer[8] = 0.0f;
  buffer[-1] = 1.0f;
  EXPECT_FALSE(ChannelBufferGuardsIntact(buffer));
  // Repairs the damage so that freeing does not report it.
  const uint32_t guard = 0x5A0DF00Du;
  // memcpy writes the bit pattern; assigning the integer would convert its number to a float with
  // other bits.
  std::memcpy(&buffer[-1], &guard, sizeof guard);
  buffer[8] = 0.0f;
  std::memcpy(&buffer[8], &guard, sizeof guard);
  EXPECT_TRUE(ChannelBufferGuardsIntact(buffer));

  std::vector<float*> loose{buffer, nullptr, AllocateChannelBuffer(0)};
  // The null entry and the zero-frame buffer must be accepted. The first buffer is freed here too,
  // so it must not be used afterwards.
  DestroyChannelBufferVector(loose);
  EXPECT_TRUE(loose.empty());
}

TEST(ChannelBuffers, MoveHandsOverTheBuffers)
{
  TChannelBuffers a;
  ASSERT_TRUE(a.Resize(2, 4));
  a[0][0] = 3.0f;
  TChannelBuffers b = std::move(a);
  EXPECT_EQ(a.GetChannelCount(), 0);
  EXPECT_EQ(b[0][0], 3.0f);
}
