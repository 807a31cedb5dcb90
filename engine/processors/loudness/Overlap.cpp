/*
 * Sends the blocks of both collecting paths, with and without output, through one Hop, which
 * chooses the warm-up or the steady step. Reset starts the warm-up again.
 */
#include "engine/processors/loudness/Overlap.h"

#include <algorithm>

Overlap::Overlap(int channels, int maxBlockSize, int windowLength, int overlap, double sampleRate)
    : Ols(channels, maxBlockSize, windowLength, overlap, sampleRate)
{
}

void Overlap::Reset()
{
  m_warmup = 0;
  m_warmingUp = true;
  Ols::Reset();
}

int Overlap::SetMode(int mode)
{
  Ols::SetMode(mode);
  // The base has just set the latency to one hop, so this has to follow its call; other modes keep
  // the base's 0.
  if (mode == 0)
    m_latency = m_overlap + m_hop;
  return 0;
}

void Overlap::Hop(const float* const* block)
{
  if (m_passThrough)
    return;
  if (m_warmingUp)
    WarmupHop(block);
  else
    SteadyHop(block);
}

void Overlap::OnBlock(const float* const* inputs, float* const*, int)
{
  Hop(inputs);
}

void Overlap::OnBlockInput(const float* const* inputs, int)
{
  Hop(inputs);
}

void Overlap::SteadyHop(const float* const* block)
{
  FillWindows(block);
  OnWindow(m_windows.GetBuffers(), m_overlap + m_hop);
  AdvanceHistory(block);
}

void Overlap::WarmupHop(const float* const* block)
{
  FillWindows(block);
  OnWindow(m_windows.GetBuffers(), m_hop + m_warmup);
  AdvanceHistory(block);
  // With V = 300 and H = 100 the count goes 100, 200, 300, so the fourth hop is the first steady
  // one.
  m_warmup += std::min(m_overlap, m_hop);
  if (m_warmup >= m_overlap)
    m_warmingUp = false;
}
