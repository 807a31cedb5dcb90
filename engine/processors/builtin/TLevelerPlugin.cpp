/*
 * Multiplies each channel of a mono or stereo block by a linear gain and, when mixing is on, sums
 * a stereo pair into the first channel. The dB values are turned into gains when the element is
 * inserted or SetParameters runs, so the audio loop computes no powers or logarithms. Parameter
 * changes, read-back and the audio loop take the same lock around the shared gains. The output
 * channel count is settled at insertion, which is why switching the mix on or off asks the host to
 * re-open the chain.
 */
#include "engine/processors/builtin/TLevelerPlugin.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

float GainOfDecibels(double decibels)
{
  // Amplitude decibels: 0 dB gives 1, -48 dB about 0.004 and +12 dB about 3.98.
  return float(std::pow(10.0, decibels / 20.0));
}

double DecibelsOfGain(float gain)
{
  return 20.0 * std::log10(double(gain));
}

} // namespace

TLevelerPlugin::TLevelerPlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  AdoptOwnParameters(m_own, initial);
}

int TLevelerPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  if (channels > 2)
    return kErrorInputChannels;
  m_inputRate = m_sampleRate = sampleRate;
  Lock();
  m_leftGain = GainOfDecibels(m_own.Value(TLevelerOpcodes::kLeft));
  m_rightGain = GainOfDecibels(m_own.Value(TLevelerOpcodes::kRight));
  m_link = m_own.Value(TLevelerOpcodes::kLink);
  m_mix = m_own.Value(TLevelerOpcodes::kMix);
  if (Linked())
    m_rightGain = m_leftGain;
  m_inputChannels = channels;
  m_outputChannels = Mixed() ? 1 : channels;
  Unlock();
  channels = m_outputChannels;
  reserved = 0;
  return 0;
}

int TLevelerPlugin::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  if (inputChannels > 2)
    return kErrorInputChannels;
  outputChannels = Mixed() ? 1 : inputChannels;
  return 0;
}

int TLevelerPlugin::Run(TAudioBlockBuffer& block, bool accumulate)
{
  if (Handle().IsBypassed())
    return block.frames;
  const int frames = std::clamp(block.frames, 0, block.capacity);
  float** in = block.inputs;
  float** out = block.Work();
  if (!in || !out)
    return block.frames;
  Lock();
  const float left = m_leftGain;
  const float right = m_rightGain;
  const bool stereo = m_inputChannels >= 2 && block.channels >= 2;
  const auto put = [accumulate](float& target, float value) { target = accumulate ? target + value : value; };
  // The negotiated channel count, not the mix flag, selects the loop, so a mix switched on during
  // playback waits until the element is inserted again.
  if (stereo && m_outputChannels == 1) {
    // A sum, not an average: an in-phase pair doubles.
    for (int i = 0; i < frames; ++i)
      put(out[0][i], right * in[1][i] + left * in[0][i]);
  } else if (!stereo) {
    for (int i = 0; i < frames; ++i)
      put(out[0][i], left * in[0][i]);
  } else {
    for (int i = 0; i < frames; ++i) {
      // Both inputs are read before either output is written, so the result holds even if the
      // outputs share memory with the inputs.
      const float l = in[0][i];
      const float r = in[1][i];
      put(out[0][i], left * l);
      put(out[1][i], right * r);
    }
  }
  Unlock();
  return block.frames;
}

int TLevelerPlugin::Process(TAudioBlockBuffer& block, int)
{
  return Run(block, false);
}

int TLevelerPlugin::ProcessFinal(TAudioBlockBuffer& block)
{
  return Run(block, true);
}

void TLevelerPlugin::SetParameters(TRefOpcodes& parameters)
{
  TOpcodes* incoming = TOpcodes::From(&parameters);
  if (!incoming)
    return;
  bool reopen = false;
  Lock();
  if (incoming->NeedsApply(TLevelerOpcodes::kLeft)) {
    m_leftGain = GainOfDecibels(incoming->GetValue(TLevelerOpcodes::kLeft));
    m_own.SetValue(TLevelerOpcodes::kLeft, DecibelsOfGain(m_leftGain));
  }
  // This tests the link as it stood before the call. While linked, a new right volume is not
  // applied here; if the same call changes the link, the block below reads the right volume
  // instead.
  if (incoming->NeedsApply(TLevelerOpcodes::kRight) && !Linked()) {
    m_rightGain = GainOfDecibels(incoming->GetValue(TLevelerOpcodes::kRight));
    m_own.SetValue(TLevelerOpcodes::kRight, DecibelsOfGain(m_rightGain));
  }
  if (incoming->NeedsApply(TLevelerOpcodes::kLink)) {
    m_link = float(incoming->GetValue(TLevelerOpcodes::kLink));
    m_own.SetValue(TLevelerOpcodes::kLink, m_link);
    // Unlinking brings back the right volume the incoming set holds.
    m_rightGain = GainOfDecibels(incoming->GetValue(TLevelerOpcodes::kRight));
    m_own.SetValue(TLevelerOpcodes::kRight, DecibelsOfGain(m_rightGain));
  }
  if (incoming->NeedsApply(TLevelerOpcodes::kMix)) {
    const bool was = Mixed();
    m_mix = float(incoming->GetValue(TLevelerOpcodes::kMix));
    m_own.SetValue(TLevelerOpcodes::kMix, m_mix);
    // Only crossing the 0.5 threshold counts: going from 0.6 to 1 leaves the channel count alone
    // and needs no re-opening.
    reopen = was != Mixed();
  }
  // Runs last, because the link block may just have loaded a separate right gain. m_own keeps that
  // right volume, while the audible gain follows the left.
  if (Linked())
    m_rightGain = m_leftGain;
  Unlock();
  if (reopen) {
    // The output channel count changes: the elements behind must follow.
    SetReopen(true);
    CallHost(kHostReopenChain);
  }
}

void TLevelerPlugin::GetParameters(TRefOpcodes& parameters)
{
  TOpcodes* target = TOpcodes::From(&parameters);
  if (!target)
    return;
  Lock();
  if (target->NeedsReadBack(TLevelerOpcodes::kLeft))
    target->SetValue(TLevelerOpcodes::kLeft, DecibelsOfGain(m_leftGain));
  if (target->NeedsReadBack(TLevelerOpcodes::kRight))
    target->SetValue(TLevelerOpcodes::kRight, DecibelsOfGain(Linked() ? m_leftGain : m_rightGain));
  if (target->NeedsReadBack(TLevelerOpcodes::kLink))
    target->SetValue(TLevelerOpcodes::kLink, m_link);
  if (target->NeedsReadBack(TLevelerOpcodes::kMix))
    target->SetValue(TLevelerOpcodes::kMix, m_mix);
  Unlock();
}
