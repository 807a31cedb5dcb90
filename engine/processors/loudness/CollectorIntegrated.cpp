#include "engine/processors/loudness/CollectorIntegrated.h"

#include <cmath>

namespace {
// 0.4 s taken in single precision, the products in double, so that window and
// hop lengths come out as the meter always had them.
const double kWindowSeconds = double(0.4f);
} // namespace

CollectorIntegrated::CollectorIntegrated(int channels, double sampleRate)
    : CollectorOverlap(channels, int(kWindowSeconds * sampleRate), int(0.75 * kWindowSeconds * sampleRate),
                       sampleRate)
{
}

void CollectorIntegrated::Reset()
{
  CollectorOverlap::Reset();
  m_integrated = kNoValue;
}

void CollectorIntegrated::Evaluate(double power)
{
  if (power > 0) {
    m_current = LoudnessOfPower(power);
    if (m_current > -70)
      Gate(power, m_current);
  } else {
    m_current = kNoValue;
  }
  NoteExtreme(m_current);
  if (m_gated <= 0)
    return;
  const int t = RelativeGateBin(0.1);
  if (t < 1)
    return;
  // Windows louder than the threshold's bin count whole, that bin half. When
  // the threshold lies below the absolute gate (quiet programme), every
  // gated window counts.
  const int last = std::min(t, kBins);
  double windows = 0, sum = 0;
  for (int k = 0; k < last; ++k) {
    windows += m_counts[k];
    sum += m_powers[k];
  }
  if (t < kBins) {
    windows += m_counts[t] / 2;
    sum += 0.5 * m_powers[t];
  }
  if (windows != 0)
    m_integrated = float(10 * std::log10(sum / windows) - 0.691);
}
