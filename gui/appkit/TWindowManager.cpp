/*
 * Holds the program's tool panels by name, the main dock site and a fixed number of floating
 * control windows, and passes docking requests on to them. Panels are made on demand through a
 * factory and enabled according to the kind of the focused document, which is remembered for
 * panels that register later. Other top-level windows can be hidden while the program is inactive
 * and are shown again on its return. Layouts are captured from and restored to the main site, so
 * SetMainDockSite must come before either has an effect.
 */
#include "gui/appkit/TWindowManager.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/ScreenFit.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TDockSpace.h"
#include "gui/appkit/TTabGroup.h"
#include "gui/appkit/ToolWindowDecoration.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>

#include <utility>

TWindowManager* g_windowManager = nullptr;

TWindowManager::TWindowManager()
{
  // The first manager made becomes the global one; a further one leaves it alone, and the
  // destructor clears the pointer only if it is its own.
  if (!g_windowManager)
    g_windowManager = this;
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &TWindowManager::FollowApplicationState);
  m_hideWhileInactive.setSingleShot(true);
  m_hideWhileInactive.setInterval(kHideAfterInactiveMs);
  connect(&m_hideWhileInactive, &QTimer::timeout, this, &TWindowManager::HideTopLevelWindows);
}

void TWindowManager::_SetTabOfIsolatedToolWindowsVisible(bool visible)
{
  WorkspaceOptions().showTabOfIsolatedToolWindows = visible;
  ApplyToolWindowOptions();
}

void TWindowManager::FollowApplicationState(Qt::ApplicationState state)
{
  if (state == Qt::ApplicationActive) {
    m_hideWhileInactive.stop();
    // The list is emptied before the windows are shown, so the next absence starts afresh. Windows
    // destroyed meanwhile have turned null and are skipped.
    const QList<QPointer<QWidget>> hidden = std::exchange(m_hiddenWhileInactive, {});
    for (const QPointer<QWidget>& window : hidden)
      if (window)
        window->show();
    return;
  }
  // The focus passing from one of the program's windows to another leaves
  // the program inactive for a moment: only a lasting absence hides.
  if (state == Qt::ApplicationInactive && WorkspaceOptions().hideTopLevelWhenInactive)
    m_hideWhileInactive.start();
}

