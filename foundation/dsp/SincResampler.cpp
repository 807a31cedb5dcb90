#include "foundation/dsp/SincResampler.h"

#include "foundation/dsp/DotProducts.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>

namespace {

// Above this many phases the table would outgrow the caches for no audible
// gain; a finer fixed table is interpolated instead.
constexpr int64_t kMaxExactPhases = 4096;
constexpr int kInterpolatedPhases = 2048;
constexpr int kMaxChannels = 64;
// Input kept ahead of the taps before the used part is dropped.
constexpr int64_t kDropThreshold = 8192;
// Outputs of the wide filter made at a time before they are rounded.
constexpr int kWideChunk = 256;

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
    return {190.0, 0.95, true};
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
//
// In double (the best quality) it buys more stopband with the passband's
// edge instead of more taps: the window is Kaiser's for 10 dB more than
// the length was estimated for, and the cut-off moves down by a twentieth
// of the transition band, which that window's wider transition needs.
// The passband's edge then loses about 3e-5 dB, and the stopband holds
// about 198 dB from its edge on, with the length (and so the transform)
// of a 190 dB design.
std::vector<double> SharpFilter(const TSincResamplerDesign& design)
{
  const double transition = M_PI * (1.0 - design.passband) / 2.0;
  int length = int(std::ceil((design.stopbandDb - 7.95) / (2.285 * transition))) + 1;
  length += (4 - (length - 1) % 4) % 4;
  const int centre = length / 2;
  const double beta = KaiserBeta(design.stopbandDb + (design.wide ? 10.0 : 0.0));
  const double i0Beta = BesselI0(beta);
  // Of the higher rate's Nyquist frequency.
  const double cutoff = (design.passband + 1.0) / 4.0 - (design.wide ? (1.0 - design.passband) / 40.0 : 0.0);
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
    const std::vector<double> sharp = SharpFilter(design);
    const double pass = design.passband * low / 2.0;
    if (outputRate > inputRate) {
      // Doubled first, the images of the input lie from 1.5 times its rate.
      m_stage = std::make_unique<TFactorTwoStage>(channels, true, sharp, design.wide);
      const int middle = 2 * inputRate;
      m_inner.reset(new TSincResampler(channels, middle, outputRate, pass,
                                       std::min(1.5 * inputRate, middle - pass), design.stopbandDb,
                                       design.wide));
    } else {
      // What lands above the new Nyquist frequency at twice the new rate
      // is removed by the halving.
      const int middle = 2 * outputRate;
      // At the doubled rate, whatever lies between the new Nyquist
      // frequency and three times it stays or folds back above the new
      // Nyquist frequency, where the halving removes it: the wide filter
      // stops only from there, which keeps it short when the rates are
      // close. (The float filters keep their first design.)
      const double stop = design.wide ? 1.5 * outputRate : std::min(1.5 * outputRate, inputRate - pass);
      m_inner.reset(
          new TSincResampler(channels, inputRate, middle, pass, stop, design.stopbandDb, design.wide));
      if (design.wide)
        m_wideScratch.assign(size_t(channels), std::vector<double>(size_t(kScratchFrames)));
      else
        m_scratch.assign(size_t(channels), std::vector<float>(size_t(kScratchFrames)));
      m_stage = std::make_unique<TFactorTwoStage>(channels, false, sharp, design.wide);
    }
    m_pointers.resize(size_t(channels));
    m_widePointers.resize(size_t(channels));
    m_constPointers.resize(size_t(channels));
    m_stagePointers.resize(size_t(channels));
    m_valid = m_inner->IsValid();
    return;
  }
  BuildTable(design.passband * low / 2.0, low / 2.0, design.stopbandDb, 2, true);
  Start();
}

TSincResampler::TSincResampler(int channels, int inputRate, int outputRate, double passHz, double stopHz,
                               double stopbandDb, bool wide)
    : m_channels(channels), m_inputRate(inputRate), m_outputRate(outputRate), m_quality(3), m_wide(wide)
{
  const int64_t g = std::gcd(int64_t(inputRate), int64_t(outputRate));
  m_l = outputRate / g;
  m_m = inputRate / g;
  // Kaiser's length estimate falls short for float filters this short: a
  // margin, and whole vectors of taps. The wide filter needs no margin (its
  // stopband lies far below the rounding noise of float samples either
  // way); its taps come in whole vectors of doubles.
  BuildTable(passHz, stopHz, stopbandDb + (wide ? 0.0 : 10.0), wide ? 4 : 8);
  Start();
}

