/*
 * Puts the last V frames in front of every block of H frames that the base class collects, and
 * lets a derived class work on that window in place. The base's block size is the hop, so each
 * full block makes one window. The history buffers follow the base's through the AllocateBuffers
 * and FreeBuffers overrides.
 */
#include "engine/processors/loudness/Ols.h"

#include "foundation/core/FastMemory.h"

#include <algorithm>

Ols::Ols(int channels, int maxBlockSize, int windowLength, int overlap, double sampleRate)
    : DSP::SampleCollector(channels, maxBlockSize, windowLength - overlap, 0, sampleRate), m_overlap(overlap),
      m_hop(windowLength - overlap)
{
}

bool Ols::AllocateBuffers()
{
  const bool blocks = DSP::SampleCollector::AllocateBuffers();
  if (!blocks || m_overlap < 0)
    return false;
  // One frame of history is kept even for an overlap of 0, so that the buffer is never empty.
  return m_history.Resize(m_channels, std::max(m_overlap, 1), true) &&
         m_windows.Resize(m_channels, m_overlap + m_hop, true);
}

void Ols::FreeBuffers()
{
  DSP::SampleCollector::FreeBuffers();
  m_history.Clear();
  m_windows.Clear();
}

int Ols::Prepare()
{
  DSP::SampleCollector::Prepare();
  // Preparing ends pass-through, so SetPassThrough has to be called afterwards.
  m_passThrough = 0;
  return 0;
}

int Ols::Release()
{
  return DSP::SampleCollector::Release();
}

void Ols::Reset()
{
  DSP::SampleCollector::Reset();
  for (int c = 0; c < m_history.GetChannelCount(); ++c) {
    FastZeroEx(m_history[c], m_overlap);
    FastZeroEx(m_windows[c], m_overlap + m_hop);
  }
}

void Ols::SetEngaged(bool engaged)
{
  if (!engaged)
    Reset();
  Algo<double>::SetEngaged(engaged);
}

void Ols::FillWindows(const float* const* block)
{
  for (int c = 0; c < m_channels; ++c) {
    FastCopyEx(m_windows[c], m_history[c], m_overlap);
    FastCopyEx(m_windows[c] + m_overlap, block[c], m_hop);
  }
}

void Ols::AdvanceHistory(const float* const* block)
{
  // With V = 6 and H = 2, four old frames are kept and both new ones taken. With V = 2 and H = 6,
  // nothing is kept and the block's first four frames are skipped.
  const int keep = std::max(0, m_overlap - m_hop);
  const int take = std::min(m_overlap, m_hop);
  const int skip = std::max(0, m_hop - m_overlap);
  for (int c = 0; c < m_channels; ++c) {
    // A move and not a copy, as source and target overlap when more than H frames are kept.
    FastMoveEx(m_history[c], m_history[c] + m_hop, keep);
    FastCopyEx(m_history[c] + keep, block[c] + skip, take);
  }
}

void Ols::OnBlock(const float* const* inputs, float* const* outputs, int frames)
{
  if (m_passThrough) {
    for (int c = 0; c < m_channels; ++c)
      FastCopyEx(outputs[c], inputs[c], frames);
    return;
  }
  // The window needs the old history, so it is filled before the history advances. The history
  // takes its frames from the input, so OnWindow's changes never reach later windows.
  FillWindows(inputs);
  AdvanceHistory(inputs);
  OnWindow(m_windows.GetBuffers(), m_overlap + m_hop);
  for (int c = 0; c < m_channels; ++c)
    FastCopyEx(outputs[c], m_windows[c] + m_overlap, m_hop);
}
