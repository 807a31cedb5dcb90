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

namespace {

// Below this many taps one polyphase filter is cheaper than the cascade.
constexpr int kCascadeTaps = 128;
constexpr int kScratchFrames = 4096;

// The sharp low-pass at twice `lowRate`: passband to the design's fraction
// of lowRate / 2, stopband from lowRate / 2. Unit gain at DC, 4k + 1 taps.
std::vector<double> SharpFilter(int lowRate, const TSincResamplerDesign& design, double beta, double i0Beta)
{
  (void)lowRate;
  const double transition = M_PI * (1.0 - design.passband) / 2.0;
  int length = int(std::ceil((design.stopbandDb - 7.95) / (2.285 * transition))) + 1;
  length += (4 - (length - 1) % 4) % 4;
  const int centre = length / 2;
  const double cutoff = (design.passband + 1.0) / 4.0; // of the higher rate's Nyquist frequency
  std::vector<double> filter(static_cast<size_t>(length));
  double sum = 0.0;
  for (int j = 0; j < length; ++j) {
    const double x = j - centre;
    const double r = x / (centre + 1);
    const double window = BesselI0(beta * std::sqrt(1.0 - r * r)) / i0Beta;
    const double a = M_PI * cutoff * x;
    filter[size_t(j)] = cutoff * (x == 0 ? 1.0 : std::sin(a) / a) * window;
    sum += filter[size_t(j)];
  }
  for (double& tap : filter)
    tap /= sum;
  return filter;
}

} // namespace

TSincResampler::TSincResampler(int channels, int inputRate, int outputRate, int quality)
    : m_channels(channels), m_inputRate(inputRate), m_outputRate(outputRate), m_quality(quality)
{
  if (channels <= 0 || channels > kMaxChannels || inputRate <= 0 || outputRate <= 0)
    return;
  const int64_t g = std::gcd(int64_t(inputRate), int64_t(outputRate));
  m_l = outputRate / g;
  m_m = inputRate / g;
  const TSincResamplerDesign design = DesignOf(m_quality);
  const int low = std::min(inputRate, outputRate);
  BuildTable(design.passband * low / 2.0, low / 2.0, design.stopbandDb, 2, false);
  if (m_l != m_m && m_taps >= kCascadeTaps) {
    const double beta = KaiserBeta(design.stopbandDb);
    const std::vector<double> sharp = SharpFilter(low, design, beta, BesselI0(beta));
    const double pass = design.passband * low / 2.0;
    if (outputRate > inputRate) {
      // Doubled first, the images of the input lie from 1.5 times its rate.
      m_stage = std::make_unique<TFactorTwoStage>(channels, true, sharp);
      const int middle = 2 * inputRate;
      m_inner.reset(new TSincResampler(channels, middle, outputRate, pass,
                                       std::min(1.5 * inputRate, middle - pass), design.stopbandDb));
    } else {
      // What lands above the new Nyquist frequency at twice the new rate
      // is removed by the halving.
      const int middle = 2 * outputRate;
      m_inner.reset(new TSincResampler(channels, inputRate, middle, pass,
                                       std::min(1.5 * outputRate, inputRate - pass), design.stopbandDb));
      m_scratch.assign(size_t(channels), std::vector<float>(size_t(kScratchFrames)));
      m_stage = std::make_unique<TFactorTwoStage>(channels, false, sharp);
    }
    m_pointers.resize(size_t(channels));
    m_constPointers.resize(size_t(channels));
    m_valid = m_inner->IsValid();
    return;
  }
  BuildTable(design.passband * low / 2.0, low / 2.0, design.stopbandDb, 2, true);
  Start();
}

TSincResampler::TSincResampler(int channels, int inputRate, int outputRate, double passHz, double stopHz,
                               double stopbandDb)
    : m_channels(channels), m_inputRate(inputRate), m_outputRate(outputRate), m_quality(3)
{
  const int64_t g = std::gcd(int64_t(inputRate), int64_t(outputRate));
  m_l = outputRate / g;
  m_m = inputRate / g;
  // Kaiser's length estimate falls short for filters this short: a margin,
  // and whole vectors of taps.
  BuildTable(passHz, stopHz, stopbandDb + 10.0, 8);
  Start();
}

