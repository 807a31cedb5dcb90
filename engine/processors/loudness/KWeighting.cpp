/*
 * Gives the coefficients of a shelf and a high-pass section for sampling rate f. Exactly 48000 Hz
 * returns fixed values; other rates are computed from the sine and cosine of an angle that shrinks
 * as the rate grows.
 */
#include "engine/processors/loudness/KWeighting.h"

#include <cmath>

TKWeighting KWeightingForRate(double f)
{
  TKWeighting k;
  if (f == 48000) {
    k.shelf = {1.5351249f, -2.6916962f, 1.1983929f, -1.6906593f, 0.73248076f};
    k.highPass = {1.0f, -2.0f, 1.0f, -1.9900475f, 0.99007225f};
    return k;
  }
  {
    const double w = 9424.77796076938 / f;
    const double s = std::sin(w), c = std::cos(w);
    const double h = 1.5844274617976644 * s;
    const double m = 0.2589254117941673 * c + 2.2589254117941673;
    const double l = 2.2589254117941673 - 0.2589254117941673 * c;
    // The shared divisor scales all five coefficients, so the leading feedback coefficient is 1
    // and need not be stored.
    const double o = 1 / (h + l);
    const double r = 2.2589254117941673 * c;
    k.shelf.b0 = float((h + m) * 1.2589254117941673 * o);
    k.shelf.b1 = float(-2.5178508235883346 * (r + 0.2589254117941673) * o);
    k.shelf.b2 = float((m - h) * 1.2589254117941673 * o);
    k.shelf.a1 = float(2 * (0.2589254117941673 - r) * o);
    k.shelf.a2 = float((l - h) * o);
  }
  {
    const double w = 238.76104167282426 / f;
    const double s = std::sin(w), c = std::cos(w);
    const double q = s / 1.0001457938474734;
    const double g = 1 / (q + 1);
    // b1 is minus twice b0, so the three sum to zero and a constant input is blocked.
    k.highPass.b0 = k.highPass.b2 = float(0.5 * (c + 1) * g);
    k.highPass.b1 = float(-(c + 1) * g);
    k.highPass.a1 = float(-2 * c * g);
    k.highPass.a2 = float((1 - q) * g);
  }
  return k;
}
