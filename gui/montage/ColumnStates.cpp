#include "gui/montage/ColumnStates.h"

#include <algorithm>

using namespace ColumnState;

void TColumnStates::Reset(int first, int count)
{
  m_first = first;
  m_states.assign(size_t(std::max(0, count)), kEmpty);
}

void TColumnStates::LayBody(int first, int last, int scheme, bool selected)
{
  const quint8 body = quint8(kBodyBase + scheme) | (selected ? kSelectedBit : 0);
  for (int x = std::max(first, m_first); x <= std::min(last, Last()); ++x) {
    quint8& state = m_states[size_t(x - m_first)];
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
