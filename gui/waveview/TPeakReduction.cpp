#include "gui/waveview/TPeakReduction.h"

#include "gui/waveview/SampleExtremes.h"

#include "model/document/TAbstractAudioFileSegment.h"
#include "model/file/PeakFileFormat.h"
#include "model/file/PeakSampleScan.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// Runs shorter than this never use peak levels: the finest level's block.
constexpr frame_t kSmallestBlock = 256;
constexpr int kReadChunk = 4096;
// Columns from the stored samples go this many frames at a time: a read of
// the file each, the size of a few of its buffer's blocks.
constexpr int kStoredChunk = 32768;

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

// The records' bits as integer keys, which order binary16 values as their
// values but tell -0 from +0.
int KeyOf(const char* bytes)
{
  quint16 bits;
  std::memcpy(&bits, bytes, 2);
  return PeakKeyOfBits(qFromLittleEndian(bits));
}

// The keys of -65504 and 65504, where every column starts.
constexpr int kLowestKey = PeakKeyOfBits(0xFBFF);
constexpr int kHighestKey = PeakKeyOfBits(0x7BFF);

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

bool TPeakReduction::PrepareLevels(const void* file, int peakKind)
{
  // A file is asked once per fill: columns, heads and tails all read it.
  if (file != m_preparedFile || peakKind != m_preparedKind) {
    m_preparedFile = file;
    m_preparedKind = peakKind;
    m_preparedState = m_document.PreparePeaks(file, peakKind);
    m_preparedLevels =
        m_preparedState == TPeakBuffer::kReady ? m_document.GetPeakLevels(file, peakKind) : nullptr;
  }
  if (m_preparedState != TPeakBuffer::kReady) {
    m_state = m_preparedState;
    return false;
  }
  return true;
}

void TPeakReduction::ReduceColumns(int kind, frame_t pos, int columns, TPeakValue* out)
{
  ReduceColumns(&kind, 1, pos, columns, &out);
}

void TPeakReduction::ReduceColumns(const int* kinds, int lanes, frame_t pos, int columns,
                                   TPeakValue* const* out)
{
  lanes = std::clamp(lanes, 1, 2);
  if (m_columnSamples < kSmallestBlock) {
    // Below the finest block every column comes from its samples alone.
    ReadSampleColumns(kinds, lanes, pos, columns, out);
    return;
  }
  int c = 0;
  while (c < columns) {
    const TWalk* walks[2] = {};
    const frame_t end = FindWalks(kinds, lanes, pos, walks);
    int done = 1;
    if (walks[lanes - 1]) {
      done = int(std::min<frame_t>(columns - c, (end - pos) / m_columnSamples));
      TPeakValue* at[2] = {out[0] + c, lanes > 1 ? out[1] + c : nullptr};
      WalkColumns(walks, lanes, pos, done, at);
    } else {
      for (int lane = 0; lane < lanes; ++lane)
        out[lane][c] = Reduce(kinds[lane], pos, m_columnSamples);
    }
    c += done;
    pos += done * m_columnSamples;
  }
}

frame_t TPeakReduction::FindWalks(const int* kinds, int lanes, frame_t pos, const TWalk** walks)
{
  frame_t end = std::numeric_limits<frame_t>::max();
  for (int lane = 0; lane < lanes && m_state == TPeakBuffer::kReady; ++lane) {
    walks[lane] = FindWalk(kinds[lane], pos, lane > 0 ? walks[0] : nullptr);
    if (!walks[lane])
      break;
    end = std::min(end, walks[lane]->end);
  }
  return end;
}

const TPeakReduction::TWalk* TPeakReduction::FindWalk(int kind, frame_t pos, const TWalk* keep)
{
  for (TWalk& walk : m_walks)
    if (walk.kind == kind && pos >= walk.start && pos + m_columnSamples <= walk.end)
      return &walk;
  // The lane's own walk moves on; else the one set up longest ago, never
  // the one the other lane is using.
  int slot = m_walks[0].kind == kind ? 0 : m_walks[1].kind == kind ? 1 : 1 - m_lastWalk;
  if (&m_walks[slot] == keep)
    slot = 1 - slot;
  m_lastWalk = slot;
  TWalk& walk = m_walks[slot];
  if (!PrepareWalk(kind, pos, walk)) {
    walk.kind = -1;
    return nullptr;
  }
  return &walk;
}

