#include "model/audio/SampleConversion.h"

#include "model/audio/FloatDeinterleave.h"
#include "model/audio/G711.h"
#include "model/audio/SampleConversionKernels.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/Transpose8x8.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The loops below are written for the compiler's vectoriser: each full block
// of kBlock samples is converted by loops with a constant trip count and
// branch-free bodies (selects instead of branches, rounding by adding and
// subtracting a power of two), and the rest is done sample by sample.
namespace {

constexpr int kBlock = 32;
constexpr bool kHostBigEndian = std::endian::native == std::endian::big;

template <typename T> inline T LoadRaw(const uint8_t* p)
{
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename T> inline void StoreRaw(uint8_t* p, T v)
{
  std::memcpy(p, &v, sizeof v);
}

inline uint16_t Swap(uint16_t v)
{
  return static_cast<uint16_t>((v >> 8) | (v << 8));
}
inline uint32_t Swap(uint32_t v)
{
  return __builtin_bswap32(v);
}
inline uint64_t Swap(uint64_t v)
{
  return __builtin_bswap64(v);
}

template <bool BigEndian, typename T> inline T ToStored(T v)
{
  return BigEndian != kHostBigEndian ? Swap(v) : v;
}

// Round to nearest, ties to even, exactly, for |x| < 2^22 (float) and
// |x| < 2^51 (double), in the default rounding mode.
inline float RoundSmall(float x)
{
  return (x + 12582912.0f) - 12582912.0f;
}
inline double RoundLarge(double x)
{
  return (x + 6755399441055744.0) - 6755399441055744.0;
}

// NaN becomes 0. Tested on the bits, since this file is built assuming
// finite math (so that clipping compiles to plain min and max); infinities
// need no test: min and max clip them like any large value.
inline float ZeroNaN(float v)
{
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  return static_cast<int32_t>(bits & 0x7FFFFFFFu) > 0x7F800000 ? 0.0f : v;
}
inline double ZeroNaN(double v)
{
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  return static_cast<int64_t>(bits & 0x7FFFFFFFFFFFFFFFu) > 0x7FF0000000000000 ? 0.0 : v;
}

// Written as `a < b ? a : b` and `a > b ? a : b`, the forms that compile to
// single min and max instructions.
template <typename T> inline T Clip(T v, T lo, T hi)
{
  v = v < hi ? v : hi;
  return v > lo ? v : lo;
}

// Float of full scale to an n-bit integer: scaled, clipped, rounded. The
// scaling by a power of two is exact in float, so up to 24 bits the whole
// conversion stays in float (up to 20 bits rounding by the added power of
// two, which every vector unit does; 24 bits by rint). 32 bits need double
// for the top value 2^31 - 1.
template <int Bits> inline int32_t FloatToInt(float v)
{
  if constexpr (Bits <= 20) {
    constexpr float scale = static_cast<float>(1 << (Bits - 1));
    return static_cast<int32_t>(RoundSmall(Clip(ZeroNaN(v) * scale, -scale, scale - 1.0f)));
  } else if constexpr (Bits <= 24) {
    constexpr float scale = static_cast<float>(1 << (Bits - 1));
    return static_cast<int32_t>(std::rint(Clip(ZeroNaN(v) * scale, -scale, scale - 1.0f)));
  } else {
    constexpr double scale = static_cast<double>(int64_t(1) << (Bits - 1));
    const double s = static_cast<double>(ZeroNaN(v)) * scale;
    return static_cast<int32_t>(RoundLarge(Clip(s, -scale, scale - 1.0)));
  }
}

template <int Bits> inline int32_t DoubleToInt(double v)
{
  constexpr double scale = static_cast<double>(int64_t(1) << (Bits - 1));
  return static_cast<int32_t>(RoundLarge(Clip(ZeroNaN(v) * scale, -scale, scale - 1.0)));
}

// The 16-bit input of the G.711 encoders: times 32768, truncated toward zero
// and saturated.
inline int32_t G711Input(double v)
{
  return static_cast<int32_t>(Clip(ZeroNaN(v) * 32768.0, -32768.0, 32767.0));
}

// Sample format traits: V is the unpacked value, Put and Get move it to and
// from the stored bytes, FromFloat/ToFloat and FromDouble/ToDouble scale it.
template <int Bits> struct TIntScale
{
  using V = int32_t;
  static constexpr int kBits = Bits;
  static V FromFloat(float v) { return FloatToInt<Bits>(v); }
  static V FromDouble(double v) { return DoubleToInt<Bits>(v); }
  static float ToFloat(V v)
  {
    return static_cast<float>(v) * (1.0f / static_cast<float>(int64_t(1) << (Bits - 1)));
  }
  static double ToDouble(V v) { return v * (1.0 / static_cast<double>(int64_t(1) << (Bits - 1))); }
};

struct TSigned8 : TIntScale<8>
{
  static constexpr int kBytes = 1;
  static void Put(uint8_t* p, V v) { *p = static_cast<uint8_t>(v); }
  static V Get(const uint8_t* p) { return static_cast<int8_t>(*p); }
};

struct TUnsigned8 : TIntScale<8>
{
  static constexpr int kBytes = 1;
  static void Put(uint8_t* p, V v) { *p = static_cast<uint8_t>(v + 128); }
  static V Get(const uint8_t* p) { return static_cast<int32_t>(*p) - 128; }
};

template <bool BE> struct TInt12 : TIntScale<12>
{
  static constexpr int kBytes = 2;
  static void Put(uint8_t* p, V v) { StoreRaw(p, ToStored<BE>(static_cast<uint16_t>(v << 4))); }
  static V Get(const uint8_t* p) { return static_cast<int16_t>(ToStored<BE>(LoadRaw<uint16_t>(p))) >> 4; }
};

template <bool BE> struct TInt16 : TIntScale<16>
{
  static constexpr int kBytes = 2;
  static void Put(uint8_t* p, V v) { StoreRaw(p, ToStored<BE>(static_cast<uint16_t>(v))); }
  static V Get(const uint8_t* p) { return static_cast<int16_t>(ToStored<BE>(LoadRaw<uint16_t>(p))); }
};

// Three bytes holding a 24-bit word.
template <bool BE> inline void Put24(uint8_t* p, int32_t w)
{
  const auto u = static_cast<uint32_t>(w);
  if constexpr (BE) {
    p[0] = static_cast<uint8_t>(u >> 16);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u);
  } else {
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
  }
}

template <bool BE> inline int32_t Get24(const uint8_t* p)
{
  uint32_t u;
  if constexpr (BE)
    u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8);
  else
    u = (uint32_t(p[2]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[0]) << 8);
  return static_cast<int32_t>(u) >> 8;
}

// Runs of packed 24-bit words, written as byte loops with a constant count,
// which the vectoriser turns into byte shuffles.
template <bool BE, int N> inline void Put24Run(uint8_t* __restrict p, const int32_t* __restrict w)
{
  for (int j = 0; j < N; ++j) {
    const auto u = static_cast<uint32_t>(w[j]);
    p[3 * j + (BE ? 2 : 0)] = static_cast<uint8_t>(u);
    p[3 * j + 1] = static_cast<uint8_t>(u >> 8);
    p[3 * j + (BE ? 0 : 2)] = static_cast<uint8_t>(u >> 16);
  }
}

template <bool BE, int N> inline void Get24Run(const uint8_t* __restrict p, int32_t* __restrict w)
{
  for (int j = 0; j < N; ++j) {
    const uint32_t u = (uint32_t(p[3 * j + (BE ? 0 : 2)]) << 24) | (uint32_t(p[3 * j + 1]) << 16) |
                       (uint32_t(p[3 * j + (BE ? 2 : 0)]) << 8);
    w[j] = static_cast<int32_t>(u) >> 8;
  }
}

template <bool BE> struct TInt20 : TIntScale<20>
{
  static constexpr int kBytes = 3;
  static void Put(uint8_t* p, V v) { Put24<BE>(p, v << 4); }
  static V Get(const uint8_t* p) { return Get24<BE>(p) >> 4; }
};

template <bool BE> struct TInt24 : TIntScale<24>
{
  static constexpr int kBytes = 3;
  static void Put(uint8_t* p, V v) { Put24<BE>(p, v); }
  static V Get(const uint8_t* p) { return Get24<BE>(p); }
  template <int N> static void PutRun(uint8_t* p, const V* v) { Put24Run<BE, N>(p, v); }
  template <int N> static void GetRun(const uint8_t* p, V* v) { Get24Run<BE, N>(p, v); }
};

template <bool BE> struct TInt24In32 : TIntScale<24>
{
  static constexpr int kBytes = 4;
  static void Put(uint8_t* p, V v) { StoreRaw(p, ToStored<BE>(static_cast<uint32_t>(v))); }
  static V Get(const uint8_t* p)
  {
    return static_cast<int32_t>(ToStored<BE>(LoadRaw<uint32_t>(p)) << 8) >> 8;
  }
};

template <bool BE> struct TInt32 : TIntScale<32>
{
  static constexpr int kBytes = 4;
  static void Put(uint8_t* p, V v) { StoreRaw(p, ToStored<BE>(static_cast<uint32_t>(v))); }
  static V Get(const uint8_t* p) { return static_cast<int32_t>(ToStored<BE>(LoadRaw<uint32_t>(p))); }
};

template <bool BE> struct TFloat32
{
  using V = float;
  static constexpr int kBytes = 4;
  static V FromFloat(float v) { return v; }
  static V FromDouble(double v) { return static_cast<float>(v); }
  static float ToFloat(V v) { return v; }
  static double ToDouble(V v) { return v; }
  static void Put(uint8_t* p, V v) { StoreRaw(p, ToStored<BE>(std::bit_cast<uint32_t>(v))); }
  static V Get(const uint8_t* p) { return std::bit_cast<float>(ToStored<BE>(LoadRaw<uint32_t>(p))); }
};

template <bool BE> struct TFloat64
{
  using V = double;
  static constexpr int kBytes = 8;
  static V FromFloat(float v) { return v; }
  static V FromDouble(double v) { return v; }
  static float ToFloat(V v) { return static_cast<float>(v); }
  static double ToDouble(V v) { return v; }
  static void Put(uint8_t* p, V v) { StoreRaw(p, ToStored<BE>(std::bit_cast<uint64_t>(v))); }
  static V Get(const uint8_t* p) { return std::bit_cast<double>(ToStored<BE>(LoadRaw<uint64_t>(p))); }
};

// u-law and A-law: V is the 16-bit linear value.
template <uint8_t (*Encode)(int32_t), int16_t (*Decode)(uint8_t)> struct TG711
{
  using V = int32_t;
  static constexpr int kBytes = 1;
  static V FromFloat(float v) { return G711Input(v); }
  static V FromDouble(double v) { return G711Input(v); }
  static float ToFloat(V v) { return static_cast<float>(v) * (1.0f / 32768.0f); }
  static double ToDouble(V v) { return v / 32768.0; }
  static void Put(uint8_t* p, V v) { *p = Encode(v); }
  static V Get(const uint8_t* p) { return Decode(*p); }
};
using TUlaw = TG711<LinearToUlaw, UlawToLinear>;
using TAlaw = TG711<LinearToAlaw, AlawToLinear>;

// Calls fn with a value of the traits type of the code; false for a code
// that has no sample size the kernels know.
template <class Fn> bool WithFormat(qint32 code, Fn&& fn)
{
  const bool be = IsBigEndianCode(code);
  const int bits = SampleBitsOfCode(code);
  if (bits == 0)
    return false;
  if (code & kSampleUlaw) {
    fn(TUlaw{});
    return true;
  }
  if (code & kSampleAlaw) {
    fn(TAlaw{});
    return true;
  }
  if (code & kSampleFloat) {
    if (bits == 32)
      be ? fn(TFloat32<true>{}) : fn(TFloat32<false>{});
    else if (bits == 64)
      be ? fn(TFloat64<true>{}) : fn(TFloat64<false>{});
    else
      return false;
    return true;
  }
  switch (bits) {
  case 8:
    (code & kSampleUnsigned) ? fn(TUnsigned8{}) : fn(TSigned8{});
    return true;
  case 12:
    be ? fn(TInt12<true>{}) : fn(TInt12<false>{});
    return true;
  case 16:
    be ? fn(TInt16<true>{}) : fn(TInt16<false>{});
    return true;
  case 20:
    be ? fn(TInt20<true>{}) : fn(TInt20<false>{});
    return true;
  case 24:
    if (code & kSampleContainer32)
      be ? fn(TInt24In32<true>{}) : fn(TInt24In32<false>{});
    else
      be ? fn(TInt24<true>{}) : fn(TInt24<false>{});
    return true;
  case 32:
    be ? fn(TInt32<true>{}) : fn(TInt32<false>{});
    return true;
  default:
    return false;
  }
}

// One channel: `step` bytes from one stored sample to the next. kStep is the
// step when it is known at compile time (0: use `step`).
template <class F, int kStep>
void FromFloatRun(const float* __restrict s, uint8_t* __restrict d, ptrdiff_t step, qint64 n)
{
  const ptrdiff_t at = kStep ? kStep : step;
  qint64 i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    uint8_t* out = d + i * at;
    typename F::V v[kBlock];
    if constexpr (kStep == F::kBytes && !requires { F::template PutRun<kBlock>(out, v); }) {
      // Contiguous samples of a plain width: one loop converts and stores.
      for (int j = 0; j < kBlock; ++j)
        F::Put(out + j * at, F::FromFloat(s[i + j]));
      continue;
    }
    for (int j = 0; j < kBlock; ++j)
      v[j] = F::FromFloat(s[i + j]);
    if constexpr (kStep == F::kBytes && requires { F::template PutRun<kBlock>(out, v); }) {
      F::template PutRun<kBlock>(out, v);
    } else {
      for (int j = 0; j < kBlock; ++j)
        F::Put(out + j * at, v[j]);
    }
  }
  for (; i < n; ++i)
    F::Put(d + i * at, F::FromFloat(s[i]));
}

