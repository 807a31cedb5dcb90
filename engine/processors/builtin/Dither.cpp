/*
 * Rounds float samples to a chosen bit resolution, with optional dither noise and error feedback.
 * SetParameters turns the noise type, resolution, shaping and active flag into a step size, filter
 * weights and one kernel; Process then runs that kernel channel by channel through RunChannel.
 * Both hold the lock, because parameters can change between blocks. Inserting the element must
 * come before processing, since it creates the channel states and fixes the rate the filter
 * weights are chosen by.
 */
#include "engine/processors/builtin/Dither.h"

#include "engine/processing/TAudioBlockBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kScale = 1.0 / 4294967296.0; // 2^-32

// Half away from zero. Samples far beyond full scale would leave the 32-bit
// range; they are held at its ends rather than wrapping around.
double RoundToStep(double value, double step, double inverse)
{
  constexpr double kLowest = std::numeric_limits<qint32>::min();
  constexpr double kHighest = std::numeric_limits<qint32>::max();
  // With a 16-bit step of 1/32768, a value of 0.00005 scales to 1.6384 and comes back as 2 steps.
  const double scaled = std::clamp(value * inverse, kLowest, kHighest);
  const qint32 whole = qint32(scaled > 0 ? scaled + 0.5 : scaled - 0.5);
  return whole * step;
}

} // namespace

Dither::Dither(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  AdoptOwnParameters(m_own, initial);
}

int Dither::DispatchOther(int opcode, void*, int value, void*)
{
  // Other opcodes are ignored and answer 0 as well.
  if (opcode == kOpSetBypassFlag)
    Handle().bypass.store(value);
  return 0;
}

int Dither::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  reserved = 0;
  Lock();
  m_rateCode = NoiseShapingRateCode(sampleRate);
  m_channels.assign(size_t(std::max(0, int(channels))), TChannelState());
  m_taps = kNoiseShapingTaps;
  Unlock();
  // Selects all parameters so that SetParameters applies them even if unchanged: the filter
  // weights depend on the rate code just set. Afterwards only changed ones are selected again.
  m_own.SetSelection(TOpcodes::kSelectAll);
  SetParameters(m_own.GetRef());
  m_own.SetSelection(TOpcodes::kSelectChanged);
  return 0;
}

int Dither::OnRemoveElement()
{
  Lock();
  // With no channel states left, Process finds no channel to run.
  m_channels.clear();
  Unlock();
  return 0;
}

int Dither::OnStartProcessing(const TAudioQueueContext*, int)
{
  Lock();
  ClearChannels(true);
  Unlock();
  return 0;
}

// Without history, only the last noise value and the pending error are dropped, and the filter
// keeps its older errors.
void Dither::ClearChannels(bool history)
{
  for (TChannelState& state : m_channels) {
    state.previousUniform = 0;
    state.error = 0;
    if (history)
      std::fill(std::begin(state.history), std::end(state.history), 0.0);
  }
}

namespace {

// What one channel's run works on, held in locals so that the compiler
// keeps the filter in registers: through the members every store into the
// history could change the coefficients and forces them to be read again.
struct TRun
{
  double coefficients[kNoiseShapingTaps];
  double history[kNoiseShapingTaps];
  double error;
  std::uint32_t random;

  double Uniform(std::uint32_t multiplier)
  {
    // The seed and the multiplier are both odd, so the state stays odd and never reaches 0, where
    // it would stick. The result lies from -0.5 up to, but not including, 0.5.
    random *= multiplier; // modulo 2^32
    return random * kScale - 0.5;
  }
  // The input less the filtered errors of the samples before it.
  double Shaped(double x)
  {
    // The error of the previous sample enters here, one call late, because it is known only after
    // that sample was rounded.
    history[0] = error;
    double d = 0;
    for (int k = 0; k < kNoiseShapingTaps; ++k)
      d += coefficients[k] * history[k];
    // Shifts from the top down, so that no error is overwritten before it has moved on.
    for (int k = kNoiseShapingTaps - 1; k > 0; --k)
      history[k] = history[k - 1];
    return x - d;
  }
};

} // namespace

void Dither::RunChannel(float* samples, int frames, TChannelState& state)
{
  const double s = m_step;
  const double inverse = m_inverse;
  TRun run;
  // Weights beyond m_taps stay 0, so the filter loop can run over a fixed number of taps.
  std::fill(std::begin(run.coefficients), std::end(run.coefficients), 0.0);
  std::copy_n(m_coefficients, std::clamp(m_taps, 0, kNoiseShapingTaps), run.coefficients);
  std::copy(std::begin(state.history), std::end(state.history), run.history);
  run.error = state.error;
  // The generator state is shared: it is stored back at the end, so the next channel continues the
  // sequence and gets different noise.
  run.random = m_state;
  double previous = state.previousUniform;
  switch (m_kernel) {
  case EKernel::kPassThrough:
    return;
  case EKernel::kQuantise:
    if (m_resolution == 24)
      return; // the float stream already carries 24 bits
    for (int i = 0; i < frames; ++i)
      samples[i] = float(RoundToStep(samples[i], s, inverse));
    return;
  case EKernel::kTpdf:
    for (int i = 0; i < frames; ++i) {
      // Two draws add up to a triangular spread of up to one step either way.
      const double u1 = run.Uniform(kMultiplier);
      const double u2 = run.Uniform(kMultiplier);
      samples[i] = float(RoundToStep(samples[i] + (u1 + u2) * s, s, inverse));
    }
    break;
  case EKernel::kHighPassTpdf:
    for (int i = 0; i < frames; ++i) {
      const double u = run.Uniform(kMultiplier);
      // The difference of successive draws weakens low frequencies. The last draw is kept in the
      // channel state, so the noise runs on across blocks.
      samples[i] = float(RoundToStep(samples[i] + 2 * s * (u - previous), s, inverse));
      previous = u;
    }
    break;
  case EKernel::kShapedQuantise:
    for (int i = 0; i < frames; ++i) {
      const double v = run.Shaped(samples[i]);
      const double y = RoundToStep(v, s, inverse);
      run.error = y - v;
      samples[i] = float(y);
    }
    break;
  case EKernel::kShapedTpdf:
    for (int i = 0; i < frames; ++i) {
      const double v = run.Shaped(samples[i]);
      const double u1 = run.Uniform(kMultiplier);
      const double u2 = run.Uniform(kMultiplier);
      const double y = RoundToStep(v + (u1 + u2) * s, s, inverse);
      // Measured against v, before the noise was added, so the feedback shapes the dither together
      // with the rounding error.
      run.error = y - v;
      samples[i] = float(y);
    }
    break;
  case EKernel::kShapedHighPassTpdf:
    for (int i = 0; i < frames; ++i) {
      const double v = run.Shaped(samples[i]);
      const double u = run.Uniform(kMultiplier);
      const double y = RoundToStep(v + 2 * s * (u - previous), s, inverse);
      previous = u;
      run.error = y - v;
      samples[i] = float(y);
    }
    break;
  }
  std::copy(std::begin(run.history), std::end(run.history), state.history);
  state.error = run.error;
  state.previousUniform = previous;
  m_state = run.random;
}

