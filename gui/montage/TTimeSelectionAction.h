#pragma once

#include "gui/montage/TMagneticAction.h"
#include "gui/montage/TMontageMouseAction.h"

class TClip;

// The gestures on the montage's time selection: dragging over an empty
// place or a clip's time zone selects a time range on the tracks the drag
// crosses (Shift and a click extends the selection to the pointer, or makes
// one from the edit cursor); dragging near an edge of the selection moves
// that edge; Ctrl and Shift inside the selection slide it without changing
// its length. A click places the edit cursor, a double click on a clip
// selects the clip's time. The moving edge snaps to magnets. The selection
// belongs to the view's state, so each gesture is one step of the view's
// history. Main thread.
class TTimeSelectionAction : public TMontageMouseAction
{
public:
  enum EMode
  {
    kSelect,
    kAdjustStart,
    kAdjustEnd,
    kSlide
  };
  // clip: the clip whose time zone was pressed (a double click selects
  // its time), or none.
  TTimeSelectionAction(TTrackArea* area, QPoint press, EMode mode, const TClip* clip);

  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

private:
  // The track of the row under y (the nearest row for a y beyond them).
  int TrackAt(int y) const;
  // The position the moving edge comes to, snapped; kind: the magnet kind
  // of that edge.
  frame_t SnappedTime(int kind);
  void Select(frame_t first, frame_t last, int fromTrack, int toTrack);
  void ShowRange();

  EMode m_mode;
  const TClip* m_clip;
  TMagneticAction m_magnetic;
  TFrameRange m_atPress;
  frame_t m_pressTime;
  int m_pressTrack;
  bool m_extended = false;
};
