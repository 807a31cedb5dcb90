/*
 * Walks the base library's two procedure lists with one shared loop and a done flag for each list.
 */
#include "app/shell/BaseProcedures.h"

#include "foundation/base/OneTimeProcedure.h"
#include "foundation/base/TOrderedArray.h"
#include "foundation/core/Logging.h"

namespace {

int RunList(const OneTimeProcedure::List* list, const QLoggingCategory& category, bool& done)
{
  // A null list leaves the flag unset, so a later call can still run it.
  if (done || !list)
    return 0;
  // Set before the loop, so a procedure that calls back here does not start the list again.
  done = true;
  int failed = 0;
  auto* entries = const_cast<OneTimeProcedure::List*>(list);
  for (std::int32_t i = 0; i < entries->count(); ++i) {
    const OneTimeProcedure* record = entries->at(i).record;
    // Empty entries are skipped and do not count as failures.
    if (!record || !record->procedure())
      continue;
    if (!record->procedure()()) {
      ++failed;
      qCWarning(category) << "One-time procedure failed:" << record->name();
    }
  }
  return failed;
}

bool s_startUpDone = false;
bool s_shutDownDone = false;

} // namespace

int RunStartUpProcedures()
{
  return RunList(OneTimeProcedure::startUpList(), LogStartup(), s_startUpDone);
}

int RunShutDownProcedures()
{
  return RunList(OneTimeProcedure::shutDownList(), LogQuitting(), s_shutDownDone);
}
