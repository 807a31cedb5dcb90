#pragma once
// Per-channel float buffers of the loop engines: one separately allocated
// run of frames per channel, with the pointer table the host requests take.
#include <cstddef>
#include <vector>

class TLoopChannelBuffers
{
public:
  // False (and nothing held) when the memory cannot be had.
  bool Allocate(int channels, long long frames);
  void Free();
  bool IsEmpty() const { return m_channels.empty(); }
  int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
  long long GetFrames() const { return m_frames; }
  float* Channel(int c) { return m_channels[static_cast<size_t>(c)].data(); }
  const float* Channel(int c) const { return m_channels[static_cast<size_t>(c)].data(); }
  float** Pointers() { return m_pointers.data(); }
  void Zero();

private:
  std::vector<std::vector<float>> m_channels;
  std::vector<float*> m_pointers;
  long long m_frames = 0;
};
