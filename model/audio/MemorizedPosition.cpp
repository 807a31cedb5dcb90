/*
 * Keeps one memorized position and one range for the process behind a single mutex. Each is stored
 * with its own rate and converted only on reading, so repeated reads at different rates accumulate
 * no rounding.
 */
#include "model/audio/MemorizedPosition.h"

#include <QMutex>

namespace {
struct TMemory
{
  frame_t position = 0;
  qint32 positionRate = 0;
  TFrameRange range;
  qint32 rangeRate = 0;
};

QMutex g_mutex;
TMemory g_memory;

frame_t Convert(frame_t value, qint32 fromRate, qint32 toRate)
{
  if (fromRate <= 0 || toRate <= 0 || fromRate == toRate)
    return value;
  // The 128-bit product avoids overflow, and the division truncates: frame 1001 at 48000 reads as
  // 919 at 44100.
  return frame_t(__int128(value) * toRate / fromRate);
}
} // namespace

void MemorizePosition(frame_t position, qint32 rate)
{
  QMutexLocker lock(&g_mutex);
  g_memory.position = position;
  g_memory.positionRate = rate;
}

void MemorizeRange(frame_t start, frame_t end, qint32 rate)
{
  QMutexLocker lock(&g_mutex);
  g_memory.range = TFrameRange(start, end);
  g_memory.rangeRate = rate;
}

frame_t MemorizedPositionAt(qint32 rate)
{
  QMutexLocker lock(&g_mutex);
  return Convert(g_memory.position, g_memory.positionRate, rate);
}

bool HasMemorizedRange()
{
  QMutexLocker lock(&g_mutex);
  return !g_memory.range.IsEmpty();
}

TFrameRange MemorizedRangeAt(qint32 rate)
{
  // One lock covers both ends, so they come from the same MemorizeRange call.
  QMutexLocker lock(&g_mutex);
  return TFrameRange(Convert(g_memory.range.first, g_memory.rangeRate, rate),
                     Convert(g_memory.range.last, g_memory.rangeRate, rate));
}