// Two channels into interleaved frames.
template <class F>
void FromFloatPair(const float* __restrict s0, const float* __restrict s1, uint8_t* __restrict d, qint64 n)
{
  constexpr ptrdiff_t B = F::kBytes;
  qint64 i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    typename F::V v0[kBlock], v1[kBlock];
    for (int j = 0; j < kBlock; ++j) {
      v0[j] = F::FromFloat(s0[i + j]);
      v1[j] = F::FromFloat(s1[i + j]);
    }
    uint8_t* out = d + i * 2 * B;
    if constexpr (requires { F::template PutRun<2 * kBlock>(out, v0); }) {
      // The frames are contiguous samples: interleave, then store by groups.
      typename F::V v[2 * kBlock];
      for (int j = 0; j < kBlock; ++j) {
        v[2 * j] = v0[j];
        v[2 * j + 1] = v1[j];
      }
      F::template PutRun<2 * kBlock>(out, v);
    } else {
      for (int j = 0; j < kBlock; ++j) {
        F::Put(out + (2 * j) * B, v0[j]);
        F::Put(out + (2 * j + 1) * B, v1[j]);
      }
    }
  }
  for (; i < n; ++i) {
    F::Put(d + (2 * i) * B, F::FromFloat(s0[i]));
    F::Put(d + (2 * i + 1) * B, F::FromFloat(s1[i]));
  }
}

template <class F, int kStep>
void ToFloatRun(const uint8_t* __restrict s, ptrdiff_t step, float* __restrict d, qint64 n)
{
  const ptrdiff_t at = kStep ? kStep : step;
  qint64 i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    typename F::V v[kBlock];
    const uint8_t* in = s + i * at;
    if constexpr (kStep == F::kBytes && requires { F::template GetRun<kBlock>(in, v); }) {
      F::template GetRun<kBlock>(in, v);
    } else {
      for (int j = 0; j < kBlock; ++j)
        v[j] = F::Get(in + j * at);
    }
    for (int j = 0; j < kBlock; ++j)
      d[i + j] = F::ToFloat(v[j]);
  }
  for (; i < n; ++i)
    d[i] = F::ToFloat(F::Get(s + i * at));
}

template <class F>
void ToFloatPair(const uint8_t* __restrict s, float* __restrict d0, float* __restrict d1, qint64 n)
{
  constexpr ptrdiff_t B = F::kBytes;
  qint64 i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    typename F::V v0[kBlock], v1[kBlock];
    const uint8_t* in = s + i * 2 * B;
    if constexpr (requires { F::template GetRun<2 * kBlock>(in, v0); }) {
      typename F::V v[2 * kBlock];
      F::template GetRun<2 * kBlock>(in, v);
      for (int j = 0; j < kBlock; ++j) {
        v0[j] = v[2 * j];
        v1[j] = v[2 * j + 1];
      }
    } else {
      for (int j = 0; j < kBlock; ++j) {
        v0[j] = F::Get(in + (2 * j) * B);
        v1[j] = F::Get(in + (2 * j + 1) * B);
      }
    }
    for (int j = 0; j < kBlock; ++j) {
      d0[i + j] = F::ToFloat(v0[j]);
      d1[i + j] = F::ToFloat(v1[j]);
    }
  }
  for (; i < n; ++i) {
    d0[i] = F::ToFloat(F::Get(s + (2 * i) * B));
    d1[i] = F::ToFloat(F::Get(s + (2 * i + 1) * B));
  }
}

uint8_t* Bytes(void* p)
{
  return static_cast<uint8_t*>(p);
}
const uint8_t* Bytes(const void* p)
{
  return static_cast<const uint8_t*>(p);
}

} // namespace

#if defined(__x86_64__)
// AVX2 kernels for the common formats (16-, 24- and 32-bit integers, 32- and
// 64-bit floats) in runs of one channel and in stereo frames. Each format
// moves 8 consecutive samples between its stored bytes and a vector of
// floats; NaN is found on the bits and clipping is by min and max, so the
// results are exactly those of the per-sample code above, which converts
// whatever is left at the end of a run.
namespace {

#define SONMIRA_AVX2 __attribute__((target("avx2")))

std::atomic<ESampleConversionKernels> g_kernelLimit{ESampleConversionKernels::kBest};

bool HasAvx2()
{
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has && g_kernelLimit.load(std::memory_order_relaxed) != ESampleConversionKernels::kScalar;
}

template <class F> struct TSimd
{
  static constexpr bool kHas = false;
};

// Byte order reversal of every element within each 128-bit lane.
template <int Bytes> struct TSwapTable
{
  alignas(32) int8_t m[32];
  constexpr TSwapTable() : m()
  {
    for (int i = 0; i < 32; ++i)
      m[i] = static_cast<int8_t>(i / Bytes * Bytes + Bytes - 1 - i % Bytes);
  }
};
template <int Bytes> constexpr TSwapTable<Bytes> kSwapTable;

template <int Bytes> SONMIRA_AVX2 inline __m256i SwapMask()
{
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(kSwapTable<Bytes>.m));
}

template <bool BE, int Bytes> SONMIRA_AVX2 inline __m256i ToHost(__m256i v)
{
  if constexpr (BE != kHostBigEndian)
    return _mm256_shuffle_epi8(v, SwapMask<Bytes>());
  return v;
}

SONMIRA_AVX2 inline __m256i LoadU(const uint8_t* p)
{
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
SONMIRA_AVX2 inline void StoreU(uint8_t* p, __m256i v)
{
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Float of full scale to an n-bit integer, as FloatToInt does.
template <int Bits> SONMIRA_AVX2 inline __m256i ToInt(__m256 v)
{
  if constexpr (Bits == 32) {
    // v * 2^31 is exact; from 2^31 up (bits above those of 2^31 - 128, the
    // largest float below) the conversion answers 0x80000000, which the
    // mask turns into 0x7FFFFFFF. Large negative values answer 0x80000000.
    // NaN, whatever it answers, goes to 0 by the mask of ordered values.
    const __m256 x = _mm256_mul_ps(v, _mm256_set1_ps(2147483648.0f));
    const __m256i over = _mm256_cmpgt_epi32(_mm256_castps_si256(x), _mm256_set1_epi32(0x4EFFFFFF));
    const __m256i ordered = _mm256_castps_si256(_mm256_cmp_ps(v, v, _CMP_ORD_Q));
    return _mm256_and_si256(_mm256_xor_si256(_mm256_cvtps_epi32(x), over), ordered);
  } else {
    const __m256i bits = _mm256_castps_si256(v);
    const __m256i nan = _mm256_cmpgt_epi32(_mm256_and_si256(bits, _mm256_set1_epi32(0x7FFFFFFF)),
                                           _mm256_set1_epi32(0x7F800000));
    v = _mm256_castsi256_ps(_mm256_andnot_si256(nan, bits));
    constexpr float scale = static_cast<float>(1 << (Bits - 1));
    __m256 x = _mm256_mul_ps(v, _mm256_set1_ps(scale));
    x = _mm256_max_ps(_mm256_min_ps(x, _mm256_set1_ps(scale - 1.0f)), _mm256_set1_ps(-scale));
    return _mm256_cvtps_epi32(x);
  }
}

template <bool BE> struct TSimd<TInt16<BE>>
{
  static constexpr bool kHas = true;
  static constexpr int kOverrun = 0;
  // The samples as integers, which Load8 scales.
  SONMIRA_AVX2 static __m256i LoadInt8(const uint8_t* p)
  {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if constexpr (BE != kHostBigEndian)
      v = _mm_shuffle_epi8(v, _mm256_castsi256_si128(SwapMask<2>()));
    return _mm256_cvtepi16_epi32(v);
  }
  SONMIRA_AVX2 static __m256 Load8(const uint8_t* p)
  {
    return _mm256_mul_ps(_mm256_cvtepi32_ps(LoadInt8(p)), _mm256_set1_ps(1.0f / 32768.0f));
  }
  // A store is the words FloatToInt gives, then those words stored (frames
  // of many channels store words they have moved).
  SONMIRA_AVX2 static __m256i Words8(__m256 f) { return ToInt<16>(f); }
  SONMIRA_AVX2 static void Store8(uint8_t* p, __m256 f) { StoreWords8(p, Words8(f)); }
  SONMIRA_AVX2 static void StoreWords8(uint8_t* p, __m256i v)
  {
    __m128i w = _mm_packs_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    if constexpr (BE != kHostBigEndian)
      w = _mm_shuffle_epi8(w, _mm256_castsi256_si128(SwapMask<2>()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), w);
  }
  // 8 stereo frames from the samples of each channel, in one store: the
  // pack puts frames 0-3 of both channels in the low lane and 4-7 in the
  // high one, and one byte shuffle a lane interleaves them (and orders the
  // bytes).
  SONMIRA_AVX2 static void StoreFrames8(uint8_t* p, __m256 left, __m256 right)
  {
    StoreU(p, PairWords(left, right));
  }
  // The same as words: a dword a frame, a's sample in its first two bytes
  // and b's in the next two, frames 0-7 in order.
  SONMIRA_AVX2 static __m256i PairWords(__m256 a, __m256 b)
  {
    const __m256i interleave = BE != kHostBigEndian
                                   ? _mm256_setr_epi8(1, 0, 9, 8, 3, 2, 11, 10, 5, 4, 13, 12, 7, 6, 15, 14, 1,
                                                      0, 9, 8, 3, 2, 11, 10, 5, 4, 13, 12, 7, 6, 15, 14)
                                   : _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0,
                                                      1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    return _mm256_shuffle_epi8(_mm256_packs_epi32(ToInt<16>(a), ToInt<16>(b)), interleave);
  }
  // 16 samples, a then b, in one store.
  SONMIRA_AVX2 static void Store16(uint8_t* p, __m256 a, __m256 b)
  {
    // The pack interleaves the lanes of a and b: put them back in order.
    const __m256i w =
        _mm256_permute4x64_epi64(_mm256_packs_epi32(ToInt<16>(a), ToInt<16>(b)), _MM_SHUFFLE(3, 1, 2, 0));
    StoreU(p, ToHost<BE, 2>(w));
  }
};

// Packed 24-bit samples: 8 samples are 24 bytes, read as two 16-byte loads
// 12 bytes apart (4 bytes past the samples), each lane spread into words.
template <bool BE> struct TSimd<TInt24<BE>>
{
  static constexpr bool kHas = true;
  static constexpr int kOverrun = 4;
  SONMIRA_AVX2 static __m256i LoadInt8(const uint8_t* p)
  {
    return _mm256_srai_epi32(LoadHalves8(p, p + 12), 8);
  }
  // Four samples from low and four from high (each load reading 4 bytes
  // past them) in the lower and the upper half, each in the top three bytes
  // of its word: its value times 256, which kHalvesScale takes back exactly.
  static constexpr float kHalvesScale = 1.0f / 2147483648.0f;
  SONMIRA_AVX2 static __m256i LoadHalves8(const uint8_t* low, const uint8_t* high)
  {
    const __m256i spread = BE ? _mm256_setr_epi8(-1, 2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2,
                                                 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9)
                              : _mm256_setr_epi8(-1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0,
                                                 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11);
    return _mm256_shuffle_epi8(LoadHalves(low, high), spread);
  }
  SONMIRA_AVX2 static __m256 Load8(const uint8_t* p)
  {
    return _mm256_mul_ps(_mm256_cvtepi32_ps(LoadInt8(p)), _mm256_set1_ps(1.0f / 8388608.0f));
  }
  // Words whose low three bytes are the 24-bit samples FloatToInt gives.
  // The clamps keep a NaN (min and max answer their second operand when
  // either is NaN), which converts to 0x80000000, whose low three bytes are
  // 0: NaN stores as 0 with no mask. They are written in assembly because,
  // with finite math assumed in this file, the compiler may swap the
  // operands of the min and max it is given.
  SONMIRA_AVX2 static __m256i Int24Words(__m256 f)
  {
    const __m256 x = _mm256_mul_ps(f, _mm256_set1_ps(8388608.0f));
    const __m256 high = _mm256_set1_ps(8388607.0f), low = _mm256_set1_ps(-8388608.0f);
    __m256 clipped;
    asm("vminps %1, %2, %0" : "=x"(clipped) : "x"(x), "x"(high));
    asm("vmaxps %1, %2, %0" : "=x"(clipped) : "x"(clipped), "x"(low));
    return _mm256_cvtps_epi32(clipped);
  }
  // The low three bytes of each word, packed into the low 12 bytes of each
  // lane (the other 4 zero).
  SONMIRA_AVX2 static __m256i PackTable()
  {
    return BE ? _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10,
                                 9, 8, 14, 13, 12, -1, -1, -1, -1)
              : _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8,
                                 9, 10, 12, 13, 14, -1, -1, -1, -1);
  }
  SONMIRA_AVX2 static __m256i Words8(__m256 f) { return Int24Words(f); }
  SONMIRA_AVX2 static void Store8(uint8_t* p, __m256 f) { StoreWords8(p, Words8(f)); }
  SONMIRA_AVX2 static void StoreWords8(uint8_t* p, __m256i words)
  {
    // Stored as 8 + 4 bytes a lane so that nothing past the samples is
    // written.
    const __m256i v = _mm256_shuffle_epi8(words, PackTable());
    const __m128i lo = _mm256_castsi256_si128(v), hi = _mm256_extracti128_si256(v, 1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), lo);
    StoreRaw(p + 8, static_cast<uint32_t>(_mm_extract_epi32(lo, 2)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 12), hi);
    StoreRaw(p + 20, static_cast<uint32_t>(_mm_extract_epi32(hi, 2)));
  }
  // The same where 4 bytes past the samples may be written too (the next
  // samples' store covers them): a 16-byte store a lane, the second over
  // the first's last 4 bytes, and no permute across the lanes.
  SONMIRA_AVX2 static void Store8Over(uint8_t* p, __m256 f) { StoreWords8Over(p, Words8(f)); }
  SONMIRA_AVX2 static void StoreWords8Over(uint8_t* p, __m256i words)
  {
    const __m256i v = _mm256_shuffle_epi8(words, PackTable());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), _mm256_extracti128_si256(v, 1));
  }
  // 8 stereo frames, read and written a lane of two frames at a time: lanes
  // of frames {0, 1} and {4, 5}, and of {2, 3} and {6, 7}, which 64-bit
  // and 32-bit unpacks within the lanes turn into the samples of each
  // channel and back, with no permute across the lanes.
  SONMIRA_AVX2 static void LoadFrames8(const uint8_t* p, __m256* left, __m256* right)
  {
    // The samples of a lane into words, channel 0's two before channel 1's,
    // each sample in the top three bytes: its value times 256, which the
    // scale takes back exactly.
    const __m256i spread = BE ? _mm256_setr_epi8(-1, 2, 1, 0, -1, 8, 7, 6, -1, 5, 4, 3, -1, 11, 10, 9, -1, 2,
                                                 1, 0, -1, 8, 7, 6, -1, 5, 4, 3, -1, 11, 10, 9)
                              : _mm256_setr_epi8(-1, 0, 1, 2, -1, 6, 7, 8, -1, 3, 4, 5, -1, 9, 10, 11, -1, 0,
                                                 1, 2, -1, 6, 7, 8, -1, 3, 4, 5, -1, 9, 10, 11);
    const __m256i a = _mm256_shuffle_epi8(LoadLanes(p, p + 24), spread);
    const __m256i b = _mm256_shuffle_epi8(LoadLanes(p + 12, p + 36), spread);
    const __m256 scale = _mm256_set1_ps(1.0f / 2147483648.0f);
    *left = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_unpacklo_epi64(a, b)), scale);
    *right = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_unpackhi_epi64(a, b)), scale);
  }
  // Writes 4 bytes past the frames, as Store8Over does.
  SONMIRA_AVX2 static void StoreFrames8Over(uint8_t* p, __m256 left, __m256 right)
  {
    const __m256i pack = PackTable();
    const __m256i l = Int24Words(left), r = Int24Words(right);
    const __m256i a = _mm256_shuffle_epi8(_mm256_unpacklo_epi32(l, r), pack);
    const __m256i b = _mm256_shuffle_epi8(_mm256_unpackhi_epi32(l, r), pack);
    // In order of address, each store's last 4 bytes covered by the next.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), _mm256_castsi256_si128(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 24), _mm256_extracti128_si256(a, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 36), _mm256_extracti128_si256(b, 1));
  }

