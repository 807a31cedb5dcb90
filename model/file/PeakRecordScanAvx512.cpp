#include "model/file/PeakRecordScanAvx512.h"

#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/PeakFileFormat.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cfloat>
#include <type_traits>

#if defined(__x86_64__)
// The compiler's own 64-byte intrinsics start their results from an
// undefined register, which its flow analysis takes for a read of one not
// set.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#endif

#if defined(__x86_64__)
#define SONMIRA_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi")))

namespace {
// Registers of extremes whose lanes hold one kind of sample, and the values
// the sample conversion gives those: (byte - 128) / 128 and sample / 32768,
// both exact in floats.
struct TUnsigned8Lanes
{
  using T = uint8_t;
  SONMIRA_AVX512 static __m512i Max(__m512i a, __m512i b) { return _mm512_max_epu8(a, b); }
  SONMIRA_AVX512 static __m512i Min(__m512i a, __m512i b) { return _mm512_min_epu8(a, b); }
  SONMIRA_AVX512 static __m512i Reorder(__m512i order, __m512i v)
  {
    return _mm512_permutexvar_epi8(order, v);
  }
  // The values of the 16 lanes of v from 16 x J on.
  template <int J> SONMIRA_AVX512 static __m512 Values(__m512i v)
  {
    const __m512i centred =
        _mm512_sub_epi32(_mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(v, J)), _mm512_set1_epi32(128));
    return _mm512_mul_ps(_mm512_cvtepi32_ps(centred), _mm512_set1_ps(1.0f / 128.0f));
  }
};

struct TInt16Lanes
{
  using T = int16_t;
  SONMIRA_AVX512 static __m512i Max(__m512i a, __m512i b) { return _mm512_max_epi16(a, b); }
  SONMIRA_AVX512 static __m512i Min(__m512i a, __m512i b) { return _mm512_min_epi16(a, b); }
  SONMIRA_AVX512 static __m512i Reorder(__m512i order, __m512i v)
  {
    return _mm512_permutexvar_epi16(order, v);
  }
  template <int J> SONMIRA_AVX512 static __m512 Values(__m512i v)
  {
    const __m512i wide = _mm512_cvtepi16_epi32(_mm512_extracti64x4_epi64(v, J));
    return _mm512_mul_ps(_mm512_cvtepi32_ps(wide), _mm512_set1_ps(1.0f / 32768.0f));
  }
};

// Lanes of a 16-byte block, and records a batch folds in each block.
template <class L> constexpr int kBlockLanes = int(16 / sizeof(typename L::T));
template <class L, int C> constexpr int kBatch = kBlockLanes<L> / C;
// A batch: four records side by side in the blocks of each register.
template <class L, int C> constexpr int kBatchRecords = 4 * kBatch<L, C>;

// One record's extremes in a register each, lane i holding channel i % C.
template <class L, int C>
SONMIRA_AVX512 inline void RecordRegisters(const char* record, __m512i& high, __m512i& low)
{
  constexpr int kLoads = int(kPeakMinFrames) * C * int(sizeof(typename L::T)) / 64;
  static_assert(kLoads % 4 == 0);
  __m512i h[4], l[4];
  for (int k = 0; k < 4; ++k)
    h[k] = l[k] = _mm512_loadu_si512(record + 64 * k);
  for (int at = 4; at < kLoads; at += 4)
    for (int k = 0; k < 4; ++k) {
      const __m512i v = _mm512_loadu_si512(record + 64 * (at + k));
      h[k] = L::Max(h[k], v);
      l[k] = L::Min(l[k], v);
    }
  high = L::Max(L::Max(h[0], h[1]), L::Max(h[2], h[3]));
  low = L::Min(L::Min(l[0], l[1]), L::Min(l[2], l[3]));
}

// The registers of four records into one whose block b holds record b's
// four blocks merged: lanes 16 bytes apart hold the same channel. Each step
// pairs the halves of two registers, so that one merge halves two records.
template <class L, bool kMax> SONMIRA_AVX512 inline __m512i Merge(__m512i a, __m512i b)
{
  return kMax ? L::Max(a, b) : L::Min(a, b);
}

