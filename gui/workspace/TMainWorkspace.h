#pragma once

#include "foundation/core/TFileNameList.h"
#include "framework/appkit/EFileAction.h"
#include "framework/appkit/TDocFactory.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TAppMainWindow.h"
#include "gui/appkit/TDockSystemFactory.h"
#include "gui/widgets/TTimeFormatSupplier.h"
#include "gui/workspace/NumericShortcuts.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QUuid>

#include <memory>

class QMenu;
class TAction;
class TActionRegistry;
class TEditArea;
class TAbstractRibbon;
class TAbstractTransportBar;
class TDocFactory;
class TDocument;
class TFileName;
class IWorkspaceBackstage;
class TMainWindowBackstage;
class IDocumentView;
class TView;
class TWorkspaceCommandFamilies;

// The one main window of the application: the edit area with its file tab
// groups, the docked and floating tool windows and the main action
// registry. Other subsystems reach it through g_mainWorkspace, which is set
// at the start of its constructor and cleared in its destructor.
//
// It is the system's time-format supplier: times are shown the way the
// ruler of the current audio-file or montage view shows them.
class TMainWorkspace : public TAppMainWindow, public TTimeFormatSupplier
{
  Q_OBJECT
public:
  TMainWorkspace();
  ~TMainWorkspace() override;

  TEditArea* EditArea() const { return m_editArea; }
  TAbstractTransportBar* TransportBar() const { return m_transportBar; }
  // The document type of the focused file (0: none).
  int ActiveDocType() const;
  // The document of the active, or last active, view of a kind ("Wave",
  // "AudioMontage", "Podcast"); null for other kinds or when there is none.
  TDocument* ActiveDocumentOfKind(const QByteArray& kind) const;
  TDocument* LastDocumentOfKind(const QByteArray& kind) const;
  // True when the focused document is not an audio file, also when there is none.
  bool ActiveDocIsNotAudioFile() const;
  TAbstractRibbon* GetRibbon() const;
  // The backstage view the window and its edit area ask: the window's own,
  // unless a test put another in place (null puts the own one back).
  IWorkspaceBackstage& Backstage() const { return *m_backstage; }
  void SetBackstage(IWorkspaceBackstage* backstage);
  TMainWindowBackstage& OwnBackstage() const { return *m_ownBackstage; }
  QSize sizeHint() const override;

  // The object that executes a command, by the command's context: the main
  // window, the active view or one of the active audio-file view's panes.
  QObject* GetCommandTarget(const TAction& action, const QVariant& data) const override;
  // The window's own object that runs the command of the key: the family of
  // its commands that has the command's slot, else the window itself.
  QObject* CommandReceiver(const QByteArray& key) const;
  TWorkspaceCommandFamilies& Commands() const { return *m_commands; }
  // Remote controllers: zoom and scroll of the active view, track steps of
  // the active montage view; the window reports no values (-1).
  void ControllerMove(const QByteArray& parameter, int value, double realValue) override;
  void ControllerTrigger(const QByteArray& parameter) override;
  double ControllerValue(const QByteArray& parameter) override;
  // The active montage view's, else the active audio-file view's main
  // control's zoom and scroll history.
  void UndoViewChange(const TActionRegistry* registry) override;
  void RedoViewChange(const TActionRegistry* registry) override;

  // The tool windows made at start-up whether shown or not (the master
  // section's window, the level meter, the markers, the file browser and
  // the montage effects), when a layout does not show them, are then made
  // by MakeLaterToolWindows instead of by RunStartUp: the program makes
  // them once its first picture is on screen. A command, a layout or a
  // lookup that asks for one before makes it then. Asked before RunStartUp.
  void MakeHiddenToolWindowsLater() { m_hiddenToolWindowsLater = true; }
  void MakeLaterToolWindows();
  // The ribbon builds the tabs not at the front when first needed; the
  // program has it build the rest once its first picture is on screen.
  void BuildLaterRibbonTabs();

