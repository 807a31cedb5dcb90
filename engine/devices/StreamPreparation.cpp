/*
 * Keeps the count and start time of stream preparations as atomics, so threads can share them
 * without a lock.
 */
#include "engine/devices/StreamPreparation.h"

#include "foundation/core/GetMacMilliseconds.h"

std::atomic<int>& PreparationsInProgress()
{
  static std::atomic<int> count{0};
  return count;
}

std::atomic<std::int64_t>& LastPreparationTime()
{
  static std::atomic<std::int64_t> time{0};
  return time;
}

bool OutsideStreamPreparation()
{
  // The limit itself still counts as inside: a start at 10000 gives false at 17000 and true at
  // 17001.
  return PreparationsInProgress().load() == 0 &&
         GetMacMilliseconds() - LastPreparationTime().load() > kPreparationQuietMs;
}
