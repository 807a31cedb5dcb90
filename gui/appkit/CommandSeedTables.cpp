/*
 * Holds the one shared set of tables, built on the first call, so that no caller meets it
 * unconstructed.
 */
#include "gui/appkit/CommandSeedTables.h"

TCommandSeedTables& CommandSeedTables()
{
  static TCommandSeedTables tables;
  return tables;
}
