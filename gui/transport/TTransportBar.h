#pragma once

#include "framework/appkit/TAbstractPreset.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/transport/TAbstractTransportBar.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>

#include <memory>

class QAction;
class QActionGroup;
class QHelpEvent;
class TAudioObject;
class TDocument;
class ITransportCommands;
class TMenu;
class IMontage;
class TTransportConfig;
class TTransportToolButton;
class Ui_TransportBar;

// The strip of transport controls of the main window: the transport preset
// box, the extension (skip, pre-roll, post-roll, play range, play from and
// until the anchor), the extension toggle, the playback buttons and the time
// display. It shows the transport options of the focused document kind in
// its buttons and menus and writes the user's choices straight back into
// them: audio files and montages have a set each, every other kind shares one
// the bar holds and never saves. The edit area creates it, calls SetUp once
// and tells it the kind of every newly focused document.
class TTransportBar : public TAbstractTransportBar
{
  Q_OBJECT
public:
  // Document kinds as the document factories code them.
  enum EDocType
  {
    kDocNone = 0,
    kDocWave = 1,
    kDocMontage = 2,
    kDocBatch = 4,
    kDocDvdAudio = 8,
    kDocBasicAudioCd = 16,
    kDocPodcast = 32,
  };

  // Without a registry the bar uses the one SetUp hands it; without
  // commands, the transport's own (TTransportCommands). Commands handed in must
  // outlive the bar.
  explicit TTransportBar(QWidget* parent, TActionRegistry* registry = nullptr,
                         ITransportCommands* commands = nullptr);
  ~TTransportBar() override;

  void SetUp(QWidget* editArea, TActionRegistry* registry = nullptr) override;
  // Follows the playback engine's play and stop; false while there is no
  // engine yet (the main window calls it again once its start-up made one).
  bool ConnectPlaybackEngine();
  void ConfigureForDocType(int docType) override;
  void SetBackgroundState(int state) override;

  // Shows the current options in every control; returns at once when re-entered.
  void UpdateControlsFromOptions();
  void SetPreRollTime(int index);
  void SetPostRollTime(int index);
  void SetLoopCount(int count);
  void UpdateWrapState();
  void UpdateNavigationChecks();
  // Sets the playback range kind (0 when not checked); the new kind.
  int SelectPlaybackRange(int kind, bool checked);
  void RestorePlayIcons();
  // With automatic range selection, picks the selection or the focused clip.
  void AutoSelectDefaultRange(TAudioObject* document);
  void ClearAutoReplayKind(int kind);
  void UpdateRangeActions();
  void UpdateAnchorActions();

  // Option toggles shared with the main window's commands.
  void SetSkipMode(bool on);
  void ShowExtension(bool on);
  void UpdateExtensionForSkip();
  void TogglePreRoll();
  void TogglePostRoll();
  void ToggleLoop();
  void ToggleMoveCursorBack();
  // Loads the preset file, relative to the current options' preset folder,
  // into the preset box, which applies it; false when it could not be loaded.
  bool ApplyPreset(const QString& relativeName);

  TTransportConfig* CurrentOptions() const { return m_currentOptions; }
  TTransportConfig& OtherKindOptions() { return *m_otherOptions; }
  TTransportConfig& PresetSnapshot() { return *m_presetSnapshot; }
  Ui_TransportBar* Form() const { return m_form; }
  TActionRegistry* Registry() const { return m_registry; }
  int BackgroundState() const { return m_backgroundState; }
  bool IsUpdating() const { return m_updating; }

  TMenu* NavigationMenu() const { return m_navigationMenu; }
  TMenu* LoopMenu() const { return m_loopMenu; }
  TMenu* PreRollMenu() const { return m_preRollMenu; }
  TMenu* PostRollMenu() const { return m_postRollMenu; }
  TMenu* PlayRangeMenu() const { return m_playRangeMenu; }
  TMenu* PlayFromAnchorMenu() const { return m_playFromMenu; }
  TMenu* PlayUntilAnchorMenu() const { return m_playUntilMenu; }
  TMenu* StopMenu() const { return m_stopMenu; }
  TMenu* LeadSequenceMenu() const { return m_leadSequenceMenu; }

