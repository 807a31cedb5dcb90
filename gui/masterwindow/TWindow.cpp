/*
 * Runs the master section's tool window: it builds the scrolled frame, registers the section's
 * commands and turns each command into calls on the global master section, the frame or the shared
 * options. A handler gets the registry that calls it and first passes its enabled and checked
 * state through IsExecute, going on only when told to execute. The static operations work on the
 * one window kept in s_window and do nothing useful without it. The master section may be made
 * after the window, so code that needs it tests for null or waits for the frame's SignalAttached.
 * Plug-in editor windows are tied in by signals and follow the window when it moves or closes.
 */
#include "gui/masterwindow/TWindow.h"

#include "engine/master/MasterSectionBuiltIns.h"
#include "engine/master/TMasterSection.h"
#include "engine/master/TMasterSectionOptions.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlugin.h"
#include "engine/processing/TPluginUi.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TContent.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ActionRegistries.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/master/TPresetBox.h"
#include "gui/masterwindow/MasterSectionCommands.h"
#include "gui/masterwindow/MasterSectionEditorWindows.h"
#include "gui/masterwindow/TChannel.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TSlot.h"
#include "gui/plugins/PluginShortcuts.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/render/RenderActiveDocument.h"
#include "gui/widgets/ProgramMainWindow.h"
#include "model/document/TWaveSignaler.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMoveEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <memory>

