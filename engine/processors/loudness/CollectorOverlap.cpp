#include "engine/processors/loudness/CollectorOverlap.h"

#include "foundation/dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace {
// A window at least one frame longer than its overlap, so that there is a
// hop even for a nonsensical sample rate.
int Overlapped(int overlap)
{
  return std::max(overlap, 0);
}
int Window(int windowLength, int overlap)
{
  return std::max(windowLength, Overlapped(overlap) + 1);
}
} // namespace

CollectorOverlap::CollectorOverlap(int channels, int windowLength, int overlap, double sampleRate)
    : Overlap(channels, Window(windowLength, overlap) - Overlapped(overlap), Window(windowLength, overlap),
              Overlapped(overlap), sampleRate),
      m_windowLength(Window(windowLength, overlap)),
      m_hopsPerWindow(int(float(m_windowLength) / float(m_windowLength - Overlapped(overlap)))),
      m_inverseHop(1.0f / float(m_windowLength - Overlapped(overlap)))
{
  m_collector.weights.assign(std::max(channels, 0), 1.0f);
}

int CollectorOverlap::Prepare()
{
  Overlap::Prepare();
  m_collector.weights.resize(m_channels, 1.0f);
  m_collector.sums.assign(m_channels, 0.0f);
  return 0;
}

void CollectorOverlap::SetWeights(const std::vector<float>& weights)
{
  m_collector.weights = weights;
  m_collector.weights.resize(m_channels, 1.0f);
}

void CollectorOverlap::Reset()
{
  Overlap::Reset();
  m_gated = 0;
  m_ringIndex = 0;
  m_current = kNoValue;
  m_maximum = kNoValue;
  m_minimum = 48.0f;
  m_powers.fill(0.0f);
  m_counts.fill(0);
  m_total = 0;
  std::fill(m_collector.sums.begin(), m_collector.sums.end(), 0.0f);
  m_collector.power = 0;
}

float CollectorOverlap::LoudnessOfPower(double power)
{
  return power > 0 ? float(10 * std::log10(power) - 0.691) : kNoValue;
}

int CollectorOverlap::BinOf(float loudness)
{
  return std::clamp(int(-10.0 * std::min(loudness, 0.0f) + 0.5), 0, kBins - 1);
}

void CollectorOverlap::PushHopMeans(const float* const* block)
{
  for (int c = 0; c < m_channels; ++c)
    m_windows[c][m_ringIndex] = float(VectorSum(block[c], m_hop) * m_inverseHop);
  m_ringIndex = (m_ringIndex + 1) % m_hopsPerWindow;
}

void CollectorOverlap::SteadyHop(const float* const* block)
{
  PushHopMeans(block);
  OnWindow(m_windows.GetBuffers(), m_hopsPerWindow);
}

void CollectorOverlap::WarmupHop(const float* const* block)
{
  PushHopMeans(block);
  ++m_warmup;
  OnWindow(m_windows.GetBuffers(), m_warmup);
  if (m_warmup >= m_hopsPerWindow)
    m_warmingUp = false;
}

void CollectorOverlap::OnWindow(float* const* rings, int count)
{
  if (count >= m_hopsPerWindow) {
    double power = 0;
    for (int c = 0; c < m_channels; ++c) {
      float sum = 0;
      for (int i = 0; i < m_hopsPerWindow; ++i)
        sum += rings[c][i];
      m_collector.sums[c] = sum;
      power += double(m_collector.weights[c]) * sum / m_hopsPerWindow;
    }
    m_collector.power = float(power);
  }
  Evaluate(m_collector.power);
}

void CollectorOverlap::Gate(double power, float loudness)
{
  const int bin = BinOf(loudness);
  m_powers[bin] += float(power);
  m_counts[bin] += 1;
  ++m_gated;
  m_total += power;
}

int CollectorOverlap::RelativeGateBin(double gate) const
{
  const double threshold = 10 * std::log10(m_total / m_gated * gate) - 0.691;
  const double bin = 0.5 - 10 * threshold;
  if (!std::isfinite(bin))
    return -1;
  return int(std::clamp(bin, -1.0, double(kBins)));
}

void CollectorOverlap::NoteExtreme(float value)
{
  if (value == kNoValue)
    return;
  m_maximum = std::max(m_maximum, value);
  m_minimum = std::min(m_minimum, value);
}
