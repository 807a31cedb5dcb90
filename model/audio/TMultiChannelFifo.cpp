/*
 * Moves multi-channel frames with one shared pair of counters: Write, WriteSilence and Read take
 * m_a and m_b as fill and write position, Append and Consume as read offset and end. The two
 * groups must not be mixed while frames are stored. EnsureSize has to set the channel count first.
 * Sizing fills new buffers aside and Adopt swaps them in, so a failed allocation leaves the old
 * ones in use.
 */
#include "model/audio/TMultiChannelFifo.h"

#include "foundation/core/FastMemory.h"

#include <algorithm>
#include <utility>

TMultiChannelFifo::TMultiChannelFifo(const TMultiChannelFifo& other) : m_spareFrames(other.m_spareFrames)
{
  const qint64 frames = qint64(other.m_capacity) + other.m_spareFrames;
  if (other.m_channels == 0 || !m_buffers.Resize(other.m_channels, frames))
    return;
  for (int c = 0; c < other.m_channels; ++c)
    FastCopyEx(m_buffers[c], other.m_buffers[c], frames);
  m_channels = other.m_channels;
  m_capacity = other.m_capacity;
  m_pointers = m_buffers.GetBuffers();
}

TMultiChannelFifo::TMultiChannelFifo(TMultiChannelFifo&& other) noexcept
{
  *this = std::move(other);
}

TMultiChannelFifo& TMultiChannelFifo::operator=(TMultiChannelFifo&& other) noexcept
{
  std::swap(m_channels, other.m_channels);
  std::swap(m_capacity, other.m_capacity);
  std::swap(m_a, other.m_a);
  std::swap(m_b, other.m_b);
  std::swap(m_buffers, other.m_buffers);
  std::swap(m_spareFrames, other.m_spareFrames);
  // Fetched again instead of swapped, so that each FIFO's pointer table comes from the buffers it
  // now owns.
  m_pointers = m_channels ? m_buffers.GetBuffers() : nullptr;
  other.m_pointers = other.m_channels ? other.m_buffers.GetBuffers() : nullptr;
  return *this;
}

bool TMultiChannelFifo::EnsureSize(int channels, int frames)
{
  if (m_pointers && channels == m_channels && frames <= m_capacity)
    return true;
  if (channels <= 0 || frames < 0)
    return false;
  TChannelBuffers buffers;
  if (!buffers.Resize(channels, qint64(frames) + m_spareFrames, true))
    return false;
  m_channels = channels;
  Adopt(buffers, frames);
  m_a = m_b = 0;
  return true;
}

void TMultiChannelFifo::Adopt(TChannelBuffers& buffers, int capacity)
{
  std::swap(m_buffers, buffers);
  m_capacity = capacity;
  m_pointers = m_buffers.GetBuffers();
}

void TMultiChannelFifo::Pieces(int start, int count, int& first, int& second) const
{
  // Splits at the buffer end: with capacity 8, start 6 and count 5 this gives 2 frames at position
  // 6 and 3 at position 0. The count must not exceed the capacity.
  first = std::min(count, m_capacity - start);
  second = count - first;
}

int TMultiChannelFifo::Write(const float* const* source, int offset, int count, bool overwrite)
{
  if (count <= 0 || m_capacity <= 0)
    return 0;
  int n = overwrite ? count : std::min(count, m_capacity - m_a);
  if (n <= 0)
    return 0;
  if (n > m_capacity) {
    // Only the newest `capacity` frames survive; write just those, ending
    // where writing all of them would have ended.
    const int skipped = n - m_capacity;
    // With capacity 8, position 3 and 10 frames, 2 are skipped and writing starts at 5; 8 frames
    // later it ends at 5 again, just as (3 + 10) % 8 does.
    m_b = int((qint64(m_b) + skipped) % m_capacity);
    offset += skipped;
    n = m_capacity;
  }
  int first, second;
  Pieces(m_b, n, first, second);
  for (int c = 0; c < m_channels; ++c) {
    FastCopyEx(m_pointers[c] + m_b, source[c] + offset, first);
    if (second)
      FastCopyEx(m_pointers[c], source[c] + offset + first, second);
  }
  m_b = (m_b + n) % m_capacity;
  // The oldest frame's position is derived from m_b and m_a, so capping the fill while m_b
  // advances is what drops the overwritten frames.
  m_a = std::min(m_capacity, m_a + n);
  return overwrite ? count : n;
}

