#pragma once

#include <bit>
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
  // Normal values and zeros, nearly all that peak records hold, are decoded
  // here without a call: the views decode two a column.
  static float ToFloat(uint16_t bits)
  {
    const uint32_t magnitude = bits & 0x7FFFu;
    const uint32_t sign = uint32_t(bits & 0x8000u) << 16;
    if (magnitude - 0x400u < 0x7800u) // exponents 1 to 30
      return std::bit_cast<float>(sign | ((magnitude << 13) + (uint32_t(127 - 15) << 23)));
    if (magnitude == 0)
      return std::bit_cast<float>(sign);
    return ToFloatSpecial(bits);
  }

private:
  // Subnormals, infinities and NaNs.
  static float ToFloatSpecial(uint16_t bits);

  uint16_t m_bits = 0;
};

static_assert(sizeof(float16) == 2, "float16 is stored as two bytes");