bool TPeakReduction::PrepareWalk(int kind, frame_t pos, TWalk& walk)
{
  const frame_t width = m_columnSamples;
  if (width < kSmallestBlock)
    return false;
  const bool midSide = kind == kMid || kind == kSide;
  TPeakSourceSegment& segment = walk.segment;
  if (!m_document.GetSegment(FirstChannel(kind), pos, segment) || !segment.file)
    return false;
  frame_t end = segment.start + segment.length;
  if (midSide) {
    TPeakSourceSegment second;
    if (!m_document.GetSegment(SecondChannel(), pos, second) || second.file != segment.file ||
        second.fileOffset - second.start != segment.fileOffset - segment.start || segment.fileChannels < 2)
      return false;
    end = std::min(end, second.start + second.length);
  }
  const frame_t run = (end - pos) / width;
  if (run <= 0 || !PrepareLevels(segment.file, midSide ? 2 : 0) || !m_preparedLevels)
    return false;
  // The walk takes whole records of the coarsest level that fits a column
  // and goes one level finer for each head and tail: the levels that fit
  // must each hold a power of two of frames, grow in order, and cover the
  // columns, as every peak file's do. Anything else goes column by column.
  const int fileChannels = midSide ? 2 : std::max(1, segment.fileChannels);
  int channel = midSide ? (kind == kMid ? 0 : 1) : segment.fileChannel;
  if (channel < 0 || channel >= fileChannels)
    channel = 0;
  walk.recordBytes = fileChannels * kPeakRecordBytesPerChannel;
  walk.channel = channel;
  walk.levels.clear();
  walk.keyLevels.clear();
  const frame_t lastFrame = segment.fileOffset + (pos - segment.start) + run * width - 1;
  for (const TPeakLevel& level : *m_preparedLevels) {
    const frame_t block = level.framesPerRecord;
    if (block <= 0 || block > width)
      continue;
    const int shift = std::countr_zero(quint64(block));
    if ((block & (block - 1)) != 0 || !level.records || (lastFrame >> shift) >= level.recordCount ||
        (!walk.levels.empty() && shift <= walk.levels.back().shift))
      return false;
    walk.levels.push_back(
        TWalkLevel{shift, level.records + channel * kPeakRecordBytesPerChannel, level.recordCount});
    walk.keyLevels.push_back(TPeakKeyLevel{shift, level.records, level.recordCount});
  }
  walk.kind = kind;
  walk.start = pos;
  walk.end = pos + run * width;
  return !walk.levels.empty();
}

