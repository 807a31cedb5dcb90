/*
 * Runs a sinc converter between the rate handed in at insertion and the rate the parameters ask
 * for. OnInsertElement fixes both rates, OnStartProcessing builds the converter from them, Process
 * converts blocks through m_output, and OnStopProcessing drains what remains. Settings changed in
 * between only reach m_own; the converter keeps the rate and quality it was built with. The lock
 * guards m_own, the converter and m_output, which these calls share.
 */
#include "engine/processors/builtin/TResamplerPlugin.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "foundation/dsp/SincResampler.h"

#include <algorithm>

namespace {

// Most frames one converter call may produce; a longer result is gathered over several calls.
constexpr int kBatchFrames = 2048;
constexpr int kRateError = -1;
constexpr int kBlockTooSmall = -1013;

} // namespace

TResamplerPlugin::TResamplerPlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  AdoptOwnParameters(m_own, initial ? initial : &TResamplerOpcodes::Defaults().GetRef());
}

// A real-time element leaves its settings as the defaults that the next one built without initial
// values starts from. m_offline begins as false, so an element that was never inserted does this
// too.
TResamplerPlugin::~TResamplerPlugin()
{
  if (!m_offline)
    TResamplerOpcodes::Defaults().CopyFrom(m_own.GetRef());
}

int TResamplerPlugin::EffectiveRate()
{
  const int rate = TResamplerOpcodes::RateOfCode(m_own.Rate());
  if (rate != 0)
    return rate;
  // m_offline is refreshed here only when the stored code yields no fixed rate.
  m_offline = IsOfflineQueue();
  return m_offline ? 0 : TResamplerOpcodes::kDefaultRate;
}

void TResamplerPlugin::RequestReopen()
{
  SetReopen(true);
  CallHost(kHostReopenChain);
}

void TResamplerPlugin::ReleaseConverter()
{
  m_converter.reset();
  for (auto& channel : m_output)
    channel.clear();
}

// sampleRate comes in as the input rate and leaves as the output rate. With 44100 coming in and
// 48000 stored, m_inputRate becomes 44100 while sampleRate and m_sampleRate become 48000. A
// bypassed element, or an effective rate of 0, leaves the rate alone and sets m_passThrough.
int TResamplerPlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  m_offline = IsOfflineQueue();
  m_inputRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  if (Handle().IsBypassed()) {
    m_passThrough = true;
  } else {
    const int rate = EffectiveRate();
    m_passThrough = rate == 0;
    if (rate != 0)
      sampleRate = rate;
  }
  m_sampleRate = sampleRate;
  reserved = 0;
  return 0;
}

// Only reports the resulting format; m_inputRate, m_sampleRate and m_passThrough stay as
// OnInsertElement set them.
int TResamplerPlugin::OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32&,
                                     qint32&)
{
  outputChannels = inputChannels;
  if (!Handle().IsBypassed()) {
    const int rate = EffectiveRate();
    if (rate != 0)
      sampleRate = rate;
  }
  return 0;
}

int TResamplerPlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  Lock();
  // A converter can still be here if the previous pass was not stopped; one with other rates means
  // the chain was opened for a different format.
  if (!m_passThrough && m_converter &&
      (m_converter->InputRate() != m_inputRate || m_converter->OutputRate() != m_sampleRate)) {
    ReleaseConverter();
    RequestReopen();
  }
  // Every pass starts with a new converter and empty buffers, so no filter history or leftover
  // frames of an earlier pass get into it.
  ReleaseConverter();
  int result = 0;
  if (!m_passThrough && m_inputRate != m_sampleRate) {
    m_converter =
        std::make_unique<TSincResampler>(m_inputChannels, m_inputRate, m_sampleRate, m_own.Quality());
    // Without a converter Process hands blocks through unconverted, while the caller learns of the
    // failure from the result.
    if (!m_converter->IsValid()) {
      m_converter.reset();
      result = kRateError;
    }
    m_output.assign(size_t(std::max(0, m_inputChannels)), {});
    m_pointers.assign(size_t(std::max(0, m_inputChannels)), nullptr);
  }
  Unlock();
  return result;
}

