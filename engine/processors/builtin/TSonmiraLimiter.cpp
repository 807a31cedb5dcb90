/*
 * Feeds queue blocks through TLimiter and translates between the units of parameter sets and the
 * internal factors in program. Those factors are what GetParameters reads back, while m_own
 * mirrors them in outside units. Insertion records the rate and channel count, each start
 * initialises the limiter with them, and the stop flushes the frames it still holds through
 * DeliverFlushed.
 */
#include "engine/processors/builtin/TSonmiraLimiter.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"

#include <algorithm>

TSonmiraLimiter::TSonmiraLimiter(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  AdoptOwnParameters(m_own, initial);
  // SetParameters skips values that NeedsApply declines, hence the full selection before the own
  // set is applied to program.
  m_own.SetSelection(TOpcodes::kSelectAll);
  SetParameters(m_own.GetRef());
}

int TSonmiraLimiter::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  m_insertedRate = sampleRate;
  m_insertedChannels = channels;
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  reserved = 0;
  m_own.SetSelection(TOpcodes::kSelectAll);
  SetParameters(m_own.GetRef());
  return 0;
}

int TSonmiraLimiter::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  outputChannels = inputChannels;
  return 0;
}

int TSonmiraLimiter::OnStartProcessing(const TAudioQueueContext*, int)
{
  Lock();
  // Needs OnInsertElement to have run first, as m_insertedChannels is 0 until then.
  const bool ready = Init(m_insertedRate, m_insertedChannels);
  Unlock();
  return ready ? 0 : kErrorStartFailed;
}

int TSonmiraLimiter::Process(TAudioBlockBuffer& block, int)
{
  if (Handle().IsBypassed())
    return block.frames;
  Lock();
  float** in = block.inputs;
  // A block without separate outputs is limited in place.
  float** out = block.outputs ? block.outputs : block.inputs;
  const int made = TLimiter::Process(in, out, block.frames, false);
  Unlock();
  // The limiter may return fewer frames than it took, and the block must then be shortened to
  // match.
  if (made != block.frames)
    block.SetLength(made);
  return made;
}

int TSonmiraLimiter::OnStopProcessing(FnCollectFlushedSamples collect, void* data)
{
  const bool offline = IsOfflineQueue();
  Lock();
  // DeliverFlushed has no parameter for the collector, so it is parked in members for the duration
  // of the flush and cleared afterwards.
  m_collect = collect;
  m_collectData = data;
  const bool flushed = Flush(offline, nullptr, 0, nullptr, false);
  m_collect = nullptr;
  m_collectData = nullptr;
  Unlock();
  // A failed flush counts as an error only in an offline queue.
  return offline && !flushed ? kErrorFlushFailed : 0;
}

// Returns the number of frames accepted: all of them, or 0 if the injection reports a negative
// code.
int TSonmiraLimiter::DeliverFlushed(float* const* source, int count, int, float* const*, int)
{
  auto** samples = const_cast<float**>(source);
  if (m_collect) {
    m_collect(m_collectData, samples, count, GetChannelCount());
    return count;
  }
  return InjectSamples(samples, count, GetChannelCount(), false) >= 0 ? count : 0;
}

void TSonmiraLimiter::SetParameters(TRefOpcodes& parameters)
{
  TOpcodes* incoming = TOpcodes::From(&parameters);
  if (!incoming)
    return;
  Lock();
  for (int i = 0; i < std::min(incoming->GetCount(), 3); ++i) {
    if (!incoming->NeedsApply(i))
      continue;
    // Index 0 sets the input gain, 1 the ceiling and 2 the release factor. When the own set is the
    // source, its first two values stay as they are and only the third is written back.
    const float value = float(LimiterToInternal(i, incoming->GetValue(i)));
    (i == 0 ? program.inputGain : i == 1 ? program.outputCeiling : program.releaseFactor) = value;
    // The own set shows what acts, so a softness of 2.7 reads back as 2.
    if (incoming != &m_own || i == 2)
      m_own.SetValue(i, LimiterFromInternal(i, value));
  }
  Unlock();
}

void TSonmiraLimiter::GetParameters(TRefOpcodes& parameters)
{
  TOpcodes* target = TOpcodes::From(&parameters);
  if (!target)
    return;
  // In the set's own units: a target holding dB must not receive factors.
  Lock();
  // Copied under the lock, so the three values belong together.
  const float values[3] = {program.inputGain, program.outputCeiling, program.releaseFactor};
  for (int i = 0; i < std::min(target->GetCount(), 3); ++i)
    if (target->NeedsReadBack(i))
      target->SetValue(i, LimiterFromInternal(i, values[i]));
  Unlock();
}