bool TPeakReduction::WalkColumnKeys(const TWalk& walk, frame_t from, int& high, int& low) const
{
  const TWalkLevel* levels = walk.levels.data();
  const int top = int(walk.levels.size()) - 1;
  const ptrdiff_t stride = walk.recordBytes;
  int h = high, l = low;
  auto holds = [&](const TWalkLevel& level, frame_t index) {
    const char* record = level.records + index * stride;
    return KeyOf(record) <= h && KeyOf(record + 2) >= l;
  };
  // The children of block `parent` of level j + 1 from `first` (or below
  // `last`) on.
  auto takeChildren = [&](int j, frame_t parent, frame_t first, frame_t last) {
    const TWalkLevel& level = levels[j];
    const int ratio = 1 << (levels[j + 1].shift - level.shift);
    const frame_t base = parent * ratio;
    for (int k = 0; k < ratio; ++k) {
      const frame_t index = base + k;
      const char* record = level.records + std::min<frame_t>(index, level.recordCount - 1) * stride;
      const bool inside = index >= first && index < last;
      h = std::max(h, inside ? KeyOf(record) : kLowestKey);
      l = std::min(l, inside ? KeyOf(record + 2) : kHighestKey);
    }
  };
  const TWalkLevel& coarsest = levels[top];
  const frame_t end = from + m_columnSamples;
  const frame_t first = (from + (frame_t(1) << coarsest.shift) - 1) >> coarsest.shift;
  const frame_t last = end >> coarsest.shift;
  const char* record = coarsest.records + first * stride;
  for (frame_t r = first; r < last; ++r, record += stride) {
    h = std::max(h, KeyOf(record));
    l = std::min(l, KeyOf(record + 2));
  }
  bool complete = true;
  if ((first << coarsest.shift) > from)
    for (int j = top - 1;; --j) {
      const frame_t parent = from >> levels[j + 1].shift;
      if (holds(levels[j + 1], parent))
        break;
      if (j < 0) {
        complete = false;
        break;
      }
      const frame_t firstChild = (from + (frame_t(1) << levels[j].shift) - 1) >> levels[j].shift;
      takeChildren(j, parent, firstChild, std::numeric_limits<frame_t>::max());
      if ((firstChild << levels[j].shift) == from)
        break;
    }
  if (complete && (last << coarsest.shift) < end)
    for (int j = top - 1;; --j) {
      const frame_t parent = (end - 1) >> levels[j + 1].shift;
      if (holds(levels[j + 1], parent))
        break;
      if (j < 0) {
        complete = false;
        break;
      }
      const frame_t lastChild = end >> levels[j].shift;
      takeChildren(j, parent, 0, lastChild);
      if ((lastChild << levels[j].shift) == end)
        break;
    }
  high = h;
  low = l;
  return complete;
}

void TPeakReduction::WalkColumnValues(const TWalk& walk, frame_t from, float& high, float& low)
{
  const float* table = HalfTable();
  const int kind = walk.kind;
  const TPeakSourceSegment& segment = walk.segment;
  const TWalkLevel* levels = walk.levels.data();
  const int top = int(walk.levels.size()) - 1;
  const ptrdiff_t stride = walk.recordBytes;
  const frame_t toFile = segment.fileOffset - segment.start;
  auto takeRecords = [&](const TWalkLevel& level, frame_t first, frame_t count) {
    float h = high, l = low;
    const char* record = level.records + first * stride;
    for (frame_t r = 0; r < count; ++r, record += stride) {
      h = std::max(h, Half(table, record));
      l = std::min(l, Half(table, record + 2));
    }
    high = h;
    low = l;
  };
  auto holds = [&](const TWalkLevel& level, frame_t at) {
    const char* record = level.records + (at >> level.shift) * stride;
    return Half(table, record) <= high && Half(table, record + 2) >= low;
  };
  auto finest = [&](int below, frame_t count) {
    int j = below - 1;
    while (j >= 0 && (frame_t(1) << levels[j].shift) > count)
      --j;
    return j;
  };
  // The samples of a part below every level's block, as the column-by-
  // column reduction reads them.
  auto samples = [&](frame_t at, frame_t count, bool memoised) {
    TRange range{high, low};
    if (memoised)
      ReadRunMemoised(kind, segment, at - toFile, count, range);
    else
      ReadRun(kind, at - toFile, count, range);
    high = range.max;
    low = range.min;
  };
  // [at, end) with end on a block boundary of `level`.
  auto head = [&](int level, frame_t at, frame_t end) {
    for (;;) {
      if (holds(levels[level], at))
        return;
      const frame_t count = end - at;
      const int j = count < kSmallestBlock ? -1 : finest(level, count);
      if (j < 0)
        return samples(at, count, count < kSmallestBlock);
      const frame_t first = (at + (frame_t(1) << levels[j].shift) - 1) >> levels[j].shift;
      takeRecords(levels[j], first, (end >> levels[j].shift) - first);
      end = first << levels[j].shift;
      if (end == at)
        return;
      level = j;
    }
  };
  // [at, end) with at on a block boundary of `level`.
  auto tail = [&](int level, frame_t at, frame_t end) {
    for (;;) {
      if (holds(levels[level], at))
        return;
      const frame_t count = end - at;
      const int j = count < kSmallestBlock ? -1 : finest(level, count);
      if (j < 0)
        return samples(at, count, count < kSmallestBlock);
      const frame_t whole = count >> levels[j].shift;
      takeRecords(levels[j], at >> levels[j].shift, whole);
      at += whole << levels[j].shift;
      if (at == end)
        return;
      level = j;
    }
  };
  const int shift = levels[top].shift;
  const frame_t end = from + m_columnSamples;
  const frame_t first = (from + (frame_t(1) << shift) - 1) >> shift;
  const frame_t last = end >> shift;
  takeRecords(levels[top], first, last - first);
  if ((first << shift) > from)
    head(top, from, first << shift);
  if ((last << shift) < end)
    tail(top, last << shift, end);
}

