#include "foundation/dsp/FactorTwoStage.h"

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

} // namespace

TFactorTwoStage::TFactorTwoStage(int channels, bool doubling, const std::vector<double>& filter)
    : m_channels(channels), m_doubling(doubling), m_size(TransformSize(int(filter.size()))),
      m_hop(m_size - int(filter.size()) + 1), m_delay(int(filter.size()) / 2),
      m_forward(doubling ? m_size / 2 : m_size), m_inverse(doubling ? m_size : m_size / 2)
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
  m_filterRe = std::move(re);
  m_filterIm = std::move(im);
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
  for (int c = 0; c < m_channels; c += 2) {
    const bool pair = c + 1 < m_channels;
    const float* a = m_in[size_t(c)].data();
    const float* b = pair ? m_in[size_t(c) + 1].data() : nullptr;
    double* re = m_re.data();
    double* im = m_im.data();
    const int n = m_forward.Size();
    for (int k = 0; k < n; ++k) {
      re[k] = a[k];
      im[k] = b ? b[k] : 0.0;
    }
    m_forward.Forward(re, im);
    const double* hr = m_filterRe.data();
    const double* hi = m_filterIm.data();
    if (m_doubling) {
      // The spectrum of the input with zeros between its frames is the
      // input's spectrum twice over.
      const int half = m_size / 2;
      for (int k = m_size - 1; k >= 0; --k) {
        const double xr = re[k & (half - 1)], xi = im[k & (half - 1)];
        re[k] = xr * hr[k] - xi * hi[k];
        im[k] = xr * hi[k] + xi * hr[k];
      }
    } else {
      // Keeping every other output frame folds the spectrum onto its first half.
      const int half = m_size / 2;
      for (int k = 0; k < half; ++k) {
        const double lr = re[k] * hr[k] - im[k] * hi[k], li = re[k] * hi[k] + im[k] * hr[k];
        const int u = k + half;
        const double ur = re[u] * hr[u] - im[u] * hi[u], ui = re[u] * hi[u] + im[u] * hr[u];
        re[k] = lr + ur;
        im[k] = li + ui;
      }
    }
    m_inverse.Inverse(re, im);
    // The first valid output of the circular convolution, shifted by the
    // filter's centre so that there is no delay.
    const int first = m_doubling ? 2 * m_delay : m_delay;
    auto& outA = m_out[size_t(c)];
    const size_t at = outA.size();
    outA.resize(at + size_t(outHop));
    for (int k = 0; k < outHop; ++k)
      outA[at + size_t(k)] = float(re[first + k]);
    if (pair) {
      auto& outB = m_out[size_t(c) + 1];
      outB.resize(at + size_t(outHop));
      for (int k = 0; k < outHop; ++k)
        outB[at + size_t(k)] = float(im[first + k]);
    }
  }
  m_made += outHop;
  for (auto& channel : m_in)
    channel.erase(channel.begin(), channel.begin() + m_inHop);
  m_inBase += m_inHop;
}
