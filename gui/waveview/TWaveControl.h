#pragma once

#include "foundation/core/TChiefOperator.h"
#include "framework/appkit/TLogMap.h"
#include "framework/appkit/TMouseWheelFilter.h"
#include "gui/waveview/TWaveControlSnapshot.h"
#include "gui/waveview/WaveControlForm.h"
#include "model/audio/AudioTypes.h"

#include <QVariant>
#include <QWidget>

#include <memory>

class TActionRegistry;
class TMenu;
class TOp_ApplyWaveControlSnapshot;
class TViewZoom;
class TWave;
class TWaveCommandFamilies;
class TWaveColorScheme;
class TWaveView;

// What a view memento keeps of one wave control: its scene's state ("wsm").
class TWaveControlMemento
{
public:
  void WriteState(TTaggedOutputStream& stream, const char* section) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section);
  TWaveSceneState m_sceneState;
};

// One editing pane of an audio-file view: a scene framed by the level ruler,
// the vertical scroll bar and zoom wheel, and a bottom bar with the
// horizontal scroll bar and zoom wheel. It owns what its scene shows as far
// as the bars and wheels go, records every change of what is shown as a
// navigation step on its own undo history (the main control only), and owns
// the families of the editor's commands that run on it. Every view has a
// main and a secondary (overview) control over one document. Main thread.
class TWaveControl : public QWidget, public Ui::WaveControl, public TChiefOperator
{
  Q_OBJECT
public:
  explicit TWaveControl(QWidget* parent = nullptr);
  ~TWaveControl() override;

  void Attach(TWaveView* view, TWave* document, int isSecondary, const TWaveSceneState* state);
  // Makes the display-type tab bar and the small buttons beside it, hidden,
  // with the control's state (none of them is shown while the waveform is
  // the only display, so a control is built without them).
  void MakeBarButtons();

  TWave* GetDocument() const { return m_document; }
  TWaveView* GetView() const { return m_view; }
  TWaveScene* GetScene() const { return m_scene; }
  TLevelRuler* GetLevelRuler() const { return m_levelRuler; }
  TScrollBar* GetVertScrollBar() const { return m_vertScrollBar; }
  TScrollBar* GetHorzScrollBar() const { return m_horzScrollBar; }
  QtThumbWheel* GetVertZoomWheel() const { return m_vertZoom; }
  QtThumbWheel* GetHorzZoomWheel() const { return m_horzZoom; }
  bool IsSecondary() const { return m_isSecondary != 0; }
  bool IsInitializationDone() const { return m_initializationDone; }
  int GetChannelDisplay() const { return m_channelDisplay; }
  // 0 left and right, 1 Mid/Side: how the channels are shown and edited.
  // The main control tells its document, which refuses a paste into one
  // channel of the Mid/Side display of its current view.
  void SetChannelDisplay(int display);
  TWaveControl* GetPartnerControl() const;
  TWaveControl* GetSyncPartner() const { return m_syncPartner; }
  const TWaveColorScheme& GetColorScheme() const;
  int GetStyleIndex() const { return m_styleIndex; }
  void SetStyleIndex(int index) { m_styleIndex = index; }
  bool IsCursorVisible() const;
  int GetMouseTool() const;
  virtual QString FormatPosition(frame_t position) const;
  virtual QString FormatLength(frame_t length) const;
  bool GetTimeFormat(TTimeFormat& format) const;
  void GetSceneState(TWaveControlMemento& memento) const;
  void RepaintScene(bool skip = false);
  void UpdateSceneIfUncovered();
  void OnWaveStyleChanged() {}
  void EnableAutoScroll(bool tall);
  void DisableAutoScroll();

  // Navigation steps.
  void BeginNavigation(bool closePending, bool intermediate);
  void EndNavigation();
  bool IsApplyingSnapshot() const { return m_applyingSnapshot; }
  bool HasPendingNavigation() const { return m_pendingNavigation != nullptr; }
  // Shows the snapshot's parts of the mask (2 selection, 4 cursor, 8
  // visible range) without recording a step.
  void ApplySnapshot(const TWaveControlSnapshot& snapshot, int mask);
  const TWaveControlSnapshot& GetAttachSnapshot() const { return m_attachSnapshot; }

  // Scrolling and zoom.
  frame_t GetScrollableLength(bool opening) const;
  void ApplyVisibleRange(const TFrameRange& range, int width, bool fit);
  void SetVisibleRange(const TFrameRange& range, int marginPercent, bool onlyIfOutside, bool separateStep);
  void ShowRange(frame_t start, frame_t end, int fillPercent);
  frame_t ScrollToPosition(frame_t first, bool withGuard);
  frame_t ScrollToPixel(qint64 pixel, bool withGuard);
  void ScrollToPositionClamped(frame_t position, bool repaintNow);
  frame_t EnsurePositionVisible(frame_t position, bool force);
  bool ScrollIntoView(frame_t position, int mode);
  void CentrePosition(frame_t position) { ScrollIntoView(position, -1); }
  void CentrePlaybackPosition();
  void MoveCursorByPixels(int pixels, bool centre);
  frame_t PixelsToSamples(qint64 pixels) const;
  bool ZoomAround(frame_t anchor, qint64 anchorPixel, bool centre, bool rebuildWheel, double samplesPerPixel);
  void SetHorizontalZoom(double samplesPerPixel);
  void UpdateHorzZoomWheel(int width, frame_t scrollableLength, double samplesPerPixel);
  void UpdateHorzScrollBar();
  void UpdateVertScrollBar(const TScrollBar::TMetrics* saved, double zoom);
  void OptimizeVerticalZoom();
  void SetSyncPartner(TWaveControl* partner);
  void PushRangeToPartner();
  void TakeRangeFrom(const TFrameRange& range, const TViewZoom& zoom);
  void StepHorizontalZoom(int mode, double amount);
  void StepScroll(int mode, double amount);
  void StepVerticalScroll(int mode, double amount);
  void StepVerticalZoom(int mode, double amount);