namespace MasterSection {

namespace {

// Set by the constructor and cleared by the destructor; the static operations test it before they
// touch the window.
TWindow* s_window = nullptr;

// The receiver context of the master section's stored custom commands.
constexpr qint32 kMasterSectionCommandContext = 66816;

// Null until the program has made its master section, so callers test the result on each use.
TMasterSection* Master()
{
  return TMasterSection::Global();
}

// Texts are looked up in the TFrame context, not in that of TWindow; a new text has to be
// translated there.
QString Tr(const char* text)
{
  return QCoreApplication::translate("MasterSection::TFrame", text);
}

// Falls back to a content of its own in the "Common" set when no content is registered under the
// window's name.
TContent ContentOfWindow()
{
  TContent content = FindTabPanelContent("MasterSectionWindow");
  if (content.name.isEmpty())
    content = TContent(QSet<QByteArray>{"Common"}, "MasterSectionWindow");
  return content;
}

// The command of a mix mode.
QByteArray MixCommandKey(int mode)
{
  // Modes without a command, such as 7 to 10, give an empty key. MixCommand compares the key with
  // the running action's, so a new mode needs its entry here too.
  switch (mode) {
  case 0:
    return "ActMsNoMix";
  case 1:
    return "ActMsMixMono";
  case 2:
    return "ActMsLeftChannel";
  case 3:
    return "ActMsRightChannel";
  case 4:
    return "ActMsMidChannel";
  case 5:
    return "ActMsSideChannel";
  case 6:
    return "ActMsMixStereo";
  case 11:
    return "ActMsMixMonoInvert";
  default:
    return {};
  }
}

// Without a registry the handler was called directly and runs at once, whatever enabled says. With
// one, the two states are handed to the registry, whose answer decides whether the handler goes
// on.
bool IsExecute(const TActionRegistry* r, bool enabled = true, bool checked = false)
{
  return !r || r->IsExecuteContext(enabled, checked);
}

} // namespace

TWindow::TWindow(QWidget* parent)
    : TToolPanel(ContentOfWindow(), parent),
      m_registry(new TActionRegistry(QStringLiteral("MasterSectionRegistry"), 0, this))
{
  // From here on Instance and GetActionRegistry answer, but m_frame is still null: operations that
  // reach the frame have to wait until it is made below.
  s_window = this;
  setObjectName(QStringLiteral("MasterSectionWindow"));
  CreateMasterSectionCommands(*m_registry);
  // The commands the user made of master-section functions in earlier runs.
  m_registry->RegisterCustomActions(kMasterSectionCommandContext, 1);
  m_registry->SetShortcutHost(this);
  RegisterActionRegistry(m_registry);
  // The frame scrolls when the dock is lower than its panes.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("MasterSectionScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_frame = new TFrame(scroll, m_registry);
  scroll->setWidget(m_frame);
  layout->addWidget(scroll);
  // The plug-ins the user bound a shortcut to come back with their commands;
  // the plug-in tree binds new ones in this registry.
  RegisterStoredPluginCommands(*m_registry);
  // The lambda captures nothing and asks on each call, so after the window is gone the host holds
  // nulls instead of stale pointers.
  SetPluginCommandHost([] { return TPluginCommandHost{GetActionRegistry(), Instance()}; });
  // The window serves its commands once its frame is there to show them.
  m_registry->ConnectActions(this);
  connect(this, &TWindow::SignalControlVisibilityChange, m_frame, &TFrame::_UpdateControls);
  connect(this, &TWindow::SignalMasterSectionOnOff, m_frame, &TFrame::_OnOff);
  setAttribute(Qt::WA_AlwaysShowToolTips, true);
  // Closing only hides the window, so s_window, the registry and the frame outlive it and a later
  // show finds them unchanged.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowIcon(GetAllSizeIcon("master_section"));
  if (QCoreApplication* application = QCoreApplication::instance())
    connect(application, &QCoreApplication::aboutToQuit, this, &TWindow::_AboutToQuit);
  // The queued connection lets the emitter finish first; _PlayStopChange then runs from the event
  // loop. The signal's own argument is dropped, as the handler asks the playback state itself.
  const auto followPlayback = [this] {
    connect(
        Master(), &TMasterSection::SignalTimerRequest, this, [this](bool) { _PlayStopChange(false); },
        Qt::QueuedConnection);
  };
  // The frame follows the master section once the program has made it.
  if (Master())
    followPlayback();
  else
    connect(m_frame, &TFrame::SignalAttached, this, followPlayback);
  m_registry->UpdateAllActions();
}

TWindow::~TWindow()
{
  // A window that is no longer the registered one must not clear the pointer to its successor.
  if (s_window == this)
    s_window = nullptr;
}

TWindow* TWindow::Instance()
{
  return s_window;
}

void TWindow::LoadLastPresetAtStart()
{
  if (!s_window)
    return;
  // The option counts only if an earlier run left its preset file. With no file the load goes on
  // even when the option is off; with a file and the option off it stops here.
  const bool earlierSettings = QFileInfo::exists(TPresetBox::StartupPresetFile());
  if (earlierSettings && !TMasterSectionOptions::Instance().restoreLastMasterSection)
    return;
  // Asks the keyboard directly, because at start no key event may have arrived yet to update the
  // modifiers Qt remembers.
  if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)
    return;
  TFrame* frame = s_window->m_frame;
  if (Master()) {
    // Queued, so that the preset loads once the running start-up code has returned to the event
    // loop.
    QMetaObject::invokeMethod(frame, &TFrame::_LoadLastPreset, Qt::QueuedConnection);
    return;
  }
  // The program makes its master section after its windows: the load waits
  // until the frame has attached to it.
  auto attached = std::make_shared<QMetaObject::Connection>();
  *attached = connect(
      frame, &TFrame::SignalAttached, frame,
      [frame, attached] {
        // The connection serves once: a later attach must not load the preset over the user's
        // changes. The lambda shares the handle because it exists only after connect has returned.
        QObject::disconnect(*attached);
        frame->_LoadLastPreset();
      },
      Qt::QueuedConnection);
}

void TWindow::AttachToMasterSection()
{
  if (s_window)
    s_window->m_frame->AttachToMaster();
}

TActionRegistry* TWindow::GetActionRegistry()
{
  return s_window ? s_window->m_registry : nullptr;
}

bool TWindow::IsBypassAllChecked()
{
  return s_window && s_window->m_frame->Button("m_ActMsBypassAll")->isChecked();
}

