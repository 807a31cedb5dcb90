#pragma once

#include <cstdint>

// An IEEE 754 binary16 value (1 sign bit, 5 exponent bits, 10 fraction bits).
// Peak files store their level records in this form, so the conversion is
// exact and portable: float to half rounds to the nearest value, ties to
// even; values beyond the largest half (65504) become infinity, NaN stays NaN.
class float16
{
public:
  float16() = default;
  float16(float value) : m_bits(FromFloat(value)) {}

  static float16 FromBits(uint16_t bits)
  {
    float16 value;
    value.m_bits = bits;
    return value;
  }
  uint16_t Bits() const { return m_bits; }

  operator float() const { return ToFloat(m_bits); }

  static uint16_t FromFloat(float value);
  static float ToFloat(uint16_t bits);

private:
  uint16_t m_bits = 0;
};

static_assert(sizeof(float16) == 2, "float16 is stored as two bytes");
