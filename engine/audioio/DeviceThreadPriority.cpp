#include "engine/audioio/DeviceThreadPriority.h"

#include <pthread.h>
#include <sched.h>

namespace Vantorell::Quilo {

bool TakeDeviceThreadPriority()
{
  const int lowest = sched_get_priority_min(SCHED_FIFO);
  const int highest = sched_get_priority_max(SCHED_FIFO);
  if (lowest < 0 || highest < 0)
    return false;
  // The program's producers take the middle of the range: the device comes
  // before them, the system's own top priorities before it.
  sched_param parameters{};
  parameters.sched_priority = lowest + (highest - lowest) * 3 / 4;
  return pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters) == 0;
}

} // namespace Vantorell::Quilo
