#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/waveview/TWaveMagneticAction.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioTypes.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class TWaveControlUpdateGuard;
class TWaveScene;

// The time ruler's mouse action: a click places the edit cursor; dragging
// along the ruler moves it, and dragging above or below the ruler zooms
// out or in, one doubling per 20 pixels of distance. Control fits the
// vertical zoom to the peak level. The whole gesture is one navigation
// step. With the play tool, or while something plays, the ruler scrubs:
// playback follows the dragged position, at most once per "ScrubberDelay".
// A double click plays from the edit cursor.
class TMouseZoomingAction : public TMouseAction
{
public:
  TMouseZoomingAction(TWaveScene* scene, QPoint press);
  ~TMouseZoomingAction() override;

  void OnStart() override;
  void OnMove() override;
  bool OnKey(QKeyEvent* event) override;
  void OnTimer() override;
  int OnEnd() override;

  // The zoom for a pointer d pixels beyond the ruler band: above it
  // (d > 0) the samples per pixel grow, below it (d < 0) they shrink.
  static double ZoomForDistance(double pressZoom, int distance);

private:
  // Pixels beyond the ruler band: positive above it, negative below, 0 inside.
  int DistanceFromRuler(int y) const;
  frame_t PositionAt(QPoint point, bool snap);
  void ArmScrubbing();
  // Plays the document from the position; a refusal is shown.
  void PlayFrom(frame_t position);

  QPointer<TWaveScene> m_scene;
  double m_pressZoom;
  frame_t m_pressed;
  QElapsedTimer m_pressTime;
  QElapsedTimer m_lastScrubMove;
  frame_t m_pendingScrub = -1;
  frame_t m_lastScrub = -1;
  bool m_scrubbing = false;       // scrubbing (or playing) started by this action
  bool m_playbackStarted = false; // this action started the playback
  bool m_cancelled = false;
  bool m_overrideCursor = true;
  TScrollOnPlaySuspension m_noFollow;
  std::unique_ptr<TWaveControlUpdateGuard> m_guard;
  TWaveMagneticAction m_magnetic;
};
