#include "gui/waveview/PeakColumnKeys.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#ifdef __SSE2__
namespace {

constexpr int kVectorBytes = 16;
// The largest block of the level above that a head or tail is read from:
// eight records of four channels.
constexpr int kMaxBlockBytes = 128;
// The keys of -65504 and 65504, where every column starts.
constexpr int kLowestKey = PeakKeyOfBits(0xFBFF);
constexpr int kHighestKey = PeakKeyOfBits(0x7BFF);

// Limits of keys a block's bytes at a time: the minimum of keys and the
// limits keeps a key where its limit is 32767 (which no key exceeds) and
// makes it the neutral key where it is -32768. From byte kMaxBlockBytes - m
// on, `first` keeps the first m bytes of a block, `last` those after them.
struct TLimitTable
{
  alignas(16) int16_t first[kMaxBlockBytes];
  alignas(16) int16_t last[kMaxBlockBytes];
  constexpr TLimitTable() : first(), last()
  {
    for (int i = 0; i < kMaxBlockBytes; ++i) {
      first[i] = i < kMaxBlockBytes / 2 ? 32767 : -32768;
      last[i] = i < kMaxBlockBytes / 2 ? -32768 : 32767;
    }
  }
};
constexpr TLimitTable kLimits;

// Vector `v` of the limits that keep the first m bytes of a block (m even),
// or those after them.
inline __m128i KeepFirst(int m, int v)
{
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<const char*>(kLimits.first) +
                                                          kMaxBlockBytes - m + kVectorBytes * v));
}
inline __m128i KeepAfter(int m, int v)
{
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(reinterpret_cast<const char*>(kLimits.last) +
                                                          kMaxBlockBytes - m + kVectorBytes * v));
}

inline __m128i Load(const char* p)
{
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The neutral key: below every maximum's key and every minimum's inverted
// key.
inline __m128i Neutral()
{
  return _mm_set1_epi16(-32768);
}

// The keys of the binary16 values of records: maxima (the even 16-bit
// lanes) as they are, minima (the odd lanes) inverted, so that one running
// maximum takes the greatest maximum and the least minimum at once.
inline __m128i Keys(__m128i bits)
{
  const __m128i keys = _mm_xor_si128(bits, _mm_and_si128(_mm_srai_epi16(bits, 15), _mm_set1_epi16(0x7FFF)));
  return _mm_xor_si128(keys, _mm_set1_epi32(int(0xFFFF0000u)));
}

// The running keys of records [first, last) of a level.
inline __m128i TakeRun(__m128i keys, const TPeakKeyLevel& level, int recordBytes, int64_t first, int64_t last)
{
  const int perVector = kVectorBytes / recordBytes;
  int64_t i = first;
  for (; i + perVector <= last; i += perVector)
    keys = _mm_max_epi16(keys, Keys(Load(level.records + i * recordBytes)));
  if (i == last)
    return keys;
  if (last - first >= perVector)
    // Records taken twice change no extreme.
    return _mm_max_epi16(keys, Keys(Load(level.records + (last - perVector) * recordBytes)));
  const int bytes = int(last - first) * recordBytes;
  const char* at = level.records + first * recordBytes;
  alignas(16) char copy[kVectorBytes] = {};
  if (first + perVector > level.recordCount) {
    std::memcpy(copy, at, size_t(bytes));
    at = copy;
  }
  return _mm_max_epi16(keys, _mm_min_epi16(Keys(Load(at)), KeepFirst(bytes, 0)));
}

// Folds the records of a vector of keys onto each other: after it, lane
// 2c of every record is channel c's greatest maximum, lane 2c + 1 its
// inverted least minimum.
inline __m128i Fold(__m128i keys, int recordBytes)
{
  if (recordBytes <= 8)
    keys = _mm_max_epi16(keys, _mm_shuffle_epi32(keys, _MM_SHUFFLE(1, 0, 3, 2)));
  if (recordBytes <= 4)
    keys = _mm_max_epi16(keys, _mm_shuffle_epi32(keys, _MM_SHUFFLE(2, 3, 0, 1)));
  return keys;
}

// The keys of one record, repeated over the vector.
inline __m128i RecordKeys(const char* record, int recordBytes)
{
  __m128i bits;
  if (recordBytes == 4) {
    int32_t word;
    std::memcpy(&word, record, sizeof word);
    bits = _mm_set1_epi32(word);
  } else if (recordBytes == 8) {
    bits = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(record));
    bits = _mm_unpacklo_epi64(bits, bits);
  } else {
    bits = Load(record);
  }
  return Keys(bits);
}

