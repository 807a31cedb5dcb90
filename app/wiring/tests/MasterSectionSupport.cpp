/*
 * Drives the master-section window through its dock, commands and menus, running the event loop so
 * that effects can arrive. Filling a slot leads from the registry's entries to their keys, from a
 * key to a menu entry, and from there to the element the global master section holds. Failed
 * expectations are recorded without ending the test, so callers must check returned pointers for
 * null.
 */
#include "app/wiring/tests/MasterSectionSupport.h"

#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/masterwindow/TPluginMenu.h"
#include "gui/masterwindow/TSlot.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QMenu>

namespace TRunningProgram {

MasterSection::TWindow* ShowMasterSectionWindow()
{
  ShowMainWindowAt(QSize(1280, 800));
  QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow");
  if (!dock || !dock->isVisible()) {
    EXPECT_TRUE(Commands().TriggerAction("ActShowMasterSection"));
  }
  EXPECT_TRUE(RunUntil(
      [] { return MasterSection::TWindow::Instance() && MasterSection::TWindow::Instance()->isVisible(); },
      10));
  return MasterSection::TWindow::Instance();
}

void CloseMasterSectionWindow()
{
  if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf("MasterSectionWindow"))
    dock->close();
  SettleEvents();
}

QAction* FindEntry(const QMenu* menu, const QByteArray& key)
{
  for (QAction* action : menu->actions()) {
    // An entry is tested before its submenu, so the search goes depth first in menu order and the
    // first match wins.
    if (action->data().toByteArray() == key)
      return action;
    if (action->menu())
      if (QAction* inner = FindEntry(action->menu(), key))
        return inner;
  }
  return nullptr;
}

TPlugin* FillFromRowMenuIf(MasterSection::TWindow* window, MasterSection::TSlot* row, const QString& what,
                           const std::function<bool(const TPluginInfo&)>& isIt)
{
  QMenu* menu = MasterSection::TPluginMenuBuilder::Instance().GetMenu(row->MenuKind(), window);
  QAction* entry = nullptr;
  // A matching plug-in that the menu lacks leaves entry null, so the next match gets its turn; the
  // first entry found is kept.
  for (const TPluginInfo& plugin : GetAudioEngine()->GetRegistry().GetEntries())
    if (isIt(plugin) && !entry)
      entry = FindEntry(menu, plugin.Ref.GetKey());
  EXPECT_TRUE(entry) << "the menu offers " << what.toStdString();
  if (!entry)
    return nullptr;
  MasterSection::TPluginMenu::ExecuteEntry(menu, entry, row->SlotIndex());
  TMasterSection* master = TMasterSection::Global();
  EXPECT_TRUE(RunUntil([&] { return master->GetSlotElement(row->SlotIndex()) != nullptr; }, 5));
  return master->GetSlotElement(row->SlotIndex());
}

TPlugin* FillFromRowMenu(MasterSection::TWindow* window, MasterSection::TSlot* row, const QString& fileName)
{
  return FillFromRowMenuIf(window, row, fileName, [&](const TPluginInfo& plugin) {
    return plugin.FilePath.endsWith(QLatin1Char('/') + fileName) || plugin.Ref.GetName() == fileName;
  });
}

TSlotEmptier EmptyFirstSlotAfterwards(TMasterSection* master)
{
  // The guard owns nothing: its deleter ignores the pointer and empties slot 0 before closing the
  // documents. It runs only for a non-null master, and at once if the caller drops the result.
  return TSlotEmptier(master, [](void*) {
    TMasterSection::Global()->RemovePlugin(0);
    CloseAllDocuments();
  });
}

} // namespace TRunningProgram
