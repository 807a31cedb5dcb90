#pragma once

#include "foundation/core/TChiefOperator.h"
#include "foundation/core/TEventPublisher.h"
#include "foundation/core/TEventSubscriber.h"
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
class TWaveColorScheme;
class TWaveView;
enum class EWaveToolDialog;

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
// navigation step on its own undo history (the main control only), and is
// where the editor's commands run. Every view has a main and a secondary
// (overview) control over one document. Main thread.
class TWaveControl : public QWidget,
                     public Ui::WaveControl,
                     public TEventPublisher,
                     public TEventSubscriber,
                     public TChiefOperator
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

signals:
  void SignalNavigationEvent();

public slots:
  // The marker commands (TWaveControlMarkerCommands.cpp).
  void _ActInsertGenericMarker(const TActionRegistry* ar);
  void _ActInsertGenericMarkerEx(const TActionRegistry* ar);
  void _ActInsertLoopStartMarker(const TActionRegistry* ar);
  void _ActInsertLoopEndMarker(const TActionRegistry* ar);
  void _ActInsertRegionStartMarker(const TActionRegistry* ar);
  void _ActInsertRegionEndMarker(const TActionRegistry* ar);
  void _ActCreateLoopFromSelection(const TActionRegistry* ar);
  void _ActCreateGenericRegionFromSelection(const TActionRegistry* ar);
  void _ActDeleteSelectedMarkers(const TActionRegistry* ar);
  void _ActSelectedAllMarkers(const TActionRegistry* ar);
  void _ActSelectMarkersInTimeRange(const TActionRegistry* ar);
  void _ActInvertMarkerSelection(const TActionRegistry* ar);
  void _ActDeselectMarkers(const TActionRegistry* ar);
  void _ActLockMarker(const TActionRegistry* ar);
  void _ActMarkerNaming(const TActionRegistry* ar);
  void _ActFilterGenericMarker(const TActionRegistry* ar);
  void _ActFilterLoopMarkers(const TActionRegistry* ar);
  void _ActFilterRegionMarkers(const TActionRegistry* ar);

public slots:
  // The ruler, tool, processing and file commands (TWaveControlRulerCommands.cpp,
  // TWaveControlProcessingCommands.cpp, TWaveControlFileCommands.cpp).
  void _ActTimeRulerTimeCode(const TActionRegistry* ar);
  void _ActTimeRulerClock(const TActionRegistry* ar);
  void _ActTimeRulerSamples(const TActionRegistry* ar);
  void _ActTimeRulerMeter(const TActionRegistry* ar);
  void _ActTimeRulerFileSize(const TActionRegistry* ar);
  void _ActTimeRulerFormat(const TActionRegistry* ar);
  void _ActTimeRulerSaveDef(const TActionRegistry* ar);
  void _ActTimeRulerTimeCode2(const TActionRegistry* ar);
  void _ActTimeRulerClock2(const TActionRegistry* ar);
  void _ActTimeRulerSamples2(const TActionRegistry* ar);
  void _ActTimeRulerMeter2(const TActionRegistry* ar);
  void _ActTimeRulerFileSize2(const TActionRegistry* ar);
  void _ActTimeRulerFormat2(const TActionRegistry* ar);
  void _ActTimeRulerSaveDef2(const TActionRegistry* ar);
  void _ActTimeRulerOffset0(const TActionRegistry* ar);
  void _ActTimeRulerOffsetBwf(const TActionRegistry* ar);
  void _ActTimeRulerOffsetCursor(const TActionRegistry* ar);
  void _ActLevelRulerDB(const TActionRegistry* ar);
  void _ActLevelRulerPercent(const TActionRegistry* ar);
  void _ActLevelRulerNorm(const TActionRegistry* ar);
  void _ActLevelRuler16bit(const TActionRegistry* ar);
  void _ActLevelRuler24bit(const TActionRegistry* ar);
  void _ActLevelRulerSaveDef(const TActionRegistry* ar);
  void _ActLevelRulerDB2(const TActionRegistry* ar);
  void _ActLevelRulerPercent2(const TActionRegistry* ar);
  void _ActLevelRulerNorm2(const TActionRegistry* ar);
  void _ActLevelRuler16bit2(const TActionRegistry* ar);
  void _ActLevelRuler24bit2(const TActionRegistry* ar);
  void _ActLevelRulerSaveDef2(const TActionRegistry* ar);
  void _ActInvertPhase(const TActionRegistry* ar);
  void _ActReverseWave(const TActionRegistry* ar);
  void _ActEliminateDcOffset(const TActionRegistry* ar);
  void _ActGain(const TActionRegistry* ar);
  void _ActNormalizer(const TActionRegistry* ar);
  void _ActWaveLevelEnvelope(const TActionRegistry* ar);
  void _ActPitchBend(const TActionRegistry* ar);
  void _ActTimeStretching(const TActionRegistry* ar);
  void _ActPitchCorrection(const TActionRegistry* ar);
  void _ActWaveformRestorer(const TActionRegistry* ar);
  void _ActSilence(const TActionRegistry* ar);
  void _ActConvertSampleRate(const TActionRegistry* ar);
  void _ActPitchQuantize(const TActionRegistry* ar);
  void _ActCorrectSamples(const TActionRegistry* ar);
  void _ActApplySpecificCorrection2(const TActionRegistry* ar);
  void _ActApplySpecificCorrection2(const TActionRegistry* ar, QVariant variant);
  void _ActGlobalAnalysis(const TActionRegistry* ar);
  void _ActSpectrum3D(const TActionRegistry* ar);
  void _ActLoudnessDistribution(const TActionRegistry* ar);
  void _ActRebuildPeakDisplay(const TActionRegistry* ar);
  void _ActPlayThoughMasterSection(const TActionRegistry* ar);
  void _ActXFadeLooper(const TActionRegistry* ar);
  void _ActLoopToneEq(const TActionRegistry* ar);
  void _ActWaveLeftChannelCopy(const TActionRegistry* ar);
  void _ActWaveRightChannelCopy(const TActionRegistry* ar);
  void _ActWaveEmptyCopy(const TActionRegistry* ar);
  void _ActWaveCopyAsIs(const TActionRegistry* ar);
  void _ActWaveCopyToStereo(const TActionRegistry* ar);
  void _ActWaveCopyToMono(const TActionRegistry* ar);
  void _ActWaveCopyToMonoAlt(const TActionRegistry* ar);
  void _ActSaveSelection(const TActionRegistry* ar);
  void _ActSaveLeftChannel(const TActionRegistry* ar);
  void _ActSaveRightChannel(const TActionRegistry* ar);
  void _ActCreateAudioMontageFromWave(const TActionRegistry* ar);
  void _ActCreatePodcastFromWave(const TActionRegistry* ar);
  void _ActUploadToSoundCloud(const TActionRegistry* ar);
  void _ActTriggerSequencerEventUpdate(const TActionRegistry* ar);
  void _ActEditSequencerProjectFromRenderedWave(const TActionRegistry* ar);
  // Opens the project the file was rendered from in the named sequencer
  // application (the transport bar's choice); empty: the link's own.
  void _EditSequencerProjectFromRenderedWave(const QString& application);