// Whether the record's pairs of the channels in `channelSlots` (four bits of the
// byte mask a channel) lie within the folded keys of a column.
inline bool Holds(__m128i folded, __m128i record, int channelSlots)
{
  return (_mm_movemask_epi8(_mm_cmpgt_epi16(record, folded)) & channelSlots) == 0;
}

// The two keys of a channel in folded keys, maximum in the low half.
inline uint32_t ChannelPair(__m128i folded, int channel)
{
  switch (channel) {
  case 0:
    return uint32_t(_mm_cvtsi128_si32(folded));
  case 1:
    return uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(folded, _MM_SHUFFLE(1, 1, 1, 1))));
  case 2:
    return uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(folded, _MM_SHUFFLE(2, 2, 2, 2))));
  default:
    return uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(folded, _MM_SHUFFLE(3, 3, 3, 3))));
  }
}

// Columns reduced at once: their running keys stay in the first-level
// cache.
constexpr int kStretch = 256;

// One stretch of columns, `columns` at most kStretch.
void ReduceStretch(const TPeakColumnKeysRequest& request, frame_t from, int columns, TPeakColumnKey* out,
                   int outStride)
{
  const int recordBytes = request.recordBytes;
  const TPeakKeyLevel* levels = request.levels;
  const int top = request.levelCount - 1;
  const frame_t width = request.width;
  int channelSlots = 0;
  for (int lane = 0; lane < request.lanes; ++lane)
    channelSlots |= 0xF << (4 * request.channels[lane]);

  // The whole records of the coarsest level that fits a column.
  __m128i keys[kStretch];
  const TPeakKeyLevel& coarsest = levels[top];
  for (int c = 0; c < columns; ++c) {
    const frame_t start = from + frame_t(c) * width;
    keys[c] = TakeRun(Neutral(), coarsest, recordBytes,
                      (start + (frame_t(1) << coarsest.shift) - 1) >> coarsest.shift,
                      (start + width) >> coarsest.shift);
  }
  // Then the heads and tails, one level finer at a time. At each boundary
  // the record of the level above across it holds both the tail of the
  // column on its left and the head of the one on its right: where it lies
  // within both columns' keys so far, nothing finer there can widen them,
  // and the boundary is done. Else the block of the level above that holds
  // the boundary is read: its records before the boundary go to the left
  // column, those after it (but the one across it) to the right one.
  bool open[kStretch + 1];
  for (int k = 0; k <= columns; ++k)
    open[k] = true;
  for (int j = top - 1; j >= 0; --j) {
    const TPeakKeyLevel& level = levels[j];
    const TPeakKeyLevel& above = levels[j + 1];
    const int ratioShift = above.shift - level.shift;
    const int blockBytes = recordBytes << ratioShift;
    for (int k = 0; k <= columns; ++k) {
      if (!open[k])
        continue;
      const frame_t at = from + frame_t(k) * width;
      if ((at & ((frame_t(1) << above.shift) - 1)) == 0) {
        open[k] = false;
        continue;
      }
      const __m128i across = RecordKeys(above.records + (at >> above.shift) * recordBytes, recordBytes);
      if ((k == 0 || Holds(Fold(keys[k - 1], recordBytes), across, channelSlots)) &&
          (k == columns || Holds(Fold(keys[k], recordBytes), across, channelSlots))) {
        open[k] = false;
        continue;
      }
      const int64_t first = (at >> above.shift) << ratioShift;
      const int before = int((at >> level.shift) - first);
      const bool cut = (at & ((frame_t(1) << level.shift) - 1)) != 0;
      const int headFrom = before + int(cut);
      alignas(16) char copy[kMaxBlockBytes];
      const char* block = copy;
      if (first + (int64_t(1) << ratioShift) <= level.recordCount) {
        block = level.records + first * recordBytes;
      } else {
        // The file's last block: the records past its end are never kept.
        std::memset(copy, 0, sizeof copy);
        if (level.recordCount > first)
          std::memcpy(copy, level.records + first * recordBytes,
                      size_t((level.recordCount - first) * recordBytes));
      }
      __m128i left = Neutral(), right = Neutral();
      for (int v = 0; v < blockBytes / kVectorBytes; ++v) {
        const __m128i blockKeys = Keys(Load(block + kVectorBytes * v));
        left = _mm_max_epi16(left, _mm_min_epi16(blockKeys, KeepFirst(before * recordBytes, v)));
        right = _mm_max_epi16(right, _mm_min_epi16(blockKeys, KeepAfter(headFrom * recordBytes, v)));
      }
      if (k > 0)
        keys[k - 1] = _mm_max_epi16(keys[k - 1], left);
      if (k < columns)
        keys[k] = _mm_max_epi16(keys[k], right);
    }
  }
  // A boundary still open that cuts a finest record has samples on both
  // sides below it: a column whose keys do not hold that record needs them.
  // Elsewhere the keys of a boundary are neutral and hold nothing back.
  const TPeakKeyLevel& finest = levels[0];
  auto split = [&](int k) {
    const frame_t at = from + frame_t(k) * width;
    if (!open[k] || (at & ((frame_t(1) << finest.shift) - 1)) == 0)
      return Neutral();
    return RecordKeys(finest.records + (at >> finest.shift) * recordBytes, recordBytes);
  };
  // Every column starts from -65504 and 65504.
  const __m128i startKeys =
      _mm_set1_epi32(int(uint32_t(uint16_t(kLowestKey)) | uint32_t(uint16_t(~kHighestKey)) << 16));
  const __m128i maxLanes = _mm_set1_epi32(0x0000FFFF);
  __m128i headSplit = split(0);
  for (int c = 0; c < columns; ++c) {
    const __m128i tailSplit = split(c + 1);
    const __m128i folded = _mm_max_epi16(Fold(keys[c], recordBytes), startKeys);
    // Per channel, four bits of the byte masks: an extreme that is a zero,
    // and a boundary record it does not hold.
    const __m128i zero = _mm_or_si128(_mm_cmpeq_epi16(folded, _mm_setzero_si128()),
                                      _mm_cmpeq_epi16(folded, _mm_set1_epi16(-1)));
    const int zeros = _mm_movemask_epi8(zero);
    const int splits = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpgt_epi16(headSplit, folded), _mm_cmpgt_epi16(tailSplit, folded)));
    // The bits of the keys: the minima's keys turned back first.
    const __m128i keysOfValues = _mm_xor_si128(folded, _mm_andnot_si128(maxLanes, _mm_set1_epi16(-1)));
    const __m128i bits =
        _mm_xor_si128(keysOfValues, _mm_and_si128(_mm_srai_epi16(keysOfValues, 15), _mm_set1_epi16(0x7FFF)));
    for (int lane = 0; lane < request.lanes; ++lane) {
      const int channel = request.channels[lane];
      const uint32_t pair = ChannelPair(bits, channel);
      const bool zeroSign = ((zeros >> (4 * channel)) & 0xF) != 0;
      const bool split = ((splits >> (4 * channel)) & 0xF) != 0;
      out[lane * outStride + c] =
          TPeakColumnKey{uint16_t(pair), uint16_t(pair >> 16), zeroSign || split, zeroSign && !split};
    }
    headSplit = tailSplit;
  }
}

} // namespace
#endif

