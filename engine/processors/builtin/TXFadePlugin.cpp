/*
 * Delays the stream through m_hold so that both ends of a pass can still be altered before they
 * leave. OnStartProcessing sizes the buffers, Process appends input and, whenever m_hold is full,
 * releases all but the last m_length frames. The start is mixed once enough frames are held; the
 * end is mixed in OnStopProcessing, which then hands on the remainder. Insertion must come first,
 * since the sizes depend on its rate and channel count.
 */
#include "engine/processors/builtin/TXFadePlugin.h"

#include "engine/processing/TAudioBlockBuffer.h"
#include "model/document/FadeShapes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBlockTooSmall = -1013;
constexpr int kExtraFrames = 8192;

} // namespace

TXFadePlugin::TXFadePlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* context)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  SetPluginRef(TPluginRef::Create(QStringLiteral("XFadePlugin"), 64));
  // Any other kind of set, or none, gives the default context: both bounds, 10 ms and no source.
  const auto* given = dynamic_cast<const TXFadeContext*>(TOpcodes::From(context));
  m_context = std::make_unique<TXFadeContext>(given ? *given : TXFadeContext());
}

float TXFadePlugin::Gain(double x) const
{
  return GetFadeGain(m_context->fadeShape, std::clamp(x, 0.0, 1.0));
}

int TXFadePlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  reserved = 0;
  return 0;
}

int TXFadePlugin::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  outputChannels = inputChannels;
  return 0;
}

int TXFadePlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  m_started = false;
  const IXFadeSource* source = m_context->source;
  m_length = source ? source->GetFadeLength() : 0;
  // The 64-bit product avoids overflow. At 44100 Hz the default 10 ms give 441 frames.
  if (m_length == 0)
    m_length = int(qint64(m_sampleRate) * m_context->defaultFadeTimeMs / 1000);
  // A fade of one frame or less has no slope, so the element then passes blocks through.
  m_active = m_length > 1;
  if (!m_active) {
    m_capacity = 0;
    return 0;
  }
  // Twice the fade length must fit, because the start fade waits for that many frames. A fade of
  // 441 gives 8633 and one of 10000 gives 20000.
  m_capacity = std::max(2 * m_length, m_length + kExtraFrames);
  const int channels = std::max(1, m_inputChannels);
  if (!m_hold.EnsureSize(channels, m_capacity) || !m_inputCopy.EnsureSize(channels, m_capacity))
    return kBlockTooSmall;
  for (int c = 0; c < channels; ++c)
    std::fill_n(m_hold.GetChannels()[c], m_capacity, 0.0f);
  m_hold.SetLinearRange(0, 0);
  return 0;
}

// The rendered audio fades in over n frames while the source fades out over m, the part of the
// head that exists. With n = 441 and m = 200 the source factor runs from Gain(1) to Gain(1/200)
// and the remaining 241 frames are rendered audio alone. Source channels repeat if there are fewer
// of them, so a mono source serves both sides of a stereo pass.
void TXFadePlugin::CrossfadeStart()
{
  const int n = m_length;
  float* const* held = m_hold.GetChannels();
  const TMultiChannelFifo* head = m_context->source ? &m_context->source->GetHead() : nullptr;
  const int headFrames = head ? head->GetEnd() - head->GetReadOffset() : 0;
  const int m = std::min(n, headFrames);
  for (int c = 0; c < m_inputChannels; ++c) {
    for (int i = 0; i < n; ++i)
      held[c][i] *= Gain(double(i) / n);
    if (m <= 0 || head->GetChannelCount() <= 0)
      continue;
    const float* from = head->GetChannels()[c % head->GetChannelCount()] + head->GetReadOffset();
    for (int i = 0; i < m; ++i)
      held[c][i] += from[i] * Gain(double(m - i) / m);
  }
}