TPeakValue TPeakReduction::ReduceWalkColumn(const TWalk& walk, frame_t at, bool keysTold)
{
  const TPeakSourceSegment& segment = walk.segment;
  const frame_t toFile = segment.fileOffset - segment.start;
  const frame_t from = at + toFile;
  int high = kLowestKey, low = kHighestKey;
  if (!keysTold && WalkColumnKeys(walk, from, high, low) && high != 0 && high != -1 && low != 0 && low != -1)
    return TPeakValue{float16::FromBits(PeakBitsOfKey(high)), float16::FromBits(PeakBitsOfKey(low))};
  float highValue = -65504.0f, lowValue = 65504.0f;
  WalkColumnValues(walk, from, highValue, lowValue);
  return ToValue(TRange{highValue, lowValue});
}

void TPeakReduction::WalkColumns(const TWalk* const* walks, int lanes, frame_t pos, int columns,
                                 TPeakValue* const* out)
{
  // Each column takes its whole records of the top level first, then its
  // head and its tail, each one level finer at a time down to the samples
  // below the finest block, in the order of the column-by-column
  // reduction. A part whose enclosing block lies within what the column
  // already holds cannot widen it and is not read.
  //
  // The records are first compared as integer keys of their bits, which
  // order binary16 values as their values but tell -0 from +0: by the
  // vector kernel over whole stretches of columns (PeakColumnKeys.h), the
  // two lanes of one file's records in one pass, or, for records it does
  // not take, column by column, each finer level of a head or tail taking
  // all records of the block above it, those outside the part masked, so
  // that no branch depends on where a column starts. Which parts the keys
  // read does not change the pair: a part left out lies within a block
  // whose record the column already holds. A column that needs samples,
  // or whose extreme is a zero (where the first of equal zeros gives the
  // sign), is walked again with the decoded values and the reads of the
  // column-by-column reduction.
  // The kernel takes the columns a stretch at a time, the keys of a stretch
  // staying in the cache; two lanes of one file's records in one pass.
  constexpr int kStretch = 512;
  const bool shared = lanes == 2 && SameRecords(*walks[0], *walks[1]);
  m_keys.resize(size_t(2 * kStretch));
  for (int c0 = 0; c0 < columns; c0 += kStretch) {
    const int n = std::min(kStretch, columns - c0);
    const frame_t stretchPos = pos + frame_t(c0) * m_columnSamples;
    bool found[2] = {false, false};
    TPeakColumnKeysRequest requests[2];
    const int count = StretchRequests(walks, lanes, shared, stretchPos, m_columnSamples, n, requests);
    for (int k = 0; k < count; ++k) {
      TPeakColumnKey* const keys = m_keys.data() + k * n;
      const int prefetched = m_document.PrefetchedColumnKeys(requests[k], keys);
      found[k] = prefetched >= 0 ? prefetched == 1 : ReducePeakColumnKeys(requests[k], keys);
    }
    if (shared)
      found[1] = found[0];
    // The pairs the keys tell go out in a plain loop first; then the
    // columns that need the values, the lanes taking turns column by
    // column, so that the samples both read are read once. The pointers
    // are held apart from what the loops store, which could alias them.
    const TPeakColumnKey* const keys[2] = {m_keys.data(), m_keys.data() + n};
    TPeakValue* const values[2] = {out[0] + c0, lanes > 1 ? out[1] + c0 : nullptr};
    for (int lane = 0; lane < lanes; ++lane) {
      if (!found[lane])
        continue;
      const TPeakColumnKey* const laneKeys = keys[lane];
      TPeakValue* const laneValues = values[lane];
      for (int c = 0; c < n; ++c)
        laneValues[c] =
            TPeakValue{float16::FromBits(laneKeys[c].maxBits), float16::FromBits(laneKeys[c].minBits)};
    }
    for (int c = 0; c < n; ++c)
      for (int lane = 0; lane < lanes; ++lane) {
        if (found[lane] && !keys[lane][c].needsValues)
          continue;
        const frame_t at = stretchPos + frame_t(c) * m_columnSamples;
        if (found[lane] && keys[lane][c].onlyZeroSign &&
            ZeroSignsOfRecords(*walks[lane], at, keys[lane][c], values[lane][c]))
          continue;
        values[lane][c] = ReduceWalkColumn(*walks[lane], at, found[lane]);
      }
  }
}

