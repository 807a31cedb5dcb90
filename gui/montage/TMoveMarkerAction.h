#pragma once

#include "gui/montage/TMagneticAction.h"
#include "gui/montage/TMontageMouseAction.h"

class TMarker;

// A press on a marker selects it and makes it the nudge target; a double
// click moves the cursor to it (Alt: shows it in the markers window, Ctrl:
// plays from it). Dragging moves it with snapping, Shift copies it, and a
// release above the track area deletes it (Ctrl: with its counterpart).
// Each outcome is one undo step.
class TMoveMarkerAction : public TMontageMouseAction
{
public:
  TMoveMarkerAction(TTrackArea* area, QPoint press, int index);
  ~TMoveMarkerAction() override;
  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

  // The text shown beside the pointer while dragging.
  QString FeedbackText() const;

private:
  bool IsAboveArea() const { return CurrentPoint().y() < 0; }
  TMarker* Marker() const;

  qint32 m_id;
  TMagneticAction m_magnetic;
  frame_t m_position;
  bool m_refused = false;
};