public slots:
  // The zoom, scrolling and view-history commands (TWaveControlZoomCommands.cpp).
  void _ActNavigateBackwards2(const TActionRegistry* ar);
  void _ActNavigateBackwards3(const TActionRegistry* ar);
  void _ActNavigateForwards2(const TActionRegistry* ar);
  void _ActNavigateForwards3(const TActionRegistry* ar);
  void _ActZoomInAudio(const TActionRegistry* ar);
  void _ActZoomInAudio2(const TActionRegistry* ar);
  void _ActZoomOutAudio(const TActionRegistry* ar);
  void _ActZoomOutAudio2(const TActionRegistry* ar);
  void _OneZoomInTrigger();
  void _OneZoomOutTrigger();
  void _ActZoomInAudio10(const TActionRegistry* ar);
  void _ActZoomOutAudio10(const TActionRegistry* ar);
  void _ActZoomForOverview(const TActionRegistry* ar);
  void _ZoomOutSelectionOrAll(const TActionRegistry* ar);
  void _ActZoomSelection(const TActionRegistry* ar);
  void _ActZoom1_1(const TActionRegistry* ar);
  void _ActZoomMicroscope(const TActionRegistry* ar);
  void _ActZoomCustom(const TActionRegistry* ar);
  void _ActZoom_20MS(const TActionRegistry* ar);
  void _ActZoom_100MS(const TActionRegistry* ar);
  void _ActZoom_500MS(const TActionRegistry* ar);
  void _ActZoom_2SEC(const TActionRegistry* ar);
  void _ActZoom_10SEC(const TActionRegistry* ar);
  void _ActZoom_30SEC(const TActionRegistry* ar);
  void _ActZoom_1MIN(const TActionRegistry* ar);
  void _ActZoom_4MIN(const TActionRegistry* ar);
  void _ActZoom_20MIN(const TActionRegistry* ar);
  void _ActZoomOptimizeVertical(const TActionRegistry* ar);
  void _ActZoomResetVertical(const TActionRegistry* ar);
  void _ActZoomInVertical(const TActionRegistry* ar);
  void _ActZoomOutVertical(const TActionRegistry* ar);
  void _ActZoom_6dB(const TActionRegistry* ar);
  void _ActZoom_12dB(const TActionRegistry* ar);
  void _ActZoom_24dB(const TActionRegistry* ar);
  void _ActZoom_48dB(const TActionRegistry* ar);
  void _ActZoom_96dB(const TActionRegistry* ar);
  void _ActScrollToStart(const TActionRegistry* ar);
  void _ActScrollToEnd(const TActionRegistry* ar);
  void _ActScrollToSelectionStart(const TActionRegistry* ar);
  void _ActScrollToSelectionEnd(const TActionRegistry* ar);
  void _ActScrollToCursor(const TActionRegistry* ar);

