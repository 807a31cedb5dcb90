#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>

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

private:
  QPointer<TTrackArea> m_area;
  TMontage* m_montage;
  TScrollOnPlaySuspension m_noFollow;
  bool m_bracketOpen = false;
};
