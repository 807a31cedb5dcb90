#include "model/file/TPeakFileBuilder.h"

#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/TDoubleList.h"
#include "foundation/core/TFile.h"
#include "foundation/core/float16.h"
#include "foundation/dsp/VectorOps.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/PeakSampleScan.h"

#include <QMutex>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr float kHalfMax = 65504.0f;

// The running builders; the list mutex goes before a builder's own.
struct TBuilderList
{
  QRecursiveMutex mutex;
  std::vector<TPeakFileBuilder*> builders;
};

TBuilderList& Builders()
{
  static TBuilderList list;
  return list;
}

// A half's value; the records of the build are finite halves, mostly normal.
inline float HalfValue(uint16_t bits)
{
  const uint32_t exponent = bits & 0x7C00u;
  if (exponent == 0 || exponent == 0x7C00u)
    return float16::ToFloat(bits);
  const uint32_t f = (uint32_t(bits & 0x8000u) << 16) | ((uint32_t(bits & 0x7FFFu) << 13) + (112u << 23));
  float value;
  std::memcpy(&value, &f, sizeof value);
  return value;
}

// The bits of a value that is a finite half's value (the running values of
// the upper levels only ever are): normal halves without a call, as
// HalfValue reads them.
inline uint16_t HalfOfValue(float value)
{
  uint32_t f;
  std::memcpy(&f, &value, sizeof f);
  const uint32_t exponent = (f >> 23) & 0xFFu;
  if (exponent < 113 || exponent > 142)
    return float16::FromFloat(value);
  return uint16_t(((f >> 16) & 0x8000u) | (((f & 0x7FFFFFFFu) - (112u << 23)) >> 13));
}

// A key that orders finite halves as their values (negative zero aside).
inline int32_t KeyOfHalf(uint16_t bits)
{
  return bits & 0x8000u ? -int32_t(bits & 0x7FFFu) : int32_t(bits);
}

inline uint16_t HalfOfKey(int32_t key)
{
  return key < 0 ? uint16_t(0x8000u | uint32_t(-key)) : uint16_t(key);
}

// Frames per record are powers of two: a level closes a record when the
// frames processed have none of the lower bits set.
inline bool EndsRecord(int64_t framesProcessed, int64_t framesPerRecord)
{
  return (framesProcessed & (framesPerRecord - 1)) == 0;
}

int64_t BlockCapacity(int64_t bytes, int recordBytes)
{
  return std::max<int64_t>(recordBytes, bytes / recordBytes * recordBytes);
}
} // namespace

TPeakFileBuilder::TPeakFileBuilder(const TAudioFile* audioFile)
    : m_audioFile(audioFile), m_startTime(GetMacMilliseconds())
{
  for (int k = 0; k < kPeakMaxLevels; ++k)
    m_levels[k].framesPerRecord = PeakFramesPerRecord(k);
  QMutexLocker lock(&Builders().mutex);
  Builders().builders.push_back(this);
}

