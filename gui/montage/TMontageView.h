#pragma once

#include "framework/appkit/TLogMap.h"
#include "gui/appkit/TScrollBar.h"
#include "gui/montage/TTrackButtons.h"
#include "gui/montage/TTrackLayout.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "model/montage/EMontageChange.h"
#include "model/montage/TMontageViewDelayedMemento.h"

#include <QTimer>

#include <memory>

class QHBoxLayout;
class QLabel;
class QMenu;
class QStatusBar;
class QtThumbWheel;
class QToolButton;
class TMontage;
class TStatusBarLabel;
class TOp_ApplyAudioMontageSnapshot;
class TTrackArea;
class TTrackHeaders;
class QVBoxLayout;

// The document view of a montage in a file tab: the track header column
// and the track area side by side, a vertical strip with the track scroll
// bar and the track zoom buttons, a horizontal strip with the time scroll
// bar and the horizontal zoom, and a status bar with the mouse position,
// the cursor, range, zoom and properties indicators and the master-section
// bypass button. Both scroll bars also resize what they show by the ends
// of their sliders. It keeps the scroll bars and the zoom controls in step
// with the track area and hands its visible range back to the montage when
// it closes. Main thread.
class TMontageView : public TAudioObjectWidget
{
  Q_OBJECT
public:
  TMontageView(QWidget* parent, TMontage* montage);
  ~TMontageView() override;

  // A new view of the montage, without a parent until a window takes it.
  static TMontageView* Create(TDocument* montage);
  // The view of the montage the montage signaler follows; null when none.
  static TMontageView* Active();

  TMontage* GetMontage() const { return m_montage; }
  TTrackArea* GetTrackArea() const { return m_trackArea; }
  TTrackHeaders* GetTrackHeaders() const { return m_trackHeader; }
  TTrackLayout& GetTrackLayout() { return m_layout; }
  const TTrackLayout& GetTrackLayout() const { return m_layout; }
  QStatusBar* GetStatusBar() const { return m_statusBar; }
  TScrollBar* HorizontalScrollBar() const { return m_horzScrollBar; }
  TScrollBar* VerticalScrollBar() const { return m_vertScrollBar; }
  QLabel* PositionLabel() const { return m_positionLabel; }
  TStatusBarLabel* CursorButton() const { return m_cursorButton; }
  TStatusBarLabel* ZoomButton() const { return m_zoomButton; }
  TStatusBarLabel* RangeButton() const { return m_rangeButton; }
  TStatusBarLabel* PropertiesButton() const { return m_propertiesButton; }
  const QList<QToolButton*>& SmallButtons() const { return m_smallButtons; }
  QToolButton* MasterSectionButton() const override { return m_bypassButton; }

  // A rich-text message at the left of the status bar, cut to end before
  // the mouse-position label; an empty text hides it.
  void ShowStatusMessage(const QString& text);
  QLabel* StatusMessageLabel() const { return m_statusMessage; }
  // The info line's text shown last, not rendered twice in a row.

  // The id of the marker the nudge commands move (0 none); the montage
  // may have deleted it since.
  qint32& NudgeMarker() { return m_nudgeMarker; }

  // Lays the track area out for a new width. Until the view is initialised
  // (and while the application starts up or restores its window layout)
  // the range shown stays and the zoom adapts; the first width shows the
  // remembered range. Afterwards the zoom and the left edge stay and the
  // width shows more or less time.
  void ApplyTrackAreaWidth(int width, bool mainArea);
  // Set once the track area had its first real width and the event loop
  // turned once after it.
  bool IsInitialized() const { return m_initialized; }
  // What the montage's last view showed, as the view took it over: the
  // visible frames, and the first visible track with the track count
  // (a count below 1: none kept).
  TFrameRange StoredRange() const { return m_memento.visibleFrames; }
  std::pair<int, int> RememberedTracks() const { return {m_memento.firstTrack, m_memento.trackCount}; }

  // While the view is the active one it follows the montage's
  // notifications of removed clips, the focused track and the montage's
  // properties.
  void SetNotificationsActive(bool active);
  bool AreNotificationsActive() const { return m_notificationsActive; }
  // Editing off: the tab spins, the status bar's messages go, and the
  // progress shows busy.
  void EnableEdit(bool enable) override;
  // The whole track area; scaled to the size when one is given.
  QPixmap GrabThumbnail(const QSize& size) override;
  // The shown range and tracks, as the montage keeps them.
  std::shared_ptr<TViewMemento> GrabMemento() const override;

  // The montage's vertical zoom factor, which its clips' waveforms show;
  // setting it moves the vertical wheel.
  float GetVerticalZoom() const;
  void SetVerticalZoom(float zoom);