public slots:
  // The cursor and selection commands (TWaveControlSelectionCommands.cpp).
  void _ActMoveCursorToStart(const TActionRegistry* ar);
  void _ActMoveCursorToEnd(const TActionRegistry* ar);
  void _ActMoveCursorLeftOnePoint(const TActionRegistry* ar);
  void _ActMoveCursorRightOnePoint(const TActionRegistry* ar);
  void _ActMoveCursorLeftBigStep(const TActionRegistry* ar);
  void _ActMoveCursorLeftBigStep2(const TActionRegistry* ar);
  void _ActMoveCursorRightBigStep(const TActionRegistry* ar);
  void _ActMoveCursorRightBigStep2(const TActionRegistry* ar);
  void _ActMoveCursorToStartSel(const TActionRegistry* ar);
  void _ActMoveCursorToEndSel(const TActionRegistry* ar);
  void _ActMoveCursorToPrevMarker(const TActionRegistry* ar);
  void _ActMoveCursorToNextMarker(const TActionRegistry* ar);
  void _ActMoveCursorToPrevRegionEdge(const TActionRegistry* ar);
  void _ActMoveCursorToNextRegionEdge(const TActionRegistry* ar);
  void _ActMoveCursorCustom(const TActionRegistry* ar);
  void _ActSnapCursor(const TActionRegistry* ar);
  void _ActToggleCursorChannel(const TActionRegistry* ar);
  void _ActSelectAllWave(const TActionRegistry* ar);
  void _ActToggleWaveSelection(const TActionRegistry* ar);
  void _ActSelectWaveFromCursorTillStart(const TActionRegistry* ar);
  void _ActSelectWaveFromCursorTillEnd(const TActionRegistry* ar);
  void _ActSelectWaveFromCursorTillPrevEdge(const TActionRegistry* ar);
  void _ActSelectWaveFromCursorTillNextEdge(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillStart(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillEnd(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillPrevEdge(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillNextEdge(const TActionRegistry* ar);
  void _ActSelectWaveExtendTillCursor(const TActionRegistry* ar);
  void _ActDoubleWaveSelection(const TActionRegistry* ar);
  void _ActHalveWaveSelection(const TActionRegistry* ar);
  void _ActSelectAllWaveChannels(const TActionRegistry* ar);
  void _ActSelectLeftChannelOnly(const TActionRegistry* ar);
  void _ActSelectRightChannelOnly(const TActionRegistry* ar);
  void _ActSelectWaveLoopRegion(const TActionRegistry* ar);
  void _ActSelectWaveMuteRegion(const TActionRegistry* ar);
  void _ActSelectWaveGenericRegion(const TActionRegistry* ar);
  void _ActSelectionStartAtPlayback(const TActionRegistry* ar);
  void _ActSelectionEndAtPlayback(const TActionRegistry* ar);

public slots:
  // The editing commands: clipboard and paste, range edits, fades and the
  // change history (TWaveControlEditingCommands.cpp).
  void _ActCutWave(const TActionRegistry* ar);
  void _ActCopyWave(const TActionRegistry* ar);
  void _ActPasteWave(const TActionRegistry* ar);
  void _ActPasteOverwrite(const TActionRegistry* ar);
  void _ActPasteAppend(const TActionRegistry* ar);
  void _ActPastePrepend(const TActionRegistry* ar);
  void _ActPasteMultipleCopies(const TActionRegistry* ar);
  void _ActPasteMix(const TActionRegistry* ar);
  void _ActXFade(const TActionRegistry* ar);
  void _ActXFadeLinear(const TActionRegistry* ar);
  void _ActXFadeSinus(const TActionRegistry* ar);
  void _ActXFadeSquareRoot(const TActionRegistry* ar);
  void _ActRemoveWaveRange(const TActionRegistry* ar);
  void _ActTrimWave(const TActionRegistry* ar);
  void _ActFastMute(const TActionRegistry* ar);
  void _ActSwapChannels(const TActionRegistry* ar);
  void _ActInsertWaveAtStart(const TActionRegistry* ar);
  void _ActInsertWaveAtEnd(const TActionRegistry* ar);
  void _ActInsertWaveAtCursor(const TActionRegistry* ar);
  void _ActEasyFade(const TActionRegistry* ar);
  void _ActFadeIn(const TActionRegistry* ar);
  void _ActFadeInLinear(const TActionRegistry* ar);
  void _ActFadeInSinus(const TActionRegistry* ar);
  void _ActFadeInSquareRoot(const TActionRegistry* ar);
  void _ActFadeInSinusoid(const TActionRegistry* ar);
  void _ActFadeInLog(const TActionRegistry* ar);
  void _ActFadeInExp(const TActionRegistry* ar);
  void _ActFadeInExpPlus(const TActionRegistry* ar);
  void _ActFadeOut(const TActionRegistry* ar);
  void _ActFadeOutLinear(const TActionRegistry* ar);
  void _ActFadeOutSinus(const TActionRegistry* ar);
  void _ActFadeOutSquareRoot(const TActionRegistry* ar);
  void _ActFadeOutSinusoid(const TActionRegistry* ar);
  void _ActFadeOutLog(const TActionRegistry* ar);
  void _ActFadeOutExp(const TActionRegistry* ar);
  void _ActFadeOutExpPlus(const TActionRegistry* ar);
  void _ActUndo(const TActionRegistry* ar);
  void _ActUndo2(const TActionRegistry* ar);
  void _ActRedo(const TActionRegistry* ar);
  void _ActRedo2(const TActionRegistry* ar);
  void _ActPurgeUndo(const TActionRegistry* ar);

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
  // Zoom command helpers (TWaveControlZoomCommands.cpp).
  void ZoomToSpan(const TActionRegistry* ar, double milliseconds);
  void ZoomToLevel(const TActionRegistry* ar, double decibels);
  void ZoomToFactor(double samplesPerPixel);
  void StepZoomCommand(const TActionRegistry* ar, bool in);
  // Cursor and selection command helpers (TWaveControlSelectionCommands.cpp).
  enum EExtendTarget
  {
    kExtendToStart,
    kExtendToEnd,
    kExtendToPreviousEdge,
    kExtendToNextEdge
  };
  void MoveCursorCommand(const TActionRegistry* ar, int pixels);
  void GotoMarkerCommand(const TActionRegistry* ar, bool forward, qint32 typeMask);
  void ExtendSelectionCommand(const TActionRegistry* ar, EExtendTarget target);
  void SelectChannelsCommand(const TActionRegistry* ar, quint64 channels, bool enabled, const QString* text);
  void SelectRegionCommand(const TActionRegistry* ar, int kind);

  friend class TOp_ApplyWaveControlSnapshot;
  void SubmitStep(std::unique_ptr<TOp_ApplyWaveControlSnapshot> step);
  void SetVerticalZoomAndFollow(double zoom, bool moveWheel);
  void SelectTool(const TActionRegistry* ar, int tool);
  void StepSelectionCommand(const TActionRegistry* ar, int pixels);
  // The ruler commands' common parts.
  TWaveControl* RulerCommandControl(bool other);
  void AnnounceTimeFormat();
  void TimeRulerUnitCommand(const TActionRegistry* ar, int unit, bool other);
  void TimeRulerFormatCommand(const TActionRegistry* ar, bool other);
  void TimeRulerSaveDefaultCommand(const TActionRegistry* ar, bool other);
  void SetTimeRulerOrigin(frame_t offset);
  void LevelRulerUnitCommand(const TActionRegistry* ar, int unit, bool other);
  void LevelRulerSaveDefaultCommand(const TActionRegistry* ar, bool other);
  // The processing and file commands' common parts.
  void ProcessRangeCommand(const TActionRegistry* ar, bool reverse);
  void ToolDialogCommand(const TActionRegistry* ar, EWaveToolDialog dialog, bool enabled);
  void CopyToNewWindow(const TActionRegistry* ar, bool enabled, quint64 channels, bool mixdown,
                       bool subtract);
  void SaveChannelCommand(const TActionRegistry* ar, int channel);
  bool HasSequencerProject() const;
  // The editing commands' shared bodies.
  bool CanUseClipboard() const;
  void PasteCommand(const TActionRegistry* ar, int mode);
  void CrossfadeCommand(const TActionRegistry* ar, int shape);
  void FadeCommand(const TActionRegistry* ar, bool fadeIn, int shape);
  void InsertFileCommand(const TActionRegistry* ar, int where);
  void HistoryCommand(const TActionRegistry* ar, bool redo);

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
