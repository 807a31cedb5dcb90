#include "engine/processors/builtin/IirButterworthSynthese.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IirButterworthSynthese::IirButterworthSynthese(int channels, int type, int order, double sampleRate,
                                               double firstEdge, double secondEdge)
    : m_channels(std::max(0, channels)), m_type(type), m_order(order <= 0 ? 2 : order + (order & 1)),
      m_rate(sampleRate), m_low(firstEdge), m_high(secondEdge)
{
  m_sections.resize(std::size_t(m_order / 2));
  m_states.resize(std::size_t(m_channels) * m_sections.size());
  Design();
}

void IirButterworthSynthese::Design()
{
  if (m_type != kBandPass || m_rate <= 0)
    return;
  if (m_low > m_high)
    std::swap(m_low, m_high);
  const double nyquist = m_rate / 2;
  // At or above half the rate the pre-warped edge has no finite value: keep
  // both edges under it (at 6000 Hz and below the 3000 Hz edge reaches it).
  if (m_high >= nyquist)
    m_high = 0.99 * nyquist;
  if (m_low < 0)
    m_low = 1;
  if (m_low >= m_high)
    m_low = 0.5 * m_high;
  const double p = std::tan(M_PI * m_low / m_rate);
  const double w = std::tan(M_PI * m_high / m_rate);
  const double bw = w - p;
  const double centre = w * p; // the squared centre
  const int n = m_order;
  for (int k = 1; k <= n / 2; ++k) {
    const double ak = -2.0 * std::cos((n + 2.0 * k - 1.0) * M_PI / (2.0 * n));
    // 1 / (s^2 + ak s + 1) with s -> (s^2 + c) / (bw s), times (bw s)^2:
    // bw^2 s^2 / (s^4 + ak bw s^3 + (2c + bw^2) s^2 + ak bw c s + c^2).
    const double d4 = 1, d3 = ak * bw, d2 = 2 * centre + bw * bw, d1 = ak * bw * centre, d0 = centre * centre;
    const double n2 = bw * bw;
    // s = (1 - z^-1) / (1 + z^-1), multiplied through by (1 + z^-1)^4: s^j
    // becomes (1 - z^-1)^j (1 + z^-1)^(4 - j).
    const auto polynomial = [](int j) {
      std::array<double, 5> r{1, 0, 0, 0, 0};
      for (int m = 0; m < 4; ++m) {
        const double sign = m < j ? -1.0 : 1.0;
        for (int i = 4; i >= 1; --i)
          r[size_t(i)] += sign * r[size_t(i - 1)];
      }
      return r;
    };
    const double den[5] = {d0, d1, d2, d3, d4};
    std::array<double, 5> a{}, b{};
    for (int j = 0; j <= 4; ++j) {
      const std::array<double, 5> term = polynomial(j);
      for (int i = 0; i <= 4; ++i) {
        a[size_t(i)] += den[j] * term[size_t(i)];
        if (j == 2)
          b[size_t(i)] += n2 * term[size_t(i)];
      }
    }
    TSection& section = m_sections[size_t(k - 1)];
    for (int i = 0; i <= 4; ++i) {
      section.a[i] = a[size_t(i)] / a[0];
      section.b[i] = b[size_t(i)] / a[0];
    }
    section.b[1] = section.b[3] = 0; // exactly zero for the band-pass
  }
}

void IirButterworthSynthese::Process(const float* const* input, float* const* output, int frames)
{
  if (m_type != kBandPass) {
    for (int c = 0; c < m_channels; ++c)
      if (input[c] != output[c])
        std::memcpy(output[c], input[c], std::size_t(frames) * sizeof(float));
    return;
  }
  const std::size_t count = m_sections.size();
  for (int c = 0; c < m_channels; ++c) {
    for (std::size_t s = 0; s < count; ++s) {
      const TSection& q = m_sections[s];
      TState& st = m_states[std::size_t(c) * count + s];
      const float* in = s == 0 ? input[c] : output[c];
      float* out = output[c];
      for (int i = 0; i < frames; ++i) {
        const double x = in[i];
        const double y = q.b[0] * x + q.b[2] * st.x[1] + q.b[4] * st.x[3] - q.a[1] * st.y[0] -
                         q.a[2] * st.y[1] - q.a[3] * st.y[2] - q.a[4] * st.y[3];
        st.x = {x, st.x[0], st.x[1], st.x[2]};
        st.y = {y, st.y[0], st.y[1], st.y[2]};
        out[i] = float(y);
      }
    }
  }
}
