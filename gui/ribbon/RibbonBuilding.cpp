/*
 * Turns lists of command keys into ribbon buttons or menu entries.
 */
#include "gui/ribbon/RibbonBuilding.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"

void AddKeys(TRibbonPanel* panel, const QList<const char*>& keys, int iconSize, Qt::ToolButtonStyle style)
{
  for (const char* key : keys)
    if (key)
      panel->AddActionKey(key, iconSize, style);
    else
      panel->AddSeparator();
}

void AddKeysToMenu(TMenu* menu, TActionRegistry* registry, const QList<const char*>& keys)
{
  // The null key is tested first, so without a registry the separators are still added and just
  // the commands are left out.
  for (const char* key : keys)
    if (!key)
      menu->AddSeparator();
    else if (registry)
      menu->AddAction(registry->CreateAction(key));
}
