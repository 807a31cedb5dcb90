/*
 * Turns button clicks, menu choices and document signals into changes of the current option set
 * and calls on the command object, which gets the bar itself as its argument. SetUp builds the
 * form first and the menus second, and several setters return without effect until both exist.
 * ConfigureForDocType then points m_currentOptions at the set for the focused kind, and
 * UpdateControlsFromOptions copies that set into the controls. In the other direction a slot
 * stores the new value, refreshes the preset title where needed, and broadcasts range and anchor
 * hints or restarts playback. The flag m_updating keeps the copying from refreshing the title at
 * each step.
 */
#include "gui/transport/TTransportBar.h"

#include "engine/processing/TPlaybackEngine.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TLabelWithPixmapBackground.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/transport/TDocumentTransportAnswer.h"
#include "gui/transport/TRollTimesDialog.h"
#include "gui/transport/TSaveTransportPreset.h"
#include "gui/transport/TTransportBarMenus.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TTransportLayout.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/TransportKindNames.h"
#include "gui/transport/TransportSettings.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/transport/ViewAutoReplay.h"
#include "model/audio/TAudioObject.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWhatsThis>

namespace {

// Connects a signal of a sender whose class this layer does not know, when
// the sender has it.
void ConnectIfPresent(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
  // A document kind without a signaler gives null here, and the bar then simply does not follow
  // it.
  if (!sender)
    return;
  // SIGNAL() puts a one-character code before the signature, so signal + 1 skips it. indexOfSignal
  // compares with the normalized form: "SignalNewCursorPosition(const TAudioObject*, BUserAction)"
  // has to lose the space after the comma before it can be found.
  const QByteArray signature = QMetaObject::normalizedSignature(signal + 1);
  // Checking first avoids the runtime warning Qt prints when a string-based connect names a signal
  // the sender lacks.
  if (sender->metaObject()->indexOfSignal(signature.constData()) < 0)
    return;
  // The unique flag keeps a repeated call from making the slot run twice per signal. It works here
  // because the slot is a named member, not a lambda.
  QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
}

// Refreshed together by UpdateRangeActions, because choosing one range kind also changes the check
// state of the one chosen before.
const QList<QByteArray> kRangeCommands = {"ActTranspRangeSel",    "ActTranspRangeMarkers",
                                          "ActTranspRangeClip",   "ActTranspRangeXFade",
                                          "ActTranspRangeFadeIn", "ActTranspRangeFadeOut"};
const QList<QByteArray> kAnchorCommands = {
    "ActTranspAnchBof",         "ActTranspAnchSelStart",  "ActTranspAnchSelEnd",    "ActTranspAnchAnyMarker",
    "ActTranspAnchRegionStart", "ActTranspAnchRegionEnd", "ActTranspAnchClipStart", "ActTranspAnchClipEnd",
    "ActTranspAnchEnvPoint",    "ActTranspAnchCursor"};

// The transport's own commands; they keep no state of their own, so every
// bar may share them.
ITransportCommands& OwnCommands()
{
  // Built on first use and kept until the program ends, so it outlives the bars that hold a plain
  // pointer to it.
  static TTransportCommands commands;
  return commands;
}

} // namespace

// Handed-in commands are only pointed to, never deleted here. The fallback to OwnCommands means
// m_commands is never null, which is why the methods below call it without a test.
TTransportBar::TTransportBar(QWidget* parent, TActionRegistry* registry, ITransportCommands* commands)
    : TAbstractTransportBar(parent), m_otherOptions(std::make_unique<TTransportConfig>()),
      m_presetSnapshot(std::make_unique<TTransportConfig>()), m_registry(registry),
      m_commands(commands ? commands : &OwnCommands())
{
  setObjectName(QStringLiteral("TransportBar"));
  setProperty("_zid_StopLayoutPropagation", true);
  // Points at the bar's own set until a document kind is known, so m_currentOptions can be
  // dereferenced before ConfigureForDocType has run.
  m_currentOptions = m_otherOptions.get();
  // These connections exist before SetUp, so slots they reach can run while m_form and m_menus are
  // still null.
  ConnectDocumentSignalers();
  // The main window's bar opens the auto-replay scopes of the views' edits.
  connect(&TAutoReplaySignaler::Instance(), &TAutoReplaySignaler::SignalBeginAutoReplay, this,
          [this](TAutoReplayRequest* request) {
            // Several bars may be connected to the same signaler; the test lets just one of them
            // fill in the request.
            if (TDocumentTransportAnswer::MainBar() == this)
              TViewAutoReplay::Answer(*this, *request);
          });
  setWhatsThis(tr("Transport bar"));
}

