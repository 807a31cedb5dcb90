/*
 * Allocates a sample block's channel buffers and keeps its raw channel pointers in step with them,
 * and copies one block to another for the pass-through callback.
 */
#include "model/document/TSampleBlock.h"

#include <algorithm>
#include <new>

TSampleBlock::TSampleBlock(int channels, int capacityFrames, int reserveFrames)
    : channelCount(channels), capacity(capacityFrames), reserve(reserveFrames)
{
  if (channels > 0 && !buffers.Resize(channels, qint64(capacityFrames) + reserveFrames, true))
    throw std::bad_alloc();
  RefreshPointers();
}

bool TSampleBlock::Resize(int channelsWanted, int frames)
{
  // The reserve does not count as room: with a frame capacity of 2560 and a reserve of 512, a
  // request for 2100 frames exceeds 2048 and goes on to the buffers' Resize.
  if (channelsWanted == buffers.GetChannelCount() && frames <= buffers.GetFrameCapacity() - reserve)
    return true;
  if (!buffers.Resize(channelsWanted, qint64(frames) + reserve))
    return false;
  channelCount = channelsWanted;
  capacity = std::max(capacity, frames);
  // The buffers may have moved, so the old pointers must not be used again.
  RefreshPointers();
  return true;
}

void TSampleBlock::RefreshPointers()
{
  channels.assign(buffers.GetBuffers(), buffers.GetBuffers() + buffers.GetChannelCount());
}

int CopyThroughBlock(void*, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  if (callFlag != TSampleBlock::kNewInput)
    return TSampleBlock::kDone;
  const int channels = std::min(input.channelCount, output.channelCount);
  for (int c = 0; c < channels; ++c)
    std::copy_n(input.channels[size_t(c)], input.frameCount, output.channels[size_t(c)]);
  output.frameCount = input.frameCount;
  return TSampleBlock::kOutputReady;
}