TPeakFileBuilder::~TPeakFileBuilder()
{
  QMutexLocker lock(&Builders().mutex);
  auto& list = Builders().builders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TPeakFileBuilder::SetChannelCount(int channels, int32_t trailerValue)
{
  QMutexLocker lock(GetMutex());
  m_channels = std::max(channels, 1);
  m_trailerValue = trailerValue;
  m_maxima.assign(size_t(m_channels), 0.0);
  m_record.assign(size_t(m_channels) * 2, 0);
  m_runMin.resize(size_t(m_channels));
  m_runMax.resize(size_t(m_channels));
  ResetLevel0();
  for (int k = 0; k < kPeakMaxLevels; ++k) {
    TLevel& level = m_levels[k];
    level.blocks.clear();
    level.bytes = 0;
    level.last.assign(size_t(m_channels) * 2, 0);
    level.closing.assign(size_t(m_channels) * 2, 0);
    level.runMin.resize(size_t(m_channels));
    level.runMax.resize(size_t(m_channels));
    level.blockBytes = k == 0 ? BlockCapacity(kLevel0BlockBytes, RecordBytes())
                              : (level.framesPerRecord ? BlockCapacity(kUpperBlockBytes, RecordBytes()) : 0);
    ResetUpper(level);
  }
}

void TPeakFileBuilder::SetOutputFile(TFile* file, int64_t expectedFrames)
{
  QMutexLocker lock(GetMutex());
  if (m_outputFile)
    return;
  m_outputFile = file;
  // Written in one piece at the end, a short peak file costs one write, and
  // its slot keeps what was built instead of mapping the file again; a
  // long one streams, so that the memory stays the same for any length.
  m_holdLevel0 = file && expectedFrames >= 0 &&
                 (expectedFrames + kPeakMinFrames - 1) / kPeakMinFrames * RecordBytes() < kHeldLevel0Bytes;
}

void TPeakFileBuilder::SetMemoryMode(int64_t expectedFrames)
{
  QMutexLocker lock(GetMutex());
  m_memoryMode = true;
  m_memory.Reserve(EstimateMemoryBytes(m_channels, expectedFrames));
}

int64_t TPeakFileBuilder::EstimateMemoryBytes(int channels, int64_t frames)
{
  const int64_t e0 = int64_t(channels) * 4 * ((frames / 256 + 255) / 256 * 256);
  int64_t total = 0;
  for (int64_t e = e0; e > 0; e /= 8) {
    total += (e + 7) / 8 * 8;
    if (e <= 7)
      break;
  }
  return total;
}

// Every closed record starts the running values again: filled in place,
// as SetChannelCount sized them (an assign is a call that checks the size
// and the room each time).
void TPeakFileBuilder::ResetLevel0()
{
  std::fill(m_runMin.begin(), m_runMin.end(), FLT_MAX);
  std::fill(m_runMax.begin(), m_runMax.end(), -FLT_MAX);
}

void TPeakFileBuilder::ResetUpper(TLevel& level)
{
  std::fill(level.runMin.begin(), level.runMin.end(), kHalfMax);
  std::fill(level.runMax.begin(), level.runMax.end(), -kHalfMax);
}

void TPeakFileBuilder::AddSamples(const float* const* buffers, int64_t firstFrame, int64_t frameCount)
{
  QMutexLocker lock(GetMutex());
  int64_t position = firstFrame;
  while (frameCount > 0) {
    const int64_t piece = std::min(frameCount, kPeakMinFrames - m_framesProcessed % kPeakMinFrames);
    for (int c = 0; c < m_channels; ++c)
      VectorFindMinMax(buffers[c] + position, int(piece), &m_runMin[size_t(c)], &m_runMax[size_t(c)]);
    position += piece;
    frameCount -= piece;
    m_framesProcessed += piece;
    if (m_framesProcessed % kPeakMinFrames == 0)
      CloseLevel0Piece();
  }
}

void TPeakFileBuilder::AddInterleavedSamples(const void* frames, int64_t frameCount, int32_t code)
{
  QMutexLocker lock(GetMutex());
  const int64_t frameBytes = int64_t(SampleBytesOfCode(code)) * m_channels;
  const char* data = static_cast<const char*>(frames);
  const bool wholeRecords = code == kFormatInt16LE && ServesInt16Channels(m_channels);
  while (frameCount > 0) {
    if (wholeRecords && frameCount >= kPeakMinFrames && m_framesProcessed % kPeakMinFrames == 0) {
      const int64_t records = AddInt16Records(data, frameCount / kPeakMinFrames);
      data += records * kPeakMinFrames * frameBytes;
      frameCount -= records * kPeakMinFrames;
      continue;
    }
    const int64_t piece = std::min(frameCount, kPeakMinFrames - m_framesProcessed % kPeakMinFrames);
    if (code != kFormatInt16LE || !FindMinMaxInt16(data, m_channels, piece, m_runMax.data(), m_runMin.data()))
      FindMinMaxOfSamples(data, m_channels, piece, m_runMax.data(), m_runMin.data(), 0, code);
    data += piece * frameBytes;
    frameCount -= piece;
    m_framesProcessed += piece;
    if (m_framesProcessed % kPeakMinFrames == 0)
      CloseLevel0Piece();
  }
}

void TPeakFileBuilder::FindRecordExtremes(const void* frames, int channels, int64_t records, int32_t code,
                                          std::vector<float>& extremes)
{
  extremes.resize(size_t(records) * size_t(channels) * 2);
  const char* data = static_cast<const char*>(frames);
  if (code == kFormatUnsigned8 && FindUnsigned8RecordExtremes(data, channels, records, extremes.data()))
    return;
  if (code == kFormatInt16LE && FindInt16RecordExtremes(data, channels, records, extremes.data()))
    return;
  if (code == kFormatInt24LE && FindInt24RecordExtremes(data, channels, records, extremes.data()))
    return;
  if (code == kFormatFloat32LE && FindFloat32RecordExtremes(data, channels, records, extremes.data()))
    return;
  // From the running values a record starts with (ResetLevel0).
  FindRecordExtremesOfSamples(data, channels, kPeakMinFrames, records, extremes.data(), code);
}

// The records of a piece level by level: all their halves at once, the
// channel maxima, level 0 written block by block, then each level's
// records merged into the next in one run, which gives what closing each
// record on its own and passing it up gives.
void TPeakFileBuilder::AddRecordExtremes(const std::vector<float>& extremes)
{
  QMutexLocker lock(GetMutex());
  const int channels = m_channels;
  const int64_t recordValues = int64_t(channels) * 2;
  const int64_t records = int64_t(extremes.size()) / recordValues;
  if (records == 0)
    return;
  m_halves.resize(size_t(records * recordValues));
  // Level 1 merges the halves' values: converted at once, not one by one
  // in the records' loop.
  m_halfValues.resize(m_halves.size());
  // In one pass where the vector loop serves the channel count: the halves
  // come in their stored order then.
  std::array<float, 8> peaks{};
  const bool inStoredOrder = PeakRecordsOfExtremes(extremes.data(), channels, records, m_halves.data(),
                                                   m_halfValues.data(), peaks.data());
  if (inStoredOrder) {
    for (int c = 0; c < channels; ++c)
      m_maxima[size_t(c)] = std::max(m_maxima[size_t(c)], double(peaks[size_t(c)]));
  } else {
    PeakHalvesOfFloats(extremes.data(), records * recordValues, m_halves.data());
    ValuesOfHalves(m_halves.data(), records * recordValues, m_halfValues.data());
    MergeMagnitudes(extremes.data(), records * recordValues);
  }

  // Level 0 straight into its blocks: the extremes hold a record's maxima,
  // then its minima, and a record each channel's pair. Written as they are
  // made, the stores into the blocks' fresh memory wait less than a copy
  // of them all at once would.
  const int64_t framesBefore = m_framesProcessed;
  const uint16_t* halves = m_halves.data();
  FillRecords(0, records, [&](char* out, int64_t first, int64_t n) {
    const uint16_t* from = halves + first * recordValues;
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && (inStoredOrder || channels == 1)) {
      std::memcpy(out, from, size_t(n * recordValues) * 2);
    } else if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && channels == 2) {
      // The middle halves of each record's four swap places.
      for (int64_t r = 0; r < n; ++r) {
        uint64_t x;
        std::memcpy(&x, from + 4 * r, 8);
        x = (x & 0xFFFF00000000FFFFull) | ((x >> 16) & 0xFFFF0000ull) | ((x << 16) & 0xFFFF00000000ull);
        std::memcpy(out + 8 * r, &x, 8);
      }
    } else {
      for (int64_t r = 0; r < n; ++r, from += recordValues, out += 4 * channels)
        for (int c = 0; c < channels; ++c) {
          qToLittleEndian<uint16_t>(from[c], out + 4 * c);
          qToLittleEndian<uint16_t>(from[channels + c], out + 4 * c + 2);
        }
    }
  });
  const uint16_t* last = halves + (records - 1) * recordValues;
  if (inStoredOrder) {
    std::copy(last, last + recordValues, m_levels[0].last.begin());
  } else {
    for (int c = 0; c < channels; ++c) {
      m_levels[0].last[size_t(2 * c)] = last[c];
      m_levels[0].last[size_t(2 * c + 1)] = last[channels + c];
    }
  }
  m_framesProcessed += records * kPeakMinFrames;

  // Into level 1, channel by channel over the records up to the end of each
  // level-1 record, each running value in a register (through memory, every
  // store made it wait for the last); each channel still meets its records
  // in order, which keeps which of two equal values wins.
  TLevel& level1 = m_levels[1];
  if (level1.framesPerRecord == 0)
    return;
  TClosedRun run = StartRun(level1, records, kPeakMinFrames);
  float* runMax = level1.runMax.data();
  float* runMin = level1.runMin.data();
  const float* values = m_halfValues.data();
  for (int64_t r = 0, frames = framesBefore; r < records;) {
    if (EndsRecord(frames, level1.framesPerRecord) && level1.framesPerRecord == 8 * kPeakMinFrames) {
      // Whole level-1 records many at a time, where the vector loop can.
      const int64_t merged =
          MergeRecordsEightToOne(values, channels, false, records - r, run.records, run.values);
      if (merged > 0) {
        if (run.firstEnd < 0)
          run.firstEnd = frames + level1.framesPerRecord;
        run.records += merged / 8 * recordValues;
        run.values += merged / 8 * recordValues;
        values += merged * recordValues;
        r += merged;
        frames += merged * kPeakMinFrames;
        continue;
      }
    }
    const int64_t toClose =
        (level1.framesPerRecord - (frames & (level1.framesPerRecord - 1))) / kPeakMinFrames;
    const int64_t span = std::min(records - r, toClose);
    for (int c = 0; c < channels; ++c) {
      float high = runMax[c], low = runMin[c];
      const float* v = values + c;
      for (int64_t i = 0; i < span; ++i, v += recordValues) {
        high = std::max(high, v[0]);
        low = std::min(low, v[channels]);
      }
      runMax[c] = high;
      runMin[c] = low;
    }
    values += span * recordValues;
    r += span;
    frames += span * kPeakMinFrames;
    CloseRunIfEnded(level1, frames, run);
  }
  PassClosedUp(1, run);
}

