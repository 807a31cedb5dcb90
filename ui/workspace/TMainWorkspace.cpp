/*
 * Builds the main window around the edit area and carries it through start-up, layout commands and
 * shutdown. The constructor installs the dock factories, puts the edit area in the centre and
 * connects its state to the window manager's layouts. Around the restoring of a layout,
 * DoBeforeRestoreLayout requests the tool panels and DoAfterRestoreLayout starts the services. The
 * command slots end in a tool window toggle or a layout change for the same dock site.
 */
#include "ui/workspace/TMainWorkspace.h"

#include "platform/zid/TAbstractTabPanel.h"
#include "platform/zid/TActionRegistry.h"
#include "platform/zid/TApplication.h"
#include "platform/zid/TDocManager.h"
#include "platform/zid/TDockSite.h"
#include "platform/zid/TDockSpace.h"
#include "platform/zid/TFileTabGroup.h"
#include "platform/zid/TMessageBox.h"
#include "platform/zid/TWindowManager.h"
#include "ui/workspace/DockFactories.h"
#include "ui/workspace/FactoryLayouts.h"
#include "ui/workspace/TEditArea.h"
#include "ui/workspace/ToolWindowCommands.h"
#include "ui/workspace/ToolWindowTables.h"
#include "ui/workspace/WorkspaceStartUp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>

TMainWorkspace* g_mainWorkspace = nullptr;

TMainWorkspace::TMainWorkspace()
    : TAppMainWindow(nullptr, QStringLiteral("Sonmira Quenby"), QStringLiteral("SonmiraMainWindowRegistry"),
                     0, "MenuBarMain", {})
{
  g_mainWorkspace = this;
  setObjectName(QStringLiteral("MainWorkspace"));
  SetIdentifier("sonmira_main_workspace");
  SetDisplayName(tr("Workspace"));
  // A null primary screen is possible, and the window then keeps its default geometry.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry());
  IdentifyFileMenu("MenuBarMain/MenuFile");

  m_editArea = TEditArea::Instance();
  InstallDockFactories(m_dockFactories, m_editArea, this);
  AddDockCategories(*DockSite());
  RegisterToolWindowContents();

  m_editArea->SetMainWindow(this, GetActionRegistry());
  SetCenterWidget(m_editArea);
  m_editArea->Setup();
  m_transportBar = m_editArea->TransportBar();
  // The capture holds a QPointer, so it returns an empty block instead of touching an edit area
  // that has been deleted.
  g_windowManager->SetCenterCapture(
      [area = QPointer<TEditArea>(m_editArea)] { return area ? area->ContentState() : QByteArray(); });
  connect(g_windowManager, &TWindowManager::SignalRestoreCenterLayout, m_editArea,
          &TEditArea::RestoreContentState);

  // Coarse timers may drift by about 5 percent, which is enough for a 300 ms tick.
  m_blinkTimer = startTimer(300, Qt::CoarseTimer);
  connect(g_windowManager, &TWindowManager::SignalUpdatedControlWindowNames, this,
          &TMainWorkspace::_UpdatedControlWindowNames);
}

// Works from the outside in: commands are disconnected and the layout is saved while the edit area
// still exists, then the capture is removed, and only then is the edit area deleted.
TMainWorkspace::~TMainWorkspace()
{
  if (m_blinkTimer)
    killTimer(m_blinkTimer);
  m_blinkTimer = 0;
  // The focused document lets go of this window's commands before it goes.
  if (TDocument* active = TDocManager::Instance().ActiveDoc())
    active->DisconnectActions(GetActionRegistry());
  // A quit without closing the window (a signal, the session's end) keeps the layout too.
  if (IsStartedUp())
    SaveGeneralWindowLayout();
  // The manager may already be gone at this point. If not, it must drop the capture, which stands
  // for the centre of this window.
  if (g_windowManager)
    g_windowManager->SetCenterCapture({});
  // The edit area lives as long as this window (the dock space only shows it).
  delete m_editArea;
  g_mainWorkspace = nullptr;
}

int TMainWorkspace::ActiveDocType() const
{
  return m_editArea ? m_editArea->CurrentDocType() : 0;
}

// The width hint is the present width, so the hint itself never asks for a wider or narrower
// window.
QSize TMainWorkspace::sizeHint() const
{
  return {width(), 30};
}

void TMainWorkspace::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_blinkTimer)
    ++m_blinkPhase;
  // Passed on for other timers too, since the base class may run its own.
  TAppMainWindow::timerEvent(event);
}

void TMainWorkspace::InitApplicationWindow()
{
  InstantiateProjectTabGroups(false);
}

void TMainWorkspace::InstantiateProjectTabGroups(bool reset)
{
  m_editArea->InstantiateActiveProjectTabGroups(nullptr, QUuid(), reset);
}

