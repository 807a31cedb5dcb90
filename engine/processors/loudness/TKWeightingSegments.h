#pragma once

// The K-weighting of one long run of a channel cut into eight segments that
// are weighed side by side, one in each lane of the 512-bit registers, for
// passes over whole files, where a channel's single recursion would make the
// weighing wait on one multiply-add per sample. The sections are linear: a
// first pass weighs each segment from rest (only the inputs before it
// known), which tells where the segment's own input leaves the filters; the
// state each segment truly starts from then follows segment by segment, from
// the state the run starts in, through what a segment of silence does to a
// state. A second pass weighs every segment from its true start with the
// steps of the one-channel loop, so the squares differ from that loop's only
// by the rounding of the start states, far below what a loudness shows.

#include "engine/processors/loudness/KWeighting.h"
#include "engine/processors/loudness/TKWeightingFilter.h"

class TKWeightingSegments
{
public:
  static constexpr int kSegments = 8;

  // For runs of kSegments × segmentLength frames.
  TKWeightingSegments(const TKWeighting& k, int segmentLength);

  int GetRunLength() const { return kSegments * m_length; }
  // As filter.WeighSquared, which weighs runs of other lengths, and every
  // run where the processor lacks the wide registers.
  void WeighSquared(TKWeightingFilter& filter, const float* in, float* squares, int n) const;

  // A filter's state as the segments carry it: the shelf's last two outputs,
  // then the high pass's (whose last two inputs are the shelf's outputs).
  using TState = double[4];

private:
  TKWeighting m_k;
  int m_length;
  // Column j: the state at the end of a segment of silence that started in
  // the state that is 1 in component j and 0 elsewhere.
  double m_transfer[4][4];
};