  // The zoom wheels beside the scroll bars. The horizontal wheel's
  // positions run from the whole scrollable extent across the width (0) to
  // 32 pixels per sample, 30 positions per doubling; the vertical wheel's
  // from the factor 1 (0) to 2^20, 5 positions per doubling.
  QtThumbWheel* HorizontalZoomWheel() const { return m_horzZoom; }
  QtThumbWheel* VerticalZoomWheel() const { return m_vertZoom; }
  const TLogMap& HorizontalZoomMap() const { return m_horzZoomMap; }
  const TLogMap& VerticalZoomMap() const { return m_vertZoomMap; }
  static constexpr double kDeepestZoom = 1.0 / 32;
  static constexpr double kLargestLevelZoom = 1048576.0;
  // Sets the horizontal wheel's map and position for the width, the
  // scrollable extent and the zoom, without its value change being taken
  // for the user's.
  void UpdateHorizontalZoomWheel(int width, frame_t extent, double zoom);
  // One zoom step of the horizontal wheel in (or out), snapped to whole
  // samples per pixel or whole pixels per sample beyond the current zoom.
  void StepHorizontalZoomWheel(bool zoomIn);
  // Remote controller moves; mode 0 fine, 1 normal, 2 coarse.
  void RemoteZoomTimeLine(int mode, double amount);
  void RemoteZoomLevel(int mode, double amount);
  void RemoteScrollTime(int mode, double amount);

  // The view-update bracket: every change of what the view shows runs
  // inside one; brackets nest, and the outermost records at most one step
  // of the view's undo history, when the view state changed. closePending
  // first ends a step still open; im opens the intermediate form.
  void BeginUpdate(bool closePending = false, bool im = false);
  void EndUpdate();
  bool IsUpdating() const { return m_pendingStep != nullptr; }
  // A bracket for a scope; End() closes it early.
  class UpdateGuard
  {
  public:
    explicit UpdateGuard(TMontageView* view, bool closePending = false, bool im = false, bool skip = false);
    ~UpdateGuard() { End(); }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;
    void End();

  private:
    TMontageView* m_view;
    bool m_ended;
  };
  // Whether a snapshot of the view is being applied (the focus it moves is
  // no choice of the user's).
  bool IsApplyingSnapshot() const { return m_applyingSnapshot; }
  // While a snapshot is applied, brackets record nothing.
  class TApplyingSnapshot
  {
  public:
    explicit TApplyingSnapshot(TMontageView& view) : m_view(view), m_was(view.m_applyingSnapshot)
    {
      view.m_applyingSnapshot = true;
    }
    ~TApplyingSnapshot() { m_view.m_applyingSnapshot = m_was; }
    TApplyingSnapshot(const TApplyingSnapshot&) = delete;
    TApplyingSnapshot& operator=(const TApplyingSnapshot&) = delete;

  private:
    TMontageView& m_view;
    bool m_was;
  };

