/*
 * Keeps a block's sizes and buffer pointers in step with the two channel sets that own the memory.
 * The pointers are borrowed: Resize fetches them again and Release clears them, so callers must
 * not hold on to them across either call.
 */
#include "engine/processing/TAudioBlockBuffer.h"

#include <algorithm>

TAudioBlockBuffer::TAudioBlockBuffer(int rate, int frameCapacity, int channelCount, int bufferMode)
    : channels(channelCount), outputChannels(channelCount), frames(frameCapacity), length(frameCapacity),
      capacity(frameCapacity), sampleRate(rate), mode(bufferMode)
{
  std::fill(std::begin(factors), std::end(factors), 1.0f);
  if (mode == kNoBuffers)
    return;
  if (!m_inputSet.Resize(channels, capacity, true) ||
      (mode == kSeparateOutput && !m_outputSet.Resize(channels, capacity, true))) {
    // Without memory the block holds no frames, so no element writes into it.
    Release();
    return;
  }
  inputs = m_inputSet.GetBuffers();
  if (mode == kSeparateOutput)
    outputs = m_outputSet.GetBuffers();
}

bool TAudioBlockBuffer::SetLength(int count)
{
  if (count > capacity || count < 0)
    return false;
  // With a capacity of 1024, 512 is accepted but 1025 and -1 are refused. In the other modes only
  // length changes and frames stays.
  length = count;
  if (mode == kInPlace)
    frames = count;
  return true;
}

bool TAudioBlockBuffer::Resize(int count, int channelCount)
{
  if (mode == kNoBuffers)
    return false;
  // A block of 2 channels asked for 1 keeps 2; asked for 6, it gets 6.
  const int newChannels = std::max(channels, channelCount);
  if (!m_inputSet.Resize(newChannels, count) ||
      (mode == kSeparateOutput && !m_outputSet.Resize(newChannels, count)))
    return false;
  channels = outputChannels = newChannels;
  inputs = m_inputSet.GetBuffers();
  outputs = mode == kSeparateOutput ? m_outputSet.GetBuffers() : nullptr;
  capacity = count;
  return true;
}

void TAudioBlockBuffer::Release()
{
  m_inputSet.Clear();
  m_outputSet.Clear();
  inputs = outputs = nullptr;
  mode = kNoBuffers;
  capacity = length = frames = 0;
}
