/*
 * Sums late blocks into one ring per channel, all sharing a single oldest slot and fill. Add()
 * only sums samples and leaves the fill alone, so several sources can be laid over the same
 * stretch before one Advance() makes it readable. Reading moves the oldest slot on and leaves
 * zeros behind, which the next sums rely on.
 */
#include "engine/montage/TMontageAccumulator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// |x| of a float as its bits: for non-negative floats the order of the bits
// as integers is the order of the values, so the largest is an integer
// maximum, which the compiler keeps in vector registers.
inline std::int32_t AbsoluteBits(float x)
{
  std::int32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  // Clearing the sign bit makes -0.5 and 0.5 compare as equal.
  return bits & 0x7fffffff;
}

inline float FromBits(std::int32_t bits)
{
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

void AddRun(float* to, const float* from, int frames, float gain, float* peak)
{
  if (peak) {
    // Starts from the caller's peak, so a block split at the ring's end, or several blocks in
    // turn, yield one maximum.
    std::int32_t largest = AbsoluteBits(*peak);
    if (gain == 1.0f) {
      for (int i = 0; i < frames; ++i) {
        to[i] += from[i];
        largest = std::max(largest, AbsoluteBits(from[i]));
      }
    } else {
      for (int i = 0; i < frames; ++i) {
        to[i] += from[i] * gain;
        largest = std::max(largest, AbsoluteBits(from[i]));
      }
    }
    *peak = FromBits(largest);
  } else if (gain == 1.0f) {
    for (int i = 0; i < frames; ++i)
      to[i] += from[i];
  } else {
    for (int i = 0; i < frames; ++i)
      to[i] += from[i] * gain;
  }
}

} // namespace

void TMontageAccumulator::Prepare(int channels, int capacity)
{
  // Zero channels or frames are raised to 1, as Index() divides by the capacity.
  m_channels.assign(size_t(std::max(channels, 1)), std::vector<float>(size_t(std::max(capacity, 1)), 0.0f));
  m_capacity = std::max(capacity, 1);
  m_oldest = 0;
  m_fill = 0;
}

void TMontageAccumulator::Grow(int capacity)
{
  if (capacity <= m_capacity)
    return;
  for (auto& channel : m_channels) {
    std::vector<float> grown(size_t(capacity), 0.0f);
    // The ring unrolled: stored frames first, then the (silent) rest.
    for (int i = 0; i < m_capacity; ++i)
      grown[size_t(i)] = channel[size_t(Index(i))];
    channel.swap(grown);
  }
  // Set only after the copying, because Index() above still needs the old capacity and oldest
  // slot.
  m_capacity = capacity;
  m_oldest = 0;
}

int TMontageAccumulator::Add(int channel, const float* source, int frames, int behind, float gain,
                             float* peak)
{
  if (frames <= 0 || channel < 0 || channel >= GetChannelCount())
    return frames <= 0 ? 0 : -1;
  int skip = 0;
  // With 100 frames stored, a block of 50 placed 120 behind loses its first 20, and the other 30
  // start at the oldest frame.
  if (behind > m_fill) {
    skip = behind - m_fill;
    if (skip >= frames)
      return -1;
  }
  // Nothing may wrap onto the oldest frames: the block ends within the room.
  const int count = std::min(frames - skip, GetRoom() + (behind - skip));
  float* data = m_channels[size_t(channel)].data();
  // Never a negative index: the skip has cut the distance behind to the fill at most.
  int at = Index(m_fill - (behind - skip));
  const float* from = source + skip;
  int left = count;
  while (left > 0) {
    // Two runs at most: with a capacity of 10, 5 frames from slot 8 go as 2, then 3 from slot 0.
    const int run = std::min(left, m_capacity - at);
    AddRun(data + at, from, run, gain, peak);
    from += run;
    left -= run;
    at = 0;
  }
  return std::max(0, count - (behind - skip));
}

int TMontageAccumulator::AddBlock(const float* const* block, int channels, int frames, int behind)
{
  int reach = -1;
  for (int c = 0; c < std::min(channels, GetChannelCount()); ++c)
    reach = std::max(reach, Add(c, block[c], frames, behind));
  return reach;
}

void TMontageAccumulator::Advance(int frames)
{
  // No samples are written: the slots passed over hold zeros or what Add() already put ahead of
  // the write position.
  m_fill = std::min(m_fill + std::max(frames, 0), m_capacity);
}

int TMontageAccumulator::Read(float* const* out, int channels, int offset, int frames)
{
  const int count = std::clamp(frames, 0, m_fill);
  for (int c = 0; c < GetChannelCount(); ++c) {
    float* data = m_channels[size_t(c)].data();
    int at = m_oldest;
    int done = 0;
    while (done < count) {
      const int run = std::min(count - done, m_capacity - at);
      if (c < channels && out[c])
        std::copy_n(data + at, run, out[c] + offset + done);
      // Channels the caller did not ask for are zeroed too, or a later Add() would sum onto old
      // samples.
      std::fill_n(data + at, run, 0.0f);
      done += run;
      at = 0;
    }
  }
  m_oldest = Index(count);
  m_fill -= count;
  return count;
}

const float* TMontageAccumulator::OldestInOnePiece(int channel, int frames) const
{
  // With a capacity of 10 and the oldest frame in slot 7, 3 frames lie in one piece and 4 do not.
  if (channel < 0 || channel >= GetChannelCount() || frames > m_fill || m_oldest + frames > m_capacity)
    return nullptr;
  return m_channels[size_t(channel)].data() + m_oldest;
}

void TMontageAccumulator::Drop(int frames)
{
  // Dropping reads into nothing: the count moved is all of frames or the fill.
  (void)Read(nullptr, 0, 0, frames);
}

void TMontageAccumulator::SkipSilent(int frames)
{
  // The slots must really hold zeros, since whatever is left in them would sound under a later
  // block.
  const int count = std::clamp(frames, 0, m_fill);
  m_oldest = Index(count);
  m_fill -= count;
}

void TMontageAccumulator::Clear()
{
  for (auto& channel : m_channels)
    std::fill(channel.begin(), channel.end(), 0.0f);
  m_oldest = 0;
  m_fill = 0;
}
