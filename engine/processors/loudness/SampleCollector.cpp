/*
 * Collects input into blocks of m_blockSize frames and calls the derived class for each full one.
 * m_fill is the position in the current input block and, when there is output, also in the output
 * block being played out. The buffers come from Prepare or from a SetChannels with a new count;
 * without them, or in a mode other than 0, the process calls return and leave the outputs
 * untouched.
 */
#include "engine/processors/loudness/SampleCollector.h"

#include "foundation/core/FastMemory.h"

#include <algorithm>

namespace DSP {

SampleCollector::SampleCollector(int channels, int maxBlockSize, int blockSize, int mode, double sampleRate)
    : Algo<double>(maxBlockSize, sampleRate), m_channels(channels), m_blockSize(blockSize), m_mode(mode)
{
}

int SampleCollector::SetChannels(int inputs, int outputs)
{
  if (inputs != outputs)
    return 1;
  if (inputs != m_channels) {
    FreeBuffers();
    m_channels = inputs;
    AllocateBuffers();
  }
  return 0;
}

bool SampleCollector::AllocateBuffers()
{
  // An Ols whose overlap is not below its window length has such a block size. Nothing is
  // allocated then, and IsCollecting stays false.
  if (m_channels <= 0 || m_blockSize <= 0)
    return false;
  m_inPlace.assign(size_t(m_channels), nullptr);
  return m_inBlocks.Resize(m_channels, m_blockSize, true) &&
         m_outBlocks.Resize(m_channels, m_blockSize, true);
}

void SampleCollector::FreeBuffers()
{
  m_inBlocks.Clear();
  m_outBlocks.Clear();
  m_fill = 0;
}

int SampleCollector::Prepare()
{
  FreeBuffers();
  AllocateBuffers();
  // SetMode is virtual, so a derived class sets its own latency here, as Overlap does.
  SetMode(m_mode);
  return 0;
}

int SampleCollector::Release()
{
  FreeBuffers();
  return 0;
}

int SampleCollector::SetMode(int mode)
{
  m_mode = mode;
  m_latency = mode == 0 ? m_blockSize : 0;
  return 0;
}

void SampleCollector::Reset()
{
  // Counts the channels of the buffers and not m_channels, so a Reset before the buffers exist
  // touches nothing.
  for (int c = 0; c < m_inBlocks.GetChannelCount(); ++c) {
    FastZeroEx(m_inBlocks[c], m_blockSize);
    FastZeroEx(m_outBlocks[c], m_blockSize);
  }
  m_fill = 0;
}

void SampleCollector::SetEngaged(bool engaged)
{
  if (!engaged)
    Reset();
  Algo<double>::SetEngaged(engaged);
}

bool SampleCollector::IsCollecting() const
{
  return m_mode == 0 && m_inBlocks.GetChannelCount() == m_channels && m_channels > 0;
}

void SampleCollector::ProcessBlock(const float* const* inputs, float* const* outputs, int frames)
{
  if (IsCollecting())
    CollectInOut(inputs, outputs, frames);
}

void SampleCollector::ProcessBlockInput(const float* const* inputs, int frames)
{
  if (IsCollecting())
    CollectIn(inputs, frames);
}

void SampleCollector::CollectInOut(const float* const* inputs, float* const* outputs, int frames)
{
  int done = 0;
  while (frames - done > 0) {
    // With blocks of 100 and 70 frames already gathered, 250 frames are taken as 30, 100, 100 and
    // 20, which leaves m_fill at 20.
    const int n = std::min(frames - done, m_blockSize - m_fill);
    for (int c = 0; c < m_channels; ++c) {
      // The input is saved before the output is written over it, so a channel's input and output
      // may be the same buffer.
      FastCopyEx(m_inBlocks[c] + m_fill, inputs[c] + done, n);
      FastCopyEx(outputs[c] + done, m_outBlocks[c] + m_fill, n);
    }
    done += n;
    m_fill += n;
    if (m_fill == m_blockSize) {
      // Cleared before the call, so GetFillPosition already returns 0 inside OnBlock.
      m_fill = 0;
      OnBlock(m_inBlocks.GetBuffers(), m_outBlocks.GetBuffers(), m_blockSize);
    }
  }
}

void SampleCollector::CollectIn(const float* const* inputs, int frames)
{
  int done = 0;
  while (frames - done > 0) {
    // A whole block of the input is handed on where it lies: the blocks
    // are only read, so they need no copy.
    if (m_fill == 0 && frames - done >= m_blockSize) {
      // Only possible with no partial block waiting, or frames would be handed on out of order.
      // The pointers lead into the caller's input, so OnBlockInput must not keep them after it
      // returns.
      for (int c = 0; c < m_channels; ++c)
        m_inPlace[size_t(c)] = inputs[c] + done;
      OnBlockInput(m_inPlace.data(), m_blockSize);
      done += m_blockSize;
      continue;
    }
    const int n = std::min(frames - done, m_blockSize - m_fill);
    for (int c = 0; c < m_channels; ++c)
      FastCopyEx(m_inBlocks[c] + m_fill, inputs[c] + done, n);
    done += n;
    m_fill += n;
    if (m_fill == m_blockSize) {
      m_fill = 0;
      OnBlockInput(m_inBlocks.GetBuffers(), m_blockSize);
    }
  }
}

} // namespace DSP
