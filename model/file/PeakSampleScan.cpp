#include "model/file/PeakSampleScan.h"

#include "foundation/core/float16.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakRecordScanAvx512.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif
#endif

namespace {
std::atomic<bool> g_sse2Only{false};
std::atomic<bool> g_avx2Only{false};

// Whether the records go through the 64-byte vector loops first.
bool UseAvx512()
{
  return !g_sse2Only.load(std::memory_order_relaxed) && !g_avx2Only.load(std::memory_order_relaxed) &&
         HasAvx512RecordScan();
}

constexpr int kLanes = 32; // samples looked at side by side: four 8-lane registers

// Calls f with the channel count as a constant, for one of the counts that
// ServesInt16Channels accepts.
template <class F> void WithChannelConstant(int channels, F&& f)
{
  switch (channels) {
  case 1:
    return f(std::integral_constant<int, 1>());
  case 2:
    return f(std::integral_constant<int, 2>());
  case 4:
    return f(std::integral_constant<int, 4>());
  case 8:
    return f(std::integral_constant<int, 8>());
  case 16:
    return f(std::integral_constant<int, 16>());
  default:
    return f(std::integral_constant<int, 32>());
  }
}

// Every 16-bit value's stored half, computed once with the conversion of
// the float path, so that both paths give the same bits.
const std::array<uint16_t, 65536>& HalfTable()
{
  static const std::array<uint16_t, 65536> table = [] {
    std::array<uint16_t, 65536> t{};
    for (int v = -32768; v < 32768; ++v)
      t[size_t(uint16_t(v))] = float16::FromFloat(float(v) / 32768.0f * kPeakScale);
    return t;
  }();
  return table;
}

#if defined(__SSE2__)
// Folds the per-lane extremes of four registers, whose lane i of 32 holds
// channel i % C, into one value per channel in hi and lo: registers that
// hold the same channels are merged, then the lanes of the one left until
// each channel has a single lane.
template <int C>
[[gnu::always_inline]] inline void FoldLanes(__m128i (&h)[4], __m128i (&l)[4], int16_t* hi, int16_t* lo)
{
  if constexpr (C <= 16) {
    h[0] = _mm_max_epi16(h[0], h[2]);
    h[1] = _mm_max_epi16(h[1], h[3]);
    l[0] = _mm_min_epi16(l[0], l[2]);
    l[1] = _mm_min_epi16(l[1], l[3]);
  }
  if constexpr (C <= 8) {
    h[0] = _mm_max_epi16(h[0], h[1]);
    l[0] = _mm_min_epi16(l[0], l[1]);
  }
  if constexpr (C <= 4) {
    h[0] = _mm_max_epi16(h[0], _mm_srli_si128(h[0], 8));
    l[0] = _mm_min_epi16(l[0], _mm_srli_si128(l[0], 8));
  }
  if constexpr (C <= 2) {
    h[0] = _mm_max_epi16(h[0], _mm_srli_si128(h[0], 4));
    l[0] = _mm_min_epi16(l[0], _mm_srli_si128(l[0], 4));
  }
  if constexpr (C == 1) {
    h[0] = _mm_max_epi16(h[0], _mm_srli_si128(h[0], 2));
    l[0] = _mm_min_epi16(l[0], _mm_srli_si128(l[0], 2));
  }
  constexpr int kRegisters = (C + 7) / 8;
  for (int k = 0; k < kRegisters; ++k) {
    _mm_store_si128(reinterpret_cast<__m128i*>(hi + 8 * k), h[k]);
    _mm_store_si128(reinterpret_cast<__m128i*>(lo + 8 * k), l[k]);
  }
}

// One record's stored form from its channels' extremes.
template <int C>
inline void EmitRecord(const std::array<uint16_t, 65536>& half, const int16_t* hi, const int16_t* lo,
                       int32_t* peak, char*& out)
{
  uint16_t record[2 * C];
  for (int c = 0; c < C; ++c) {
    record[2 * c] = half[uint16_t(hi[c])];
    record[2 * c + 1] = half[uint16_t(lo[c])];
    peak[c] = std::max({peak[c], std::abs(int32_t(hi[c])), std::abs(int32_t(lo[c]))});
  }
  std::memcpy(out, record, sizeof record);
  out += sizeof record;
}

// Registers of extremes whose lanes hold one kind of sample.
struct TUnsigned8Lanes
{
  using T = uint8_t;
  static __m128i Max(__m128i a, __m128i b) { return _mm_max_epu8(a, b); }
  static __m128i Min(__m128i a, __m128i b) { return _mm_min_epu8(a, b); }
};

struct TInt16Lanes
{
  using T = int16_t;
  static __m128i Max(__m128i a, __m128i b) { return _mm_max_epi16(a, b); }
  static __m128i Min(__m128i a, __m128i b) { return _mm_min_epi16(a, b); }
};

// The low and high halves of a and b interleaved in units of UnitBytes.
template <int UnitBytes>
[[gnu::always_inline]] inline void Interleave(__m128i a, __m128i b, __m128i& low, __m128i& high)
{
  if constexpr (UnitBytes == 1) {
    low = _mm_unpacklo_epi8(a, b);
    high = _mm_unpackhi_epi8(a, b);
  } else if constexpr (UnitBytes == 2) {
    low = _mm_unpacklo_epi16(a, b);
    high = _mm_unpackhi_epi16(a, b);
  } else if constexpr (UnitBytes == 4) {
    low = _mm_unpacklo_epi32(a, b);
    high = _mm_unpackhi_epi32(a, b);
  } else {
    low = _mm_unpacklo_epi64(a, b);
    high = _mm_unpackhi_epi64(a, b);
  }
}

// Folds the registers of Count consecutive records, whose lane i holds
// channel i % C (C = lanes / Count) of its record, into the first, which
// then holds channel by channel the extremes of the records in order.
// Folding each record's register on its own costs a shift and a merge per
// halving of its lanes; here each step interleaves pairs of registers in
// units of twice the last step's, which brings lanes half the register
// apart (the same channel) side by side, and one merge halves two records.
template <class L, int Count, int Unit = int(sizeof(typename L::T))>
[[gnu::always_inline]] inline void FoldRecords(__m128i* h, __m128i* l)
{
  if constexpr (Count > 1) {
    for (int k = 0; k < Count / 2; ++k) {
      __m128i low, high;
      Interleave<Unit>(h[2 * k], h[2 * k + 1], low, high);
      h[k] = L::Max(low, high);
      Interleave<Unit>(l[2 * k], l[2 * k + 1], low, high);
      l[k] = L::Min(low, high);
    }
    FoldRecords<L, Count / 2, 2 * Unit>(h, l);
  }
}

// Records a batch of one register per record takes: as many as it has lanes
// a channel.
template <class L, int C> constexpr int kBatchRecords = int(16 / sizeof(typename L::T)) / C;

// Hands the first n records of a batch (their registers as FoldRecords
// takes them) to emitRecord(hi, lo), each channel's extremes in a lane.
template <class L, int C, class Emit>
[[gnu::always_inline]] inline void EmitBatch(__m128i* h, __m128i* l, int n, Emit& emitRecord)
{
  using T = typename L::T;
  constexpr int kBatch = kBatchRecords<L, C>;
  FoldRecords<L, kBatch>(h, l);
  alignas(16) T high[16 / sizeof(T)], low[16 / sizeof(T)];
  _mm_store_si128(reinterpret_cast<__m128i*>(high), h[0]);
  _mm_store_si128(reinterpret_cast<__m128i*>(low), l[0]);
  for (int k = 0; k < n; ++k) {
    T hi[C], lo[C];
    for (int c = 0; c < C; ++c) {
      hi[c] = high[c * kBatch + k];
      lo[c] = low[c * kBatch + k];
    }
    emitRecord(hi, lo);
  }
}

// Hands every record's extremes to emitRecord(hi, lo), folding them in
// batches: registersOf(record, h, l) gives a record's extremes in a
// register each, lane i holding channel i % C. A short last batch repeats
// its last record.
template <class L, int C, class Registers, class Emit>
[[gnu::always_inline]] inline void ScanRecordBatches(const char* data, int64_t records, int64_t recordBytes,
                                                     const Registers& registersOf, Emit& emitRecord)
{
  constexpr int kBatch = kBatchRecords<L, C>;
  for (int64_t r = 0; r < records; r += kBatch) {
    const int n = int(std::min<int64_t>(kBatch, records - r));
    __m128i h[kBatch], l[kBatch];
    for (int k = 0; k < kBatch; ++k)
      registersOf(data + recordBytes * (r + std::min(k, n - 1)), h[k], l[k]);
    EmitBatch<L, C>(h, l, n, emitRecord);
  }
}

// The extremes of each record's channels, handed to emitRecord(hi, lo)
// record by record. Up to eight channels, a record's four registers merge
// into one, and those of several records are folded together.
template <int C, class Emit> void ScanRecordsSse2(const char* data, int64_t records, Emit& emitRecord)
{
  constexpr int kGroups = int(kPeakMinFrames) * C / kLanes; // 32-sample groups per record
  constexpr int64_t kRecordBytes = 2 * kLanes * kGroups;
  const auto registersOf = [](const char* record, __m128i(&h)[4], __m128i(&l)[4]) {
    for (int k = 0; k < 4; ++k)
      h[k] = l[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 16 * k));
    for (int g = 1; g < kGroups; ++g)
      for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + 64 * g + 16 * k));
        h[k] = _mm_max_epi16(h[k], v);
        l[k] = _mm_min_epi16(l[k], v);
      }
  };
  if constexpr (C <= 8) {
    const auto merged = [&](const char* record, __m128i& h, __m128i& l) {
      __m128i rh[4], rl[4];
      registersOf(record, rh, rl);
      h = _mm_max_epi16(_mm_max_epi16(rh[0], rh[2]), _mm_max_epi16(rh[1], rh[3]));
      l = _mm_min_epi16(_mm_min_epi16(rl[0], rl[2]), _mm_min_epi16(rl[1], rl[3]));
    };
    ScanRecordBatches<TInt16Lanes, C>(data, records, kRecordBytes, merged, emitRecord);
  } else {
    alignas(16) int16_t hi[kLanes], lo[kLanes];
    for (int64_t r = 0; r < records; ++r, data += kRecordBytes) {
      __m128i h[4], l[4];
      registersOf(data, h, l);
      FoldLanes<C>(h, l, hi, lo);
      emitRecord(hi, lo);
    }
  }
}

