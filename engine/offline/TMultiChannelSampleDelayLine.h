#pragma once
// A delay line of one or more channels that holds up to a fixed number of
// frames: the stretch engine keeps its processed output lagging the kit
// through one, and the first and last source frames for the edge
// crossfades in two more. Storage is allocated once, when the line is made.
#include <cstddef>
#include <vector>

class TMultiChannelSampleDelayLine
{
public:
  // clear: the storage starts as silence (the line still holds no frame).
  TMultiChannelSampleDelayLine(int channels, int length, bool clear);

  int GetChannelCount() const { return m_channels; }
  int GetLength() const { return m_length; }
  // The frames the line holds, at most its length.
  int GetHeld() const { return m_held; }
  bool IsFull() const { return m_held == m_length; }
  // False after Reset.
  bool HasStorage() const { return !m_lines.empty(); }

  // Appends the frames [offset, offset + frames) of each channel buffer and
  // keeps only the newest `length` frames.
  void PushFramesRing(const float* const* buffers, int offset, int frames);
  // Stores frames until the line is full and ignores the rest.
  void FillOnce(const float* const* buffers, int offset, int frames);
  // Appends frames; those that drop out of the full line, oldest first, go
  // to `out` (one buffer per channel, room for `frames` each). Answers how
  // many dropped out.
  int PushThrough(const float* const* buffers, int offset, int frames, float* const* out);
  // Forgets the newest frames.
  void DropNewest(int frames);
  // Moves up to `frames` of the oldest frames to `out`; answers how many.
  int TakeOldest(float* const* out, int frames);
  // Releases the storage: the line then holds nothing and takes nothing.
  void Reset();

private:
  float& At(int channel, int index)
  {
    return m_lines[size_t(channel)][size_t((m_oldest + index) % m_length)];
  }

  int m_channels;
  int m_length;
  int m_oldest = 0;
  int m_held = 0;
  std::vector<std::vector<float>> m_lines;
};
