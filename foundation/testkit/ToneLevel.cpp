/*
 * Measures one frequency by correlating the windowed samples with a cosine and a sine.
 */
#include "foundation/testkit/ToneLevel.h"

#include <algorithm>
#include <cmath>

namespace {

// Sums the power series of I0 until a term is too small to matter.
double BesselI0(double x)
{
  double sum = 1, term = 1;
  for (int k = 1; k < 500 && term > sum * 1e-18; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

} // namespace

double ToneLevelDb(const std::vector<float>& samples, double hertz, int rate)
{
  // 800 samples skip 100 at each end and leave 600.
  const size_t first = samples.size() / 8, n = samples.size() - 2 * first;
  if (n < 2)
    return 0;
  const double beta = 32, i0 = BesselI0(beta);
  double re = 0, im = 0, weights = 0;
  for (size_t k = 0; k < n; ++k) {
    const double r = 2.0 * double(k) / double(n - 1) - 1;
    const double w = BesselI0(beta * std::sqrt(std::max(0.0, 1 - r * r))) / i0;
    const double phase = 2 * M_PI * hertz * double(first + k) / rate;
    re += w * samples[first + k] * std::cos(phase);
    im -= w * samples[first + k] * std::sin(phase);
    weights += w;
  }
  // Twice the magnitude over the weights is the amplitude; 0.5 gives 0 dB, and the floor keeps
  // silence finite.
  return 20 * std::log10(std::max(2 * std::hypot(re, im) / weights / 0.5, 1e-300));
}
