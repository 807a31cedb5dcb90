#pragma once

// A ring of float channels into which the montage stream adds blocks that
// arrive late by their plug-in latency: a block is added a number of frames
// behind the write position, so that every frame lands at the timeline
// position it belongs to. The write position moves on by an advance; the
// oldest frames are read out (and zeroed) once no later block can reach
// them. Everything ahead of the stored frames is silence, so an advance
// over a stretch nobody added to appends silence.
//
// Growing allocates; nothing else does, so the stream grows its rings before
// a block and the per-block calls stay free of allocation.

#include <vector>

class TMontageAccumulator
{
public:
  // Zeroed, empty, with the capacity.
  void Prepare(int channels, int capacity);
  // At least the capacity, keeping the stored frames in order.
  void Grow(int capacity);

  int GetChannelCount() const { return int(m_channels.size()); }
  int GetCapacity() const { return m_capacity; }
  int GetFill() const { return m_fill; }
  // The free room ahead of the write position.
  int GetRoom() const { return m_capacity - m_fill; }

  // Adds frames of one source channel onto channel `channel`, `behind`
  // frames behind the write position, times gain (1: plain add). Frames
  // that would land before the oldest stored frame are dropped. Answers how
  // far the block reaches past the write position (0 when it ends before),
  // or -1 when the whole block lands before the stored frames. With peak,
  // the largest absolute source sample added (before the gain) raises it.
  int Add(int channel, const float* source, int frames, int behind, float gain = 1.0f, float* peak = nullptr);
  // Adds the first `channels` block channels onto the same channels.
  int AddBlock(const float* const* block, int channels, int frames, int behind);
  // Moves the write position on; the fill grows by as much, at most to the
  // capacity.
  void Advance(int frames);
  // Moves the oldest frames into out (channels up to out's count) from
  // offset, consumes and zeroes them; answers the frames moved.
  int Read(float* const* out, int channels, int offset, int frames);
  // The oldest frames of the channel where they lie in one piece in the
  // ring, else null: a reader that only adds them elsewhere reads them in
  // place, then drops them.
  const float* OldestInOnePiece(int channel, int frames) const;
  // Consumes the oldest frames unread (and zeroes them).
  void Drop(int frames);
  // Consumes the oldest frames known to be silent, without touching them.
  void SkipSilent(int frames);
  void Clear();

private:
  int Index(int fromOldest) const { return (m_oldest + fromOldest) % m_capacity; }

  std::vector<std::vector<float>> m_channels;
  int m_capacity = 0;
  int m_oldest = 0;
  int m_fill = 0;
};
