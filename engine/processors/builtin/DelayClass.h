#pragma once

#include <vector>

// A multi-channel delay line of a whole number of frames. Each channel keeps
// the last `delay` input frames in front of room for one chunk, so any run
// of frames can be delayed in chunks without a second buffer.
class DelayClass
{
public:
  DelayClass(int channels, int delay, int chunkSize);

  // New buffers for the delay; the old history is dropped.
  void SetDelay(int frames);
  // Zeroes the history of every channel.
  void Clear();
  bool IsValid() const;
  int GetDelay() const { return m_delay; }
  // Input and output may be the same buffers.
  void Process(const float* const* input, float* const* output, int frames);

private:
  int m_delay = 0;
  int m_chunk = 0;
  std::vector<std::vector<float>> m_buffers; // history, then one chunk of room
};