#if defined(__x86_64__)
#define SONMIRA_AVX2 __attribute__((target("avx2")))

bool HasAvx2()
{
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has && !g_sse2Only.load(std::memory_order_relaxed);
}

// The same with 16-lane registers: four of them cover 64 samples, so lane i
// of a register holds channel i % C (C <= 16), or registers 0 and 2, 1 and 3
// hold the same channels (C == 32); merged into two 16-lane registers.
template <int C>
SONMIRA_AVX2 inline void Int16RecordRegistersAvx2(const char* data, __m256i (&h)[2], __m256i (&l)[2])
{
  constexpr int kGroups = int(kPeakMinFrames) * C / 64; // 64-sample groups per record
  __m256i hr[4], lr[4];
  for (int k = 0; k < 4; ++k)
    hr[k] = lr[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32 * k));
  for (int g = 1; g < kGroups; ++g)
    for (int k = 0; k < 4; ++k) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 128 * g + 32 * k));
      hr[k] = _mm256_max_epi16(hr[k], v);
      lr[k] = _mm256_min_epi16(lr[k], v);
    }
  h[0] = _mm256_max_epi16(hr[0], hr[2]);
  h[1] = _mm256_max_epi16(hr[1], hr[3]);
  l[0] = _mm256_min_epi16(lr[0], lr[2]);
  l[1] = _mm256_min_epi16(lr[1], lr[3]);
}

