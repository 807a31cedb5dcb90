#pragma once
// The 8 x 8 float transpose that moves frames of 3 to 8 channels into a
// buffer per channel and back, shared by the float moves and the format
// conversions that convert and move in one pass.
#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

// The transposes of the 4 x 4 blocks in each half of rows 0-3 and of rows
// 4-7: u[k] holds column k of rows 0-3 and, in its upper half, column k + 4
// of them; u[4 + k] the same of rows 4-7.
__attribute__((target("avx2"))) inline void TransposeHalves4x4(const __m256* row, __m256* u)
{
  __m256 t[8];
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
}

// Column j of the 8 x 8 matrix of rows into column[j].
__attribute__((target("avx2"))) inline void Transpose8x8(const __m256* row, __m256* column)
{
  __m256 u[8];
  TransposeHalves4x4(row, u);
  for (int j = 0; j < 8; ++j) {
    const int k = j & 3;
    column[j] =
        j < 4 ? _mm256_permute2f128_ps(u[k], u[4 + k], 0x20) : _mm256_permute2f128_ps(u[k], u[4 + k], 0x31);
  }
}

// Four floats from low and four from high, in the lower and the upper half.
// A plain load and a broadcast one are loads alone, and the blend runs
// beside the shuffles: a lane move left to them takes the shuffles' unit,
// which the transposes keep busy.
__attribute__((target("avx2"))) inline __m256 LoadHalves(const float* low, const float* high)
{
  return _mm256_blend_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)),
                         _mm256_broadcast_ps(reinterpret_cast<const __m128*>(high)), 0xF0);
}

// The same for 16 bytes from each.
__attribute__((target("avx2"))) inline __m256i LoadHalves(const uint8_t* low, const uint8_t* high)
{
  return _mm256_blend_epi32(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(high))), 0xF0);
}

// Column j of the 8 x 8 matrix whose rows are 8 floats from each of
// rows[0] ... rows[7] into column[j], with the moves across the halves done
// by the loads (LoadHalves): half the shuffles' work of loading the rows
// and taking Transpose8x8.
__attribute__((target("avx2"))) inline void LoadTransposed8x8(const float* const* rows, __m256* column)
{
  __m256 halves[8];
  for (int f = 0; f < 4; ++f) {
    halves[f] = LoadHalves(rows[f], rows[f + 4]);
    halves[4 + f] = LoadHalves(rows[f] + 4, rows[f + 4] + 4);
  }
  // Row f of the blocks holds columns 0-3 of rows f and f + 4 (columns 4-7
  // for 4 + f): the blocks' transposes are the columns.
  TransposeHalves4x4(halves, column);
}
#endif
