#pragma once

#include "framework/appkit/TAbstractPreset.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/transport/TAbstractTransportBar.h"
#include "model/audio/AudioTypes.h"

#include <QPoint>
#include <QPointer>

#include <memory>

class QHelpEvent;
class TAudioObject;
class TDocument;
class ITransportCommands;
class IMontage;
class TTransportBarMenus;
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
  // The kind the next and previous anchor buttons move to (kNavigationKinds).
  void SetNavigation(int kind);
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

  // The buttons' drop-down menus; none before SetUp.
  TTransportBarMenus* Menus() const { return m_menus; }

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
  void _EditRollTimes();
  void _WrapAnchorsSelected();
  void _LoopModeSelected(bool on);
  void _UpdateTime() {}
  // Opens the help menu; queued by a right click on the bar.
  void _MenuForUi0();

protected:
  // A right click on the bar (not on a control) opens its help menu.
  void mousePressEvent(QMouseEvent* event) override;

private:
  void ShowHelpMenu();
  // Stores a roll length and checks its entry (an index no entry stands for checks none anew).
  void SetRollLength(bool preRoll, int index);
  void ConnectButtons();
  void SetUpPresetBox();
  void ConnectSignals(QWidget* editArea);
  void ConnectDocumentSignalers();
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

  TTransportBarMenus* m_menus = nullptr; // a child of the bar
  QPoint m_helpMenuAt;                   // where the right click that asked for the help menu fell
};

// The navigation kinds of the "Navigation Anchors" menu, in its order.
constexpr int kNavigationKinds[9] = {0, 12, 16, 32, 64, 96, 128, 256, 384};
