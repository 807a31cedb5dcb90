#pragma once

#include "framework/runtime/TAppSignals.h"
#include "gui/viewbase/TAudioObjectWidget.h"
#include "gui/waveview/TWaveViewMemento.h"
#include "gui/waveview/WaveViewForm.h"
#include "gui/widgets/ITimeRulerFormatSource.h"
#include "model/document/WaveDocumentHooks.h"

#include <QList>
#include <QTimer>

#include <utility>

class QLabel;
class QToolButton;
class TStatusBarLabel;
class TStatusIndicatorRow;
class TWave;
class TTabGroup;
class TWaveScene;
class TWaveStyle;

// The view of an audio-file document in a file tab: the secondary control
// (usually an overview) above the main control in a splitter, over a status
// bar with the mouse-position, cursor, range, key, zoom and properties
// indicators and the master-section bypass button. It chooses the display
// style of each control, keeps the editor's mouse tool and the
// synchronisation of its two controls, saves and restores its layout in a
// memento, follows playback and answers the document's view messages.
// Main thread.
class TWaveView : public TAudioObjectWidget, public Ui::WaveView, public ITimeRulerFormatSource
{
  Q_OBJECT
public:
  // Mouse tools.
  enum ETool
  {
    kToolTimeSelection = 0,
    kToolPlay = 1,
    kToolZoom = 2,
    kToolPen = 3
  };
  // View messages of the document.
  enum EMessage
  {
    kMessageRepaintAll = 0,
    kMessageRepaintLeft = 1000,
    kMessageRepaintRight = 1001,
    kMessageRepaintChannels = 1002,
    kMessageHideCursor = 1003,
    kMessageShowCursor = 1004,
    kMessageTrackPlayback = 1005,
    kMessageStopTracking = 1006,
    kMessageRepaint = 1007
  };
  // How often the view looks at the published playback position.
  static constexpr int kPlaybackPollMs = 40;
  // Two seconds without playback and the poll sleeps.
  static constexpr int kIdlePollsBeforeSleep = 50;

  TWaveView(QWidget* parent, TWave* document, const TWaveViewMemento* memento = nullptr);
  ~TWaveView() override;

  TWave* GetWave() const { return m_document; }
  TWaveControl* GetMainControl() const { return m_mainWaveControl; }
  TWaveControl* GetSecondaryControl() const { return m_topWaveControl; }
  TWaveScene* GetMainScene() const;
  TWaveScene* GetSecondaryScene() const;
  // The status bar's indicators are made right after the view's first
  // paint (or here, when asked for before it).
  QLabel* PositionLabel() { return Made(m_positionLabel); }
  TStatusBarLabel* CursorButton() { return Made(m_cursorButton); }
  TStatusBarLabel* RangeButton() { return Made(m_rangeButton); }
  TStatusBarLabel* ZoomButton() { return Made(m_zoomButton); }
  TStatusBarLabel* PropertiesButton() { return Made(m_propertiesButton); }
  TStatusBarLabel* KeyButton() { return Made(m_keyButton); }

  bool IsSynchronised() const { return m_synchronised; }
  void SetSynchronised(bool on, TWaveControl* from);
  void SetTool(int tool);
  int GetTool() const { return m_temporaryTool != -1 ? m_temporaryTool : m_tool; }
  void SetTemporaryTool(int tool);
  int GetEffectiveTool(bool mainControl) const;

  std::shared_ptr<TWaveViewMemento> GetMemento() const;
  void RestoreLayout(const TWaveViewMemento& memento);
  std::shared_ptr<TViewMemento> GrabMemento() const override { return GetMemento(); }

