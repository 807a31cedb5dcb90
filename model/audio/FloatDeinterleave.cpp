#include "model/audio/FloatDeinterleave.h"

#include "model/audio/Transpose8x8.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
// Frame by frame: each frame is read once while the channels' buffers are
// written side by side (a pass per channel reads every frame again).
template <int N>
void DeinterleaveFrames(const float* in, int channels, int64_t frames, float* const* outs, int64_t at)
{
  const int n = N > 0 ? N : channels;
  for (int64_t i = 0; i < frames; ++i, in += n)
    for (int c = 0; c < n; ++c)
      if (outs[c])
        outs[c][at + i] = in[c];
}

// One channel of N: each wanted float is moved alone. The transpose
// spends a full 8 x 8 shuffle on every eight frames to keep one row of it,
// which makes it the slower way to pick one channel out of three or more.
template <int N> void CopyOneChannel(const float* in, int channels, int64_t frames, float* out)
{
  const int n = N > 0 ? N : channels;
  for (int64_t i = 0; i < frames; ++i)
    out[i] = in[i * n];
}

// The channel a deinterleaving of three channels or more keeps when it
// keeps one alone, else -1.
int OnlyChannelKept(int channels, float* const* outs)
{
  if (channels < 3)
    return -1;
  int kept = -1;
  for (int c = 0; c < channels; ++c) {
    if (!outs[c])
      continue;
    if (kept >= 0)
      return -1;
    kept = c;
  }
  return kept;
}

#if defined(__x86_64__)
#define SONMIRA_AVX2 __attribute__((target("avx2")))

bool HasAvx2()
{
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has;
}

// Answers the frames done, a multiple of 8.
SONMIRA_AVX2 int64_t DeinterleaveStereoAvx2(const float* in, int64_t frames, float* left, float* right)
{
  int64_t i = 0;
  for (; i + 8 <= frames; i += 8, in += 16) {
    const __m256 a = _mm256_loadu_ps(in);     // L0 R0 L1 R1 | L2 R2 L3 R3
    const __m256 b = _mm256_loadu_ps(in + 8); // L4 R4 L5 R5 | L6 R6 L7 R7
    // L0 L1 L4 L5 | L2 L3 L6 L7, then the middle pairs swapped.
    const __m256 l = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    const __m256 r = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
    const __m256 ls = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(l), _MM_SHUFFLE(3, 1, 2, 0)));
    const __m256 rs = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(r), _MM_SHUFFLE(3, 1, 2, 0)));
    if (left)
      _mm256_storeu_ps(left + i, ls);
    if (right)
      _mm256_storeu_ps(right + i, rs);
  }
  return i;
}

// Eight frames of C channels as the rows of an 8 x 8 matrix (a row loads 8
// floats from its frame on, C of them its own), transposed: row c holds
// channel c of the eight frames. Answers the frames done, a multiple of 8.
// The channels' pointers are taken into locals first: read through outs at
// every store, each would be loaded and tested again (the compiler cannot
// tell that the stores leave them alone), which costs about a fifth of the
// time with eight channels. With every channel kept, no test is left.
template <int C, bool kEveryChannel>
SONMIRA_AVX2 int64_t DeinterleaveTransposeAvx2(const float* in, int64_t frames, float* const* outs,
                                               int64_t at)
{
  float* out[C];
  for (int c = 0; c < C; ++c)
    out[c] = outs[c] ? outs[c] + at : nullptr;
  int64_t i = 0;
  for (; i + 16 <= frames; i += 16, in += 16 * C) {
    const float* row[8];
    const float* next[8];
    for (int f = 0; f < 8; ++f) {
      row[f] = in + f * C;
      next[f] = in + (8 + f) * C;
    }
    __m256 column[8], following[8];
    LoadTransposed8x8(row, column);
    LoadTransposed8x8(next, following);
    for (int c = 0; c < C; ++c)
      if (kEveryChannel || out[c]) {
        _mm256_storeu_ps(out[c] + i, column[c]);
        _mm256_storeu_ps(out[c] + i + 8, following[c]);
      }
  }
  for (; i + 8 <= frames; i += 8, in += 8 * C) {
    const float* row[8];
    for (int f = 0; f < 8; ++f)
      row[f] = in + f * C;
    __m256 column[8];
    LoadTransposed8x8(row, column);
    for (int c = 0; c < C; ++c)
      if (kEveryChannel || out[c])
        _mm256_storeu_ps(out[c] + i, column[c]);
  }
  return i;
}

