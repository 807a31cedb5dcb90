/*
 * Counts the processors in the process's affinity mask, falling back to the hardware count.
 */
#include "foundation/core/UsableProcessors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int UsableProcessors()
{
  cpu_set_t processors;
  if (sched_getaffinity(0, sizeof processors, &processors) == 0)
    return std::max(CPU_COUNT(&processors), 1);
  // The library may answer 0 when it cannot tell, hence the lower bound.
  return std::max(int(std::thread::hardware_concurrency()), 1);
}
