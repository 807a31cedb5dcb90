/*
 * Allocates, frees and clears one float run per channel, plus the table of raw pointers into those
 * runs; a failed allocation ends with both empty.
 */
#include "engine/loops/ChannelBuffers.h"

#include "foundation/core/TResult.h"

#include <algorithm>
#include <new>

bool AllocChannelBuffers(TLoopChannelBuffers& buffers, int channels, long long frames)
{
  FreeChannelBuffers(buffers);
  if (channels < 1 || frames < 0)
    return false;
  // A size no memory can be found for leaves no buffers.
  if (!ResultOf(QString(), [&] {
        buffers.m_channels.resize(static_cast<size_t>(channels));
        for (auto& channel : buffers.m_channels)
          channel.assign(static_cast<size_t>(frames), 0.0f);
        // Pointers are taken only once each run has its final size, since a later assign could
        // move the storage and leave the table dangling.
        buffers.m_pointers.reserve(buffers.m_channels.size());
        for (auto& channel : buffers.m_channels)
          buffers.m_pointers.push_back(channel.data());
      })) {
    FreeChannelBuffers(buffers);
    return false;
  }
  buffers.m_frames = frames;
  return true;
}

void FreeChannelBuffers(TLoopChannelBuffers& buffers)
{
  buffers.m_channels.clear();
  buffers.m_channels.shrink_to_fit();
  buffers.m_pointers.clear();
  buffers.m_frames = 0;
}

void TLoopChannelBuffers::Zero()
{
  for (auto& channel : m_channels)
    std::fill(channel.begin(), channel.end(), 0.0f);
}
