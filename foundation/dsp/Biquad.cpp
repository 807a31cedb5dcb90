/*
 * Runs one or two filter sections sample by sample, carrying each section's two delay values from
 * one call to the next.
 */
#include "foundation/dsp/Biquad.h"

void TBiquadState::Process(const TBiquadCoefficients& c, const float* in, float* out, int n)
{
  // Local copies spare reloads in the loop, since a write to `out` could otherwise alias the float
  // coefficients.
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

void TBiquadState::ProcessThen(const TBiquadCoefficients& c, TBiquadState& next,
                               const TBiquadCoefficients& nextC, const float* in, float* out, int n)
{
  const double b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2;
  const double d0 = nextC.b0, d1 = nextC.b1, d2 = nextC.b2, e1 = nextC.a1, e2 = nextC.a2;
  double z1 = m_z1, z2 = m_z2, w1 = next.m_z1, w2 = next.m_z2;
  for (int i = 0; i < n; ++i) {
    const double x = in[i];
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    // Rounding to float here matches the buffer between two Process calls; `next` must be another
    // object, as both states are stored at the end.
    const double u = double(float(y));
    const double v = d0 * u + w1;
    w1 = d1 * u - e1 * v + w2;
    w2 = d2 * u - e2 * v;
    out[i] = float(v);
  }
  m_z1 = z1;
  m_z2 = z2;
  next.m_z1 = w1;
  next.m_z2 = w2;
}
