#pragma once

// G.711 u-law and A-law: per-sample encoders from 16-bit linear PCM and the
// matching decoders. Pure table lookups, safe anywhere.

#include <cstdint>

// `sample` holds a 16-bit value (-32768 ... 32767).
uint8_t LinearToUlaw(int32_t sample);
uint8_t LinearToAlaw(int32_t sample);

// The 16-bit linear value of a code.
int16_t UlawToLinear(uint8_t code);
int16_t AlawToLinear(uint8_t code);