template <int C, class Emit>
SONMIRA_AVX2 void ScanRecordsAvx2(const char* data, int64_t records, Emit& emitRecord)
{
  constexpr int64_t kRecordBytes = 2 * kPeakMinFrames * C;
  if constexpr (C <= 8) {
    const auto merged = [](const char* record, __m128i& h, __m128i& l) SONMIRA_AVX2 {
      __m256i rh[2], rl[2];
      Int16RecordRegistersAvx2<C>(record, rh, rl);
      const __m256i high = _mm256_max_epi16(rh[0], rh[1]), low = _mm256_min_epi16(rl[0], rl[1]);
      h = _mm_max_epi16(_mm256_castsi256_si128(high), _mm256_extracti128_si256(high, 1));
      l = _mm_min_epi16(_mm256_castsi256_si128(low), _mm256_extracti128_si256(low, 1));
    };
    ScanRecordBatches<TInt16Lanes, C>(data, records, kRecordBytes, merged, emitRecord);
  } else {
    alignas(16) int16_t hi[kLanes], lo[kLanes];
    for (int64_t r = 0; r < records; ++r, data += kRecordBytes) {
      __m256i h[2], l[2];
      Int16RecordRegistersAvx2<C>(data, h, l);
      if constexpr (C <= 16) {
        h[0] = h[1] = _mm256_max_epi16(h[0], h[1]);
        l[0] = l[1] = _mm256_min_epi16(l[0], l[1]);
      }
      __m128i h4[4], l4[4];
      for (int k = 0; k < 2; ++k) {
        h4[2 * k] = _mm256_castsi256_si128(h[k]);
        h4[2 * k + 1] = _mm256_extracti128_si256(h[k], 1);
        l4[2 * k] = _mm256_castsi256_si128(l[k]);
        l4[2 * k + 1] = _mm256_extracti128_si256(l[k], 1);
      }
      FoldLanes<C>(h4, l4, hi, lo);
      emitRecord(hi, lo);
    }
  }
}
#endif

