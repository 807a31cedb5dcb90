#pragma once

#include "gui/montage/TMagneticAction.h"
#include "gui/montage/TMontageMouseAction.h"

#include <memory>

class TClip;
class TClipMover;

// Dragging clips in time and from track to track: the lead clip's cue
// point, start and end snap to magnets; Shift (or a time-locked clip) keeps
// the time and only changes the track. With the window flag the clip's
// window moves over its audio. A click places the cursor. The move ends in
// one undo step.
class TMoveClipAction : public TMontageMouseAction
{
public:
  TMoveClipAction(TTrackArea* area, QPoint press, TClip& lead, bool window);
  ~TMoveClipAction() override;

  void OnStart() override;
  void OnStartDrag() override;
  void OnMove() override;
  int OnEnd() override;

private:
  // The offset a magnet near one of the lead clip's points asks for.
  frame_t SnappedOffset(frame_t offset, const TMontageMagnet** magnet, int* orientation);
  void SetMovedMagnetsActive(bool active);

  TClip& m_lead;
  std::unique_ptr<TClipMover> m_mover;
  TMagneticAction m_magnetic;
  frame_t m_leadStart;
  frame_t m_pressTime;
  frame_t m_lastOffset = 0;
  bool m_timeLock = false;
  bool m_window;
};

// Dragging a clip out as drag data: it can be dropped elsewhere in this or
// another montage, or as its audio into other windows and programs. A
// double click opens the clip's audio file with the part under the time
// selection selected.
class TCopyClipAction : public TMontageMouseAction
{
public:
  TCopyClipAction(TTrackArea* area, QPoint press, TClip& clip);

  void OnMove() override;
  void OnStartDrag() override;
  int OnEnd() override;

private:
  TClip& m_clip;
  int m_selectedCount = 0;
};
