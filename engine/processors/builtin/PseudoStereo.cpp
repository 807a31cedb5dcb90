/*
 * Widens audio to two channels. A stereo block is split into mid and side, and the side is scaled
 * by the width; a mono block is delayed and band-filtered into a scratch buffer, which is then
 * added to the left and subtracted from the right. Process holds the lock for the whole block, so
 * a parameter change takes effect between blocks.
 */
#include "engine/processors/builtin/PseudoStereo.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"

#include <algorithm>
#include <cstring>

PseudoStereo::PseudoStereo(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  AdoptOwnParameters(m_own, initial);
  // Everything is selected first because SetParameters skips each parameter that NeedsApply turns
  // down.
  m_own.SetSelection(TOpcodes::kSelectAll);
  SetParameters(m_own.GetRef());
}

std::unique_ptr<IirButterworthSynthese> PseudoStereo::MakeFilter(int sampleRate)
{
  // One channel, because only the mono path filters. Order 4 gives a cascade of two fourth-order
  // sections.
  return std::make_unique<IirButterworthSynthese>(1, IirButterworthSynthese::kBandPass, 4, sampleRate, 1000.0,
                                                  3000.0);
}

int PseudoStereo::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  if (channels > 2)
    return kErrorInputChannels;
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = channels;
  m_outputChannels = channels = 2;
  reserved = 0;
  m_scratch.assign(kPieceFrames, 0.0f);
  m_delay = std::make_unique<DelayClass>(1, 1024, 2048);
  // The delay is cut to whole frames: 44100 Hz gives 308.7, so 308.
  m_delay->SetDelay(DelayFrames(sampleRate));
  m_filter = MakeFilter(sampleRate);
  m_own.SetSelection(TOpcodes::kSelectAll);
  SetParameters(m_own.GetRef());
  return 0;
}

int PseudoStereo::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  if (inputChannels > 2)
    return kErrorChannelsHere;
  outputChannels = 2;
  return 0;
}

int PseudoStereo::OnStartProcessing(const TAudioQueueContext*, int)
{
  Lock();
  if (m_delay)
    m_delay->Clear();
  std::fill(m_scratch.begin(), m_scratch.end(), 0.0f);
  // The filter has no call to clear its history, so a new one is made to start from silence.
  m_filter = MakeFilter(m_sampleRate);
  Unlock();
  return 0;
}

int PseudoStereo::OnRemoveElement()
{
  Lock();
  // Once these are gone, Process falls back to copying a mono input to both sides.
  m_filter.reset();
  m_delay.reset();
  m_scratch.clear();
  Unlock();
  return 0;
}

int PseudoStereo::Process(TAudioBlockBuffer& block, int)
{
  const int frames = block.frames;
  float** work = block.Work();
  // Mono input needs a second channel to write to, even when bypassed, since the element announces
  // two outputs.
  if (block.channels < 2 && !block.Resize(block.capacity, 2))
    return -1013;
  work = block.Work();
  Lock();
  const float k = kMix;
  const float width = m_width;
  if (m_inputChannels >= 2) {
    if (!Handle().IsBypassed()) {
      float* left = work[0];
      float* right = work[1];
      for (int i = 0; i < frames; ++i) {
        const float m = (left[i] + right[i]) * k;
        const float s = (left[i] - right[i]) * k;
        // A width of 0.5 leaves the signal as it was, 0 makes both sides equal and 1 doubles the
        // side. With left 1, right 0 and width 0.25, mid and s are 0.707 and side is 0.354, giving
        // 0.75 and 0.25.
        const float side = 2.0f * width * s;
        left[i] = (m + side) * k;
        right[i] = (m - side) * k;
      }
    }
  } else if (Handle().IsBypassed() || !m_delay || !m_filter) {
    std::memcpy(work[1], work[0], std::size_t(frames) * sizeof(float));
  } else {
    float* scratch = m_scratch.data();
    // The scratch buffer holds one piece, so longer blocks are split: 20000 frames run as 8192,
    // 8192 and 3616. Delay and filter keep their state from piece to piece.
    for (int at = 0; at < frames; at += kPieceFrames) {
      const int piece = std::min(kPieceFrames, frames - at);
      const float* in = work[0] + at;
      // Must run before the loop below, which overwrites the input in place.
      m_delay->Process(&in, &scratch, piece);
      m_filter->Process(&scratch, &scratch, piece);
      float* left = work[0] + at;
      float* right = work[1] + at;
      for (int i = 0; i < piece; ++i) {
        const float x = left[i];
        // The copy enters the two sides with opposite signs, so it cancels when they are summed to
        // mono.
        const float d = width * scratch[i];
        left[i] = (x + d) * k;
        right[i] = (x - d) * k;
      }
    }
  }
  Unlock();
  return frames;
}

void PseudoStereo::SetParameters(TRefOpcodes& parameters)
{
  TOpcodes* incoming = TOpcodes::From(&parameters);
  if (!incoming)
    return;
  Lock();
  for (int i = 0; i < std::min(incoming->GetCount(), 2); ++i) {
    if (!incoming->NeedsApply(i))
      continue;
    const float value = float(incoming->GetValue(i));
    (i == PseudoStereoOpcodes::kDensity ? m_density : m_width) = value;
    // When the set is the element's own, writing back would set again the changed mark that
    // GetValue has just cleared.
    if (incoming != &m_own)
      m_own.SetValue(i, value);
  }
  Unlock();
}

void PseudoStereo::GetParameters(TRefOpcodes& parameters)
{
  TOpcodes* target = TOpcodes::From(&parameters);
  if (!target)
    return;
  Lock();
  for (int i = 0; i < std::min(target->GetCount(), 2); ++i)
    if (target->NeedsReadBack(i))
      target->SetValue(i, i == PseudoStereoOpcodes::kDensity ? m_density : m_width);
  Unlock();
}