// Room for the records of level k that merging that many records of
// lowerFrames frames into it can close.
TPeakFileBuilder::TClosedRun TPeakFileBuilder::StartRun(TLevel& level, int64_t lowerRecords,
                                                        int64_t lowerFrames)
{
  const int64_t most = lowerRecords / (level.framesPerRecord / lowerFrames) + 1;
  level.closed.resize(size_t(most * 2 * m_channels));
  level.closedValues.resize(level.closed.size());
  return {level.closed.data(), level.closedValues.data()};
}

// Once the frames merged end one of the level's records, its running values
// become that record (its halves and their values) and start anew. Inlined
// into the merge loops, which mostly end no record: the call cost more than
// the test.
[[gnu::always_inline]] inline void TPeakFileBuilder::CloseRunIfEnded(TLevel& level, int64_t frames,
                                                                     TClosedRun& run)
{
  if (!EndsRecord(frames, level.framesPerRecord))
    return;
  if (run.firstEnd < 0)
    run.firstEnd = frames;
  // Started anew in the same pass, as ResetUpper would.
  float* runMax = level.runMax.data();
  float* runMin = level.runMin.data();
  for (int c = 0; c < m_channels; ++c) {
    const float high = runMax[c], low = runMin[c];
    *run.records++ = HalfOfValue(high);
    *run.records++ = HalfOfValue(low);
    *run.values++ = high;
    *run.values++ = low;
    runMax[c] = -kHalfMax;
    runMin[c] = kHalfMax;
  }
}