  void InitApplicationWindow() override;
  void DoBeforeRestoreLayout() override;
  void DoAfterRestoreLayout() override;
  void HideBackstageView() override;
  // The command that activates this window follows the window's activation
  // without being triggered.
  void OnMainWindowActivationChange(bool active) override;
  void InstantiateProjectTabGroups(bool reset);
  // A new state of the project: the edit area builds the active project's
  // tab groups anew, the backstage view goes and the title follows.
  void RefreshProjectWindows();
  // The id of the tab group that is to host a document type: within one file
  // group (inFileGroup, the key given), or over every file group and stored
  // layout (the key of the chosen group goes out). Empty when none.
  QByteArray TabGroupKeyForDocType(QUuid* fileGroupKey, bool inFileGroup, int docType, bool force) const;
  void ToggleToolWindow(const TActionRegistry* registry, const QByteArray& name);
  // Loads and applies a compiled-in layout; nothing when it is missing.
  void ApplyFactoryLayout(const char* name);
  // The meter windows made so far join the floating meters (once each).
  void CollectFloatingMeters();
  // Views signal it after a change; the main window has nothing to do then.
  void NotifyViewChanged() {}
  // The paste commands follow the clipboards: "ActPasteWave", then "ActPasteInMontage".
  void UpdatePasteCommands();
  // Opens the files with the kind their names ask for, shown in the edit
  // area, each failure reported; the opened documents are appended.
  void OpenFiles(const QList<TFileName>& names, TDocFactory* factory, QList<TDocument*>& documents);
  // Opens the backstage view on the page (0 New, 1 Open, 2 Import, 3 Save As,
  // 5 Export, 6 Tools, 8 Preferences) and sub-page.
  void OpenBackstagePage(int page, int subPage);
  // Opens an existing file, named in full, with the factory of the document
  // type (1 audio file, 2 montage, 32 podcast); false when it cannot.
  bool OpenSpecifiedFile(const QString& file, int docType);
  // The handlers of the numbered shortcut families the window serves.
  TNumShortcutHandlers NumShortcutHandlers();
  // File tab n of the edit area's active tab group (clamped to its tabs).
  TNumShortcutHandler GetActivateFileTabFunctor();
  // Index 0 toggles the backstage view; the others activate a ribbon tab.
  TNumShortcutHandler GetActivateRibbonTabFunctor();
  // Activates the document of the kind ("Wave", "AudioMontage") shown last,
  // unless the focused document is one.
  void SwitchToDocumentKind(const QByteArray& kind);
  // The New File and Open File menus, built on first use (the Open File menu
  // lists the recent files each time it shows), and popping them up.
  QMenu* NewFileMenu();
  QMenu* OpenFileMenu();
  void PopupNewFileMenu(const QPoint& position);
  void PopupOpenFileMenu(const QPoint& position);
  // The marker insertion commands as a pop-up at the position.
  void ShowInsertMarkerMenu(const QPoint& position);
  // The file names of the selected tabs, when the file commands apply to is
  // among them, else of that file alone; none at all when one is unsaved
  // (the user is told).
  QList<TFileName> CollectFilesForMontage();
  const QList<QPointer<TAbstractTabPanel>>& FloatingMeters() const { return m_floatingMeters; }

  // TTimeFormatSupplier
  bool FetchTimeFormat(ETimeFormat& timeFormat, TTimeMetrics& timeMetrics, const QObject* requester) override;
  QString LengthToText(frame_t length) override;
  QString PositionToText(frame_t position, bool useOffset) override;

  // One tick of the blink timer: while an audio file or montage is active,
  // the indicator of a bypassed master section in its view changes its look.
  // The phase handed to the view (false when none is active).
  bool BlinkMasterSectionIndicator();
  // The blink timer runs while the window is shown and the active view's
  // indicator blinks; it does not wake the program otherwise.
  void UpdateBlinkTimer();
  bool IsBlinkTimerRunning() const { return m_blinkTimer != 0; }

  // The lead-sequence play commands: the document (16-byte id) that leads each play session.
  QMap<int, QByteArray>& LeadSequences() { return m_leadSequences; }

  // Asks, then lays the window out as the factory's default layout.
  void ResetWindowLayout() override;

