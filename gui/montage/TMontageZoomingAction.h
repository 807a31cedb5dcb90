#pragma once

// A left press on the time ruler of the track area: a click places the edit
// cursor (and moves playback there while something plays), a double click
// plays from the edit cursor, a horizontal drag moves the cursor with its
// magnets, and a vertical drag out of the ruler zooms the time around the
// pointer (around the edit cursor with Shift): the samples per pixel double
// for every 20 pixels above the ruler and halve for every 20 below it. The
// whole gesture is one step of the view's undo. Main thread.

#include "gui/appkit/TMouseAction.h"
#include "gui/montage/TMagneticAction.h"
#include "gui/montage/TMontageView.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioTypes.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class TMontage;
class TTrackArea;

class TMontageZoomingAction : public TMouseAction, public TMagneticAction
{
public:
  TMontageZoomingAction(TTrackArea* area, QPoint press);
  ~TMontageZoomingAction() override;

  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

  bool StartedPlayback() const { return m_playbackStarted; }
  // A click held this long places the cursor deliberately: playback that
  // it starts comes back there.
  static constexpr qint64 kDeliberatePressMs = 500;

  // The samples per pixel for the pointer's y: z0 while the pointer is on
  // the ruler band, doubling every 20 pixels above it (markerBandHeight - 1
  // and up) and halving every 20 below it (rowsTop and down).
  static double ZoomForY(double z0, int y, int markerBandHeight, int rowsTop);

private:
  // Plays the montage from the position; false when the action went
  // meanwhile.
  void PlayFrom(frame_t position);
  void PlaceCursor(frame_t position);
  void RestoreCursor();

  QPointer<TTrackArea> m_area;
  std::unique_ptr<TMontageView::UpdateGuard> m_guard;
  TMontage* m_montage;
  bool m_playbackStarted = false;
  bool m_cancelled = false;
  bool m_overrideCursor = false;
  double m_pressZoom;
  QElapsedTimer m_pressTime;
  // The view does not follow the playback while the ruler is in hand.
  TScrollOnPlaySuspension m_noFollow;
};
