/*
 * Computes the next zoom value of a gesture and keeps no state between calls. StepZoom scales the
 * amount by mode, moves the current value geometrically and has RoundZoomToStep snap the result to
 * a step. ClampZoomStep bounds a value separately, and ScaleZoomFactor scales without snapping.
 */
#include "gui/waveview/ZoomGestures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDeepestZoom = 1.0 / 32;

double ScaledAmount(int mode, double amount)
{
  switch (mode) {
  case 0:
    return amount * 0.1;
  case 2:
    return amount * 5;
  default:
    return amount;
  }
}

} // namespace

double RoundZoomToStep(bool zoomIn, double candidate, double current)
{
  // The candidate shrinks or grows geometrically, so this ends; a zero or
  // non-finite candidate would not, and is answered as it stands.
  if (!(candidate > 0) || !std::isfinite(candidate))
    return candidate;
  // A candidate that rounds back to the current value is pushed on and tried again: amount 0 at 4
  // gives 4, then 4.4, which rounds up to 5.
  for (;;) {
    double r;
    if (zoomIn) {
      r = candidate > 1 ? std::floor(candidate) : 1 / std::ceil(1 / candidate);
      if (current <= 0 || r < current)
        return r;
      candidate *= 0.9;
    } else {
      // A candidate of at most 1 has a reciprocal of at least 1, so the floor is not zero here.
      r = candidate > 1 ? std::ceil(candidate) : 1 / std::floor(1 / candidate);
      if (current == 0 || r > current)
        return r;
      candidate *= 1.1;
    }
  }
}

double StepZoom(int mode, double current, double amount)
{
  const double base = amount > 1 ? 2.0 : 1.2;
  const double scaled = ScaledAmount(mode, amount);
  const double candidate = std::max(current * std::pow(base, -scaled), kDeepestZoom);
  return RoundZoomToStep(scaled > 0, candidate, current);
}

double ClampZoomStep(qint64 length, int width, double spp)
{
  if (spp < kDeepestZoom)
    return kDeepestZoom;
  return std::min(std::ceil(double(length) / double(width)), spp);
}

double ScaleZoomFactor(int mode, double current, double amount)
{
  const double base = amount > 1 ? 1.5 : 1.2;
  return std::max(current * std::pow(base, ScaledAmount(mode, amount)), kDeepestZoom);
}
