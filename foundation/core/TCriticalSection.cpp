/*
 * Hands out one process-wide lock, built thread-safely on the first call.
 */
#include "foundation/core/TCriticalSection.h"

TCriticalSection& GetGlobalCriticalSection()
{
  static TCriticalSection section;
  return section;
}
