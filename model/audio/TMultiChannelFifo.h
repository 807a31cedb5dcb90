#pragma once

// Equally long float buffers, one per channel, used either as a ring (a FIFO
// of frames with a fill count and a write position) or as a linear
// accumulator (frames [read offset, end) at the start of the buffers). The
// sample queues of playback, recording, the montage streamer and the
// processors live in these. No locking: a FIFO belongs to one thread, or to
// its owner's lock.

#include "model/audio/TChannelBuffers.h"

class TMultiChannelFifo
{
public:
  TMultiChannelFifo() = default;
  // Same channels, capacity, spare frames and samples; the copy is empty.
  TMultiChannelFifo(const TMultiChannelFifo& other);
  TMultiChannelFifo& operator=(const TMultiChannelFifo&) = delete;
  TMultiChannelFifo(TMultiChannelFifo&& other) noexcept;
  TMultiChannelFifo& operator=(TMultiChannelFifo&& other) noexcept;

  // Sizes the buffers for `channels` × `frames` when the FIFO has none, has
  // another channel count or less capacity; the resized FIFO is zeroed and
  // empty. Otherwise nothing changes. False when the memory cannot be had
  // (the FIFO is then unchanged).
  bool EnsureSize(int channels, int frames);
  // Extra frames of room behind the capacity of every buffer, for the next
  // sizing.
  void SetSpareFrames(int frames) { m_spareFrames = frames; }
  int GetSpareFrames() const { return m_spareFrames; }

  int GetChannelCount() const { return m_channels; }
  int GetCapacity() const { return m_capacity; }
  float* const* GetChannels() const { return m_pointers; }

  // Ring use. Safe on audio threads: no allocation.
  int GetFill() const { return m_a; }
  int GetWritePosition() const { return m_b; }
  int GetFreeSpace() const { return m_capacity - m_a; }
  // Empties the ring (samples stay in the buffers).
  void Reset() { m_a = m_b = 0; }
  // Copies up to `count` frames of every channel, starting at `offset` of
  // the source, to the write position. Without overwrite it stops when the
  // ring is full; with overwrite every frame goes in over the oldest ones,
  // so that the newest `capacity` frames are kept. Answers the frames taken.
  int Write(const float* const* source, int offset, int count, bool overwrite);
  // As Write without overwrite, with zeros.
  int WriteSilence(int count);
  // Copies up to `count` of the oldest frames to the destination at
  // `offset`. `clear` zeroes them in the ring; `consume` removes them (an
  // emptied ring starts again at position 0), otherwise this is a peek.
  int Read(float* const* destination, int offset, int count, bool clear, bool consume);

  // Linear use: the stored frames are [read offset, end).
  int GetReadOffset() const { return m_a; }
  int GetEnd() const { return m_b; }
  // For consumers that take frames from the start without moving the rest.
  void SetLinearRange(int readOffset, int end)
  {
    m_b = qBound(0, end, m_capacity);
    m_a = qBound(0, readOffset, m_b);
  }
  // Appends frames at the end, growing the buffers (Resize mode 1) to
  // exactly the size needed. False when the memory cannot be had.
  bool Append(const float* const* source, int offset, int count);
  // Drops the first `count` stored frames and moves the rest to the start;
  // the read offset is 0 afterwards.
  void Consume(int count);

  enum EResizeMode
  {
    kKeepLinear = 1, // the stored frames of linear use, oldest first
    kKeepRing = 2,   // the stored frames of ring use, oldest first
    kKeepStart = 0   // any other mode: the start of every buffer, emptied
  };
  // New buffers of the new capacity for the same channels, filled by mode.
  // Nothing happens when the capacity is already the new one. False (and
  // nothing changed) when the memory cannot be had.
  bool Resize(int capacity, int mode);

private:
  void Adopt(TChannelBuffers& buffers, int capacity);
  // The two pieces of `count` frames from ring position `start`.
  void Pieces(int start, int count, int& first, int& second) const;

  int m_channels = 0;
  int m_capacity = 0;
  int m_a = 0; // fill (ring) or read offset (linear)
  int m_b = 0; // write position (ring) or end (linear)
  float* const* m_pointers = nullptr;
  TChannelBuffers m_buffers;
  int m_spareFrames = 0;
};
