/*
 * Converts multi-channel float audio to another sample rate, block by block. Init chooses the
 * path: a fixed pair of whole rates goes to the core resampler if that accepts it, while other
 * rates and callback ratios use a windowed-sinc filter over a ring of recent input frames. The
 * caller first feeds the reported lead-in as silence, then passes each block with kNewBlock and
 * repeats kSameBlock while the answer is kOutputFull. At the end it calls with kEnd until kEnded
 * comes back. ConvertSampleRateOfBuffer runs this whole sequence for one buffer.
 */
#include "model/audio/TSampleRateConverter.h"

#include "foundation/dsp/SincResampler.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCoreBlock = 2048;
constexpr double kBeta = 6.8;

// Sums the power series of the modified Bessel function I0, each term made from the one before.
// For x = 2 the terms are 1, 1, 0.25 and so on. It stops once a term no longer matters at float
// precision, or after 25 steps.
double BesselI0(double x)
{
  double sum = 1.0, term = 1.0;
  for (int k = 1; k <= 25; ++k) {
    term *= (x / 2.0 / k) * (x / 2.0 / k);
    sum += term;
    if (term < 1e-8 * sum)
      break;
  }
  return sum;
}

} // namespace

// leadIn is an output: the number of silent frames to feed before the audio, 0 when the core
// resampler is in use.
TSampleRateConverter::TSampleRateConverter(int channels, int64_t stop, int inputRate, int& leadIn,
                                           int quality, double outputRate)
{
  Init(channels, stop, inputRate, quality, outputRate);
  leadIn = m_leadIn;
}

// The ratio must be set before Init runs, since Init tests it to keep this converter off the core
// resampler.
TSampleRateConverter::TSampleRateConverter(int channels, int64_t stop, int inputRate, int& leadIn,
                                           FnRatio ratio, void* user, bool continueReading, int quality)
    : m_ratio(ratio), m_user(user), m_continueReading(continueReading)
{
  Init(channels, stop, inputRate, quality, 0.0);
  leadIn = m_leadIn;
}

TSampleRateConverter::~TSampleRateConverter() = default;

void TSampleRateConverter::Init(int channels, int64_t stop, int inputRate, int quality, double outputRate)
{
  m_channels = std::max(0, channels);
  m_stop = stop;
  m_inputRate = inputRate;
  m_outputRate = outputRate;
  m_consumed = m_fed = 0;
  m_integerPhase = 0;
  m_fraction = 0;
  m_primed = m_flushing = false;
  m_leadIn = 128;
  // A fixed pair of whole rates goes through the core resampler.
  if (!m_ratio && outputRate > 0 && outputRate == std::floor(outputRate) && outputRate <= 1e7) {
    auto core = std::make_unique<TSincResampler>(m_channels, inputRate, int(outputRate), quality);
    if (core->IsValid()) {
      m_core = std::move(core);
      m_coreInput.EnsureSize(m_channels, kCoreBlock);
      m_coreOutput.EnsureSize(m_channels, kCoreBlock);
      m_leadIn = 0;
    }
  }
  m_ringCapacity = std::max(1024, (m_leadIn + 127) / 128 * 128);
  m_ring.assign(size_t(m_channels), std::vector<float>(size_t(m_ringCapacity), 0.0f));
  m_write = m_fill = 0;
  if (m_core)
    return;
  // The step is the input advance per output frame, in table phases: kPhases means one input
  // frame, and halving the rate gives 2 * kPhases. With a callback the ratio is not known yet, so
  // the filter is built for a step of one frame.
  m_step = m_ratio || outputRate <= 0 ? float(kPhases) : float(double(inputRate) * kPhases / outputRate);
  m_integerStep = int(m_step);
  // Stretched for a lower output rate, so that the cut-off follows it.
  m_b = std::max(kPhases, m_integerStep);
  // Taps on each side of the centre: 19 for a step of up to one frame, 39 for a step of two. The
  // frame subtracted here is the margin that keeps the lowest table index, -m_half * kPhases - g -
  // 1, from falling below -20 * m_b.
  m_half = (20 * m_b - kPhases) / kPhases;
  m_leadIn = std::max(m_leadIn, m_half);
  m_ringCapacity = std::max(m_ringCapacity, (m_leadIn + 127) / 128 * 128);
  m_ring.assign(size_t(m_channels), std::vector<float>(size_t(m_ringCapacity), 0.0f));
  m_leadInLeft = m_leadIn;
  BuildTable();
}