private:
  SONMIRA_AVX2 static __m256i LoadLanes(const uint8_t* low, const uint8_t* high)
  {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(lo),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
  }
};

template <bool BE> struct TSimd<TInt32<BE>>
{
  static constexpr bool kHas = true;
  static constexpr int kOverrun = 0;
  SONMIRA_AVX2 static __m256i LoadInt8(const uint8_t* p) { return ToHost<BE, 4>(LoadU(p)); }
  SONMIRA_AVX2 static __m256 Load8(const uint8_t* p)
  {
    return _mm256_mul_ps(_mm256_cvtepi32_ps(LoadInt8(p)), _mm256_set1_ps(1.0f / 2147483648.0f));
  }
  SONMIRA_AVX2 static __m256i Words8(__m256 f) { return ToInt<32>(f); }
  SONMIRA_AVX2 static void Store8(uint8_t* p, __m256 f) { StoreWords8(p, Words8(f)); }
  SONMIRA_AVX2 static void StoreWords8(uint8_t* p, __m256i v) { StoreU(p, ToHost<BE, 4>(v)); }
};

template <bool BE> struct TSimd<TFloat32<BE>>
{
  static constexpr bool kHas = true;
  static constexpr int kOverrun = 0;
  SONMIRA_AVX2 static __m256 Load8(const uint8_t* p) { return _mm256_castsi256_ps(ToHost<BE, 4>(LoadU(p))); }
  SONMIRA_AVX2 static void Store8(uint8_t* p, __m256 f) { StoreU(p, ToHost<BE, 4>(_mm256_castps_si256(f))); }
};

template <bool BE> struct TSimd<TFloat64<BE>>
{
  static constexpr bool kHas = true;
  static constexpr int kOverrun = 0;
  SONMIRA_AVX2 static __m256 Load8(const uint8_t* p)
  {
    const __m128 lo = _mm256_cvtpd_ps(_mm256_castsi256_pd(ToHost<BE, 8>(LoadU(p))));
    const __m128 hi = _mm256_cvtpd_ps(_mm256_castsi256_pd(ToHost<BE, 8>(LoadU(p + 32))));
    return _mm256_insertf128_ps(_mm256_castps128_ps256(lo), hi, 1);
  }
  SONMIRA_AVX2 static void Store8(uint8_t* p, __m256 f)
  {
    StoreU(p, ToHost<BE, 8>(_mm256_castpd_si256(_mm256_cvtps_pd(_mm256_castps256_ps128(f)))));
    StoreU(p + 32, ToHost<BE, 8>(_mm256_castpd_si256(_mm256_cvtps_pd(_mm256_extractf128_ps(f, 1)))));
  }
};

// The number of whole groups of 8 samples that can be moved from a run of n
// samples with the format's overrun staying inside the run.
template <class F> inline qint64 SimdGroups(qint64 n)
{
  constexpr int kOverrunSamples = (TSimd<F>::kOverrun + F::kBytes - 1) / F::kBytes;
  return n >= 8 + kOverrunSamples ? (n - kOverrunSamples) / 8 : 0;
}

// Converts the leading samples of one channel (channels 1) or of stereo
// frames (channels 2) and answers the frames done.
template <class F>
[[gnu::noinline]] SONMIRA_AVX2 qint64 SimdToFloat(const uint8_t* __restrict s, int channels,
                                                  float* __restrict d0, float* __restrict d1, qint64 frames)
{
  constexpr int B = F::kBytes;
  if (channels == 1) {
    const qint64 groups = SimdGroups<F>(frames);
    for (qint64 g = 0; g < groups; ++g)
      _mm256_storeu_ps(d0 + 8 * g, TSimd<F>::Load8(s + 8 * g * B));
    return groups * 8;
  }
  const qint64 groups = SimdGroups<F>(2 * frames) / 2;
  qint64 g = 0;
  if constexpr (requires(const uint8_t* p, __m256* v) { TSimd<F>::LoadFrames8(p, v, v); })
    for (; g < groups; ++g) {
      __m256 left, right;
      TSimd<F>::LoadFrames8(s + 16 * g * B, &left, &right);
      _mm256_storeu_ps(d0 + 8 * g, left);
      _mm256_storeu_ps(d1 + 8 * g, right);
    }
  for (; g < groups; ++g) {
    // a: frames 0-3, b: frames 4-7; even samples are channel 0.
    const __m256 a = TSimd<F>::Load8(s + 16 * g * B), b = TSimd<F>::Load8(s + (16 * g + 8) * B);
    const __m256 even = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
    const __m256 odd = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1));
    // Lanes hold frames {0, 1, 4, 5} and {2, 3, 6, 7}: restore the order.
    constexpr int kOrder = _MM_SHUFFLE(3, 1, 2, 0);
    _mm256_storeu_ps(d0 + 8 * g, _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(even), kOrder)));
    _mm256_storeu_ps(d1 + 8 * g, _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(odd), kOrder)));
  }
  return groups * 8;
}

template <class F>
[[gnu::noinline]] SONMIRA_AVX2 qint64 SimdFromFloat(const float* __restrict s0, const float* __restrict s1,
                                                    int channels, uint8_t* __restrict d, qint64 frames)
{
  constexpr int B = F::kBytes;
  // Formats whose stores of 8 samples are narrow store 16 at a time, or
  // past their end where more samples follow, and stereo frames of 16-bit
  // samples straight from the two channels.
  constexpr bool kStore16 = requires(uint8_t * p, __m256 v)
  {
    TSimd<F>::Store16(p, v, v);
  };
  constexpr bool kStoreOver = requires(uint8_t * p, __m256 v)
  {
    TSimd<F>::Store8Over(p, v);
  };
  auto store = [](uint8_t* p, __m256 v, bool more) SONMIRA_AVX2 {
    if constexpr (kStoreOver)
      more ? TSimd<F>::Store8Over(p, v) : TSimd<F>::Store8(p, v);
    else
      TSimd<F>::Store8(p, v);
  };
  if (channels == 1) {
    const qint64 groups = SimdGroups<F>(frames);
    qint64 g = 0;
    if constexpr (kStore16)
      for (; g + 2 <= groups; g += 2)
        TSimd<F>::Store16(d + 8 * g * B, _mm256_loadu_ps(s0 + 8 * g), _mm256_loadu_ps(s0 + 8 * g + 8));
    for (; g < groups; ++g)
      store(d + 8 * g * B, _mm256_loadu_ps(s0 + 8 * g), g + 1 < groups);
    return groups * 8;
  }
  const qint64 groups = SimdGroups<F>(2 * frames) / 2;
  if constexpr (requires(uint8_t * p, __m256 v) { TSimd<F>::StoreFrames8(p, v, v); }) {
    for (qint64 g = 0; g < groups; ++g)
      TSimd<F>::StoreFrames8(d + 16 * g * B, _mm256_loadu_ps(s0 + 8 * g), _mm256_loadu_ps(s1 + 8 * g));
    return groups * 8;
  }
  qint64 g = 0;
  // All groups but the last, whose store may not reach past the frames.
  if constexpr (requires(uint8_t * p, __m256 v) { TSimd<F>::StoreFrames8Over(p, v, v); })
    for (; g + 1 < groups; ++g)
      TSimd<F>::StoreFrames8Over(d + 16 * g * B, _mm256_loadu_ps(s0 + 8 * g), _mm256_loadu_ps(s1 + 8 * g));
  for (; g < groups; ++g) {
    const __m256 l = _mm256_loadu_ps(s0 + 8 * g), r = _mm256_loadu_ps(s1 + 8 * g);
    // Lanes of lo: frames {0, 1} and {4, 5}; of hi: {2, 3} and {6, 7}.
    const __m256 lo = _mm256_unpacklo_ps(l, r), hi = _mm256_unpackhi_ps(l, r);
    store(d + 16 * g * B, _mm256_permute2f128_ps(lo, hi, 0x20), true);
    store(d + (16 * g + 8) * B, _mm256_permute2f128_ps(lo, hi, 0x31), g + 1 < groups);
  }
  return groups * 8;
}

// Qword 1 of a and qword 0 of b in each lane.
SONMIRA_AVX2 inline __m256 OddEvenQwords(__m256i a, __m256i b)
{
  return _mm256_castpd_ps(_mm256_shuffle_pd(_mm256_castsi256_pd(a), _mm256_castsi256_pd(b), 0x5));
}

// Packed 24-bit frames of 6 channels, 8 at a time, read as six runs of 8
// samples in the file's order and moved into the channels with the shuffles
// of SixChannelInt24FromFloat taken back: fewer loads and shuffles than a
// load a frame and the 8 x 8 transpose. The last run's load reads 4 bytes
// past the frames, which are the next frames'.
template <class F>
SONMIRA_AVX2 qint64 SixChannelInt24ToFloat(const uint8_t* __restrict s, float* const* d, qint64 at,
                                           qint64 frames)
{
  constexpr qint64 kGroupBytes = 8 * 6 * F::kBytes;
  constexpr qint64 kReach = TSimd<F>::kOverrun;
  const qint64 bytes = frames * 6 * F::kBytes;
  qint64 i = 0;
  for (; (i + 8) * 6 * F::kBytes + kReach <= bytes; i += 8, s += kGroupBytes) {
    __m256i run[6];
    for (int r = 0; r < 6; ++r)
      run[r] = TSimd<F>::LoadInt8(s + 24 * r);
    // With x, y, z the channel pairs, a qword a pair and frame: x0 y0 | x4
    // y4, z0 x1 | z4 x5, y1 z1 | y5 z5, then the same of frames 2-3 | 6-7.
    __m256i two[6];
    for (int r = 0; r < 3; ++r) {
      two[2 * r] = _mm256_permute2x128_si256(run[r], run[r + 3], 0x20);
      two[2 * r + 1] = _mm256_permute2x128_si256(run[r], run[r + 3], 0x31);
    }
    // Each pair of frames 0-1 | 4-5 (low) and 2-3 | 6-7 (high).
    const __m256 low[3] = {_mm256_castsi256_ps(_mm256_blend_epi32(two[0], two[1], 0xCC)),
                           OddEvenQwords(two[0], two[2]),
                           _mm256_castsi256_ps(_mm256_blend_epi32(two[1], two[2], 0xCC))};
    const __m256 high[3] = {_mm256_castsi256_ps(_mm256_blend_epi32(two[3], two[4], 0xCC)),
                            OddEvenQwords(two[3], two[5]),
                            _mm256_castsi256_ps(_mm256_blend_epi32(two[4], two[5], 0xCC))};
    for (int k = 0; k < 3; ++k) {
      const __m256 pair[2] = {_mm256_shuffle_ps(low[k], high[k], _MM_SHUFFLE(2, 0, 2, 0)),
                              _mm256_shuffle_ps(low[k], high[k], _MM_SHUFFLE(3, 1, 3, 1))};
      for (int j = 0; j < 2; ++j)
        if (float* out = d[2 * k + j])
          _mm256_storeu_ps(out + at + i, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_castps_si256(pair[j])),
                                                       _mm256_set1_ps(F::ToFloat(1))));
    }
  }
  return i;
}

