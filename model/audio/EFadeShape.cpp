/*
 * Converts fade shapes to envelope curve codes and back through one table, and computes the gain
 * of a curve. EnvelopeCurveValue unpacks the code and the option bits from point flags and builds
 * on CurveGain, which holds the formulas.
 */
#include "model/audio/EFadeShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Index: EFadeShape; value: its curve code.
constexpr qint32 kShapeToCurve[] = {kCurveLinear,      kCurveSine,   kCurveSquareRoot, kCurveSinusoid,
                                    kCurveLogarithmic, kCurveSquare, kCurveExponential};
} // namespace

qint32 FadeShapeToCurveCode(qint32 shape)
{
  if (shape < 0 || shape > kFadeExponentialPlus)
    return kCurveLinear;
  return kShapeToCurve[shape];
}

qint32 CurveCodeToFadeShape(qint32 curveCode)
{
  // Searches the table backwards: code 4 (square) is found at index 5, kFadeExponential.
  for (qint32 shape = 0; shape <= kFadeExponentialPlus; ++shape) {
    if (kShapeToCurve[shape] == curveCode)
      return shape;
  }
  return kFadeLinear;
}

double CurveGain(qint32 curveCode, double x)
{
  x = std::clamp(x, 0.0, 1.0);
  double g;
  switch (curveCode) {
  case kCurveSine:
    g = std::sin(x * std::numbers::pi / 2.0);
    break;
  case kCurveSquareRoot:
    g = std::sqrt(x);
    break;
  case kCurveSinusoid:
    g = (std::sin(x * std::numbers::pi - std::numbers::pi / 2.0) + 1.0) / 2.0;
    break;
  case kCurveSquare:
    g = x * x;
    break;
  case kCurveExponential:
    // exp(4.6051702) is about 100, so the curve runs from (1 - 1) / 99 = 0 to 99 / 99 = 1.
    g = (std::exp(4.6051702 * x) - 1.0) / 99.0;
    break;
  case kCurveLogarithmic:
    // 6.9087548 is ln(1001), which brings the gain to 1 at x = 1; the + 1 keeps the logarithm at 0
    // for x = 0.
    g = std::log(1000.0 * x + 1.0) / 6.9087548;
    break;
  default:
    g = x;
    break;
  }
  // Computed as float and kept within 0 ... 1, as the fades use it.
  return std::clamp(static_cast<double>(static_cast<float>(g)), 0.0, 1.0);
}

double EnvelopeCurveValue(int curveBits, double position)
{
  const qint32 code = (curveBits & kEnvelopeCurveMask) >> kEnvelopeCurveShift;
  const bool power = curveBits & kEnvelopeCurveOptionPower;
  const bool amplitude = curveBits & kEnvelopeCurveOptionAmplitude;
  if (!power && !amplitude)
    return CurveGain(code, position);
  // Mirroring the position keeps the result rising: position 0 gives c = 1 and gain 0. For the
  // square curve at 0.5, c = 0.25, so power gives about 0.968 and amplitude 0.75.
  const double c = CurveGain(code, 1.0 - position);
  const double powerValue = std::sqrt(std::max(0.0, 1.0 - c * c));
  const double amplitudeValue = 1.0 - c;
  if (power && amplitude)
    return (powerValue + amplitudeValue) / 2.0;
  return power ? powerValue : amplitudeValue;
}
