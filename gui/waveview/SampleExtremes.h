#pragma once

// The largest and smallest of a run of float samples, taken with vector
// registers (AVX2 where the processor has it, else SSE2). NaNs never enter;
// an empty or all-NaN run answers -infinity and +infinity. Of equal zeros
// the vectors may keep either sign, so a caller that needs the sign of the
// first zero in order must check a zero result one by one.
struct TSampleExtremes
{
  float highest;
  float lowest;
};

TSampleExtremes VectorSampleExtremes(const float* values, int n);