template <int C, class Emit> void ScanRecordsWith(const char* data, int64_t records, Emit& emitRecord)
{
#if defined(__x86_64__)
  if (HasAvx2())
    ScanRecordsAvx2<C>(data, records, emitRecord);
  else
#endif
    ScanRecordsSse2<C>(data, records, emitRecord);
}

template <int C> void ScanRecords(const char* data, int64_t records, char* out, int32_t* maxAbs)
{
  int32_t peak[C];
  std::fill(std::begin(peak), std::end(peak), 0);
  const auto& half = HalfTable();
  auto emitRecord = [&](const int16_t* hi, const int16_t* lo) { EmitRecord<C>(half, hi, lo, peak, out); };
  ScanRecordsWith<C>(data, records, emitRecord);
  for (int c = 0; c < C; ++c)
    maxAbs[c] = std::max(maxAbs[c], peak[c]);
}

// The values FindMinMaxInt16 gives: sample / 32768.
template <int C> void Int16RecordExtremes(const char* data, int64_t records, float* extremes)
{
  auto emitRecord = [&](const int16_t* hi, const int16_t* lo) {
    for (int c = 0; c < C; ++c) {
      extremes[c] = float(hi[c]) / 32768.0f;
      extremes[C + c] = float(lo[c]) / 32768.0f;
    }
    extremes += 2 * C;
  };
  ScanRecordsWith<C>(data, records, emitRecord);
}
#endif
} // namespace

namespace {
#if defined(__x86_64__)
bool HasF16c()
{
  // The conversions need AVX, whose test covers the system's support of its
  // registers; F16C itself is asked of the processor, as not every compiler
  // knows its name (CPUID leaf 1, ECX bit 29).
  static const bool has = [] {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") && __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_F16C) != 0;
  }();
  return has && !g_sse2Only.load(std::memory_order_relaxed);
}

// Lane i of every 32-byte load holds channel i % C; a record is 8 x C loads.
template <int C>
SONMIRA_AVX2 inline void Unsigned8RecordRegisters(const uint8_t* data, __m256i& high, __m256i& low)
{
  constexpr int kLoads = int(kPeakMinFrames) * C / 32;
  __m256i h[4], l[4];
  for (int k = 0; k < 4; ++k)
    h[k] = l[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32 * k));
  for (int at = 4; at < kLoads; at += 4)
    for (int k = 0; k < 4; ++k) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32 * (at + k)));
      h[k] = _mm256_max_epu8(h[k], v);
      l[k] = _mm256_min_epu8(l[k], v);
    }
  high = _mm256_max_epu8(_mm256_max_epu8(h[0], h[1]), _mm256_max_epu8(h[2], h[3]));
  low = _mm256_min_epu8(_mm256_min_epu8(l[0], l[1]), _mm256_min_epu8(l[2], l[3]));
}

