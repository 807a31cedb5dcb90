#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/waveview/TWaveMagneticAction.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioTypes.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>

#include <memory>

class IAutoReplayScope;
class QRubberBand;
class TWave;
class TWaveScene;

// Selecting audio with the mouse in a wave scene. In selection mode (0) a
// click places the edit cursor, a drag selects from the press point, a
// press on a selection edge moves that edge, Shift extends the selection, a
// double click selects between two markers and a triple click the whole
// file. In zoom mode (2) a drag spans a band that the main control zooms
// to, and on the overview the range indicator is moved or resized.
class TSelectWaveRangeAction : public TMouseAction
{
public:
  enum EMode
  {
    kSelect = 0,
    kZoom = 2
  };
  // mode -1: the active tool's mode.
  TSelectWaveRangeAction(TWaveScene* scene, QPoint press, int hitFlags, bool keyboardCreated, int mode);
  ~TSelectWaveRangeAction() override;

  void OnStart() override;
  void OnStartDrag() override;
  void OnMove() override;
  int OnEnd() override;

private:
  void MoveSelection();
  void MoveZoomBand();
  void ApplyZoomBand();
  void ShowBand(bool shown);
  TWaveScene* Scene() const { return m_scene.data(); }

  QPointer<TWaveScene> m_scene;
  int m_flags;
  int m_mode;
  bool m_keyboardCreated;
  bool m_hadSelection = false;
  frame_t m_anchor = 0;
  bool m_extendsLeft = false;
  int m_grabOffset = 0;
  bool m_markerRange = false;
  TFrameRange m_firstRange;
  QRect m_pressRect; // the overview's range indicator at the press
  TFrameRange m_mainRangeAtPress;
  QRect m_zoomBand; // columns [left, right) and rows of the zoom band
  bool m_bandVisible = false;
  bool m_bandApplied = false;
  std::unique_ptr<QRubberBand> m_rubberBand;
  TFrameRange m_selectionAtPress;
  QElapsedTimer m_pressTime;
  TScrollOnPlaySuspension m_noFollow;
  TWaveMagneticAction m_magnetic;
  std::unique_ptr<IAutoReplayScope> m_replayScope;
};