// Writes the records a run closed in level k and merges them on up.
void TPeakFileBuilder::PassClosedUp(int k, const TClosedRun& run)
{
  TLevel& level = m_levels[k];
  const int64_t count = (run.records - level.closed.data()) / (2 * m_channels);
  if (count == 0)
    return;
  WriteRecords(k, level.closed.data(), count);
  CascadeRecords(k + 1, level.closedValues.data(), count, run.firstEnd - level.framesPerRecord);
}

// Merges count whole records of level k - 1 (the values of their halves),
// the first of which starts at frame `start`, into level k in order, as
// Cascade does one by one, and the records that closes on up.
void TPeakFileBuilder::CascadeRecords(int k, const float* values, int64_t count, int64_t start)
{
  if (count <= 0 || k >= kPeakMaxLevels || m_levels[k].framesPerRecord == 0)
    return;
  TLevel& level = m_levels[k];
  const int64_t lowerFrames = m_levels[k - 1].framesPerRecord;
  const int64_t recordValues = int64_t(m_channels) * 2;
  TClosedRun run = StartRun(level, count, lowerFrames);
  float* runMax = level.runMax.data();
  float* runMin = level.runMin.data();
  const bool eightToOne = level.framesPerRecord == 8 * lowerFrames;
  for (int64_t i = 0; i < count; ++i, values += recordValues) {
    if (eightToOne && EndsRecord(start + i * lowerFrames, level.framesPerRecord)) {
      const int64_t merged =
          MergeRecordsEightToOne(values, m_channels, true, count - i, run.records, run.values);
      if (merged > 0) {
        if (run.firstEnd < 0)
          run.firstEnd = start + i * lowerFrames + level.framesPerRecord;
        run.records += merged / 8 * recordValues;
        run.values += merged / 8 * recordValues;
        values += (merged - 1) * recordValues;
        i += merged - 1;
        continue;
      }
    }
    for (int c = 0; c < m_channels; ++c) {
      runMax[c] = std::max(runMax[c], values[2 * c]);
      runMin[c] = std::min(runMin[c], values[2 * c + 1]);
    }
    CloseRunIfEnded(level, start + (i + 1) * lowerFrames, run);
  }
  PassClosedUp(k, run);
}

