#include "foundation/dsp/SincResampler.h"

#include "foundation/dsp/DotProducts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Above this many phases the table would outgrow the caches for no audible
// gain; a finer fixed table is interpolated instead.
constexpr int64_t kMaxExactPhases = 4096;
constexpr int kInterpolatedPhases = 2048;
constexpr int kMaxChannels = 64;
// Input kept ahead of the taps before the used part is dropped.
constexpr int64_t kDropThreshold = 8192;

double BesselI0(double x)
{
  double sum = 1.0;
  double term = 1.0;
  const double half = x / 2.0;
  for (int k = 1; k < 200; ++k) {
    term *= (half / k) * (half / k);
    sum += term;
    if (term < sum * 1e-17)
      break;
  }
  return sum;
}

double KaiserBeta(double attenuationDb)
{
  if (attenuationDb > 50.0)
    return 0.1102 * (attenuationDb - 8.7);
  if (attenuationDb >= 21.0)
    return 0.5842 * std::pow(attenuationDb - 21.0, 0.4) + 0.07886 * (attenuationDb - 21.0);
  return 0.0;
}

} // namespace

TSincResamplerDesign TSincResampler::DesignOf(int quality)
{
  switch (std::clamp(quality, 0, 3)) {
  case 0:
    return {100.0, 0.90};
  case 1:
    return {120.0, 0.91};
  case 2:
    return {135.0, 0.93};
  default:
    return {140.0, 0.95};
  }
}

int64_t TSincResampler::OutputLength(int64_t inputFrames, int inputRate, int outputRate)
{
  if (inputRate <= 0 || outputRate <= 0 || inputFrames <= 0)
    return 0;
  const int64_t g = std::gcd(int64_t(inputRate), int64_t(outputRate));
  const int64_t l = outputRate / g;
  const int64_t m = inputRate / g;
  // Halves round up; in 128 bits so that hours at high rates cannot overflow.
  const __int128 twice = __int128(2) * inputFrames * l + m;
  return int64_t(twice / (2 * m));
}

TSincResampler::TSincResampler(int channels, int inputRate, int outputRate, int quality)
    : m_channels(channels), m_inputRate(inputRate), m_outputRate(outputRate), m_quality(quality)
{
  if (channels <= 0 || channels > kMaxChannels || inputRate <= 0 || outputRate <= 0)
    return;
  const int64_t g = std::gcd(int64_t(inputRate), int64_t(outputRate));
  m_l = outputRate / g;
  m_m = inputRate / g;
  BuildTable();
  m_buffer.assign(size_t(channels), std::vector<float>(size_t(m_half - 1), 0.0f));
  m_base = -(m_half - 1);
  m_end = 0;
  m_valid = true;
}

void TSincResampler::BuildTable()
{
  if (m_l == m_m) {
    // Equal rates: every frame as it came, no filtering.
    m_half = 1;
    m_taps = 2;
    m_exact = true;
    m_phases = 1;
    m_table = {1.0f, 0.0f, 0.0f, 1.0f};
    return;
  }
  const TSincResamplerDesign design = DesignOf(m_quality);
  // Everything in input frames; rho scales the filter down to the lower rate.
  const double rho = std::min(1.0, double(m_l) / double(m_m));
  const double cutoff = rho * (design.passband + 1.0) / 2.0; // of the input Nyquist frequency
  const double transition = M_PI * rho * (1.0 - design.passband);
  const double length = (design.stopbandDb - 7.95) / (2.285 * transition) + 1.0;
  m_half = std::max(2, int(std::ceil(length / 2.0)));
  m_taps = 2 * m_half;
  m_exact = m_l <= kMaxExactPhases;
  m_phases = m_exact ? int(m_l) : kInterpolatedPhases;
  const double beta = KaiserBeta(design.stopbandDb);
  const double i0Beta = BesselI0(beta);
  const auto kernel = [&](double x) {
    const double r = x / m_half;
    if (std::abs(r) >= 1.0)
      return 0.0;
    const double window = BesselI0(beta * std::sqrt(1.0 - r * r)) / i0Beta;
    const double a = M_PI * cutoff * x;
    const double sinc = std::abs(a) < 1e-12 ? 1.0 : std::sin(a) / a;
    return cutoff * sinc * window;
  };
  // One extra row (a whole step on) lets interpolation read the next phase.
  m_table.assign(size_t(m_phases + 1) * size_t(m_taps), 0.0f);
  std::vector<double> row(static_cast<size_t>(m_taps));
  for (int p = 0; p <= m_phases; ++p) {
    const double f = double(p) / m_phases;
    double sum = 0.0;
    for (int n = 0; n < m_taps; ++n) {
      row[size_t(n)] = kernel(f + m_half - 1 - n);
      sum += row[size_t(n)];
    }
    // Every phase passes DC at unit gain exactly.
    for (int n = 0; n < m_taps; ++n)
      m_table[size_t(p) * size_t(m_taps) + size_t(n)] = float(row[size_t(n)] / sum);
  }
  if (!m_exact)
    m_row.assign(size_t(m_taps), 0.0f);
}

