#pragma once

// What a reduction of peak columns must read at the least, the yardstick of
// the waveform and reduction benchmarks.

#include "model/audio/AudioTypes.h"
#include "model/file/PeakFileFormat.h"

#include <QVector>

#include <algorithm>
#include <cstdint>
#include <vector>

// Calls visit(level, firstRecord, count) for each run of records a column
// of `count` frames from `pos` needs: whole blocks of the coarsest level
// that fits, the unaligned head and tail from finer levels (the samples
// below the finest block are left to the caller).
template <class TVisit>
void VisitRecordsNeeded(const QVector<TPeakLevel>& levels, frame_t pos, frame_t count, frame_t limit,
                        const TVisit& visit)
{
  const TPeakLevel* level = nullptr;
  for (const TPeakLevel& l : levels)
    if (l.framesPerRecord <= std::min(limit, count))
      level = &l;
  if (!level)
    return;
  const frame_t block = level->framesPerRecord;
  const frame_t head = std::min(count, (block - pos % block) % block);
  const frame_t whole = (count - head) / block;
  const frame_t done = head + whole * block;
  if (whole > 0)
    visit(*level, (pos + head) / block, whole);
  if (head)
    VisitRecordsNeeded(levels, pos, head, limit, visit);
  if (done < count)
    VisitRecordsNeeded(levels, pos + done, count - done, limit, visit);
}

// The number of those records.
inline qint64 RecordsNeeded(const QVector<TPeakLevel>& levels, frame_t pos, frame_t count, frame_t limit)
{
  qint64 records = 0;
  VisitRecordsNeeded(levels, pos, count, limit, [&](const TPeakLevel&, frame_t, frame_t n) { records += n; });
  return records;
}

// The 64-byte lines of memory that hold those records, collected column by
// column into `lines` (sorted and made unique by LineCount): a lane's value
// pairs lie within records of every channel, so a reduction that reads one
// channel loads the lines of the others too.
inline void AddLinesNeeded(const QVector<TPeakLevel>& levels, frame_t pos, frame_t count, frame_t limit,
                           int recordBytes, std::vector<uintptr_t>& lines)
{
  VisitRecordsNeeded(levels, pos, count, limit, [&](const TPeakLevel& level, frame_t first, frame_t n) {
    const uintptr_t from = reinterpret_cast<uintptr_t>(level.records + first * recordBytes);
    const uintptr_t to = reinterpret_cast<uintptr_t>(level.records + (first + n) * recordBytes - 1);
    for (uintptr_t line = from >> 6; line <= to >> 6; ++line)
      lines.push_back(line);
  });
}

inline qint64 LineCount(std::vector<uintptr_t>& lines)
{
  std::sort(lines.begin(), lines.end());
  return qint64(std::unique(lines.begin(), lines.end()) - lines.begin());
}