// Eight bytes of v from byte `from` on as the values the sample conversion
// gives them: (byte - 128) / 128, exact in floats.
SONMIRA_AVX2 inline __m256 Unsigned8Values(__m128i v, int from)
{
  const __m128i bytes = from == 0 ? v : _mm_srli_si128(v, 8);
  const __m256i centred = _mm256_sub_epi32(_mm256_cvtepu8_epi32(bytes), _mm256_set1_epi32(128));
  return _mm256_mul_ps(_mm256_cvtepi32_ps(centred), _mm256_set1_ps(1.0f / 128.0f));
}

// The extremes of a whole batch of folded records (lane c * kBatch + k
// holds channel c of record k), each record's maxima then its minima as the
// record-by-record emit writes them, eight records at a time: the per-lane
// stores and conversions of that emit cost more than the scan's compares.
// Mono and stereo only. Answers where the next record's extremes go.
template <int C> SONMIRA_AVX2 inline float* StoreUnsigned8Batch(__m128i high, __m128i low, float* extremes)
{
  static_assert(C == 1 || C == 2);
  if constexpr (C == 1) {
    for (int from : {0, 8}) {
      const __m256 h = Unsigned8Values(high, from), l = Unsigned8Values(low, from);
      const __m256 a = _mm256_unpacklo_ps(h, l), b = _mm256_unpackhi_ps(h, l);
      _mm256_storeu_ps(extremes, _mm256_permute2f128_ps(a, b, 0x20));
      _mm256_storeu_ps(extremes + 8, _mm256_permute2f128_ps(a, b, 0x31));
      extremes += 16;
    }
  } else {
    // Pairs of the channels' maxima and of their minima, then a record's
    // two pairs side by side: records k and k + 4 in the halves of each.
    const __m256 h0 = Unsigned8Values(high, 0), h1 = Unsigned8Values(high, 8);
    const __m256 l0 = Unsigned8Values(low, 0), l1 = Unsigned8Values(low, 8);
    const __m256d hEven = _mm256_castps_pd(_mm256_unpacklo_ps(h0, h1));
    const __m256d hOdd = _mm256_castps_pd(_mm256_unpackhi_ps(h0, h1));
    const __m256d lEven = _mm256_castps_pd(_mm256_unpacklo_ps(l0, l1));
    const __m256d lOdd = _mm256_castps_pd(_mm256_unpackhi_ps(l0, l1));
    const __m256 r04 = _mm256_castpd_ps(_mm256_unpacklo_pd(hEven, lEven));
    const __m256 r15 = _mm256_castpd_ps(_mm256_unpackhi_pd(hEven, lEven));
    const __m256 r26 = _mm256_castpd_ps(_mm256_unpacklo_pd(hOdd, lOdd));
    const __m256 r37 = _mm256_castpd_ps(_mm256_unpackhi_pd(hOdd, lOdd));
    _mm256_storeu_ps(extremes, _mm256_permute2f128_ps(r04, r15, 0x20));
    _mm256_storeu_ps(extremes + 8, _mm256_permute2f128_ps(r26, r37, 0x20));
    _mm256_storeu_ps(extremes + 16, _mm256_permute2f128_ps(r04, r15, 0x31));
    _mm256_storeu_ps(extremes + 24, _mm256_permute2f128_ps(r26, r37, 0x31));
    extremes += 32;
  }
  return extremes;
}

