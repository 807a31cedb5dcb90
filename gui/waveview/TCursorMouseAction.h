#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/waveview/TWaveMagneticAction.h"
#include "gui/waveview/WaveMouseSupport.h"

#include <QPointer>

class TWaveScene;

// Dragging the edit cursor line (Shift on the line) moves the cursor,
// snapping to the cursor's magnets.
class TCursorMouseAction : public TMouseAction
{
public:
  TCursorMouseAction(TWaveScene* scene, QPoint press, int hitFlags);
  ~TCursorMouseAction() override;

  void OnMove() override;
  int OnEnd() override;

private:
  QPointer<TWaveScene> m_scene;
  quint64 m_pressChannels;
  bool m_overrideCursor = true;
  TScrollOnPlaySuspension m_noFollow;
  TWaveMagneticAction m_magnetic;
};
