#pragma once

#include "gui/appkit/TPopupArrow.h"
#include "gui/waveview/TWaveMagnetArray.h"
#include "model/audio/TAudioRegion.h"

#include <QPointer>
#include <QRect>

class IMagneticScene;

// The magnetic part of a mouse action: turns the magnet found for the
// pointer into a snapped position, a labelled arrow naming the magnet and
// the scene's snap indicator line. A position inside the reference region
// shows neither label nor line.
class TWaveMagneticAction
{
public:
  TWaveMagneticAction(IMagneticScene* scene, bool showIndicator, bool unused = false);
  ~TWaveMagneticAction();
  TWaveMagneticAction(const TWaveMagneticAction&) = delete;
  TWaveMagneticAction& operator=(const TWaveMagneticAction&) = delete;

  frame_t Snap(QPoint point, const TWaveMagnet* magnet, bool lastSample, const QRect& area, int popUpArgument,
               bool useChannelMask, bool* inside);
  void SetPosition(frame_t position)
  {
    m_position = position;
    m_positionSet = true;
  }
  void Stop(bool keepPopUp);

  TAudioRegion m_reference; // [start, end] and channels: where a position counts as inside
  bool m_ownsPopUp = true;

  bool IsSnapped() const { return m_snapped; }
  frame_t GetPosition() const { return m_position; }
  TPopupArrow* GetPopUp() const { return m_popUp; }

private:
  bool IsInside(frame_t position, int mask) const;
  IMagneticScene* Scene() const;

  IMagneticScene* m_scene;
  QPointer<QObject> m_sceneGuard;
  QPointer<TPopupArrow> m_popUp;
  TWaveMagnet m_lastMagnet;
  bool m_snapped = false;
  bool m_showIndicator;
  frame_t m_position = 0;
  bool m_positionSet = false;
};
