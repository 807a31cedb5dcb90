/*
 * Turns a transform code and a direction into the per-sample sums and differences of two channels,
 * written to separate buffers or in place. The transforms take the code as given, so a 1 that has
 * not been through ActualMidSizeTransform leaves the audio unchanged. No state is kept between
 * calls.
 */
#include "foundation/dsp/MidSide.h"

#include <algorithm>

int ActualMidSizeTransform(int code, int direction)
{
  // Every direction other than kMidSideOutput counts as input, 0 included.
  const bool output = direction == kMidSideOutput;
  switch (code) {
  case 1:
    return output ? 2 : 3;
  case 2:
    return output ? 3 : 2;
  case 3:
    return output ? 2 : 3;
  case 4:
  case 5:
    return output ? 0 : code;
  default:
    return 0;
  }
}

void LeftRightToMid(const float* __restrict left, const float* __restrict right, float* __restrict mid,
                    int count)
{
  for (int i = 0; i < count; ++i)
    mid[i] = (left[i] + right[i]) * 0.5f;
}

void LeftRightToSide(const float* __restrict left, const float* __restrict right, float* __restrict side,
                     int count)
{
  for (int i = 0; i < count; ++i)
    side[i] = (left[i] - right[i]) * 0.5f;
}

void StereoMidSideTransform(int code, const float* __restrict in1, const float* __restrict in2,
                            float* __restrict out1, float* __restrict out2, int count)
{
  switch (code) {
  case 2:
    for (int i = 0; i < count; ++i) {
      // No halving here, as the forward way has halved already: 0.75 and 0.25 give mid 0.5 and
      // side 0.25, which add and subtract back to 0.75 and 0.25.
      out1[i] = in1[i] + in2[i];
      out2[i] = in1[i] - in2[i];
    }
    break;
  case 3:
    LeftRightToMid(in1, in2, out1, count);
    LeftRightToSide(in1, in2, out2, count);
    break;
  case 4:
    LeftRightToMid(in1, in2, out1, count);
    std::copy_n(out1, std::max(count, 0), out2);
    break;
  case 5:
    LeftRightToSide(in1, in2, out1, count);
    std::copy_n(out1, std::max(count, 0), out2);
    break;
  default:
    std::copy_n(in1, std::max(count, 0), out1);
    std::copy_n(in2, std::max(count, 0), out2);
    break;
  }
}

void StereoMidSideTransformInPlace(int code, float* first, float* second, int count)
{
  for (int i = 0; i < count; ++i) {
    // Both samples are read before either is written, since the second result still needs the old
    // first.
    const float a = first[i];
    const float b = second[i];
    switch (code) {
    case 2:
      first[i] = a + b;
      second[i] = a - b;
      break;
    case 3:
      first[i] = (a + b) * 0.5f;
      second[i] = (a - b) * 0.5f;
      break;
    case 4:
      first[i] = second[i] = (a + b) * 0.5f;
      break;
    case 5:
      first[i] = second[i] = (a - b) * 0.5f;
      break;
    default:
      // The code is the same for every frame, so this leaves at the first one with nothing
      // written.
      return;
    }
  }
}
