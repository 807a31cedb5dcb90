#include "engine/processors/builtin/TSilencePlugin.h"

#include "engine/processing/TAudioBlockBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

// The block could not grow to hold the silence in front of it.
constexpr int kCannotGrow = -1013;

qint32 FramesOf(qint32 milliseconds, int sampleRate)
{
  return qint32(std::lround(double(milliseconds) / 1000.0 * double(std::max(sampleRate, 0))));
}

} // namespace

TSilencePlugin::TSilencePlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial)
    : TAbstractAudioQueueElement(callback, userData, 0)
{
  AdoptOwnParameters(m_own, initial);
}

int TSilencePlugin::OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32&)
{
  m_inputRate = m_sampleRate = sampleRate;
  m_inputChannels = m_outputChannels = channels;
  reserved = 0;
  return 0;
}

int TSilencePlugin::OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32&, qint32&)
{
  m_inputChannels = m_outputChannels = outputChannels = inputChannels;
  return 0;
}

int TSilencePlugin::OnStartProcessing(const TAudioQueueContext*, int)
{
  Lock();
  m_framesBefore = FramesOf(m_own.StartMs(), m_sampleRate);
  m_framesAfter = FramesOf(m_own.EndMs(), m_sampleRate);
  Unlock();
  return 0;
}

int TSilencePlugin::Process(TAudioBlockBuffer& block, int)
{
  if (m_framesBefore == 0 || !IsOfflineQueue())
    return block.frames;
  const int frames = std::clamp(block.frames, 0, block.capacity);
  const int grown = frames + m_framesBefore;
  // An offline pass may take the time to grow its block.
  if (!block.Resize(grown, block.channels))
    return kCannotGrow;
  float** buffers = block.Work();
  for (int c = 0; c < block.channels; ++c) {
    float* channel = buffers[c];
    std::copy_backward(channel, channel + frames, channel + grown);
    std::fill_n(channel, m_framesBefore, 0.0f);
  }
  m_framesBefore = 0;
  block.frames = grown;
  block.SetLength(grown);
  return grown;
}

int TSilencePlugin::OnStopProcessing(FnCollectFlushedSamples collect, void* data)
{
  if (!IsOfflineQueue())
    return 0;
  // The silence in front is still owed when no block came through the pass.
  qint64 left = qint64(m_framesAfter) + m_framesBefore;
  m_framesBefore = m_framesAfter = 0;
  const int channels = m_outputChannels;
  if (left <= 0 || channels <= 0)
    return 0;
  std::vector<float> zeros(size_t(kPieceFrames) * size_t(channels), 0.0f);
  std::vector<float*> pointers;
  for (int c = 0; c < channels; ++c)
    pointers.push_back(zeros.data() + size_t(c) * kPieceFrames);
  while (left > 0) {
    const int piece = int(std::min<qint64>(left, kPieceFrames));
    if (collect)
      collect(data, pointers.data(), piece, channels);
    else // with the tail mark: a rendering writes it past the end of its range
      InjectSamples(pointers.data(), piece, channels, true);
    left -= piece;
  }
  return 0;
}

void TSilencePlugin::SetParameters(TRefOpcodes& parameters)
{
  TOpcodes* incoming = TOpcodes::From(&parameters);
  if (!incoming)
    return;
  // Every value, whatever the selection: they take effect at the next pass.
  Lock();
  for (int index : {TSilenceOpcodes::kStart, TSilenceOpcodes::kEnd})
    m_own.SetValue(index, incoming->GetValue(index));
  Unlock();
}

void TSilencePlugin::GetParameters(TRefOpcodes& parameters)
{
  TOpcodes* target = TOpcodes::From(&parameters);
  if (!target)
    return;
  Lock();
  target->SetValue(TSilenceOpcodes::kStart, m_own.StartMs());
  target->SetValue(TSilenceOpcodes::kEnd, m_own.EndMs());
  Unlock();
}
