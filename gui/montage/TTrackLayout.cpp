/*
 * Turns a requested range of tracks into row rectangles. Scrolling, changing the count and folding
 * all go through SetVisibleTracks, which clamps the range to the tracks that exist and fit, then
 * rebuilds rows; RowOfTrack and RowAt search that list. It reads top, width and availableHeight as
 * it runs, so a change to them reaches the rows with the next call.
 */
#include "gui/montage/TTrackLayout.h"

#include "model/montage/TMontage.h"

#include <algorithm>

int TTrackLayout::RowHeightUnits(int track) const
{
  // Stereo tracks get twice the height of mono ones; the height divisor
  // lets the user make a track lower than its share.
  const TAudioTrack* t = m_montage.GetTrack(track);
  if (!t)
    return 1;
  const int channels = t->GetChannelCount() > 1 ? 2 : 1;
  // Integer division: a stereo track with divisor 5 gets 24 / 5 = 4 units.
  return channels * 12 / std::max(1, t->GetHre());
}

bool TTrackLayout::SetVisibleTracks(int firstTrack, int trackCount, int mustShow)
{
  const int tracks = m_montage.GetTrackCount();
  int s = firstTrack < 0 ? first : firstTrack;
  int n = trackCount >= 1 ? trackCount : count;
  n = std::clamp(n, 1, std::max(1, tracks));
  if (mustShow >= 0 && mustShow < tracks) {
    // Shifts the window as little as possible: with s = 2 and n = 3, track 6 gives s = 4, rows 4
    // to 6.
    if (mustShow < s)
      s = mustShow;
    else if (mustShow >= s + n)
      s = mustShow - n + 1;
  }
  s = std::clamp(s, 0, std::max(0, tracks - n));
  // As many of the n tracks as fit at the minimum height.
  const int fit = std::max(1, availableHeight / kMinimumRowHeight);
  n = std::min({n, fit, std::max(0, tracks - s)});
  const bool changed = s != first || n != count || availableHeight != m_previousHeight;
  first = s;
  count = std::max(1, n);
  rows.clear();
  if (n <= 0 || availableHeight <= 0) {
    m_previousHeight = availableHeight;
    return changed;
  }
  int folded = 0, units = 0;
  for (int i = s; i < s + n; ++i) {
    if (m_montage.GetTrack(i)->IsFolded())
      ++folded;
    else
      units += RowHeightUnits(i);
  }
  // Folded rows take their fixed height first; the unfolded ones share the rest.
  const int free = std::max(0, availableHeight - folded * kFoldedRowHeight);
  int y = top;
  int usedUnits = 0;
  for (int i = s; i < s + n; ++i) {
    int height;
    if (m_montage.GetTrack(i)->IsFolded()) {
      height = kFoldedRowHeight;
    } else {
      // Cumulative rounding: the rows add up to the height exactly.
      const int before = units ? free * usedUnits / units : 0;
      // Three mono tracks in 100 pixels end at 33, 66 and 100, so they get 33, 33 and 34.
      usedUnits += RowHeightUnits(i);
      height = (units ? free * usedUnits / units : 0) - before;
    }
    rows.push_back({i, QRect(0, y, width, std::max(1, height))});
    y += height;
  }
  // The last row reaches the area's bottom.
  rows.back().rect.setBottom(top + availableHeight - 1);
  m_previousHeight = availableHeight;
  return changed;
}

int TTrackLayout::RowOfTrack(int track) const
{
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r].track == track)
      return int(r);
  return -1;
}

int TTrackLayout::RowAt(int y) const
{
  for (size_t r = 0; r < rows.size(); ++r)
    if (y >= rows[r].rect.top() && y <= rows[r].rect.bottom())
      return int(r);
  return -1;
}

bool TTrackLayout::ChangeVisibleCount(int delta, int mustShow)
{
  // -1 keeps the current first track.
  return SetVisibleTracks(-1, std::max(1, count + delta), delta < 0 ? mustShow : -1);
}

bool TTrackLayout::ScrollTo(int firstTrack, int lastTrack)
{
  if (verticalScrollLocked)
    return false;
  return SetVisibleTracks(firstTrack, std::max(1, lastTrack - firstTrack + 1), -1);
}

bool TTrackLayout::ApplyFold(int track, bool grow)
{
  const TAudioTrack* record = m_montage.GetTrack(track);
  if (!record)
    return false;
  int shown = count;
  // Expects the fold state to be switched already. With grow the current count plus one is used,
  // not the remembered count.
  if (record->IsFolded())
    m_rememberedCount = count;
  else
    shown = grow ? count + 1 : (m_rememberedCount > 0 ? m_rememberedCount : count);
  return SetVisibleTracks(-1, shown, track);
}
