#pragma once

#include <QRect>

#include <vector>

class TMontage;
class TTrackArea;

// One visible track of the track area: its track and its rectangle in the
// track area (right and bottom inclusive, as QRect has them).
struct TTrackRow
{
  int track = 0;
  QRect rect;
};

// The vertical layout of the tracks that the track area and the track
// headers share: which tracks have rows and how high the rows are. The
// rows fill the height below the area's marker band and time ruler; each
// unfolded track gets a share of it by its channel count and height
// divisor, folded tracks a fixed small row. Main thread.
class TTrackLayout
{
public:
  // The height of a folded track's row.
  static constexpr int kFoldedRowHeight = 20;
  // Rows never get lower than this, however many tracks are asked for.
  static constexpr int kMinimumRowHeight = 16;

  explicit TTrackLayout(TMontage& montage) : m_montage(montage) {}

  // y of the first row (the marker band and ruler above it).
  int top = 0;
  // The first visible track and the number of visible tracks.
  int first = 0;
  int count = 4;
  std::vector<TTrackRow> rows;
  int availableHeight = 0;
  int width = 0;

  // Shows count tracks from first (first -1: the current first track;
  // count 0 or less: the current count), the must-show track (-1 none)
  // among them; true when the first track, the count or the height changed.
  bool SetVisibleTracks(int first, int count, int mustShow);
  // The row of the track, or -1 when the track has none.
  int RowOfTrack(int track) const;

  // count + delta tracks (at least 1); fewer keep the must-show track.
  bool ChangeVisibleCount(int delta, int mustShow);
  // The tracks from first to last, unless vertical scrolling is locked.
  bool ScrollTo(int firstTrack, int lastTrack);
  // After the track folded, the count of shown tracks is remembered and
  // kept; after it unfolded, the remembered count comes back (one more
  // with grow). The track stays shown.
  bool ApplyFold(int track, bool grow);
  bool verticalScrollLocked = false;
  // The row holding y, or -1.
  int RowAt(int y) const;

private:
  int RowHeightUnits(int track) const;
  TMontage& m_montage;
  int m_previousHeight = -1;
  int m_rememberedCount = 0; // 0: none
};
