#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>

#include <memory>

class IAutoReplayScope;
class TWaveScene;

// Shift and Control held inside the selection: dragging shifts the selected
// range along the file, keeping its length; an edge in view snaps to the
// magnets of its kind. While a loop plays the selection it follows the
// shifted range; the transport may replay it ("Auto Replay While Editing").
class TShiftWaveSelection : public TMouseAction
{
public:
  TShiftWaveSelection(TWaveScene* scene, QPoint press);
  ~TShiftWaveSelection() override;

  void OnStartDrag() override;
  void OnMove() override;
  int OnEnd() override;

  // The range moved by delta samples, kept inside [0, length - 1] with its
  // length (a range longer than the file starts at 0).
  static TFrameRange Shifted(const TFrameRange& range, frame_t delta, frame_t length);

private:
  QPointer<TWaveScene> m_scene;
  TFrameRange m_pressSelection;
  frame_t m_pressed;
  TScrollOnPlaySuspension m_noFollow;
  std::unique_ptr<IAutoReplayScope> m_replayScope;
};