// Builds a sinc under a Kaiser window, sampled at kPhases points per input frame. m_centre points
// into the table at offset 0, so negative offsets are valid and the table must not be resized
// without setting the pointer again.
void TSampleRateConverter::BuildTable()
{
  const int span = 20 * m_b;
  m_table.Resize(40 * m_b + 2);
  m_centre = m_table.GetData() + span;
  const double i0 = BesselI0(kBeta);
  for (int j = -span; j <= span + 1; ++j) {
    // Both ends are zero. This also keeps the square root below from a negative argument at span +
    // 1.
    if (std::abs(j) >= span) {
      m_centre[j] = 0.0f;
      continue;
    }
    const double r = double(j) / span;
    double value = BesselI0(kBeta * std::sqrt(1.0 - r * r)) / i0;
    // At 0 the sinc is 1 by its limit; the formula would divide 0 by 0.
    if (j != 0)
      value *= std::sin(M_PI * j / m_b) * m_b / (M_PI * j);
    m_centre[j] = float(value);
  }
  // Dividing by a sum of coefficients about one frame apart brings the gain for a constant signal
  // close to 1. A stretched filter has more taps under its main lobe and would otherwise be
  // louder.
  double e = m_centre[0];
  for (int m = 1; kPhases * m - 1 <= span; ++m)
    e += double(m_centre[kPhases * m - 1]) + m_centre[-(kPhases * m - 1)];
  for (int j = -span; j <= span + 1; ++j)
    m_centre[j] = float(m_centre[j] / e);
}

int TSampleRateConverter::Process(const TMultiChannelFifo& input, TMultiChannelFifo& output, int mode,
                                  int* remaining)
{
  if (m_core)
    return ProcessCore(input, output, mode);
  return ProcessInterpolated(input, output, mode, remaining);
}

int TSampleRateConverter::ProcessCore(const TMultiChannelFifo& input, TMultiChannelFifo& output, int mode)
{
  // Flushing is final: once begun, later calls keep draining the core and ignore new input,
  // whatever their mode.
  if (mode == kEnd || m_flushing) {
    m_flushing = true;
    int made = output.GetCapacity();
    m_core->Flush(output.GetChannels(), made);
    output.SetLinearRange(0, made);
    return made == 0 ? kEnded : kOutputFull;
  }
  output.SetLinearRange(0, 0);
  // The block is appended whole on each call, whatever the mode, so passing the same block twice
  // would convert it twice. Outside flushing this path does not answer kOutputFull, so the usual
  // kSameBlock loop does not run.
  m_coreInput.Append(input.GetChannels(), 0, input.GetEnd());
  bool produced = false;
  while (m_coreInput.GetEnd() > 0) {
    std::vector<const float*> from(static_cast<size_t>(m_channels));
    for (int c = 0; c < m_channels; ++c)
      from[size_t(c)] = m_coreInput.GetChannels()[c];
    // Both counts go in as what is offered and come back as what was used: frames taken and frames
    // made.
    int taken = m_coreInput.GetEnd();
    int made = m_coreOutput.GetCapacity();
    m_core->Process(from.data(), taken, m_coreOutput.GetChannels(), made);
    m_coreInput.Consume(taken);
    if (made > 0) {
      output.Append(m_coreOutput.GetChannels(), 0, made);
      produced = true;
    }
    // Without progress the loop would not end; the frames left over wait in m_coreInput for the
    // next call.
    if (taken == 0 && made == 0)
      break;
  }
  return produced ? kNeedInput : kNothing;
}

void TSampleRateConverter::Refill()
{
  if (!m_block)
    return;
  // Takes only what the ring has room for; the rest stays in the caller's block for a later call.
  const int count = std::min(m_blockLeft, RingFree());
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < m_channels; ++c)
      m_ring[size_t(c)][size_t(m_write)] = m_block->GetChannels()[c][m_blockOffset + i];
    m_write = (m_write + 1) % m_ringCapacity;
  }
  m_fill += count;
  m_blockOffset += count;
  m_blockLeft -= count;
  // The lead-in comes first; only the frames after it are audio.
  const int leadIn = std::min(count, m_leadInLeft);
  m_leadInLeft -= leadIn;
  m_fed += count - leadIn;
}

