/*
 * Checks how an audio block handles its length, its buffer modes and growth. The tests read the
 * public fields directly, so they pin the layout that processing elements rely on.
 */
#include "engine/processing/TAudioBlockBuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioBlockBuffer, LengthStaysWithinTheCapacity)
{
  TAudioBlockBuffer block(48000, 256, 2, TAudioBlockBuffer::kInPlace);
  EXPECT_EQ(block.frames, 256);
  EXPECT_TRUE(block.SetLength(256));
  EXPECT_TRUE(block.SetLength(100));
  // One frame over the capacity is refused, and the checks below show that the earlier length of
  // 100 stays.
  EXPECT_FALSE(block.SetLength(257));
  EXPECT_EQ(block.length, 100);
  EXPECT_EQ(block.frames, 100);
  EXPECT_EQ(block.factors[15], 1.0f);
}

TEST(AudioBlockBuffer, ModesDecideWhereElementsWrite)
{
  TAudioBlockBuffer inPlace(44100, 16, 6, TAudioBlockBuffer::kInPlace);
  EXPECT_EQ(inPlace.outputs, nullptr);
  // Without outputs, Work falls back to the inputs.
  EXPECT_EQ(inPlace.Work(), inPlace.inputs);
  for (int c = 0; c < 6; ++c)
    ASSERT_NE(inPlace.inputs[c], nullptr);

  TAudioBlockBuffer separate(44100, 16, 1, TAudioBlockBuffer::kSeparateOutput);
  ASSERT_NE(separate.outputs, nullptr);
  EXPECT_EQ(separate.Work(), separate.outputs);
  EXPECT_TRUE(separate.SetLength(8));
  EXPECT_EQ(separate.frames, 16) << "only in-place blocks follow the length";

  TAudioBlockBuffer none(44100, 16, 2, TAudioBlockBuffer::kNoBuffers);
  // A block created without buffers cannot be given any by resizing.
  EXPECT_FALSE(none.Resize(32, 2));
}

TEST(AudioBlockBuffer, ResizeKeepsSamplesAndTheLargerChannelCount)
{
  for (int channels : {1, 2, 6, 8}) {
    TAudioBlockBuffer block(44100, 4, channels, TAudioBlockBuffer::kInPlace);
    // Every sample gets a nonzero value telling its channel and frame, such as 54 for channel 5,
    // frame 3, so lost or swapped data shows.
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < 4; ++i)
        block.inputs[c][i] = static_cast<float>(c * 10 + i + 1);
    // Asking for 1 channel must not shrink the block.
    ASSERT_TRUE(block.Resize(64, 1));
    EXPECT_EQ(block.channels, channels);
    EXPECT_EQ(block.outputChannels, channels);
    EXPECT_EQ(block.capacity, 64);
    for (int c = 0; c < channels; ++c) {
      EXPECT_EQ(block.inputs[c][3], static_cast<float>(c * 10 + 4));
      // Frames added by the growth are silent.
      EXPECT_EQ(block.inputs[c][63], 0.0f);
    }
    ASSERT_TRUE(block.Resize(64, channels + 2));
    EXPECT_EQ(block.channels, channels + 2);
    // Index channels + 1 is the last of the two added channels.
    EXPECT_EQ(block.inputs[channels + 1][0], 0.0f);
  }
}

} // namespace