// Frames of 3 to 8 channels converted and moved in one pass: 8 frames'
// loads of 8 samples (the frame's own and the first of the next frame) are
// the rows of an 8 x 8 transpose, whose columns are the channels' 8
// samples, so nothing goes through memory between converting and moving. Each
// answers the frames done, a multiple of 8, with every load and store
// inside the frames.
template <class F, int C>
[[gnu::noinline]] SONMIRA_AVX2 qint64 WideToFloat(const uint8_t* __restrict s, float* const* d, qint64 at,
                                                  qint64 frames)
{
  if constexpr (requires(uint8_t * p, __m256i v) { TSimd<F>::StoreWords8Over(p, v); } && C == 6)
    return SixChannelInt24ToFloat<F>(s, d, at, frames);
  constexpr qint64 kGroupBytes = 8 * C * F::kBytes;
  // The last frame's load reaches this far past the group's frames.
  constexpr qint64 kReach = (8 - C) * F::kBytes + TSimd<F>::kOverrun;
  const qint64 bytes = frames * C * F::kBytes;
  qint64 i = 0;
  // Integers are moved as they load and converted once they are a
  // channel's: the lanes past a frame's own samples cost no conversion.
  constexpr bool kIntegers = requires(const uint8_t* p)
  {
    TSimd<F>::LoadInt8(p);
  };
  // Formats that load four samples of two frames at once leave the
  // transpose's moves across the halves to the loads.
  constexpr bool kHalves = requires(const uint8_t* p)
  {
    TSimd<F>::LoadHalves8(p, p);
  };
  for (; (i + 8) * C * F::kBytes + kReach <= bytes; i += 8, s += kGroupBytes) {
    __m256 row[8], column[8];
    if constexpr (kHalves) {
      // Samples 0-3 of frames f and f + 4, then samples 4-7 of them.
      for (int f = 0; f < 4; ++f) {
        const uint8_t* first = s + f * C * F::kBytes;
        const uint8_t* fifth = first + 4 * C * F::kBytes;
        row[f] = _mm256_castsi256_ps(TSimd<F>::LoadHalves8(first, fifth));
        row[4 + f] = _mm256_castsi256_ps(TSimd<F>::LoadHalves8(first + 4 * F::kBytes, fifth + 4 * F::kBytes));
      }
      TransposeHalves4x4(row, column);
    } else {
      for (int f = 0; f < 8; ++f)
        if constexpr (kIntegers)
          row[f] = _mm256_castsi256_ps(TSimd<F>::LoadInt8(s + f * C * F::kBytes));
        else
          row[f] = TSimd<F>::Load8(s + f * C * F::kBytes);
      Transpose8x8(row, column);
    }
    for (int c = 0; c < C; ++c) {
      if (!d[c])
        continue;
      if constexpr (kHalves)
        column[c] = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_castps_si256(column[c])),
                                  _mm256_set1_ps(TSimd<F>::kHalvesScale));
      else if constexpr (kIntegers)
        column[c] =
            _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_castps_si256(column[c])), _mm256_set1_ps(F::ToFloat(1)));
      _mm256_storeu_ps(d[c] + at + i, column[c]);
    }
  }
  return i;
}

// 16-bit frames of 4, 6 or 8 channels, 8 frames at a time: the channels
// go in pairs, each pair's samples of the 8 frames one dword a frame
// (PairWords), and the dwords of the pairs are interleaved into the frames,
// which fill whole vectors (2, 3 or 4). Half the shuffles of moving the
// words with the 8 x 8 transpose and then packing and storing each frame
// on its own, and no store reaches past the frames.
template <class F, int C>
SONMIRA_AVX2 qint64 PairedInt16FromFloat(const float* const* s, qint64 at, uint8_t* __restrict d,
                                         qint64 frames)
{
  static_assert(C == 4 || C == 6 || C == 8);
  qint64 i = 0;
  for (; i + 8 <= frames; i += 8, d += 8 * C * F::kBytes) {
    __m256i pair[C / 2];
    for (int k = 0; k < C / 2; ++k)
      pair[k] =
          TSimd<F>::PairWords(_mm256_loadu_ps(s[2 * k] + at + i), _mm256_loadu_ps(s[2 * k + 1] + at + i));
    __m256i frame[C / 2]; // frames 0-1, 2-3, ... for 4 and 8 channels
    if constexpr (C == 6) {
      // Lane p of the k-th vector of frames holds dword 8k + p of the run:
      // pair (8k + p) % 3 of frame (8k + p) / 3. One permute of each pair
      // puts its dwords where they go in all three vectors (each lane takes
      // every pair once), and blends pick them.
      const __m256i x = _mm256_permutevar8x32_epi32(pair[0], _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5));
      const __m256i y = _mm256_permutevar8x32_epi32(pair[1], _mm256_setr_epi32(5, 0, 3, 6, 1, 4, 7, 2));
      const __m256i z = _mm256_permutevar8x32_epi32(pair[2], _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7));
      frame[0] = _mm256_blend_epi32(_mm256_blend_epi32(x, y, 0x92), z, 0x24);
      frame[1] = _mm256_blend_epi32(_mm256_blend_epi32(x, y, 0x24), z, 0x49);
      frame[2] = _mm256_blend_epi32(_mm256_blend_epi32(x, y, 0x49), z, 0x92);
    } else {
      // Frames 0-1 | 4-5 and 2-3 | 6-7 for 4 channels; for 8 channels,
      // pairs 0-1 and 2-3 of those frames, then whole frames 0 | 4, 1 | 5,
      // 2 | 6 and 3 | 7.
      __m256i lanes[C / 2];
      const __m256i a = _mm256_unpacklo_epi32(pair[0], pair[1]), b = _mm256_unpackhi_epi32(pair[0], pair[1]);
      if constexpr (C == 4) {
        lanes[0] = a;
        lanes[1] = b;
      } else {
        const __m256i c = _mm256_unpacklo_epi32(pair[2], pair[3]),
                      e = _mm256_unpackhi_epi32(pair[2], pair[3]);
        lanes[0] = _mm256_unpacklo_epi64(a, c);
        lanes[1] = _mm256_unpackhi_epi64(a, c);
        lanes[2] = _mm256_unpacklo_epi64(b, e);
        lanes[3] = _mm256_unpackhi_epi64(b, e);
      }
      // The low lanes in order, then the high ones.
      constexpr int kHalf = C / 4;
      for (int k = 0; k < kHalf; ++k) {
        frame[k] = _mm256_permute2x128_si256(lanes[2 * k], lanes[2 * k + 1], 0x20);
        frame[kHalf + k] = _mm256_permute2x128_si256(lanes[2 * k], lanes[2 * k + 1], 0x31);
      }
    }
    for (int k = 0; k < C / 2; ++k)
      StoreU(d + 32 * k, frame[k]);
  }
  return i;
}

// Packed 24-bit frames of 6 channels, 8 at a time: the words of the 48
// samples are put in the order of the file with the channels in pairs (a
// qword a pair and frame, three pairs a frame) and stored as six runs of 8
// words, fewer shuffles and stores than a vector a frame. Each run's store
// writes 4 bytes past its samples, which the next one writes again; the last
// one's 4 bytes are the next frames'.
template <class F>
SONMIRA_AVX2 qint64 SixChannelInt24FromFloat(const float* const* s, qint64 at, uint8_t* __restrict d,
                                             qint64 frames)
{
  constexpr qint64 kGroupBytes = 8 * 6 * F::kBytes;
  constexpr qint64 kReach = 4;
  const qint64 bytes = frames * 6 * F::kBytes;
  qint64 i = 0;
  for (; (i + 8) * 6 * F::kBytes + kReach <= bytes; i += 8, d += kGroupBytes) {
    __m256i word[6];
    for (int c = 0; c < 6; ++c)
      word[c] = TSimd<F>::Words8(_mm256_loadu_ps(s[c] + at + i));
    // Pair k of frames 0-1 | 4-5 (low) and 2-3 | 6-7 (high), a qword each.
    __m256i low[3], high[3];
    for (int k = 0; k < 3; ++k) {
      low[k] = _mm256_unpacklo_epi32(word[2 * k], word[2 * k + 1]);
      high[k] = _mm256_unpackhi_epi32(word[2 * k], word[2 * k + 1]);
    }
    // The file's qwords two at a time, lane by lane: with x, y, z the
    // pairs, x0 y0 | x4 y4, then z0 x1 | z4 x5, y1 z1 | y5 z5, x2 y2 | x6 y6,
    // z2 x3 | z6 x7 and y3 z3 | y7 z7.
    const __m256i two[6] = {
        _mm256_unpacklo_epi64(low[0], low[1]),      _mm256_blend_epi32(low[2], low[0], 0xCC),
        _mm256_unpackhi_epi64(low[1], low[2]),      _mm256_unpacklo_epi64(high[0], high[1]),
        _mm256_blend_epi32(high[2], high[0], 0xCC), _mm256_unpackhi_epi64(high[1], high[2])};
    // Runs 0-2 are the low lanes, 3-5 the high ones, stored in the order
    // of their addresses.
    for (int r = 0; r < 3; ++r)
      TSimd<F>::StoreWords8Over(d + 24 * r, _mm256_permute2x128_si256(two[2 * r], two[2 * r + 1], 0x20));
    for (int r = 0; r < 3; ++r)
      TSimd<F>::StoreWords8Over(d + 24 * (r + 3),
                                _mm256_permute2x128_si256(two[2 * r], two[2 * r + 1], 0x31));
  }
  return i;
}

// The other way: a frame's store of 8 samples writes the next frame's
// first ones too, which that frame's store then writes again (the stores go
// in the order of their addresses).
template <class F, int C>
[[gnu::noinline]] SONMIRA_AVX2 qint64 WideFromFloat(const float* const* s, qint64 at, uint8_t* __restrict d,
                                                    qint64 frames)
{
  if constexpr (requires(__m256 v) { TSimd<F>::PairWords(v, v); } && (C == 4 || C == 6 || C == 8))
    return PairedInt16FromFloat<F, C>(s, at, d, frames);
  if constexpr (requires(uint8_t * p, __m256i v) { TSimd<F>::StoreWords8Over(p, v); } && C == 6)
    return SixChannelInt24FromFloat<F>(s, at, d, frames);
  // Integers are converted while they are a channel's, moved as words and
  // stored as they are: the lanes past a frame's own samples cost no
  // conversion. Packed 24-bit words take the store that writes 4 bytes
  // more (two wide stores, not four narrow ones).
  constexpr bool kIntegers = requires(uint8_t * p, __m256i v)
  {
    TSimd<F>::StoreWords8(p, v);
  };
  constexpr bool kOver = requires(uint8_t * p, __m256i v)
  {
    TSimd<F>::StoreWords8Over(p, v);
  };
  constexpr qint64 kGroupBytes = 8 * C * F::kBytes;
  constexpr qint64 kReach = (8 - C) * F::kBytes + (kOver ? 4 : 0);
  const qint64 bytes = frames * C * F::kBytes;
  qint64 i = 0;
  for (; (i + 8) * C * F::kBytes + kReach <= bytes; i += 8, d += kGroupBytes) {
    __m256 row[8], frame[8];
    for (int c = 0; c < 8; ++c) {
      row[c] = c < C ? _mm256_loadu_ps(s[c] + at + i) : _mm256_setzero_ps();
      if constexpr (kIntegers)
        row[c] = _mm256_castsi256_ps(TSimd<F>::Words8(row[c]));
    }
    Transpose8x8(row, frame);
    for (int f = 0; f < 8; ++f)
      if constexpr (kOver)
        TSimd<F>::StoreWords8Over(d + f * C * F::kBytes, _mm256_castps_si256(frame[f]));
      else if constexpr (kIntegers)
        TSimd<F>::StoreWords8(d + f * C * F::kBytes, _mm256_castps_si256(frame[f]));
      else
        TSimd<F>::Store8(d + f * C * F::kBytes, frame[f]);
  }
  return i;
}

// op(std::integral_constant<int, C>) for C = channels from 3 to 8; 0 for
// other counts.
template <class Op> qint64 WithWideChannels(int channels, Op op)
{
  switch (channels) {
  case 3:
    return op(std::integral_constant<int, 3>{});
  case 4:
    return op(std::integral_constant<int, 4>{});
  case 5:
    return op(std::integral_constant<int, 5>{});
  case 6:
    return op(std::integral_constant<int, 6>{});
  case 7:
    return op(std::integral_constant<int, 7>{});
  case 8:
    return op(std::integral_constant<int, 8>{});
  default:
    return 0;
  }
}

// The same with AVX-512 (with byte permutes), 16 samples a vector; packed
// 24-bit samples are read and written with masked loads and stores of
// exactly their 48 bytes.
#define SONMIRA_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi")))

bool HasAvx512()
{
  static const bool has =
      (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                 __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                                 __builtin_cpu_supports("avx512vbmi"));
  return has && g_kernelLimit.load(std::memory_order_relaxed) == ESampleConversionKernels::kBest;
}

template <class F> struct TSimd512
{
  static constexpr bool kHas = false;
};

// A table of 64 indices, index k from fn(k).
struct TIndexTable
{
  alignas(64) int8_t m[64];
  template <class Fn> constexpr explicit TIndexTable(Fn fn) : m()
  {
    for (int k = 0; k < 64; ++k)
      m[k] = static_cast<int8_t>(fn(k));
  }
};

SONMIRA_AVX512 inline __m512i Indices(const TIndexTable& table)
{
  return _mm512_load_si512(table.m);
}

template <bool BE, int Bytes> SONMIRA_AVX512 inline __m512i ToHost512(__m512i v)
{
  if constexpr (BE != kHostBigEndian)
    return _mm512_shuffle_epi8(v, _mm512_broadcast_i64x4(SwapMask<Bytes>()));
  return v;
}

// Bits 16 leaves the lowest values to the saturating pack that follows it:
// a value far below converts to the lowest integer, which the pack turns
// into -32768 as the clip would.
template <int Bits> SONMIRA_AVX512 inline __m512i ToInt512(__m512 v)
{
  const __mmask16 number = _mm512_cmple_epi32_mask(
      _mm512_and_si512(_mm512_castps_si512(v), _mm512_set1_epi32(0x7FFFFFFF)), _mm512_set1_epi32(0x7F800000));
  if constexpr (Bits == 32) {
    const __m512 x = _mm512_maskz_mul_ps(number, v, _mm512_set1_ps(2147483648.0f));
    const __mmask16 over = _mm512_cmpgt_epi32_mask(_mm512_castps_si512(x), _mm512_set1_epi32(0x4EFFFFFF));
    return _mm512_mask_mov_epi32(_mm512_cvtps_epi32(x), over, _mm512_set1_epi32(0x7FFFFFFF));
  } else if constexpr (Bits == 16) {
    const __m512 x = _mm512_maskz_mul_ps(number, v, _mm512_set1_ps(32768.0f));
    return _mm512_cvtps_epi32(_mm512_min_ps(x, _mm512_set1_ps(32767.0f)));
  } else {
    constexpr float scale = static_cast<float>(1 << (Bits - 1));
    __m512 x = _mm512_maskz_mul_ps(number, v, _mm512_set1_ps(scale));
    x = _mm512_max_ps(_mm512_min_ps(x, _mm512_set1_ps(scale - 1.0f)), _mm512_set1_ps(-scale));
    return _mm512_cvtps_epi32(x);
  }
}