// Raises each channel's maximum to the largest magnitude among values laid
// out as records' extremes are (value i is channel i % channels'). They are
// never NaN, so the largest magnitude over them, then over the file, is the
// largest of each record's, in any order: eight lanes side by side, where
// a lane always meets the same channel, rather than one long chain of
// comparisons a channel.
void TPeakFileBuilder::MergeMagnitudes(const float* values, int64_t count)
{
  constexpr int kLanes = 8;
  const int channels = m_channels;
  float peak[kLanes] = {};
  int64_t i = 0;
  if (kLanes % channels == 0) {
#if defined(__SSE2__)
    // In two registers of four lanes; maxps is exact, as std::max is, on
    // values that are numbers.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 low = _mm_setzero_ps(), high = _mm_setzero_ps();
    for (; i + kLanes <= count; i += kLanes) {
      low = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(values + i), magnitude), low);
      high = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(values + i + 4), magnitude), high);
    }
    _mm_storeu_ps(peak, low);
    _mm_storeu_ps(peak + 4, high);
#else
    for (; i + kLanes <= count; i += kLanes)
      for (int l = 0; l < kLanes; ++l)
        peak[l] = std::max(peak[l], std::fabs(values[i + l]));
#endif
  }
  for (int l = channels; l < kLanes; ++l)
    peak[l % channels] = std::max(peak[l % channels], peak[l]);
  for (int c = 0; c < channels; ++c) {
    float high = c < kLanes ? peak[c] : 0.0f;
    // What the lanes left: i is a multiple of the channel count here.
    for (int64_t k = i + c; k < count; k += channels)
      high = std::max(high, std::fabs(values[k]));
    m_maxima[size_t(c)] = std::max(m_maxima[size_t(c)], double(high));
  }
}