  bool event(QEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;

public slots:
  void _BroadcastPlaybackHints();
  void _BroadcastPlaybackRange();
  void _BroadcastPlaybackAnchor();
  void _Record();
  void _PlayRange(bool clicked);
  void _PlayRange();
  void _PlayRangeClicked();
  void _PlayFromAnchor(bool clicked);
  void _PlayFromAnchor();
  void _PlayFromAnchorClicked();
  void _PlayTillAnchor(bool clicked);
  void _PlayTillAnchor();
  void _PlayTillAnchorClicked();
  void _Play();
  void _GotoStart();
  void _GotoEnd();
  void _PrevAnchor();
  void _NextAnchor();
  void _ShowTransportExtension(bool on);
  QString _ToolTipRequest(QWidget* widget, QHelpEvent* event);
  void _OnNewFocusedDocument(TDocument* oldDocument, TDocument* document);
  void _ActiveClip(IMontage* montage);
  void _NewCursorPosition(const TAudioObject* document, BUserAction user);
  void _UpdatedSelection();
  void _Stop();
  void _StartForward();
  void _StartRewind();
  void _AfterRewindOrForward();
  void _PlayStopEvent(bool rearrangeContext);
  void _PresetUpdated(TAbstractPreset::EType type, int context);
  void _AboutToLoadPreset();
  void _AutoPlaySelected();
  void _AutoSoloSelected();
  void _PreRollSelected(bool on);
  void _PostRollSelected(bool on);
  void _MoveCursorBackForLocalPlayback(bool on);
  void _PreRollForPlayFrom(bool checked);
  void _PreRollForPlayTo(bool checked);
  void _PreRollForPlayRange(bool checked);
  void _PostRollForPlayFrom(bool checked);
  void _PostRollForPlayTo(bool checked);
  void _PostRollForPlayRange(bool checked);
  void _PreRollTime1() { SetPreRollTime(0); }
  void _PreRollTime2() { SetPreRollTime(1); }
  void _PreRollTime3() { SetPreRollTime(2); }
  void _EditRollTimes();
  void _PostRollTime1() { SetPostRollTime(0); }
  void _PostRollTime2() { SetPostRollTime(1); }
  void _PostRollTime3() { SetPostRollTime(2); }
  void _NavFree() { SetNavigation(0); }
  void _NavTimeSel() { SetNavigation(12); }
  void _NavMarkers() { SetNavigation(16); }
  void _NavRegionStart() { SetNavigation(32); }
  void _NavRegionEnd() { SetNavigation(64); }
  void _NavRegionStartEnd() { SetNavigation(96); }
  void _NavPlaybackMarkers() { SetNavigation(512); }
  void _NavClipStart() { SetNavigation(128); }
  void _NavClipEnd() { SetNavigation(256); }
  void _NavClipStartEnd() { SetNavigation(384); }
  void _ClickedXFadeRange(bool checked) { SelectPlaybackRange(16, checked); }
  void _ClickedFadeInRange(bool checked) { SelectPlaybackRange(32, checked); }
  void _ClickedFadeOutRange(bool checked) { SelectPlaybackRange(64, checked); }
  void _ClickedTimeRangeClicked(bool checked) { SelectPlaybackRange(2, checked); }
  void _ClickedMarkedRegion(bool checked) { SelectPlaybackRange(4, checked); }
  void _ClickedClipRange(bool checked) { SelectPlaybackRange(8, checked); }
  void _PlayLoopForever() { SetLoopCount(0); }
  void _PlayTwice() { SetLoopCount(2); }
  void _Play3Times() { SetLoopCount(3); }
  void _Play4Times() { SetLoopCount(4); }
  void _Play5Times() { SetLoopCount(5); }
  void _WrapAnchorsSelected();
  void _LoopModeSelected(bool on);
  void _UpdateTime() {}

private:
  // Menus and their entries (TransportBarMenus.cpp).
  void SetUpAutoReplayActions();
  void SetUpLeadSequenceMenu();
  void SetUpStopMenu();
  void SetUpPlayAnchorMenus();
  void SetUpPlayRangeMenu();
  void SetUpNavigationMenu();
  void SetUpLoopMenu();
  void SetUpPreRollMenu();
  void SetUpPostRollMenu();
  // The "Use for" entries and the length group of a roll menu.
  struct TRollMenuTexts
  {
    QString useHelp;    // %1: the command
    QString lengthHelp; // %1: the length
    QString lengths[3];
  };
  struct TRollSlots
  {
    void (TTransportBar::*uses[3])(bool); // play range, play from, play to
    void (TTransportBar::*lengths[3])();
  };
  void BuildRollEntries(TMenu* menu, const TRollMenuTexts& texts, QAction* uses[3], QAction* lengths[3],
                        const TRollSlots& rollSlots);
  // Stores a roll length and checks its entry (an index no entry stands for checks none anew).
  void SetRollLength(int& option, QAction* const lengths[3], int index);
  TMenu* NewMenu(const QString& caption);
  QAction* NewEntry(TMenu* menu, const QString& text, const QString& help, bool checkable = false);
  QAction* RegistryEntry(TMenu* menu, const char* command, bool hideIcon = false);
  void PrepareNavigationMenu();
  void PreparePlayMenu(TMenu* menu, const QList<QAction*>& montageOnly);
  bool HasActiveMontage() const;

  void ConnectButtons();
  void SetUpPresetBox();
  void ConnectSignals(QWidget* editArea);
  void ConnectDocumentSignalers();
  void SetNavigation(int kind);
  void RefreshPresetTitle();
  void RefreshPresetTitleUnlessUpdating();
  void SendHints();
  void ApplyBackground();

  TTransportConfig* m_currentOptions = nullptr;
  std::unique_ptr<TTransportConfig> m_otherOptions;
  std::unique_ptr<TTransportConfig> m_presetSnapshot;
  Ui_TransportBar* m_form = nullptr;
  QPointer<TActionRegistry> m_registry;
  ITransportCommands* m_commands;
  int m_backgroundState = 0;
  bool m_updating = false;

  QAction* m_autoReplayAction = nullptr;
  QAction* m_autoSoloAction = nullptr;
  TMenu* m_navigationMenu = nullptr;
  QList<QAction*> m_navigationEntries; // in the order of the navigation kinds below
  QAction* m_cycleAction = nullptr;
  TMenu* m_loopMenu = nullptr;
  QList<QAction*> m_loopEntries; // continuously, twice, 3, 4, 5 times
  TMenu* m_preRollMenu = nullptr;
  QAction* m_preRollUse[3] = {}; // play range, play from, play to
  QAction* m_preRollLength[3] = {};
  TMenu* m_postRollMenu = nullptr;
  QAction* m_postRollUse[3] = {};
  QAction* m_postRollLength[3] = {};
  QAction* m_editRollTimesAction = nullptr;
  TMenu* m_playRangeMenu = nullptr;
  QList<QAction*> m_montageRangeEntries;
  TMenu* m_playFromMenu = nullptr;
  TMenu* m_playUntilMenu = nullptr;
  QList<QAction*> m_montageAnchorEntries;
  QActionGroup* m_anchorGroup = nullptr;
  TMenu* m_stopMenu = nullptr;
  QAction* m_afterAutomatedAction = nullptr;
  TMenu* m_leadSequenceMenu = nullptr;
};

// The navigation kinds of the "Navigation Anchors" menu, in its order.
constexpr int kNavigationKinds[9] = {0, 12, 16, 32, 64, 96, 128, 256, 384};
