/*
 * Holds mid and side blocks until both halves have the same frames, then hands them out as left
 * and right. Write() appends to a line of fixed size, and Take() consumes equally from both, so
 * the lines stay in step.
 */
#include "engine/montage/TMidSidePair.h"

#include "foundation/dsp/MidSide.h"

#include <algorithm>

void TMidSidePair::Prepare(int capacity)
{
  for (TLine& line : m_lines)
    line = TLine{std::vector<float>(size_t(std::max(capacity, 1)), 0.0f), 0, -1, 0};
}

void TMidSidePair::Write(EHalf half, const float* frames, int count, int latency)
{
  TLine& line = m_lines[half];
  // The skip can outlast the first block: a latency of 700 with blocks of 512 drops that block
  // whole and 188 frames of the next.
  if (line.skip < 0) {
    line.skip = std::max(latency, 0);
    line.latency = latency;
  }
  const int dropped = std::min(line.skip, count);
  line.skip -= dropped;
  // A line never holds more than it was made for: the oldest frames give way.
  const int kept = std::min(count - dropped, int(line.frames.size()) - line.fill);
  std::copy_n(frames + dropped, kept, line.frames.data() + line.fill);
  line.fill += kept;
}

int TMidSidePair::Waiting() const
{
  return std::min(m_lines[kMid].fill, m_lines[kSide].fill);
}

int TMidSidePair::GetLatency() const
{
  return std::max(m_lines[kMid].latency, m_lines[kSide].latency);
}

void TMidSidePair::Take(float* left, float* right, int count, bool midHeard, bool sideHeard)
{
  // The number taken is not answered, so a caller that needs it asks Waiting() first.
  count = std::clamp(count, 0, Waiting());
  const float* mid = m_lines[kMid].frames.data();
  const float* side = m_lines[kSide].frames.data();
  if (midHeard && sideHeard) {
    StereoMidSideTransform(2, mid, side, left, right, count);
  } else {
    const float* heard = midHeard ? mid : side;
    std::copy_n(heard, count, left);
    std::copy_n(heard, count, right);
  }
  for (TLine& line : m_lines) {
    std::copy(line.frames.begin() + count, line.frames.begin() + line.fill, line.frames.begin());
    line.fill -= count;
  }
}