// Whole level-0 records straight from the samples, as many as the last
// block takes: the extremes of a record never pass through the running
// values. Answers the records taken. The channel count must be served by
// ScanInt16Records.
int64_t TPeakFileBuilder::AddInt16Records(const char* data, int64_t records)
{
  TLevel& level0 = m_levels[0];
  const int recordBytes = RecordBytes();
  if (level0.blocks.empty() || level0.blocks.back()->GetFreeSpace() < recordBytes)
    level0.blocks.push_back(std::make_unique<TListableBuffer>(level0.blockBytes));
  TListableBuffer& block = *level0.blocks.back();
  const int64_t count = std::min(records, block.GetFreeSpace() / recordBytes);
  char* out = block.GetWritePointer();
  std::vector<int32_t> maxAbs(size_t(m_channels), 0);
  ScanInt16Records(data, m_channels, count, out, maxAbs.data());
  block.Grow(count * recordBytes);
  level0.bytes += count * recordBytes;
  for (int c = 0; c < m_channels; ++c)
    m_maxima[size_t(c)] = std::max(m_maxima[size_t(c)], double(maxAbs[size_t(c)]) / 32768.0);
  // Into level 1. These records are finite halves without negative zero,
  // so they order as their keys; the greatest of a run of them is merged
  // with the running values once, which gives what merging each would.
  TLevel& level1 = m_levels[1];
  std::vector<int32_t> high(static_cast<size_t>(m_channels)), low(static_cast<size_t>(m_channels));
  auto startRun = [&] {
    std::fill(high.begin(), high.end(), INT32_MIN);
    std::fill(low.begin(), low.end(), INT32_MAX);
  };
  auto endRun = [&] {
    for (int c = 0; c < m_channels; ++c) {
      level1.runMax[size_t(c)] = std::max(level1.runMax[size_t(c)], HalfValue(HalfOfKey(high[size_t(c)])));
      level1.runMin[size_t(c)] = std::min(level1.runMin[size_t(c)], HalfValue(HalfOfKey(low[size_t(c)])));
    }
  };
  startRun();
  for (int64_t r = 0; r < count; ++r) {
    std::memcpy(m_record.data(), out + r * recordBytes, size_t(recordBytes));
    for (int c = 0; c < m_channels; ++c) {
      high[size_t(c)] = std::max(high[size_t(c)], KeyOfHalf(m_record[size_t(2 * c)]));
      low[size_t(c)] = std::min(low[size_t(c)], KeyOfHalf(m_record[size_t(2 * c + 1)]));
    }
    m_framesProcessed += kPeakMinFrames;
    if (EndsRecord(m_framesProcessed, level1.framesPerRecord)) {
      endRun();
      Cascade(2, CloseUpperRecord(1));
      startRun();
    }
  }
  if (!EndsRecord(m_framesProcessed, level1.framesPerRecord))
    endRun();
  std::copy(m_record.begin(), m_record.end(), level0.last.begin());
  if (block.IsFull())
    StreamFullLevel0();
  return count;
}

// Turns the running values of level 0 into its next record.
void TPeakFileBuilder::CloseLevel0Piece()
{
  for (int c = 0; c < m_channels; ++c) {
    const float hi = m_runMax[size_t(c)], lo = m_runMin[size_t(c)];
    m_maxima[size_t(c)] = std::max({m_maxima[size_t(c)], double(std::fabs(hi)), double(std::fabs(lo))});
    m_record[size_t(2 * c)] = float16::FromFloat(hi * kPeakScale);
    m_record[size_t(2 * c + 1)] = float16::FromFloat(lo * kPeakScale);
  }
  ResetLevel0();
  WriteRecord(0, m_record.data());
  Cascade(1, m_record.data());
  if (m_levels[0].blocks.back()->IsFull())
    StreamFullLevel0();
}

void TPeakFileBuilder::WriteRecord(int k, const uint16_t* record)
{
  WriteRecords(k, record, 1);
}

void TPeakFileBuilder::WriteRecords(int k, const uint16_t* records, int64_t count)
{
  const int64_t recordValues = int64_t(m_channels) * 2;
  FillRecords(k, count, [&](char* out, int64_t first, int64_t n) {
    const uint16_t* from = records + first * recordValues;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
      std::memcpy(out, from, size_t(n * recordValues) * 2);
    else
      for (int64_t i = 0; i < n * recordValues; ++i)
        qToLittleEndian<uint16_t>(from[i], out + 2 * i);
  });
  const uint16_t* last = records + (count - 1) * recordValues;
  std::copy(last, last + recordValues, m_levels[k].last.begin());
}

// Appends count records to level k, which fill(out, first, n) writes, n
// records from the first at a time, in their stored form. Level 0 goes to
// the output each time a block is full.
template <class Fill> void TPeakFileBuilder::FillRecords(int k, int64_t count, const Fill& fill)
{
  TLevel& level = m_levels[k];
  const int recordBytes = RecordBytes();
  for (int64_t done = 0; done < count;) {
    if (level.blocks.empty() || level.blocks.back()->GetFreeSpace() < recordBytes)
      level.blocks.push_back(std::make_unique<TListableBuffer>(level.blockBytes));
    TListableBuffer& block = *level.blocks.back();
    const int64_t n = std::min(count - done, block.GetFreeSpace() / recordBytes);
    char* out = block.GetWritePointer();
    fill(out, done, n);
    block.Grow(n * recordBytes);
    level.bytes += n * recordBytes;
    done += n;
    if (k == 0 && block.IsFull())
      StreamFullLevel0();
  }
}