int TPeakReduction::StretchRequests(const TWalk* const* walks, int lanes, bool shared, frame_t pos,
                                    frame_t width, int n, TPeakColumnKeysRequest* requests)
{
  for (int lane = 0; lane < lanes; ++lane) {
    const TWalk& walk = *walks[lane];
    TPeakColumnKeysRequest& request = requests[lane];
    request = TPeakColumnKeysRequest();
    request.levels = walk.keyLevels.data();
    request.levelCount = int(walk.keyLevels.size());
    request.recordBytes = walk.recordBytes;
    request.channels[0] = walk.channel;
    request.from = pos + walk.segment.fileOffset - walk.segment.start;
    request.width = width;
    request.columns = n;
    if (shared) {
      request.channels[1] = walks[1]->channel;
      request.lanes = 2;
      return 1;
    }
  }
  return lanes;
}

void TPeakReduction::PlanColumnKeys(const int* kinds, int lanes, frame_t pos, int columns,
                                    std::vector<TPeakColumnKeysRequest>& requests,
                                    std::vector<TPeakKeyLevel>& levels)
{
  // As ReduceColumns and WalkColumns go, without reading a record.
  requests.clear();
  levels.clear();
  lanes = std::clamp(lanes, 1, 2);
  if (m_columnSamples < kSmallestBlock)
    return;
  constexpr int kStretch = 512;
  std::vector<size_t> firstLevels;
  int c = 0;
  while (c < columns) {
    const TWalk* walks[2] = {};
    const frame_t end = FindWalks(kinds, lanes, pos, walks);
    int done = 1;
    if (walks[lanes - 1]) {
      done = int(std::min<frame_t>(columns - c, (end - pos) / m_columnSamples));
      const bool shared = lanes == 2 && SameRecords(*walks[0], *walks[1]);
      for (int c0 = 0; c0 < done; c0 += kStretch) {
        TPeakColumnKeysRequest stretch[2];
        const int count = StretchRequests(walks, lanes, shared, pos + frame_t(c0) * m_columnSamples,
                                          m_columnSamples, std::min(kStretch, done - c0), stretch);
        for (int k = 0; k < count; ++k) {
          firstLevels.push_back(levels.size());
          levels.insert(levels.end(), stretch[k].levels, stretch[k].levels + stretch[k].levelCount);
          requests.push_back(stretch[k]);
        }
      }
    } else if (m_state != TPeakBuffer::kReady) {
      return;
    }
    c += done;
    pos += done * m_columnSamples;
  }
  for (size_t k = 0; k < requests.size(); ++k)
    requests[k].levels = levels.data() + firstLevels[k];
}

