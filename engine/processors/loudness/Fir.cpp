#include "engine/processors/loudness/Fir.h"

#include "foundation/core/FastMemory.h"

#include <algorithm>

Fir::Fir(int bufferLength, int tapCount, const float* taps, double sampleRate, int factor)
    : DSP::Algo<double>(bufferLength, sampleRate), m_bufferLength(std::max(bufferLength, 0)),
      m_tapCount(tapCount), m_factor(std::max(factor, 1)), m_output(m_bufferLength)
{
  if (taps) {
    m_state = std::make_unique<TFirState>(
        taps, tapCount, m_factor == 1 ? m_bufferLength : m_bufferLength / m_factor, m_factor);
    m_state->Clear();
  }
}

void Fir::SetEngaged(bool engaged)
{
  DSP::Algo<double>::SetEngaged(engaged);
  Reset();
}

void Fir::Reset()
{
  if (m_state)
    m_state->Clear();
}

void Fir::Filter(const float* in, float* out, int n)
{
  n = std::min(n, m_bufferLength);
  if (!m_state || n <= 0)
    return;
  m_state->Filter(in, m_output.data(), n);
  FastCopyEx(out, m_output.data(), n);
}

void Fir::Interpolate(const float* in, float* out, int n)
{
  n = std::min(n, m_bufferLength / m_factor);
  if (!m_state || n <= 0)
    return;
  // Straight into the caller's run: the state takes its input into its own
  // history first, so the run may even hold the input.
  m_state->Interpolate(in, out, n);
}
