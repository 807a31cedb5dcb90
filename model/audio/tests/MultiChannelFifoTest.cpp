/*
 * Checks the multichannel FIFO in its two ways of use, as a ring with Write and Read and as a
 * linear buffer with Append and Consume, and then the resizable TBuffer. The ring tests share one
 * starting state and feed numbered frames, so that a read result shows which frames were kept,
 * dropped or moved. The parameterized tests run for 1, 2, 5 and 6 channels, while the sizing and
 * buffer tests stand alone.
 */
#include "model/audio/TBuffer.h"
#include "model/audio/TMultiChannelFifo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frames of a numbered stream: channel c, frame i holds c * 1000 + first + i,
// so every sample says where it came from.
struct TFrames
{
  // The pointers stay valid because data has its full size before the first one is taken. A copy
  // of the object would still point into the original's samples.
  TFrames(int channels, int frames, int first = 0) : data(channels, std::vector<float>(frames))
  {
    for (int c = 0; c < channels; ++c) {
      for (int i = 0; i < frames; ++i)
        data[c][i] = float(c * 1000 + first + i);
      pointers.push_back(data[c].data());
    }
  }
  std::vector<std::vector<float>> data;
  std::vector<float*> pointers;
};

// The frame numbers found in channel 0, after checking that every channel
// holds the same frames.
std::vector<int> FrameNumbers(const TFrames& frames, int count)
{
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) {
    // Channel 0 adds no offset, so its sample is the frame number itself. Numbers must stay below
    // 1000, or they would run into the next channel's range.
    const int n = int(frames.data[0][i]);
    for (size_t c = 1; c < frames.data.size(); ++c)
      EXPECT_EQ(frames.data[c][i], float(c * 1000 + n)) << "channel " << c << " frame " << i;
    numbers.push_back(n);
  }
  return numbers;
}

std::vector<int> ReadAll(TMultiChannelFifo& fifo, bool consume = true)
{
  // Room for one frame more than the ring can hold, so a read that returns too many shows up in
  // the result.
  TFrames out(fifo.GetChannelCount(), fifo.GetCapacity() + 1);
  const int n = fifo.Read(out.pointers.data(), 0, fifo.GetCapacity() + 1, false, consume);
  return FrameNumbers(out, n);
}

// A ring of capacity 8 holding frames 1 ... 5 with the write position at 6.
void FillFiveAtSix(TMultiChannelFifo& fifo, int channels)
{
  // The six frames 0 to 5 go into slots 0 to 5 and reading one drops frame 0, which leaves the
  // oldest frame at slot 1. A failed ASSERT returns from this helper only, and the calling test
  // goes on.
  ASSERT_TRUE(fifo.EnsureSize(channels, 8));
  TFrames in(channels, 6);
  ASSERT_EQ(fifo.Write(in.pointers.data(), 0, 6, false), 6);
  TFrames out(channels, 1);
  ASSERT_EQ(fifo.Read(out.pointers.data(), 0, 1, false, true), 1);
  ASSERT_EQ(fifo.GetFill(), 5);
  ASSERT_EQ(fifo.GetWritePosition(), 6);
}

class MultiChannelFifo : public testing::TestWithParam<int>
{
};

INSTANTIATE_TEST_SUITE_P(Channels, MultiChannelFifo, testing::Values(1, 2, 5, 6));

} // namespace

TEST_P(MultiChannelFifo, WriteStopsWhenFullAndWrapsInTwoPieces)
{
  const int channels = GetParam();
  TMultiChannelFifo fifo;
  FillFiveAtSix(fifo, channels);
  TFrames in(channels, 10, 100);
  // Only 8 - 5 = 3 slots are free: two at the end of the ring, 6 and 7, and then slot 0, so the
  // next write position is 1.
  EXPECT_EQ(fifo.Write(in.pointers.data(), 0, 10, false), 3);
  EXPECT_EQ(fifo.GetFill(), 8);
  EXPECT_EQ(fifo.GetWritePosition(), 1);
  for (int c = 0; c < channels; ++c) {
    EXPECT_EQ(fifo.GetChannels()[c][6], c * 1000 + 100);
    EXPECT_EQ(fifo.GetChannels()[c][7], c * 1000 + 101);
    EXPECT_EQ(fifo.GetChannels()[c][0], c * 1000 + 102);
  }
  EXPECT_EQ(fifo.Write(in.pointers.data(), 3, 7, false), 0);
  EXPECT_EQ(fifo.WriteSilence(4), 0);
  EXPECT_EQ(ReadAll(fifo), (std::vector<int>{1, 2, 3, 4, 5, 100, 101, 102}));
}

