/*
 * Upsamples one channel with a windowed sinc filter. Prepare computes the kernel and sets up the
 * Fir and the output buffer; ProcessBlockInput filters a block into that buffer, and ProcessBlock
 * copies it out. Before Prepare or after Release nothing is filtered.
 */
#include "engine/processors/loudness/UpsamplerSinc.h"

#include "foundation/core/FastMemory.h"

#include <algorithm>
#include <cmath>

UpsamplerSinc::UpsamplerSinc(int maxBlockSize, double sampleRate, float factor)
    : DSP::Algo<double>(maxBlockSize, sampleRate), m_factorAsGiven(std::max(factor, 1.0f)),
      m_factor(int(m_factorAsGiven))
{
}

int UpsamplerSinc::Prepare()
{
  // π and 2π are taken as the meter always had them.
  const double pi = 3.14159265358;
  const int count = int(20 * m_factorAsGiven);
  m_kernel.assign(count + 1, 0.0f);
  m_centre = int(count * 0.5);
  m_kernel[m_centre] = 1;
  double x = 0;
  for (int k = 1; k <= count - m_centre; ++k) {
    x += 1.0 / m_factorAsGiven;
    const float h = float(std::sin(pi * x) / (pi * x));
    m_kernel[m_centre + k] = h;
    // An odd count has one tap more after the centre than before it: count 45 puts the centre at
    // 22, and k = 23 would reach index -1.
    if (m_centre - k >= 0)
      m_kernel[m_centre - k] = h;
  }
  // A Blackman window, 0 at both ends and 1 in the middle, so the cut-off sinc fades out.
  const float b = 6.28318530716f / float(std::max(count, 1));
  for (int j = 0; j <= count; ++j)
    m_kernel[j] *= 0.42f - 0.5f * std::cos(b * float(j)) + 0.08f * std::cos(2 * b * float(j));

  const int length = int(m_maxBlockSize * m_factorAsGiven);
  m_fir = std::make_unique<Fir>(length, count + 1, m_kernel.data(), m_sampleRate * m_factorAsGiven, m_factor);
  m_output.assign(std::max(length, 0), 0.0f);
  m_phase = 0;
  return 0;
}

int UpsamplerSinc::Release()
{
  m_fir.reset();
  m_output.clear();
  return 0;
}

void UpsamplerSinc::Reset()
{
  m_phase = 0;
  if (m_fir)
    m_fir->Reset();
}

void UpsamplerSinc::SetEngaged(bool engaged)
{
  if (!engaged)
    Reset();
  DSP::Algo<double>::SetEngaged(engaged);
}

// The result lies in the object's own buffer, overwritten by the next call. Frames beyond the
// maximum block size are dropped, so longer blocks must be split first.
const float* UpsamplerSinc::ProcessBlockInput(const float* input, int frames)
{
  const int n = std::clamp(frames, 0, m_maxBlockSize);
  if (m_fir && n > 0) {
    // The zero-stuffed run (input sample k at k × F) filtered without
    // multiplying the zeros; whole factors keep the phase at 0.
    m_fir->Interpolate(input, m_output.data(), n);
  }
  return m_output.data();
}

void UpsamplerSinc::ProcessBlock(const float* const* inputs, float* const* outputs, int frames)
{
  const int n = std::clamp(frames, 0, m_maxBlockSize);
  FastCopyEx(outputs[0], ProcessBlockInput(inputs[0], n), qint64(n) * m_factor);
}
