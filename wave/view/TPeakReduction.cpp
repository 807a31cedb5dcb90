#include "wave/view/TPeakReduction.h"

#include "audio/file/PeakFileFormat.h"
#include "wave/TAbstractAudioFileSegment.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Runs shorter than this never use peak levels: the finest level's block.
constexpr frame_t kSmallestBlock = 256;
constexpr int kReadChunk = 4096;

// Every binary16 value decoded once: the whole-block loop reads many
// records per column.
const float* HalfTable()
{
  static const std::vector<float> table = [] {
    std::vector<float> t(65536);
    for (size_t i = 0; i < t.size(); ++i)
      t[i] = float16::ToFloat(uint16_t(i));
    return t;
  }();
  return table.data();
}

float Half(const float* table, const char* bytes)
{
  quint16 bits;
  std::memcpy(&bits, bytes, 2);
  return table[qFromLittleEndian(bits)];
}

} // namespace

TPeakReduction::TPeakReduction(IPeakSource& document, frame_t columnSamples)
    : m_document(document),
      // A one-channel document shows its only channel in both lanes; the
      // count is asked once per fill, not per column.
      m_secondChannel(std::min(1, document.GetChannelCount() - 1)),
      m_lastChannel(std::max(0, document.GetChannelCount() - 1)), m_columnSamples(columnSamples)
{
}

int TPeakReduction::FirstChannel(int kind) const
{
  if (kind >= kChannel)
    return std::min(kind - kChannel, m_lastChannel);
  return kind == kSecond ? SecondChannel() : 0;
}

int TPeakReduction::SecondChannel() const
{
  return m_secondChannel;
}

TPeakValue TPeakReduction::ToValue(const TRange& range)
{
  return TPeakValue{float16(range.max), float16(range.min)};
}

TPeakValue TPeakReduction::Reduce(int kind, frame_t pos, frame_t count)
{
  TRange range;
  if (count < kSmallestBlock || m_columnSamples < kSmallestBlock)
    ReadRun(kind, pos, count, range);
  else
    ReduceRun(kind, pos, count, 0, range);
  if (m_state != TPeakBuffer::kReady)
    return TPeakValue{};
  return ToValue(range);
}

TPeakValue TPeakReduction::ReadSamples(int kind, frame_t pos, frame_t count)
{
  TRange range;
  ReadRun(kind, pos, count, range);
  return ToValue(range);
}

float TPeakReduction::ReadOne(int kind, frame_t pos)
{
  TRange range;
  ReadRun(kind, pos, 1, range);
  return range.max;
}

void TPeakReduction::ReduceRun(int kind, frame_t pos, frame_t count, int depth, TRange& range)
{
  const bool midSide = kind == kMid || kind == kSide;
  while (count > 0 && m_state == TPeakBuffer::kReady) {
    TPeakSourceSegment first;
    if (!m_document.GetSegment(FirstChannel(kind), pos, first))
      return;
    frame_t part = std::min(count, first.start + first.length - pos);
    if (midSide) {
      // Mid and Side come from the Mid/Side peaks only where both channels
      // read the same file at the same offset.
      TPeakSourceSegment second;
      if (!m_document.GetSegment(SecondChannel(), pos, second) || second.file != first.file ||
          second.fileOffset - second.start != first.fileOffset - first.start ||
          (first.file && first.fileChannels < 2)) {
        ReadRun(kind, pos, count, range);
        return;
      }
      part = std::min(part, second.start + second.length - pos);
    }
    if (part <= 0)
      return;
    if (!first.file) {
      range.Add(0); // silence
    } else if (!ReduceFromLevels(kind, first, pos, part, depth, range)) {
      return;
    }
    pos += part;
    count -= part;
  }
}

