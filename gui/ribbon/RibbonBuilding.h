#pragma once

#include <QList>
#include <Qt>

class TActionRegistry;
class TMenu;
class TRibbonPanel;

// Helpers of the tab builders. In the key lists a null entry stands for a
// separator.

// Buttons for the registry's commands, in order.
void AddKeys(TRibbonPanel* panel, const QList<const char*>& keys, int iconSize, Qt::ToolButtonStyle style);
// Menu entries for the registry's commands, in order; nothing without a registry.
void AddKeysToMenu(TMenu* menu, TActionRegistry* registry, const QList<const char*>& keys);
