#pragma once

// Eight segments of a run side by side, one in each lane of the vector
// registers, for recursions over long runs (a filter, a running mean) that
// would otherwise wait on one step per sample: each segment runs its own
// recursion, and the lanes take eight frames of every segment at a time.
// Only for code built for AVX2 and FMA or wider (see UseAvx2): the frames
// travel in 256-bit registers either way.

#if defined(__x86_64__)
#include <immintrin.h>

constexpr int kSegmentLanes = 8;

// Rows to columns: row r, column c ends in row c, column r. The frames
// travel this way between the run (a row per segment) and the lanes (a row
// per frame), as gathering and scattering them one by one takes far longer.
__attribute__((target("avx2,fma"))) inline void TransposeLanes(__m256 r[kSegmentLanes])
{
  const __m256 t0 = _mm256_unpacklo_ps(r[0], r[1]), t1 = _mm256_unpackhi_ps(r[0], r[1]);
  const __m256 t2 = _mm256_unpacklo_ps(r[2], r[3]), t3 = _mm256_unpackhi_ps(r[2], r[3]);
  const __m256 t4 = _mm256_unpacklo_ps(r[4], r[5]), t5 = _mm256_unpackhi_ps(r[4], r[5]);
  const __m256 t6 = _mm256_unpacklo_ps(r[6], r[7]), t7 = _mm256_unpackhi_ps(r[6], r[7]);
  const __m256 s0 = _mm256_shuffle_ps(t0, t2, 0x44), s1 = _mm256_shuffle_ps(t0, t2, 0xEE);
  const __m256 s2 = _mm256_shuffle_ps(t1, t3, 0x44), s3 = _mm256_shuffle_ps(t1, t3, 0xEE);
  const __m256 s4 = _mm256_shuffle_ps(t4, t6, 0x44), s5 = _mm256_shuffle_ps(t4, t6, 0xEE);
  const __m256 s6 = _mm256_shuffle_ps(t5, t7, 0x44), s7 = _mm256_shuffle_ps(t5, t7, 0xEE);
  r[0] = _mm256_permute2f128_ps(s0, s4, 0x20);
  r[1] = _mm256_permute2f128_ps(s1, s5, 0x20);
  r[2] = _mm256_permute2f128_ps(s2, s6, 0x20);
  r[3] = _mm256_permute2f128_ps(s3, s7, 0x20);
  r[4] = _mm256_permute2f128_ps(s0, s4, 0x31);
  r[5] = _mm256_permute2f128_ps(s1, s5, 0x31);
  r[6] = _mm256_permute2f128_ps(s2, s6, 0x31);
  r[7] = _mm256_permute2f128_ps(s3, s7, 0x31);
}

// The frames i ... i + 7 of every segment of `length` frames, a row per frame.
__attribute__((target("avx2,fma"))) inline void LoadSegmentFrames(const float* in, int length, int i,
                                                                  __m256 frames[kSegmentLanes])
{
  for (int lane = 0; lane < kSegmentLanes; ++lane)
    frames[lane] = _mm256_loadu_ps(in + lane * length + i);
  TransposeLanes(frames);
}
#endif