void TWindow::ToggleBypassAll()
{
  // The frame's button is the reference for the present state; the master section gets the
  // opposite of what it shows.
  if (s_window && Master())
    Master()->BypassAllEffects(!IsBypassAllChecked());
}

bool TWindow::ShowSlotPluginMenu(slotIndex_t slot, const QRect& place)
{
  // Refuses the resampling slot and invalid indexes, whereas the preset menu below only refuses
  // negative ones.
  return s_window && IsValidSlot(slot) && slot != kResamplingSlot &&
         s_window->m_frame->ShowSlotPluginMenu(slot, place);
}

bool TWindow::ShowSlotPresetMenu(slotIndex_t slot, const QRect& place)
{
  return s_window && slot >= 0 && s_window->m_frame->ShowSlotPresetMenu(slot, place);
}

bool TWindow::ConnectOnOff(QObject* receiver, const char* slot)
{
  // The connection is unique, so connecting the same receiver and slot a second time also returns
  // false although the first connection stands.
  return s_window && receiver &&
         connect(s_window, SIGNAL(SignalMasterSectionOnOff(bool)), receiver, slot, Qt::UniqueConnection);
}

void TWindow::ConnectPluginEditor(TPluginWindow* window, TPlugin* plugin, int slotKind)
{
  // The mark sits on the editor object, not on the plug-in or the window: a second call for the
  // same editor stops here, while a newly made editor is connected afresh. Qt cannot detect
  // duplicate connections to lambdas, so the mark does that work.
  QObject* host = plugin ? plugin->GetEditor() : nullptr;
  if (!s_window || !window || !host || host->property("msPluginConnection").toBool())
    return;
  host->setProperty("msPluginConnection", true);
  TFrame* frame = s_window->m_frame;
  // The resampler's editor and the resampling row show the same rate,
  // whichever of them changes it.
  auto* editor = qobject_cast<TPluginUi*>(host);
  if (TMasterSection* master = Master();
      master && editor && slotKind == 2 && plugin->ref.HasSameKey(MasterResamplerRef())) {
    // Editor to row: the rate is read from the changed parameter set, and its fraction is cut off
    // by the conversion to int.
    connect(editor, &TPluginUi::SignalParameterChange, frame, [frame](TRefOpcodes* parameters) {
      if (TOpcodes* set = TOpcodes::From(parameters))
        frame->SetResamplingSampleRate(int(set->GetValue(TResamplerOpcodes::kRate)));
    });
    // Row to editor: the resampler is fetched anew at each signal, since the slot may be empty by
    // then. With the editor as context, the connection ends when the editor is destroyed.
    connect(master, &TMasterSection::SignalSampleRateSettingChange, editor, [editor] {
      if (TPlugin* resampler = Master() ? Master()->GetSlotElement(kResamplingSlot) : nullptr)
        editor->_UpdateControls(resampler->parameters);
    });
  }
  connect(frame, &TFrame::SignalShowTab, window,
          [window](slotIndex_t slot) { window->_SetCurrentTab(slot); });
  connect(window, &TPluginWindow::SignalFocusedSlot2, frame,
          [frame](int slot) { frame->_SetFocusedSlot(slot); });
}

void TWindow::ConnectCommandBar(TPluginWindow* receiver)
{
  if (!receiver)
    return;
  // Unique connections make repeated calls for one window harmless; they work here because the
  // receivers' slots are member functions.
  if (TMasterSection* master = Master())
    connect(master, &TMasterSection::SignalDataChange, receiver, &TPluginWindow::_UpdateCommandBarControls,
            Qt::UniqueConnection);
  if (s_window)
    connect(s_window, &TWindow::SignalControlVisibilityChange, receiver, &TPluginWindow::_ShowHideControls,
            Qt::UniqueConnection);
}

