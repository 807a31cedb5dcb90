/*
 * Runs a second-order filter one sample at a time, derives its coefficients for a boost or a cut,
 * and fades both ends of a block in place. The design step writes coefficients only, so the
 * filter's memory carries over when the bell is redesigned.
 */
#include "engine/analysis/PitchFilter.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this the filter's memory is cleared, so that a decaying tail does
// not sink into denormals.
constexpr double kTailFloor = 2.220446049250313e-16;
} // namespace

double TPitchBiquad::Filter(double x)
{
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  if (std::fabs(y) < kTailFloor)
    y1 = y2 = 0.0;
  return y;
}

void DesignPeakingFilter(double fs, double gainDb, double f0, double d, TPitchBiquad& state)
{
  // Beyond this band g is above 1.096, so gb = 0.95 * g stays above 1.04 and the root of gb * gb -
  // 1 below is real; close to 0 dB it would not be.
  if (gainDb >= -0.8 && gainDb <= 0.8) {
    state.b0 = 1.0;
    state.b1 = state.b2 = state.a1 = state.a2 = 0.0;
    return;
  }
  const double t = 1.0 / fs;
  const double w0 = (2.0 / t) * std::tan(M_PI * f0 * t);
  const double fb = f0 / std::sqrt(1.0 / d + 1.0);
  const double wb = (2.0 / t) * std::tan(M_PI * fb * t);
  const double g = std::pow(10.0, std::fabs(gainDb) / 20.0);
  const double gb = 0.95 * g;
  const double q = std::sqrt(g * g - gb * gb) * w0 * wb / (std::sqrt(gb * gb - 1.0) * (w0 * w0 - wb * wb));
  const double k = t * t * w0 * w0;
  double num[3] = {4.0 + k + 2.0 * g * t * w0 / q, 2.0 * (k - 4.0), 4.0 + k - 2.0 * g * t * w0 / q};
  double den[3] = {4.0 + k + 2.0 * t * w0 / q, 2.0 * (k - 4.0), 4.0 + k - 2.0 * t * w0 / q};
  // A cut is the boost turned upside down.
  if (gainDb < 0.0)
    std::swap(num, den);
  state.b0 = num[0] / den[0];
  state.b1 = num[1] / den[0];
  state.b2 = num[2] / den[0];
  state.a1 = den[1] / den[0];
  state.a2 = den[2] / den[0];
}

void ApplyTaperWindow(int percent, int n, float* samples)
{
  int c = 0;
  // c spans both fades: 10 percent of 1000 samples gives c = 200, so 100 samples at each end. The
  // minimum of 2 keeps the divisor c - 1 from becoming zero.
  if (percent != 0)
    c = std::max(2, percent * n / 50);
  for (int i = 0; i < n / 2; ++i) {
    const float weight =
        i < c / 2 ? float(0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(c - 1))) : 1.0f;
    samples[i] *= weight;
    samples[n - 1 - i] *= weight;
  }
}
