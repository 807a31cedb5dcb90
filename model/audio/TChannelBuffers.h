#pragma once

// Per-channel buffers of 32-bit floats for block processing. Each buffer is
// 32-byte aligned and fenced by guard words that are checked whenever it is
// resized or freed, so that a block routine writing past its end is found.
// Processing code receives the array of data pointers (entry c is channel c).

#include <QtGlobal>

#include <vector>

class TChannelBuffers
{
public:
  TChannelBuffers() = default;
  ~TChannelBuffers();
  TChannelBuffers(const TChannelBuffers&) = delete;
  TChannelBuffers& operator=(const TChannelBuffers&) = delete;
  TChannelBuffers(TChannelBuffers&& other) noexcept;
  TChannelBuffers& operator=(TChannelBuffers&& other) noexcept;

  // Afterwards the set has exactly `channels` buffers of at least `frames`
  // floats. Samples are kept up to the new size and new space is zeroed;
  // with `zero` everything is zeroed. Surplus channels are freed. On failure
  // (the allocation or a size that cannot be allocated) answers false and
  // leaves the set as it was.
  bool Resize(int channels, qint64 frames, bool zero = false);
  static bool Resize(TChannelBuffers& buffers, int channels, qint64 frames, bool zero = false)
  {
    return buffers.Resize(channels, frames, zero);
  }

  int GetChannelCount() const { return static_cast<int>(m_pointers.size()); }
  // The frames asked for by the last successful Resize.
  qint64 GetFrameCount() const { return m_frames; }
  // The frames each buffer can hold (at least GetFrameCount()).
  qint64 GetFrameCapacity() const { return m_capacity; }

  float** GetBuffers() { return m_pointers.data(); }
  const float* const* GetBuffers() const { return m_pointers.data(); }
  float* operator[](int channel) { return m_pointers[channel]; }
  const float* operator[](int channel) const { return m_pointers[channel]; }

  // True when every guard word of every buffer is intact.
  bool CheckGuards() const;
  void Clear();

private:
  std::vector<float*> m_pointers;
  qint64 m_frames = 0;
  qint64 m_capacity = 0;
};

// Single guarded buffers for code that keeps them outside a TChannelBuffers;
// AllocateChannelBuffer answers null when the memory cannot be had.
float* AllocateChannelBuffer(qint64 frames);
void FreeChannelBuffer(float* buffer);
bool ChannelBufferGuardsIntact(const float* buffer);
// Frees every buffer of the vector (null entries are skipped) and empties it.
void DestroyChannelBufferVector(std::vector<float*>& buffers);
