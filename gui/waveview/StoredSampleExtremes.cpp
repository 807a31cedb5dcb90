/*
 * Finds the highest and lowest stored integer of each channel in each column of interleaved frames
 * and turns only those into floats. ColumnExtremesOfStoredFrames sends every column through
 * ColumnBounds, which chooses a vector or scalar routine by format, channel count and length;
 * whichever runs fills a TBounds. The wanted channels' bounds are gathered lane by lane in
 * scratch, encoded back to the file's byte format and given to ConvertToFloat. The format must
 * have passed TakesStoredColumnExtremes, as the bounds have room for kMaxStoredChannels channels
 * and the frames are walked without padding.
 */
#include "gui/waveview/StoredSampleExtremes.h"

#include "foundation/dsp/VectorUnits.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The extremes of every channel of a column, as signed stored values (8-bit
// unsigned samples less their offset of 128).
struct TBounds
{
  // Only the entries below the format's channel count are ever set; the others hold no value.
  int32_t high[kMaxStoredChannels];
  int32_t low[kMaxStoredChannels];
};

// Zero marks a code that is not taken here. TakesStoredColumnExtremes refuses such codes, which is
// why Decode and Encode can treat their default case as four bytes.
int SampleBytes(int32_t code)
{
  switch (code) {
  case kFormatUnsigned8:
  case kFormatSigned8:
  case kFormatSigned8LE:
    return 1;
  case kFormatInt16LE:
    return 2;
  case kFormatInt24LE:
    return 3;
  case kFormatInt32LE:
    return 4;
  default:
    return 0;
  }
}

int32_t Decode(const uint8_t* p, int32_t code)
{
  switch (code) {
  case kFormatUnsigned8:
    // Byte 0 becomes -128 and byte 255 becomes 127, so unsigned and signed bytes share one range.
    return int32_t(p[0]) - 128;
  case kFormatSigned8:
  case kFormatSigned8LE:
    return int8_t(p[0]);
  case kFormatInt16LE:
    // Putting the bytes together by shifts gives the same value on any byte order; FF FF makes
    // 65535, which the cast turns into -1.
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
  case kFormatInt24LE:
    // The shift up brings bit 23 into the sign bit and the arithmetic shift down copies it through
    // the top byte: FF FF FF becomes FFFFFF00 and then -1.
    return int32_t(uint32_t(p[0] | (p[1] << 8) | (p[2] << 16)) << 8) >> 8;
  default:
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
  }
}

// Values back to the bytes of the format, little-endian, as it stores them.
template <int Bytes> void EncodeRun(const int32_t* values, int n, uint32_t offset, uint8_t* p)
{
  for (int i = 0; i < n; ++i, p += Bytes) {
    // Unsigned addition wraps, so negative values come out right: with the offset 128 that undoes
    // Decode's subtraction, -128 is stored as 0 and -1 as 127.
    const uint32_t bits = uint32_t(values[i]) + offset;
    for (int b = 0; b < Bytes; ++b)
      p[b] = uint8_t(bits >> (8 * b));
  }
}

void Encode(const int32_t* values, int n, int32_t code, uint8_t* p)
{
  switch (SampleBytes(code)) {
  case 1:
    return EncodeRun<1>(values, n, code == kFormatUnsigned8 ? 128 : 0, p);
  case 2:
    return EncodeRun<2>(values, n, 0, p);
  case 3:
    return EncodeRun<3>(values, n, 0, p);
  default:
    return EncodeRun<4>(values, n, 0, p);
  }
}

// The bounds start reversed, so the first sample replaces both. A column needs at least one frame
// for its bounds to be real sample values.
void ResetBounds(int channels, TBounds& bounds)
{
  for (int c = 0; c < channels; ++c) {
    bounds.high[c] = std::numeric_limits<int32_t>::min();
    bounds.low[c] = std::numeric_limits<int32_t>::max();
  }
}

void PortableBounds(const uint8_t* frames, int32_t code, int channels, int width, TBounds& bounds)
{
  const int bytes = SampleBytes(code);
  ResetBounds(channels, bounds);
  // The pointer moves on by one sample at a time through the interleaved channels, which works for
  // any channel count and for 24-bit samples.
  for (int f = 0; f < width; ++f)
    for (int c = 0; c < channels; ++c, frames += bytes) {
      const int32_t v = Decode(frames, code);
      bounds.high[c] = std::max(bounds.high[c], v);
      bounds.low[c] = std::min(bounds.low[c], v);
    }
}