TEST_P(MultiChannelFifo, PeekLeavesTheRingAndAnEmptiedRingStartsAtZero)
{
  const int channels = GetParam();
  TMultiChannelFifo fifo;
  FillFiveAtSix(fifo, channels);
  EXPECT_EQ(ReadAll(fifo, false), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ReadAll(fifo, false), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(fifo.GetFill(), 5);
  EXPECT_EQ(fifo.GetWritePosition(), 6);

  TFrames out(channels, 8);
  // The frames land at offset 2, so out holds 0, 1 from its construction and then 1, 2, 3.
  EXPECT_EQ(fifo.Read(out.pointers.data(), 2, 3, true, true), 3);
  EXPECT_EQ(FrameNumbers(out, 5).back(), 3);
  EXPECT_EQ(fifo.GetChannels()[channels - 1][1], 0.0f) << "cleared while read";
  EXPECT_EQ(fifo.GetWritePosition(), 6);
  EXPECT_EQ(ReadAll(fifo), (std::vector<int>{4, 5}));
  EXPECT_EQ(fifo.GetFill(), 0);
  // The position goes back to 0 only because this read took the last frame; the partial read above
  // left it at 6.
  EXPECT_EQ(fifo.GetWritePosition(), 0);
  EXPECT_EQ(fifo.Read(out.pointers.data(), 0, 8, false, true), 0);
}

TEST_P(MultiChannelFifo, OverwriteKeepsTheNewestFrames)
{
  const int channels = GetParam();
  TMultiChannelFifo fifo;
  FillFiveAtSix(fifo, channels);
  TFrames in(channels, 4, 100);
  // Five stored and four new frames exceed the capacity by one, so frame 1 is dropped and the
  // position moves to (6 + 4) % 8 = 2.
  EXPECT_EQ(fifo.Write(in.pointers.data(), 0, 4, true), 4);
  EXPECT_EQ(fifo.GetFill(), 8);
  EXPECT_EQ(ReadAll(fifo, false), (std::vector<int>{2, 3, 4, 5, 100, 101, 102, 103}));

  // More than the capacity in one call: the ring ends as if every frame had
  // been written one after the other.
  TFrames many(channels, 21, 200);
  EXPECT_EQ(fifo.Write(many.pointers.data(), 0, 21, true), 21);
  EXPECT_EQ(fifo.GetFill(), 8);
  EXPECT_EQ(fifo.GetWritePosition(), (2 + 21) % 8);
  EXPECT_EQ(ReadAll(fifo), (std::vector<int>{213, 214, 215, 216, 217, 218, 219, 220}));
}

TEST_P(MultiChannelFifo, SilenceIsWrittenLikeFrames)
{
  const int channels = GetParam();
  TMultiChannelFifo fifo;
  FillFiveAtSix(fifo, channels);
  EXPECT_EQ(fifo.WriteSilence(0), 0);
  EXPECT_EQ(fifo.WriteSilence(5), 3);
  // Starts out non-zero, so the zeros found below must come from the ring.
  TFrames out(channels, 8, 500);
  ASSERT_EQ(fifo.Read(out.pointers.data(), 0, 8, false, true), 8);
  for (int c = 0; c < channels; ++c)
    for (int i = 5; i < 8; ++i)
      EXPECT_EQ(out.data[c][i], 0.0f);
}

TEST_P(MultiChannelFifo, ResizeKeepsTheStoredFramesByMode)
{
  const int channels = GetParam();
  {
    // A wrapped ring read out oldest first into the new buffers.
    TMultiChannelFifo fifo;
    FillFiveAtSix(fifo, channels);
    ASSERT_TRUE(fifo.Resize(12, TMultiChannelFifo::kKeepRing));
    EXPECT_EQ(fifo.GetFill(), 5);
    EXPECT_EQ(fifo.GetWritePosition(), 5);
    EXPECT_EQ(ReadAll(fifo, false), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(fifo.Resize(3, TMultiChannelFifo::kKeepRing));
    EXPECT_EQ(fifo.GetFill(), 3);
    EXPECT_EQ(fifo.GetWritePosition(), 0) << "a full ring writes next at 0";
    EXPECT_EQ(ReadAll(fifo), (std::vector<int>{1, 2, 3}));
    // An empty ring keeps the start of its buffers like the other modes.
    ASSERT_TRUE(fifo.Resize(2, TMultiChannelFifo::kKeepRing));
    // Reading the ring empty did not clear it, so slot 0 still holds frame 1 for this resize to
    // carry over.
    EXPECT_EQ(fifo.GetChannels()[0][0], 1.0f);
    EXPECT_EQ(fifo.GetFill(), 0);
  }
  {
    // Linear use: read offset 3 and end 10, shrunk to 4: the oldest four.
    TMultiChannelFifo fifo;
    ASSERT_TRUE(fifo.EnsureSize(channels, 10));
    TFrames in(channels, 10);
    ASSERT_TRUE(fifo.Append(in.pointers.data(), 0, 10));
    // Frames 3 to 9 count as stored, seven in all, and the shrink keeps 3 to 6, moved to the
    // front.
    fifo.SetLinearRange(3, 10);
    ASSERT_TRUE(fifo.Resize(4, TMultiChannelFifo::kKeepLinear));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(fifo.GetChannels()[channels - 1][i], float((channels - 1) * 1000 + 3 + i));
    EXPECT_EQ(fifo.GetEnd(), 4);
  }
  {
    // Any other mode: the start of every buffer, emptied.
    TMultiChannelFifo fifo;
    FillFiveAtSix(fifo, channels);
    ASSERT_TRUE(fifo.Resize(4, 0));
    EXPECT_EQ(fifo.GetFill(), 0);
    EXPECT_EQ(fifo.GetWritePosition(), 0);
    // Slots are copied as they lie, without regard to the read position, so frame n is still at
    // slot n.
    EXPECT_EQ(fifo.GetChannels()[0][1], 1.0f);
    EXPECT_EQ(fifo.GetChannels()[0][3], 3.0f);
  }
}

TEST_P(MultiChannelFifo, AppendGrowsToExactlyTheNeededSize)
{
  const int channels = GetParam();
  TMultiChannelFifo fifo;
  ASSERT_TRUE(fifo.EnsureSize(channels, 4));
  TFrames first(channels, 3), second(channels, 5, 3);
  ASSERT_TRUE(fifo.Append(first.pointers.data(), 0, 3));
  ASSERT_TRUE(fifo.Append(second.pointers.data(), 0, 5));
  EXPECT_EQ(fifo.GetCapacity(), 8);
  // Moves the remaining 8 - 2 = 6 frames to the front; consuming more than is stored, as below,
  // just empties the buffer.
  fifo.Consume(2);
  EXPECT_EQ(fifo.GetEnd(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(fifo.GetChannels()[channels - 1][i], float((channels - 1) * 1000 + 2 + i));
  fifo.Consume(100);
  EXPECT_EQ(fifo.GetEnd(), 0);
}

TEST_P(MultiChannelFifo, ACopyHoldsTheSamplesButStartsEmpty)
{
  const int channels = GetParam();
  TMultiChannelFifo fifo;
  // Set before the buffers are allocated: capacity 8 plus 2 spare frames gives slots 0 to 9, and
  // the copy must carry all ten.
  fifo.SetSpareFrames(2);
  FillFiveAtSix(fifo, channels);
  fifo.GetChannels()[0][9] = 42.0f; // in the spare frames
  const TMultiChannelFifo copy(fifo);
  EXPECT_EQ(copy.GetChannelCount(), channels);
  EXPECT_EQ(copy.GetCapacity(), 8);
  EXPECT_EQ(copy.GetSpareFrames(), 2);
  EXPECT_EQ(copy.GetFill(), 0);
  EXPECT_EQ(copy.GetWritePosition(), 0);
  EXPECT_NE(copy.GetChannels()[0], fifo.GetChannels()[0]);
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(copy.GetChannels()[c][i], fifo.GetChannels()[c][i]);

  // A move takes everything, the stored frames too.
  TMultiChannelFifo moved(std::move(fifo));
  EXPECT_EQ(fifo.GetChannelCount(), 0);
  EXPECT_EQ(ReadAll(moved), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(MultiChannelFifoSizing, EnsureSizeResizesOnlyWhenNeeded)
{
  TMultiChannelFifo fifo;
  EXPECT_EQ(fifo.Write(nullptr, 0, 4, false), 0) << "no buffers yet";
  ASSERT_TRUE(fifo.EnsureSize(2, 16));
  float* const before = fifo.GetChannels()[0];
  TFrames in(2, 4);
  fifo.Write(in.pointers.data(), 0, 4, false);
  // A smaller request keeps the storage and the frames, as the unchanged address shows; a new
  // channel count, as below, empties the FIFO.
  ASSERT_TRUE(fifo.EnsureSize(2, 8));
  EXPECT_EQ(fifo.GetChannels()[0], before);
  EXPECT_EQ(fifo.GetFill(), 4);
  ASSERT_TRUE(fifo.EnsureSize(3, 8));
  EXPECT_EQ(fifo.GetChannelCount(), 3);
  EXPECT_EQ(fifo.GetFill(), 0);
  EXPECT_FALSE(fifo.EnsureSize(0, 8));
}

TEST(Buffer, ResizeKeepsContentsOnlyAtTheSameCapacity)
{
  TBuffer<float> buffer(4);
  ASSERT_EQ(buffer.GetCapacity(), 4);
  buffer[3] = 7.0f;
  float* const storage = buffer.GetData();
  ASSERT_TRUE(buffer.Resize(4));
  EXPECT_EQ(buffer.GetData(), storage);
  EXPECT_EQ(buffer[3], 7.0f);
  ASSERT_TRUE(buffer.Resize(9));
  EXPECT_EQ(buffer.GetCapacity(), 9);
  ASSERT_TRUE(buffer.Resize(0));
  EXPECT_EQ(buffer.GetData(), nullptr);
  EXPECT_FALSE(buffer.Resize(-1));
}

TEST(Buffer, SetSizeKeepsTheLeadingValuesAndTakesOverForeignStorage)
{
  float storage[3] = {1.0f, 2.0f, 3.0f};
  TBuffer<float> buffer(storage, 3);
  ASSERT_TRUE(buffer.SetSize(3));
  EXPECT_EQ(buffer.GetData(), storage) << "the same size changes nothing";
  // Growing past the caller's array copies its values into storage the buffer owns.
  ASSERT_TRUE(buffer.SetSize(5));
  EXPECT_TRUE(buffer.OwnsData());
  EXPECT_EQ(buffer[0], 1.0f);
  EXPECT_EQ(buffer[2], 3.0f);
  ASSERT_TRUE(buffer.SetSize(2));
  EXPECT_EQ(buffer.GetCapacity(), 2);
  EXPECT_EQ(buffer[1], 2.0f);
  EXPECT_EQ(storage[2], 3.0f) << "the caller's storage is left alone";
}

TEST(Buffer, AForeignStorageStaysTheCallersButWhatResizeAllocatesIsFreed)
{
  // The sanitizers catch a free of the caller's array and a leak of the
  // buffer's own storage.
  short storage[8] = {1, 2, 3};
  {
    TBuffer<short> view(storage, 8);
    view.count = 3;
    EXPECT_FALSE(view.OwnsData());
    EXPECT_EQ(view[2], 3);
    // count is kept apart from the capacity and survives the change from 8 to 16.
    ASSERT_TRUE(view.Resize(16));
    EXPECT_TRUE(view.OwnsData());
    EXPECT_NE(view.GetData(), storage);
    EXPECT_EQ(view.count, 3);
  }
  {
    // This one is destroyed without a resize, so its destructor meets the caller's array and must
    // not free it.
    TBuffer<unsigned char> view(reinterpret_cast<unsigned char*>(storage), 16);
  }
  EXPECT_EQ(storage[0], 1);
}
