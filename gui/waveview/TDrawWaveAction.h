#pragma once

#include "gui/appkit/TMouseAction.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>

class TWaveScene;

// The pencil: a stroke over a channel band redraws the samples under it.
// While the mouse moves, the stroke is the scene's list of points sorted by
// column (going back over the stroke replaces what it passes) and is drawn
// over the waveform; the release turns it into one redraw of the samples,
// one undo step. Shift on a stereo file draws on both channels.
class TDrawWaveAction : public TMouseAction
{
public:
  TDrawWaveAction(TWaveScene* scene, QPoint press);
  ~TDrawWaveAction() override;

  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

private:
  void Repaint();

  QPointer<TWaveScene> m_scene;
  QPoint m_last;
  int m_channel = 0; // -1: every channel
  int m_band = 0;    // the band whose level scale the points use
};