// Defaulted here and not in the header, where TTransportConfig is only declared: the unique_ptr
// members need the complete type to delete it.
TTransportBar::~TTransportBar() = default;

void TTransportBar::ConnectDocumentSignalers()
{
  // The signalers are plain QObjects looked up by name, so the signals are given as strings and
  // tested at run time.
  QObject* wave = FindDocumentSignaler(QStringLiteral("Wave"));
  ConnectIfPresent(wave, SIGNAL(SignalNewCursorPosition(const TAudioObject*, BUserAction)), this,
                   SLOT(_NewCursorPosition(const TAudioObject*, BUserAction)));
  ConnectIfPresent(wave, SIGNAL(SignalWaveSelectionChanged(BUserAction)), this, SLOT(_UpdatedSelection()));
  // The whole file's range and an anchor at its end follow its length and
  // rate (a resampling, an insertion without a selection, their undo).
  ConnectIfPresent(wave, SIGNAL(SignalUpdatedWave()), this, SLOT(_BroadcastPlaybackHints()));
  QObject* montage = FindDocumentSignaler(QStringLiteral("AudioMontage"));
  ConnectIfPresent(montage, SIGNAL(SignalActiveClip(IMontage*)), this, SLOT(_ActiveClip(IMontage*)));
  ConnectIfPresent(montage, SIGNAL(SignalMovedOrResizedClips()), this, SLOT(_BroadcastPlaybackHints()));
}

// --- set-up ----------------------------------------------------------------

void TTransportBar::SetUp(QWidget* editArea, TActionRegistry* registry)
{
  // A second call does nothing, so the form, the menus and the connections are made once.
  if (m_form)
    return;
  // A registry given to the constructor wins over the one passed here.
  if (!m_registry)
    m_registry = registry;
  m_form = new Ui_TransportBar(this);
  m_form->Setup(m_registry);
  // Needs the finished form, and must exist before UpdateControlsFromOptions below: SetRollLength
  // and SetLoopCount return early without menus.
  m_menus = new TTransportBarMenus(*this, *m_form, m_registry);
  m_menus->SetUpAutoReplayActions();
  ConnectButtons();
  m_menus->SetUpButtonMenus();
  SetUpPresetBox();
  m_menus->SetUpOptionMenus();
  // Listens to clicked and not toggled, because setChecked does not emit clicked. Showing the
  // option in the button therefore cannot call SetSkipMode again.
  connect(m_form->m_skipButton, &QToolButton::clicked, this, [this](bool checked) { SetSkipMode(checked); });
  auto* layout = new TTransportLayout(this, 1, 2, 0);
  layout->addWidget(m_form);
  layout->SetGrowthToTheLeft([form = m_form] { return form->ExtensionWidth(); });
  // Runs after all menus are built, so the initial options reach their entries as well as the
  // buttons.
  UpdateControlsFromOptions();
  ConnectSignals(editArea);
  m_commands->SetUp(*this);
}

void TTransportBar::ConnectButtons()
{
  connect(m_form->m_extendButton, &QToolButton::clicked, this, &TTransportBar::_ShowTransportExtension);
  connect(m_form->m_toStartButton, &QToolButton::clicked, this, &TTransportBar::_GotoStart);
  connect(m_form->m_toEndButton, &QToolButton::clicked, this, &TTransportBar::_GotoEnd);
  // The two anchor buttons use pressed and released, so that holding one can start a movement and
  // letting go can end it; a click would report only the end.
  connect(m_form->m_previousAnchorButton, &QToolButton::pressed, this, &TTransportBar::_StartRewind);
  connect(m_form->m_previousAnchorButton, &QToolButton::released, this,
          &TTransportBar::_AfterRewindOrForward);
  connect(m_form->m_nextAnchorButton, &QToolButton::pressed, this, &TTransportBar::_StartForward);
  connect(m_form->m_nextAnchorButton, &QToolButton::released, this, &TTransportBar::_AfterRewindOrForward);
  connect(m_form->m_recordButton, &QToolButton::clicked, this, &TTransportBar::_Record);
}

bool TTransportBar::ApplyPreset(const QString& relativeName)
{
  // The load context of a preset chosen by its command.
  constexpr int kCommandPresetContext = 65;
  // Before SetUp there is no preset box to load into, so the call fails instead of keeping the
  // name for later.
  if (!m_form || !m_currentOptions || relativeName.isEmpty())
    return false;
  return m_form->m_presetBox->LoadPresetAndSignal(
      m_currentOptions->AbsoluteFileNameFromRelative(relativeName), kCommandPresetContext);
}

