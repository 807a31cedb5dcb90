/*
 * Creates the five dock factories in the caller's record and shares them with the window manager.
 */
#include "gui/workspace/DockFactories.h"

#include "gui/appkit/TWindowManager.h"
#include "gui/workspace/TEditAreaFactory.h"
#include "gui/workspace/TFileTabGroupFactory.h"
#include "gui/workspace/TTabPanelFactory.h"

void InstallDockFactories(TDockSystemFactory& record, TAbstractEditArea* editArea, QWidget* mainWindow)
{
  record.splitter = std::make_shared<TDockSplitterFactory>();
  record.tabPanel = std::make_shared<TTabPanelFactory>(editArea, mainWindow);
  record.tabGroup = std::make_shared<TFileTabGroupFactory>();
  record.panelFrame = std::make_shared<TPanelFrameFactory>();
  record.center = std::make_shared<TEditAreaFactory>(editArea);
  // Copied last, so that the manager's copy holds all five; both records then share the same
  // factory objects. Without a manager only the caller's record is filled.
  if (g_windowManager)
    g_windowManager->Factories() = record;
}
