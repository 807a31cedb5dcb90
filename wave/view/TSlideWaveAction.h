#pragma once

#include "audio/core/AudioTypes.h"
#include "platform/zid/TMouseAction.h"

#include <QPointer>

class TWaveScene;

// Dragging the marker bar slides the view sideways under the pointer.
class TSlideWaveAction : public TMouseAction
{
public:
  TSlideWaveAction(TWaveScene* scene, QPoint press);

  void OnMove() override;
  int OnEnd() override { return 1; }

private:
  QPointer<TWaveScene> m_scene;
  frame_t m_firstAtPress;
};