// The register's lane i holds channel i % channels: a run of whole frames
// starts on a frame and every register width is a multiple of the channel
// count, so the register read last, ending at the run's end, does as well
// (reading samples twice changes no extreme).
template <typename T>
void FoldLanes(const T* high, const T* low, int laneCount, int bias, int channels, TBounds& bounds)
{
  ResetBounds(channels, bounds);
  for (int i = 0; i < laneCount; ++i) {
    const int c = i % channels;
    // The byte routines leave their lanes 128 too high, and the bias takes that off: a lane of 200
    // gives 72. For 32-bit lanes the bias is 0.
    bounds.high[c] = std::max(bounds.high[c], int32_t(high[i]) - bias);
    bounds.low[c] = std::min(bounds.low[c], int32_t(low[i]) - bias);
  }
}

#if defined(__x86_64__)
// Eight 16-bit lanes folded in the register, halves onto halves while each
// half still holds whole frames, then the channels' lanes taken out.
void FoldInt16Lanes(__m128i high, __m128i low, int channels, TBounds& bounds)
{
  // With four channels, lanes 0 to 3 and 4 to 7 hold a frame each, so moving the upper half down
  // lays every channel onto itself. Eight channels fill the register with one frame and take no
  // fold at all. The shifts bring zeros into the upper lanes and may spoil them, but only the
  // first lanes, one for each channel, are read afterwards.
  if (channels <= 4) {
    high = _mm_max_epi16(high, _mm_srli_si128(high, 8));
    low = _mm_min_epi16(low, _mm_srli_si128(low, 8));
  }
  if (channels <= 2) {
    high = _mm_max_epi16(high, _mm_srli_si128(high, 4));
    low = _mm_min_epi16(low, _mm_srli_si128(low, 4));
  }
  if (channels == 1) {
    high = _mm_max_epi16(high, _mm_srli_si128(high, 2));
    low = _mm_min_epi16(low, _mm_srli_si128(low, 2));
  }
  alignas(16) int16_t h[8], l[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(h), high);
  _mm_store_si128(reinterpret_cast<__m128i*>(l), low);
  for (int c = 0; c < channels; ++c) {
    bounds.high[c] = h[c];
    bounds.low[c] = l[c];
  }
}

void Sse2Int16Bounds(const int16_t* s, int n, int channels, TBounds& bounds)
{
  __m128i high[2] = {_mm_set1_epi16(INT16_MIN), _mm_set1_epi16(INT16_MIN)};
  __m128i low[2] = {_mm_set1_epi16(INT16_MAX), _mm_set1_epi16(INT16_MAX)};
  int i = 0;
  for (; i + 16 <= n; i += 16)
    for (int k = 0; k < 2; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8 * k));
      high[k] = _mm_max_epi16(high[k], v);
      low[k] = _mm_min_epi16(low[k], v);
    }
  // Up to 15 samples are left. The last eight are read first, and if more than eight were left,
  // the eight from i on as well: with n = 28 the loop ends at 16, this reads 20 to 27 and the next
  // step 16 to 23. It needs n >= 8, which ColumnBounds checks.
  if (i < n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 8));
    high[1] = _mm_max_epi16(high[1], v);
    low[1] = _mm_min_epi16(low[1], v);
  }
  if (i + 8 < n) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    high[0] = _mm_max_epi16(high[0], v);
    low[0] = _mm_min_epi16(low[0], v);
  }
  FoldInt16Lanes(_mm_max_epi16(high[0], high[1]), _mm_min_epi16(low[0], low[1]), channels, bounds);
}