  // TView and TAudioObjectWidget.
  QIcon TabIcon() const override;
  bool ScrollIntoView(frame_t position, int mode) override;
  void PlaybackStateChanged() override;
  // How often the view looks at the playing position, and how many looks
  // without playback put the poll to sleep.
  static constexpr int kPlaybackPollMs = 40;
  static constexpr int kIdlePollsBeforeSleep = 50;
  // The playing position moves the playback cursor, and the view follows
  // it by the montages' scroll-on-play mode: a steady view stays, a
  // following view turns the page to a position that left it, a scrolling
  // view keeps the position in its middle.
  void FollowPlayback();
  bool IsFollowingPlayback() const { return m_playbackPoll.isActive(); }
  void MoveCursorByController(int direction, int unit, double amount) override;
  void Repaint() override;
  void RepaintCursor() override;
  QWidget* EditPane(int index) const override;
  // The first of the view's command families that has the command's slot,
  // else the view.
  QObject* CommandReceiver(const QByteArray& key) override;

signals:
  // The track area shows another time range (zoom or scroll).
  void SignalNewVisibleRange();
  // The view's own history took or gave back a step.
  void SignalNavigationEvent();

public slots:
  void _GuiOnHorzZooming(int index);
  void _GuiOnVertZooming(int index);
  void _ResetVerticalZoom();
  // position in pixels of the current zoom.
  void _GuiOnHorzScrolling(qint64 position);
  // position: the first visible track.
  void _GuiOnVertScrolling(qint64 position);
  // An end of the time scroll bar's slider dragged: fraction is the part
  // of the scrollable extent to show, the other end stays.
  void _GuiOnResizedRange(TScrollBar::EAbsolutePosition fixedEdge, double fraction);
  // The same on the track scroll bar: the part of the tracks to show.
  void _GuiOnResizedTrackNumber(TScrollBar::EAbsolutePosition fixedEdge, double fraction);
  void _ZoomTrackIn();
  void _ZoomTrackOut();
  void _ViewTrackUp();
  void _ViewTrackDown();
  void _ViewTrackUpDown();
  void _ViewTrackOnly();
  void _VewClipCentered0();
  void _VewClipCentered1();
  void _VewClipCentered2();
  void _ResetHorizontalZoom();
  // Drags the montage as a document, with a picture of the view.
  void _DragStart();
  void _UpdatedCursorPosition();
  void _UpdatedSelectionRange();
  void _UpdatedSceneZoomingX();
  // The channels and the rate: "Mono", "%1 ch" in multichannel mode, else
  // stereo.
  void _UpdatedAudioProperties();
  void _UseMasterSection();
  void _ChangedMouseFramePosition(TTrackArea* area, frame_t frame, int track);
  // The event loop turned once after the first real width: from now on
  // resizes keep the zoom.
  void _InitializationFullyDone();

protected:
  void OnOperationDone(qint64 operationId) override;
  void OnHistoryMoved() override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TMontageViewDelayedMemento CurrentMemento() const;
  void BuildForm();
  void BuildStatusBar();
  void BuildBypassButton(QWidget* parent);
  // Runs a command slot of the view's families at once (no registry).
  void RunIndicatorCommand(const char* slot);
  void ConnectScrollBars();
  // Notifications on while the view is the active one.
  void FollowNotificationsWhileActive();
  void FollowMontageChange(EMontageChange change);
  // The small buttons' icons tinted for the strips, the corner's colour.
  void ApplyStripStyle();
  // The clip under the cursor on the focused track becomes the active one.
  void RefindFocusedClip();
  // The scroll bars and zoom wheel as the track area stands.
  void UpdateScrollBars();
  // Shows count tracks from first, the focused track among them.
  void ShowTracks(int first, int count);
  // The selected clips (else the active clip) with a margin of the percent
  // of their length on each side.
  void ShowClipsCentered(int percent);
  void BuildTrackButtons(QVBoxLayout& verticalStrip, QHBoxLayout& horizontalStrip);
  void BuildZoomWheels();
  // The zoom applied about the edit cursor when it shows, else about the
  // middle of the area.
  void ZoomAboutCursor(double samplesPerPixel);

  TMontage* m_montage;
  TTrackLayout m_layout;
  TTrackArea* m_trackArea = nullptr;
  QWidget* m_corner = nullptr;
  TTrackHeaders* m_trackHeader = nullptr;
  QVBoxLayout* m_verticalStrip = nullptr;
  QHBoxLayout* m_horizontalStrip = nullptr;
  TScrollBar* m_vertScrollBar = nullptr;
  TScrollBar* m_horzScrollBar = nullptr;
  QtThumbWheel* m_horzZoom = nullptr;
  QtThumbWheel* m_vertZoom = nullptr;
  TLogMap m_horzZoomMap;
  TLogMap m_vertZoomMap;
  TTrackButtons m_trackButtons;
  // The nine small buttons of the two strips.
  QList<QToolButton*> m_smallButtons;
  QStatusBar* m_statusBar = nullptr;
  QLabel* m_positionLabel = nullptr;
  QLabel* m_statusMessage = nullptr;
  TStatusBarLabel* m_cursorButton = nullptr;
  TStatusBarLabel* m_rangeButton = nullptr;
  TStatusBarLabel* m_zoomButton = nullptr;
  TStatusBarLabel* m_propertiesButton = nullptr;
  QToolButton* m_bypassButton = nullptr;
  // Raised while the view sets its own controls, whose signals are then
  // not taken for the user's.
  int m_settingControls = 0;
  int m_settingWheel = 0;
  // The range shown when the current drag of a time slider's end began:
  // its other end stays there for the whole drag.
  TFrameRange m_resizedRange;
  int m_resizeGesture = 0;
  bool m_initialized = false;
  int m_lastLaidOutWidth = -1;
  bool m_notificationsActive = false;
  // Ended first when the view goes: its bases tell the manager of it.
  QMetaObject::Connection m_activeViewWatch;
  QMetaObject::Connection m_changesWatch;
  // What the view shows first, and what it leaves to the montage.
  TMontageViewDelayedMemento m_memento;
  int m_updateNesting = 0;
  std::unique_ptr<TOp_ApplyAudioMontageSnapshot> m_pendingStep;
  bool m_applyingSnapshot = false;
  QTimer m_playbackPoll;
  int m_idlePolls = 0;
  QList<QObject*> m_commandFamilies;
  qint32 m_nudgeMarker = 0;
};
