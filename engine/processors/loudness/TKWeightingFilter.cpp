/*
 * Runs samples through the shelf and then the high pass, computing in double, and writes the
 * squares of the result as floats. Single channels and pairs choose between fused and plain
 * arithmetic by the same UseAvx2 test, and the pair code repeats the single code's operations in
 * two lanes, so both give the same results. The filter objects hold the state between calls: it is
 * loaded before the loop and stored after it, so one filter must not be in two calls at once.
 */
#include "engine/processors/loudness/TKWeightingFilter.h"

#include "foundation/dsp/VectorUnits.h"

#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// a * b + c, in one rounding where Fused.
template <bool Fused> inline __attribute__((always_inline)) double MulAdd(double a, double b, double c)
{
  // The single rounding can change the last bits of a result, so code that must match has to use
  // the same kind throughout.
  if constexpr (Fused)
    return __builtin_fma(a, b, c);
  else
    return a * b + c;
}

// The taps in double, held in locals: the loop's stores could otherwise
// alias the caller's floats, and each pass would load them again.
struct TTaps
{
  double b0, b1, b2, minusA1, minusA2;
  // The feedback taps are negated once here, so that every step in Section is an addition and fits
  // MulAdd.
  explicit TTaps(const TBiquadCoefficients& c)
      : b0(c.b0), b1(c.b1), b2(c.b2), minusA1(-double(c.a1)), minusA2(-double(c.a2))
  {
  }
};

// y = b0 x + b1 x1 + b2 x2 - a2 y2 - a1 y1: the feed-forward part and the
// older output do not wait for the newest output, which enters last.
template <bool Fused>
inline __attribute__((always_inline)) double Section(const TTaps& c, TKWeightingFilter::TSection& s, double x)
{
  // The nesting fixes the order of the roundings. PairSection repeats it, so a change here has to
  // be made there too.
  const double feed = MulAdd<Fused>(c.b2, s.x2, MulAdd<Fused>(c.b1, s.x1, c.b0 * x));
  const double y = MulAdd<Fused>(c.minusA1, s.y1, MulAdd<Fused>(c.minusA2, s.y2, feed));
  // The older value is overwritten first; the other way round, x1 would be lost before it reached
  // x2, and likewise for y.
  s.x2 = s.x1;
  s.x1 = x;
  s.y2 = s.y1;
  s.y1 = y;
  return y;
}

// Forced inline so that one source serves both builds: inside WeighFused it is compiled with FMA
// instructions, inside WeighSquared without them.
template <bool Fused>
inline __attribute__((always_inline)) void Weigh(const TKWeighting& k, TKWeightingFilter::TSection& shelf,
                                                 TKWeightingFilter::TSection& highPass, const float* in,
                                                 float* squares, int n)
{
  // The sections' states live in locals too, so that they stay in registers.
  const TTaps first(k.shelf), second(k.highPass);
  TKWeightingFilter::TSection a = shelf, b = highPass;
  for (int i = 0; i < n; ++i) {
    // The shelf's output is rounded to float before the high pass, while the shelf's own state
    // keeps the double. The pair code rounds at the same place, which equal results depend on.
    const double u = double(float(Section<Fused>(first, a, double(in[i]))));
    const float w = float(Section<Fused>(second, b, u));
    // The input sample is read before its square is written, so in and squares may be the same
    // buffer.
    squares[i] = w * w;
  }
  shelf = a;
  highPass = b;
}

#if defined(__x86_64__)
// The pair's filters, lane 0 the first, lane 1 the second.
struct TPairSection
{
  __m128d x1, x2, y1, y2;
};

__attribute__((target("avx2,fma"))) inline TPairSection Load(const TKWeightingFilter::TSection& a,
                                                             const TKWeightingFilter::TSection& b)
{
  return {_mm_setr_pd(a.x1, b.x1), _mm_setr_pd(a.x2, b.x2), _mm_setr_pd(a.y1, b.y1), _mm_setr_pd(a.y2, b.y2)};
}

__attribute__((target("avx2,fma"))) inline void Store(const TPairSection& p, TKWeightingFilter::TSection& a,
                                                      TKWeightingFilter::TSection& b)
{
  double lanes[4][2];
  _mm_storeu_pd(lanes[0], p.x1);
  _mm_storeu_pd(lanes[1], p.x2);
  _mm_storeu_pd(lanes[2], p.y1);
  _mm_storeu_pd(lanes[3], p.y2);
  // The braces fill TSection in the order x1, x2, y1, y2, so its members have to be declared in
  // that order.
  a = {lanes[0][0], lanes[1][0], lanes[2][0], lanes[3][0]};
  b = {lanes[0][1], lanes[1][1], lanes[2][1], lanes[3][1]};
}

