#include "foundation/base/FCondition.h"

#include "foundation/base/TimedWait.h"

#include <cerrno>
#include <ctime>

void FCondition::create()
{
  if (m_created)
    return;
  pthread_mutex_init(&m_mutex, nullptr);
  // Time-outs count on the monotonic clock, untouched by changes of the wall clock.
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_cond_init(&m_condition, &attributes);
  pthread_condattr_destroy(&attributes);
  state = 0;
  m_created = true;
}

void FCondition::destroy()
{
  if (!m_created)
    return;
  pthread_cond_destroy(&m_condition);
  pthread_mutex_destroy(&m_mutex);
  m_created = false;
}

bool FCondition::waitFor(std::int32_t timeoutMs)
{
  timespec deadline = DeadlineAfter(CLOCK_MONOTONIC, timeoutMs);
  return pthread_cond_timedwait(&m_condition, &m_mutex, &deadline) != ETIMEDOUT;
}
