#pragma once
// Ranking the granules of an analysis into hot points.
#include "engine/analysis/THitPoint.h"

enum class EHitPointOrder : int
{
  kValueAscending = 0,
  kValueDescending = 1,
  kPosition = 2
};

// Sorts first ... last (inclusive, at least one entry) in place: a quicksort
// around the middle entry, not stable, so equal values may come in either order.
void SortHitPoints(THitPoint* first, THitPoint* last, EHitPointOrder order);

// Appends the candidates 0 ... lastIndex, taken in their order, to the
// output until it holds maximum entries: a candidate within minimumDistance
// frames of one already taken is left out, as is a zero value when
// skipZeros. Candidates sorted best first give the best values that lie far
// enough apart. A negative lastIndex chooses nothing.
void SelectHotPoints(const THitPoint* candidates, qint64 lastIndex, THitPointList& output, int maximum,
                     frame_t minimumDistance, bool skipZeros);