float TSampleRateConverter::Tap(int channel, int k) const
{
  // The oldest frame lies m_fill places behind the write position; adding the capacity keeps the
  // index from going negative. k counts from there towards newer frames.
  const int oldest = (m_write - m_fill + m_ringCapacity) % m_ringCapacity;
  return m_ring[size_t(channel)][size_t((oldest + k) % m_ringCapacity)];
}

int TSampleRateConverter::ProcessInterpolated(const TMultiChannelFifo& input, TMultiChannelFifo& output,
                                              int mode, int* remaining)
{
  int status = kNeedInput;
  if (mode == kNewBlock) {
    // Only the address is kept, so the caller must leave the block alive and unchanged until its
    // frames have been drawn into the ring.
    m_block = &input;
    m_blockOffset = 0;
    m_blockLeft = input.GetEnd();
  }
  if (mode == kEnd) {
    // The audio ends where it was fed, unless the caller set the length.
    if (m_stop < 0)
      m_stop = m_fed;
    // Frames of the last block not yet drawn in are dropped here, so finish the kSameBlock calls
    // before the first kEnd.
    m_blockLeft = 0;
    while (m_fill < m_ringCapacity) {
      for (int c = 0; c < m_channels; ++c)
        m_ring[size_t(c)][size_t(m_write)] = 0.0f;
      m_write = (m_write + 1) % m_ringCapacity;
      ++m_fill;
    }
    status = kEnded;
  } else {
    Refill();
    // Before the end, a call produces output only from a full ring; until then it just collects
    // input.
    if (m_fill < m_ringCapacity) {
      output.SetLinearRange(0, 0);
      return kNeedInput;
    }
  }
  if (!m_primed) {
    // Of the lead-in, u frames stay before the first frame of audio, which
    // is then under the centre of the filter.
    m_primed = true;
    // Lowering the fill drops the oldest frames. With 19 taps per side and a lead-in of 128, 109
    // silent frames go and 19 stay, so the first audio frame is at index 19.
    m_fill += m_half - m_leadIn;
  }
  const int taps = 2 * m_half + 1;
  const int threshold = 2 * m_half + 1;
  float* const* out = output.GetChannels();
  int produced = 0;
  bool last = false;
  // The length is measured in input frames consumed, not in output: with a stop of 100, a step of
  // half a frame gives 200 output frames.
  while (!last && (m_stop < 0 || m_consumed < m_stop)) {
    if (produced >= output.GetCapacity()) {
      output.SetLinearRange(0, produced);
      if (m_continueReading) {
        // In this mode the ring is topped up before returning, so that the caller learns how much
        // of its block is still unread.
        Refill();
        if (remaining)
          *remaining = m_blockLeft;
        return m_blockLeft > 0 ? kOutputFull : kNeedInput;
      }
      return kOutputFull;
    }
    float step = float(kPhases);
    // The callback is asked anew for each output frame, with the input position, and answers in
    // input frames per output frame: 0.5 yields two output frames for each input frame.
    if (m_ratio)
      step = float(m_ratio(m_consumed, m_user, kPhases) * kPhases);
    else
      step = m_step;
    int consume = 0;
    // A step equal to the whole m_integerStep needs no interpolation and keeps its phase in an
    // integer, so no rounding error builds up over long audio.
    if (step == float(m_integerStep)) {
      const int g = m_integerPhase;
      for (int c = 0; c < m_channels; ++c) {
        double sum = 0;
        for (int k = 0; k < taps; ++k)
          sum += double(m_centre[(k - m_half) * kPhases - g]) * Tap(c, k);
        out[c][produced] = float(sum);
      }
      m_integerPhase += m_integerStep;
      while (m_integerPhase >= kPhases) {
        m_integerPhase -= kPhases;
        ++consume;
      }
    } else {
      const int g = int(std::floor(m_fraction));
      const float phi = m_fraction - float(g);
      for (int c = 0; c < m_channels; ++c) {
        double sum = 0;
        for (int k = 0; k < taps; ++k) {
          const int p = (k - m_half) * kPhases - g;
          // The wanted point lies phi below p, between two table entries, so the coefficient is
          // interpolated linearly between p and p - 1.
          sum += (double(m_centre[p]) + (double(m_centre[p - 1]) - m_centre[p]) * phi) * Tap(c, k);
        }
        out[c][produced] = float(sum);
      }
      m_fraction += step;
      while (m_fraction >= float(kPhases)) {
        m_fraction -= float(kPhases);
        ++consume;
      }
    }
    ++produced;
    // Frames are released one at a time so that the ring can be refilled as soon as it runs down
    // to the filter length. The loop finishes even after last is set, because the phase has
    // already moved past these frames.
    for (int i = 0; i < consume; ++i) {
      ++m_consumed;
      const bool low = m_fill <= threshold;
      --m_fill;
      if (low || m_fill <= threshold) {
        if (mode == kEnd) {
          // Past the end the filter reads silence.
          while (m_fill < m_ringCapacity) {
            for (int c = 0; c < m_channels; ++c)
              m_ring[size_t(c)][size_t(m_write)] = 0.0f;
            m_write = (m_write + 1) % m_ringCapacity;
            ++m_fill;
          }
        } else {
          Refill();
          if (m_fill <= threshold)
            last = true;
        }
      }
    }
  }
  output.SetLinearRange(0, produced);
  if (m_stop >= 0 && m_consumed >= m_stop)
    return kEnded;
  return status;
}

