#include "engine/loops/ChannelBuffers.h"

#include <algorithm>
#include <new>

bool TLoopChannelBuffers::Allocate(int channels, long long frames)
{
  Free();
  if (channels < 1 || frames < 0)
    return false;
  try {
    m_channels.resize(static_cast<size_t>(channels));
    for (auto& channel : m_channels)
      channel.assign(static_cast<size_t>(frames), 0.0f);
    m_pointers.reserve(m_channels.size());
    for (auto& channel : m_channels)
      m_pointers.push_back(channel.data());
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  m_frames = frames;
  return true;
}

void TLoopChannelBuffers::Free()
{
  m_channels.clear();
  m_channels.shrink_to_fit();
  m_pointers.clear();
  m_frames = 0;
}

void TLoopChannelBuffers::Zero()
{
  for (auto& channel : m_channels)
    std::fill(channel.begin(), channel.end(), 0.0f);
}
