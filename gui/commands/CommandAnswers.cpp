/*
 * Makes the shell's informer current and puts the shell's action and menu tables at the front of
 * the shared seed tables. Installing twice adds nothing; removal detaches the informer but leaves
 * the tables in place.
 */
#include "gui/commands/CommandAnswers.h"

#include "gui/appkit/CommandSeedTables.h"
#include "gui/commands/ShellCommandTables.h"
#include "gui/commands/TSonmiraActionInformer.h"

#include <algorithm>

namespace {

// Inserts the tables in their order before every table added so far, once.
template <typename TSeed>
void PutFirst(std::vector<const TSeed*>& tables, const std::vector<const TSeed*>& first)
{
  // Looks for the whole run of tables in unbroken order, so a list that holds only some of them
  // still gets the full run inserted.
  if (std::search(tables.begin(), tables.end(), first.begin(), first.end()) != tables.end())
    return;
  tables.insert(tables.begin(), first.begin(), first.end());
}

} // namespace

void InstallCommandAnswers()
{
  // Static because only its address is handed over, and it must outlive this call.
  static TSonmiraActionInformer informer;
  TActionInformer::SetCurrent(&informer);
  TCommandSeedTables& tables = CommandSeedTables();
  PutFirst(tables.actions, ShellActionSeedTables());
  PutFirst(tables.menus, ShellMenuSeedTables());
}

void RemoveCommandAnswers()
{
  TActionInformer::SetCurrent(nullptr);
}