// Needs at least n held frames, which m_started guarantees: the hold has reached 2 * n by then and
// each release leaves n behind. With 1000 held and n = 441, frames 559 to 999 fade out while the
// newest source frames fade in.
void TXFadePlugin::CrossfadeEnd()
{
  const int n = m_length;
  const int fill = m_hold.GetEnd();
  float* const* held = m_hold.GetChannels();
  for (int c = 0; c < m_inputChannels; ++c)
    for (int i = 0; i < n; ++i)
      held[c][fill - n + i] *= Gain(double(n - i) / n);
  const TMultiChannelFifo* tail = m_context->source ? &m_context->source->GetTail() : nullptr;
  if (!tail || tail->GetChannelCount() <= 0)
    return;
  const int tailFill = tail->GetFill();
  const int write = tail->GetWritePosition();
  const int m = std::min(n, tailFill);
  for (int c = 0; c < m_inputChannels; ++c) {
    const float* from = tail->GetChannels()[c % tail->GetChannelCount()];
    for (int i = 0; i < m; ++i) {
      int p = write - m + i;
      // The ring's newest frames may lie across its wrap. With a write position of 100, a fill of
      // 1000 and m = 441, the first index is -341 and becomes 659.
      if (p < 0) {
        p += tailFill;
        if (p < write)
          continue;
      }
      held[c][fill - m + i] += from[p] * Gain(double(i) / m);
    }
  }
}

int TXFadePlugin::Process(TAudioBlockBuffer& block, int)
{
  if (!m_active)
    return block.frames;
  const int f = block.frames;
  const int channels = m_inputChannels;
  float* const* input = block.Work();
  // With 8000 of 8633 frames held, a block of 1024 exceeds the 633 free and has to be copied
  // first.
  if (m_capacity - m_hold.GetEnd() < f) {
    // The block's buffers receive output before all of its input is held.
    if (!m_inputCopy.EnsureSize(channels, std::max(f, m_capacity)))
      return kBlockTooSmall;
    for (int c = 0; c < channels; ++c)
      std::memcpy(m_inputCopy.GetChannels()[c], block.Work()[c], size_t(f) * sizeof(float));
    input = m_inputCopy.GetChannels();
  }
  int given = 0;
  int at = 0;
  // In that case 633 frames fill the hold, 8192 are released, 441 move to the front and the last
  // 391 join them, leaving 832.
  while (at < f) {
    const int fill = m_hold.GetEnd();
    const int d = std::min(f - at, m_capacity - fill);
    for (int c = 0; c < channels; ++c)
      std::memcpy(m_hold.GetChannels()[c] + fill, input[c] + at, size_t(d) * sizeof(float));
    at += d;
    m_hold.SetLinearRange(0, fill + d);
    // Tested before the release below, so the first frames are mixed before they can leave. A pass
    // with fewer than 2 * m_length frames gets neither fade.
    if (!m_started && m_hold.GetEnd() >= 2 * m_length) {
      if (m_context->crossfadeAtStart)
        CrossfadeStart();
      m_started = true;
    }
    if (m_hold.GetEnd() == m_capacity) {
      const int out = m_capacity - m_length;
      if (given + out > block.capacity && !block.Resize(given + out, channels))
        return kBlockTooSmall;
      for (int c = 0; c < channels; ++c) {
        std::memcpy(block.Work()[c] + given, m_hold.GetChannels()[c], size_t(out) * sizeof(float));
        std::memmove(m_hold.GetChannels()[c], m_hold.GetChannels()[c] + out,
                     size_t(m_length) * sizeof(float));
      }
      given += out;
      m_hold.SetLinearRange(0, m_length);
    }
  }
  // Zero is a normal result while the hold is still filling.
  block.SetLength(given);
  block.frames = given;
  return given;
}

int TXFadePlugin::OnStopProcessing(FnCollectFlushedSamples collect, void* data)
{
  if (!m_active)
    return 0;
  if (m_context->crossfadeAtEnd && m_started)
    CrossfadeEnd();
  const int fill = m_hold.GetEnd();
  if (fill > 0) {
    std::vector<float*> pointers(m_hold.GetChannels(), m_hold.GetChannels() + m_inputChannels);
    if (collect)
      collect(data, pointers.data(), fill, m_inputChannels);
    else
      InjectSamples(pointers.data(), fill, m_inputChannels, false);
  }
  m_hold.SetLinearRange(0, 0);
  return 0;
}
