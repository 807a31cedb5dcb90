#pragma once

// The K-weighting of one long run of a channel cut into eight segments that
// are weighed side by side, one in each lane of the 512-bit registers (or of
// two 256-bit halves, with the same bits, where the processor has AVX2 only), for
// passes over whole files, where a channel's single recursion would make the
// weighing wait on one multiply-add per sample. The sections are linear: a
// first pass weighs each segment from rest (the inputs before it known,
// except the first's), which tells where the segment's own input leaves the
// filters; the state each segment truly starts from then follows segment by
// segment, from the state the run starts in, through what a segment of
// silence does to a state. The state the run ends in follows the same way,
// so that the next run can be weighed before this one is. A second pass weighs every segment from its true
// start with the steps of the one-channel loop, so the squares differ from that loop's only by the rounding
// of the start states, far below what a loudness shows.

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
  // run where the processor lacks AVX2. The three steps below,
  // one after the other.
  void WeighSquared(TKWeightingFilter& filter, const float* in, float* squares, int n) const;

  // The weighing of a run in three steps, for a pass that weighs one
  // channel's runs on several threads at once: only the carry waits for the
  // run before, and it is a small part of the work.
  struct TRunSteps
  {
    bool inSegments = false;
    // Where each segment's own input leaves the filters, from rest.
    double ends[4][kSegments];
    // The state each segment truly starts from.
    TKWeightingFilter::TSection starts[2][kSegments];
  };
  // The first pass, which needs nothing of the filter's state: any run, at
  // any time, on any thread.
  void WeighFromRest(const float* in, int n, TRunSteps& steps) const;
  // After WeighFromRest, a channel's runs in order: the segments' starts
  // from the state the run starts in, and the filter left in the state the
  // run ends in. Weighs a run that is not weighed in segments itself.
  void Carry(TKWeightingFilter& filter, const float* in, float* squares, int n, TRunSteps& steps) const;
  // After Carry, on any thread: the squares of a run weighed in segments.
  void WeighFromStart(const float* in, float* squares, const TRunSteps& steps) const;

  // A filter's state as the segments carry it: the shelf's last two outputs,
  // then the high pass's (whose last two inputs are the shelf's outputs).
  using TState = double[4];

private:
  // The components of a state the transfer follows: the four of TState,
  // then the shelf's last two inputs.
  static constexpr int kInputComponents = 6;

  TKWeighting m_k;
  int m_length;
  // Column j: the state at the end of a segment of silence that started in
  // the state that is 1 in component j and 0 elsewhere.
  double m_transfer[4][kInputComponents];
};