void TWindowManager::HideTopLevelWindows()
{
  // The program's coming back stops the wait.
  if (!WorkspaceOptions().hideTopLevelWhenInactive)
    return;
  // Null without a main site, in which case no window is spared as the main one.
  const QWidget* main = m_site ? m_site->window() : nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // A question the user must answer stays, and so do menus and tips.
    const Qt::WindowType type = window->windowType();
    if (window == main || !window->isVisible() || window->isModal() ||
        (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
      continue;
    // Only windows visible at this moment are noted, so the return does not bring up one the user
    // had closed.
    m_hiddenWhileInactive << window;
    window->hide();
  }
}

TWindowManager::~TWindowManager()
{
  // Control windows give their tool windows back before the panels go.
  for (QPointer<TDockSite>& window : m_controlWindows)
    delete window.data();
  // Panels still docked go with their docks; the others are ours.
  for (const QPointer<TAbstractTabPanel>& panel : m_panels)
    if (panel && !panel->parentWidget())
      delete panel;
  if (g_windowManager == this)
    g_windowManager = nullptr;
}

void TWindowManager::SetMainDockSite(TDockSite* site)
{
  m_site = site;
}

TDockSite* TWindowManager::MainDockSite() const
{
  return m_site;
}

TAbstractTabPanel* TWindowManager::RegisterTabPanel(TAbstractTabPanel* panel)
{
  // Takes the panel over: when another is already registered under its name, the one passed in is
  // deleted and the older returned. Callers must go on with the returned pointer.
  if (!panel)
    return nullptr;
  TAbstractTabPanel* old = m_panels.value(panel->PanelName());
  if (old == panel)
    return panel;
  if (old) {
    delete panel;
    return old;
  }
  m_panels[panel->PanelName()] = panel;
  // A window made when first needed starts as the focused kind wants it.
  if (m_kindConfigured)
    EnableForCurrentKind(*panel);
  emit SignalTabPanelRegistered(panel);
  return panel;
}

TAbstractTabPanel* TWindowManager::RegisteredTabPanel(const QByteArray& name) const
{
  return m_panels.value(name);
}

TAbstractTabPanel* TWindowManager::ToolPanel(const QByteArray& name)
{
  if (TAbstractTabPanel* panel = RegisteredTabPanel(name))
    return panel;
  if (!m_factories.tabPanel)
    return nullptr;
  // A name without registered content still reaches the factory, with a content that carries only
  // the name.
  TContent content = FindTabPanelContent(name);
  if (content.IsEmpty())
    content.name = name;
  return m_factories.tabPanel->CreateTabPanel(content, nullptr);
}

TAbstractTabPanel* TWindowManager::RevealToolPanel(const QByteArray& name, int eyeCatcher)
{
  TAbstractTabPanel* panel = ToolPanel(name);
  if (!panel || !m_site)
    return panel;
  auto* tool = qobject_cast<TToolPanel*>(panel);
  // A panel that is not a TToolPanel names no first area and is offered the right one.
  QDockWidget* dock = m_site->ShowPanel(panel, tool ? tool->FirstDockArea() : Qt::RightDockWidgetArea);
  if (eyeCatcher && dock)
    dock->activateWindow();
  return panel;
}

void TWindowManager::ClosePanel(const QByteArray& name)
{
  if (m_site)
    m_site->ClosePanel(name);
}

int TWindowManager::GetTabPanelVisibilityStatus(const QByteArray& name, int* placement) const
{
  // Without a main site the answer is 0 with no placement, so the out value is set on this path
  // too.
  if (!m_site) {
    if (placement)
      *placement = TDockSite::kNoPlacement;
    return 0;
  }
  return m_site->VisibilityStatus(name, placement);
}

namespace {

const char kControlWindowGroup[] = "ControlWindows";

QString NameKey(int index)
{
  // Stored names count from 1: index 0 is kept under "Name1".
  return QStringLiteral("Name%1").arg(index + 1);
}

} // namespace

TDockSite* TWindowManager::ControlWindow(int index) const
{
  return index >= 0 && index < kControlWindowCount ? m_controlWindows[index].data() : nullptr;
}

QString TWindowManager::ControlWindowName(int index) const
{
  if (index < 0 || index >= kControlWindowCount)
    return {};
  const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
  const QString name =
      settings->value(QString::fromLatin1(kControlWindowGroup) + '/' + NameKey(index)).toString();
  // A blank stored name falls back to the numbered default, "Control Window 1" for index 0.
  return name.trimmed().isEmpty() ? tr("Control Window %1").arg(index + 1) : name;
}

void TWindowManager::SetControlWindowNames(const QStringList& names)
{
  {
    // The block ends the life of this settings object, which writes its changes out, before
    // ControlWindowName opens the store again for the titles.
    const std::unique_ptr<QSettings> settings = TAppSettings::OpenStartupStore();
    settings->beginGroup(kControlWindowGroup);
    // A shorter list leaves the remaining names as stored, and surplus names are ignored.
    for (int i = 0; i < kControlWindowCount && i < names.size(); ++i)
      settings->setValue(NameKey(i), names[i].trimmed());
  }
  for (int i = 0; i < kControlWindowCount; ++i)
    if (m_controlWindows[i])
      m_controlWindows[i]->setWindowTitle(ControlWindowName(i));
  emit SignalUpdatedControlWindowNames();
}

bool TWindowManager::RenameControlWindows(QWidget* parent)
{
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("RenameControlWindows"));
  dialog.setWindowTitle(tr("Rename Control Windows"));
  auto* form = new QFormLayout(&dialog);
  QList<QLineEdit*> edits;
  for (int i = 0; i < kControlWindowCount; ++i) {
    edits << new QLineEdit(ControlWindowName(i), &dialog);
    form->addRow(tr("Control Window %1:").arg(i + 1), edits.last());
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // Cancelling stores nothing and sends no signal. The fields are children of the dialog, so their
  // texts are read while it still exists.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  QStringList names;
  for (QLineEdit* edit : edits)
    names << edit->text();
  SetControlWindowNames(names);
  return true;
}

void TWindowManager::ToggleControlWindow(int index)
{
  if (index < 0 || index >= kControlWindowCount)
    return;
  // The window is made on first use and afterwards only hidden or shown, so it keeps its docked
  // contents between toggles.
  TDockSite* window = m_controlWindows[index];
  if (!window) {
    window = new TDockSite(nullptr);
    window->setObjectName(QStringLiteral("ControlWindow%1").arg(index + 1));
    window->setWindowFlag(Qt::Tool, true);
    window->resize(480, 320);
    // The categories are copied once, when the window is made; those added to the main site later
    // do not reach it.
    if (m_site)
      for (const QByteArray& category : m_site->CompatibleCategories())
        if (m_site->IsCompatibleForControlWindows(category))
          window->AddCompatibleDockableCategory(category, true);
    m_controlWindows[index] = window;
  }
  window->setWindowTitle(ControlWindowName(index));
  if (window->isVisible()) {
    window->hide();
  } else {
    window->show();
    window->raise();
  }
}

bool TWindowManager::IsAreaMaximized(const TTabGroup* group) const
{
  return group && group->DockSpace() && group->DockSpace()->IsAreaMaximized(group);
}

void TWindowManager::ToggleMaximizedState(TTabGroup* group)
{
  if (group && group->DockSpace())
    group->DockSpace()->ToggleMaximizedState(group);
}

void TWindowManager::ConfigureMainWindowsForDocumentType(const QByteArray& kindName)
{
  m_kind = kindName;
  // From now on RegisterTabPanel configures new panels too; before the first call they keep the
  // enabled state they came with.
  m_kindConfigured = true;
  for (const QPointer<TAbstractTabPanel>& panel : m_panels)
    if (panel)
      EnableForCurrentKind(*panel);
}

void TWindowManager::EnableForCurrentKind(TAbstractTabPanel& panel) const
{
  // A panel without categories is left untouched. One that lists "Common" is enabled for whichever
  // kind has the focus, others only for the kinds they list.
  if (!panel.Content().categories.isEmpty())
    panel.setEnabled(panel.Content().categories.contains(m_kind) ||
                     panel.Content().categories.contains("Common"));
}

bool TWindowManager::ApplyGeneralWindowLayout(const TWindowLayoutConfig& config, bool factoryPreset)
{
  if (!m_site)
    return false;
  // The site comes first because it can fail: on failure the geometry, the centre and the signals
  // are not reached. An empty part of the configuration is skipped and does not count as failure.
  if (!config.m_site.isEmpty() && !m_site->RestoreLayout(config.m_site))
    return false;
  // A factory layout fits any screen: only a user's own layout moves the window.
  if (!factoryPreset && !config.m_geometry.isEmpty()) {
    m_site->window()->restoreGeometry(config.m_geometry);
    // The geometry may have been saved on a different set of screens.
    KeepWithinScreen(*m_site->window());
  }
  // The centre is restored by whoever listens to the signal, as it is captured through a callback;
  // the manager only carries its data.
  if (!config.m_center.isEmpty())
    emit SignalRestoreCenterLayout(config.m_center);
  emit SignalGeneralWindowLayoutRestored(factoryPreset);
  return true;
}

void TWindowManager::CaptureGeneralWindowLayout(TWindowLayoutConfig& config) const
{
  // Reset before the check, so that without a site the caller gets defaults and not what the
  // configuration held before.
  config.ResetToDefaults();
  if (!m_site)
    return;
  config.m_geometry = m_site->window()->saveGeometry();
  config.m_site = m_site->CaptureLayout();
  if (m_captureCenter)
    config.m_center = m_captureCenter();
}
