/*
 * Keeps one ring per channel, with a start and a fill count common to all of them: index 0 is the
 * oldest frame and index m_held the next free slot. Appending writes at the fill count, dropping
 * the newest only lowers it, and taking the oldest moves the start on.
 */
#include "engine/offline/TMultiChannelSampleDelayLine.h"

#include <algorithm>

TMultiChannelSampleDelayLine::TMultiChannelSampleDelayLine(int channels, int length, bool clear)
    : m_channels(std::max(channels, 0)), m_length(std::max(length, 0)),
      m_lines(size_t(m_channels), std::vector<float>(size_t(m_length)))
{
  // Vectors always start as silence; the flag only says the caller wants it.
  (void)clear;
}

void TMultiChannelSampleDelayLine::PushFramesRing(const float* const* buffers, int offset, int frames)
{
  if (!HasStorage() || m_length == 0 || frames <= 0)
    return;
  // Only the newest `length` of the new frames can stay.
  const int skip = std::max(0, frames - m_length);
  for (int f = skip; f < frames; ++f) {
    // Moving the start on frees the oldest slot for the new frame: at length 4, full with start 3,
    // the start becomes 0 and the write lands in slot 3.
    if (m_held == m_length) {
      m_oldest = (m_oldest + 1) % m_length;
      --m_held;
    }
    for (int c = 0; c < m_channels; ++c)
      At(c, m_held) = buffers[c][offset + f];
    ++m_held;
  }
}

void TMultiChannelSampleDelayLine::FillOnce(const float* const* buffers, int offset, int frames)
{
  if (!HasStorage())
    return;
  const int take = std::min(frames, m_length - m_held);
  for (int f = 0; f < take; ++f) {
    for (int c = 0; c < m_channels; ++c)
      At(c, m_held) = buffers[c][offset + f];
    ++m_held;
  }
}

int TMultiChannelSampleDelayLine::PushThrough(const float* const* buffers, int offset, int frames,
                                              float* const* out)
{
  if (!HasStorage())
    return 0;
  int dropped = 0;
  for (int f = 0; f < frames; ++f) {
    // A line of length 0 passes frames straight through; At would take a modulo by zero.
    if (m_length == 0) {
      for (int c = 0; c < m_channels; ++c)
        out[c][dropped] = buffers[c][offset + f];
      ++dropped;
      continue;
    }
    if (m_held < m_length) {
      for (int c = 0; c < m_channels; ++c)
        At(c, m_held) = buffers[c][offset + f];
      ++m_held;
      continue;
    }
    for (int c = 0; c < m_channels; ++c) {
      // In a full line the newest frame belongs in the oldest one's slot, so that is read out
      // before it is overwritten.
      float& slot = At(c, 0);
      out[c][dropped] = slot;
      slot = buffers[c][offset + f];
    }
    m_oldest = (m_oldest + 1) % m_length;
    ++dropped;
  }
  return dropped;
}

void TMultiChannelSampleDelayLine::DropNewest(int frames)
{
  m_held -= std::clamp(frames, 0, m_held);
}

int TMultiChannelSampleDelayLine::TakeOldest(float* const* out, int frames)
{
  const int take = std::clamp(frames, 0, m_held);
  for (int f = 0; f < take; ++f)
    for (int c = 0; c < m_channels; ++c)
      out[c][f] = At(c, f);
  // Nothing taken may mean a length of 0, which the modulo cannot bear.
  if (take > 0) {
    m_oldest = (m_oldest + take) % m_length;
    m_held -= take;
  }
  return take;
}

void TMultiChannelSampleDelayLine::Reset()
{
  m_lines.clear();
  m_lines.shrink_to_fit();
  m_held = 0;
  m_oldest = 0;
}
