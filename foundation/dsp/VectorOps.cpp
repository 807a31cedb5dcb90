#include "foundation/dsp/VectorOps.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/dsp/VectorUnits.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>

float VectorFindMaxAbs(const float* v, int count, int* index)
{
  if (count <= 0) {
    if (index)
      *index = -1;
    return 0.0f;
  }
  if (!index) {
    float best = 0.0f;
    int i = 0;
#if defined(__SSE2__)
    // Sixteen at a time in four running maxima. maxps answers its second
    // operand when either is not a number, so that, as with fmax, such a
    // value never becomes the best.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 m[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    for (; i + 16 <= count; i += 16)
      for (int k = 0; k < 4; ++k)
        m[k] = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(v + i + 4 * k), magnitude), m[k]);
    const __m128 both = _mm_max_ps(_mm_max_ps(m[0], m[1]), _mm_max_ps(m[2], m[3]));
    float lanes[4];
    _mm_storeu_ps(lanes, both);
    for (const float lane : lanes)
      best = std::fmax(best, lane);
    // The rest the same way: this file is built assuming finite numbers, so
    // fmax would not keep a value that is not a number out.
    __m128 rest = _mm_set_ss(best);
    for (; i < count; ++i)
      rest = _mm_max_ss(_mm_and_ps(_mm_set_ss(v[i]), magnitude), rest);
    return _mm_cvtss_f32(rest);
#else
    for (; i < count; ++i)
      best = std::fmax(best, std::fabs(v[i]));
    return best;
#endif
  }
  float best = std::fabs(v[0]);
  int at = 0;
  for (int i = 1; i < count; ++i) {
    const float a = std::fabs(v[i]);
    if (a > best) {
      best = a;
      at = i;
    }
  }
  *index = at;
  return best;
}

double VectorSum(const float* v, int count)
{
  // Four partial sums keep the additions independent of each other.
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    s0 += v[i];
    s1 += v[i + 1];
    s2 += v[i + 2];
    s3 += v[i + 3];
  }
  for (; i < count; ++i)
    s0 += v[i];
  return (s0 + s1) + (s2 + s3);
}

namespace {

constexpr int kInterleavedRuns = 8;

#if defined(__x86_64__)
// Up to eight runs' partial sums (VectorSum's four each, side by side in
// `partials`) over their samples `from` to `to`, which the pieces start at:
// `from` and `to` multiples of four within the runs' whole fours.
__attribute__((target("avx2"))) void AddFoursInTurn(double* partials, const float* const* pieces, int n,
                                                    int from, int to)
{
  __m256d s[kInterleavedRuns];
  const float* v[kInterleavedRuns];
  for (int r = 0; r < kInterleavedRuns; ++r) {
    // Missing runs repeat the last one, whose extra sums are dropped.
    s[r] = r < n ? _mm256_loadu_pd(partials + 4 * r) : _mm256_setzero_pd();
    v[r] = pieces[std::min(r, n - 1)];
  }
  for (int i = 0; i < to - from; i += 4)
    for (int r = 0; r < kInterleavedRuns; ++r)
      s[r] = _mm256_add_pd(s[r], _mm256_cvtps_pd(_mm_loadu_ps(v[r] + i)));
  for (int r = 0; r < n; ++r)
    _mm256_storeu_pd(partials + 4 * r, s[r]);
}
#endif

// Samples `from` to `to` of n runs of `count` samples (the pieces start at
// `from`) into their partial sums, as VectorSum takes them: in fours up to
// the last whole four, the rest into the first.
void AddToPartials(double* partials, const float* const* pieces, int n, int count, int from, int to)
{
  const int fours = count / 4 * 4;
  int i = from;
  for (; i < to && i % 4 != 0 && i < fours; ++i)
    for (int r = 0; r < n; ++r)
      partials[4 * r + i % 4] += pieces[r][i - from];
  const int end = std::max(i, std::min(to, fours) / 4 * 4);
  if (end > i) {
#if defined(__x86_64__)
    const bool vectors = UseAvx2();
#else
    const bool vectors = false;
#endif
    if (vectors) {
      const float* moved[kInterleavedRuns];
      for (int r = 0; r < n; r += kInterleavedRuns) {
        const int group = std::min(kInterleavedRuns, n - r);
        for (int k = 0; k < group; ++k)
          moved[k] = pieces[r + k] + (i - from);
        AddFoursInTurn(partials + 4 * r, moved, group, i, end);
      }
    } else {
      for (int r = 0; r < n; ++r)
        for (int k = i; k < end; k += 4)
          for (int lane = 0; lane < 4; ++lane)
            partials[4 * r + lane] += pieces[r][k + lane - from];
    }
    i = end;
  }
  for (; i < to; ++i)
    for (int r = 0; r < n; ++r)
      partials[4 * r + (i < fours ? i % 4 : 0)] += pieces[r][i - from];
}

double SumOfPartials(const double* s)
{
  return (s[0] + s[1]) + (s[2] + s[3]);
}

} // namespace