void TPeakFileBuilder::Cascade(int k, const uint16_t* record)
{
  if (k >= kPeakMaxLevels || m_levels[k].framesPerRecord == 0)
    return;
  TLevel& level = m_levels[k];
  float* runMax = level.runMax.data();
  float* runMin = level.runMin.data();
  for (int c = 0; c < m_channels; ++c) {
    runMax[c] = std::max(runMax[c], HalfValue(record[2 * c]));
    runMin[c] = std::min(runMin[c], HalfValue(record[2 * c + 1]));
  }
  if (!EndsRecord(m_framesProcessed, level.framesPerRecord))
    return;
  Cascade(k + 1, CloseUpperRecord(k));
}

// Writes the running values of level k as its next record and starts anew.
const uint16_t* TPeakFileBuilder::CloseUpperRecord(int k)
{
  TLevel& level = m_levels[k];
  for (int c = 0; c < m_channels; ++c) {
    level.closing[size_t(2 * c)] = HalfOfValue(level.runMax[size_t(c)]);
    level.closing[size_t(2 * c + 1)] = HalfOfValue(level.runMin[size_t(c)]);
  }
  ResetUpper(level);
  WriteRecord(k, level.closing.data());
  return level.closing.data();
}

// A held level 0 that grows past its bound (the file grew under the build)
// streams from there on.
void TPeakFileBuilder::StreamFullLevel0()
{
  if (m_holdLevel0 && m_levels[0].bytes < kHeldLevel0Bytes)
    return;
  m_holdLevel0 = false;
  if (m_outputFile || m_memoryMode)
    StreamLevel0();
}

void TPeakFileBuilder::StreamLevel0()
{
  for (auto& block : m_levels[0].blocks) {
    Output(block->GetData(), block->GetSize());
    block->Clear();
  }
  // One emptied block is enough to go on in.
  m_levels[0].blocks.resize(1);
}

void TPeakFileBuilder::Output(const void* bytes, int64_t count)
{
  if (count <= 0)
    return;
  if (m_outputFile)
    m_outputFile->Write(bytes, count);
  else
    m_memory.Write(bytes, count);
}

// The partial record that ends the file at level k (made of the running
// values merged with the record from below), passed on upwards.
void TPeakFileBuilder::FlushUp(int k, const uint16_t* record)
{
  if (k >= kPeakMaxLevels || m_levels[k].framesPerRecord == 0 || m_levels[k].bytes == 0)
    return;
  TLevel& level = m_levels[k];
  if (EndsRecord(m_framesProcessed, level.framesPerRecord)) {
    const std::vector<uint16_t> last = level.last;
    FlushUp(k + 1, last.data());
    return;
  }
  Cascade(k, record); // merges only: the frames processed are no multiple here
  FlushUp(k + 1, CloseUpperRecord(k));
}