// The steps of Section<true> in both lanes, in the same order.
__attribute__((target("avx2,fma"))) inline __m128d PairSection(const TTaps& c, TPairSection& s, __m128d x)
{
  const __m128d feed = _mm_fmadd_pd(_mm_set1_pd(c.b2), s.x2,
                                    _mm_fmadd_pd(_mm_set1_pd(c.b1), s.x1, _mm_mul_pd(_mm_set1_pd(c.b0), x)));
  const __m128d y =
      _mm_fmadd_pd(_mm_set1_pd(c.minusA1), s.y1, _mm_fmadd_pd(_mm_set1_pd(c.minusA2), s.y2, feed));
  s.x2 = s.x1;
  s.x1 = x;
  s.y2 = s.y1;
  s.y1 = y;
  return y;
}

// Takes one channel in each lane, so two channels need one pass of the loop. All four states are
// loaded first and stored last.
__attribute__((target("avx2,fma"))) void WeighPairFused(const TKWeighting& k,
                                                        TKWeightingFilter::TSection* shelf[2],
                                                        TKWeightingFilter::TSection* highPass[2],
                                                        const float* inA, const float* inB, float* squaresA,
                                                        float* squaresB, int n)
{
  const TTaps first(k.shelf), second(k.highPass);
  TPairSection a = Load(*shelf[0], *shelf[1]), b = Load(*highPass[0], *highPass[1]);
  for (int i = 0; i < n; ++i) {
    // The two samples sit in the low half of the register and are widened to double; the zeros
    // above them are dropped.
    const __m128d x = _mm_cvtps_pd(_mm_setr_ps(inA[i], inB[i], 0.0f, 0.0f));
    // Down to float and up again, the same rounding between the sections as in Weigh.
    const __m128d u = _mm_cvtps_pd(_mm_cvtpd_ps(PairSection(first, a, x)));
    const __m128 w = _mm_cvtpd_ps(PairSection(second, b, u));
    const __m128 squares = _mm_mul_ps(w, w);
    squaresA[i] = _mm_cvtss_f32(squares);
    // The shuffle brings lane 1 down to lane 0, the only lane that _mm_cvtss_f32 reads.
    squaresB[i] = _mm_cvtss_f32(_mm_shuffle_ps(squares, squares, 1));
  }
  Store(a, *shelf[0], *shelf[1]);
  Store(b, *highPass[0], *highPass[1]);
}

// Carries the target attribute for the template, so that only this function needs AVX2 and FMA. It
// may be called only after UseAvx2 has agreed.
__attribute__((target("avx2,fma"))) void WeighFused(const TKWeighting& k, TKWeightingFilter::TSection& shelf,
                                                    TKWeightingFilter::TSection& highPass, const float* in,
                                                    float* squares, int n)
{
  Weigh<true>(k, shelf, highPass, in, squares, n);
}
#endif

} // namespace

void TKWeightingFilter::WeighSquared(const TKWeighting& k, const float* in, float* squares, int n)
{
#if defined(__x86_64__)
  if (UseAvx2()) {
    WeighFused(k, m_shelf, m_highPass, in, squares, n);
    return;
  }
#endif
  Weigh<false>(k, m_shelf, m_highPass, in, squares, n);
}

// The two filters must be different objects: both states are loaded before the loop, so with one
// filter given twice the second store would overwrite the first.
void TKWeightingFilter::WeighSquaredPair(const TKWeighting& k, TKWeightingFilter& a, TKWeightingFilter& b,
                                         const float* inA, const float* inB, float* squaresA, float* squaresB,
                                         int n)
{
#if defined(__x86_64__)
  if (UseAvx2()) {
    TSection* shelf[2] = {&a.m_shelf, &b.m_shelf};
    TSection* highPass[2] = {&a.m_highPass, &b.m_highPass};
    WeighPairFused(k, shelf, highPass, inA, inB, squaresA, squaresB, n);
    return;
  }
#endif
  // Without AVX2 the channels are weighed one after the other, each by the plain code.
  a.WeighSquared(k, inA, squaresA, n);
  b.WeighSquared(k, inB, squaresB, n);
}