__attribute__((target("avx2"))) void Avx2Int16Bounds(const int16_t* s, int n, int channels, TBounds& bounds)
{
  __m256i high[2] = {_mm256_set1_epi16(INT16_MIN), _mm256_set1_epi16(INT16_MIN)};
  __m256i low[2] = {_mm256_set1_epi16(INT16_MAX), _mm256_set1_epi16(INT16_MAX)};
  int i = 0;
  for (; i + 32 <= n; i += 32)
    for (int k = 0; k < 2; ++k) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 16 * k));
      high[k] = _mm256_max_epi16(high[k], v);
      low[k] = _mm256_min_epi16(low[k], v);
    }
  // The same tail with registers of 16, so n must be at least 16: with n = 60 the loop ends at 32,
  // and samples 44 to 59 and then 32 to 47 are read.
  if (i < n) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 16));
    high[1] = _mm256_max_epi16(high[1], v);
    low[1] = _mm256_min_epi16(low[1], v);
  }
  if (i + 16 < n) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    high[0] = _mm256_max_epi16(high[0], v);
    low[0] = _mm256_min_epi16(low[0], v);
  }
  const __m256i h = _mm256_max_epi16(high[0], high[1]);
  const __m256i l = _mm256_min_epi16(low[0], low[1]);
  // The upper half begins at lane 8, a multiple of the channel count, so equal lanes of both
  // halves belong to the same channel and can be folded together.
  FoldInt16Lanes(_mm_max_epi16(_mm256_castsi256_si128(h), _mm256_extracti128_si256(h, 1)),
                 _mm_min_epi16(_mm256_castsi256_si128(l), _mm256_extracti128_si256(l, 1)), channels, bounds);
}

// Bytes in the order of their values: unsigned as they are, signed with
// the sign bit flipped; either way the value is the byte less 128.
void Sse2ByteBounds(const uint8_t* s, int n, uint8_t flip, int channels, TBounds& bounds)
{
  // SSE2 compares packed bytes for max and min only as unsigned. Flipping the sign bit puts signed
  // bytes in that order: -128 goes from 80 to 00 and 127 from 7F to FF.
  const __m128i f = _mm_set1_epi8(char(flip));
  __m128i high = _mm_setzero_si128(), low = _mm_set1_epi8(char(0xFF));
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), f);
    high = _mm_max_epu8(high, v);
    low = _mm_min_epu8(low, v);
  }
  // The register ending at the run's end needs n >= 16. Its bytes must be flipped like the others,
  // or they would be compared in another order.
  if (i < n) {
    const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16)), f);
    high = _mm_max_epu8(high, v);
    low = _mm_min_epu8(low, v);
  }
  alignas(16) uint8_t h[16], l[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(h), high);
  _mm_store_si128(reinterpret_cast<__m128i*>(l), low);
  FoldLanes(h, l, 16, 128, channels, bounds);
}

__attribute__((target("avx2"))) void Avx2ByteBounds(const uint8_t* s, int n, uint8_t flip, int channels,
                                                    TBounds& bounds)
{
  const __m256i f = _mm256_set1_epi8(char(flip));
  __m256i high = _mm256_setzero_si256(), low = _mm256_set1_epi8(char(0xFF));
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i v = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), f);
    high = _mm256_max_epu8(high, v);
    low = _mm256_min_epu8(low, v);
  }
  // This needs n >= 32: with n = 40 the loop ends at 32 and the last register takes bytes 8 to 39.
  if (i < n) {
    const __m256i v = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 32)), f);
    high = _mm256_max_epu8(high, v);
    low = _mm256_min_epu8(low, v);
  }
  alignas(32) uint8_t h[32], l[32];
  _mm256_store_si256(reinterpret_cast<__m256i*>(h), high);
  _mm256_store_si256(reinterpret_cast<__m256i*>(l), low);
  FoldLanes(h, l, 32, 128, channels, bounds);
}

__attribute__((target("avx2"))) void Avx2Int32Bounds(const int32_t* s, int n, int channels, TBounds& bounds)
{
  __m256i high = _mm256_set1_epi32(INT32_MIN), low = _mm256_set1_epi32(INT32_MAX);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    high = _mm256_max_epi32(high, v);
    low = _mm256_min_epi32(low, v);
  }
  // For n = 12 the last register takes samples 4 to 11; n must be at least 8.
  if (i < n) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 8));
    high = _mm256_max_epi32(high, v);
    low = _mm256_min_epi32(low, v);
  }
  alignas(32) int32_t h[8], l[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(h), high);
  _mm256_store_si256(reinterpret_cast<__m256i*>(l), low);
  FoldLanes(h, l, 8, 0, channels, bounds);
}
#endif

