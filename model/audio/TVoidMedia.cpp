/*
 * Answers a read at any position with zeros for the full count, and gives the pattern it was made
 * with.
 */
#include "model/audio/TVoidMedia.h"

#include <algorithm>

bool TVoidMedia::GetMediaSamplePattern(TSamplePattern& pattern) const
{
  pattern = m_pattern;
  return true;
}

int TVoidMedia::ReadThroughCollector(float** buffers, frame_t, int count, int)
{
  if (!buffers || count <= 0)
    return 0;
  for (int channel = 0; channel < m_pattern.GetChannelCount(); ++channel)
    if (buffers[channel])
      std::fill_n(buffers[channel], count, 0.0f);
  return count;
}

int TVoidMedia::ReadBlockCached(TMultiFileBuffer*, int, frame_t, int count, quint64 channelMask,
                                float** buffers, int column, const TFileAccessOptions*, bool, int, bool)
{
  if (!buffers || count <= 0 || column < 0)
    return 0;
  // The mask has 64 bits and a shift by 64 would be undefined, so the loop ends at channel 63.
  // Mask 0b101 fills channels 0 and 2.
  for (int channel = 0; channel < m_pattern.GetChannelCount() && channel < 64; ++channel)
    if ((channelMask >> channel) & 1 && buffers[channel])
      std::fill_n(buffers[channel] + column, count, 0.0f);
  return count;
}
