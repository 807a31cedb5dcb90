#pragma once

// The K-weighting of one channel, squared: the shelf and then the high pass,
// each a second-order section in direct form I in double precision (the
// shelf's output rounded to float between them), and the square of each
// weighted sample. The loop carries each recursion through one multiply-add
// per sample (fused where the processor has it, chosen at run time), and the
// two sections overlap, so that a channel is weighed in about a third of the
// time the transposed form's three dependent steps take.

#include "engine/processors/loudness/KWeighting.h"

class TKWeightingFilter
{
public:
  // Forgets the history (as if every earlier sample had been 0).
  void Clear() { *this = TKWeightingFilter(); }
  // squares[i] = the square of the weighted in[i]; the two may be the same run.
  void WeighSquared(const TKWeighting& k, const float* in, float* squares, int n);
  // Two channels at once, each exactly as WeighSquared would weigh it: the
  // two filters' steps share the vector registers where the processor has
  // fused multiply-adds, which halves the time of the pair.
  static void WeighSquaredPair(const TKWeighting& k, TKWeightingFilter& a, TKWeightingFilter& b,
                               const float* inA, const float* inB, float* squaresA, float* squaresB, int n);

  struct TSection
  {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };

private:
  friend class TKWeightingSegments;
  TSection m_shelf, m_highPass;
};