bool TPeakReduction::ZeroSignsOfRecords(const TWalk& walk, frame_t at, const TPeakColumnKey& key,
                                        TPeakValue& value) const
{
  // The column-by-column reduction takes the whole records of the coarsest
  // level first, and of equal zeros keeps the first: where one of those
  // records has a zero on the side of a zero extreme, the first such gives
  // the sign, whatever the heads and tails hold.
  const TWalkLevel& top = walk.levels.back();
  const frame_t from = at + walk.segment.fileOffset - walk.segment.start;
  const frame_t first = (from + (frame_t(1) << top.shift) - 1) >> top.shift;
  const frame_t last = (from + m_columnSamples) >> top.shift;
  uint16_t bits[2] = {key.maxBits, key.minBits};
  for (int side = 0; side < 2; ++side) {
    // A NaN record, which the values never take, could give the keys of the
    // other side: that column is walked with the values.
    if ((bits[side] & 0x7FFF) > 0x7C00)
      return false;
    if ((bits[side] & 0x7FFF) != 0)
      continue;
    const char* record = top.records + first * walk.recordBytes + 2 * side;
    frame_t r = first;
    for (; r < last; ++r, record += walk.recordBytes) {
      quint16 recordBits;
      std::memcpy(&recordBits, record, 2);
      recordBits = qFromLittleEndian(recordBits);
      if ((recordBits & 0x7FFF) == 0) {
        bits[side] = recordBits;
        break;
      }
    }
    if (r >= last)
      return false;
  }
  value = TPeakValue{float16::FromBits(bits[0]), float16::FromBits(bits[1])};
  return true;
}

bool TPeakReduction::SameRecords(const TWalk& a, const TWalk& b)
{
  if (a.segment.file != b.segment.file || a.recordBytes != b.recordBytes ||
      a.segment.fileOffset - a.segment.start != b.segment.fileOffset - b.segment.start ||
      a.keyLevels.size() != b.keyLevels.size())
    return false;
  for (size_t j = 0; j < a.keyLevels.size(); ++j)
    if (a.keyLevels[j].records != b.keyLevels[j].records || a.keyLevels[j].shift != b.keyLevels[j].shift ||
        a.keyLevels[j].recordCount != b.keyLevels[j].recordCount)
      return false;
  return true;
}

