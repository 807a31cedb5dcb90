/*
 * Resamples a loop as a closed cycle by cubic interpolation, wrapping neighbour reads past either
 * end round to the other.
 */
#include "engine/loops/LengthResampling.h"

#include <algorithm>
#include <cmath>

void ResampleLoopCycle(const float* in, long long inFrames, float* out, long long outFrames)
{
  if (outFrames <= 0)
    return;
  if (inFrames <= 0) {
    std::fill(out, out + outFrames, 0.0f);
    return;
  }
  if (inFrames == outFrames) {
    std::copy(in, in + inFrames, out);
    return;
  }
  auto at = [&](long long i) {
    i %= inFrames;
    if (i < 0)
      i += inFrames;
    return static_cast<double>(in[i]);
  };
  const double step = static_cast<double>(inFrames) / static_cast<double>(outFrames);
  for (long long j = 0; j < outFrames; ++j) {
    // From 4 frames to 8 the step is 0.5; j = 7 gives x = 3.5, so p2 and p3 wrap to frames 0 and
    // 1. Multiplying by j keeps rounding errors from adding up.
    const double x = static_cast<double>(j) * step;
    const long long i = static_cast<long long>(std::floor(x));
    const double t = x - static_cast<double>(i);
    const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Catmull-Rom through the four neighbours.
    const double v =
        p1 +
        0.5 * t * (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0)));
    out[j] = static_cast<float>(v);
  }
}