void TTransportBar::SetUpPresetBox()
{
  TPresetBox* box = m_form->m_presetBox;
  // The box is initialised with the audio file set, or with the bar's own set when there is none.
  // The callback below reads m_currentOptions at each call, so a later change of document kind
  // needs no new initialisation.
  TTransportConfig* named = g_waveTransportConfig ? g_waveTransportConfig : m_otherOptions.get();
  box->InitEx(this, *named);
  // Presets are saved from and loaded into the option set in use.
  box->SetCallback_ActivePreset([this](const QString&) -> TAbstractPreset* { return m_currentOptions; });
  // Returns the bare name for the box to save under, or an empty string when PrepareSaveAs reports
  // false. completeBaseName drops the folder and only the last suffix, so "Loops/Intro.v2.ext"
  // gives "Intro.v2".
  box->SetNameRequest([this, box]() -> QString {
    TSavePresetHelper request;
    if (!m_currentOptions->PrepareSaveAs(this, box->PresetFolder(), m_currentOptions->FindBestTitle(),
                                         request))
      return {};
    return QFileInfo(request.fileName).completeBaseName();
  });
  connect(box, &TPresetBox::SignalLoadedPreset, this, &TTransportBar::_PresetUpdated);
  connect(box, &TPresetBox::SignalAboutToLoadPreset, this, &TTransportBar::_AboutToLoadPreset);
}

void TTransportBar::ConnectSignals(QWidget* editArea)
{
  // The edit area is known only as a QWidget, hence the string-based connection. Without one, the
  // focus must be reported by other means.
  if (editArea) {
    connect(editArea, SIGNAL(SignalNewFocusedDocument(TDocument*, TDocument*)), this,
            SLOT(_OnNewFocusedDocument(TDocument*, TDocument*)), Qt::UniqueConnection);
  }
  // The main window starts the playback engine only after the bar is set
  // up; it calls ConnectPlaybackEngine again then.
  ConnectPlaybackEngine();
  // Routes the time display's events through eventFilter, which answers its tool tip requests if
  // the widget carries the dynamic tool tip property.
  m_form->m_timeDisplay->installEventFilter(this);
}

