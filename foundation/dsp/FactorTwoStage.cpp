#include "foundation/dsp/FactorTwoStage.h"

#include "foundation/dsp/VectorUnits.h"

#include <algorithm>

namespace {

int TransformSize(int filterLength)
{
  // About four times the filter: most of each transform is new output.
  int size = 64;
  while (size < 4 * filterLength)
    size *= 2;
  return size;
}

// The loops below run in an AVX2 build or a portable one, chosen at run
// time. Not through target_clones: its resolvers run while the program is
// being loaded, before a sanitizer's runtime is ready, and crash it.
#define SONMIRA_LOOP inline __attribute__((always_inline))

template <auto Loop, class... TArgs> __attribute__((target("avx2"))) void RunWithAvx2(TArgs... args)
{
  Loop(args...);
}

template <auto Loop, class... TArgs> void Run(TArgs... args)
{
  if (UseAvx2())
    RunWithAvx2<Loop>(args...);
  else
    Loop(args...);
}

// The doubled input's spectrum x times the even and the odd filters.
SONMIRA_LOOP void MultiplyTwiceLoop(double* __restrict re, double* __restrict im, double* __restrict oddRe,
                                    double* __restrict oddIm, const double* __restrict er,
                                    const double* __restrict ei, const double* __restrict orr,
                                    const double* __restrict oi, int n)
{
  for (int k = 0; k < n; ++k) {
    const double xr = re[k], xi = im[k];
    re[k] = xr * er[k] - xi * ei[k];
    im[k] = xr * ei[k] + xi * er[k];
    oddRe[k] = xr * orr[k] - xi * oi[k];
    oddIm[k] = xr * oi[k] + xi * orr[k];
  }
}

// The even frames' spectrum times the even filter plus the odd frames'
// times the odd filter.
SONMIRA_LOOP void MultiplyAndAddLoop(double* __restrict re, double* __restrict im,
                                     const double* __restrict oddRe, const double* __restrict oddIm,
                                     const double* __restrict er, const double* __restrict ei,
                                     const double* __restrict orr, const double* __restrict oi, int n)
{
  for (int k = 0; k < n; ++k) {
    const double a = re[k], b = im[k], c = oddRe[k], d = oddIm[k];
    re[k] = a * er[k] - b * ei[k] + c * orr[k] - d * oi[k];
    im[k] = a * ei[k] + b * er[k] + c * oi[k] + d * orr[k];
  }
}

SONMIRA_LOOP void SplitLoop(const double* __restrict from, double* __restrict even, double* __restrict odd,
                            int n)
{
  for (int k = 0; k < n; ++k) {
    even[k] = from[2 * k];
    odd[k] = from[2 * k + 1];
  }
}

SONMIRA_LOOP void JoinLoop(const double* __restrict even, const double* __restrict odd, double* __restrict to,
                           int n)
{
  for (int k = 0; k < n; ++k) {
    to[2 * k] = even[k];
    to[2 * k + 1] = odd[k];
  }
}

} // namespace

TFactorTwoStage::TFactorTwoStage(int channels, bool doubling, const std::vector<double>& filter,
                                 bool packLone)
    : m_channels(channels), m_doubling(doubling), m_size(TransformSize(int(filter.size()))),
      m_hop(m_size - int(filter.size()) + 1), m_delay(int(filter.size()) / 2), m_fft(m_size / 2)
{
  m_inHop = doubling ? m_hop / 2 : m_hop;
  m_outHop = doubling ? m_hop : m_hop / 2;
  m_segments = packLone && channels % 2 == 1 ? 2 : 1;
  m_inSize = (doubling ? m_size / 2 : m_size) + (m_segments - 1) * m_inHop;
  // Doubling puts a zero between input frames, which halves the level; the
  // unscaled inverse transform gains the transform length.
  const double scale = (doubling ? 2.0 : 1.0) / m_size;
  // With H the filter's spectrum at the full length n, the even frames see
  // H[k] + H[k + n/2], the spectrum of the even taps (twice), and the odd
  // frames (H[k] − H[k + n/2]) turned by k/n of a turn, that of the odd
  // taps moved by one frame: back for doubling, on for halving. Made by the
  // same transform, they are in its order.
  const int half = m_size / 2;
  m_evenRe.assign(size_t(half), 0.0);
  m_evenIm.assign(size_t(half), 0.0);
  m_oddRe.assign(size_t(half), 0.0);
  m_oddIm.assign(size_t(half), 0.0);
  for (size_t t = 0; t < filter.size(); ++t) {
    const double tap = 2.0 * scale * filter[t];
    if (t % 2 == 0)
      m_evenRe[t / 2] = tap;
    else if (doubling)
      m_oddRe[t / 2] = tap;
    else
      m_oddRe[(t + 1) / 2] = tap;
  }
  m_fft.Forward(m_evenRe.data(), m_evenIm.data());
  m_fft.Forward(m_oddRe.data(), m_oddIm.data());
  m_re.assign(size_t(m_size), 0.0);
  m_im.assign(size_t(m_size), 0.0);
  // The first segment reaches back before the first frame by the filter's
  // half length: silence there.
  const int before = doubling ? m_delay / 2 : m_delay;
  m_in.assign(size_t(channels), std::vector<double>(size_t(before), 0.0));
  m_inBase = -before;
  m_out.assign(size_t(channels), {});
}