template <class L, bool kMax> SONMIRA_AVX512 inline __m512i FoldFour(const __m512i* r)
{
  const __m512i a =
      Merge<L, kMax>(_mm512_shuffle_i64x2(r[0], r[1], 0x44), _mm512_shuffle_i64x2(r[0], r[1], 0xEE));
  const __m512i b =
      Merge<L, kMax>(_mm512_shuffle_i64x2(r[2], r[3], 0x44), _mm512_shuffle_i64x2(r[2], r[3], 0xEE));
  return Merge<L, kMax>(_mm512_shuffle_i64x2(a, b, 0x88), _mm512_shuffle_i64x2(a, b, 0xDD));
}

template <int UnitBytes>
SONMIRA_AVX512 inline void Interleave(__m512i a, __m512i b, __m512i& low, __m512i& high)
{
  if constexpr (UnitBytes == 1) {
    low = _mm512_unpacklo_epi8(a, b);
    high = _mm512_unpackhi_epi8(a, b);
  } else if constexpr (UnitBytes == 2) {
    low = _mm512_unpacklo_epi16(a, b);
    high = _mm512_unpackhi_epi16(a, b);
  } else if constexpr (UnitBytes == 4) {
    low = _mm512_unpacklo_epi32(a, b);
    high = _mm512_unpackhi_epi32(a, b);
  } else {
    low = _mm512_unpacklo_epi64(a, b);
    high = _mm512_unpackhi_epi64(a, b);
  }
}

// Folds Count registers block by block into the first, whose block b then
// holds at lane c x Count + k channel c of block b of register k: each step
// interleaves pairs in units of twice the last step's, which brings the
// lanes of a channel half a block apart side by side.
template <class L, int Count, int Unit = int(sizeof(typename L::T))>
SONMIRA_AVX512 inline void FoldBlocks(__m512i* h, __m512i* l)
{
  if constexpr (Count > 1) {
    for (int k = 0; k < Count / 2; ++k) {
      __m512i low, high;
      Interleave<Unit>(h[2 * k], h[2 * k + 1], low, high);
      h[k] = L::Max(low, high);
      Interleave<Unit>(l[2 * k], l[2 * k + 1], low, high);
      l[k] = L::Min(low, high);
    }
    FoldBlocks<L, Count / 2, 2 * Unit>(h, l);
  }
}

// The lane of a folded batch that holds channel c of record r, for each lane
// r x C + c of the register the batch is reordered into.
template <class L, int C> std::array<int16_t, 64> BatchOrder()
{
  std::array<int16_t, 64> order{};
  for (int r = 0; r < kBatchRecords<L, C>; ++r)
    for (int c = 0; c < C; ++c)
      order[size_t(r * C + c)] = int16_t(kBlockLanes<L> * (r % 4) + c * kBatch<L, C> + r / 4);
  return order;
}

template <class L, int C> SONMIRA_AVX512 __m512i BatchOrderRegister()
{
  const std::array<int16_t, 64> order = BatchOrder<L, C>();
  alignas(64) typename L::T lanes[64 / sizeof(typename L::T)];
  for (size_t i = 0; i < std::size(lanes); ++i)
    lanes[i] = typename L::T(order[i]);
  return _mm512_load_si512(lanes);
}

// Where each of 32 extremes of 16 lanes' records comes from in a pair of
// 16 maxima (0 to 15) and 16 minima (16 to 31): per record the maximum of
// each channel, then the minimum of each.
template <int C> SONMIRA_AVX512 void ExtremeOrder(__m512i& first, __m512i& second)
{
  alignas(64) int32_t at[32];
  for (int p = 0; p < 32; ++p) {
    const int r = p / (2 * C), w = p % (2 * C);
    at[p] = w < C ? r * C + w : 16 + r * C + w - C;
  }
  first = _mm512_load_si512(at);
  second = _mm512_load_si512(at + 16);
}

