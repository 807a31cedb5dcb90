/*
 * Keeps one state byte per pixel column and reads them back as runs of equal bytes. Reset comes
 * first, since it fixes the column range that the other methods clip to. The order of laying
 * counts: a body leaves an existing edge alone, while an edge replaces any state.
 */
#include "gui/montage/ColumnStates.h"

#include <algorithm>
#include <memory>

using namespace ColumnState;

void TColumnStates::Reset(int first, int count)
{
  m_first = first;
  m_count = std::max(0, count);
  // Grown in steps, so that painting rows of similar widths does not
  // allocate each time.
  const size_t needed = size_t(m_count) + 1;
  // With the extra end byte, 900 columns need 901 bytes: a new object goes from 800 to 1000.
  if (needed > m_states.capacity()) {
    size_t capacity = std::max(m_states.capacity(), kInitialCapacity);
    while (capacity < needed)
      capacity += kCapacityStep;
    m_states.reserve(capacity);
  }
  m_states.assign(size_t(m_count), kEmpty);
  m_states.push_back(0);
}

void TColumnStates::LayBody(int first, int last, int scheme, bool selected)
{
  const quint8 body = quint8(kBodyBase + scheme) | (selected ? kSelectedBit : 0);
  for (int x = std::max(first, m_first); x <= std::min(last, Last()); ++x) {
    quint8& state = m_states[size_t(x - m_first)];
    // A crossfade (25) counts as a body itself, so a third body leaves it a crossfade.
    if (state == kEmpty)
      state = body;
    else if (IsBody(state))
      state = kCrossfade; // a crossfade is never shown as selected
  }
}

void TColumnStates::SetEdge(int column, int scheme, bool selected)
{
  if (column >= m_first && column <= Last())
    m_states[size_t(column - m_first)] = quint8(kEdgeBase + scheme) | (selected ? kSelectedBit : 0);
}

std::vector<TColumnStates::TRun> TColumnStates::Runs(int first, int last) const
{
  std::vector<TRun> runs;
  first = std::max(first, m_first);
  last = std::min(last, Last());
  for (int x = first; x <= last;) {
    const quint8 state = At(x);
    int end = x;
    while (end + 1 <= last && At(end + 1) == state)
      ++end;
    runs.push_back({x, end, state});
    x = end + 1;
  }
  return runs;
}
