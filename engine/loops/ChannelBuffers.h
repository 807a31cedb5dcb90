#pragma once
// Per-channel float buffers of the loop engines: one separately allocated
// run of frames per channel, with the pointer table the host requests take.
#include <cstddef>
#include <vector>

class TLoopChannelBuffers
{
public:
  bool IsEmpty() const { return m_channels.empty(); }
  int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
  long long GetFrames() const { return m_frames; }
  float* Channel(int c) { return m_channels[static_cast<size_t>(c)].data(); }
  const float* Channel(int c) const { return m_channels[static_cast<size_t>(c)].data(); }
  float** Pointers() { return m_pointers.data(); }
  void Zero();

private:
  friend bool AllocChannelBuffers(TLoopChannelBuffers& buffers, int channels, long long frames);
  friend void FreeChannelBuffers(TLoopChannelBuffers& buffers);

  std::vector<std::vector<float>> m_channels;
  std::vector<float*> m_pointers;
  long long m_frames = 0;
};

// Replaces what the buffers held by channels runs of frames (zeroed).
// False, with nothing held, when the memory cannot be had.
bool AllocChannelBuffers(TLoopChannelBuffers& buffers, int channels, long long frames);
// Gives the memory back; empty buffers are left as they are.
void FreeChannelBuffers(TLoopChannelBuffers& buffers);