template <class L, int C, int J = 0>
SONMIRA_AVX512 inline void StoreExtremes(__m512i high, __m512i low, __m512i first, __m512i second,
                                         float* extremes)
{
  if constexpr (J < 4 / int(sizeof(typename L::T))) {
    const __m512 h = L::template Values<J>(high), l = L::template Values<J>(low);
    _mm512_storeu_ps(extremes + 32 * J, _mm512_permutex2var_ps(h, first, l));
    _mm512_storeu_ps(extremes + 32 * J + 16, _mm512_permutex2var_ps(h, second, l));
    StoreExtremes<L, C, J + 1>(high, low, first, second, extremes);
  }
}

template <class L, int C>
SONMIRA_AVX512 int64_t RecordExtremes(const char* data, int64_t records, float* extremes)
{
  constexpr int kFold = kBatch<L, C>;
  constexpr int kRecords = kBatchRecords<L, C>;
  constexpr int64_t kRecordBytes = kPeakMinFrames * C * int64_t(sizeof(typename L::T));
  // Records whose extremes are found before they are folded: the records
  // of 256 bytes four at a time, the longer ones all of the batch first,
  // whose loads then follow each other with no folding between them (from
  // the second-level cache, a third faster).
  constexpr int kChunk = kRecordBytes == 256 ? 4 : kRecords;
  const __m512i order = BatchOrderRegister<L, C>();
  __m512i first, second;
  ExtremeOrder<C>(first, second);
  int64_t r = 0;
  for (; r + kRecords <= records; r += kRecords, data += kRecords * kRecordBytes) {
    __m512i h[kFold], l[kFold];
    for (int at = 0; at < kRecords; at += kChunk) {
      __m512i rh[kChunk], rl[kChunk];
      for (int b = 0; b < kChunk; ++b)
        RecordRegisters<L, C>(data + (at + b) * kRecordBytes, rh[b], rl[b]);
      for (int g = 0; g < kChunk / 4; ++g) {
        h[at / 4 + g] = FoldFour<L, true>(rh + 4 * g);
        l[at / 4 + g] = FoldFour<L, false>(rl + 4 * g);
      }
    }
    FoldBlocks<L, kFold>(h, l);
    StoreExtremes<L, C>(L::Reorder(order, h[0]), L::Reorder(order, l[0]), first, second,
                        extremes + r * 2 * C);
  }
  return r;
}

// Upper records from eight registers, register j holding the 16 values
// of upper record j's lower records (mono) or half of them (stereo, merged
// first): pairs of registers are halved as FoldFour halves them,
// down to a block of 4 values a record, then (mono) pairs of values.
template <bool kMax> SONMIRA_AVX512 inline __m512 MergeValues(__m512 a, __m512 b)
{
  return kMax ? _mm512_max_ps(a, b) : _mm512_min_ps(a, b);
}

template <int C, bool kMax> SONMIRA_AVX512 inline void FoldUpper(__m512* z)
{
  for (int k = 0; k < 4; ++k)
    z[k] = MergeValues<kMax>(_mm512_shuffle_f32x4(z[2 * k], z[2 * k + 1], 0x44),
                             _mm512_shuffle_f32x4(z[2 * k], z[2 * k + 1], 0xEE));
  for (int m = 0; m < 2; ++m)
    z[m] = MergeValues<kMax>(_mm512_shuffle_f32x4(z[2 * m], z[2 * m + 1], 0x88),
                             _mm512_shuffle_f32x4(z[2 * m], z[2 * m + 1], 0xDD));
  // Register m's block b now holds upper record 4m + b.
  if constexpr (C == 1) {
    const __m512d a = _mm512_castps_pd(z[0]), b = _mm512_castps_pd(z[1]);
    z[0] = MergeValues<kMax>(_mm512_castpd_ps(_mm512_unpacklo_pd(a, b)),
                             _mm512_castpd_ps(_mm512_unpackhi_pd(a, b)));
    // Block b: record b, then record 4 + b.
  }
}