template <bool BE> struct TSimd512<TInt16<BE>>
{
  static constexpr bool kHas = true;
  SONMIRA_AVX512 static __m512 Load16(const uint8_t* p)
  {
    const __m256i v = ToHost<BE, 2>(LoadU(p));
    return _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_cvtepi16_epi32(v)), _mm512_set1_ps(1.0f / 32768.0f));
  }
  SONMIRA_AVX512 static void Store16(uint8_t* p, __m512 f)
  {
    StoreU(p, ToHost<BE, 2>(_mm512_cvtsepi32_epi16(ToInt512<16>(f))));
  }
};

template <bool BE> struct TSimd512<TInt24<BE>>
{
  static constexpr bool kHas = true;
  static constexpr __mmask64 kBytes48 = (__mmask64(1) << 48) - 1;
  // Byte b of word j from byte 3j + b - 1 (little-endian) of the samples;
  // byte 0 is shifted out.
  static constexpr TIndexTable kSpread{[](int k) {
    const int j = k / 4, b = k % 4;
    return b == 0 ? 0 : 3 * j + (BE ? 3 - b : b - 1);
  }};
  static constexpr TIndexTable kPack{[](int m) {
    const int j = m / 3, t = m % 3;
    return m >= 48 ? 0 : 4 * j + (BE ? 2 - t : t);
  }};
  SONMIRA_AVX512 static __m512 Load16(const uint8_t* p)
  {
    const __m512i bytes = _mm512_maskz_loadu_epi8(kBytes48, p);
    const __m512i v = _mm512_srai_epi32(_mm512_permutexvar_epi8(Indices(kSpread), bytes), 8);
    return _mm512_mul_ps(_mm512_cvtepi32_ps(v), _mm512_set1_ps(1.0f / 8388608.0f));
  }
  SONMIRA_AVX512 static void Store16(uint8_t* p, __m512 f)
  {
    _mm512_mask_storeu_epi8(p, kBytes48, _mm512_permutexvar_epi8(Indices(kPack), ToInt512<24>(f)));
  }
};

template <bool BE> struct TSimd512<TInt32<BE>>
{
  static constexpr bool kHas = true;
  SONMIRA_AVX512 static __m512 Load16(const uint8_t* p)
  {
    const __m512i v = ToHost512<BE, 4>(_mm512_loadu_si512(p));
    return _mm512_mul_ps(_mm512_cvtepi32_ps(v), _mm512_set1_ps(1.0f / 2147483648.0f));
  }
  SONMIRA_AVX512 static void Store16(uint8_t* p, __m512 f)
  {
    _mm512_storeu_si512(p, ToHost512<BE, 4>(ToInt512<32>(f)));
  }
};

template <bool BE> struct TSimd512<TFloat32<BE>>
{
  static constexpr bool kHas = true;
  SONMIRA_AVX512 static __m512 Load16(const uint8_t* p)
  {
    return _mm512_castsi512_ps(ToHost512<BE, 4>(_mm512_loadu_si512(p)));
  }
  SONMIRA_AVX512 static void Store16(uint8_t* p, __m512 f)
  {
    _mm512_storeu_si512(p, ToHost512<BE, 4>(_mm512_castps_si512(f)));
  }
};

template <bool BE> struct TSimd512<TFloat64<BE>>
{
  static constexpr bool kHas = true;
  SONMIRA_AVX512 static __m512 Load16(const uint8_t* p)
  {
    const __m256 lo = _mm512_cvtpd_ps(_mm512_castsi512_pd(ToHost512<BE, 8>(_mm512_loadu_si512(p))));
    const __m256 hi = _mm512_cvtpd_ps(_mm512_castsi512_pd(ToHost512<BE, 8>(_mm512_loadu_si512(p + 64))));
    return _mm512_insertf32x8(_mm512_castps256_ps512(lo), hi, 1);
  }
  SONMIRA_AVX512 static void Store16(uint8_t* p, __m512 f)
  {
    const __m512d lo = _mm512_cvtps_pd(_mm512_castps512_ps256(f));
    const __m512d hi = _mm512_cvtps_pd(_mm512_extractf32x8_ps(f, 1));
    _mm512_storeu_si512(p, ToHost512<BE, 8>(_mm512_castpd_si512(lo)));
    _mm512_storeu_si512(p + 64, ToHost512<BE, 8>(_mm512_castpd_si512(hi)));
  }
};

// Interleaving of two vectors of 16 samples: even and odd samples of a
// pair of vectors, and the two halves of the interleaved frames.
constexpr TIndexTable kEvenLanes{[](int k) { return k < 16 ? 2 * k : 0; }};
constexpr TIndexTable kOddLanes{[](int k) { return k < 16 ? 2 * k + 1 : 0; }};
constexpr TIndexTable kFramesLow{[](int k) { return k < 16 ? k / 2 + (k % 2) * 16 : 0; }};
constexpr TIndexTable kFramesHigh{[](int k) { return k < 16 ? 8 + k / 2 + (k % 2) * 16 : 0; }};

SONMIRA_AVX512 inline __m512i Lanes(const TIndexTable& table)
{
  return _mm512_cvtepi8_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(table.m)));
}

template <class F>
[[gnu::noinline]] SONMIRA_AVX512 qint64 Simd512ToFloat(const uint8_t* __restrict s, int channels,
                                                       float* __restrict d0, float* __restrict d1,
                                                       qint64 frames)
{
  constexpr int B = F::kBytes;
  if (channels == 1) {
    const qint64 groups = frames / 16;
    for (qint64 g = 0; g < groups; ++g)
      _mm512_storeu_ps(d0 + 16 * g, TSimd512<F>::Load16(s + 16 * g * B));
    return groups * 16;
  }
  const __m512i even = Lanes(kEvenLanes), odd = Lanes(kOddLanes);
  const qint64 groups = frames / 16;
  for (qint64 g = 0; g < groups; ++g) {
    const __m512 a = TSimd512<F>::Load16(s + 32 * g * B), b = TSimd512<F>::Load16(s + (32 * g + 16) * B);
    _mm512_storeu_ps(d0 + 16 * g, _mm512_permutex2var_ps(a, even, b));
    _mm512_storeu_ps(d1 + 16 * g, _mm512_permutex2var_ps(a, odd, b));
  }
  return groups * 16;
}

template <class F>
[[gnu::noinline]] SONMIRA_AVX512 qint64 Simd512FromFloat(const float* __restrict s0,
                                                         const float* __restrict s1, int channels,
                                                         uint8_t* __restrict d, qint64 frames)
{
  constexpr int B = F::kBytes;
  if (channels == 1) {
    const qint64 groups = frames / 16;
    for (qint64 g = 0; g < groups; ++g)
      TSimd512<F>::Store16(d + 16 * g * B, _mm512_loadu_ps(s0 + 16 * g));
    return groups * 16;
  }
  const __m512i low = Lanes(kFramesLow), high = Lanes(kFramesHigh);
  const qint64 groups = frames / 16;
  for (qint64 g = 0; g < groups; ++g) {
    const __m512 l = _mm512_loadu_ps(s0 + 16 * g), r = _mm512_loadu_ps(s1 + 16 * g);
    TSimd512<F>::Store16(d + 32 * g * B, _mm512_permutex2var_ps(l, low, r));
    TSimd512<F>::Store16(d + (32 * g + 16) * B, _mm512_permutex2var_ps(l, high, r));
  }
  return groups * 16;
}

// Frames of 3 to 8 channels of 16-, 24- and 32-bit integers, 16 frames at
// a time: each channel's 16 samples are one vector of dwords, converted
// once, and their bytes are moved to and from the stored bytes by byte
// permutes of one or two sources (which also order the bytes and pack the
// 24-bit samples) in a tree: the channels into pairs, the pairs into
// fours, those into the stored vectors, and back the other way. Each
// vector of a level is worked out, at compile time, from where its bytes
// lie in the level next to it: a vector that draws on n vectors there
// costs n - 1 permutes (one for a single source), so each level packs a
// group's bytes in the order they are stored, a vector taking those of as
// many stored vectors as fit, which keeps n small all the way up; of the
// trees with no groups, with pairs, and with pairs and fours, the one of
// fewest permutes is taken. Every load and store is inside the frames: the
// last stored vector of 16 frames is read and written with masks of its
// bytes.

// Where each stored byte of 16 frames lies at one level of the tree: its
// vector and its byte in that vector.
struct TWideLayout
{
  int vectors = 0;
  int8_t vec[512] = {};
  int8_t at[512] = {};
};

enum class EWideStep : int8_t
{
  kAlias, // the vector of the level next to it, as it is
  kOne,   // bytes of one vector
  kTwo,   // bytes of two vectors
  kMerge, // bytes of one more vector into the lanes of mask
};

// Vector `target` of level `to` from vectors `source` (and `second`) of
// level `from`.
struct TWideStep
{
  EWideStep kind = EWideStep::kAlias;
  int8_t from = 0, to = 0, target = 0, source = 0, second = 0;
  // The lanes no stored byte lands in are zeroed (the dwords of a channel
  // read into floats).
  bool zero = false;
  __mmask64 mask = 0;
  alignas(64) int8_t index[64] = {};
};

constexpr int kWideMaxSteps = 96;
constexpr int kWideMaxLevels = 4;

struct TWidePlanBuild
{
  int steps = 0;
  int levels = 0;
  int cost = 0; // permutes, aliases not counted
  TWideStep step[kWideMaxSteps];
};

// The channels' vectors: frame f's sample in dword f, its value in the low
// bytes (written) or in the high ones (read, a value times a power of two
// that the scale to floats takes back exactly).
constexpr TWideLayout WideChannelLayout(int C, int B, bool be, bool read)
{
  TWideLayout l;
  l.vectors = C;
  for (int p = 0; p < 16 * C * B; ++p) {
    const int q = p / B, t = p % B;
    l.vec[p] = static_cast<int8_t>(q % C);
    l.at[p] = static_cast<int8_t>(4 * (q / C) + (be ? B - 1 - t : t) + (read ? 4 - B : 0));
  }
  return l;
}

constexpr TWideLayout WideStoredLayout(int C, int B)
{
  TWideLayout l;
  const int bytes = 16 * C * B;
  l.vectors = (bytes + 63) / 64;
  for (int p = 0; p < bytes; ++p) {
    l.vec[p] = static_cast<int8_t>(p / 64);
    l.at[p] = static_cast<int8_t>(p % 64);
  }
  return l;
}

