/*
 * Keeps the tool panels by name and brings them into the main dock site. A panel is looked up
 * first and made by the factory only when it is not registered; showing, closing and layout work
 * is then handed to the site. The site has to be set before those calls have an effect. Whole
 * window layouts are captured into a config and applied from it, with the center area reached
 * through a callback and a signal.
 */
#include "platform/zid/TWindowManager.h"

#include "platform/zid/TAbstractTabPanel.h"
#include "platform/zid/TDockSite.h"
#include "platform/zid/TDockSpace.h"
#include "platform/zid/TTabGroup.h"
#include "platform/zid/TWindowLayoutConfig.h"

#include <QDockWidget>

TWindowManager* g_windowManager = nullptr;

TWindowManager::TWindowManager()
{
  // The first manager becomes the global one; a later one leaves it alone, and its destructor does
  // too.
  if (!g_windowManager)
    g_windowManager = this;
}

TWindowManager::~TWindowManager()
{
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
  if (!panel)
    return nullptr;
  // The name is the key and the first panel keeps it: a second panel of that name is deleted, so
  // callers must go on with the returned pointer.
  if (TAbstractTabPanel* old = m_panels.value(panel->PanelName()); old && old != panel) {
    delete panel;
    return old;
  }
  m_panels[panel->PanelName()] = panel;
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
  TContent content = FindTabPanelContent(name);
  // Without known content, the factory still gets the requested name.
  if (content.IsEmpty())
    content.name = name;
  return m_factories.tabPanel->CreateTabPanel(content, nullptr);
}

TAbstractTabPanel* TWindowManager::RevealToolPanel(const QByteArray& name, int eyeCatcher)
{
  TAbstractTabPanel* panel = ToolPanel(name);
  // With no site the panel is returned but not shown.
  if (!panel || !m_site)
    return panel;
  QDockWidget* dock = m_site->ShowPanel(panel);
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
  if (!m_site) {
    if (placement)
      *placement = TDockSite::kNoPlacement;
    return 0;
  }
  return m_site->VisibilityStatus(name, placement);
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
  // Panels without categories keep their state. One with only "Wave" is disabled for "Batch",
  // while "Common" enables a panel for any kind.
  for (const QPointer<TAbstractTabPanel>& panel : m_panels)
    if (panel && !panel->Content().categories.isEmpty())
      panel->setEnabled(panel->Content().categories.contains(kindName) ||
                        panel->Content().categories.contains("Common"));
}

bool TWindowManager::ApplyGeneralWindowLayout(const TWindowLayoutConfig& config, bool factoryPreset)
{
  if (!m_site)
    return false;
  // An empty part of the config is skipped. A failed site restore stops here, before the geometry,
  // the center and the signals.
  if (!config.m_site.isEmpty() && !m_site->RestoreLayout(config.m_site))
    return false;
  // A factory layout fits any screen: only a user's own layout moves the window.
  if (!factoryPreset && !config.m_geometry.isEmpty())
    m_site->window()->restoreGeometry(config.m_geometry);
  if (!config.m_center.isEmpty())
    emit SignalRestoreCenterLayout(config.m_center);
  emit SignalGeneralWindowLayoutRestored(factoryPreset);
  return true;
}

void TWindowManager::CaptureGeneralWindowLayout(TWindowLayoutConfig& config) const
{
  // Reset first, so that nothing from an earlier capture survives when there is no site or no
  // center callback.
  config.ResetToDefaults();
  if (!m_site)
    return;
  config.m_geometry = m_site->window()->saveGeometry();
  config.m_site = m_site->CaptureLayout();
  if (m_captureCenter)
    config.m_center = m_captureCenter();
}