template <int C, bool kPairs>
SONMIRA_AVX512 int64_t MergeRecords(const float* values, int64_t records, uint16_t* halves,
                                    float* closedValues)
{
  constexpr int kRecordValues = 2 * C;
  constexpr int64_t kGroup = 64; // level-0 records
  const __m512 lowest = _mm512_set1_ps(-65504.0f), highest = _mm512_set1_ps(65504.0f);
  int64_t r = 0;
  for (; r + kGroup <= records; r += kGroup, values += kGroup * kRecordValues) {
    __m512 h[8], l[8];
    for (int j = 0; j < 8; ++j) {
      const float* record = values + j * 8 * kRecordValues;
      if constexpr (C == 1) {
        h[j] = l[j] = _mm512_loadu_ps(record);
      } else {
        const __m512 a = _mm512_loadu_ps(record), b = _mm512_loadu_ps(record + 16);
        h[j] = _mm512_max_ps(a, b);
        l[j] = _mm512_min_ps(a, b);
      }
    }
    FoldUpper<C, true>(h);
    FoldUpper<C, false>(l);
    __m512 out[2];
    if constexpr (C == 1) {
      // Maxima in the even lanes, minima in the odd ones; then the records
      // in order.
      const __m512 merged =
          _mm512_mask_blend_ps(0xAAAA, _mm512_max_ps(h[0], lowest), _mm512_min_ps(l[0], highest));
      out[0] = _mm512_castpd_ps(
          _mm512_permutexvar_pd(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), _mm512_castps_pd(merged)));
    } else if constexpr (kPairs) {
      for (int m = 0; m < 2; ++m)
        out[m] = _mm512_mask_blend_ps(0xAAAA, _mm512_max_ps(h[m], lowest), _mm512_min_ps(l[m], highest));
    } else {
      // A record's block holds the maxima of both channels, then the
      // minima: per channel its maximum then its minimum.
      for (int m = 0; m < 2; ++m) {
        const __m512 merged =
            _mm512_mask_blend_ps(0xCCCC, _mm512_max_ps(h[m], lowest), _mm512_min_ps(l[m], highest));
        out[m] = _mm512_permute_ps(merged, _MM_SHUFFLE(3, 1, 2, 0));
      }
    }
    if (_mm512_cmp_ps_mask(out[0], _mm512_setzero_ps(), _CMP_EQ_OQ) != 0 ||
        (C == 2 && _mm512_cmp_ps_mask(out[1], _mm512_setzero_ps(), _CMP_EQ_OQ) != 0))
      break;
    for (int m = 0; m < C; ++m) {
      _mm512_storeu_ps(closedValues + 16 * m, out[m]);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(halves + 16 * m),
                          _mm512_cvtps_ph(out[m], _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
    }
    closedValues += 16 * C;
    halves += 16 * C;
  }
  return r;
}

// Sixteen 24-bit little-endian samples from the 48 bytes at p in the upper
// three bytes of the lanes: 256 times the sample, which orders as the
// samples do. The 16 bytes past the 48 are read too, but for the last
// group of the data (a fifth faster than a load of the 48 alone).
template <bool kLast = false> SONMIRA_AVX512 inline __m512i LoadInt24x16(const char* p, __m512i order)
{
  const __m512i bytes = kLast ? _mm512_maskz_loadu_epi8(0x0000FFFFFFFFFFFFull, p) : _mm512_loadu_si512(p);
  return _mm512_maskz_permutexvar_epi8(0xEEEEEEEEEEEEEEEEull, order, bytes);
}

// Merges the lanes of v that hold the same channel (lane i holds channel
// i % C) into lanes 0 to C - 1.
template <bool kMax> SONMIRA_AVX512 inline __m512i Merge32(__m512i a, __m512i b)
{
  return kMax ? _mm512_max_epi32(a, b) : _mm512_min_epi32(a, b);
}

