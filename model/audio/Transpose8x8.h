#pragma once
// The 8 x 8 float transpose that moves frames of 3 to 8 channels into a
// buffer per channel and back, shared by the float moves and the format
// conversions that convert and move in one pass.
#if defined(__x86_64__)
#include <immintrin.h>

// Column j of the 8 x 8 matrix of rows into column[j].
__attribute__((target("avx2"))) inline void Transpose8x8(const __m256* row, __m256* column)
{
  __m256 t[8], u[8];
  for (int k = 0; k < 4; ++k) {
    t[2 * k] = _mm256_unpacklo_ps(row[2 * k], row[2 * k + 1]);
    t[2 * k + 1] = _mm256_unpackhi_ps(row[2 * k], row[2 * k + 1]);
  }
  for (int k = 0; k < 2; ++k) {
    u[4 * k] = _mm256_shuffle_ps(t[4 * k], t[4 * k + 2], _MM_SHUFFLE(1, 0, 1, 0));
    u[4 * k + 1] = _mm256_shuffle_ps(t[4 * k], t[4 * k + 2], _MM_SHUFFLE(3, 2, 3, 2));
    u[4 * k + 2] = _mm256_shuffle_ps(t[4 * k + 1], t[4 * k + 3], _MM_SHUFFLE(1, 0, 1, 0));
    u[4 * k + 3] = _mm256_shuffle_ps(t[4 * k + 1], t[4 * k + 3], _MM_SHUFFLE(3, 2, 3, 2));
  }
  // u[k] holds column k of rows 0-3 and, in its upper half, column k + 4
  // of them; u[4 + k] the same of rows 4-7.
  for (int j = 0; j < 8; ++j) {
    const int k = j & 3;
    column[j] =
        j < 4 ? _mm256_permute2f128_ps(u[k], u[4 + k], 0x20) : _mm256_permute2f128_ps(u[k], u[4 + k], 0x31);
  }
}
#endif