  // --- Drops on the window (MainWorkspaceDrops.cpp) ---
  // A dragged audio file or audio range opens as a new audio file (a whole
  // file is shown with its range selected; Alt merges a stereo range into
  // one channel); anything else goes to the base, which opens dropped files.
  bool OnDropEventEx(Qt::DropAction action, const TFilePlacement& placement, const QMimeData* data,
                     Qt::KeyboardModifiers modifiers) override;
  // What the base takes, and audio ranges.
  bool IsSupportedMimeData(const QMimeData* data, bool acceptInsertableData) const override;

signals:
  void SignalAfterRestoreLayout();
  // The focused audio file's metadata changed (its metadata window refreshes).
  void SignalMetaDataChanged();
  // The link to the sequencer was made (true) or lost.
  void SignalSxexConnectionChange(bool connected);

public slots:
  void _RestoredGeneralWindowLayout() override;
  // The control-window commands take the names the user gave the windows.
  void _UpdatedControlWindowNames();
  // A play session ended: its leading document resumes there next time.
  void _OnPlaybackStop(int playSessionId, frame_t lastPlayPos);
  // The focus goes to the editing widget of the active montage or audio-file
  // view, else to the active view.
  void _SetBestFocus();
  // Files the file browser hands over: opened, or imported (audio files
  // into the active montage).
  bool _WantedFiles(EFileAction action, EDocType type, const TFileNameList& files);
  // Documents and the backstage pages.
  void _ActNew(const TActionRegistry* registry);
  void _ActOpen(const TActionRegistry* registry);
  void _ActOpenWave(const TActionRegistry* registry);
  void _ActOpenMontage(const TActionRegistry* registry);
  void _ActOpenPodcast(const TActionRegistry* registry);
  // The files copied in the file manager; enabled while the clipboard holds some.
  void _ActOpenClipboardFiles(const TActionRegistry* registry);
  // A file the program does not recognise, opened as headerless audio.
  void _ActImportSpecialAudioFile(const TActionRegistry* registry);
  void _ActNewWave(const TActionRegistry* registry);
  void _ActNewMontage(const TActionRegistry* registry);
  // A new podcast in a window of its own, and the options of all podcasts.
  void _ActNewPodcast(const TActionRegistry* registry);
  void _ActPodcastOptions(const TActionRegistry* registry);
  void _ActSaveAsBk(const TActionRegistry* registry);
  // The active document's own files (MainWorkspaceFileCommands.cpp):
  // renamed with their companions, deleted after the user's Yes, reverted
  // to (audio files), and an audio file that another program moved
  // attached again where it now is.
  void _ActRenameDoc(const TActionRegistry* r);
  void _ActDeleteDoc(const TActionRegistry* r);
  void _ActRevertToSavedDoc(const TActionRegistry* r);
  void _ActReattachAudioFile(const TActionRegistry* r);
  // The data disc window, and the active document's files added to it.
  void _ActDataCd(const TActionRegistry* r);
  void _ActAddToDataCd(const TActionRegistry* r);
  void _ActImportBk(const TActionRegistry* registry);
  void _ActExportBk(const TActionRegistry* registry);
  void _ActTools(const TActionRegistry* registry);
  // A new audio file with the audio properties of the command's preset.
  void _ActExplicitNewWave(const TActionRegistry* r);
  // The backstage view shown or hidden, and the ribbon's tabs 0 View to 6 Render.
  void _ActToggleBackstageView(const TActionRegistry* r);
  // Shows the backstage view (hidden or not before).
  void _ActSwitchToControlWindow(const TActionRegistry* r);
  void _ActActivateRibbonView(const TActionRegistry* r) { ActivateRibbonTab(r, 0); }
  void _ActActivateRibbonEdit(const TActionRegistry* r) { ActivateRibbonTab(r, 1); }
  void _ActActivateRibbonInsert(const TActionRegistry* r) { ActivateRibbonTab(r, 2); }
  void _ActActivateRibbonProcess(const TActionRegistry* r) { ActivateRibbonTab(r, 3); }
  void _ActActivateRibbonFade(const TActionRegistry* r) { ActivateRibbonTab(r, 4); }
  void _ActActivateRibbonEnvelope(const TActionRegistry* r) { ActivateRibbonTab(r, 5); }
  void _ActActivateRibbonRender(const TActionRegistry* r) { ActivateRibbonTab(r, 6); }
  // The file bound to the command (passed with its triggering, or carried by
  // it) opens as an audio file, montage or podcast.
  void _ActOpenSpecifiedWave(const TActionRegistry* r);
  void _ActOpenSpecifiedMontage(const TActionRegistry* r);
  void _ActOpenSpecifiedPodcast(const TActionRegistry* r);
  void _ActFolderPref(const TActionRegistry* r) override;
  // The sample rate and bit resolution of the focused audio file.
  void _ActEditWaveProperties(const TActionRegistry* r);
  // The metadata of the focused audio file.
  void _ActEditMetaData(const TActionRegistry* r);
  // The files of the selected tabs go to the montage shown last.
  void _ActAddToMontage(const TActionRegistry* r);
  // Where the images come from: the program's own or a folder of the developer's.
  void _ActInternalPixmaps(const TActionRegistry* r);
  void _ActExternalPixmaps(const TActionRegistry* r);
  void _ActEditExternalPixmapsPath(const TActionRegistry* r);
  // Control windows 1 to 4 shown or hidden, and their names.
  void _ActControlWindow1(const TActionRegistry* r) { ToggleControlWindow(r, 0); }
  void _ActControlWindow2(const TActionRegistry* r) { ToggleControlWindow(r, 1); }
  void _ActControlWindow3(const TActionRegistry* r) { ToggleControlWindow(r, 2); }
  void _ActControlWindow4(const TActionRegistry* r) { ToggleControlWindow(r, 3); }
  void _ActRenameControlWindows(const TActionRegistry* r);
  // Switching between the edited files.
  void _ActSwitchToWaveWorkspace(const TActionRegistry* registry);
  void _ActSwitchToMontageWorkspace(const TActionRegistry* registry);
  void _ActToggleEditedFile(const TActionRegistry* registry);
  void _ActLastEditedFile(const TActionRegistry* registry);
  void _ActToggleFloatingMeters(const TActionRegistry* r);

protected:
  // Releasing Alt ends a walk through the recently edited files.
  void keyReleaseEvent(QKeyEvent* event) override;
  // An accepted close ends the project.
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  static constexpr int kMasterSectionBlinkMs = 300;