void TWindow::PlaceCommandBars()
{
  TMasterSection* master = Master();
  if (!master)
    return;
  TPluginWindow* shared = PluginWindows::GetMasterSectionPluginWindow(false);
  for (slotIndex_t slot : {0, 1, 2, 3, 4, int(kFinalSlot)}) {
    // A shared chain window takes precedence; only without one is each slot's own window looked
    // up, and slots without a window are skipped.
    TPluginWindow* window = shared ? shared : SlotEditorWindow(slot);
    if (window)
      window->RedockCommandBar(false);
  }
}

int TWindow::FocusedPersistentSlot()
{
  return s_window ? PersistentSlotIndex(s_window->m_frame->ActivePluginWindowSlot()) : 0;
}

QString TWindow::Title() const
{
  return tr("<color1>MASTER</color1><color2>SECTION</color2>");
}

QIcon TWindow::TabIcon() const
{
  return Icon(QStringLiteral("master_section 12"));
}

QSize TWindow::sizeHint() const
{
  return SmartSizeHint();
}

QSize TWindow::SmartSizeHint() const
{
  // Wide enough for the rows and two fader strips with their scales,
  // whatever the dock would give a widget that asks for nothing.
  const QSize frame = m_frame->minimumSizeHint();
  // A frame at least 320 wide asks for 336; one of 250 gives 266 and is raised to 300. A height
  // below 560 is raised to 560.
  return QSize(std::max(frame.width() + 16, 300), std::max(m_frame->sizeHint().height(), 560));
}

QByteArray TWindow::CaptureState() const
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("MasterSection"));
  // The section name has to match the one RestoreState enters, or saved pane states are not found
  // again.
  if (stream.MoveDown("MasterSection"))
    m_frame->WritePaneStates(stream);
  return stream.GetAsByteArray();
}

void TWindow::RestoreState(const QByteArray& state)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, state);
  // An unreadable state, or one without the section, leaves the panes as they are.
  if (stream.IsValid() && stream.MoveDown("MasterSection"))
    m_frame->ReadPaneStates(stream);
}

void TWindow::SetOnOffButton(bool off)
{
  // A checked button means the section is off. The action and the frame's button are set together
  // so that menu and frame agree.
  m_registry->SetChecked("ActMsPlayback", off);
  m_frame->Button("m_ActMsPlayback")->setChecked(off);
}

// ---------------------------------------------------------------------------
// Commands

void TWindow::_ActMsPlayback(const TActionRegistry* r)
{
  const bool off = !MasterSectionForPlayback();
  if (!IsExecute(r, true, off))
    return;
  const bool on = off; // the command flips the state
  // With the section on, off is false and so on is false too: the flag becomes false, the button
  // gets checked and the signal carries false. The flag changes before the signals go out, so
  // receivers and the restarted playback find the new value.
  if (MasterSectionForPlayback() != on) {
    MasterSectionForPlayback() = on;
    SetOnOffButton(!on);
    emit SignalMasterSectionOnOff(on);
    if (IsPlaybackRunning())
      emit TAppSignals::Instance().SignalStopThenPlayAgain();
  }
  m_frame->_UpdateControls();
}

void TWindow::_UpdateOnOff()
{
  const bool on = MasterSectionForPlayback();
  // The button shows "off" and the flag means "on", so equal values are the mismatch: flag true
  // with a checked button unchecks it and signals true. This catches changes of the flag made
  // elsewhere and signals nothing when both agree.
  if (m_frame->Button("m_ActMsPlayback")->isChecked() == on) {
    SetOnOffButton(!on);
    emit SignalMasterSectionOnOff(on);
  }
}

void TWindow::_ActMsReset(const TActionRegistry* r)
{
  if (!IsExecute(r) || !Master())
    return;
  if (!OkCancel(Tr("Reset the Master Section?"), TMessageOption("ActMsReset")))
    return;
  Master()->Reset();
  m_frame->ResetPreset();
}

