/*
 * Hands out ids from atomic counters shared by the process, and lifts a counter to an id met
 * elsewhere without ever lowering it.
 */
#include "model/montage/MontageIds.h"

#include <atomic>

namespace {

std::atomic<int> g_counters[4];
std::atomic<int> g_largestGroup{0};

std::atomic<int>& CounterOf(EMontageCounter counter)
{
  return g_counters[int(counter)];
}

void RaiseTo(std::atomic<int>& counter, int value)
{
  int current = counter.load(std::memory_order_relaxed);
  // A failed exchange reloads current, so the loop ends once another thread has reached value.
  // Raising 7 to 5 changes nothing.
  while (current < value && !counter.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
  }
}

} // namespace

int NextMontageId(EMontageCounter counter)
{
  // fetch_add returns the old value, hence the + 1.
  return CounterOf(counter).fetch_add(1, std::memory_order_relaxed) + 1;
}

void RaiseMontageId(EMontageCounter counter, int value)
{
  RaiseTo(CounterOf(counter), value);
}

int GetLargestClipGroup()
{
  return g_largestGroup.load(std::memory_order_relaxed);
}

void RaiseClipGroup(int group)
{
  RaiseTo(g_largestGroup, group);
}