  // TView and TAudioObjectWidget.
  QIcon TabIcon() const override;
  void OnUpdate(int code, qint64 first, qint64 last, bool flag) override;
  bool OnViewMessage(int type, qint64 a, qint64 b);
  void EnableEdit(bool enable) override;
  void PlaybackStateChanged() override;
  QPixmap GrabThumbnail(const QSize& size) override;
  bool ScrollIntoView(frame_t position, int mode) override;
  void MoveCursorByController(int direction, int unit, double amount) override;
  void Repaint() override;
  void RepaintCursor() override;
  void SetPlaybackHints(const TPlaybackHints& hints, int parts) override;
  // Null until the status bar is made: the indicator is set when it is.
  QToolButton* MasterSectionButton() const override { return m_bypassButton; }
  void SuspendPainting(bool on);
  // While painting is suspended, overview drags do not move the main view live.
  bool IsPaintingSuspended() const { return m_paintingSuspended; }
  QStatusBar* GetStatusBar() const { return m_statusBar; }
  // 0 the main control, 1 the secondary one.
  QWidget* EditPane(int index) const override;
  QObject* EditPaneReceiver(int index, const QByteArray& key) const override;
  const TTimeFormat* RulerTimeFormat() const override;
  // Where the main control stood when playback started (-1 none), and the
  // moves after playback stopped.
  frame_t GetStoredViewPosition() const { return m_storedViewPosition; }
  void SetStoredViewPosition(frame_t position) { m_storedViewPosition = position; }
  void ScrollToViewPosition(frame_t position);
  // Centres the view on the document's current position.
  void CentreOnCurrentPosition();

public slots:
  void _UpdatedMainControlXZoom();
  void _SelectStyle();
  void _UpdatedWaveStyle(TAppSignals::EStyleChange change);
  void _ChangedMouseFramePosition(TWaveScene* scene, frame_t iFrame, int y);
  void _UpdatedCursorPosition();
  void _UpdatedSelectionRange();
  void _UpdatedAudioProperties();
  void _UpdatedSceneZoomingX();
  void _UpdatedMusicKey();
  void _UseMasterSection();
  void _OperationDone(QString mess, int recommendedReadTimeAsMs, int nElapsedSeconds);
  void _DragStart();
  void _UserResizedSplitter();
  // The sequencer handed a file over or took it back: the tab's icon may change.
  void _SequencerFileChanged();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The tab group the view's tab is in and the tab's index; null when the
  // view is in no tab group.
  // Makes the status bar's indicators and buttons once; the view's first
  // frame shows the bar empty, at its fixed height, so the panes paint first.
  void BuildStatusBar();
  // The indicators that editing turned off hides (those made so far).
  void ShowIndicators(bool show);
  template <typename T> T* Made(T* const& indicator)
  {
    BuildStatusBar();
    return indicator;
  }
  void FollowPlayback();
  // Gives each control the style its condition picks for the document, and
  // each level ruler the width it asks for; true when a style changed.
  bool ChooseStyles();

  TWave* m_document;
  bool m_synchronised = false;
  bool m_statusBarBuilt = false;
  QLabel* m_positionLabel = nullptr;
  TStatusBarLabel* m_cursorButton = nullptr;
  TStatusBarLabel* m_rangeButton = nullptr;
  TStatusBarLabel* m_keyButton = nullptr;
  TStatusBarLabel* m_zoomButton = nullptr;
  TStatusBarLabel* m_propertiesButton = nullptr;
  // The permanent row that holds the indicators and fits them to the width.
  TStatusIndicatorRow* m_indicatorRow = nullptr;
  QToolButton* m_bypassButton = nullptr;
  int m_tool = 0;
  int m_temporaryTool = -1;
  bool m_paintingSuspended = false;
  QList<int> m_splitterSizes;
  QTimer m_playbackPoll;
  bool m_tracking = false;
  // Polls in a row that found the document not playing.
  int m_idlePolls = 0;
  frame_t m_storedViewPosition = -1;
};

// Refreshes the four tool commands of the main window, unless the program
// is shutting down; the other form does one command.
void UpdateWaveToolActions();
void UpdateMappedWaveAction(const char* command);
// The channel display of the main control of the document's current view
// (0 left/right, 1 mid/side); 0 without an audio-file view.
int GetWaveDisplayType(const TWave* document);
// The time-format code of the main scene of the document's current view, or 0.
int GetWaveTimeFormatCode(const TWave* document);
// The document's first view when it is an audio-file view; null otherwise.
TWaveView* GetFirstWaveView(const TWave& document);
