#pragma once

#include "gui/montage/TTrackLayout.h"
#include "gui/viewbase/TAudioObjectWidget.h"

#include <memory>

class QLabel;
class QScrollBar;
class QSlider;
class QStatusBar;
class QToolButton;
class TMontage;
class TStatusBarLabel;
class TTrackArea;

// The document view of a montage in a file tab: the track header column
// and the track area side by side, a vertical strip with the track scroll
// bar and the track zoom buttons, a horizontal strip with the time scroll
// bar and the horizontal zoom, and a status bar with the mouse position and
// the cursor, range and zoom indicators. It keeps the scroll bars and the
// zoom controls in step with the track area and hands its visible range
// back to the montage when it closes. Main thread.
class TMontageView : public TAudioObjectWidget
{
  Q_OBJECT
public:
  TMontageView(QWidget* parent, TMontage* montage);
  ~TMontageView() override;

  // A new view of the montage, without a parent until a window takes it.
  static TMontageView* Create(TDocument* montage);

  TMontage* GetMontage() const { return m_montage; }
  TTrackArea* GetTrackArea() const { return m_trackArea; }
  TTrackLayout& GetTrackLayout() { return m_layout; }
  QStatusBar* GetStatusBar() const { return m_statusBar; }
  QLabel* PositionLabel() const { return m_positionLabel; }
  TStatusBarLabel* ZoomButton() const { return m_zoomButton; }

  // The track area's first real width: the range shown before, or the
  // whole montage.
  void FirstLayout();
  bool IsInitialized() const { return m_initialized; }

  // TView and TAudioObjectWidget.
  QIcon TabIcon() const override;
  bool ScrollIntoView(frame_t position, int mode) override;
  void MoveCursorByController(int direction, int unit, double amount) override;
  void Repaint() override;
  QWidget* EditPane(int index) const override;

public slots:
  void _GuiOnHorzZooming(int value);
  void _GuiOnHorzScrolling(int value);
  void _GuiOnVertScrolling(int value);
  void _ZoomTrackIn();
  void _ZoomTrackOut();
  void _ResetHorizontalZoom();
  void _UpdatedCursorPosition();
  void _UpdatedSceneZoomingX();
  void _ChangedMouseFramePosition(TTrackArea* area, frame_t frame, int track);

private:
  void BuildForm();
  void BuildStatusBar();
  // The scroll bars and zoom slider as the track area stands.
  void UpdateScrollBars();
  int ZoomSliderValue(double samplesPerPixel) const;
  double SamplesPerPixelOfSlider(int value) const;

  TMontage* m_montage;
  TTrackLayout m_layout;
  TTrackArea* m_trackArea = nullptr;
  QWidget* m_corner = nullptr;
  QWidget* m_trackHeader = nullptr;
  QScrollBar* m_vertScrollBar = nullptr;
  QScrollBar* m_horzScrollBar = nullptr;
  QSlider* m_horzZoom = nullptr;
  QToolButton* m_zoomTrackIn = nullptr;
  QToolButton* m_zoomTrackOut = nullptr;
  QStatusBar* m_statusBar = nullptr;
  QLabel* m_positionLabel = nullptr;
  TStatusBarLabel* m_cursorButton = nullptr;
  TStatusBarLabel* m_rangeButton = nullptr;
  TStatusBarLabel* m_zoomButton = nullptr;
  // Raised while the view sets its own controls, whose signals are then
  // not taken for the user's.
  int m_settingControls = 0;
  bool m_initialized = false;
};