void TWindow::MixCommand(const TActionRegistry* r, int mode)
{
  TMasterSection* master = Master();
  const int channels = master ? master->ChannelCount() : 0;
  // Modes 0 and 1 suit any channel count, mode 6 needs more than two channels and the others
  // exactly two. With six channels mode 6 is possible and mode 4 is not; with one channel only 0
  // and 1 remain.
  const bool possible = mode == 0 || mode == 1 || (mode == 6 ? channels > 2 : channels == 2);
  // A mode the channels do not allow is shown disabled, but its own command
  // that still reaches it (a shortcut) falls back to the unchanged stream.
  // Another command running while the states are collected is not this one.
  const TAction* running = r ? r->CurrentlyExecutedAction() : nullptr;
  const bool ownCommand = running && running->Key() == MixCommandKey(mode);
  if (r && !r->IsExecuteContext(possible, master && master->MixMode() == mode) && !ownCommand)
    return;
  if (!master)
    return;
  // The left-channel shortcut (mode 2) on a six-channel section thus sets mode 0.
  master->SetMixMode(possible ? mode : 0);
  master->ApplyMixMode();
  m_frame->_UpdateMixButtons();
}

void TWindow::_ActMsMixUnlink(const TActionRegistry* r)
{
  const bool unlinked = m_frame->Button("m_ActMsMixUnlink")->isChecked();
  TMasterSection* master = Master();
  if (!IsExecute(r, master && master->ChannelCount() >= 2, unlinked))
    return;
  // The button's own click toggled it already; a command from elsewhere flips it.
  QToolButton* button = m_frame->Button("m_ActMsMixUnlink");
  TAction* action = m_registry->Find("ActMsMixUnlink");
  // The action already holds the wanted state when it exists; only without it is the button's
  // state inverted.
  const bool wanted = action ? action->isChecked() : !unlinked;
  button->setChecked(wanted);
  // All eight strips are told, whatever the present channel count, so none keeps an old link
  // state.
  for (int i = 0; i < 8; ++i)
    emit m_frame->Channel(i)->SignalLinkSliders(wanted);
}

void TWindow::_ActMsRender(const TActionRegistry* r)
{
  // The user sets the rendering up on the Export page's Render entry.
  if (IsExecute(r, true))
    RenderActiveDocument(nullptr, ERenderActiveMode::kExportPage);
}

void TWindow::_ActMsRenderDirect(const TActionRegistry* r)
{
  // The selection (or the whole file) into a new temporary file, with the
  // Render section's last settings.
  if (IsExecute(r, TWaveSignaler::Instance().GetActiveWave() != nullptr))
    RenderActiveDocument(nullptr, ERenderActiveMode::kLastSettings);
}

void TWindow::_ActMsRenderInPlace(const TActionRegistry* r)
{
  if (IsExecute(r, TWaveSignaler::Instance().GetActiveWave() != nullptr))
    RenderActiveDocument(nullptr, ERenderActiveMode::kInPlace);
}

void TWindow::_ActMsRearrange(const TActionRegistry* r)
{
  // Offered only while nothing plays, as the level format is set up anew.
  if (!IsExecute(r, !IsPlaybackRunning()))
    return;
  if (TMasterSection* master = Master())
    master->ReinitMasterLevelFormat();
}

void TWindow::_ActMsHidePluginsWithMs(const TActionRegistry* r)
{
  // A reference into the shared options: its old value is reported as the check mark, and the flip
  // below changes the option itself. The other option commands work the same way.
  bool& option = TMasterSectionOptions::Instance().hidePluginsWithMasterSection;
  if (IsExecute(r, true, option))
    option = !option;
}

void TWindow::_ActMsPluginControlsInWin(const TActionRegistry* r)
{
  bool& option = TMasterSectionOptions::Instance().pluginControlsInPluginWindow;
  if (!IsExecute(r, true, option))
    return;
  option = !option;
  // Sent after the flip, so the frame and the connected plug-in windows update themselves by the
  // new value.
  emit SignalControlVisibilityChange();
}