template <int C>
SONMIRA_AVX2 int64_t DeinterleaveTransposeAvx2(const float* in, int64_t frames, float* const* outs,
                                               int64_t at)
{
  const bool everyChannel = std::all_of(outs, outs + C, [](const float* out) { return out != nullptr; });
  return everyChannel ? DeinterleaveTransposeAvx2<C, true>(in, frames, outs, at)
                      : DeinterleaveTransposeAvx2<C, false>(in, frames, outs, at);
}

// Eight frames of C channels from the channels' buffers: 8 samples of each
// channel as the rows of an 8 x 8 matrix (rows past C zero), transposed,
// row f stored as frame f, 8 floats from the frame on; the floats past its
// C are overwritten by the next frame. Answers the frames done, a multiple
// of 8.
template <int C>
SONMIRA_AVX2 int64_t InterleaveTransposeAvx2(const float* const* ins, int64_t at, int64_t frames, float* out)
{
  int64_t i = 0;
  for (; i + 8 <= frames; i += 8, out += 8 * C) {
    __m256 row[8], frame[8];
    for (int c = 0; c < 8; ++c)
      row[c] = c < C ? _mm256_loadu_ps(ins[c] + at + i) : _mm256_setzero_ps();
    Transpose8x8(row, frame);
    for (int f = 0; f < 8; ++f)
      _mm256_storeu_ps(out + f * C, frame[f]);
  }
  return i;
}
#endif
} // namespace

void InterleaveFloats(const float* const* ins, int channels, int64_t at, int64_t frames, float* out)
{
  int64_t done = 0;
#if defined(__x86_64__)
  if (HasAvx2()) {
    switch (channels) {
    case 3:
      done = InterleaveTransposeAvx2<3>(ins, at, frames, out);
      break;
    case 4:
      done = InterleaveTransposeAvx2<4>(ins, at, frames, out);
      break;
    case 5:
      done = InterleaveTransposeAvx2<5>(ins, at, frames, out);
      break;
    case 6:
      done = InterleaveTransposeAvx2<6>(ins, at, frames, out);
      break;
    case 7:
      done = InterleaveTransposeAvx2<7>(ins, at, frames, out);
      break;
    case 8:
      done = InterleaveTransposeAvx2<8>(ins, at, frames, out);
      break;
    default:
      break;
    }
  }
#endif
  out += done * channels;
  for (int64_t i = done; i < frames; ++i, out += channels)
    for (int c = 0; c < channels; ++c)
      out[c] = ins[c][at + i];
}

void DeinterleaveFloats(const float* in, int channels, int64_t frames, float* const* outs, int64_t at)
{
  if (const int kept = OnlyChannelKept(channels, outs); kept >= 0) {
    float* out = outs[kept] + at;
    in += kept;
    switch (channels) {
    case 3:
      return CopyOneChannel<3>(in, channels, frames, out);
    case 4:
      return CopyOneChannel<4>(in, channels, frames, out);
    case 5:
      return CopyOneChannel<5>(in, channels, frames, out);
    case 6:
      return CopyOneChannel<6>(in, channels, frames, out);
    case 7:
      return CopyOneChannel<7>(in, channels, frames, out);
    case 8:
      return CopyOneChannel<8>(in, channels, frames, out);
    default:
      return CopyOneChannel<0>(in, channels, frames, out);
    }
  }
  int64_t done = 0;
#if defined(__x86_64__)
  if (HasAvx2()) {
    switch (channels) {
    case 2:
      done = DeinterleaveStereoAvx2(in, frames, outs[0] ? outs[0] + at : nullptr,
                                    outs[1] ? outs[1] + at : nullptr);
      break;
    case 3:
      done = DeinterleaveTransposeAvx2<3>(in, frames, outs, at);
      break;
    case 4:
      done = DeinterleaveTransposeAvx2<4>(in, frames, outs, at);
      break;
    case 5:
      done = DeinterleaveTransposeAvx2<5>(in, frames, outs, at);
      break;
    case 6:
      done = DeinterleaveTransposeAvx2<6>(in, frames, outs, at);
      break;
    case 7:
      done = DeinterleaveTransposeAvx2<7>(in, frames, outs, at);
      break;
    case 8:
      done = DeinterleaveTransposeAvx2<8>(in, frames, outs, at);
      break;
    default:
      break;
    }
  }
#endif
  in += done * channels;
  at += done;
  frames -= done;
  if (frames <= 0)
    return;
  switch (channels) {
  case 1:
    if (outs[0])
      std::memcpy(outs[0] + at, in, size_t(frames) * sizeof(float));
    return;
  case 2:
    return DeinterleaveFrames<2>(in, channels, frames, outs, at);
  case 6:
    return DeinterleaveFrames<6>(in, channels, frames, outs, at);
  case 8:
    return DeinterleaveFrames<8>(in, channels, frames, outs, at);
  default:
    return DeinterleaveFrames<0>(in, channels, frames, outs, at);
  }
}