int TMultiChannelFifo::WriteSilence(int count)
{
  const int n = std::min(count, m_capacity - m_a);
  if (n <= 0)
    return 0;
  int first, second;
  Pieces(m_b, n, first, second);
  for (int c = 0; c < m_channels; ++c) {
    FastZeroEx(m_pointers[c] + m_b, first);
    FastZeroEx(m_pointers[c], second);
  }
  m_b = (m_b + n) % m_capacity;
  m_a += n;
  return n;
}

int TMultiChannelFifo::Read(float* const* destination, int offset, int count, bool clear, bool consume)
{
  const int n = std::min(count, m_a);
  if (n <= 0)
    return 0;
  // Adding the capacity keeps the dividend from going negative: capacity 8, write position 2 and
  // fill 5 give start 5.
  const int start = (m_b - m_a + m_capacity) % m_capacity;
  int first, second;
  Pieces(start, n, first, second);
  for (int c = 0; c < m_channels; ++c) {
    FastCopyEx(destination[c] + offset, m_pointers[c] + start, first);
    FastCopyEx(destination[c] + offset + first, m_pointers[c], second);
    if (clear) {
      FastZeroEx(m_pointers[c] + start, first);
      FastZeroEx(m_pointers[c], second);
    }
  }
  if (consume) {
    m_a -= n;
    // Starting again at 0 lets the next write go in as one piece if it fits.
    if (m_a == 0)
      m_b = 0;
  }
  return n;
}

bool TMultiChannelFifo::Append(const float* const* source, int offset, int count)
{
  if (count <= 0)
    return true;
  // The new size also counts frames already consumed: with read offset 100, end 300 and capacity
  // 300, appending 50 asks for 350. Resize moves the 200 stored frames to the start and sets m_b
  // to 200, so the copy below must use m_b after this call.
  if (m_b + count > m_capacity && !Resize(m_b + count, kKeepLinear))
    return false;
  for (int c = 0; c < m_channels; ++c)
    FastCopyEx(m_pointers[c] + m_b, source[c] + offset, count);
  m_b += count;
  return true;
}

void TMultiChannelFifo::Consume(int count)
{
  const int stored = m_b - m_a;
  const int k = std::clamp(count, 0, stored);
  // The ranges overlap when fewer frames are dropped than stay, hence a move and not a copy.
  for (int c = 0; c < m_channels; ++c)
    FastMoveEx(m_pointers[c], m_pointers[c] + m_a + k, stored - k);
  m_a = 0;
  m_b = stored - k;
}

bool TMultiChannelFifo::Resize(int capacity, int mode)
{
  if (capacity == m_capacity)
    return true;
  if (capacity < 0 || m_channels <= 0)
    return false;
  TChannelBuffers buffers;
  if (!buffers.Resize(m_channels, qint64(capacity) + m_spareFrames, true))
    return false;
  float* const* target = buffers.GetBuffers();
  if (mode == kKeepLinear) {
    const int n = std::clamp(m_b - m_a, 0, capacity);
    for (int c = 0; c < m_channels; ++c)
      FastCopyEx(target[c], m_pointers[c] + m_a, n);
    m_a = 0;
    m_b = n;
  } else if (mode == kKeepRing && m_a > 0) {
    // Must run before Adopt, since Read works on the old buffers and capacity. Shrinking keeps the
    // oldest frames: fill 6 into capacity 4 keeps 4, and the full ring's write position wraps to
    // 0.
    const int n = Read(target, 0, capacity, false, true);
    m_a = n;
    m_b = n == capacity ? 0 : n;
  } else {
    const int n = std::min(m_capacity, capacity);
    for (int c = 0; c < m_channels; ++c)
      FastCopyEx(target[c], m_pointers[c], n);
    m_a = m_b = 0;
  }
  Adopt(buffers, capacity);
  return true;
}
