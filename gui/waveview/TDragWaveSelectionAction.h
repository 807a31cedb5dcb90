#pragma once

#include "gui/appkit/TMouseAction.h"

#include <QPointer>

class TWaveScene;

// Dragging the selected audio out of a scene, as the document and an
// audio range. A click without a drag acts as a click anywhere else: the
// range selection takes over.
class TDragWaveSelectionAction : public TMouseAction
{
public:
  TDragWaveSelectionAction(TWaveScene* scene, QPoint press, int hitFlags);

  void OnStartDrag() override;
  void OnMove() override;
  int OnEnd() override;
  TMouseAction* TakeReplacement() override;

private:
  QPointer<TWaveScene> m_scene;
  int m_flags;
  bool m_dragged = false;
};