template <int C, bool kMax> SONMIRA_AVX512 inline __m512i FoldChannels(__m512i v)
{
  if constexpr (C <= 8)
    v = Merge32<kMax>(v, _mm512_shuffle_i64x2(v, v, 0x4E));
  if constexpr (C <= 4)
    v = Merge32<kMax>(v, _mm512_shuffle_i64x2(v, v, 0xB1));
  if constexpr (C <= 2)
    v = Merge32<kMax>(v, _mm512_shuffle_epi32(v, _MM_PERM_BADC));
  if constexpr (C == 1)
    v = Merge32<kMax>(v, _mm512_shuffle_epi32(v, _MM_PERM_CDAB));
  return v;
}

template <int C> SONMIRA_AVX512 void Int24RecordExtremes(const char* data, int64_t records, float* extremes)
{
  constexpr int kGroups = int(kPeakMinFrames) * C / 16;
  alignas(64) uint8_t at[64];
  for (int i = 0; i < 64; ++i)
    at[i] = uint8_t(i % 4 == 0 ? 0 : 3 * (i / 4) + i % 4 - 1);
  const __m512i order = _mm512_load_si512(at);
  for (int64_t r = 0; r < records; ++r, data += 48 * kGroups, extremes += 2 * C) {
    __m512i h[4], l[4];
    for (int k = 0; k < 4; ++k)
      h[k] = l[k] = LoadInt24x16(data + 48 * k, order);
    for (int g = 4; g < kGroups - 4; g += 4)
      for (int k = 0; k < 4; ++k) {
        const __m512i v = LoadInt24x16(data + 48 * (g + k), order);
        h[k] = _mm512_max_epi32(h[k], v);
        l[k] = _mm512_min_epi32(l[k], v);
      }
    // The last four groups, the last one's load kept to its bytes in the
    // data's last record.
    for (int k = 0; k < 4; ++k) {
      const char* group = data + 48 * (kGroups - 4 + k);
      const __m512i v =
          k == 3 && r == records - 1 ? LoadInt24x16<true>(group, order) : LoadInt24x16(group, order);
      h[k] = _mm512_max_epi32(h[k], v);
      l[k] = _mm512_min_epi32(l[k], v);
    }
    const __m512i high =
        FoldChannels<C, true>(_mm512_max_epi32(_mm512_max_epi32(h[0], h[1]), _mm512_max_epi32(h[2], h[3])));
    const __m512i low =
        FoldChannels<C, false>(_mm512_min_epi32(_mm512_min_epi32(l[0], l[1]), _mm512_min_epi32(l[2], l[3])));
    // The values the sample conversion gives: sample / 2^23. 256 times a
    // 24-bit sample is a float exactly, and so is the quotient.
    const __m512 scale = _mm512_set1_ps(1.0f / 2147483648.0f);
    const __mmask16 channels = __mmask16((1u << C) - 1);
    _mm512_mask_storeu_ps(extremes, channels, _mm512_mul_ps(_mm512_cvtepi32_ps(high), scale));
    _mm512_mask_storeu_ps(extremes + C, channels, _mm512_mul_ps(_mm512_cvtepi32_ps(low), scale));
  }
}

template <int C, bool kMax> SONMIRA_AVX512 inline __m512 FoldFloatChannels(__m512 v)
{
  if constexpr (C <= 8)
    v = MergeValues<kMax>(v, _mm512_shuffle_f32x4(v, v, 0x4E));
  if constexpr (C <= 4)
    v = MergeValues<kMax>(v, _mm512_shuffle_f32x4(v, v, 0xB1));
  if constexpr (C <= 2)
    v = MergeValues<kMax>(v, _mm512_permute_ps(v, _MM_SHUFFLE(1, 0, 3, 2)));
  if constexpr (C == 1)
    v = MergeValues<kMax>(v, _mm512_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1)));
  return v;
}

