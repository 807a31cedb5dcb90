/*
 * Hands out one process-wide critical section, created thread-safely on first use.
 */
#include "platform/zodu/TCriticalSection.h"

TCriticalSection& GetGlobalCriticalSection()
{
  static TCriticalSection section;
  return section;
}