bool TPeakReduction::ReduceFromLevels(int kind, const TPeakSourceSegment& segment, frame_t pos, frame_t count,
                                      int depth, TRange& range)
{
  const bool midSide = kind == kMid || kind == kSide;
  const int peakKind = midSide ? 2 : 0;
  // A file is asked once per fill: columns, heads and tails all read it.
  if (segment.file != m_preparedFile || peakKind != m_preparedKind) {
    m_preparedFile = segment.file;
    m_preparedKind = peakKind;
    m_preparedState = m_document.PreparePeaks(segment.file, peakKind);
    m_preparedLevels =
        m_preparedState == TPeakBuffer::kReady ? m_document.GetPeakLevels(segment.file, peakKind) : nullptr;
  }
  if (m_preparedState != TPeakBuffer::kReady) {
    m_state = m_preparedState;
    return false;
  }
  const QVector<TPeakLevel>* levels = m_preparedLevels;
  // The finest level for the run: the last whose block fits the column and
  // the run (a head or tail goes one level finer each time).
  const TPeakLevel* level = nullptr;
  if (levels)
    for (const TPeakLevel& l : *levels)
      if (l.framesPerRecord > 0 && l.framesPerRecord <= std::min(m_columnSamples, count))
        level = &l;
  if (!level || !level->records) {
    if (count < kSmallestBlock)
      ReadRunMemoised(kind, segment, pos, count, range);
    else
      ReadRun(kind, pos, count, range);
    return true;
  }
  const frame_t block = level->framesPerRecord;
  const frame_t filePos = segment.fileOffset + (pos - segment.start);
  const frame_t head = std::min(count, (block - filePos % block) % block);
  const frame_t firstRecord = (filePos + head) / block;
  frame_t whole = (count - head) / block;
  whole = std::max<frame_t>(0, std::min(whole, level->recordCount - firstRecord));
  // The Mid/Side peaks hold Mid and Side as their two channels.
  const int fileChannels = midSide ? 2 : std::max(1, segment.fileChannels);
  int channel = midSide ? (kind == kMid ? 0 : 1) : segment.fileChannel;
  if (channel < 0 || channel >= fileChannels)
    channel = 0;
  const int recordBytes = fileChannels * kPeakRecordBytesPerChannel;
  const char* records = level->records + channel * kPeakRecordBytesPerChannel;
  const float* table = HalfTable();
  const char* record = records + firstRecord * recordBytes;
  for (frame_t r = 0; r < whole; ++r, record += recordBytes) {
    range.max = std::max(range.max, Half(table, record));
    range.min = std::min(range.min, Half(table, record + 2));
  }
  // The head and the tail lie in the same segment: they go straight to a
  // finer level, or to the samples below the finest block. The whole blocks
  // go first: a part whose enclosing block's extremes lie within what the
  // range already holds cannot widen it, and is not read at all (the
  // binary16 rounding keeps the order, so the pair stays the same). Most
  // heads and tails of long columns end there, sparing a read each.
  auto finer = [&](frame_t from, frame_t n) {
    const frame_t fileFrom = segment.fileOffset + (from - segment.start);
    const frame_t enclosing = fileFrom / block;
    if (enclosing < level->recordCount && (fileFrom + n - 1) / block == enclosing) {
      const char* bounds = records + enclosing * recordBytes;
      if (Half(table, bounds) <= range.max && Half(table, bounds + 2) >= range.min)
        return;
    }
    if (n < kSmallestBlock)
      ReadRunMemoised(kind, segment, from, n, range);
    else
      ReduceFromLevels(kind, segment, from, n, depth + 1, range);
  };
  if (head > 0)
    finer(pos, head);
  const frame_t done = head + whole * block;
  if (done < count && m_state == TPeakBuffer::kReady)
    finer(pos + done, count - done);
  return true;
}

