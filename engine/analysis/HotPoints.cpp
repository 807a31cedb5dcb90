/*
 * Sorts hit points in place by value or position and picks hot points greedily from a list in the
 * order given, so callers wanting the best sort first.
 */
#include "engine/analysis/HotPoints.h"

#include <cstdlib>
#include <utility>

namespace {

// Strict in every order: an entry equal to the pivot stops both scans, which keeps them inside the
// range.
bool IsBefore(const THitPoint& a, const THitPoint& b, EHitPointOrder order)
{
  switch (order) {
  case EHitPointOrder::kValueDescending:
    return a.value > b.value;
  case EHitPointOrder::kValueAscending:
    return a.value < b.value;
  case EHitPointOrder::kPosition:
    break;
  }
  return a.position < b.position;
}

} // namespace

void SortHitPoints(THitPoint* first, THitPoint* last, EHitPointOrder order)
{
  // Recursion on the left part, iteration on the right one.
  while (first < last) {
    // A copy, since the swaps may move the middle entry.
    const THitPoint pivot = first[(last - first) / 2];
    THitPoint* i = first;
    THitPoint* j = last;
    while (i <= j) {
      while (IsBefore(*i, pivot, order))
        ++i;
      while (IsBefore(pivot, *j, order))
        --j;
      if (i <= j) {
        if (i != j)
          std::swap(*i, *j);
        ++i;
        --j;
      }
    }
    if (first < j)
      SortHitPoints(first, j, order);
    if (i >= last)
      return;
    first = i;
  }
}

void SelectHotPoints(const THitPoint* candidates, qint64 lastIndex, THitPointList& output, int maximum,
                     frame_t minimumDistance, bool skipZeros)
{
  for (qint64 n = 0; n <= lastIndex; ++n) {
    if (qint64(output.size()) >= maximum)
      return;
    const THitPoint& candidate = candidates[n];
    if (skipZeros && candidate.value == 0.0)
      continue;
    // The distance is inclusive and also holds against entries already in the output on entry:
    // with 100 frames and 1000 taken, 1100 is left out, 1101 goes in.
    bool nearOne = false;
    for (const THitPoint& taken : output)
      if (std::llabs(candidate.position - taken.position) <= minimumDistance) {
        nearOne = true;
        break;
      }
    if (!nearOne)
      output.push_back(candidate);
  }
}