void TSincResampler::Start()
{
  m_step = m_m / m_l;
  m_stepRemainder = m_m % m_l;
  if (m_wide) {
    m_wideBuffer.assign(size_t(m_channels), std::vector<double>(size_t(m_half - 1), 0.0));
    m_wideOut.assign(2, std::vector<double>(size_t(kWideChunk)));
  } else {
    m_buffer.assign(size_t(m_channels), std::vector<float>(size_t(m_half - 1), 0.0f));
  }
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
    m_wideTable = {1.0, 0.0, 0.0, 1.0};
    m_wideRowOf = {0};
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
  if (m_wide)
    m_wideTable.assign(size_t(m_phases + 1) * size_t(m_taps), 0.0);
  else
    m_table.assign(size_t(m_phases + 1) * size_t(m_taps), 0.0f);
  std::vector<double> rows(size_t(m_phases + 1) * size_t(m_taps));
  std::vector<double> sums(size_t(m_phases + 1), 0.0);
  for (int p = 0; p <= m_phases; ++p) {
    const double f = double(p) / m_phases;
    for (int n = 0; n < m_taps; ++n) {
      const size_t at = size_t(p) * size_t(m_taps) + size_t(n);
      rows[at] = kernel(f + m_half - 1 - n);
      sums[size_t(p)] += rows[at];
    }
  }
  // Where the stopband starts below the input rate less the passband, the
  // images of DC are stopped and every phase can pass DC at unit gain
  // exactly. A stopband above that lets one image of DC through in part,
  // so the phases' sums differ by design: they are scaled alike, by their
  // mean, which is the gain at DC.
  if (stopHz > m_inputRate - passHz) {
    const double mean = std::accumulate(sums.begin(), sums.end() - 1, 0.0) / m_phases;
    std::fill(sums.begin(), sums.end(), mean);
  }
  for (size_t at = 0; at < rows.size(); ++at) {
    const double tap = rows[at] / sums[at / size_t(m_taps)];
    if (m_wide)
      m_wideTable[at] = tap;
    else
      m_table[at] = float(tap);
  }
  if (m_wide && m_exact) {
    // Output after output the phase moves on by M mod L, which is prime to
    // L: from phase 0 the walk visits every phase once before it returns.
    std::vector<double, TCacheLineAllocator<double>> visited(m_wideTable.size(), 0.0);
    m_wideRowOf.assign(size_t(m_phases), 0);
    const size_t taps = size_t(m_taps);
    int64_t phase = 0;
    for (size_t row = 0; row < size_t(m_phases); ++row) {
      m_wideRowOf[size_t(phase)] = int(row);
      std::copy_n(&m_wideTable[size_t(phase) * taps], taps, &visited[row * taps]);
      phase = (phase + m_m % m_l) % m_l;
    }
    m_wideTable = std::move(visited);
  }
  if (!m_exact) {
    if (m_wide)
      m_wideRow.assign(size_t(m_taps), 0.0);
    else
      m_row.assign(size_t(m_taps), 0.0f);
  }
}

bool TSincResampler::CanProduce() const
{
  if (m_target >= 0 && m_produced >= m_target)
    return false;
  return m_position + m_half < m_end;
}

template <class TOut> int TSincResampler::ProduceRun(TOut* const* output, int at, int most)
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
  if (m_wide) {
    ProduceWideRun(output, at, int(count));
    return int(count);
  }
  // Only the wide filter writes double.
  if constexpr (std::is_same_v<TOut, float>) {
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
  }
  return int(count);
}