void TWindow::_ActMsMovePluginsWithMs(const TActionRegistry* r)
{
  bool& option = TMasterSectionOptions::Instance().movePluginsWithMasterSection;
  if (IsExecute(r, true, option))
    option = !option;
}

void TWindow::_ActMsInsertPlugin(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  const QByteArray key = CurrentActionVariantArgument(r).toByteArray();
  TMasterSection* master = TMasterSection::Global();
  // An empty argument or a missing master section makes the command do nothing; otherwise the
  // plug-in goes into the slot the frame has as active.
  if (!key.isEmpty() && master)
    master->InsertPluginByKey(m_frame->ActivePluginWindowSlot(), key);
}

void TWindow::_ActMsRestoreConfigAsStartup(const TActionRegistry* r)
{
  bool& option = TMasterSectionOptions::Instance().restoreLastMasterSection;
  if (IsExecute(r, true, option))
    option = !option;
}

void TWindow::_ActMsCreateBatch(const TActionRegistry* r)
{
  // Only the state is set here: the command is never enabled.
  (void)IsExecute(r, false);
}

void TWindow::_ActAudioPluginSettings(const TActionRegistry* r)
{
  TActionRegistry* main = MainActionRegistry();
  // The second test of main is needed because IsExecute ignores the enabled state when r is null.
  if (IsExecute(r, main != nullptr) && main)
    main->TriggerAction("ActAudioPluginSettings");
}

void TWindow::_ActMsPluginChainWindow(const TActionRegistry* r)
{
  int& selection = PluginWindowModes().masterSectionPluginUiSelection;
  const bool chain = selection == TPluginWindowModes::kMasterChainWindow;
  if (!IsExecute(r, true, chain))
    return;
  // The plug-ins' editors live in windows of the present kind.
  if (TMasterSection* master = Master(); master && master->HasLivePlugins()) {
    StopMessage(Tr("Before changing this option, you should remove all plug-ins from the Master Section."));
    // The window kind stays as it was, so the check mark is set back to the present choice.
    m_registry->SetChecked("ActMsPluginChainWindow", chain);
    return;
  }
  // The shared window is closed while the old kind is still selected; only then does the selection
  // change.
  if (TPluginWindow* shared = PluginWindows::GetMasterSectionPluginWindow(false))
    shared->close();
  selection = chain ? TPluginWindowModes::kMasterWindowPerPlugin : TPluginWindowModes::kMasterChainWindow;
  m_frame->_UpdateControls();
  // The variable chain holds the choice from before the switch, so its opposite is the new check
  // mark.
  m_registry->SetChecked("ActMsPluginChainWindow", !chain);
}

void TWindow::_ActHelpAboutWindow(const TActionRegistry* r)
{
  if (IsExecute(r, !QWhatsThis::inWhatsThisMode()))
    QWhatsThis::enterWhatsThisMode();
}

void TWindow::FocusSlot(slotIndex_t slot)
{
  activateWindow();
  m_frame->_SetFocusedSlot(slot);
  // The frame takes every index, but only a valid slot has an editor window to show; commands for
  // slots such as kFinalSlot + 1 end before this call.
  if (TMasterSection* master = Master(); master && IsValidSlot(slot))
    master->UpdateSlotWindow(slot, true);
}

void TWindow::SelectSlotCommand(const TActionRegistry* r, slotIndex_t slot)
{
  if (IsExecute(r))
    FocusSlot(slot);
}

void TWindow::BypassSlotCommand(const TActionRegistry* r, slotIndex_t slot)
{
  if (!IsExecute(r))
    return;
  // Slots without a row are ignored. The change goes through the row's own handler, with the
  // opposite of the flag the master section holds.
  if (TSlot* row = m_frame->SlotRow(slot); row && Master())
    row->_Bypass(!Master()->QuerySlotFlag(slot));
}

void TWindow::SoloSlotCommand(const TActionRegistry* r, slotIndex_t slot)
{
  if (!IsExecute(r))
    return;
  if (TSlot* row = m_frame->SlotRow(slot); row && Master())
    row->_Solo(!Master()->IsSoloSlot(slot));
}

