// The main window's New File, Open File and marker insertion menus.
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/workspace/FileGroupMenu.h"
#include "gui/workspace/TMainWorkspace.h"

namespace {

// Keys the registry does not know are left out, so a menu may end up with fewer entries than keys.
void AddCommands(QMenu& menu, const TActionRegistry& registry, std::initializer_list<const char*> keys)
{
  for (const char* key : keys)
    if (TAction* action = registry.Find(key))
      menu.addAction(action);
}

} // namespace

// Built at the first call and reused after that, since its entries are fixed. The window is its
// parent and deletes it.
QMenu* TMainWorkspace::NewFileMenu()
{
  if (!m_newFileMenu) {
    m_newFileMenu = new TMenu(this);
    m_newFileMenu->addSection(tr("New File"));
    AddCommands(*m_newFileMenu, *GetActionRegistry(), {"ActNewWave", "ActNewMontage", "ActNewPodcast"});
  }
  return m_newFileMenu;
}

// The menu object is made once, but its entries are made anew each time it is about to show,
// because the recent files change between showings.
QMenu* TMainWorkspace::OpenFileMenu()
{
  if (!m_openFileMenu) {
    QMenu* menu = new TMenu(this);
    m_openFileMenu = menu;
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      // Without this, each showing would add its entries below those of the one before.
      menu->clear();
      menu->addSection(tr("Open File"));
      AddCommands(*menu, *GetActionRegistry(),
                  {"ActOpenWave", "ActOpenMontage", "ActOpenPodcast", "ActOpenClipboardFiles"});
      // The limit is read at each showing, so a changed option holds the next time the menu opens.
      UpdateFileMenu(*menu, WorkspaceOptions().maxHistoryMenu);
      AddCommands(*menu, *GetActionRegistry(), {"ActLruDialogWave"});
      // Whether the clipboard holds files is known only now.
      GetActionRegistry()->UpdateActionsOf(menu);
    });
  }
  return m_openFileMenu;
}

void TMainWorkspace::PopupNewFileMenu(const QPoint& position)
{
  NewFileMenu()->popup(position);
}

void TMainWorkspace::PopupOpenFileMenu(const QPoint& position)
{
  OpenFileMenu()->popup(position);
}

void TMainWorkspace::ShowInsertMarkerMenu(const QPoint& position)
{
  // This menu lives on the stack and is gone when the function returns. It therefore goes through
  // RunPopupMenu instead of QMenu::popup(), which returns at once and would leave nothing to show.
  TMenu menu(this);
  AddCommands(menu, *GetActionRegistry(), {"ActInsertGenericMarker"});
  menu.addSeparator();
  AddCommands(menu, *GetActionRegistry(),
              {"ActInsertRegionStartMarker", "ActInsertRegionEndMarker", "ActInsertLoopStartMarker",
               "ActInsertLoopEndMarker"});
  RunPopupMenu(menu, position);
}