void TSincResampler::Start()
{
  m_step = m_m / m_l;
  m_stepRemainder = m_m % m_l;
  m_buffer.assign(size_t(m_channels), std::vector<float>(size_t(m_half - 1), 0.0f));
  m_base = -(m_half - 1);
  m_end = 0;
  m_valid = true;
}

void TSincResampler::BuildTable(double passHz, double stopHz, double stopbandDb, int tapMultiple, bool fill)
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
  // Everything in input frames.
  const double cutoff = (passHz + stopHz) / m_inputRate; // of the input Nyquist frequency
  const double transition = 2.0 * M_PI * (stopHz - passHz) / m_inputRate;
  const double length = (stopbandDb - 7.95) / (2.285 * transition) + 1.0;
  m_half = std::max(2, int(std::ceil(length / 2.0)));
  m_half = (m_half + tapMultiple / 2 - 1) / (tapMultiple / 2) * (tapMultiple / 2);
  m_taps = 2 * m_half;
  m_exact = m_l <= kMaxExactPhases;
  m_phases = m_exact ? int(m_l) : kInterpolatedPhases;
  if (!fill)
    return;
  const double beta = KaiserBeta(stopbandDb);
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

int TSincResampler::ProduceRun(float* const* output, int at, int most)
{
  // As many outputs as the input held (and the length) allow: output j on
  // stands at m_position + (m_remainder + j·M) / L.
  const int64_t ahead = m_end - m_half - m_position; // >= 1 when one can be made
  int64_t count = (ahead * m_l - m_remainder + m_m - 1) / m_m;
  if (m_target >= 0)
    count = std::min(count, m_target - m_produced);
  count = std::clamp<int64_t>(count, 1, most);
  if (!m_exact) {
    for (int64_t j = 0; j < count; ++j)
      ProduceOne(output, at + int(j));
    return int(count);
  }
  TPolyphaseWalk walk{};
  const TPolyphaseWalk start{
      m_table.data(), m_taps, m_l, m_step, m_stepRemainder, m_remainder, m_position - m_half + 1 - m_base};
  // Channels in pairs, so that each coefficient fetched serves two.
  for (int c = 0; c < m_channels; c += 2) {
    walk = start;
    const bool pair = c + 1 < m_channels;
    PolyphaseRun(walk, m_buffer[size_t(c)].data(), pair ? m_buffer[size_t(c) + 1].data() : nullptr,
                 output[c] + at, pair ? output[c + 1] + at : nullptr, int(count));
  }
  m_remainder = walk.phase;
  m_position = walk.first + m_half - 1 + m_base;
  m_produced += count;
  return int(count);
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
  m_remainder += m_stepRemainder;
  m_position += m_step;
  if (m_remainder >= m_l) {
    m_remainder -= m_l;
    ++m_position;
  }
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
  if (m_inner) {
    inputFrames = offered;
    outputFrames = wanted;
    ProcessCascade(input, inputFrames, output, outputFrames);
    return;
  }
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
    made += ProduceRun(output, made, wanted - made);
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
  if (m_inner) {
    frames = wanted;
    FlushCascade(output, frames);
    return;
  }
  if (!m_flushing) {
    m_flushing = true;
    m_target = m_fixedTarget >= 0 ? m_fixedTarget : OutputLength(m_consumed, m_inputRate, m_outputRate);
    // Zeros past the end let the last outputs see all their taps.
    AppendSilence(m_half + 1 + m_flushZeros);
  }
  int made = 0;
  while (made < wanted && CanProduce())
    made += ProduceRun(output, made, wanted - made);
  DropUsed();
  frames = made;
}

void TSincResampler::InnerToOutput(float* const* output, int at, int& made, int wanted)
{
  // From the doubling stage through the polyphase stage into the output.
  for (int c = 0; c < m_channels; ++c) {
    m_constPointers[size_t(c)] = m_stage->Data(c);
    m_pointers[size_t(c)] = output[c] + at;
  }
  int in = m_stage->Available();
  made = wanted;
  m_inner->Process(m_constPointers.data(), in, m_pointers.data(), made);
  m_stage->Take(in);
}

