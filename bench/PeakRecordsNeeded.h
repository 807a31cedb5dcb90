#pragma once

// What a reduction of peak columns must read at the least, the yardstick of
// the waveform and reduction benchmarks.

#include "audio/core/AudioTypes.h"
#include "audio/file/PeakFileFormat.h"

#include <QVector>

#include <algorithm>

// The records a column of `count` frames from `pos` needs: whole blocks of
// the coarsest level that fits, the unaligned head and tail from finer
// levels (the samples below the finest block are counted apart).
inline qint64 RecordsNeeded(const QVector<TPeakLevel>& levels, frame_t pos, frame_t count, frame_t limit)
{
  const TPeakLevel* level = nullptr;
  for (const TPeakLevel& l : levels)
    if (l.framesPerRecord <= std::min(limit, count))
      level = &l;
  if (!level)
    return 0;
  const frame_t block = level->framesPerRecord;
  const frame_t head = std::min(count, (block - pos % block) % block);
  const frame_t whole = (count - head) / block;
  const frame_t done = head + whole * block;
  return whole + (head ? RecordsNeeded(levels, pos, head, limit) : 0) +
         (done < count ? RecordsNeeded(levels, pos + done, count - done, limit) : 0);
}
