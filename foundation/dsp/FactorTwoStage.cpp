#include "foundation/dsp/FactorTwoStage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

int TransformSize(int filterLength)
{
  // About four times the filter: most of each transform is new output.
  int size = 64;
  while (size < 4 * filterLength)
    size *= 2;
  return size;
}

} // namespace

TFactorTwoStage::TFactorTwoStage(int channels, bool doubling, const std::vector<double>& filter)
    : m_channels(channels), m_doubling(doubling), m_size(TransformSize(int(filter.size()))),
      m_hop(m_size - int(filter.size()) + 1), m_delay(int(filter.size()) / 2), m_fft(m_size / 2)
{
  m_inSize = doubling ? m_size / 2 : m_size;
  m_inHop = doubling ? m_hop / 2 : m_hop;
  // Doubling puts a zero between input frames, which halves the level; the
  // unscaled inverse transform gains the transform length.
  const double scale = (doubling ? 2.0 : 1.0) / m_size;
  std::vector<double> re(size_t(m_size), 0.0), im(size_t(m_size), 0.0);
  TComplexFft full(m_size);
  for (size_t k = 0; k < filter.size(); ++k)
    re[k] = filter[k] * scale;
  full.Forward(re.data(), im.data());
  const int half = m_size / 2;
  // The odd frames' turn: forward for halving (they enter the transform),
  // backward for doubling (they leave the inverse).
  const double turn = (doubling ? 2.0 : -2.0) * std::numbers::pi / m_size;
  for (int k = 0; k < half; ++k) {
    m_evenRe.push_back(re[size_t(k)] + re[size_t(k + half)]);
    m_evenIm.push_back(im[size_t(k)] + im[size_t(k + half)]);
    const double dr = re[size_t(k)] - re[size_t(k + half)], di = im[size_t(k)] - im[size_t(k + half)];
    const double c = std::cos(turn * k), s = std::sin(turn * k);
    m_oddRe.push_back(dr * c - di * s);
    m_oddIm.push_back(dr * s + di * c);
  }
  m_re.assign(size_t(m_size), 0.0);
  m_im.assign(size_t(m_size), 0.0);
  // The first segment reaches back before the first frame by the filter's
  // half length: silence there.
  const int before = doubling ? m_delay / 2 : m_delay;
  m_in.assign(size_t(channels), std::vector<float>(size_t(before), 0.0f));
  m_inBase = -before;
  m_out.assign(size_t(channels), {});
}

int TFactorTwoStage::InputForNextSegment() const
{
  return std::max(0, m_inSize - int(m_in[0].size()));
}

void TFactorTwoStage::Push(const float* const* input, int offset, int count)
{
  while (count > 0) {
    const int part = std::min(count, std::max(1, InputForNextSegment()));
    for (int c = 0; c < m_channels; ++c)
      m_in[size_t(c)].insert(m_in[size_t(c)].end(), input[c] + offset, input[c] + offset + part);
    offset += part;
    count -= part;
    if (InputForNextSegment() == 0)
      Segment();
  }
}

void TFactorTwoStage::Finish(int64_t frames)
{
  while (m_made < frames) {
    const int missing = InputForNextSegment();
    for (auto& channel : m_in)
      channel.insert(channel.end(), size_t(missing), 0.0f);
    Segment();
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

void TFactorTwoStage::Segment()
{
  const int outHop = m_doubling ? m_hop : m_hop / 2;
  const int half = m_size / 2;
  double* re = m_re.data();
  double* im = m_im.data();
  double* oddRe = re + half;
  double* oddIm = im + half;
  for (int c = 0; c < m_channels; c += 2) {
    const bool pair = c + 1 < m_channels;
    const float* a = m_in[size_t(c)].data();
    const float* b = pair ? m_in[size_t(c) + 1].data() : nullptr;
    if (m_doubling) {
      // The input with zeros between its frames has the input's spectrum
      // twice over; its filtered even and odd frames are two half-length
      // inverses of it.
      for (int k = 0; k < half; ++k) {
        re[k] = a[k];
        im[k] = b ? b[k] : 0.0;
      }
      m_fft.Forward(re, im);
      for (int k = 0; k < half; ++k) {
        const double xr = re[k], xi = im[k];
        re[k] = xr * m_evenRe[size_t(k)] - xi * m_evenIm[size_t(k)];
        im[k] = xr * m_evenIm[size_t(k)] + xi * m_evenRe[size_t(k)];
        oddRe[k] = xr * m_oddRe[size_t(k)] - xi * m_oddIm[size_t(k)];
        oddIm[k] = xr * m_oddIm[size_t(k)] + xi * m_oddRe[size_t(k)];
      }
      m_fft.Inverse(re, im);
      m_fft.Inverse(oddRe, oddIm);
    } else {
      // The even and the odd input frames, transformed apart; keeping
      // every other output frame needs only the first half of the product.
      for (int k = 0; k < half; ++k) {
        re[k] = a[2 * k];
        oddRe[k] = a[2 * k + 1];
        im[k] = b ? b[2 * k] : 0.0;
        oddIm[k] = b ? b[2 * k + 1] : 0.0;
      }
      m_fft.Forward(re, im);
      m_fft.Forward(oddRe, oddIm);
      for (int k = 0; k < half; ++k) {
        const double er = re[k], ei = im[k], orr = oddRe[k], oi = oddIm[k];
        re[k] = er * m_evenRe[size_t(k)] - ei * m_evenIm[size_t(k)] + orr * m_oddRe[size_t(k)] -
                oi * m_oddIm[size_t(k)];
        im[k] = er * m_evenIm[size_t(k)] + ei * m_evenRe[size_t(k)] + orr * m_oddIm[size_t(k)] +
                oi * m_oddRe[size_t(k)];
      }
      m_fft.Inverse(re, im);
    }
    // The first valid output of the circular convolution, shifted by the
    // filter's centre so that there is no delay: frame 2·delay + m of the
    // doubled segment (even ones first in the buffer, odd ones after), or
    // frame delay + m of the halved one.
    auto& outA = m_out[size_t(c)];
    const size_t at = outA.size();
    outA.resize(at + size_t(outHop));
    if (pair)
      m_out[size_t(c) + 1].resize(at + size_t(outHop));
    float* ya = outA.data() + at;
    float* yb = pair ? m_out[size_t(c) + 1].data() + at : nullptr;
    if (m_doubling) {
      for (int k = 0; k < outHop / 2; ++k) {
        ya[2 * k] = float(re[m_delay + k]);
        ya[2 * k + 1] = float(oddRe[m_delay + k]);
      }
      if (yb)
        for (int k = 0; k < outHop / 2; ++k) {
          yb[2 * k] = float(im[m_delay + k]);
          yb[2 * k + 1] = float(oddIm[m_delay + k]);
        }
    } else {
      for (int k = 0; k < outHop; ++k)
        ya[k] = float(re[m_delay + k]);
      if (yb)
        for (int k = 0; k < outHop; ++k)
          yb[k] = float(im[m_delay + k]);
    }
  }
  m_made += outHop;
  for (auto& channel : m_in)
    channel.erase(channel.begin(), channel.begin() + m_inHop);
  m_inBase += m_inHop;
}