bool TPeakFileBuilder::Finish(const QDateTime& modificationTime, int64_t frameCount)
{
  QMutexLocker lock(GetMutex());
  m_finished = true;
  m_modificationTime = modificationTime;
  if (m_outputFile && frameCount < kPeakFileMinFrames) {
    m_tooShort = true;
    return false;
  }
  if (!m_outputFile && !m_memoryMode)
    return false;

  // The last, partial records of every level.
  if (m_framesProcessed % kPeakMinFrames != 0) {
    CloseLevel0Piece();
    // Merging the record into level 1 once more changes nothing.
    const std::vector<uint16_t> last = m_levels[0].last;
    FlushUp(1, last.data());
  } else if (m_levels[0].bytes > 0) {
    const std::vector<uint16_t> last = m_levels[0].last;
    FlushUp(1, last.data());
  }

  for (int k = 1; k < kPeakMaxLevels; ++k) {
    TLevel& level = m_levels[k];
    if (level.bytes == 0 || level.framesPerRecord == 0 || level.framesPerRecord > frameCount) {
      level.bytes = 0;
      level.blocks.clear();
    }
  }

  // Into a peak file in one write: each write of a new file costs the file
  // system a change of its times and a journal entry.
  std::vector<char> rest;
  if (m_outputFile) {
    int64_t bytes = int64_t(m_maxima.size()) * 8 + kPeakTrailerSize;
    for (const TLevel& level : m_levels)
      for (const auto& block : level.blocks)
        bytes += block->GetSize();
    rest.reserve(size_t(bytes));
    for (const TLevel& level : m_levels)
      for (const auto& block : level.blocks)
        rest.insert(rest.end(), block->GetData(), block->GetData() + block->GetSize());
  } else {
    for (const TLevel& level : m_levels)
      for (const auto& block : level.blocks)
        Output(block->GetData(), block->GetSize());
  }
  std::vector<char> maxima(m_maxima.size() * 8);
  for (size_t c = 0; c < m_maxima.size(); ++c)
    qToLittleEndian<double>(m_maxima[c], maxima.data() + 8 * c);

  TPeakFileTrailer trailer;
  trailer.modificationTime = uint64_t(modificationTime.toSecsSinceEpoch());
  trailer.value = m_trailerValue;
  trailer.channels = m_channels;
  trailer.frames = frameCount;
  int64_t offset = 0;
  int k = 0;
  for (; k < kPeakStoredLevels; ++k) {
    const TLevel& level = m_levels[k];
    if (k > 0 && (level.bytes == 0 || level.framesPerRecord == 0 || frameCount / level.framesPerRecord < 1))
      break;
    trailer.levelOffsets[k] = offset;
    trailer.recordCounts[k] = level.bytes / RecordBytes();
    trailer.framesPerRecord[k] = int32_t(level.framesPerRecord);
    offset += level.bytes;
  }
  trailer.levelCount = k;
  trailer.maximaOffset = offset;
  m_trailer = trailer.Serialize();

  if (m_outputFile) {
    rest.insert(rest.end(), maxima.begin(), maxima.end());
    rest.insert(rest.end(), m_trailer.begin(), m_trailer.end());
    m_outputFile->Write(rest.data(), int64_t(rest.size()));
    if (m_holdLevel0) {
      rest.resize(rest.size() - m_trailer.size());
      m_heldFileData = std::move(rest);
    }
  } else {
    Output(maxima.data(), int64_t(maxima.size()));
    m_memory.Truncate(offset + int64_t(maxima.size()));
    m_memory.ReleaseSpareCapacity();
  }
  return true;
}

int TPeakFileBuilder::ReadLivePeaks(const TAudioFile* audioFile, void* destination, int64_t destinationBytes,
                                    int maxRecords, int* framesPerRecord, int* channels)
{
  QMutexLocker listLock(&Builders().mutex);
  const auto& list = Builders().builders;
  const auto found = std::find_if(list.begin(), list.end(),
                                  [audioFile](TPeakFileBuilder* b) { return b->m_audioFile == audioFile; });
  if (found == list.end())
    return -1;
  TPeakFileBuilder& builder = **found;
  QMutexLocker lock(builder.GetMutex());
  if (builder.m_finished || builder.m_channels == 0)
    return -1;
  if (channels)
    *channels = builder.m_channels;
  const double seconds = std::max<int64_t>(GetMacMilliseconds() - builder.m_startTime, 1) / 1000.0;
  const double rate = double(builder.m_framesProcessed) / seconds / 100.0;
  int k = 0;
  while (k + 1 < kPeakMaxLevels && !builder.m_levels[k + 1].blocks.empty() &&
         builder.m_levels[k + 1].framesPerRecord > 0 &&
         double(builder.m_levels[k + 1].framesPerRecord) < rate)
    ++k;
  const TLevel& level = builder.m_levels[k];
  if (framesPerRecord)
    *framesPerRecord = int(level.framesPerRecord);
  if (level.blocks.empty())
    return 0;
  const TListableBuffer& block = *level.blocks.back();
  const int recordBytes = builder.RecordBytes();
  const int64_t n = std::min(
      {block.GetSize() / recordBytes, int64_t(std::max(maxRecords, 0)), destinationBytes / recordBytes});
  std::memcpy(destination, block.GetData() + block.GetSize() - n * recordBytes, size_t(n * recordBytes));
  return int(n);
}
