#pragma once

#include "gui/montage/TMagneticAction.h"
#include "gui/montage/TMontageMouseAction.h"

#include <QElapsedTimer>
#include <QRect>

#include <memory>
#include <vector>

class QRubberBand;
class TClip;

// Dragging the edit cursor, snapping to magnets of the first row first.
class TMontageCursorMouseAction : public TMontageMouseAction
{
public:
  TMontageCursorMouseAction(TTrackArea* area, QPoint press);
  ~TMontageCursorMouseAction() override;
  void OnMove() override;
  int OnEnd() override;

private:
  TMagneticAction m_magnetic;
  bool m_overrideCursor = true;
};

// Dragging the view along the time axis (the middle button, the marker
// band); a double click on a marker's label renames the marker.
class TSlideDisplayAction : public TMontageMouseAction
{
public:
  TSlideDisplayAction(TTrackArea* area, QPoint press, int marker);
  void OnMove() override;
  int OnEnd() override;

private:
  frame_t m_startAtPress;
  int m_marker; // -1: no marker label
};

// A double click on a folded track unfolds it.
class TUnfoldTrackAction : public TMouseAction
{
public:
  TUnfoldTrackAction(TTrackArea* area, QPoint press, int track);
  void OnStart() override;
  int OnEnd() override { return ClickCount() >= 1 ? 1 : 0; }

private:
  TTrackArea* m_area;
  int m_track;
};

// A double click near the cursor line splits the clip there.
class TCutClipAction : public TMouseAction
{
public:
  TCutClipAction(TTrackArea* area, QPoint press, TClip& clip);
  void OnStart() override;
  int OnEnd() override { return ClickCount() >= 1 ? 1 : 0; }

private:
  TTrackArea* m_area;
  TClip& m_clip;
  frame_t m_position;
};

// Selecting the clips a rubber band touches (Ctrl adds to the selection).
class TClipRubberAction : public TMontageMouseAction
{
public:
  TClipRubberAction(TTrackArea* area, QPoint press);
  ~TClipRubberAction() override;
  void OnStart() override;
  void OnMove() override;
  int OnEnd() override;

private:
  std::vector<std::pair<TClip*, bool>> m_selectedAtPress;
  QRubberBand* m_band = nullptr;
};

// The one-shot zoom tool (or Ctrl on an empty place): the rectangle drawn
// becomes the view's time range and tracks; the tool disarms itself.
class TRubberZoomAction : public TMontageMouseAction
{
public:
  TRubberZoomAction(TTrackArea* area, QPoint press);
  ~TRubberZoomAction() override;
  void OnMove() override;
  int OnEnd() override;

  // A rectangle at most this high zooms nothing.
  static constexpr int kMinimumHeight = 10;

private:
  QRect m_rect;
  QRubberBand* m_band = nullptr;
};

// Sliding the audio inside a clip: the window stays, the source range moves.
class TSlideSourceAction : public TMontageMouseAction
{
public:
  TSlideSourceAction(TTrackArea* area, QPoint press, TClip& clip);
  void OnMove() override;
  int OnEnd() override;

private:
  TClip& m_clip;
  TFrameRange m_sourceAtPress;
  frame_t m_fadeIn, m_fadeOut;
  TFrameRange m_fadeReference;
  frame_t m_applied = -1;
};

// The clip's name field: a double click renames the clip; holding the
// left button for the double-click interval, or a right press, opens the
// clip's effects menu.
class TNameFieldAction : public TMontageMouseAction
{
public:
  TNameFieldAction(TTrackArea* area, QPoint press, TClip& clip, bool rightButton);
  void OnStart() override;
  void OnTimer() override;
  void OnStartDrag() override;
  int OnEnd() override;

private:
  void OpenEffectsMenu();

  TClip& m_clip;
  bool m_rightButton;
  bool m_menuShown = false;
  QElapsedTimer m_held;
};