// The channels in groups of `size`, each made of two groups of the level
// below (a group that is one group below keeps its vectors).
constexpr TWideLayout WideGroupLayout(int C, int B, int size, const TWideLayout& below)
{
  TWideLayout l;
  const int bytes = 16 * C * B, stored = (bytes + 63) / 64;
  for (int first = 0; first < C; first += size) {
    const int end = first + size < C ? first + size : C;
    auto inGroup = [&](int p) {
      const int c = p / B % C;
      return c >= first && c < end;
    };
    if (first + size / 2 >= end) {
      int renamed[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
      for (int p = 0; p < bytes; ++p)
        if (inGroup(p)) {
          if (renamed[below.vec[p]] < 0)
            renamed[below.vec[p]] = l.vectors++;
          l.vec[p] = static_cast<int8_t>(renamed[below.vec[p]]);
          l.at[p] = below.at[p];
        }
      continue;
    }
    int fill = 64;
    for (int k = 0; k < stored; ++k) {
      const int last = 64 * k + 64 < bytes ? 64 * k + 64 : bytes;
      int n = 0;
      for (int p = 64 * k; p < last; ++p)
        n += inGroup(p);
      if (fill + n > 64) {
        ++l.vectors;
        fill = 0;
      }
      for (int p = 64 * k; p < last; ++p)
        if (inGroup(p)) {
          l.vec[p] = static_cast<int8_t>(l.vectors - 1);
          l.at[p] = static_cast<int8_t>(fill++);
        }
    }
  }
  return l;
}

// The steps that make each vector of `target` (level to) from `source`
// (level from): its sources in the order of the bytes it takes, the first
// two in one permute, each further one merged into the lanes it fills.
constexpr void AddWideSteps(TWidePlanBuild& plan, const TWideLayout& target, int to,
                            const TWideLayout& source, int from, int bytes, bool zero)
{
  for (int v = 0; v < target.vectors; ++v) {
    int order[16] = {};
    int n = 0;
    bool same = true;
    for (int p = 0; p < bytes; ++p) {
      if (target.vec[p] != v)
        continue;
      bool seen = false;
      for (int j = 0; j < n; ++j)
        seen = seen || order[j] == source.vec[p];
      if (!seen)
        order[n++] = source.vec[p];
      same = same && target.at[p] == source.at[p];
    }
    if (n == 1 && same && !zero) {
      TWideStep s;
      s.kind = EWideStep::kAlias;
      s.from = static_cast<int8_t>(from);
      s.to = static_cast<int8_t>(to);
      s.target = static_cast<int8_t>(v);
      s.source = static_cast<int8_t>(order[0]);
      plan.step[plan.steps++] = s;
      continue;
    }
    for (int j = n > 1 ? 1 : 0; j < n; ++j) {
      TWideStep s;
      s.kind = j == 0 ? EWideStep::kOne : (j == 1 ? EWideStep::kTwo : EWideStep::kMerge);
      s.from = static_cast<int8_t>(from);
      s.to = static_cast<int8_t>(to);
      s.target = static_cast<int8_t>(v);
      s.zero = zero;
      s.source = static_cast<int8_t>(j <= 1 ? order[0] : order[j]);
      s.second = static_cast<int8_t>(j == 1 ? order[1] : 0);
      for (int p = 0; p < bytes; ++p) {
        if (target.vec[p] != v)
          continue;
        const int from0 = source.vec[p] == order[0] && j <= 1;
        const int fromOther = source.vec[p] == order[j] && j >= 1;
        if (!from0 && !fromOther)
          continue;
        s.index[target.at[p]] = static_cast<int8_t>((from0 ? 0 : 64) + source.at[p]);
        s.mask |= __mmask64(1) << target.at[p];
      }
      plan.step[plan.steps++] = s;
      ++plan.cost;
    }
  }
}

// groupLevels levels of groups between the channels and the stored bytes:
// 0, pairs, or pairs and fours.
constexpr TWidePlanBuild BuildWidePlan(int C, int B, bool be, bool read, int groupLevels)
{
  TWidePlanBuild plan;
  TWideLayout layout[kWideMaxLevels];
  layout[0] = WideChannelLayout(C, B, be, read);
  int n = 1;
  for (int size = 2; size < C && n <= groupLevels; size *= 2, ++n)
    layout[n] = WideGroupLayout(C, B, size, layout[n - 1]);
  layout[n] = WideStoredLayout(C, B);
  plan.levels = n + 1;
  const int bytes = 16 * C * B;
  if (!read)
    for (int l = 1; l <= n; ++l)
      AddWideSteps(plan, layout[l], l, layout[l - 1], l - 1, bytes, false);
  else
    for (int l = n - 1; l >= 0; --l)
      AddWideSteps(plan, layout[l], l, layout[l + 1], l + 1, bytes, l == 0);
  return plan;
}

// Of the trees, the one of fewest permutes (of equal ones, the shallowest).
constexpr TWidePlanBuild BestWidePlan(int C, int B, bool be, bool read)
{
  TWidePlanBuild best = BuildWidePlan(C, B, be, read, 0);
  for (int groupLevels = 1; groupLevels <= 2; ++groupLevels) {
    const TWidePlanBuild plan = BuildWidePlan(C, B, be, read, groupLevels);
    if (plan.cost < best.cost)
      best = plan;
  }
  return best;
}

template <int C, int B, bool BE, bool kRead> struct TWidePlan
{
  static constexpr TWidePlanBuild kBuild = BestWidePlan(C, B, BE, kRead);
  static constexpr int kSteps = kBuild.steps;
  static constexpr int kLevels = kBuild.levels;
  static constexpr std::array<TWideStep, kSteps> kStep = [] {
    std::array<TWideStep, kSteps> steps{};
    for (int i = 0; i < kSteps; ++i)
      steps[i] = kBuild.step[i];
    return steps;
  }();
};

template <class P, int I> SONMIRA_AVX512 inline void WideStep(__m512i (&v)[P::kLevels][16])
{
  constexpr const TWideStep& s = P::kStep[I];
  __m512i& out = v[s.to][s.target];
  const __m512i a = v[s.from][s.source];
  if constexpr (s.kind == EWideStep::kAlias) {
    out = a;
  } else {
    const __m512i index = _mm512_load_si512(s.index);
    if constexpr (s.kind == EWideStep::kOne)
      out = s.zero ? _mm512_maskz_permutexvar_epi8(s.mask, index, a) : _mm512_permutexvar_epi8(index, a);
    else if constexpr (s.kind == EWideStep::kTwo)
      out = s.zero ? _mm512_maskz_permutex2var_epi8(s.mask, a, index, v[s.from][s.second])
                   : _mm512_permutex2var_epi8(a, index, v[s.from][s.second]);
    else
      out = _mm512_mask_permutex2var_epi8(out, s.mask, index, a);
  }
}

template <class P> SONMIRA_AVX512 inline void WideSteps(__m512i (&v)[P::kLevels][16])
{
  [&]<int... I>(std::integer_sequence<int, I...>) SONMIRA_AVX512
  {
    (WideStep<P, I>(v), ...);
  }
  (std::make_integer_sequence<int, P::kSteps>{});
}

// Float of full scale to the 16- or 24-bit integer FloatToInt gives, in the
// low bytes of a dword: the clamps keep a NaN (min and max answer their
// second operand when either is NaN), which converts to 0x80000000, whose
// low bytes are 0. In assembly, as Int24Words, so that the compiler keeps
// the operands' order.
template <int Bits> SONMIRA_AVX512 inline __m512i ClippedInt512(__m512 f)
{
  constexpr float scale = static_cast<float>(1 << (Bits - 1));
  const __m512 x = _mm512_mul_ps(f, _mm512_set1_ps(scale));
  const __m512 high = _mm512_set1_ps(scale - 1.0f), low = _mm512_set1_ps(-scale);
  __m512 clipped;
  asm("vminps %1, %2, %0" : "=v"(clipped) : "v"(x), "v"(high));
  asm("vmaxps %1, %2, %0" : "=v"(clipped) : "v"(clipped), "v"(low));
  return _mm512_cvtps_epi32(clipped);
}

template <class F> struct TWide512
{
  static constexpr bool kHas = false;
};

template <bool BE> struct TWide512<TInt16<BE>>
{
  static constexpr bool kHas = true;
  static constexpr bool kBigEndian = BE;
  SONMIRA_AVX512 static __m512i Words(__m512 f) { return ClippedInt512<16>(f); }
};

template <bool BE> struct TWide512<TInt24<BE>>
{
  static constexpr bool kHas = true;
  static constexpr bool kBigEndian = BE;
  SONMIRA_AVX512 static __m512i Words(__m512 f) { return ClippedInt512<24>(f); }
};

template <bool BE> struct TWide512<TInt32<BE>>
{
  static constexpr bool kHas = true;
  static constexpr bool kBigEndian = BE;
  SONMIRA_AVX512 static __m512i Words(__m512 f) { return ToInt512<32>(f); }
};

template <class F, int C>
[[gnu::noinline]] SONMIRA_AVX512 qint64 Wide512FromFloat(const float* const* s, qint64 at,
                                                         uint8_t* __restrict d, qint64 frames)
{
  using P = TWidePlan<C, F::kBytes, TWide512<F>::kBigEndian, false>;
  constexpr int kBytes = 16 * C * F::kBytes, kVectors = (kBytes + 63) / 64;
  constexpr int kLastBytes = kBytes - 64 * (kVectors - 1);
  qint64 i = 0;
  for (; i + 16 <= frames; i += 16, d += kBytes) {
    __m512i v[P::kLevels][16];
    for (int c = 0; c < C; ++c)
      v[0][c] = TWide512<F>::Words(_mm512_loadu_ps(s[c] + at + i));
    WideSteps<P>(v);
    const __m512i* stored = v[P::kLevels - 1];
    for (int k = 0; k + 1 < kVectors; ++k)
      _mm512_storeu_si512(d + 64 * k, stored[k]);
    if constexpr (kLastBytes == 64)
      _mm512_storeu_si512(d + 64 * (kVectors - 1), stored[kVectors - 1]);
    else
      _mm512_mask_storeu_epi8(d + 64 * (kVectors - 1), (__mmask64(1) << kLastBytes) - 1,
                              stored[kVectors - 1]);
  }
  return i;
}

template <class F, int C>
[[gnu::noinline]] SONMIRA_AVX512 qint64 Wide512ToFloat(const uint8_t* __restrict s, float* const* d,
                                                       qint64 at, qint64 frames)
{
  using P = TWidePlan<C, F::kBytes, TWide512<F>::kBigEndian, true>;
  constexpr int kBytes = 16 * C * F::kBytes, kVectors = (kBytes + 63) / 64;
  constexpr int kLastBytes = kBytes - 64 * (kVectors - 1);
  // The samples lie in the top bytes of their dwords: times 2^(32 - bits).
  const __m512 scale = _mm512_set1_ps(1.0f / 2147483648.0f);
  qint64 i = 0;
  for (; i + 16 <= frames; i += 16, s += kBytes) {
    __m512i v[P::kLevels][16];
    __m512i* stored = v[P::kLevels - 1];
    for (int k = 0; k + 1 < kVectors; ++k)
      stored[k] = _mm512_loadu_si512(s + 64 * k);
    if constexpr (kLastBytes == 64)
      stored[kVectors - 1] = _mm512_loadu_si512(s + 64 * (kVectors - 1));
    else
      stored[kVectors - 1] =
          _mm512_maskz_loadu_epi8((__mmask64(1) << kLastBytes) - 1, s + 64 * (kVectors - 1));
    // Each stored vector is loaded once: left to itself, the compiler
    // loads it again for each permute that overwrites a copy of it, and
    // the loads, half of them across two lines where the frames are not
    // whole lines, are then what takes longest.
    for (int k = 0; k < kVectors; ++k)
      asm("" : "+v"(stored[k]));
    WideSteps<P>(v);
    for (int c = 0; c < C; ++c)
      if (float* out = d[c])
        _mm512_storeu_ps(out + at + i, _mm512_mul_ps(_mm512_cvtepi32_ps(v[0][c]), scale));
  }
  return i;
}

// Integer samples are compared as the integers they store: their conversion
// into floats keeps the order, so the float of the greatest is the greatest
// float. TIntLanes<F>::LoadInt8 reads 8 of them into 32-bit lanes.
template <class F> struct TIntLanes
{
  static constexpr bool kHas = requires(const uint8_t* p) { TSimd<F>::LoadInt8(p); };
  // That of the format's float load where there are no integer lanes.
  static constexpr int kOverrun = [] {
    if constexpr (requires { TSimd<F>::kOverrun; })
      return TSimd<F>::kOverrun;
    else
      return 0;
  }();
  SONMIRA_AVX2 static __m256i LoadInt8(const uint8_t* p) { return TSimd<F>::LoadInt8(p); }
};

template <> struct TIntLanes<TSigned8>
{
  static constexpr bool kHas = true;
  static constexpr int kOverrun = 0;
  SONMIRA_AVX2 static __m256i LoadInt8(const uint8_t* p)
  {
    return _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  }
};

template <> struct TIntLanes<TUnsigned8>
{
  static constexpr bool kHas = true;
  static constexpr int kOverrun = 0;
  SONMIRA_AVX2 static __m256i LoadInt8(const uint8_t* p)
  {
    return _mm256_sub_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                            _mm256_set1_epi32(128));
  }
};

template <class F> constexpr bool kIntegerLanes = TIntLanes<F>::kHas;
template <class F> constexpr bool kHasMinMaxKernel = kIntegerLanes<F> || TSimd<F>::kHas;

// Stored floats are compared by the keys of their bits (FloatKey): integer
// comparisons stay what they are whatever this file's floating-point
// options let the compiler do with float ones. A NaN gets the key that is
// never taken.
SONMIRA_AVX2 inline void FloatKeys(__m256 v, __m256i* forMax, __m256i* forMin)
{
  const __m256i bits = _mm256_castps_si256(v);
  const __m256i magnitude = _mm256_and_si256(bits, _mm256_set1_epi32(0x7FFFFFFF));
  const __m256i key = _mm256_sign_epi32(magnitude, bits);
  const __m256i nan = _mm256_cmpgt_epi32(magnitude, _mm256_set1_epi32(0x7F800000));
  *forMax = _mm256_blendv_epi8(key, _mm256_set1_epi32(INT32_MIN), nan);
  *forMin = _mm256_blendv_epi8(key, _mm256_set1_epi32(INT32_MAX), nan);
}

// The keys of the extremes of the samples of one channel (channels 1) or of
// stereo frames (channels 2), 8 samples at a time as they come (in stereo
// the even lanes hold channel 0), merged into high and low (a key per
// channel); none below 8 samples. Integer samples' keys are their values,
// floats' their FloatKey.
template <class F>
[[gnu::noinline]] SONMIRA_AVX2 bool SimdExtremeKeys(const uint8_t* __restrict s, int channels, qint64 frames,
                                                    int32_t* high, int32_t* low)
{
  constexpr int B = F::kBytes;
  const qint64 samples = channels * frames;
  if (samples < 8)
    return false;
  constexpr int kOverrunSamples = (TIntLanes<F>::kOverrun + B - 1) / B;
  const qint64 groups = samples >= 8 + kOverrunSamples ? (samples - kOverrunSamples) / 8 : 0;
  auto keys = [](const uint8_t* p, __m256i* forMax, __m256i* forMin) SONMIRA_AVX2 {
    if constexpr (kIntegerLanes<F>)
      *forMax = *forMin = TIntLanes<F>::LoadInt8(p);
    else
      FloatKeys(TSimd<F>::Load8(p), forMax, forMin);
  };
  // The last 8 samples start the running keys, from a copy that the vector
  // load may read past: taking a sample twice changes no extreme, and the
  // copy starts on a frame, so the lanes keep their channels.
  alignas(32) uint8_t last[8 * 8 + 32];
  std::memcpy(last, s + (samples - 8) * B, 8 * B);
  __m256i highs[4], lows[4];
  keys(last, &highs[0], &lows[0]);
  for (int k = 1; k < 4; ++k) {
    highs[k] = highs[0];
    lows[k] = lows[0];
  }
  // Four chains side by side, so that each waits less for the one before.
  qint64 g = 0;
  for (; g + 4 <= groups; g += 4)
    for (int k = 0; k < 4; ++k) {
      __m256i forMax, forMin;
      keys(s + (g + k) * 8 * B, &forMax, &forMin);
      highs[k] = _mm256_max_epi32(forMax, highs[k]);
      lows[k] = _mm256_min_epi32(forMin, lows[k]);
    }
  for (; g < groups; ++g) {
    __m256i forMax, forMin;
    keys(s + g * 8 * B, &forMax, &forMin);
    highs[0] = _mm256_max_epi32(forMax, highs[0]);
    lows[0] = _mm256_min_epi32(forMin, lows[0]);
  }
  const __m256i high8 =
      _mm256_max_epi32(_mm256_max_epi32(highs[0], highs[1]), _mm256_max_epi32(highs[2], highs[3]));
  const __m256i low8 =
      _mm256_min_epi32(_mm256_min_epi32(lows[0], lows[1]), _mm256_min_epi32(lows[2], lows[3]));
  alignas(32) int32_t highLanes[8], lowLanes[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(highLanes), high8);
  _mm256_store_si256(reinterpret_cast<__m256i*>(lowLanes), low8);
  for (int i = 0; i < 8; ++i) {
    const int c = i & (channels - 1); // channels is 1 or 2
    high[c] = std::max(high[c], highLanes[i]);
    low[c] = std::min(low[c], lowLanes[i]);
  }
  return true;
}

