#include "foundation/dsp/FirFilter.h"

#include <algorithm>
#include <cstring>

TFirState::TFirState(const float* taps, int count, int maxBlock, int factor)
    : m_taps(taps, taps + std::max(count, 0)), m_maxBlock(std::max(maxBlock, 0)),
      m_factor(std::max(factor, 1))
{
  if (m_taps.empty())
    m_taps.push_back(0.0f);
  const int tapCount = int(m_taps.size());
  if (m_factor == 1) {
    m_history = tapCount - 1;
  } else {
    // Output phase p (of each group of `factor` outputs) sees only the taps
    // p, p + factor, p + 2 factor ... over the input samples.
    m_phases.resize(m_factor);
    for (int p = 0; p < m_factor; ++p)
      for (int j = p; j < tapCount; j += m_factor)
        m_phases[p].push_back(m_taps[j]);
    m_history = int(m_phases[0].size()) - 1;
    m_phaseOut.resize(m_maxBlock);
  }
  m_line.assign(m_history + m_maxBlock, 0.0f);
}

void TFirState::Clear()
{
  std::fill(m_line.begin(), m_line.end(), 0.0f);
}

void TFirState::Filter(const float* in, float* out, int n)
{
  n = std::min(n, m_maxBlock);
  if (n <= 0)
    return;
  float* const line = m_line.data();
  std::memcpy(line + m_history, in, sizeof(float) * n);
  // Tap by tap over the whole block, so that the inner loop runs over
  // independent outputs and vectorises.
  float* const y = out;
  const float* const x = line + m_history;
  std::fill(y, y + n, 0.0f);
  for (int j = 0; j < int(m_taps.size()); ++j) {
    const float h = m_taps[j];
    const float* const xs = x - j;
    for (int i = 0; i < n; ++i)
      y[i] += h * xs[i];
  }
  std::memmove(line, line + n, sizeof(float) * m_history);
}

void TFirState::Interpolate(const float* in, float* out, int n)
{
  if (m_factor == 1) {
    Filter(in, out, n);
    return;
  }
  n = std::min(n, m_maxBlock);
  if (n <= 0)
    return;
  float* const line = m_line.data();
  std::memcpy(line + m_history, in, sizeof(float) * n);
  const float* const x = line + m_history;
  float* const y = m_phaseOut.data();
  for (int p = 0; p < m_factor; ++p) {
    const std::vector<float>& taps = m_phases[p];
    std::fill(y, y + n, 0.0f);
    for (int i = 0; i < int(taps.size()); ++i) {
      const float h = taps[i];
      const float* const xs = x - i;
      for (int k = 0; k < n; ++k)
        y[k] += h * xs[k];
    }
    for (int k = 0; k < n; ++k)
      out[k * m_factor + p] = y[k];
  }
  std::memmove(line, line + n, sizeof(float) * m_history);
}