// A column's bounds: in vector registers where a register holds whole
// frames and the column fills one, else one sample at a time.
void ColumnBounds(const uint8_t* frames, int32_t code, int channels, int width, bool avx2, TBounds& bounds)
{
#if defined(__x86_64__)
  const int n = width * channels;
  // With three channels a register would end in the middle of a frame and the next would start on
  // another channel, so such counts go one sample at a time. The count must not be 0, as it
  // divides here.
  const bool fits = 8 % channels == 0; // 1, 2, 4 or 8 channels
  // The vector loads take samples in the machine's byte order, which matches the stored one only
  // on a little-endian machine.
  if (fits && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
    // The length checks here and below are the preconditions of the routines' tails: a shorter
    // column would make the last register start before the column.
    if (code == kFormatInt16LE && n >= 8) {
      const auto* s = reinterpret_cast<const int16_t*>(frames);
      if (avx2 && n >= 16)
        return Avx2Int16Bounds(s, n, channels, bounds);
      return Sse2Int16Bounds(s, n, channels, bounds);
    }
    if (SampleBytes(code) == 1 && n >= 16) {
      const uint8_t flip = code == kFormatUnsigned8 ? 0x00 : 0x80;
      if (avx2 && n >= 32)
        return Avx2ByteBounds(frames, n, flip, channels, bounds);
      return Sse2ByteBounds(frames, n, flip, channels, bounds);
    }
    // SSE2 has no packed max or min of signed 32-bit integers, so without AVX2 these samples take
    // the portable path. 24-bit samples match no lane width and take it on every processor.
    if (code == kFormatInt32LE && avx2 && n >= 8)
      return Avx2Int32Bounds(reinterpret_cast<const int32_t*>(frames), n, channels, bounds);
  }
#else
  (void)avx2; // no vector registers here
#endif
  PortableBounds(frames, code, channels, width, bounds);
}

} // namespace

bool TakesStoredColumnExtremes(const TPlainStoredFormat& format)
{
  // The frame size must be exactly the samples' bytes: two 24-bit channels must take 6 bytes, and
  // a frame padded to 8 is refused because the loops step from sample to sample.
  return SampleBytes(format.code) > 0 && format.channels > 0 && format.channels <= kMaxStoredChannels &&
         format.bytesPerFrame == format.channels * SampleBytes(format.code);
}

void ColumnExtremesOfStoredFrames(const char* frames, const TPlainStoredFormat& format, const int* channels,
                                  int lanes, int width, int columns, float* const* out, int32_t* scratch)
{
  const int32_t code = format.code;
  const bool avx2 = UseAvx2();
  int32_t* const extremes = scratch;
  // The first half of scratch holds the extremes of all lanes, the rest the encoded bytes of one
  // lane at a time. With 10 columns and 2 lanes the extremes fill integers 0 to 39 and the bytes
  // start at 40, where 20 values of at most four bytes fit easily.
  auto* const stored = reinterpret_cast<uint8_t*>(scratch + 2 * columns * lanes);
  const auto* bytes = reinterpret_cast<const uint8_t*>(frames);
  for (int c = 0; c < columns; ++c) {
    TBounds bounds;
    // Multiplying in 64 bits from the first factor on keeps the offset of a late column from
    // overflowing an int.
    ColumnBounds(bytes + int64_t(c) * width * format.bytesPerFrame, code, format.channels, width, avx2,
                 bounds);
    for (int k = 0; k < lanes; ++k) {
      // Each lane's pairs lie together so that one Encode call takes them all: with 10 columns,
      // column 3 of lane 1 has its highest at 26 and its lowest at 27. channels[k] must be below
      // the format's channel count, since later entries of the bounds are not set.
      extremes[(k * columns + c) * 2] = bounds.high[channels[k]];
      extremes[(k * columns + c) * 2 + 1] = bounds.low[channels[k]];
    }
  }
  // Only the extremes go to floats, through the conversion the reads use.
  for (int k = 0; k < lanes; ++k) {
    // The lanes share the byte buffer, so each one must be converted before the next is encoded.
    Encode(extremes + k * columns * 2, 2 * columns, code, stored);
    float* const destination[1] = {out[k]};
    ConvertToFloat(stored, 0, 1, -1, 2 * columns, destination, 0, -1, code);
  }
}