bool TTransportBar::ConnectPlaybackEngine()
{
  // The shared pointer is held only during this call; the connection does not keep the engine
  // alive. Queued delivery makes the slot run later from the event loop, not inside the engine's
  // emit, and the unique flag lets this be called repeatedly. The result tells whether an engine
  // exists, not whether a new connection was made.
  const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
  if (engine)
    connect(engine.get(), &TPlaybackEngine::SignalPlayStopChange, this, &TTransportBar::_PlayStopEvent,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
  return engine != nullptr;
}

// --- following the document kind -------------------------------------------

void TTransportBar::ConfigureForDocType(int docType)
{
  // Starts from the shared set, so a montage or audio file whose own global set does not exist yet
  // still gets valid options.
  TTransportConfig* options = m_otherOptions.get();
  if (docType == kDocMontage && g_montageTransportConfig)
    options = g_montageTransportConfig;
  else if (docType == kDocWave && g_waveTransportConfig)
    options = g_waveTransportConfig;
  // Set before the test for the form, so the right options are in use even if the kind is known
  // before SetUp.
  m_currentOptions = options;
  if (!m_form)
    return;
  m_menus->ShowDocType(docType == kDocWave, docType == kDocMontage);

  Ui_TransportBar& f = *m_form;
  const QList<QWidget*> playbackButtons = {f.m_toStartButton,    f.m_toEndButton,  f.m_previousAnchorButton,
                                           f.m_nextAnchorButton, f.m_recordButton, f.m_loopButton};
  bool extension = false;
  if (docType == kDocWave || docType == kDocMontage) {
    for (QWidget* button : playbackButtons)
      button->setEnabled(true);
    f.m_extendButton->show();
    // Audio files and montages restore the extension as the user last left it.
    extension = g_transportFlags.showTransportExtension;
    f.m_stopButton->setMenu(m_menus->StopMenu());
    f.m_playButton->setMenu(m_menus->LeadSequenceMenu());
    f.setEnabled(true);
  } else {
    f.m_extendButton->hide();
    // These kinds can be played and stopped but have no start, end, anchor, record or loop
    // control, so those buttons are disabled and the two drop-down menus are taken away.
    if (docType == kDocBatch || docType == kDocBasicAudioCd || docType == kDocPodcast) {
      f.m_stopButton->setMenu(nullptr);
      f.m_playButton->setMenu(nullptr);
      f.setEnabled(true);
      for (QWidget* button : playbackButtons)
        button->setEnabled(false);
    }
  }
  // Calls the form directly and not ShowExtension, which would overwrite the shared flag. Going
  // from an audio file to a batch and back thus hides the extension and then shows it again.
  f.SetExtensionVisible(extension);
  UpdateControlsFromOptions();
}

// Copies the current set into buttons, menus and actions. The setters used here also write to the
// options, but they store the value just read from the same set, so nothing changes.
void TTransportBar::UpdateControlsFromOptions()
{
  if (m_updating)
    return;
  // While this is set, the setters skip their title refresh; a single refresh follows at the end,
  // when the controls are complete.
  m_updating = true;
  const TTransportConfig& o = *m_currentOptions;
  UpdateRangeActions();
  UpdateAnchorActions();
  if (m_form) {
    SetPreRollTime(o.m_preRollTime);
    m_form->m_preRollButton->setChecked(o.m_preRoll);
    m_form->m_postRollButton->setChecked(o.m_postRoll);
    SetPostRollTime(o.m_postRollTime);
    m_form->m_skipButton->setChecked(o.m_skip);
    SetLoopCount(o.m_loopCount);
    m_form->m_loopButton->setChecked(o.m_loop);
  }
  if (m_menus)
    m_menus->ShowOptions(o);
  if (TAction* back = m_registry ? m_registry->Find("ActMoveCursorBack") : nullptr)
    back->setChecked(o.m_cursorBackStandard);
  // The next-anchor icon depends on both the cycle option and the navigation kind, so it is worked
  // out afresh for the new set.
  UpdateWrapState();
  UpdateNavigationChecks();
  SendHints();
  m_updating = false;
  RefreshPresetTitle();
}

// --- operations on the options ---------------------------------------------

void TTransportBar::SetRollLength(bool preRoll, int index)
{
  // Without menus the index is not stored either, so a length set before SetUp is dropped.
  if (!m_menus)
    return;
  (preRoll ? m_currentOptions->m_preRollTime : m_currentOptions->m_postRollTime) = index;
  m_menus->ShowRollLength(preRoll, index);
  RefreshPresetTitleUnlessUpdating();
  SendHints();
}

void TTransportBar::SetPreRollTime(int index)
{
  SetRollLength(true, index);
}

void TTransportBar::SetPostRollTime(int index)
{
  SetRollLength(false, index);
}

void TTransportBar::SetLoopCount(int count)
{
  // The form is created before the menus, so this one test also covers the uses of m_form below.
  if (!m_menus)
    return;
  m_currentOptions->m_loopCount = count;
  m_menus->ShowLoopCount(count);
  const QString& icon = m_form->m_loopIconName;
  // A count of 0 shows the plain loop icon, while a count of 3 asks for Icon(icon, 3, 2).
  m_form->m_loopButton->setIcon(count == 0 ? Icon(icon) : Icon(icon, count, 2));
  m_form->m_loopButton->setProperty("_sonmira_LoopCount", count);
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::UpdateWrapState()
{
  if (!m_menus)
    return;
  m_menus->ShowCycle(m_currentOptions->m_cycle);
  // Wrapping is shown only when a navigation kind is chosen: with m_cycle on, m_navigation 12
  // gives the looped icon, but 0 keeps the normal one.
  const bool looped = m_currentOptions->m_cycle && m_currentOptions->m_navigation != 0;
  const QString icon = looped ? QStringLiteral("next_looped 16") : m_form->m_nextAnchorIconName;
  m_form->m_nextAnchorButton->setIcon(Icon(icon));
  m_form->m_nextAnchorButton->setProperty("_sonmira_IconName", icon);
}

void TTransportBar::UpdateNavigationChecks()
{
  if (m_menus)
    m_menus->ShowNavigation(m_currentOptions->m_navigation);
}

void TTransportBar::SetNavigation(int kind)
{
  // Both updates are needed, as the kind decides the checked menu entry and also whether the
  // looped icon applies.
  m_currentOptions->m_navigation = kind;
  UpdateNavigationChecks();
  UpdateWrapState();
}

// Unchecking a kind selects 0, whatever kind was passed. The result is read back from the options,
// so the caller sees what SetPlaybackRange really stored.
int TTransportBar::SelectPlaybackRange(int kind, bool checked)
{
  const int old = m_currentOptions->m_range;
  m_currentOptions->SetPlaybackRange(checked ? kind : 0);
  UpdateRangeActions();
  RefreshPresetTitle();
  // Anchors cached for the old range are dropped before the broadcast, so listeners are not served
  // from them. Choosing the same kind again keeps the cache.
  if (m_currentOptions->m_range != old)
    m_commands->ResetAnchorCache(*this);
  m_commands->BroadcastPlaybackRange(*this);
  return m_currentOptions->m_range;
}

void TTransportBar::RestorePlayIcons()
{
  // While playback runs, a button may still have to show its stop icon, so nothing is touched.
  if (IsPlaybackRunning() || !m_form)
    return;
  const struct
  {
    QToolButton* button;
    const char* icon;
  } buttons[] = {{m_form->m_playRangeButton, "play_range 16"},
                 {m_form->m_playFromAnchorButton, "play_from 16"},
                 {m_form->m_playTillAnchorButton, "play_till 16"}};
  for (const auto& b : buttons) {
    // The property marks buttons whose icon was swapped for a stop icon. The others are skipped,
    // and clearing it below makes a second call do nothing.
    if (!b.button->property("_zid_StopIcon").toBool())
      continue;
    b.button->setIcon(Icon(QString::fromLatin1(b.icon)));
    b.button->setProperty("_zid_StopIcon", false);
  }
}

void TTransportBar::AutoSelectDefaultRange(TAudioObject* document)
{
  if (!m_currentOptions->m_autoSelectRange || !document)
    return;
  int kinds = 0;
  int extraKinds = 0;
  // An open auto-replay scope limits which kinds may be picked.
  const bool scoped = m_commands->CurrentReplayScope(*this, &kinds, &extraKinds);
  // Kinds are bit values. With kinds 4 and extraKinds 2 the mask is 6, so kind 2 passes and kind 8
  // does not; without a scope each kind passes.
  const auto allowed = [&](int kind) { return !scoped || ((kinds | extraKinds) & kind); };
  const int old = m_currentOptions->m_range;
  int kind = old;
  // A selection goes before a focused clip. The last condition of the clip case matters when the
  // scope forbids selections: if the range is already the selection and one exists, the clip does
  // not replace it and the method returns with the range unchanged.
  if (allowed(TTransportConfig::kRangeSelection) && document->HasSelection())
    kind = TTransportConfig::kRangeSelection;
  else if (allowed(TTransportConfig::kRangeClip) && m_commands->HasFocusedClip(document) &&
           !(old == TTransportConfig::kRangeSelection && document->HasSelection()))
    kind = TTransportConfig::kRangeClip;
  else
    return;
  m_currentOptions->SetPlaybackRange(kind);
  UpdateRangeActions();
  RefreshPresetTitle();
  if (kind != old)
    m_commands->ResetAnchorCache(*this);
  // Sent even when the kind is the same, since the selection or clip behind it may now lie
  // elsewhere.
  m_commands->BroadcastPlaybackRange(*this);
}

void TTransportBar::ClearAutoReplayKind(int kind)
{
  // CurrentReplayScope fills both masks before the right side of the && is evaluated. Only the
  // scope's main kinds are tested; a match in extraKinds alone clears nothing.
  int kinds = 0;
  int extraKinds = 0;
  if (m_commands->CurrentReplayScope(*this, &kinds, &extraKinds) && (kinds & kind))
    m_commands->ClearReplayScopeExtraRangeKinds(*this);
}

void TTransportBar::UpdateRangeActions()
{
  // A QPointer turns null when the registry is destroyed, so this test also covers a registry that
  // goes away before the bar.
  if (m_registry)
    m_registry->UpdateActions(kRangeCommands);
}

void TTransportBar::UpdateAnchorActions()
{
  if (m_registry)
    m_registry->UpdateActions(kAnchorCommands);
}

// --- option toggles ---------------------------------------------------------

void TTransportBar::SetSkipMode(bool on)
{
  m_currentOptions->m_skip = on;
  if (m_form)
    m_form->m_skipButton->setChecked(on);
  // Must follow setChecked above, because it reads the skip state from the button and not from the
  // options.
  UpdateExtensionForSkip();
  RefreshPresetTitleUnlessUpdating();
  m_commands->RestartWithDefaultRange(*this);
  SendHints();
}

void TTransportBar::ShowExtension(bool on)
{
  // The flag is global and outlasts the current document; ConfigureForDocType reads it when an
  // audio file or montage gets the focus.
  g_transportFlags.showTransportExtension = on;
  if (m_form)
    m_form->SetExtensionVisible(on);
}

void TTransportBar::UpdateExtensionForSkip()
{
  // A hidden toggle means the document kind has no extension, so skipping must not force it open.
  if (!m_form || m_form->m_extendButton->isHidden())
    return;
  // Leaving skip mode only frees the toggle; the extension stays open until the user closes it.
  if (!m_form->m_skipButton->isChecked()) {
    m_form->m_extendButton->setEnabled(true);
    return;
  }
  // While skipping, the extension with the skip button stays in sight.
  g_transportFlags.showTransportExtension = true;
  m_form->SetExtensionVisible(true);
  m_form->m_extendButton->setChecked(true);
  m_form->m_extendButton->setEnabled(false);
}

void TTransportBar::TogglePreRoll()
{
  if (!m_form)
    return;
  // The button flips first and the option is read back from it, so the two agree afterwards even
  // if they differed before.
  m_form->m_preRollButton->toggle();
  m_currentOptions->m_preRoll = m_form->m_preRollButton->isChecked();
  SendHints();
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::TogglePostRoll()
{
  if (!m_form)
    return;
  m_form->m_postRollButton->toggle();
  m_currentOptions->m_postRoll = m_form->m_postRollButton->isChecked();
  SendHints();
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::ToggleLoop()
{
  if (!m_form)
    return;
  // Here the option is the starting point: with m_loop true the button is unchecked and false is
  // stored. Feedback and restart come after that, as they receive only the bar and have to find
  // the new value in it.
  m_form->m_loopButton->setChecked(!m_currentOptions->m_loop);
  m_currentOptions->m_loop = m_form->m_loopButton->isChecked();
  m_commands->UpdateLoopFeedback(*this);
  RefreshPresetTitleUnlessUpdating();
  m_commands->RestartWithDefaultRange(*this);
}

void TTransportBar::ToggleMoveCursorBack()
{
  m_currentOptions->m_cursorBackStandard = !m_currentOptions->m_cursorBackStandard;
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::RefreshPresetTitle()
{
  if (m_form)
    m_form->m_presetBox->UpdateTitleHL();
}

void TTransportBar::RefreshPresetTitleUnlessUpdating()
{
  // During UpdateControlsFromOptions this is a no-op, as that method refreshes the title itself
  // when done.
  if (!m_updating)
    RefreshPresetTitle();
}

void TTransportBar::SendHints()
{
  m_commands->BroadcastPlaybackRange(*this);
  m_commands->BroadcastPlaybackAnchor(*this);
}

// --- background ---------------------------------------------------------------

void TTransportBar::SetBackgroundState(int state)
{
  if (state == m_backgroundState)
    return;
  m_backgroundState = state;
  ApplyBackground();
}

void TTransportBar::ApplyBackground()
{
  // State 0 leaves the background unfilled and any other state fills it; state 1 also replaces the
  // fill colour with the palette's Dark colour.
  setAutoFillBackground(m_backgroundState != 0);
  if (m_backgroundState != 1)
    return;
  QPalette p = palette();
  const QColor dark = p.brush(QPalette::Dark).color();
  p.setBrush(QPalette::All, backgroundRole(), QBrush(dark));
  setPalette(p);
}

bool TTransportBar::event(QEvent* event)
{
  // The style may settle the palette only when the widget is polished, after SetBackgroundState
  // was called, so the Dark colour is fetched again here.
  if (event->type() == QEvent::Polish)
    ApplyBackground();
  return QFrame::event(event);
}

bool TTransportBar::eventFilter(QObject* object, QEvent* event)
{
  // The property opts a widget in to texts made at the moment of asking. The isWidgetType test
  // comes first because it is what makes the casts below valid.
  if (event->type() == QEvent::ToolTip && object->isWidgetType() &&
      object->property("_zid_DynamicToolTip").toBool()) {
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), _ToolTipRequest(static_cast<QWidget*>(object), help),
                       static_cast<QWidget*>(object));
    // Stops the widget from showing its static tool tip over this one. An empty answer makes
    // showText hide any tip still open.
    return true;
  }
  return QFrame::eventFilter(object, event);
}

void TTransportBar::mousePressEvent(QMouseEvent* event)
{
  // The base class is not called, so other buttons' presses on the bar stay accepted and do not
  // travel on to the parent.
  if (event->button() != Qt::RightButton)
    return;
  // Kept in a member because the menu opens after this handler has returned, when the event no
  // longer exists. The slot is named by a string, so renaming it must be done here too.
  m_helpMenuAt = event->globalPos();
  CallSlotAsync(this, "_MenuForUi0");
}

void TTransportBar::ShowHelpMenu()
{
  TMenu menu(this);
  QAction* help = menu.addAction(tr("Help About the Transport Bar"));
  help->setData(QStringLiteral("Transport")); // the help topic
  // No manual comes with the program: the help is the controls' own
  // what's-this text, shown by the next click on a control.
  connect(help, &QAction::triggered, this, [] {
    if (!QWhatsThis::inWhatsThisMode())
      QWhatsThis::enterWhatsThisMode();
  });
  RunPopupMenu(menu, m_helpMenuAt);
}

// --- slots -------------------------------------------------------------------

void TTransportBar::_MenuForUi0()
{
  ShowHelpMenu();
}

void TTransportBar::_BroadcastPlaybackHints()
{
  SendHints();
}

void TTransportBar::_BroadcastPlaybackRange()
{
  m_commands->BroadcastPlaybackRange(*this);
}

void TTransportBar::_BroadcastPlaybackAnchor()
{
  m_commands->BroadcastPlaybackAnchor(*this);
}

void TTransportBar::_Record()
{
  // The command acts first; listeners of the signal hear about it afterwards.
  m_commands->Record(*this);
  emit SignalRecordRequested(false);
}

void TTransportBar::_PlayRange(bool clicked)
{
  // The flag tells the command whether a click on the button or another trigger asked for
  // playback: the plain slot passes false and the Clicked slot true. Playing from and until the
  // anchor follow the same pattern.
  m_commands->PlayRange(*this, clicked);
}

void TTransportBar::_PlayRange()
{
  _PlayRange(false);
}

void TTransportBar::_PlayRangeClicked()
{
  _PlayRange(true);
}

void TTransportBar::_PlayFromAnchor(bool clicked)
{
  m_commands->PlayFromAnchor(*this, clicked);
}

void TTransportBar::_PlayFromAnchor()
{
  _PlayFromAnchor(false);
}

void TTransportBar::_PlayFromAnchorClicked()
{
  _PlayFromAnchor(true);
}

void TTransportBar::_PlayTillAnchor(bool clicked)
{
  m_commands->PlayUntilAnchor(*this, clicked);
}

void TTransportBar::_PlayTillAnchor()
{
  _PlayTillAnchor(false);
}

void TTransportBar::_PlayTillAnchorClicked()
{
  _PlayTillAnchor(true);
}

void TTransportBar::_Play()
{
  m_commands->Play(*this);
}

void TTransportBar::_GotoStart()
{
  m_commands->GotoStart(*this);
}

void TTransportBar::_GotoEnd()
{
  m_commands->GotoEnd(*this);
}

void TTransportBar::_PrevAnchor()
{
  m_commands->PrevAnchor(*this);
}

void TTransportBar::_NextAnchor()
{
  m_commands->NextAnchor(*this);
}

void TTransportBar::_ShowTransportExtension(bool on)
{
  ShowExtension(on);
}

void TTransportBar::_OnNewFocusedDocument(TDocument* oldDocument, TDocument* document)
{
  m_commands->OnNewFocusedDocument(*this, oldDocument, document);
}

void TTransportBar::_ActiveClip(IMontage* montage)
{
  m_commands->ActiveClip(*this, montage);
}

void TTransportBar::_NewCursorPosition(const TAudioObject* document, BUserAction user)
{
  m_commands->NewCursorPosition(*this, document, user);
}

void TTransportBar::_UpdatedSelection()
{
  m_commands->BroadcastPlaybackRange(*this);
}

void TTransportBar::_Stop()
{
  m_commands->Stop(*this);
}

void TTransportBar::_StartForward()
{
  m_commands->StartForward(*this);
}

void TTransportBar::_StartRewind()
{
  m_commands->StartRewind(*this);
}

void TTransportBar::_AfterRewindOrForward()
{
  m_commands->AfterRewindOrForward(*this);
}

void TTransportBar::_PlayStopEvent(bool rearrangeContext)
{
  m_commands->PlayStopEvent(*this, rearrangeContext);
}

void TTransportBar::_PresetUpdated(TAbstractPreset::EType type, int context)
{
  // The commands see the loaded preset first, so any change they make to the options is included
  // when the controls are updated next.
  m_commands->PresetUpdated(*this, type, context);
  UpdateControlsFromOptions();
}

void TTransportBar::_AboutToLoadPreset()
{
  m_commands->AboutToLoadPreset(*this);
}

void TTransportBar::_AutoPlaySelected()
{
  // The new state is read from the menu and not passed in, so this has to run after the entry has
  // changed.
  m_currentOptions->m_autoReplay = m_menus->AutoReplayChecked();
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::_AutoSoloSelected()
{
  m_currentOptions->m_autoSolo = m_menus->AutoSoloChecked();
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::_PreRollSelected(bool on)
{
  // Takes the state as given and leaves the button alone, unlike TogglePreRoll, which flips it.
  m_currentOptions->m_preRoll = on;
  SendHints();
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::_PostRollSelected(bool on)
{
  m_currentOptions->m_postRoll = on;
  SendHints();
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::_MoveCursorBackForLocalPlayback(bool on)
{
  // A separate option from m_cursorBackStandard, which ToggleMoveCursorBack flips.
  m_currentOptions->m_cursorBackAutomated = on;
  if (m_menus)
    m_menus->ShowCursorBackAutomated(on);
  RefreshPresetTitleUnlessUpdating();
}

void TTransportBar::_PreRollForPlayFrom(bool checked)
{
  // The six slots from here on store one roll flag per playback command, apart from the general
  // m_preRoll and m_postRoll, and send the hints again so that listeners learn of the new flag.
  m_currentOptions->m_preRollForFrom = checked;
  SendHints();
}

void TTransportBar::_PreRollForPlayTo(bool checked)
{
  m_currentOptions->m_preRollForTo = checked;
  SendHints();
}

void TTransportBar::_PreRollForPlayRange(bool checked)
{
  m_currentOptions->m_preRollForRange = checked;
  SendHints();
}

void TTransportBar::_PostRollForPlayFrom(bool checked)
{
  m_currentOptions->m_postRollForFrom = checked;
  SendHints();
}

void TTransportBar::_PostRollForPlayTo(bool checked)
{
  m_currentOptions->m_postRollForTo = checked;
  SendHints();
}

void TTransportBar::_PostRollForPlayRange(bool checked)
{
  m_currentOptions->m_postRollForRange = checked;
  SendHints();
}

void TTransportBar::_EditRollTimes()
{
  TRollTimesDialog dialog(this);
  RunModalDialog(dialog);
}

void TTransportBar::_WrapAnchorsSelected()
{
  // Flips the stored value instead of taking one, so it must run exactly once per choice;
  // UpdateWrapState then brings the menu entry and the icon into line.
  m_currentOptions->m_cycle = !m_currentOptions->m_cycle;
  UpdateWrapState();
}

void TTransportBar::_LoopModeSelected(bool on)
{
  // Stored before the two commands below, which get only the bar and look the loop state up
  // through it.
  m_currentOptions->m_loop = on;
  m_commands->UpdateLoopFeedback(*this);
  RefreshPresetTitleUnlessUpdating();
  m_commands->RestartWithDefaultRange(*this);
}

QString TTransportBar::_ToolTipRequest(QWidget* widget, QHelpEvent* event)
{
  Q_UNUSED(event)
  if (!m_form || !widget)
    return {};
  // Stays null only on the path that returns early, so both lookups below receive a valid command
  // name.
  const char* command = nullptr;
  QString current;
  if (widget == m_form->m_playRangeButton) {
    command = "ActPlayRange2";
    current = GetRangeKindName(m_currentOptions->m_range, m_registry);
  } else if (widget == m_form->m_playFromAnchorButton) {
    command = "ActPlayFromAnchor";
    current = GetAnchorKindName(m_currentOptions->m_anchor, m_registry);
  } else if (widget == m_form->m_playTillAnchorButton) {
    command = "ActPlayTillAnchor";
    current = GetAnchorKindName(m_currentOptions->m_anchor, m_registry);
  } else {
    return {};
  }
  const TAction* action = m_registry ? m_registry->Find(command) : nullptr;
  const TAction::TSeed* seed = TAction::FindSeed(command);
  // The registered action's text is preferred; without one, the built-in seed text is translated
  // in the TAction context, and without a seed the first part stays empty.
  const QString text = action ? action->text()
                       : seed ? QCoreApplication::translate("TAction", seed->text)
                              : QString();
  // The tags make Qt show the tip as rich text: a text T and a current kind C give
  // "T<br><br>Current: <b>C</b>", with the kind in bold below an empty line.
  return text + QStringLiteral("<br><br>") + tr("Current: <b>%1</b>").arg(current);
}