bool ReducePeakColumnKeys(const TPeakColumnKeysRequest& request, TPeakColumnKey* out)
{
#ifdef __SSE2__
  const int recordBytes = request.recordBytes;
  const int top = request.levelCount - 1;
  if ((recordBytes != 4 && recordBytes != 8 && recordBytes != 16) || top < 0 || request.columns <= 0 ||
      request.lanes < 1 || request.lanes > 2 || request.width <= 0)
    return false;
  const TPeakKeyLevel* levels = request.levels;
  for (int j = 0; j < top; ++j) {
    const int ratioShift = levels[j + 1].shift - levels[j].shift;
    if (ratioShift < 1 || ratioShift > 7 || (recordBytes << ratioShift) < kVectorBytes ||
        (recordBytes << ratioShift) > kMaxBlockBytes)
      return false;
  }
  for (int lane = 0; lane < request.lanes; ++lane)
    if (request.channels[lane] < 0 || 4 * request.channels[lane] >= recordBytes)
      return false;

  for (int c = 0; c < request.columns; c += kStretch)
    ReduceStretch(request, request.from + frame_t(c) * request.width, std::min(kStretch, request.columns - c),
                  out + c, request.columns);
  return true;
#else
  (void)request;
  (void)out;
  return false;
#endif
}
