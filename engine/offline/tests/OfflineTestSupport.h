#pragma once
// Documents over Wave files that the tests write (16-bit, 24-bit and float;
// any channel count), and measurements of the results.
#include "model/audio/TEnvelope.h"
#include "model/document/tests/GeneratedWaveFiles.h"

#include <cmath>
#include <complex>
#include <initializer_list>
#include <utility>
#include <vector>

namespace OfflineTest {

using namespace WaveTestAudio;

// The strongest frequency of the samples (a Hann-windowed DFT around the
// expected frequency, refined by parabolic interpolation).
inline double PeakFrequency(const std::vector<float>& samples, size_t first, size_t count, double rate,
                            double lowest, double highest)
{
  const double step = 0.25;
  double best = lowest;
  double bestPower = -1;
  std::vector<double> powers;
  for (double f = lowest; f <= highest; f += step) {
    std::complex<double> sum;
    for (size_t i = 0; i < count; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(count - 1));
      sum += w * double(samples[first + i]) * std::polar(1.0, -2 * M_PI * f * double(i) / rate);
    }
    const double power = std::norm(sum);
    powers.push_back(power);
    if (power > bestPower)
      bestPower = power, best = f;
  }
  const size_t k = size_t((best - lowest) / step + 0.5);
  if (k > 0 && k + 1 < powers.size()) {
    const double a = powers[k - 1], b = powers[k], c = powers[k + 1];
    const double d = a - 2 * b + c;
    if (d != 0)
      best += 0.5 * (a - c) / d * step;
  }
  return best;
}

// A drawn curve through the points (position, value), straight between them.
inline TEnvelope Curve(std::initializer_list<std::pair<double, float>> points)
{
  TEnvelope envelope;
  envelope.SetFunction(0x30003);
  for (const auto& [position, value] : points)
    envelope.InsertPoint(position, 0, value);
  envelope.Recompute();
  return envelope;
}

inline float Peak(const std::vector<float>& samples)
{
  float peak = 0;
  for (float s : samples)
    peak = std::max(peak, std::fabs(s));
  return peak;
}

} // namespace OfflineTest