// The keys of the extremes of each of `records` records of recordSamples
// samples (a multiple of 32) of one channel or of stereo frames, handed to
// found(record, high, low), arrays of a key per channel, record after record: the
// keys SimdExtremeKeys finds, save that a float NaN is not set aside (its
// key lies past those of the infinities, where found must look for it),
// which leaves each 8 samples a load, two bit operations, a max and a min.
template <class F, int C, class Found>
SONMIRA_AVX2 void SimdRecordExtremeKeys(const uint8_t* __restrict s, qint64 recordSamples, qint64 records,
                                        Found&& found)
{
  constexpr int B = F::kBytes;
  auto keys = [](const uint8_t* p, __m256i* key) SONMIRA_AVX2 {
    if constexpr (kIntegerLanes<F>) {
      *key = TIntLanes<F>::LoadInt8(p);
    } else {
      const __m256i bits = _mm256_castps_si256(TSimd<F>::Load8(p));
      *key = _mm256_sign_epi32(_mm256_and_si256(bits, _mm256_set1_epi32(0x7FFFFFFF)), bits);
    }
  };
  const qint64 groups = recordSamples / 8;
  for (qint64 r = 0; r < records; ++r, s += recordSamples * B) {
    __m256i highs[4], lows[4];
    for (int k = 0; k < 4; ++k) {
      keys(s + k * 8 * B, &highs[k]);
      lows[k] = highs[k];
    }
    for (qint64 g = 4; g < groups; g += 4)
      for (int k = 0; k < 4; ++k) {
        __m256i key;
        keys(s + (g + k) * 8 * B, &key);
        highs[k] = _mm256_max_epi32(key, highs[k]);
        lows[k] = _mm256_min_epi32(key, lows[k]);
      }
    const __m256i high8 =
        _mm256_max_epi32(_mm256_max_epi32(highs[0], highs[1]), _mm256_max_epi32(highs[2], highs[3]));
    const __m256i low8 =
        _mm256_min_epi32(_mm256_min_epi32(lows[0], lows[1]), _mm256_min_epi32(lows[2], lows[3]));
    // Lane i holds channel i % C: fold the lanes down to lane 0 (and lane 1
    // in stereo).
    __m128i high4 = _mm_max_epi32(_mm256_castsi256_si128(high8), _mm256_extracti128_si256(high8, 1));
    __m128i low4 = _mm_min_epi32(_mm256_castsi256_si128(low8), _mm256_extracti128_si256(low8, 1));
    high4 = _mm_max_epi32(high4, _mm_shuffle_epi32(high4, _MM_SHUFFLE(1, 0, 3, 2)));
    low4 = _mm_min_epi32(low4, _mm_shuffle_epi32(low4, _MM_SHUFFLE(1, 0, 3, 2)));
    if constexpr (C == 1) {
      high4 = _mm_max_epi32(high4, _mm_shuffle_epi32(high4, _MM_SHUFFLE(2, 3, 0, 1)));
      low4 = _mm_min_epi32(low4, _mm_shuffle_epi32(low4, _MM_SHUFFLE(2, 3, 0, 1)));
    }
    std::array<int32_t, C> high, low;
    high[0] = _mm_cvtsi128_si32(high4);
    low[0] = _mm_cvtsi128_si32(low4);
    if constexpr (C == 2) {
      high[1] = _mm_extract_epi32(high4, 1);
      low[1] = _mm_extract_epi32(low4, 1);
    }
    found(r, high, low);
  }
}

// The same keys 16 samples at a time, for the formats whose samples load as
// 16 keys in a few instructions: 32-bit integers and floats.
template <class F> struct TKeys512
{
  static constexpr bool kHas = false;
};

template <bool BE> struct TKeys512<TInt32<BE>>
{
  static constexpr bool kHas = true;
  SONMIRA_AVX512 static __m512i Load16(const uint8_t* p) { return ToHost512<BE, 4>(_mm512_loadu_si512(p)); }
  static int32_t FoundKey(int32_t key) { return key; }
};

// Floats are compared by keys of two instructions: the bits with those
// below the sign flipped where it is set, which orders every float as its
// value and -0 below +0, NaN past the infinities. Only the extremes become
// FloatKey's keys, NaN not set aside, as SimdRecordExtremeKeys gives them:
// of values that are neither NaN nor a zero, the extreme is the same float.
template <class F> struct TFloatKeys512
{
  static constexpr bool kHas = true;
  SONMIRA_AVX512 static __m512i Load16(const uint8_t* p)
  {
    const __m512i bits = _mm512_castps_si512(TSimd512<F>::Load16(p));
    // bits ^ (sign & 0x7FFFFFFF)
    return _mm512_ternarylogic_epi32(bits, _mm512_srai_epi32(bits, 31), _mm512_set1_epi32(0x7FFFFFFF), 0x78);
  }
  static int32_t FoundKey(int32_t key)
  {
    const int32_t bits = key ^ ((key >> 31) & 0x7FFFFFFF);
    return bits < 0 ? -(bits & 0x7FFFFFFF) : bits;
  }
};

template <bool BE> struct TKeys512<TFloat32<BE>> : TFloatKeys512<TFloat32<BE>>
{
};

template <bool BE> struct TKeys512<TFloat64<BE>> : TFloatKeys512<TFloat64<BE>>
{
};

// Merges the lanes of v that hold the same channel (lane i holds channel
// i % C) into lanes 0 to C - 1.
template <bool kMax> SONMIRA_AVX512 inline __m512i MergeKeys(__m512i a, __m512i b)
{
  return kMax ? _mm512_max_epi32(a, b) : _mm512_min_epi32(a, b);
}

template <int C, bool kMax> SONMIRA_AVX512 inline __m512i FoldKeyLanes(__m512i v)
{
  v = MergeKeys<kMax>(v, _mm512_shuffle_i64x2(v, v, 0x4E));
  v = MergeKeys<kMax>(v, _mm512_shuffle_i64x2(v, v, 0xB1));
  v = MergeKeys<kMax>(v, _mm512_shuffle_epi32(v, _MM_PERM_BADC));
  if constexpr (C == 1)
    v = MergeKeys<kMax>(v, _mm512_shuffle_epi32(v, _MM_PERM_CDAB));
  return v;
}

// SimdRecordExtremeKeys with 16 samples a vector; recordSamples is a
// multiple of 64.
template <class F, int C, class Found>
SONMIRA_AVX512 void SimdRecordExtremeKeys512(const uint8_t* __restrict s, qint64 recordSamples,
                                             qint64 records, Found&& found)
{
  constexpr int B = F::kBytes;
  const qint64 groups = recordSamples / 16;
  for (qint64 r = 0; r < records; ++r, s += recordSamples * B) {
    __m512i highs[4], lows[4];
    for (int k = 0; k < 4; ++k)
      highs[k] = lows[k] = TKeys512<F>::Load16(s + k * 16 * B);
    for (qint64 g = 4; g < groups; g += 4)
      for (int k = 0; k < 4; ++k) {
        const __m512i key = TKeys512<F>::Load16(s + (g + k) * 16 * B);
        highs[k] = _mm512_max_epi32(key, highs[k]);
        lows[k] = _mm512_min_epi32(key, lows[k]);
      }
    const __m128i high4 = _mm512_castsi512_si128(FoldKeyLanes<C, true>(
        _mm512_max_epi32(_mm512_max_epi32(highs[0], highs[1]), _mm512_max_epi32(highs[2], highs[3]))));
    const __m128i low4 = _mm512_castsi512_si128(FoldKeyLanes<C, false>(
        _mm512_min_epi32(_mm512_min_epi32(lows[0], lows[1]), _mm512_min_epi32(lows[2], lows[3]))));
    std::array<int32_t, C> high, low;
    high[0] = TKeys512<F>::FoundKey(_mm_cvtsi128_si32(high4));
    low[0] = TKeys512<F>::FoundKey(_mm_cvtsi128_si32(low4));
    if constexpr (C == 2) {
      high[1] = TKeys512<F>::FoundKey(_mm_extract_epi32(high4, 1));
      low[1] = TKeys512<F>::FoundKey(_mm_extract_epi32(low4, 1));
    }
    found(r, high, low);
  }
}

} // namespace
#endif

namespace {
// The leading frames of an all-channel conversion of one or two channels
// that the vector kernels convert, where the processor has them: answers
// the frames done.
template <class F>
qint64 FastFromFloat(const float* const* src, int channel, qint64 srcFirstFrame, int channels, qint64 frames,
                     uint8_t* dst)
{
#if defined(__x86_64__)
  if (channel >= 0 || channels > 2)
    return 0;
  if constexpr (TSimd512<F>::kHas)
    if (HasAvx512())
      return Simd512FromFloat<F>(src[0] + srcFirstFrame, channels == 2 ? src[1] + srcFirstFrame : nullptr,
                                 channels, dst, frames);
  if constexpr (TSimd<F>::kHas)
    if (HasAvx2())
      return SimdFromFloat<F>(src[0] + srcFirstFrame, channels == 2 ? src[1] + srcFirstFrame : nullptr,
                              channels, dst, frames);
#endif
  return 0;
}

template <class F>
qint64 FastToFloat(const uint8_t* src, int srcChannel, int srcChannels, float* const* dst,
                   qint64 dstFirstFrame, qint64 frames)
{
#if defined(__x86_64__)
  if (srcChannel >= 0 || srcChannels > 2)
    return 0;
  if constexpr (TSimd512<F>::kHas)
    if (HasAvx512())
      return Simd512ToFloat<F>(src, srcChannels, dst[0] + dstFirstFrame,
                               srcChannels == 2 ? dst[1] + dstFirstFrame : nullptr, frames);
  if constexpr (TSimd<F>::kHas)
    if (HasAvx2())
      return SimdToFloat<F>(src, srcChannels, dst[0] + dstFirstFrame,
                            srcChannels == 2 ? dst[1] + dstFirstFrame : nullptr, frames);
#endif
  return 0;
}
} // namespace

namespace {
// All channels of more than two: a frame at a time, not a pass per channel
// over every frame (which walks the whole run once per channel with a
// sample's load a step). Floats stored in the host's order are moved as
// they lie; 3 to 8 channels of the formats with vector loads are converted
// and moved in one pass; the rest (the last frames, other counts, other
// formats) are first converted a stretch at a time, as one run, into
// floats that stay in the processor's cache, and moved from there.
template <class F>
void ToFloatFrames(const uint8_t* s, int channels, float* const* d, qint64 at, qint64 frames, bool readsOn)
{
  constexpr qint64 kStretchFloats = 4096;
  const ptrdiff_t frameBytes = ptrdiff_t(channels) * F::kBytes;
  if constexpr (std::is_same_v<F, TFloat32<kHostBigEndian>>) {
    if (reinterpret_cast<uintptr_t>(s) % alignof(float) == 0) {
      // The moves read up to kDeinterleavePadFloats past a frame: unless
      // more frames follow, the last frames that could reach past the run
      // are left to the loop below.
      const qint64 spare =
          readsOn ? 0 : std::min<qint64>(frames, (kDeinterleavePadFloats + channels - 1) / channels);
      DeinterleaveFloats(reinterpret_cast<const float*>(s), channels, frames - spare, d, at);
      s += (frames - spare) * frameBytes;
      at += frames - spare;
      frames = spare;
    }
  }
#if defined(__x86_64__)
  if constexpr (TWide512<F>::kHas)
    if (HasAvx512()) {
      const qint64 done = WithWideChannels(
          channels, [&](auto c) { return Wide512ToFloat<F, decltype(c)::value>(s, d, at, frames); });
      s += done * frameBytes;
      at += done;
      frames -= done;
    }
  if constexpr (TSimd<F>::kHas)
    if (HasAvx2()) {
      const qint64 done = WithWideChannels(
          channels, [&](auto c) { return WideToFloat<F, decltype(c)::value>(s, d, at, frames); });
      s += done * frameBytes;
      at += done;
      frames -= done;
    }
#endif
  if (channels <= kStretchFloats) {
    alignas(32) float stretch[kStretchFloats + kDeinterleavePadFloats];
    const qint64 stretchFrames = kStretchFloats / channels;
    for (qint64 n; frames > 0; s += n * frameBytes, at += n, frames -= n) {
      n = std::min(stretchFrames, frames);
      float* const run[] = {stretch};
      const qint64 samples = n * channels;
      const qint64 done = FastToFloat<F>(s, -1, 1, run, 0, samples);
      ToFloatRun<F, F::kBytes>(s + done * F::kBytes, F::kBytes, stretch + done, samples - done);
      DeinterleaveFloats(stretch, channels, n, d, at);
    }
    return;
  }
  for (int c = 0; c < channels; ++c)
    ToFloatRun<F, 0>(s + c * F::kBytes, frameBytes, d[c] + at, frames);
}

// Into frames of more than two channels, all of them: 3 to 8 channels of
// the formats with vector stores are converted and moved in one pass; the
// rest are first interleaved, a stretch at a time, into floats that stay in
// the processor's cache, and the stretch is converted as one run, not a
// pass per channel with a sample's store a step.
template <class F>
void FromFloatFrames(const float* const* s, qint64 at, int channels, uint8_t* d, qint64 frames)
{
  constexpr qint64 kStretchFloats = 4096;
  const ptrdiff_t frameBytes = ptrdiff_t(channels) * F::kBytes;
  if (channels > kStretchFloats) {
    for (int c = 0; c < channels; ++c)
      FromFloatRun<F, 0>(s[c] + at, d + c * F::kBytes, frameBytes, frames);
    return;
  }
#if defined(__x86_64__)
  if constexpr (TWide512<F>::kHas)
    if (HasAvx512()) {
      const qint64 done = WithWideChannels(
          channels, [&](auto c) { return Wide512FromFloat<F, decltype(c)::value>(s, at, d, frames); });
      at += done;
      d += done * frameBytes;
      frames -= done;
    }
  if constexpr (TSimd<F>::kHas)
    if (HasAvx2()) {
      const qint64 done = WithWideChannels(
          channels, [&](auto c) { return WideFromFloat<F, decltype(c)::value>(s, at, d, frames); });
      at += done;
      d += done * frameBytes;
      frames -= done;
    }
#endif
  alignas(32) float stretch[kStretchFloats + kDeinterleavePadFloats];
  const qint64 stretchFrames = kStretchFloats / channels;
  for (qint64 n; frames > 0; at += n, d += n * frameBytes, frames -= n) {
    n = std::min(stretchFrames, frames);
    InterleaveFloats(s, channels, at, n, stretch);
    const float* const run[] = {stretch};
    const qint64 samples = n * channels;
    const qint64 done = FastFromFloat<F>(run, -1, 0, 1, samples, d);
    FromFloatRun<F, F::kBytes>(stretch + done, d + done * F::kBytes, F::kBytes, samples - done);
  }
}
} // namespace