template <int C>
SONMIRA_AVX2 void Unsigned8RecordExtremesAvx2(const uint8_t* data, int64_t records, float* extremes)
{
  constexpr int64_t kRecordBytes = kPeakMinFrames * C;
  // The values the sample conversion gives: (byte - 128) / 128.
  auto emitRecord = [&extremes](const uint8_t* hi, const uint8_t* lo) {
    for (int c = 0; c < C; ++c) {
      extremes[c] = float(int(hi[c]) - 128) * (1.0f / 128.0f);
      extremes[C + c] = float(int(lo[c]) - 128) * (1.0f / 128.0f);
    }
    extremes += 2 * C;
  };
  if constexpr (C == 32) {
    for (int64_t r = 0; r < records; ++r, data += kRecordBytes) {
      __m256i high, low;
      Unsigned8RecordRegisters<C>(data, high, low);
      alignas(32) uint8_t hi[32], lo[32];
      _mm256_store_si256(reinterpret_cast<__m256i*>(hi), high);
      _mm256_store_si256(reinterpret_cast<__m256i*>(lo), low);
      emitRecord(hi, lo);
    }
  } else {
    const auto merged = [](const char* record, __m128i& h, __m128i& l) SONMIRA_AVX2 {
      __m256i high, low;
      Unsigned8RecordRegisters<C>(reinterpret_cast<const uint8_t*>(record), high, low);
      h = _mm_max_epu8(_mm256_castsi256_si128(high), _mm256_extracti128_si256(high, 1));
      l = _mm_min_epu8(_mm256_castsi256_si128(low), _mm256_extracti128_si256(low, 1));
    };
    int64_t whole = 0;
    if constexpr (C <= 2) {
      constexpr int kBatch = kBatchRecords<TUnsigned8Lanes, C>;
      whole = records / kBatch * kBatch;
      for (int64_t r = 0; r < whole; r += kBatch) {
        __m128i h[kBatch], l[kBatch];
        for (int k = 0; k < kBatch; ++k)
          merged(reinterpret_cast<const char*>(data + kRecordBytes * (r + k)), h[k], l[k]);
        FoldRecords<TUnsigned8Lanes, kBatch>(h, l);
        extremes = StoreUnsigned8Batch<C>(h[0], l[0], extremes);
      }
    }
    ScanRecordBatches<TUnsigned8Lanes, C>(reinterpret_cast<const char*>(data + kRecordBytes * whole),
                                          records - whole, kRecordBytes, merged, emitRecord);
  }
}

// Eight 24-bit little-endian samples from the 24 bytes at p, in the upper
// three bytes of the lanes of a register: 256 times the sample, which
// orders as the samples do, so that no shift is needed before the
// comparisons. Each half of the register is loaded from the start of its
// four samples, the upper one from Back bytes before them (0 or 4), so that
// the last group's load does not pass the group's end.
template <int Back> SONMIRA_AVX2 inline __m256i LoadInt24x8(const uint8_t* p)
{
  const __m256i bytes = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 12 - Back),
                                            reinterpret_cast<const __m128i*>(p));
  constexpr int8_t k = Back;
  return _mm256_shuffle_epi8(bytes, _mm256_setr_epi8(-1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, //
                                                     -1, k, k + 1, k + 2, -1, k + 3, k + 4, k + 5, -1, k + 6,
                                                     k + 7, k + 8, -1, k + 9, k + 10, k + 11));
}

// Lane i of every group of eight samples holds channel i % C (C divides 8);
// a record is 32 x C groups.
template <int C>
SONMIRA_AVX2 void Int24RecordExtremesAvx2(const uint8_t* data, int64_t records, float* extremes)
{
  constexpr int kGroups = int(kPeakMinFrames) * C / 8;
  for (int64_t r = 0; r < records; ++r, data += 24 * kGroups, extremes += 2 * C) {
    __m256i h[2], l[2];
    h[0] = l[0] = LoadInt24x8<0>(data);
    h[1] = l[1] = LoadInt24x8<4>(data + 24 * (kGroups - 1));
    for (int g = 1; g < kGroups - 1; g += 2)
      for (int k = 0; k < 2; ++k) {
        const __m256i v = LoadInt24x8<0>(data + 24 * (g + k));
        h[k] = _mm256_max_epi32(h[k], v);
        l[k] = _mm256_min_epi32(l[k], v);
      }
    __m256i high = _mm256_max_epi32(h[0], h[1]);
    __m256i low = _mm256_min_epi32(l[0], l[1]);
    if constexpr (C <= 4) {
      high = _mm256_max_epi32(high, _mm256_permute2x128_si256(high, high, 1));
      low = _mm256_min_epi32(low, _mm256_permute2x128_si256(low, low, 1));
    }
    if constexpr (C <= 2) {
      high = _mm256_max_epi32(high, _mm256_srli_si256(high, 8));
      low = _mm256_min_epi32(low, _mm256_srli_si256(low, 8));
    }
    if constexpr (C == 1) {
      high = _mm256_max_epi32(high, _mm256_srli_si256(high, 4));
      low = _mm256_min_epi32(low, _mm256_srli_si256(low, 4));
    }
    alignas(32) int32_t hi[8], lo[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(hi), high);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lo), low);
    // The values the sample conversion gives: sample / 2^23. 256 times a
    // 24-bit sample is a float exactly, and so is the quotient.
    for (int c = 0; c < C; ++c) {
      extremes[c] = float(hi[c]) * (1.0f / 2147483648.0f);
      extremes[C + c] = float(lo[c]) * (1.0f / 2147483648.0f);
    }
  }
}