void VectorSums(const float* const* runs, int count, double* sums, int n)
{
  for (int r = 0; r < n; r += kInterleavedRuns) {
    const int group = std::min(kInterleavedRuns, n - r);
    double partials[4 * kInterleavedRuns] = {};
    AddToPartials(partials, runs + r, group, count, 0, std::max(count, 0));
    for (int k = 0; k < group; ++k)
      sums[r + k] = SumOfPartials(partials + 4 * k);
  }
}

void TPieceSums::SetRuns(int runs)
{
  m_partials.assign(4 * size_t(std::max(runs, 0)), 0.0);
  m_done = 0;
}

void TPieceSums::Start(int count)
{
  std::fill(m_partials.begin(), m_partials.end(), 0.0);
  m_count = std::max(count, 0);
  m_done = 0;
}

void TPieceSums::Add(const float* const* pieces, int n)
{
  n = std::min(n, m_count - m_done);
  if (n <= 0)
    return;
  AddToPartials(m_partials.data(), pieces, GetRuns(), m_count, m_done, m_done + n);
  m_done += n;
}

double TPieceSums::GetSum(int run) const
{
  return SumOfPartials(m_partials.data() + 4 * run);
}

void VectorFindMinMax(const float* v, int count, float* min, float* max)
{
  float lo = *min;
  float hi = *max;
  for (int i = 0; i < count; ++i) {
    lo = v[i] < lo ? v[i] : lo;
    hi = v[i] > hi ? v[i] : hi;
  }
  *min = lo;
  *max = hi;
}

void VectorMul(float factor, float* __restrict v, int count)
{
  for (int i = 0; i < count; ++i)
    v[i] *= factor;
}

void VectorMulExt(const float* __restrict in, float* __restrict out, int count, float factor)
{
  for (int i = 0; i < count; ++i)
    out[i] = in[i] * factor;
}

void VectorMulToVectorExt(const float* __restrict a, const float* __restrict b, float* __restrict out,
                          int count)
{
  for (int i = 0; i < count; ++i)
    out[i] = a[i] * b[i];
}

void VectorPowerSpectrum(const float* packed, float* power, int bins)
{
  if (bins <= 0)
    return;
  const int size = 2 * bins;
  power[0] = packed[0] * packed[0];
  for (int k = 1; k < bins; ++k)
    power[k] = packed[k] * packed[k] + packed[size - k] * packed[size - k];
}

float VectorNorm(const float* __restrict a, const float* __restrict b, int count)
{
  float sum = 0.0f;
  for (int i = 0; i < count; ++i)
    sum += std::fabs(a[i] - b[i]);
  return sum;
}

void VectorAddToVector(const float* __restrict src, float* __restrict dst, int count)
{
  for (int i = 0; i < count; ++i)
    dst[i] += src[i];
}

void VectorAddToVectorExt(const float* __restrict src, float* __restrict dst, int count, float factor)
{
  for (int i = 0; i < count; ++i)
    dst[i] += src[i] * factor;
}

void VectorSubFromVector(const float* __restrict src, float* __restrict dst, int count)
{
  for (int i = 0; i < count; ++i)
    dst[i] -= src[i];
}

void VectorSubFromVectorExt(const float* __restrict src, float* __restrict dst, int count, float factor)
{
  for (int i = 0; i < count; ++i)
    dst[i] -= src[i] * factor;
}

void VectorFloatToInt16(const float* __restrict in, int16_t* __restrict out, int count)
{
  for (int i = 0; i < count; ++i) {
    // NaN is found on the bits (this file is built assuming finite math, so
    // that the clipping below compiles to min and max instructions).
    const uint32_t bits = std::bit_cast<uint32_t>(in[i]);
    float s = static_cast<int32_t>(bits & 0x7FFFFFFFu) > 0x7F800000 ? 0.0f : in[i] * 32768.0f;
    s = s < 32767.0f ? s : 32767.0f;
    s = s > -32768.0f ? s : -32768.0f;
    // Adding and subtracting 1.5 * 2^23 rounds to nearest, ties to even.
    out[i] = static_cast<int16_t>(static_cast<int32_t>((s + 12582912.0f) - 12582912.0f));
  }
}

void ResizeInt16Buffer(std::vector<int16_t>& buffer, std::size_t count)
{
  if (buffer.size() < count)
    buffer.resize(count, 0);
}

bool IsVectorBlank(const float* v, int count)
{
  for (int i = 0; i < count; ++i) {
    if (v[i] != 0.0f)
      return false;
  }
  return true;
}
