/*
 * Applies a gain per channel to a block and then folds the channels according to a mix mode, such
 * as mono, mid, side or a stereo downmix. OnInsertElement settles the channel counts and the
 * layout word first and then loads the gains through SetParameters, which relies on those counts.
 * Process ramps each channel from its previous gain to the new one and folds in place in the
 * output buffers. Process and the parameter calls take the same lock around the gains and the
 * mode.
 */
#include "engine/processors/builtin/TMasterVolume.h"

#include "engine/processing/TAudioBlockBuffer.h"
#include "foundation/dsp/MidSide.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBlockTooSmall = -1013;

// The downmix pair of a channel by its role in the layout word.
int PairOfRole(int role, int channel)
{
  // The result selects two adjacent factors, left then right. Roles 4 and 5 share pair 3, role 7
  // takes the pair of its own channel number up to 7, and an unlisted role falls back to pair 0.
  switch (role) {
  case 1:
    return 1;
  case 2:
    return 2;
  case 3:
    return 5;
  case 4:
  case 5:
    return 3;
  case 6:
    return 4;
  case 7:
    return std::min(channel, 7);
  default:
    return 0;
  }
}

} // namespace

TMasterVolume::TMasterVolume(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial)
    : TAbstractAudioQueueElement(callback, userData, 0), m_gains(TMasterVolumeOpcodes::kMinimumGains, 1.0f),
      m_previous(TMasterVolumeOpcodes::kMinimumGains, 1.0f)
{
  AdoptOwnParameters(m_own, initial);
}

void TMasterVolume::GrowGains(int count)
{
  // The lists only grow, new entries starting at unity. ApplyGains indexes them by channel without
  // a check, so they must cover the input channels first.
  const size_t size = size_t(std::max(count, int(TMasterVolumeOpcodes::kMinimumGains)));
  if (m_gains.size() < size)
    m_gains.resize(size, 1.0f);
  if (m_previous.size() < size)
    m_previous.resize(size, 1.0f);
}

int TMasterVolume::OutputChannelsFor(int inputChannels)
{
  // Only an offline queue gets a different channel count from a mode. Otherwise the count stays,
  // and the modes that yield one signal repeat it in the second channel.
  if (m_mode != 0 && IsOfflineQueue())
    return m_mode == int(EMixFilterMode::kStereo) ? 2 : 1;
  return inputChannels;
}

int TMasterVolume::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags)
{
  m_inputRate = m_sampleRate = sampleRate;
  Lock();
  m_mode = m_own.Mode();
  m_inputChannels = channels;
  m_outputChannels = OutputChannelsFor(channels);
  m_layout = flags;
  GrowGains(std::max<int>(m_inputChannels, m_outputChannels));
  Unlock();
  channels = m_outputChannels;
  reserved = 0;
  // Selecting everything lets the element's own set pass through SetParameters in full; the
  // selection of changed values is then put in place. This runs after Unlock because SetParameters
  // takes the lock itself.
  m_own.SetSelection(TOpcodes::kSelectAll);
  SetParameters(m_own.GetRef());
  m_own.SetSelection(TOpcodes::kSelectChanged);
  return 0;
}

int TMasterVolume::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  outputChannels = OutputChannelsFor(inputChannels);
  return 0;
}

int TMasterVolume::OnStartProcessing(const TAudioQueueContext*, int)
{
  Lock();
  // No ramp at the start of a pass.
  m_previous = m_gains;
  Unlock();
  return 0;
}

void TMasterVolume::ApplyGains(float* const* in, float* const* out, int channels, int frames)
{
  for (int c = 0; c < channels; ++c) {
    const float g = m_gains[size_t(c)];
    const float p = m_previous[size_t(c)];
    if (g == p) {
      // Unity in place changes no sample (no flush-to-zero mode is set).
      if (g == 1.0f && in[c] == out[c])
        continue;
      for (int k = 0; k < frames; ++k)
        out[c][k] = in[c][k] * g;
    } else if (frames > 0) {
      // The last frame of the block reaches the new gain.
      const float d = (g - p) / float(frames);
      // Going from 1 to 0.5 over 4 frames, d is -0.125 and the factors are 0.875, 0.75, 0.625 and
      // 0.5.
      for (int k = 0; k < frames; ++k)
        out[c][k] = in[c][k] * (p + float(k + 1) * d);
    }
    m_previous[size_t(c)] = g;
  }
}