// Multiplying by kPeakScale, a power of two, is exact up to infinity; the
// conversion rounds to the nearest half, ties to even, as FromFloat does.
__attribute__((target("f16c,avx"))) int64_t PeakHalvesF16c(const float* values, int64_t count,
                                                           uint16_t* halves)
{
  const __m256 scale = _mm256_set1_ps(kPeakScale);
  int64_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256 v = _mm256_mul_ps(_mm256_loadu_ps(values + i), scale);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(halves + i),
                     _mm256_cvtps_ph(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
  }
  return i;
}

// Every half converts exactly, subnormals and signed zeros included.
__attribute__((target("f16c,avx"))) int64_t ValuesOfHalvesF16c(const uint16_t* halves, int64_t count,
                                                               float* values)
{
  int64_t i = 0;
  for (; i + 8 <= count; i += 8)
    _mm256_storeu_ps(values + i,
                     _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(halves + i))));
  return i;
}
#endif
} // namespace

bool FindInt16RecordExtremes(const char* data, int channels, int64_t records, float* extremes)
{
  if (!ServesInt16Channels(channels))
    return false;
#if defined(__SSE2__)
  const int64_t done = UseAvx512() ? FindInt16RecordExtremesAvx512(data, channels, records, extremes) : 0;
  data += done * kPeakMinFrames * 2 * channels;
  extremes += done * 2 * channels;
  records -= done;
  WithChannelConstant(channels,
                      [&](auto c) { Int16RecordExtremes<decltype(c)::value>(data, records, extremes); });
  return true;
#else
  (void)data, (void)records, (void)extremes;
  return false;
#endif
}

bool FindInt24RecordExtremes(const char* data, int channels, int64_t records, float* extremes)
{
#if defined(__x86_64__)
  if (UseAvx512() && FindInt24RecordExtremesAvx512(data, channels, records, extremes) == records)
    return true;
  if (!(channels == 1 || channels == 2 || channels == 4 || channels == 8) || !HasAvx2() ||
      Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
    return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  switch (channels) {
  case 1:
    Int24RecordExtremesAvx2<1>(bytes, records, extremes);
    break;
  case 2:
    Int24RecordExtremesAvx2<2>(bytes, records, extremes);
    break;
  case 4:
    Int24RecordExtremesAvx2<4>(bytes, records, extremes);
    break;
  default:
    Int24RecordExtremesAvx2<8>(bytes, records, extremes);
  }
  return true;
#else
  (void)data, (void)channels, (void)records, (void)extremes;
  return false;
#endif
}

bool FindFloat32RecordExtremes(const char* data, int channels, int64_t records, float* extremes)
{
  return UseAvx512() && FindFloat32RecordExtremesAvx512(data, channels, records, extremes) == records;
}

bool FindUnsigned8RecordExtremes(const char* data, int channels, int64_t records, float* extremes)
{
#if defined(__x86_64__)
  if (!ServesInt16Channels(channels) || !HasAvx2())
    return false;
  const int64_t done = UseAvx512() ? FindUnsigned8RecordExtremesAvx512(data, channels, records, extremes) : 0;
  data += done * kPeakMinFrames * channels;
  extremes += done * 2 * channels;
  records -= done;
  WithChannelConstant(channels, [&](auto c) {
    Unsigned8RecordExtremesAvx2<decltype(c)::value>(reinterpret_cast<const uint8_t*>(data), records,
                                                    extremes);
  });
  return true;
#else
  (void)data, (void)channels, (void)records, (void)extremes;
  return false;
#endif
}

void PeakHalvesOfFloats(const float* values, int64_t count, uint16_t* halves)
{
  int64_t i = 0;
#if defined(__x86_64__)
  if (HasF16c())
    i = PeakHalvesF16c(values, count, halves);
#endif
  for (; i < count; ++i)
    halves[i] = float16::FromFloat(values[i] * kPeakScale);
}

void ValuesOfHalves(const uint16_t* halves, int64_t count, float* values)
{
  int64_t i = 0;
#if defined(__x86_64__)
  if (HasF16c())
    i = ValuesOfHalvesF16c(halves, count, values);
#endif
  for (; i < count; ++i)
    values[i] = float16::ToFloat(halves[i]);
}

void LimitPeakScanToSse2(bool sse2Only)
{
  g_sse2Only = sse2Only;
}

void LimitPeakScanToAvx2(bool avx2Only)
{
  g_avx2Only = avx2Only;
}

bool PeakRecordsOfExtremes(const float* extremes, int channels, int64_t records, uint16_t* stored,
                           float* halfValues, float* peaks)
{
  return UseAvx512() && PeakRecordsOfExtremesAvx512(extremes, channels, records, stored, halfValues, peaks);
}

int64_t MergeRecordsEightToOne(const float* values, int channels, bool pairs, int64_t records,
                               uint16_t* halves, float* closedValues)
{
  return UseAvx512() ? MergeRecordsAvx512(values, channels, pairs, records, halves, closedValues) : 0;
}

bool ServesInt16Channels(int channels)
{
  return channels > 0 && kLanes % channels == 0 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
}

uint16_t PeakHalfOfInt16(int16_t sample)
{
  return HalfTable()[uint16_t(sample)];
}

bool FindMinMaxInt16(const char* data, int channels, int64_t frames, float* max, float* min)
{
  if (!ServesInt16Channels(channels))
    return false;
  alignas(16) int16_t hi[kLanes], lo[kLanes];
  const int64_t samples = frames * channels;
  int64_t i = 0;
  int lanes = kLanes; // lanes that hold results after the folding
#if defined(__SSE2__)
  __m128i h[4], l[4];
  for (int k = 0; k < 4; ++k) {
    h[k] = _mm_set1_epi16(INT16_MIN);
    l[k] = _mm_set1_epi16(INT16_MAX);
  }
  for (; i + kLanes <= samples; i += kLanes)
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * i + 16 * k));
      h[k] = _mm_max_epi16(h[k], v);
      l[k] = _mm_min_epi16(l[k], v);
    }
  WithChannelConstant(channels, [&](auto c) { FoldLanes<decltype(c)::value>(h, l, hi, lo); });
  lanes = channels;
