/*
 * Converts single samples between 16-bit linear PCM and u-law or A-law bytes. The encoders split
 * off the sign, limit the magnitude, look up its segment in a table built at compile time and keep
 * four bits of mantissa. The decoders rebuild the value with shifts alone.
 */
#include "model/audio/G711.h"

#include <array>

namespace {

// Entry i: position of the highest set bit of i (entry 0 is 0).
constexpr std::array<uint8_t, 256> kUlawExponents = [] {
  std::array<uint8_t, 256> table{};
  for (int i = 1; i < 256; ++i) {
    int e = 0;
    while ((i >> (e + 1)) != 0)
      ++e;
    table[i] = static_cast<uint8_t>(e);
  }
  return table;
}();

// Entry i: floor(log2 i) + 1, with entries 0 and 1 being 1.
constexpr std::array<uint8_t, 128> kAlawExponents = [] {
  std::array<uint8_t, 128> table{};
  table[0] = 1;
  for (int i = 1; i < 128; ++i) {
    int e = 0;
    while ((i >> (e + 1)) != 0)
      ++e;
    table[i] = static_cast<uint8_t>(e + 1);
  }
  return table;
}();

constexpr int kUlawBias = 0x84;
constexpr int kUlawClip = 32635;
constexpr int kAlawClip = 0x7C00;

} // namespace

uint8_t LinearToUlaw(int32_t sample)
{
  const int sign = (sample & 0x8000) ? 0x80 : 0;
  int magnitude = sign ? -sample : sample;
  // 32635 + 132 is 32767, so the biased magnitude stays within 15 bits.
  if (magnitude > kUlawClip)
    magnitude = 32767;
  else
    magnitude += kUlawBias;
  // Sample 1000 is 1132 with the bias: 1132 >> 7 is 8, so exponent 3, mantissa 1 and code 0xCE,
  // which decodes to 988.
  const int exponent = kUlawExponents[(magnitude >> 7) & 0xFF];
  const int mantissa = (magnitude >> (exponent + 3)) & 0xF;
  uint8_t code = static_cast<uint8_t>(~(sign | (exponent << 4) | mantissa));
  // The all-zero code is avoided on the line.
  return code == 0 ? 0x02 : code;
}

uint8_t LinearToAlaw(int32_t sample)
{
  const int sign = (sample & 0x8000) ? 0x80 : 0;
  int magnitude = sign ? -sample : sample;
  // Unclipped, magnitude 32768 would wrap to table entry 0 (128 & 0x7F) and encode as a small
  // value.
  if (magnitude > kAlawClip)
    magnitude = kAlawClip;
  int code;
  if (magnitude < 256) {
    code = magnitude >> 4;
  } else {
    const int exponent = kAlawExponents[(magnitude >> 8) & 0x7F];
    const int mantissa = (magnitude >> (exponent + 3)) & 0xF;
    code = (exponent << 4) | mantissa;
  }
  // 0xD5 is the decoder's 0x55 plus an inverted sign bit, so positive samples carry 0x80.
  return static_cast<uint8_t>((sign ^ code) ^ 0xD5);
}

int16_t UlawToLinear(uint8_t code)
{
  const int u = ~code & 0xFF;
  int magnitude = (((u & 0x0F) << 3) + kUlawBias) << ((u & 0x70) >> 4);
  magnitude -= kUlawBias;
  return static_cast<int16_t>((u & 0x80) ? -magnitude : magnitude);
}

int16_t AlawToLinear(uint8_t code)
{
  const int a = code ^ 0x55;
  const int segment = (a & 0x70) >> 4;
  int magnitude = (a & 0x0F) << 4;
  // Half a step of 16; the other segments add it together with the leading one, 0x108 = 256 + 8.
  if (segment == 0)
    magnitude += 8;
  else
    magnitude = (magnitude + 0x108) << (segment - 1);
  // Codes with the sign bit set hold positive values.
  return static_cast<int16_t>((a & 0x80) ? magnitude : -magnitude);
}