// Floats are compared as floats, a comparison an instruction: the sample
// first, so that a NaN is passed over (the comparison is false), from the
// largest finite values on, as the plain loop compares them. Equal values
// are the same float but for zeros, of which the plain loop takes the last:
// a record whose extremes hold a zero is left to it.
template <int C> SONMIRA_AVX512 void Float32RecordExtremes(const char* data, int64_t records, float* extremes)
{
  constexpr int kLoads = int(kPeakMinFrames) * C / 16;
  constexpr int64_t kRecordBytes = kPeakMinFrames * C * 4;
  const __mmask16 channels = __mmask16((1u << C) - 1);
  for (int64_t r = 0; r < records; ++r, data += kRecordBytes, extremes += 2 * C) {
    __m512 h[4], l[4];
    for (int k = 0; k < 4; ++k) {
      h[k] = _mm512_set1_ps(-FLT_MAX);
      l[k] = _mm512_set1_ps(FLT_MAX);
    }
    for (int at = 0; at < kLoads; at += 4)
      for (int k = 0; k < 4; ++k) {
        const __m512 v = _mm512_loadu_ps(data + 64 * (at + k));
        h[k] = _mm512_max_ps(v, h[k]);
        l[k] = _mm512_min_ps(v, l[k]);
      }
    const __m512 high =
        FoldFloatChannels<C, true>(_mm512_max_ps(_mm512_max_ps(h[0], h[1]), _mm512_max_ps(h[2], h[3])));
    const __m512 low =
        FoldFloatChannels<C, false>(_mm512_min_ps(_mm512_min_ps(l[0], l[1]), _mm512_min_ps(l[2], l[3])));
    const __m512 zero = _mm512_setzero_ps();
    if ((_mm512_cmp_ps_mask(high, zero, _CMP_EQ_OQ) | _mm512_cmp_ps_mask(low, zero, _CMP_EQ_OQ)) & channels) {
      FindRecordExtremesOfSamples(data, C, kPeakMinFrames, 1, extremes, kFormatFloat32LE);
      continue;
    }
    _mm512_mask_storeu_ps(extremes, channels, high);
    _mm512_mask_storeu_ps(extremes + C, channels, low);
  }
}

// For each lane p of 16 stored halves, the lane of the extremes' halves
// it takes: its record's channel p % (2 x C) / 2, the maximum at even
// lanes, the minimum at odd ones. 16 lanes are whole records for C up to 8.
template <int C> struct TStoredOrder
{
  alignas(32) int16_t at[16] = {};
  constexpr TStoredOrder()
  {
    for (int p = 0; p < 16; ++p) {
      const int record = p / (2 * C), channel = p % (2 * C) / 2;
      at[p] = int16_t(record * 2 * C + (p % 2 ? C : 0) + channel);
    }
  }
};

template <int C>
SONMIRA_AVX512 void PeakRecordsOfExtremes(const float* extremes, int64_t records, uint16_t* stored,
                                          float* halfValues, float* peaks)
{
  static constexpr TStoredOrder<C> kOrder;
  const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(kOrder.at));
  const __m512 scale = _mm512_set1_ps(kPeakScale);
  const __m512 magnitude = _mm512_castsi512_ps(_mm512_set1_epi32(0x7FFFFFFF));
  __m512 peak = _mm512_setzero_ps();
  const int64_t count = records * 2 * C;
  // The last group's lanes past the end are loaded as zeros, stored nowhere
  // and never the larger magnitude; its lanes hold whole records.
  for (int64_t i = 0; i < count; i += 16) {
    const __mmask16 lanes = count - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (count - i)) - 1);
    const __m512 v = _mm512_maskz_loadu_ps(lanes, extremes + i);
    peak = _mm512_max_ps(peak, _mm512_and_ps(v, magnitude));
    const __m256i halves =
        _mm512_cvtps_ph(_mm512_mul_ps(v, scale), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    _mm512_mask_storeu_ps(halfValues + i, lanes, _mm512_cvtph_ps(halves));
    _mm256_mask_storeu_epi16(stored + i, lanes, _mm256_permutexvar_epi16(order, halves));
  }
  alignas(64) float lanePeaks[16];
  _mm512_store_ps(lanePeaks, peak);
  for (int l = 0; l < 16; ++l)
    peaks[l % C] = std::max(peaks[l % C], lanePeaks[l]);
}

