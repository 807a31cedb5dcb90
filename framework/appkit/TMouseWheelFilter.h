#pragma once

// Turns raw wheel deltas (eighths of a degree, 120 per notch) into whole
// steps: fine deltas of touchpads and smooth wheels add up until they make a
// notch; a single delta of at least the threshold counts as one notch, for
// mice whose notches are smaller than 120.
class TMouseWheelFilter
{
public:
  explicit TMouseWheelFilter(int initial = 0) : m_sum(initial) {}

  // The number of whole steps the delta completes; direction is true for
  // positive deltas (the wheel turned away from the user).
  int ProcessDelta(int delta, bool& direction, int threshold);
  void Reset() { m_sum = 0; }

private:
  int m_sum;
};
