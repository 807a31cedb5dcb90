/*
 * Translates the program's thread priorities into Qt's and asks the system for round-robin
 * scheduling of the calling thread.
 */
#include "foundation/core/LogicalToSystemPriority.h"

#include <pthread.h>
#include <sched.h>

QThread::Priority LogicalToSystemPriority(int priority)
{
  switch (priority) {
  case kThreadPriorityIdle:
    return QThread::IdlePriority;
  case kThreadPriorityLowest:
    return QThread::LowestPriority;
  case kThreadPriorityLow:
    return QThread::LowPriority;
  case kThreadPriorityHigh:
    return QThread::HighPriority;
  case kThreadPriorityHighest:
    return QThread::HighestPriority;
  case kThreadPriorityTimeCritical:
    return QThread::TimeCriticalPriority;
  // kThreadPriorityNormal lands here too, having no case of its own.
  default:
    return QThread::NormalPriority;
  }
}

bool TryRealTimeScheduling()
{
  sched_param parameters{};
  // On Linux the range is 1 to 99, so the request is 1 + 98 / 2 = 50.
  const int lowest = sched_get_priority_min(SCHED_RR);
  const int highest = sched_get_priority_max(SCHED_RR);
  if (lowest < 0 || highest < 0)
    return false;
  // Below the top, so that the system's own real-time work comes first.
  parameters.sched_priority = lowest + (highest - lowest) / 2;
  // The call answers an error number directly; 0 means granted.
  return pthread_setschedparam(pthread_self(), SCHED_RR, &parameters) == 0;
}
