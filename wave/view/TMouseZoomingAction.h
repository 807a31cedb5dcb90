#pragma once

#include "audio/core/AudioTypes.h"
#include "platform/zid/TMouseAction.h"
#include "wave/view/TWaveMagneticAction.h"
#include "wave/view/WaveMouseSupport.h"

#include <QPointer>

#include <memory>

class TWaveControlUpdateGuard;
class TWaveScene;

// The time ruler's mouse action: a click places the edit cursor; dragging
// along the ruler moves it, and dragging above or below the ruler zooms
// out or in, one doubling per 20 pixels of distance. Control fits the
// vertical zoom to the peak level. The whole gesture is one navigation
// step.
class TMouseZoomingAction : public TMouseAction
{
public:
  TMouseZoomingAction(TWaveScene* scene, QPoint press);
  ~TMouseZoomingAction() override;

  void OnStart() override;
  void OnMove() override;
  bool OnKey(QKeyEvent* event) override;
  int OnEnd() override;

  // The zoom for a pointer d pixels beyond the ruler band: above it
  // (d > 0) the samples per pixel grow, below it (d < 0) they shrink.
  static double ZoomForDistance(double pressZoom, int distance);

private:
  // Pixels beyond the ruler band: positive above it, negative below, 0 inside.
  int DistanceFromRuler(int y) const;
  frame_t PositionAt(QPoint point, bool snap);

  QPointer<TWaveScene> m_scene;
  double m_pressZoom;
  frame_t m_pressed;
  bool m_overrideCursor = true;
  TScrollOnPlaySuspension m_noFollow;
  std::unique_ptr<TWaveControlUpdateGuard> m_guard;
  TWaveMagneticAction m_magnetic;
};
