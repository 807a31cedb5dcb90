#include "foundation/core/float16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
bool IsNaNBits(uint16_t bits)
{
  return (bits & 0x7C00u) == 0x7C00u && (bits & 0x3FFu) != 0;
}
} // namespace

TEST(float16Test, EveryHalfSurvivesARoundTrip)
{
  for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
    if (IsNaNBits(uint16_t(bits)))
      continue;
    const float value = float16::ToFloat(uint16_t(bits));
    ASSERT_EQ(float16::FromFloat(value), bits) << std::hex << bits;
  }
}

// Every half decodes to the value its fields give, zeros keeping their
// sign and NaNs their payload.
TEST(float16Test, EveryHalfDecodesToItsValue)
{
  for (uint32_t bits = 0; bits <= 0xFFFF; ++bits) {
    const uint32_t exponent = (bits >> 10) & 0x1Fu, fraction = bits & 0x3FFu;
    const bool negative = bits & 0x8000u;
    const float value = float16::ToFloat(uint16_t(bits));
    if (exponent == 0x1F && fraction != 0) {
      uint32_t f;
      std::memcpy(&f, &value, sizeof f);
      ASSERT_TRUE(std::isnan(value)) << std::hex << bits;
      ASSERT_EQ(f & 0x7FFFFFu, fraction << 13) << std::hex << bits;
      ASSERT_EQ(std::signbit(value), negative) << std::hex << bits;
      continue;
    }
    const double magnitude = exponent == 0x1F ? std::numeric_limits<double>::infinity()
                             : exponent == 0  ? std::ldexp(double(fraction), -24)
                                              : std::ldexp(double(1024 + fraction), int(exponent) - 25);
    ASSERT_EQ(double(value), negative ? -magnitude : magnitude) << std::hex << bits;
    ASSERT_EQ(std::signbit(value), negative) << std::hex << bits;
  }
}

// Between two neighbouring halves, a float goes to the nearer one, and the
// exact midpoint to the one with an even last bit.
TEST(float16Test, RoundsToNearestWithTiesToEven)
{
  for (uint32_t bits = 0; bits < 0x7BFF; ++bits) {
    const float low = float16::ToFloat(uint16_t(bits));
    const float high = float16::ToFloat(uint16_t(bits + 1));
    const float middle = (low + high) / 2; // exact: halves have few bits
    const uint32_t even = (bits & 1) ? bits + 1 : bits;
    ASSERT_EQ(float16::FromFloat(middle), even) << std::hex << bits;
    ASSERT_EQ(float16::FromFloat(std::nextafter(middle, high)), bits + 1) << std::hex << bits;
    ASSERT_EQ(float16::FromFloat(std::nextafter(middle, low)), bits) << std::hex << bits;
    ASSERT_EQ(float16::FromFloat(-middle), even | 0x8000u) << std::hex << bits;
  }
}

TEST(float16Test, SpecialValues)
{
  struct TCase
  {
    float value;
    uint16_t bits;
  };
  const TCase cases[] = {
      {0.0f, 0x0000},          {-0.0f, 0x8000},    {1.0f, 0x3C00},
      {2048.0f, 0x6800},                           // a full-scale peak sample as peak files store it
      {-2048.0f, 0xE800},      {65504.0f, 0x7BFF}, // largest half
      {65519.99f, 0x7BFF},                         // still rounds down to it
      {65520.0f, 0x7C00},                          // halfway to the next binade: ties to even = infinity
      {1e10f, 0x7C00},         {-1e10f, 0xFC00},   {std::numeric_limits<float>::infinity(), 0x7C00},
      {5.9604645e-8f, 0x0001}, // smallest subnormal
      {2.9802322e-8f, 0x0000}, // exactly half of it: ties to even = zero
      {2.9802326e-8f, 0x0001}, // just above half of it
      {6.1035156e-5f, 0x0400}, // smallest normal
      {1e-30f, 0x0000},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(float16::FromFloat(c.value), c.bits) << c.value;

  EXPECT_TRUE(std::isnan(float(float16(std::numeric_limits<float>::quiet_NaN()))));
  EXPECT_EQ(float(float16::FromBits(0xFBFF)), -65504.0f);
  EXPECT_EQ(float16(0.5f).Bits(), 0x3800);
}