  // The newly active view tells when its indicator starts or stops blinking.
  void _WatchIndicatorOf(IDocumentView* view);
  // The command set: the shared lists, the main window's own commands and menus.
  void RegisterCommands();
  // Per-preset commands: transport presets, new audio files of an audio
  // format and the processing presets, one command per preset file.
  void RegisterCustomCommands();
  // The menu bar's Commands menu lists the presets the user made commands
  // of in the processing dialogs, as they stand each time it opens.
  void FollowPresetCommandMenu();
  // Hands the edit area's transport bar what it needs of this window: the
  // role of main bar, the lead sequences, time formats and the engine.
  void ConnectTransportBar();
  // The playback engine's starts and stops reach the jog command and the
  // views of the played documents (which follow the playback); the start-up
  // may make the engine after the window, so this runs again once the audio
  // device's configuration is known. Once connected, nothing more happens.
  void ConnectPlaybackEngine();
  // Answers the requests of the audio-file views (TWaveViewWindowSignaler)
  // while the window lives (WaveViewWindowAnswers.cpp).
  void ConnectWaveViewRequests();
  void StepViewHistory(const TActionRegistry* registry, bool forwards);
  void ToggleControlWindow(const TActionRegistry* registry, int index);
  void ActivateRibbonTab(const TActionRegistry* registry, int index);
  QMap<int, QByteArray> m_leadSequences;
  std::unique_ptr<TMainWindowBackstage> m_ownBackstage;
  IWorkspaceBackstage* m_backstage = nullptr;
  TEditArea* m_editArea = nullptr;
  TDockSystemFactory m_dockFactories;
  TAbstractTransportBar* m_transportBar = nullptr;
  QList<QPointer<TAbstractTabPanel>> m_floatingMeters;
  // The views still to visit while Alt is held, newest last.
  QList<QPointer<TView>> m_lastEditedCycle;
  QPointer<QMenu> m_newFileMenu;
  QPointer<QMenu> m_openFileMenu;
  int m_blinkTimer = 0;
  int m_blinkPhase = 0;
  void MakeMasterWindows();
  void MakeToolWindowsMadeAtStart();

  bool m_hiddenToolWindowsLater = false;
  bool m_focusedOnce = false;
  bool m_playbackEngineConnected = false;
  std::unique_ptr<TWorkspaceCommandFamilies> m_commands;
};

extern TMainWorkspace* g_mainWorkspace;

// Tells the user that the file (titled, or unnamed when empty) must be saved first.
void WarnDocNeedToBeSavedBeforeCallingFunction(const QString& title);