  void OnSceneResized(int width);
  const TLogMap& HorzZoomMap() const { return m_horzZoomMap; }
  const TLogMap& VertZoomMap() const { return m_vertZoomMap; }

  // The object that runs the command of the key in this pane: the family
  // of the control's commands that has its slot, else the control itself.
  QObject* CommandReceiver(const QByteArray& key);
  TWaveCommandFamilies& Commands() const { return *m_commands; }

signals:
  void SignalNavigationEvent();

public slots:
  void _OnNewAudioObjectSize();
  void _NewCursorPosition();
  void _InitializationFullyDone();
  void _NewDisplayType(int type);
  void _ViewSettings();
  void _SyncViews(bool on);
  void _ResetVerticalOffset();
  void _ResetVerticalZoom();
  void _ResetHorizontalZoom();
  void _GuiOnHorzZooming(int index);
  void _GuiOnVertZooming(int index);
  void _GuiOnHorzScrolling(qint64 position);
  void _GuiOnVertScrolling(qint64 position);
  void _GuiOnResizedRange(TScrollBar::EAbsolutePosition fixedEdge, double fraction);
  void _ActNavigateBackwards(const TActionRegistry* ar);
  void _ActNavigateForwards(const TActionRegistry* ar);
  void _ActWaveNudgeLeft(const TActionRegistry* ar);
  void _ActWaveNudgeRight(const TActionRegistry* ar);
  void _ActWaveToolTimeSelection(const TActionRegistry* ar);
  void _ActWaveToolPlay(const TActionRegistry* ar);
  void _ActWaveToolZoom(const TActionRegistry* ar);
  void _ActWaveToolPen(const TActionRegistry* ar);
  void _ActWaveToolSpectrumSelection(const TActionRegistry* ar);
  void _WaveZoomMenu();
  void _ActMoveCursorLeftOnePointSel(const TActionRegistry* ar);
  void _ActMoveCursorRightOnePointSel(const TActionRegistry* ar);
  void _ActMoveCursorLeftBigStepSel(const TActionRegistry* ar);
  void _ActMoveCursorRightBigStepSel(const TActionRegistry* ar);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void SubmitStep(std::unique_ptr<TOp_ApplyWaveControlSnapshot> step);
  void SetVerticalZoomAndFollow(double zoom, bool moveWheel);
  void SelectTool(const TActionRegistry* ar, int tool);
  void StepSelectionCommand(const TActionRegistry* ar, int pixels);

  TWave* m_document = nullptr;
  TLogMap m_horzZoomMap;
  TLogMap m_vertZoomMap;
  TWaveView* m_view = nullptr;
  TWaveControl* m_syncPartner = nullptr;
  TMouseWheelFilter m_wheelFilter{0};
  int m_styleIndex = 0;
  bool m_applyingSnapshot = false;
  bool m_initializationDone = false;
  int m_lastSceneWidth = -1;
  TOp_ApplyWaveControlSnapshot* m_pendingNavigation = nullptr;
  int m_pendingNesting = 0;
  int m_isSecondary = 0;
  int m_updatingHorzZoom = 0;
  int m_updatingHorzScroll = 0;
  int m_inWheelEvent = 0;
  TWaveControlSnapshot m_attachSnapshot;
  int m_channelDisplay = 0;
  std::unique_ptr<TWaveCommandFamilies> m_commands;
};

// Raises a re-entrancy counter for its lifetime, on every way out.
class TScopedCounter
{
public:
  explicit TScopedCounter(int& counter) : m_counter(counter) { ++m_counter; }
  ~TScopedCounter() { --m_counter; }
  TScopedCounter(const TScopedCounter&) = delete;
  TScopedCounter& operator=(const TScopedCounter&) = delete;

private:
  int& m_counter;
};

// Gathers the view changes made while it lives into one navigation step.
class TWaveControlUpdateGuard
{
public:
  TWaveControlUpdateGuard(TWaveControl* control, bool closePending, bool intermediate, bool skip = false);
  ~TWaveControlUpdateGuard();
  TWaveControlUpdateGuard(const TWaveControlUpdateGuard&) = delete;
  TWaveControlUpdateGuard& operator=(const TWaveControlUpdateGuard&) = delete;

private:
  TWaveControl* m_control;
};

// The "Audio Selection" context menu of the control (built, and run at the
// mouse).
std::unique_ptr<TMenu> BuildAudioSelectionMenu(TWaveControl* control);
void ExecAudioSelectionMenu(TWaveControl* control);

// Inserts all of the source into the document of the control at its start
// (where 0), end (1) or cursor (2), selected, with a Temporary marker where
// it begins (not at 0), as one undo step "Insert Audio File"; the control
// centres the position. False when declined or failed (shown).
bool InsertAudioDocument(TWaveControl& control, TWave& source, int where);
// The same for the active audio-file view; a source without a view is
// closed afterwards. The ribbon's insert menus call it with a picked file.
void InsertPickedAudioFile(TWave& source, int where);

// The main control of the document's current view, when that is an
// audio-file view.
TWaveControl* GetActiveWaveControl(const TWave* document);

// The remote control's cursor steps: unit 0 counts screen points, 1 big
// steps, 2 ten big steps; direction 2 moves left, any other right.
void MoveCursorBySteps(TWaveControl* control, int direction, int unit, double amount);