template <class TOut> void TSincResampler::ProduceWideRun(TOut* const* output, int at, int count)
{
  TWidePolyphaseWalk walk{};
  const TWidePolyphaseWalk start{m_wideTable.data(),
                                 m_taps,
                                 m_l,
                                 m_step,
                                 m_stepRemainder,
                                 m_remainder,
                                 m_position - m_half + 1 - m_base,
                                 m_wideRowOf[size_t(m_remainder)]};
  for (int c = 0; c < m_channels; c += 2) {
    walk = start;
    const bool pair = c + 1 < m_channels;
    const double* x0 = m_wideBuffer[size_t(c)].data();
    const double* x1 = pair ? m_wideBuffer[size_t(c) + 1].data() : nullptr;
    if constexpr (std::is_same_v<TOut, double>) {
      PolyphaseRun(walk, x0, x1, output[c] + at, pair ? output[c + 1] + at : nullptr, count);
    } else {
      // Rounded to float here, once, on the way out.
      for (int done = 0; done < count; done += kWideChunk) {
        const int n = std::min(kWideChunk, count - done);
        PolyphaseRun(walk, x0, x1, m_wideOut[0].data(), pair ? m_wideOut[1].data() : nullptr, n);
        std::copy_n(m_wideOut[0].data(), n, output[c] + at + done);
        if (pair)
          std::copy_n(m_wideOut[1].data(), n, output[c + 1] + at + done);
      }
    }
  }
  m_remainder = walk.phase;
  m_position = walk.first + m_half - 1 + m_base;
  m_produced += count;
}

namespace {

// Row `phase` of an exact table, or a row interpolated linearly between
// the two rows of a finer table that enclose the phase.
template <class T, class TTable>
const T* PhaseRow(const TTable& table, std::vector<T>& row, bool exact, int taps, int phases,
                  int64_t remainder, int64_t l)
{
  if (exact)
    return &table[size_t(remainder) * size_t(taps)];
  const double phase = double(remainder) * phases / double(l);
  const int p = std::min(int(phase), phases - 1);
  const T t = T(phase - p);
  const T* a = &table[size_t(p) * size_t(taps)];
  const T* b = a + taps;
  for (int n = 0; n < taps; ++n)
    row[size_t(n)] = a[n] + (b[n] - a[n]) * t;
  return row.data();
}

// One output frame of every channel from the same coefficients. Channels
// in pairs, so that each coefficient fetched serves two.
template <class T, class TOut>
void DotChannels(const T* coefficients, const std::vector<std::vector<T>>& buffer, size_t first, int taps,
                 TOut* const* output, int at)
{
  const int channels = int(buffer.size());
  int c = 0;
  for (; c + 2 <= channels; c += 2) {
    T y0, y1;
    DotProduct2(coefficients, buffer[size_t(c)].data() + first, buffer[size_t(c) + 1].data() + first, taps,
                y0, y1);
    output[c][at] = TOut(y0);
    output[c + 1][at] = TOut(y1);
  }
  if (c < channels)
    output[c][at] = TOut(DotProduct(buffer[size_t(c)].data() + first, coefficients, taps));
}

} // namespace

template <class TOut> void TSincResampler::ProduceOne(TOut* const* output, int at)
{
  const size_t first = size_t(m_position - m_half + 1 - m_base);
  if (m_wide)
    DotChannels(PhaseRow(m_wideTable, m_wideRow, m_exact, m_taps, m_phases, m_remainder, m_l), m_wideBuffer,
                first, m_taps, output, at);
  else
    DotChannels(PhaseRow(m_table, m_row, m_exact, m_taps, m_phases, m_remainder, m_l), m_buffer, first,
                m_taps, output, at);
  ++m_produced;
  m_remainder += m_stepRemainder;
  m_position += m_step;
  if (m_remainder >= m_l) {
    m_remainder -= m_l;
    ++m_position;
  }
}

template <class TIn> void TSincResampler::Append(const TIn* const* input, int offset, int count)
{
  for (size_t c = 0; c < m_buffer.size(); ++c)
    m_buffer[c].insert(m_buffer[c].end(), input[c] + offset, input[c] + offset + count);
  for (size_t c = 0; c < m_wideBuffer.size(); ++c)
    m_wideBuffer[c].insert(m_wideBuffer[c].end(), input[c] + offset, input[c] + offset + count);
  m_end += count;
}

void TSincResampler::AppendSilence(int count)
{
  for (auto& channel : m_buffer)
    channel.insert(channel.end(), size_t(count), 0.0f);
  for (auto& channel : m_wideBuffer)
    channel.insert(channel.end(), size_t(count), 0.0);
  m_end += count;
}