// Requests the panels by name before the layout is applied. The returned pointers are dropped, as
// the calls are made for their effect in the window manager.
void TMainWorkspace::DoBeforeRestoreLayout()
{
  g_workspaceStartUp->SwitchMetersToPlayback();
  g_windowManager->ToolPanel("MasterSectionWindow");
  // "ProjectWindow" is the one registered name left out here. "MasterSectionWindow" was already
  // requested above, ahead of the registry's key order.
  for (auto it = g_tabPanelRegistry.cbegin(); it != g_tabPanelRegistry.cend(); ++it)
    if (it.key() != "ProjectWindow")
      g_windowManager->ToolPanel(it.key());
  CollectFloatingMeters();
  GetActionRegistry()->UpdateAllActions();
  g_workspaceStartUp->CreatePlaybackCommandThread();
}

// May be called repeatedly: a panel already in the list is not added again, and a name without a
// panel is skipped. The list holds QPointers, so an entry turns null when its panel is destroyed.
void TMainWorkspace::CollectFloatingMeters()
{
  for (const char* name : {"LevelMeterWindow", "SpectroscopeWindow", "OscilloscopeWindow"})
    if (TAbstractTabPanel* panel = g_windowManager->ToolPanel(name);
        panel && !m_floatingMeters.contains(panel))
      m_floatingMeters << panel;
}

void TMainWorkspace::_RestoredGeneralWindowLayout()
{
  // Later layout restores must not pull the focus away from where the user is working, so only the
  // first one sets it.
  if (!m_focusedOnce) {
    m_focusedOnce = true;
    m_editArea->setFocus(Qt::OtherFocusReason);
  }
}

void TMainWorkspace::DoAfterRestoreLayout()
{
  g_workspaceStartUp->InitZeltranoService();
  g_workspaceStartUp->RecoverLostRecordings();
  // A background process leaves the audio device alone.
  if (!TApplication::IsBackgroundProcess()) {
    g_workspaceStartUp->StartAudioDeviceEngine();
    g_workspaceStartUp->EnsureAudioDevice();
  }
  if (TApplication::HasGui())
    g_workspaceStartUp->BringRemoteDevicesOnline();
  emit SignalAfterRestoreLayout();
  // Holding Ctrl during start-up skips the last preset. The query asks the system for the keys
  // held now, not for those of the last event delivered.
  if (TApplication::HasGui() && !(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
    g_workspaceStartUp->LoadLastMasterSectionPreset();
}

void TMainWorkspace::_RemoveTabGroup()
{
  TFileTabGroup* group = nullptr;
  // Climbs from the sending button through its parents to the nearest tab group. A sender that is
  // no widget, or a direct call without a sender, finds none and ends the slot.
  for (auto* w = qobject_cast<QWidget*>(sender()); w && !group; w = w->parentWidget())
    group = qobject_cast<TFileTabGroup*>(w);
  if (!group)
    return;
  // The maximized state is left while the group still exists, because the next call may remove it.
  if (g_windowManager->IsAreaMaximized(group))
    g_windowManager->ToggleMaximizedState(group);
  m_editArea->RemoveTabGroupIfEmpty(group);
}

// The :: is needed because this member hides the free function of the same name.
void TMainWorkspace::ToggleToolWindow(const TActionRegistry* registry, const QByteArray& name)
{
  ::ToggleToolWindow(registry, name, TDocManager::DocTypeName(ActiveDocType()), false);
}

// Without the :: this would call itself without end.
void TMainWorkspace::ApplyFactoryLayout(const char* name)
{
  ::ApplyFactoryLayout(name);
}

// A null registry counts as a direct call and skips the context check. This is the one layout
// command that asks for confirmation first.
void TMainWorkspace::_ActLayoutDefault(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  if (OkCancel(tr("Confirm that you want to reset the window layout.")))
    ApplyFactoryLayout("def");
}

void TMainWorkspace::_ActLayoutComplete(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyFactoryLayout("complete");
}

void TMainWorkspace::_ActLayoutSmallLaptop(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyFactoryLayout("laptop");
}

void TMainWorkspace::_ActLayoutMiniLaptop(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyFactoryLayout("mini_laptop");
}

// Unlike its neighbours it loads no named layout but works on the dock site and the edit area
// directly.
void TMainWorkspace::_ActLayoutNoToolWindow(const TActionRegistry* registry)
{
  if (!registry || registry->IsExecuteContext(true))
    ApplyMinimalLayout(*DockSite(), m_editArea);
}

void TMainWorkspace::_ActShowMarkerControl(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MarkersWindow");
}
void TMainWorkspace::_ActShowClipList(const TActionRegistry* r)
{
  ToggleToolWindow(r, "ClipListWindow");
}
void TMainWorkspace::_ActShowMontageEffects(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MontageEffectsWindow");
}
void TMainWorkspace::_ActShowNotes(const TActionRegistry* r)
{
  ToggleToolWindow(r, "NotesWindow");
}
void TMainWorkspace::_ActShowSampleAttributes(const TActionRegistry* r)
{
  ToggleToolWindow(r, "SampleAttributesWindow");
}
void TMainWorkspace::_ActShowFileBrowser(const TActionRegistry* r)
{
  ToggleToolWindow(r, "FileBrowserWindow");
}
void TMainWorkspace::_ActShowMetaData(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MetaDataWindow");
}
void TMainWorkspace::_ActShowMasterSection(const TActionRegistry* r)
{
  ToggleToolWindow(r, "MasterSectionWindow");
}