void LimitSampleConversionKernels(ESampleConversionKernels limit)
{
#if defined(__x86_64__)
  g_kernelLimit.store(limit, std::memory_order_relaxed);
#else
  (void)limit;
#endif
}

// The block kernels are built twice, for AVX2 and for the baseline, and the
// loader picks the one the processor runs; everything they call is inlined
// into each copy.
#if (defined(__clang__) && __clang_major__ < 16) || defined(__SANITIZE_THREAD__)
// clang 14 emits the clones without the plain symbol that callers link to,
// and the loader runs the clones' chooser before the thread sanitizer's
// runtime is up, which its instrumentation of the chooser does not survive:
// these builds keep the baseline kernel only.
#define SONMIRA_KERNEL [[gnu::flatten]]
#else
#define SONMIRA_KERNEL [[gnu::flatten]] __attribute__((target_clones("avx2", "default")))
#endif

SONMIRA_KERNEL
void ConvertFromFloat(const float* const* src, int channel, qint64 srcFirstFrame, int channels, qint64 frames,
                      void* dst, qint64 dstFirstFrame, qint32 code)
{
  if (frames <= 0 || channels <= 0 || channel >= channels)
    return;
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    const ptrdiff_t frameBytes = ptrdiff_t(channels) * F::kBytes;
    uint8_t* base = Bytes(dst) + dstFirstFrame * frameBytes;
    const qint64 done = FastFromFloat<F>(src, channel, srcFirstFrame, channels, frames, base);
    srcFirstFrame += done;
    frames -= done;
    base += done * frameBytes;
    if (frames <= 0)
      return;
    if (channel >= 0)
      FromFloatRun<F, 0>(src[channel] + srcFirstFrame, base + channel * F::kBytes, frameBytes, frames);
    else if (channels == 1)
      FromFloatRun<F, F::kBytes>(src[0] + srcFirstFrame, base, F::kBytes, frames);
    else if (channels == 2)
      FromFloatPair<F>(src[0] + srcFirstFrame, src[1] + srcFirstFrame, base, frames);
    else
      FromFloatFrames<F>(src, srcFirstFrame, channels, base, frames);
  });
}

void ConvertFromFloat(const float* const* src, int channels, qint64 frames, void* dst, qint32 code)
{
  ConvertFromFloat(src, -1, 0, channels, frames, dst, 0, code);
}

namespace {
// The conversion of ConvertToFloat once the format is known. readsOn: more
// frames follow the run in memory, so the moves' loads may reach past it.
template <class F>
void ToFloatPiece(const uint8_t* base, int srcChannels, int srcChannel, qint64 frames, float* const* dst,
                  qint64 dstFirstFrame, int dstChannel, bool readsOn)
{
  const ptrdiff_t frameBytes = ptrdiff_t(srcChannels) * F::kBytes;
  const qint64 done = FastToFloat<F>(base, srcChannel, srcChannels, dst, dstFirstFrame, frames);
  dstFirstFrame += done;
  frames -= done;
  base += done * frameBytes;
  if (frames <= 0)
    return;
  if (srcChannel >= 0)
    ToFloatRun<F, 0>(base + srcChannel * F::kBytes, frameBytes,
                     dst[dstChannel < 0 ? 0 : dstChannel] + dstFirstFrame, frames);
  else if (srcChannels == 1)
    ToFloatRun<F, F::kBytes>(base, F::kBytes, dst[0] + dstFirstFrame, frames);
  else if (srcChannels == 2)
    ToFloatPair<F>(base, dst[0] + dstFirstFrame, dst[1] + dstFirstFrame, frames);
  else
    ToFloatFrames<F>(base, srcChannels, dst, dstFirstFrame, frames, readsOn);
}

// How far ahead of the conversion ConvertMappedToFloat asks for the pages.
constexpr qint64 kPageBytes = 4096;
} // namespace

SONMIRA_KERNEL
void ConvertToFloat(const void* src, qint64 srcFirstFrame, int srcChannels, int srcChannel, qint64 frames,
                    float* const* dst, qint64 dstFirstFrame, int dstChannel, qint32 code)
{
  if (frames <= 0 || srcChannels <= 0 || srcChannel >= srcChannels)
    return;
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    const uint8_t* base = Bytes(src) + srcFirstFrame * ptrdiff_t(srcChannels) * F::kBytes;
    ToFloatPiece<F>(base, srcChannels, srcChannel, frames, dst, dstFirstFrame, dstChannel, false);
  });
}

SONMIRA_KERNEL
void ConvertMappedToFloat(const void* src, qint64 srcFirstFrame, int srcChannels, int srcChannel,
                          qint64 frames, float* const* dst, qint64 dstFirstFrame, int dstChannel, qint32 code)
{
  if (frames <= 0 || srcChannels <= 0 || srcChannel >= srcChannels)
    return;
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    const qint64 frameBytes = qint64(srcChannels) * F::kBytes;
    const uint8_t* base = Bytes(src) + srcFirstFrame * frameBytes;
    const qint64 pieceFrames = std::max<qint64>(1, kPageBytes / frameBytes);
    // The moves of a piece may read on into the frames after it: of the
    // last piece only, they may not.
    const qint64 reachFrames = (kDeinterleavePadFloats * qint64(sizeof(float)) + frameBytes - 1) / frameBytes;
    for (qint64 at = 0; at < frames; at += pieceFrames) {
      const qint64 n = std::min(pieceFrames, frames - at);
      const uint8_t* piece = base + at * frameBytes;
      // Prefetches never fault, past the mapping's end included.
      for (qint64 line = 0; line < kPageBytes; line += 64)
        __builtin_prefetch(piece + kPageBytes + line);
      ToFloatPiece<F>(piece, srcChannels, srcChannel, n, dst, dstFirstFrame + at, dstChannel,
                      frames - at - n >= reachFrames);
    }
  });
}

void ConvertToDouble(const void* src, qint64 srcFirstFrame, int srcChannels, int srcChannel, qint64 frames,
                     double* dst, qint32 code)
{
  if (frames <= 0 || srcChannels <= 0 || srcChannel < 0 || srcChannel >= srcChannels)
    return;
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    const ptrdiff_t frameBytes = ptrdiff_t(srcChannels) * F::kBytes;
    const uint8_t* p = Bytes(src) + srcFirstFrame * frameBytes + srcChannel * F::kBytes;
    for (qint64 i = 0; i < frames; ++i, p += frameBytes)
      dst[i] = F::ToDouble(F::Get(p));
  });
}

void ConvertFromDouble(const double* const* src, int channels, qint64 frames, void* dst, qint32 code)
{
  if (frames <= 0 || channels <= 0)
    return;
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    uint8_t* out = Bytes(dst);
    for (qint64 i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c, out += F::kBytes)
        F::Put(out, F::FromDouble(src[c][i]));
  });
}

double ReadSampleAsDouble(const void* data, qint64 index, int stride, qint32 code)
{
  double value = 0.0;
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    value = F::ToDouble(F::Get(Bytes(data) + index * stride * F::kBytes));
  });
  return value;
}

void WriteSampleFromDouble(void* data, qint64 index, int stride, qint32 code, double value)
{
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    F::Put(Bytes(data) + index * stride * F::kBytes, F::FromDouble(value));
  });
}

qint16 ReadSampleAsInt16(const void* sample, qint32 code)
{
  return static_cast<qint16>(DoubleToInt<16>(ReadSampleAsDouble(sample, 0, 0, code)));
}

qint16 ReadSampleAsInt16(const void* frames, qint64 frame, int channel, int channels, qint32 code)
{
  return static_cast<qint16>(
      DoubleToInt<16>(ReadSampleAsDouble(frames, frame * channels + channel, 1, code)));
}

namespace {
// Keys of floats' bits that order as the floats compare, both zeros alike:
// the extremes are taken on them, since integer comparisons stay what they
// are whatever this file's floating-point options let the compiler do with
// float ones (a NaN or the sign of a zero).
inline int32_t FloatKey(float v)
{
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  const int32_t magnitude = int32_t(bits & 0x7FFFFFFFu);
  return bits >> 31 ? -magnitude : magnitude;
}

inline bool IsNaNBits(float v)
{
  return (std::bit_cast<uint32_t>(v) & 0x7FFFFFFFu) > 0x7F800000u;
}

// The key that is never taken (a channel of nothing but NaN) negates too:
// unsigned, so that it wraps.
inline float FloatOfKey(int32_t key)
{
  return key >= 0 ? std::bit_cast<float>(uint32_t(key))
                  : std::bit_cast<float>((0u - uint32_t(key)) | 0x80000000u);
}

// Merges a later value into running extremes: a NaN is never taken, and of
// equal values (a zero and a negative zero) the later one is.
inline void MergeExtremes(float v, float& high, float& low)
{
  if (IsNaNBits(v))
    return;
  const int32_t key = FloatKey(v);
  if (key >= FloatKey(high))
    high = v;
  if (key <= FloatKey(low))
    low = v;
}
} // namespace

void FindMinMaxOfSamples(const void* frames, int channels, qint64 frameCount, float* max, float* min,
                         int /*reserved*/, qint32 code)
{
  if (channels <= 0 || frameCount <= 0)
    return;
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    const ptrdiff_t frameBytes = ptrdiff_t(channels) * F::kBytes;
    auto walk = [&](const uint8_t* first, qint64 count) {
      for (int c = 0; c < channels; ++c) {
        const uint8_t* p = first + c * F::kBytes;
        float hi = max[c], lo = min[c];
        for (qint64 i = 0; i < count; ++i, p += frameBytes)
          MergeExtremes(F::ToFloat(F::Get(p)), hi, lo);
        max[c] = hi;
        min[c] = lo;
      }
    };
#if defined(__x86_64__)
    if constexpr (kHasMinMaxKernel<F>) {
      if (channels <= 2 && HasAvx2()) {
        // Stretches short enough that walking one again costs little.
        constexpr qint64 kStretch = 4096;
        for (qint64 done = 0, n; done < frameCount; done += n) {
          n = std::min(kStretch, frameCount - done);
          const uint8_t* first = Bytes(frames) + done * frameBytes;
          int32_t high[2] = {INT32_MIN, INT32_MIN}, low[2] = {INT32_MAX, INT32_MAX};
          if (!SimdExtremeKeys<F>(first, channels, n, high, low)) {
            walk(first, n);
            continue;
          }
          bool signOfZeroUnknown = false;
          float highs[2], lows[2];
          for (int c = 0; c < channels; ++c) {
            if constexpr (kIntegerLanes<F>) {
              highs[c] = F::ToFloat(high[c]);
              lows[c] = F::ToFloat(low[c]);
            } else {
              // A zero key is either zero: which one came last the keys do
              // not tell.
              signOfZeroUnknown |= high[c] == 0 || low[c] == 0;
              highs[c] = FloatOfKey(high[c]);
              lows[c] = FloatOfKey(low[c]);
            }
          }
          if (signOfZeroUnknown) {
            walk(first, n);
            continue;
          }
          for (int c = 0; c < channels; ++c) {
            // Stored floats that are all NaN leave nothing to take.
            const bool none = !kIntegerLanes<F> && high[c] == INT32_MIN;
            if (!none && FloatKey(highs[c]) >= FloatKey(max[c]))
              max[c] = highs[c];
            if (!none && FloatKey(lows[c]) <= FloatKey(min[c]))
              min[c] = lows[c];
          }
        }
        return;
      }
    }
#endif
    walk(Bytes(frames), frameCount);
  });
}

void FindRecordExtremesOfSamples(const void* frames, int channels, qint64 recordFrames, qint64 records,
                                 float* extremes, qint32 code)
{
  if (channels <= 0 || recordFrames <= 0 || records <= 0)
    return;
  WithFormat(code, [&](auto format) {
    using F = decltype(format);
    const qint64 recordBytes = recordFrames * channels * F::kBytes;
    auto walk = [&](qint64 r) {
      float* max = extremes + r * 2 * channels;
      float* min = max + channels;
      std::fill(max, max + channels, -FLT_MAX);
      std::fill(min, min + channels, FLT_MAX);
      FindMinMaxOfSamples(Bytes(frames) + r * recordBytes, channels, recordFrames, max, min, 0, code);
    };
#if defined(__x86_64__)
    if constexpr (kHasMinMaxKernel<F> && TIntLanes<F>::kOverrun == 0) {
      if (channels <= 2 && recordFrames * channels % 32 == 0 && HasAvx2()) {
        // Floats whose extremes are a zero (of which the last one is taken)
        // or that hold a NaN are walked.
        constexpr int32_t kInfinityKey = 0x7F800000;
        const int32_t lowestKey = FloatKey(-FLT_MAX), highestKey = FloatKey(FLT_MAX);
        const auto found = [&](qint64 r, const auto& high, const auto& low) {
          float* max = extremes + r * 2 * channels;
          float* min = max + channels;
          for (size_t c = 0; c < high.size(); ++c) {
            if constexpr (kIntegerLanes<F>) {
              max[c] = F::ToFloat(high[c]);
              min[c] = F::ToFloat(low[c]);
            } else {
              if (high[c] == 0 || low[c] == 0 || high[c] > kInfinityKey || low[c] < -kInfinityKey)
                return walk(r);
              max[c] = FloatOfKey(std::max(high[c], lowestKey));
              min[c] = FloatOfKey(std::min(low[c], highestKey));
            }
          }
        };
        if constexpr (TKeys512<F>::kHas) {
          if (recordFrames * channels % 64 == 0 && HasAvx512()) {
            if (channels == 1)
              SimdRecordExtremeKeys512<F, 1>(Bytes(frames), recordFrames, records, found);
            else
              SimdRecordExtremeKeys512<F, 2>(Bytes(frames), 2 * recordFrames, records, found);
            return;
          }
        }
        if (channels == 1)
          SimdRecordExtremeKeys<F, 1>(Bytes(frames), recordFrames, records, found);
        else
          SimdRecordExtremeKeys<F, 2>(Bytes(frames), 2 * recordFrames, records, found);
        return;
      }
    }
#endif
    for (qint64 r = 0; r < records; ++r)
      walk(r);
  });
}