int Dither::Process(TAudioBlockBuffer& block, int)
{
  if (Handle().IsBypassed())
    return block.frames;
  // Off, it leaves a block processed in place as it is: the section's
  // final slot runs it on every block, and the lock would be taken for
  // nothing.
  if (m_passesThrough.load() && block.Work() == block.inputs)
    return block.frames;
  const int frames = std::clamp(block.frames, 0, block.capacity);
  Lock();
  float** work = block.Work();
  // Channels beyond those announced at insertion have no state and are left alone.
  const int channels = std::min<int>({int(m_channels.size()), block.channels});
  for (int c = 0; c < channels && work && block.inputs; ++c) {
    // RunChannel works in place, so the input is copied first unless it is already there.
    if (work[c] != block.inputs[c])
      std::copy_n(block.inputs[c], frames, work[c]);
    RunChannel(work[c], frames, m_channels[size_t(c)]);
  }
  Unlock();
  return block.frames;
}

void Dither::SetParameters(TRefOpcodes& parameters)
{
  TOpcodes* incoming = TOpcodes::From(&parameters);
  if (!incoming)
    return;
  // The noise type first: the shaping loads the weights of the type in
  // force at that moment.
  const auto take = [&](int index, int& field) {
    if (!incoming->NeedsApply(index))
      return false;
    const double value = incoming->GetValue(index);
    m_own.SetValue(index, value);
    field = m_own.Value(index);
    return true;
  };
  Lock();
  take(DitherOpcodes::kNoise, m_noise);
  if (take(DitherOpcodes::kBits, m_resolution) && m_resolution != 0) {
    // A range of -1 to 1 split into 2^16 steps gives 2^-15, or 1/32768, for 16 bits. A resolution
    // of 0 keeps the step in force.
    m_step = std::ldexp(1.0, -(m_resolution - 1));
    m_inverse = 1.0 / m_step;
  }
  if (take(DitherOpcodes::kShaping, m_shaping)) {
    // A rate code of -1 means there is no filter for the rate, so shaping stays off whatever its
    // setting.
    m_shapingInForce = m_shaping > 0 && m_rateCode != -1;
    if (m_shapingInForce) {
      const int strength = std::clamp(m_shaping, 1, 3);
      const float* weights = NoiseShapingCoefficients(m_rateCode, m_noise == 2, strength);
      // Strengths 1, 2 and 3 use 3, 6 and 9 taps; a setting of 5 is held at 3 and gives 9.
      m_taps = 3 * strength;
      std::fill(std::begin(m_coefficients), std::end(m_coefficients), 0.0);
      for (int k = 0; k < m_taps; ++k)
        m_coefficients[k] = weights[k];
      // Errors gathered under the old weights must not be fed through the new ones.
      ClearChannels(true);
    }
  }
  take(DitherOpcodes::kActive, m_active);
  if (!m_active) {
    m_kernel = EKernel::kPassThrough;
  } else {
    const bool shaped = m_shapingInForce;
    switch (m_noise) {
    case 0:
      m_kernel = shaped ? EKernel::kShapedQuantise : EKernel::kQuantise;
      break;
    case 1:
      m_kernel = shaped ? EKernel::kShapedTpdf : EKernel::kTpdf;
      break;
    case 2:
      m_kernel = shaped ? EKernel::kShapedHighPassTpdf : EKernel::kHighPassTpdf;
      break;
    default:
      break; // another kind keeps the kernel chosen before
    }
  }
  // Stored on each call, so that the unlocked check in Process follows the kernel.
  m_passesThrough.store(m_kernel == EKernel::kPassThrough);
  ClearChannels(false);
  Unlock();
}

void Dither::GetParameters(TRefOpcodes& parameters)
{
  TOpcodes* target = TOpcodes::From(&parameters);
  if (!target)
    return;
  const std::pair<int, const int*> values[] = {{DitherOpcodes::kNoise, &m_noise},
                                               {DitherOpcodes::kBits, &m_resolution},
                                               {DitherOpcodes::kShaping, &m_shaping},
                                               {DitherOpcodes::kActive, &m_active}};
  // Only the addresses were taken before the lock; the values are read under it, so they belong
  // together.
  Lock();
  for (const auto& [index, field] : values)
    if (target->NeedsReadBack(index))
      target->SetValue(index, *field);
  Unlock();
}
