#include "foundation/dsp/Biquad.h"

void TBiquadState::Process(const TBiquadCoefficients& c, const float* in, float* out, int n)
{
  const double b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2;
  double z1 = m_z1, z2 = m_z2;
  for (int i = 0; i < n; ++i) {
    const double x = in[i];
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    out[i] = float(y);
  }
  m_z1 = z1;
  m_z2 = z2;
}
