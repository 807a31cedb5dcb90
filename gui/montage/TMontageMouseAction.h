#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/viewbase/ReplayKinds.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>

#include <memory>

class IAutoReplayScope;
class TMarker;
class TMontage;
class TMontageView;
class TTrackArea;

// One mouse gesture in a montage's track area. It opens the view's update
// bracket at the press and closes it at the release, so that what the
// gesture does to the view is one step of the view's undo history; while it
// runs, playback does not scroll the view under the user's hand. The
// conversions between the area's pixels and frames are the area's. Main
// thread.
class TMontageMouseAction : public TMouseAction
{
public:
  TMontageMouseAction(TTrackArea* area, QPoint press, int dragDistance);
  ~TMontageMouseAction() override;

  void OnStart() override;
  // Closes the bracket; 1: the gesture was used.
  int OnEnd() override;

protected:
  void OpenBracket();
  void CloseBracket();
  TTrackArea* Area() const { return m_area.data(); }
  TMontage& Montage() const { return *m_montage; }
  TMontageView* View() const;
  bool IsDoubleClick() const { return ClickCount() >= 1; }
  // The first frame of the column (at least 0), and the last frame it shows.
  frame_t TimeAt(int x) const;
  frame_t LastTimeAt(int x) const;
  // Frames in a pixel distance, rounded up.
  frame_t FramesIn(int pixels) const;
  // While the edit lasts the transport may choose the anchors and ranges
  // it touches and replay them ("Auto Replay While Editing"); the extra
  // ranges only until one of the ranges was chosen.
  void TrackEdit(TReplayAnchors anchors, TReplayRanges ranges, TReplayRanges extraRanges);
  // A marker drag: the ranges are what the marker bounds.
  void TrackMarkerEdit(const TMarker& marker);
  // The release of a single click ends the edit: a replay it started stops.
  void EndEditTracking();

private:
  QPointer<TTrackArea> m_area;
  TMontage* m_montage;
  TScrollOnPlaySuspension m_noFollow;
  std::unique_ptr<IAutoReplayScope> m_replay;
  bool m_bracketOpen = false;
};