int TSampleRateConverter::ConvertSampleRateOfBuffer(const TMultiChannelFifo& source,
                                                    TMultiChannelFifo& destination, int inputRate,
                                                    bool sizeDestination, double outputRate, int quality)
{
  const int channels = source.GetChannelCount();
  // The whole capacity of the source is converted, whatever its linear range says.
  const int frames = source.GetCapacity();
  if (inputRate <= 0 || outputRate <= 0 || channels <= 0)
    return -1;
  // The 10 spare frames leave room for rounding: 1000 frames from 44100 to 48000 Hz give 1089 + 10
  // = 1099.
  if (sizeDestination &&
      !destination.EnsureSize(channels, int(std::ceil(double(frames) * outputRate / inputRate)) + 10))
    return -1;
  destination.SetLinearRange(0, 0);
  int leadIn = 0;
  TSampleRateConverter converter(channels, frames, inputRate, leadIn, quality, outputRate);
  TMultiChannelFifo block;
  TMultiChannelFifo output;
  // The lead-in is fed as a single block, so the block must hold it even when it is longer than
  // kCoreBlock.
  if (!block.EnsureSize(channels, std::max(kCoreBlock, leadIn)) || !output.EnsureSize(channels, kCoreBlock))
    return -1;
  int written = 0;
  const auto keep = [&] {
    // Output beyond the destination's capacity is discarded, so a destination sized by the caller
    // may receive a shortened result; the return value counts only the frames stored.
    const int count = std::min(output.GetEnd(), destination.GetCapacity() - written);
    for (int c = 0; c < channels && count > 0; ++c)
      std::copy(output.GetChannels()[c], output.GetChannels()[c] + count,
                destination.GetChannels()[c] + written);
    written += std::max(0, count);
  };
  const auto feed = [&] {
    int status = converter.Process(block, output, kNewBlock);
    keep();
    while (status == kOutputFull) {
      status = converter.Process(block, output, kSameBlock);
      keep();
    }
  };
  if (leadIn > 0) {
    for (int c = 0; c < channels; ++c)
      std::fill(block.GetChannels()[c], block.GetChannels()[c] + leadIn, 0.0f);
    block.SetLinearRange(0, leadIn);
    feed();
  }
  for (int at = 0; at < frames; at += kCoreBlock) {
    const int count = std::min(kCoreBlock, frames - at);
    for (int c = 0; c < channels; ++c)
      std::copy(source.GetChannels()[c] + at, source.GetChannels()[c] + at + count, block.GetChannels()[c]);
    block.SetLinearRange(0, count);
    feed();
  }
  block.SetLinearRange(0, 0);
  while (converter.Process(block, output, kEnd) != kEnded) {
    keep();
    // Stops an interpolating converter that makes no more output without reporting the end.
    if (output.GetEnd() == 0 && !converter.UsesCoreResampler())
      break;
  }
  // The call that answers kEnded can still have delivered frames, and the loop exits before
  // keeping them.
  keep();
  destination.SetLinearRange(0, written);
  return written;
}