void TPeakReduction::ReadRunMemoised(int kind, const TPeakSourceSegment& segment, frame_t pos, frame_t count,
                                     TRange& range)
{
  // The memo slots belong to one channel's segment: only one-channel lanes
  // use them, so a Mid or Side value never answers for a channel's.
  TSegmentPeakCache* memo = nullptr;
  if (segment.memo && (kind == kFirst || kind == kSecond || kind >= kChannel))
    memo = &segment.memo[pos == segment.start ? 0 : 1];
  const frame_t filePos = segment.fileOffset + (pos - segment.start);
  if (memo && memo->frameCount == count && memo->sourcePosition == filePos) {
    range.Add(memo->maximum);
    range.Add(memo->minimum);
    return;
  }
  TRange run;
  ReadRun(kind, pos, count, run);
  if (memo) {
    memo->sourcePosition = filePos;
    memo->frameCount = int32_t(count);
    memo->maximum = float16(run.max);
    memo->minimum = float16(run.min);
  }
  range.Add(float16(run.max));
  range.Add(float16(run.min));
}

void TPeakReduction::ReadRun(int kind, frame_t pos, frame_t count, TRange& range)
{
  const bool twoChannels = kind == kMid || kind == kSide;
  const int firstChannel = FirstChannel(kind);
  const int secondChannel = SecondChannel();
  m_first.resize(kReadChunk);
  if (twoChannels)
    m_second.resize(kReadChunk);
  while (count > 0) {
    const int n = int(std::min<frame_t>(count, kReadChunk));
    if (!twoChannels) {
      if (const float* kept = m_document.KeptSamples(firstChannel, pos, n)) {
        AddScaled(kept, n, range);
        pos += n;
        count -= n;
        continue;
      }
    }
    float* values = m_first.data();
    m_document.ReadSamples(firstChannel, pos, n, values);
    if (twoChannels) {
      const float* second = m_second.data();
      m_document.ReadSamples(secondChannel, pos, n, m_second.data());
      for (int i = 0; i < n; ++i)
        values[i] = kind == kMid ? (values[i] + second[i]) * 0.5f : (values[i] - second[i]) * 0.5f;
    }
    AddScaled(values, n, range);
    pos += n;
    count -= n;
  }
}

void TPeakReduction::AddScaled(const float* values, int n, TRange& range)
{
  int i = 0;
#ifdef __SSE2__
  // The extremes are taken of the values as they are and scaled once: the
  // scale is a power of two, so scaling commutes with max and min exactly.
  // maxps and minps answer their second operand when either is NaN, so a
  // NaN never enters, as one by one; the extremes of the other values do
  // not depend on their order but for the sign of a zero, so a zero result
  // is done one by one again. Four running pairs keep the loop busy.
  constexpr int kLanes = 16;
  if (n >= kLanes) {
    const __m128 lowest = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    const __m128 highest = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 high[4] = {lowest, lowest, lowest, lowest};
    __m128 low[4] = {highest, highest, highest, highest};
    for (; i + kLanes <= n; i += kLanes)
      for (int k = 0; k < 4; ++k) {
        const __m128 v = _mm_loadu_ps(values + i + 4 * k);
        high[k] = _mm_max_ps(v, high[k]);
        low[k] = _mm_min_ps(v, low[k]);
      }
    const __m128 high4 = _mm_max_ps(_mm_max_ps(high[0], high[1]), _mm_max_ps(high[2], high[3]));
    const __m128 low4 = _mm_min_ps(_mm_min_ps(low[0], low[1]), _mm_min_ps(low[2], low[3]));
    alignas(16) float highs[4], lows[4];
    _mm_store_ps(highs, high4);
    _mm_store_ps(lows, low4);
    const float top = std::max(std::max(highs[0], highs[1]), std::max(highs[2], highs[3]));
    const float bottom = std::min(std::min(lows[0], lows[1]), std::min(lows[2], lows[3]));
    TRange merged = range;
    merged.max = std::max(merged.max, top * kPeakScale);
    merged.min = std::min(merged.min, bottom * kPeakScale);
    if (merged.max == 0.0f || merged.min == 0.0f)
      i = 0;
    else
      range = merged;
  }
#endif
  for (; i < n; ++i)
    range.Add(values[i] * kPeakScale);
}
