/*
 * Turns a relative wait into an absolute deadline on the given clock.
 */
#include "foundation/base/TimedWait.h"

timespec DeadlineAfter(clockid_t clock, std::int32_t milliseconds)
{
  timespec deadline;
  clock_gettime(clock, &deadline);
  deadline.tv_sec += milliseconds / 1000;
  deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000;
  // 1500 ms after 10.7 s gives 11 s plus 1200000000 ns, carried to 12.2 s.
  if (deadline.tv_nsec >= 1000000000) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000;
  }
  return deadline;
}