int TResamplerPlugin::Process(TAudioBlockBuffer& block, int)
{
  Lock();
  // The channel check also protects the m_output[0] accesses below, which need at least one
  // channel.
  if (m_passThrough || !m_converter || m_inputRate == m_sampleRate || m_inputChannels <= 0) {
    Unlock();
    return block.frames;
  }
  const int channels = m_inputChannels;
  float** work = block.Work();
  // Converted frames join those a too small block could not take before.
  int at = 0;
  std::vector<const float*> from(static_cast<size_t>(channels));
  while (at < block.frames) {
    const size_t kept = m_output[0].size();
    for (int c = 0; c < channels; ++c) {
      // Growing may move the storage, so the write pointers are taken anew in each round, just
      // behind the frames already kept.
      m_output[size_t(c)].resize(kept + kBatchFrames);
      m_pointers[size_t(c)] = m_output[size_t(c)].data() + kept;
      from[size_t(c)] = work[c] + at;
    }
    // Both counts go in as limits and come back as results: frames consumed and frames produced.
    // The vectors are then cut to what was really made; with 100 kept and 1500 made they go from
    // 2148 down to 1600.
    int taken = block.frames - at;
    int made = kBatchFrames;
    m_converter->Process(from.data(), taken, m_pointers.data(), made);
    for (auto& channel : m_output)
      channel.resize(kept + size_t(made));
    at += taken;
  }
  const int total = int(m_output[0].size());
  if (total > block.capacity && !block.Resize(total, channels)) {
    // The frames stay and go out with the next block that has room.
    Unlock();
    return kBlockTooSmall;
  }
  // Resize may have replaced the buffers, so the earlier pointers are not used again.
  work = block.Work();
  for (int c = 0; c < channels; ++c) {
    std::copy(m_output[size_t(c)].begin(), m_output[size_t(c)].end(), work[c]);
    m_output[size_t(c)].clear();
  }
  block.SetLength(total);
  Unlock();
  return total;
}

int TResamplerPlugin::OnStopProcessing(FnCollectFlushedSamples collect, void* data)
{
  Lock();
  if (!m_passThrough && m_converter && m_inputRate != m_sampleRate) {
    const int channels = m_inputChannels;
    std::vector<std::vector<float>> batch(static_cast<size_t>(channels), std::vector<float>(kBatchFrames));
    std::vector<float*> pointers;
    for (auto& channel : batch)
      pointers.push_back(channel.data());
    // Offers the frames to the collector if the caller gave one, otherwise injects them into the
    // queue.
    const auto handOn = [&](float** samples, int frames) {
      if (collect)
        collect(data, samples, frames, channels);
      else
        InjectSamples(samples, frames, channels, false);
    };
    // What a too small block left first, then the converter's tail.
    if (!m_output.empty() && !m_output[0].empty()) {
      std::vector<float*> kept;
      for (auto& channel : m_output)
        kept.push_back(channel.data());
      handOn(kept.data(), int(m_output[0].size()));
    }
    // The tail may exceed one batch, so flushing repeats until a call yields nothing.
    for (;;) {
      int made = kBatchFrames;
      m_converter->Flush(pointers.data(), made);
      if (made == 0)
        break;
      handOn(pointers.data(), made);
    }
  }
  ReleaseConverter();
  Unlock();
  return 0;
}

int TResamplerPlugin::OnRemoveElement()
{
  Lock();
  ReleaseConverter();
  Unlock();
  return 0;
}

void TResamplerPlugin::SetParameters(TRefOpcodes& parameters)
{
  TOpcodes* incoming = TOpcodes::From(&parameters);
  if (!incoming)
    return;
  Lock();
  // The smaller count bounds the loop, so neither set is indexed past its end.
  for (int i = 0; i < std::min(incoming->GetCount(), m_own.GetCount()); ++i)
    m_own.SetValue(i, incoming->GetValue(i));
  const int rate = EffectiveRate();
  // Without a converter there is no quality to compare, only the rate: 0 stands for passing
  // through, otherwise m_sampleRate counts. A stream already at 48000 with 48000 requested needs
  // no re-opening.
  const bool differs = m_converter
                           ? rate != m_converter->OutputRate() || m_own.Quality() != m_converter->Quality()
                           : rate != (m_passThrough ? 0 : m_sampleRate);
  Unlock();
  if (differs)
    RequestReopen();
}

void TResamplerPlugin::GetParameters(TRefOpcodes& parameters)
{
  TOpcodes* target = TOpcodes::From(&parameters);
  if (!target)
    return;
  Lock();
  for (int i = 0; i < std::min(target->GetCount(), m_own.GetCount()); ++i)
    target->SetValue(i, m_own.GetValue(i));
  Unlock();
}

// Converting 96000 to 48000 gives 2.0; while either rate is unset the factor is a neutral 1.0.
double TResamplerPlugin::GetRateFactor()
{
  // Input frames per output frame, as the queue reads the factor of every
  // element: it divides the delays before it by it and the playback's input
  // divides what it delivered by it.
  return m_sampleRate > 0 && m_inputRate > 0 ? double(m_inputRate) / m_sampleRate : 1.0;
}