// Calls f with the channel count as a constant, for 1 to 16 channels,
// powers of two, on a little-endian processor that has the instructions;
// answers what f answers, 0 otherwise.
template <class F> int64_t WithChannelConstant(int channels, const F& f)
{
  if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || !HasAvx512RecordScan())
    return 0;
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
    return 0;
  }
}

template <class L> int64_t RecordExtremesOf(const char* data, int channels, int64_t records, float* extremes)
{
  return WithChannelConstant(channels, [&](auto c) -> int64_t {
    if constexpr (kBlockLanes<L> >= decltype(c)::value)
      return RecordExtremes<L, decltype(c)::value>(data, records, extremes);
    return 0;
  });
}
} // namespace

bool HasAvx512RecordScan()
{
  static const bool has =
      (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                 __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                                 __builtin_cpu_supports("avx512vbmi"));
  return has;
}

int64_t FindUnsigned8RecordExtremesAvx512(const char* data, int channels, int64_t records, float* extremes)
{
  return RecordExtremesOf<TUnsigned8Lanes>(data, channels, records, extremes);
}

int64_t FindInt16RecordExtremesAvx512(const char* data, int channels, int64_t records, float* extremes)
{
  return RecordExtremesOf<TInt16Lanes>(data, channels, records, extremes);
}

int64_t FindInt24RecordExtremesAvx512(const char* data, int channels, int64_t records, float* extremes)
{
  return WithChannelConstant(channels, [&](auto c) {
    Int24RecordExtremes<decltype(c)::value>(data, records, extremes);
    return records;
  });
}

int64_t FindFloat32RecordExtremesAvx512(const char* data, int channels, int64_t records, float* extremes)
{
  return WithChannelConstant(channels, [&](auto c) {
    Float32RecordExtremes<decltype(c)::value>(data, records, extremes);
    return records;
  });
}

bool PeakRecordsOfExtremesAvx512(const float* extremes, int channels, int64_t records, uint16_t* stored,
                                 float* halfValues, float* peaks)
{
  return WithChannelConstant(channels, [&](auto c) -> int64_t {
           if constexpr (decltype(c)::value <= 8) {
             PeakRecordsOfExtremes<decltype(c)::value>(extremes, records, stored, halfValues, peaks);
             return 1;
           }
           return 0;
         }) != 0;
}

int64_t MergeRecordsAvx512(const float* values, int channels, bool pairs, int64_t records, uint16_t* halves,
                           float* closedValues)
{
  if (!HasAvx512RecordScan())
    return 0;
  if (channels == 1)
    return MergeRecords<1, false>(values, records, halves, closedValues);
  if (channels == 2)
    return pairs ? MergeRecords<2, true>(values, records, halves, closedValues)
                 : MergeRecords<2, false>(values, records, halves, closedValues);
  return 0;
}
#else
bool HasAvx512RecordScan()
{
  return false;
}

int64_t FindUnsigned8RecordExtremesAvx512(const char*, int, int64_t, float*)
{
  return 0;
}

int64_t FindInt16RecordExtremesAvx512(const char*, int, int64_t, float*)
{
  return 0;
}

int64_t FindInt24RecordExtremesAvx512(const char*, int, int64_t, float*)
{
  return 0;
}

int64_t FindFloat32RecordExtremesAvx512(const char*, int, int64_t, float*)
{
  return 0;
}

bool PeakRecordsOfExtremesAvx512(const float*, int, int64_t, uint16_t*, float*, float*)
{
  return false;
}

int64_t MergeRecordsAvx512(const float*, int, bool, int64_t, uint16_t*, float*)
{
  return 0;
}
#endif
