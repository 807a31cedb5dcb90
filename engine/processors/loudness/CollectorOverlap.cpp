/*
 * Collects hop sums into windows and keeps the gated histogram. Hops arrive through ProcessInput
 * or through SteadyHop and WarmupHop, and both ways meet in TakeHop. That stores the hop's means
 * in the ring and calls OnWindow, which weights the window's power and passes it to the derived
 * class's Evaluate. Evaluate in turn can use Gate, RelativeGateBin and NoteExtreme. Buffers must
 * be allocated before input is taken.
 */
#include "engine/processors/loudness/CollectorOverlap.h"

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

// The hop is the window less its overlap. A window of 19200 with an overlap of 14400 gives hops of
// 4800 and 4 hops per window. The two later members read m_windowLength, so it must stay declared
// before them.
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
  // Weights set earlier survive; channels without one get 1.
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
  m_hopPieces.Start(m_hop);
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

// Rounds to the nearest 0.1 LU: -23.04 gives 230.4 + 0.5, cut to bin 230. Anything above 0 LUFS
// lands in bin 0.
int CollectorOverlap::BinOf(float loudness)
{
  return std::clamp(int(-10.0 * std::min(loudness, 0.0f) + 0.5), 0, kBins - 1);
}

bool CollectorOverlap::AllocateBuffers()
{
  // Enough runs that the additions of several overlap.
  m_hopsAtOnce = std::max(1, 8 / std::max(m_channels, 1));
  m_hopPieces.SetRuns(std::max(m_channels, 0));
  m_hopPieces.Start(m_hop);
  // Two channels give 4 hops at once and 8 slots, six channels one hop and 6 slots. There is thus
  // room for one sum per channel, which SteadyHop and split hops rely on.
  m_runs.assign(size_t(std::max(m_channels, 0) * m_hopsAtOnce), nullptr);
  m_runSums.assign(m_runs.size(), 0.0);
  return Overlap::AllocateBuffers();
}

void CollectorOverlap::ProcessInput(const float* const* inputs, int frames)
{
  if (!IsCollecting() || m_hopPieces.GetRuns() != m_channels)
    return;
  for (int done = 0; done < frames;) {
    // Whole hops may be taken directly only when no hop is begun. With hops of 4800, a call of
    // 10000 frames takes two this way and leaves 400 in m_hopPieces; the next call first adds up
    // to 4400 to complete that hop.
    if (m_hopPieces.GetDone() == 0 && frames - done >= m_hop) {
      const int hops = std::min((frames - done) / m_hop, m_hopsAtOnce);
      for (int h = 0; h < hops; ++h)
        for (int c = 0; c < m_channels; ++c)
          m_runs[size_t(h * m_channels + c)] = inputs[c] + done + h * m_hop;
      VectorSums(m_runs.data(), m_hop, m_runSums.data(), hops * m_channels);
      // Pass-through drops the sums but still consumes the frames, so hop boundaries stay where
      // they were.
      for (int h = 0; h < hops && !m_passThrough; ++h)
        TakeHop(m_runSums.data() + h * m_channels);
      done += hops * m_hop;
      continue;
    }
    const int n = std::min(frames - done, m_hop - m_hopPieces.GetDone());
    for (int c = 0; c < m_channels; ++c)
      m_runs[size_t(c)] = inputs[c] + done;
    m_hopPieces.Add(m_runs.data(), n);
    done += n;
    if (m_hopPieces.GetDone() == m_hop) {
      // The sums are copied out first, because Start begins the next hop.
      for (int c = 0; c < m_channels; ++c)
        m_runSums[size_t(c)] = m_hopPieces.GetSum(c);
      m_hopPieces.Start(m_hop);
      if (!m_passThrough)
        TakeHop(m_runSums.data());
    }
  }
}

void CollectorOverlap::PushHopMeans(const double* sums)
{
  for (int c = 0; c < m_channels; ++c)
    m_windows[c][m_ringIndex] = float(sums[c] * m_inverseHop);
  m_ringIndex = (m_ringIndex + 1) % m_hopsPerWindow;
}

// With 4 hops per window the first three calls report counts 1 to 3. The fourth reports a full
// window and ends the warm-up.
void CollectorOverlap::TakeHop(const double* sums)
{
  PushHopMeans(sums);
  if (!m_warmingUp) {
    OnWindow(m_windows.GetBuffers(), m_hopsPerWindow);
    return;
  }
  ++m_warmup;
  OnWindow(m_windows.GetBuffers(), m_warmup);
  if (m_warmup >= m_hopsPerWindow)
    m_warmingUp = false;
}

void CollectorOverlap::SteadyHop(const float* const* block)
{
  VectorSums(block, m_hop, m_runSums.data(), m_channels);
  TakeHop(m_runSums.data());
}

void CollectorOverlap::WarmupHop(const float* const* block)
{
  // TakeHop tells the warm-up from the steady hops itself.
  CollectorOverlap::SteadyHop(block);
}

void CollectorOverlap::OnWindow(float* const* rings, int count)
{
  // All slots are summed, so it does not matter where in the ring the oldest hop lies. With a
  // shorter count the power stays at the 0 that Reset gave it.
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

// Callers check the absolute gate first; a quieter window would be clamped into the last bin.
// Power and count must go into the same bin, as readers divide one by the other.
void CollectorOverlap::Gate(double power, float loudness)
{
  const int bin = BinOf(loudness);
  m_powers[bin] += float(power);
  m_counts[bin] += 1;
  ++m_gated;
  m_total += power;
}

// Needs at least one gated window, since it divides by m_gated. A mean of -20 LUFS with a gate of
// 0.1 gives a threshold of -30 and bin 300; a threshold of -75 gives 750.5, clamped to kBins.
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
  // Silence is skipped, or it would pull the minimum down to -144.
  if (value == kNoValue)
    return;
  m_maximum = std::max(m_maximum, value);
  m_minimum = std::min(m_minimum, value);
}