#else
  std::fill(std::begin(hi), std::end(hi), INT16_MIN);
  std::fill(std::begin(lo), std::end(lo), INT16_MAX);
#endif
  for (; i < samples; ++i) {
    int16_t v;
    std::memcpy(&v, data + 2 * i, 2);
    const int c = int(i % channels);
    hi[c] = std::max(hi[c], v);
    lo[c] = std::min(lo[c], v);
  }
  for (int c = 0; c < channels; ++c) {
    int16_t high = hi[c], low = lo[c];
    for (int l = c + channels; l < lanes; l += channels) {
      high = std::max(high, hi[l]);
      low = std::min(low, lo[l]);
    }
    max[c] = std::max(max[c], float(high) / 32768.0f);
    min[c] = std::min(min[c], float(low) / 32768.0f);
  }
  return true;
}

bool ScanInt16Records(const char* data, int channels, int64_t records, char* out, int32_t* maxAbs)
{
  if (!ServesInt16Channels(channels))
    return false;
#if defined(__SSE2__)
  WithChannelConstant(channels, [&](auto c) { ScanRecords<decltype(c)::value>(data, records, out, maxAbs); });
#else
  const int64_t frameBytes = 2 * channels;
  for (int64_t r = 0; r < records; ++r) {
    float max[kLanes], min[kLanes];
    std::fill(max, max + channels, -1.0f);
    std::fill(min, min + channels, 1.0f);
    FindMinMaxInt16(data, channels, kPeakMinFrames, max, min);
    for (int c = 0; c < channels; ++c) {
      const int16_t hi = int16_t(max[c] * 32768.0f), lo = int16_t(min[c] * 32768.0f);
      const uint16_t record[2] = {HalfTable()[uint16_t(hi)], HalfTable()[uint16_t(lo)]};
      std::memcpy(out + 4 * c, record, 4);
      maxAbs[c] = std::max({maxAbs[c], std::abs(int32_t(hi)), std::abs(int32_t(lo))});
    }
    data += kPeakMinFrames * frameBytes;
    out += 4 * channels;
  }
#endif
  return true;
}
