#include "foundation/core/float16.h"

#include <cstring>

uint16_t float16::FromFloat(float value)
{
  uint32_t f;
  std::memcpy(&f, &value, sizeof f);
  const uint32_t sign = (f >> 16) & 0x8000u;
  const uint32_t exponent = (f >> 23) & 0xFFu;
  uint32_t mantissa = f & 0x7FFFFFu;

  if (exponent == 0xFF) // infinity or NaN; a NaN keeps a quiet bit so it stays NaN
    return uint16_t(sign | 0x7C00u | (mantissa ? 0x200u | (mantissa >> 13) : 0u));

  const int e = int(exponent) - 127 + 15;
  if (e >= 31)
    return uint16_t(sign | 0x7C00u);

  uint32_t halfMantissa;
  uint32_t roundBits; // the bits shifted out, to decide the rounding
  int shift;
  if (e <= 0) {
    // Subnormal half (or zero): the implicit leading 1 becomes explicit.
    if (e < -10)
      return uint16_t(sign); // below half of the smallest subnormal: rounds to zero
    mantissa |= 0x800000u;
    shift = 14 - e;
  } else {
    shift = 13;
  }
  halfMantissa = mantissa >> shift;
  roundBits = mantissa & ((1u << shift) - 1u);
  const uint32_t halfway = 1u << (shift - 1);

  uint32_t result = e <= 0 ? halfMantissa : (uint32_t(e) << 10) | halfMantissa;
  if (roundBits > halfway || (roundBits == halfway && (result & 1u)))
    ++result; // may carry into the exponent, up to infinity: that is correct
  return uint16_t(sign | result);
}

float float16::ToFloatSpecial(uint16_t bits)
{
  const uint32_t sign = uint32_t(bits & 0x8000u) << 16;
  const uint32_t exponent = (bits >> 10) & 0x1Fu;
  uint32_t mantissa = bits & 0x3FFu;
  uint32_t f;
  if (exponent == 0x1F) {
    f = sign | 0x7F800000u | (mantissa << 13);
  } else if (exponent != 0) {
    f = sign | ((exponent + 127 - 15) << 23) | (mantissa << 13);
  } else if (mantissa == 0) {
    f = sign;
  } else {
    // Subnormal half: normalise it into a float.
    int e = -1;
    do {
      mantissa <<= 1;
      ++e;
    } while (!(mantissa & 0x400u));
    f = sign | (uint32_t(127 - 15 - e) << 23) | ((mantissa & 0x3FFu) << 13);
  }
  float value;
  std::memcpy(&value, &f, sizeof value);
  return value;
}
