#include "framework/shell/CommandSeedTables.h"

TCommandSeedTables& CommandSeedTables()
{
  static TCommandSeedTables tables;
  return tables;
}