bool TPeakReduction::ReduceFromLevels(int kind, const TPeakSourceSegment& segment, frame_t pos, frame_t count,
                                      int depth, TRange& range)
{
  const bool midSide = kind == kMid || kind == kSide;
  if (!PrepareLevels(segment.file, midSide ? 2 : 0))
    return false;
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

const float* TPeakReduction::SampleChunk(int kind, frame_t pos, int n)
{
  const bool twoChannels = kind == kMid || kind == kSide;
  const int firstChannel = FirstChannel(kind);
  if (!twoChannels)
    if (const float* kept = m_document.KeptSamples(firstChannel, pos, n))
      return kept;
  m_first.resize(kReadChunk);
  float* values = m_first.data();
  m_document.ReadSamples(firstChannel, pos, n, values);
  if (twoChannels) {
    m_second.resize(kReadChunk);
    const float* second = m_second.data();
    m_document.ReadSamples(SecondChannel(), pos, n, m_second.data());
    for (int i = 0; i < n; ++i)
      values[i] = kind == kMid ? (values[i] + second[i]) * 0.5f : (values[i] - second[i]) * 0.5f;
  }
  return values;
}

void TPeakReduction::ReadRun(int kind, frame_t pos, frame_t count, TRange& range)
{
  while (count > 0) {
    const int n = int(std::min<frame_t>(count, kReadChunk));
    AddScaled(SampleChunk(kind, pos, n), n, range);
    pos += n;
    count -= n;
  }
}

void TPeakReduction::ReadSampleColumns(const int* kinds, int lanes, frame_t pos, int columns,
                                       TPeakValue* const* out)
{
  // Lanes of channels take their extremes from the stored samples where
  // the source has them, in runs long enough that each costs one read of
  // the file at most; whatever it cannot give is read as floats.
  const int width = int(m_columnSamples);
  int channels[2] = {};
  bool stored = true;
  for (int lane = 0; lane < lanes; ++lane) {
    stored = stored && kinds[lane] != kMid && kinds[lane] != kSide;
    channels[lane] = FirstChannel(kinds[lane]);
  }
  if (!stored) {
    ReadFloatColumns(kinds, lanes, pos, columns, out);
    return;
  }
  const int perChunk = std::clamp(kStoredChunk / width, 1, columns);
  m_storedExtremes.resize(size_t(4 * perChunk));
  float* const extremes[2] = {m_storedExtremes.data(), m_storedExtremes.data() + 2 * perChunk};
  for (int c = 0; c < columns; c += perChunk) {
    const int n = std::min(perChunk, columns - c);
    const frame_t at = pos + frame_t(c) * width;
    TPeakValue* const chunkOut[2] = {out[0] + c, lanes > 1 ? out[1] + c : nullptr};
    if (!m_document.StoredColumnExtremes(channels, lanes, at, width, n, extremes)) {
      ReadFloatColumns(kinds, lanes, at, n, chunkOut);
      continue;
    }
    for (int lane = 0; lane < lanes; ++lane)
      HalvesOfExtremes(extremes[lane], n, chunkOut[lane]);
  }
}

void TPeakReduction::ReadFloatColumns(const int* kinds, int lanes, frame_t pos, int columns,
                                      TPeakValue* const* out)
{
  // Whole columns are read a chunk at a time, the lanes in turn: a column
  // costs no read of its own, and the second lane finds the samples the
  // first lane's read kept of both channels.
  const int width = int(m_columnSamples);
  const int perChunk = std::max(1, kReadChunk / width);
  m_extremes.resize(size_t(2 * perChunk));
  for (int c = 0; c < columns; c += perChunk) {
    const int n = std::min(perChunk, columns - c);
    const frame_t at = pos + frame_t(c) * width;
    for (int lane = 0; lane < lanes; ++lane) {
      // Unscaled again, which is exact (a power of two undoes the scaling
      // of a float), as the conversion to halves scales them once more.
      const float* values = SampleChunk(kinds[lane], at, n * width);
      for (int k = 0; k < n; ++k) {
        TRange range;
        AddScaled(values + k * width, width, range);
        m_extremes[size_t(2 * k)] = range.max * (1.0f / kPeakScale);
        m_extremes[size_t(2 * k + 1)] = range.min * (1.0f / kPeakScale);
      }
      HalvesOfExtremes(m_extremes.data(), n, out[lane] + c);
    }
  }
}

void TPeakReduction::HalvesOfExtremes(const float* extremes, int columns, TPeakValue* out)
{
  // The pairs go to halves together.
  m_halves.resize(std::max(m_halves.size(), size_t(2 * columns)));
  PeakHalvesOfFloats(extremes, 2 * columns, m_halves.data());
  for (int k = 0; k < columns; ++k)
    out[k] = TPeakValue{float16::FromBits(m_halves[size_t(2 * k)]),
                        float16::FromBits(m_halves[size_t(2 * k + 1)])};
}

void TPeakReduction::AddScaled(const float* values, int n, TRange& range)
{
  // The extremes are taken of the values as they are and scaled once: the
  // scale is a power of two, so scaling commutes with max and min exactly.
  // A NaN never enters, as one by one; the extremes of the other values do
  // not depend on their order but for the sign of a zero, so a zero result
  // is done one by one again.
  constexpr int kVectorRun = 16;
  if (n >= kVectorRun) {
    const TSampleExtremes extremes = VectorSampleExtremes(values, n);
    TRange merged = range;
    merged.max = std::max(merged.max, extremes.highest * kPeakScale);
    merged.min = std::min(merged.min, extremes.lowest * kPeakScale);
    if (merged.max != 0.0f && merged.min != 0.0f) {
      range = merged;
      return;
    }
  }
  for (int i = 0; i < n; ++i)
    range.Add(values[i] * kPeakScale);
}
