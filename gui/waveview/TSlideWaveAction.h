#pragma once

#include "gui/appkit/TMouseAction.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>

class TMarker;
class TWaveScene;

// Dragging the marker bar slides the view sideways under the pointer.
class TSlideWaveAction : public TMouseAction
{
public:
  // marker: the marker whose label was pressed, or none.
  TSlideWaveAction(TWaveScene* scene, QPoint press, TMarker* marker = nullptr);

  void OnMove() override;
  // A double click on a marker's label renames it, with Control asks for
  // its comment.
  int OnEnd() override;

private:
  QPointer<TWaveScene> m_scene;
  TMarker* m_marker;
  frame_t m_firstAtPress;
};