void TWindow::_ActMsSelectSlotNext(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  const slotIndex_t g = m_frame->ActivePluginWindowSlot();
  // Steps through slots 0 to 4 and wraps: 3 goes to 4, 4 goes to 0. From any other slot, such as
  // the final one, it starts at 0.
  FocusSlot(g >= 0 && g <= 3 ? g + 1 : 0);
}

void TWindow::_ActMsSelectSlotPrev(const TActionRegistry* r)
{
  if (!IsExecute(r))
    return;
  const slotIndex_t g = m_frame->ActivePluginWindowSlot();
  // The reverse round: 0 goes to 4 and 3 to 2, while a slot outside 0 to 4 leads to 0.
  FocusSlot(g == 0 ? 4 : (g >= 1 && g <= 4 ? g - 1 : 0));
}

void TWindow::GainCommand(const TActionRegistry* r, double dB)
{
  if (IsExecute(r) && Master())
    Master()->ChangeMasterGainDb(dB);
}

void TWindow::_ActMsLevelReset(const TActionRegistry* r)
{
  if (IsExecute(r) && Master())
    Master()->ResetChannelGains();
}

void TWindow::_PlayStopChange(bool)
{
  // Peaks are cleared when playback is found running, not when it has stopped, so the last peaks
  // stay readable after a stop.
  if (IsPlaybackRunning())
    m_frame->_ActMsMixResetPeaks(nullptr);
  _UpdateOnOff();
}

void TWindow::_AboutToQuit()
{
  // The master section itself is reset by its shutdown.
}

void TWindow::closeEvent(QCloseEvent* event)
{
  // The slots' editor windows are taken down with the window, the final slot's included; without a
  // master section this step is skipped.
  if (TMasterSection* master = Master())
    for (slotIndex_t slot : {0, 1, 2, 3, 4, int(kFinalSlot)})
      master->UpdateSlotWindow(slot, false);
  TToolPanel::closeEvent(event);
}

void TWindow::WatchHoldingFrame()
{
  QWidget* holder = nullptr;
  // Climbs from the window itself to the nearest dock widget or top-level window, so the holder
  // can be this window when it has no parent.
  for (QWidget* widget = this; widget && !holder; widget = widget->parentWidget())
    if (qobject_cast<QDockWidget*>(widget) || widget->isWindow())
      holder = widget;
  if (holder == m_holdingFrame)
    return;
  // The old holder must lose the filter, or its moves would still arrive here. The guarded pointer
  // is null if that holder has been destroyed meanwhile.
  if (m_holdingFrame)
    m_holdingFrame->removeEventFilter(this);
  m_holdingFrame = holder;
  if (holder)
    holder->installEventFilter(this);
}

bool TWindow::eventFilter(QObject* watched, QEvent* event)
{
  // A docked holder moves relative to its parent and not across the screen, so only a holder that
  // is a window of its own counts.
  if (watched == m_holdingFrame && event->type() == QEvent::Move && m_holdingFrame->isWindow()) {
    // Holding Control inverts the option for this move.
    const auto* move = static_cast<QMoveEvent*>(event);
    // Unequal means move: option on without Control, or option off with Control. A move from (100,
    // 80) to (130, 70) shifts the slot windows by (30, -10).
    if (TMasterSectionOptions::Instance().movePluginsWithMasterSection != IsControlPressed())
      MoveSlotWindows(move->pos() - move->oldPos());
  }
  return TToolPanel::eventFilter(watched, event);
}

void TWindow::showEvent(QShowEvent* event)
{
  TToolPanel::showEvent(event);
  // Docking or floating can give the window another holder, so it is looked up again at each show.
  WatchHoldingFrame();
  m_frame->_UpdateControls();
}

void TWindow::hideEvent(QHideEvent* event)
{
  TToolPanel::hideEvent(event);
}

} // namespace MasterSection