bool TSincResampler::CanProduce() const
{
  if (m_target >= 0 && m_produced >= m_target)
    return false;
  return m_position + m_half < m_end;
}

void TSincResampler::ProduceOne(float* const* output, int at)
{
  const float* coefficients;
  if (m_exact) {
    coefficients = &m_table[size_t(m_remainder) * size_t(m_taps)];
  } else {
    const double phase = double(m_remainder) * m_phases / double(m_l);
    const int p = std::min(int(phase), m_phases - 1);
    const float t = float(phase - p);
    const float* a = &m_table[size_t(p) * size_t(m_taps)];
    const float* b = a + m_taps;
    for (int n = 0; n < m_taps; ++n)
      m_row[size_t(n)] = a[n] + (b[n] - a[n]) * t;
    coefficients = m_row.data();
  }
  const size_t first = size_t(m_position - m_half + 1 - m_base);
  // Channels in pairs, so that each coefficient fetched serves two.
  int c = 0;
  for (; c + 2 <= m_channels; c += 2)
    DotProduct2(coefficients, m_buffer[size_t(c)].data() + first, m_buffer[size_t(c) + 1].data() + first,
                m_taps, output[c][at], output[c + 1][at]);
  if (c < m_channels)
    output[c][at] = DotProduct(m_buffer[size_t(c)].data() + first, coefficients, m_taps);
  ++m_produced;
  m_remainder += m_m;
  m_position += m_remainder / m_l;
  m_remainder %= m_l;
}

void TSincResampler::Append(const float* const* input, int offset, int count)
{
  for (int c = 0; c < m_channels; ++c)
    m_buffer[size_t(c)].insert(m_buffer[size_t(c)].end(), input[c] + offset, input[c] + offset + count);
  m_end += count;
}

void TSincResampler::AppendSilence(int count)
{
  for (auto& channel : m_buffer)
    channel.insert(channel.end(), size_t(count), 0.0f);
  m_end += count;
}

void TSincResampler::DropUsed()
{
  const int64_t used = m_position - m_half + 1 - m_base;
  if (used < kDropThreshold)
    return;
  for (auto& channel : m_buffer)
    channel.erase(channel.begin(), channel.begin() + used);
  m_base += used;
}

void TSincResampler::Process(const float* const* input, int& inputFrames, float* const* output,
                             int& outputFrames)
{
  const int wanted = std::max(0, outputFrames);
  const int offered = std::max(0, inputFrames);
  inputFrames = 0;
  outputFrames = 0;
  if (!m_valid || m_flushing)
    return;
  int taken = 0;
  int made = 0;
  while (made < wanted) {
    if (!CanProduce()) {
      if (taken >= offered)
        break;
      // The input the asked-for outputs need, and no more: the last one
      // stands at about (produced + wanted) * M / L.
      const int64_t lastPosition = (m_produced + (wanted - made)) * m_m / m_l + 1;
      const int64_t need = std::max<int64_t>(1, lastPosition + m_half + 1 - m_end);
      const int count = int(std::min<int64_t>(need, offered - taken));
      Append(input, taken, count);
      taken += count;
      m_consumed += count;
      continue;
    }
    ProduceOne(output, made);
    ++made;
  }
  DropUsed();
  inputFrames = taken;
  outputFrames = made;
}

void TSincResampler::Flush(float* const* output, int& frames)
{
  const int wanted = std::max(0, frames);
  frames = 0;
  if (!m_valid)
    return;
  if (!m_flushing) {
    m_flushing = true;
    m_target = OutputLength(m_consumed, m_inputRate, m_outputRate);
    // Zeros past the end let the last outputs see all their taps.
    AppendSilence(m_half + 1);
  }
  int made = 0;
  while (made < wanted && CanProduce()) {
    ProduceOne(output, made);
    ++made;
  }
  DropUsed();
  frames = made;
}