void TSincResampler::ProcessCascade(const float* const* input, int& inputFrames, float* const* output,
                                    int& outputFrames)
{
  const int offered = inputFrames;
  const int wanted = outputFrames;
  int taken = 0;
  int made = 0;
  const bool doubling = m_outputRate > m_inputRate;
  while (made < wanted) {
    if (doubling) {
      int now = 0;
      const int before = m_stage->Available();
      InnerToOutput(output, made, now, wanted - made);
      made += now;
      if (now > 0 || m_stage->Available() != before)
        continue;
      if (taken >= offered)
        break;
      const int count = std::min(offered - taken, std::max(1, m_stage->InputForNextSegment()));
      m_stage->Push(input, taken, count);
      taken += count;
      continue;
    }
    if (const int available = m_stage->Available(); available > 0) {
      const int count = std::min(available, wanted - made);
      for (int c = 0; c < m_channels; ++c)
        std::copy_n(m_stage->Data(c), count, output[c] + made);
      m_stage->Take(count);
      made += count;
      continue;
    }
    // The halving stage needs more: run the polyphase stage into it.
    for (int c = 0; c < m_channels; ++c) {
      m_constPointers[size_t(c)] = input[c] + taken;
      m_pointers[size_t(c)] = m_scratch[size_t(c)].data();
    }
    int in = offered - taken;
    int out = std::min(kScratchFrames, std::max(1, m_stage->InputForNextSegment()));
    m_inner->Process(m_constPointers.data(), in, m_pointers.data(), out);
    taken += in;
    if (out > 0)
      m_stage->Push(m_pointers.data(), 0, out);
    if (in == 0 && out == 0)
      break;
  }
  m_consumed += taken;
  m_produced += made;
  inputFrames = taken;
  outputFrames = made;
}

void TSincResampler::FlushCascade(float* const* output, int& frames)
{
  const int wanted = frames;
  const bool doubling = m_outputRate > m_inputRate;
  if (!m_flushing) {
    m_flushing = true;
    m_target = OutputLength(m_consumed, m_inputRate, m_outputRate);
    if (doubling) {
      // The doubled input, silence after it, as far as the last outputs' taps reach.
      m_stage->Finish(2 * m_consumed + m_inner->m_half + 2);
      m_inner->m_target = m_inner->m_fixedTarget = m_target;
    } else {
      // The halving filter reaches its half length past the last output;
      // the polyphase stage goes on that far into the silence after the input.
      const int64_t reach = 2 * m_target + m_stage->Delay() + 2;
      m_inner->m_fixedTarget = reach;
      m_inner->m_flushZeros = int((reach - 2 * m_target + 4) * m_inner->m_m / m_inner->m_l) + 2;
      for (;;) {
        for (int c = 0; c < m_channels; ++c)
          m_pointers[size_t(c)] = m_scratch[size_t(c)].data();
        int out = kScratchFrames;
        m_inner->Flush(m_pointers.data(), out);
        if (out == 0)
          break;
        m_stage->Push(m_pointers.data(), 0, out);
      }
      m_stage->Finish(m_target);
    }
  }
  int made = 0;
  const int room = int(std::min<int64_t>(wanted, m_target - m_produced));
  if (doubling) {
    while (made < room) {
      int now = 0;
      if (m_stage->Available() > 0) {
        InnerToOutput(output, made, now, room - made);
      } else {
        for (int c = 0; c < m_channels; ++c)
          m_pointers[size_t(c)] = output[c] + made;
        now = room - made;
        m_inner->Flush(m_pointers.data(), now);
        if (now == 0)
          break;
      }
      made += now;
    }
  } else {
    made = std::min(room, m_stage->Available());
    for (int c = 0; c < m_channels; ++c)
      std::copy_n(m_stage->Data(c), made, output[c]);
    m_stage->Take(made);
  }
  m_produced += made;
  frames = made;
}
