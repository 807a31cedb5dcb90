#pragma once
// The master-section window and its slots for the scenarios that play
// through it: opened as the Windows menu opens it, filled from a row's
// plug-in menu as a user fills it.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class TMasterSection;
class TPlugin;
struct TPluginInfo;

namespace MasterSection {
class TSlot;
class TWindow;
} // namespace MasterSection

namespace TRunningProgram {

// Opens the master-section window docked, as the Windows menu does.
MasterSection::TWindow* ShowMasterSectionWindow();
// Closes it again, so that no later scenario finds it docked.
void CloseMasterSectionWindow();

// The menu's entry (in it or a submenu) for the plug-in of the key, or null.
QAction* FindEntry(const QMenu* menu, const QByteArray& key);

// Puts the plug-in the registry entry answers into the row's slot from the
// row's plug-in menu; the slot's element, or null.
TPlugin* FillFromRowMenuIf(MasterSection::TWindow* window, MasterSection::TSlot* row, const QString& what,
                           const std::function<bool(const TPluginInfo&)>& isIt);

// The plug-in whose file, or whose name, is this.
TPlugin* FillFromRowMenu(MasterSection::TWindow* window, MasterSection::TSlot* row, const QString& fileName);

using TSlotEmptier = std::unique_ptr<void, std::function<void(void*)>>;

// The first slot is emptied and the documents closed when the scenario
// ends, even when it fails.
TSlotEmptier EmptyFirstSlotAfterwards(TMasterSection* master);

} // namespace TRunningProgram