void TSincResampler::DropUsed()
{
  const int64_t used = m_position - m_half + 1 - m_base;
  if (used < kDropThreshold)
    return;
  for (auto& channel : m_buffer)
    channel.erase(channel.begin(), channel.begin() + used);
  for (auto& channel : m_wideBuffer)
    channel.erase(channel.begin(), channel.begin() + used);
  m_base += used;
}

void TSincResampler::Process(const float* const* input, int& inputFrames, float* const* output,
                             int& outputFrames)
{
  if (m_inner && m_valid && !m_flushing) {
    inputFrames = std::max(0, inputFrames);
    outputFrames = std::max(0, outputFrames);
    ProcessCascade(input, inputFrames, output, outputFrames);
    return;
  }
  ProcessSamples(input, inputFrames, output, outputFrames);
}

template <class TIn, class TOut>
void TSincResampler::ProcessSamples(const TIn* const* input, int& inputFrames, TOut* const* output,
                                    int& outputFrames)
{
  const int wanted = std::max(0, outputFrames);
  const int offered = std::max(0, inputFrames);
  inputFrames = 0;
  outputFrames = 0;
  if (!m_valid || m_flushing || m_inner)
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
    made += ProduceRun(output, made, wanted - made);
  }
  DropUsed();
  inputFrames = taken;
  outputFrames = made;
}

void TSincResampler::Flush(float* const* output, int& frames)
{
  if (m_inner && m_valid) {
    frames = std::max(0, frames);
    FlushCascade(output, frames);
    return;
  }
  FlushSamples(output, frames);
}

template <class TOut> void TSincResampler::FlushSamples(TOut* const* output, int& frames)
{
  const int wanted = std::max(0, frames);
  frames = 0;
  if (!m_valid || m_inner)
    return;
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
    m_stagePointers[size_t(c)] = m_stage->Data(c);
    m_pointers[size_t(c)] = output[c] + at;
  }
  int in = m_stage->Available();
  made = wanted;
  m_inner->ProcessSamples(m_stagePointers.data(), in, m_pointers.data(), made);
  m_stage->Take(in);
}

bool TSincResampler::InnerToHalving(const float* const* input, int& inputFrames)
{
  int out = std::min(kScratchFrames, std::max(1, m_stage->InputForNextSegment()));
  if (m_inner->m_wide) {
    for (int c = 0; c < m_channels; ++c)
      m_widePointers[size_t(c)] = m_wideScratch[size_t(c)].data();
    m_inner->ProcessSamples(input, inputFrames, m_widePointers.data(), out);
    if (out > 0)
      m_stage->Push(m_widePointers.data(), 0, out);
  } else {
    for (int c = 0; c < m_channels; ++c)
      m_pointers[size_t(c)] = m_scratch[size_t(c)].data();
    m_inner->ProcessSamples(input, inputFrames, m_pointers.data(), out);
    if (out > 0)
      m_stage->Push(m_pointers.data(), 0, out);
  }
  return inputFrames > 0 || out > 0;
}

void TSincResampler::FlushInnerToHalving()
{
  for (;;) {
    int out = kScratchFrames;
    if (m_inner->m_wide) {
      for (int c = 0; c < m_channels; ++c)
        m_widePointers[size_t(c)] = m_wideScratch[size_t(c)].data();
      m_inner->FlushSamples(m_widePointers.data(), out);
      if (out > 0)
        m_stage->Push(m_widePointers.data(), 0, out);
    } else {
      for (int c = 0; c < m_channels; ++c)
        m_pointers[size_t(c)] = m_scratch[size_t(c)].data();
      m_inner->FlushSamples(m_pointers.data(), out);
      if (out > 0)
        m_stage->Push(m_pointers.data(), 0, out);
    }
    if (out == 0)
      return;
  }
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
    for (int c = 0; c < m_channels; ++c)
      m_constPointers[size_t(c)] = input[c] + taken;
    int in = offered - taken;
    const bool moved = InnerToHalving(m_constPointers.data(), in);
    taken += in;
    if (!moved)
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
      FlushInnerToHalving();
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
