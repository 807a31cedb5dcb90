/*
 * Rounds to integers, significant digits and steps, and answers digit and bit questions about
 * integers. The functions are independent and keep no state.
 */
#include "foundation/core/Rounding.h"

#include <cmath>
#include <limits>

double RoundToClosestInteger(double value)
{
  return std::round(value);
}

qint32 RoundToClosestInteger32(double value)
{
  const double r = std::round(value);
  // The negated comparison is also true for NaN, which therefore gives the minimum; out-of-range
  // values are clamped because casting them would be undefined.
  if (!(r > std::numeric_limits<qint32>::min()))
    return std::numeric_limits<qint32>::min();
  if (!(r < std::numeric_limits<qint32>::max()))
    return std::numeric_limits<qint32>::max();
  return qint32(r);
}

qint64 RoundToClosestInteger64(double value)
{
  const double r = std::round(value);
  // The bound lies just inside the qint64 range, whose maximum a double cannot hold exactly.
  if (!(r > -9.2e18))
    return std::numeric_limits<qint64>::min();
  if (!(r < 9.2e18))
    return std::numeric_limits<qint64>::max();
  return qint64(r);
}

double RoundToSignificantDigits(double value, int digits, int mode, int step)
{
  if (value == 0 || !std::isfinite(value) || digits < 1)
    return value;
  // Example with mode 3, two digits and step 50: 0.0137 has magnitude -2 and scale 1000, so 13.7
  // is rounded in units of 5 to 15, giving 0.015.
  const double magnitude = std::floor(std::log10(std::fabs(value)));
  const double scale = std::pow(10.0, digits - 1 - magnitude);
  const double scaled = std::fabs(value) * scale;
  double rounded;
  switch (mode) {
  case 1:
    rounded = std::floor(scaled + 1e-9);
    break;
  case 2:
    rounded = std::ceil(scaled - 1e-9);
    break;
  case 3: {
    const double unit = step > 0 && step <= 100 ? step / 10.0 : 1.0;
    rounded = std::round(scaled / unit) * unit;
    break;
  }
  default:
    rounded = std::round(scaled);
  }
  return std::copysign(rounded / scale, value);
}

double RoundUpFloat(double value, double step)
{
  if (step <= 0)
    return value;
  return std::ceil(value / step - 1e-9) * step;
}

double RoundDownFloat(double value, double step)
{
  if (step <= 0)
    return value;
  // 0.3 / 0.1 comes out just below 3, and floor alone would drop it to 2.
  return std::floor(value / step + 1e-9) * step;
}

int GetNumDigitsOf(qint64 value)
{
  // Adding 1 before negating avoids overflow for the smallest qint64.
  quint64 a = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
  int digits = 1;
  while (a >= 10) {
    a /= 10;
    ++digits;
  }
  return digits;
}

int FindHighestBitPosition(quint64 value)
{
  int position = -1;
  while (value) {
    value >>= 1;
    ++position;
  }
  return position;
}

qint64 FindPowerOf2EqualOrAbove(qint64 value, int* power)
{
  int exponent = 0;
  qint64 result = 1;
  // Stops at 2^62, the largest power of two a qint64 holds. 1000 gives 1024 with exponent 10.
  while (result < value && exponent < 62) {
    result <<= 1;
    ++exponent;
  }
  if (power)
    *power = exponent;
  return result;
}