int TFactorTwoStage::InputForNextSegment() const
{
  return std::max(0, m_inSize - int(m_in[0].size()));
}

void TFactorTwoStage::Push(const float* const* input, int offset, int count)
{
  PushSamples(input, offset, count);
}

void TFactorTwoStage::Push(const double* const* input, int offset, int count)
{
  PushSamples(input, offset, count);
}

template <class TSample> void TFactorTwoStage::PushSamples(const TSample* const* input, int offset, int count)
{
  while (count > 0) {
    const int part = std::min(count, std::max(1, InputForNextSegment()));
    for (int c = 0; c < m_channels; ++c)
      m_in[size_t(c)].insert(m_in[size_t(c)].end(), input[c] + offset, input[c] + offset + part);
    offset += part;
    count -= part;
    if (InputForNextSegment() == 0)
      Segments();
  }
}

void TFactorTwoStage::Finish(int64_t frames)
{
  while (m_made < frames) {
    const int missing = InputForNextSegment();
    for (auto& channel : m_in)
      channel.insert(channel.end(), size_t(missing), 0.0);
    Segments();
  }
}

void TFactorTwoStage::Take(int frames)
{
  m_read += size_t(frames);
  if (m_read >= 16384 || m_read == m_out[0].size()) {
    for (auto& channel : m_out)
      channel.erase(channel.begin(), channel.begin() + long(m_read));
    m_read = 0;
  }
}

void TFactorTwoStage::Segments()
{
  const size_t at = m_out[0].size();
  const size_t made = size_t(m_segments) * size_t(m_outHop);
  for (auto& channel : m_out)
    channel.resize(at + made);
  for (int c = 0; c < m_channels; c += 2) {
    const double* a = m_in[size_t(c)].data();
    double* ya = m_out[size_t(c)].data() + at;
    if (c + 1 == m_channels && m_segments == 2) {
      Filter(a, a + m_inHop, ya, ya + m_outHop);
      continue;
    }
    const double* b = c + 1 < m_channels ? m_in[size_t(c) + 1].data() : nullptr;
    double* yb = b ? m_out[size_t(c) + 1].data() + at : nullptr;
    for (int s = 0; s < m_segments; ++s)
      Filter(a + s * m_inHop, b ? b + s * m_inHop : nullptr, ya + s * m_outHop,
             yb ? yb + s * m_outHop : nullptr);
  }
  m_made += int64_t(made);
  for (auto& channel : m_in)
    channel.erase(channel.begin(), channel.begin() + m_segments * m_inHop);
  m_inBase += m_segments * m_inHop;
}

void TFactorTwoStage::Filter(const double* a, const double* b, double* ya, double* yb)
{
  const int half = m_size / 2;
  double* re = m_re.data();
  double* im = m_im.data();
  double* oddRe = re + half;
  double* oddIm = im + half;
  if (m_doubling) {
    // The input with zeros between its frames has the input's spectrum
    // twice over; its filtered even and odd frames are two half-length
    // inverses of it.
    std::copy_n(a, half, re);
    if (b)
      std::copy_n(b, half, im);
    else
      std::fill_n(im, half, 0.0);
    m_fft.Forward(re, im);
    Run<MultiplyTwiceLoop>(re, im, oddRe, oddIm, m_evenRe.data(), m_evenIm.data(), m_oddRe.data(),
                           m_oddIm.data(), half);
    m_fft.Inverse(re, im);
    m_fft.Inverse(oddRe, oddIm);
  } else {
    // The even and the odd input frames, transformed apart; keeping
    // every other output frame needs only the first half of the product.
    Run<SplitLoop>(a, re, oddRe, half);
    if (b) {
      Run<SplitLoop>(b, im, oddIm, half);
    } else {
      std::fill_n(im, half, 0.0);
      std::fill_n(oddIm, half, 0.0);
    }
    m_fft.Forward(re, im);
    m_fft.Forward(oddRe, oddIm);
    Run<MultiplyAndAddLoop>(re, im, oddRe, oddIm, m_evenRe.data(), m_evenIm.data(), m_oddRe.data(),
                            m_oddIm.data(), half);
    m_fft.Inverse(re, im);
  }
  // The first valid output of the circular convolution, shifted by the
  // filter's centre so that there is no delay: frame 2·delay + m of the
  // doubled segment (even ones first in the buffer, odd ones after), or
  // frame delay + m of the halved one.
  if (m_doubling) {
    Run<JoinLoop>(re + m_delay, oddRe + m_delay, ya, m_outHop / 2);
    if (yb)
      Run<JoinLoop>(im + m_delay, oddIm + m_delay, yb, m_outHop / 2);
  } else {
    std::copy_n(re + m_delay, m_outHop, ya);
    if (yb)
      std::copy_n(im + m_delay, m_outHop, yb);
  }
}