void TMasterVolume::Fold(float* const* out, int frames, const float* pairs)
{
  const int in = m_inputChannels;
  const int outputs = m_outputChannels;
  const EMixFilterMode mode = EMixFilterMode(m_mode);
  const auto zeroFrom = [&](int first) {
    for (int c = first; c < outputs; ++c)
      std::fill_n(out[c], frames, 0.0f);
  };
  const auto repeat = [&] {
    if (outputs >= 2)
      std::copy_n(out[0], frames, out[1]);
  };
  // Each mode listed here leaves its result in channel 0, and repeat copies it to channel 1 if the
  // output has one.
  if (in == 2) {
    switch (mode) {
    case EMixFilterMode::kMono:
      for (int k = 0; k < frames; ++k)
        out[0][k] = (out[0][k] + out[1][k]) * 0.5f;
      break;
    case EMixFilterMode::kLeft:
      break;
    case EMixFilterMode::kRight:
      std::copy_n(out[1], frames, out[0]);
      break;
    case EMixFilterMode::kMid:
      LeftRightToMid(out[0], out[1], out[0], frames);
      break;
    case EMixFilterMode::kSide:
      LeftRightToSide(out[0], out[1], out[0], frames);
      break;
    case EMixFilterMode::kMonoInverted:
      for (int k = 0; k < frames; ++k)
        out[0][k] = out[0][k] - out[1][k];
      break;
    default:
      return; // the channels go on as they are
    }
    repeat();
    return;
  }
  if (in > 2 && mode == EMixFilterMode::kMono) {
    for (int k = 0; k < frames; ++k) {
      float sum = 0;
      for (int j = 0; j < in; ++j)
        sum += out[j][k];
      out[0][k] = sum; // not divided
    }
    repeat();
    zeroFrom(2);
    return;
  }
  if (in > 2 && mode == EMixFilterMode::kStereo) {
    for (int k = 0; k < frames; ++k) {
      float left = 0;
      float right = 0;
      for (int j = 0; j < in; ++j) {
        // The layout word holds four bits per channel, the lowest for channel 0: 0x21 gives
        // channel 0 role 1 and channel 1 role 2. Channels from the ninth on get role 0.
        const int role = j < 8 ? (m_layout >> (4 * j)) & 0xF : 0;
        const int pair = PairOfRole(role, j);
        left += pairs[2 * pair] * out[j][k];
        right += pairs[2 * pair + 1] * out[j][k];
      }
      out[0][k] = left;
      if (outputs >= 2)
        out[1][k] = right;
    }
    zeroFrom(2);
    return;
  }
  // A mono stream widened to two channels carries the same signal twice.
  if (in == 1)
    repeat();
}

int TMasterVolume::Process(TAudioBlockBuffer& block, int)
{
  if (Handle().IsBypassed())
    return block.frames;
  const int frames = std::clamp(block.frames, 0, block.capacity);
  const int needed = std::max<int>(m_inputChannels, m_outputChannels);
  // A mono input may widen to two outputs, so the block must have room for the larger count. The
  // pointers are fetched afterwards, since resizing may replace the buffers.
  if (block.channels < needed && !block.Resize(block.capacity, needed))
    return kBlockTooSmall;
  float** in = block.inputs;
  float** out = block.Work();
  if (!in || !out)
    return block.frames;
  Lock();
  GrowGains(m_inputChannels);
  // The gained channels are written in place of the output before folding:
  // the fold reads every channel of a frame before it writes that frame.
  ApplyGains(in, out, m_inputChannels, frames);
  Fold(out, frames, block.factors);
  Unlock();
  return block.frames;
}

void TMasterVolume::SetParameters(TRefOpcodes& parameters)
{
  auto* incoming = dynamic_cast<TMasterVolumeOpcodes*>(TOpcodes::From(&parameters));
  TOpcodes* plain = TOpcodes::From(&parameters);
  if (!plain)
    return;
  Lock();
  if (plain->NeedsApply(TMasterVolumeOpcodes::kGain)) {
    const int outputs = std::max<int>(m_outputChannels, 0);
    GrowGains(std::max(2, outputs));
    if (incoming)
      incoming->GetGains(m_gains.data(), outputs);
    else
      plain->GetData(TMasterVolumeOpcodes::kGain, reinterpret_cast<char*>(m_gains.data()), outputs);
    // GrowGains was asked for at least two entries above, so m_gains[1] exists with a single
    // output as well.
    if (outputs == 1)
      m_gains[1] = m_gains[0];
    m_own.SetGains(m_gains.data(), int(m_gains.size()));
  }
  if (plain->NeedsApply(TMasterVolumeOpcodes::kMix)) {
    m_own.SetValue(TMasterVolumeOpcodes::kMix, plain->GetValue(TMasterVolumeOpcodes::kMix));
    // The channel count of a new mode waits for the next format negotiation.
    m_mode = m_own.Mode();
  }
  Unlock();
}

void TMasterVolume::GetParameters(TRefOpcodes& parameters)
{
  TOpcodes* target = TOpcodes::From(&parameters);
  if (!target)
    return;
  Lock();
  if (target->NeedsReadBack(TMasterVolumeOpcodes::kGain)) {
    if (auto* volume = dynamic_cast<TMasterVolumeOpcodes*>(target))
      volume->SetGains(m_gains.data(), int(m_gains.size()));
    else
      target->SetData(TMasterVolumeOpcodes::kGain, reinterpret_cast<const char*>(m_gains.data()),
                      int(m_gains.size()));
  }
  // The mix value carries the mode in hundredths, so mode 3 is written as 0.03.
  if (target->NeedsReadBack(TMasterVolumeOpcodes::kMix))
    target->SetValue(TMasterVolumeOpcodes::kMix, m_mode / 100.0);
  Unlock();
}
