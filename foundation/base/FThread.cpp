#include "foundation/base/FThread.h"

#include "foundation/base/TimedWait.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sched.h>

FThread::FThread(const char* name) : m_name(name ? name : "") {}

FThread::~FThread()
{
  if (!m_hasThread)
    return;
  // Never cancel the thread from inside itself: it would unwind through this
  // destructor. Detaching lets it end on its own.
  pthread_detach(m_thread);
  m_hasThread = false;
}

FThread::TScheduling FThread::schedulingOf(std::int32_t level)
{
  // Time-sharing threads take no static priority on Linux; round-robin
  // priorities are used as they stand.
  switch (level) {
  case 0:
  case 1:
    return {SCHED_OTHER, 0};
  case 2:
    return {SCHED_RR, 35};
  case 3:
    return {SCHED_RR, 39};
  case 4:
    return {SCHED_RR, 48};
  default:
    return {SCHED_OTHER, 0};
  }
}

bool FThread::setPriority(std::int32_t level)
{
  m_priority = level;
  if (!m_hasThread)
    return false;
  int policy = 0;
  sched_param current{};
  if (pthread_getschedparam(m_thread, &policy, &current) != 0)
    return true;
  TScheduling wanted = schedulingOf(level);
  if (policy == wanted.policy && current.sched_priority == wanted.priority)
    return true;
  sched_param parameters{};
  parameters.sched_priority = wanted.priority;
  // Refused (round robin needs privileges): stay or become time-sharing.
  if (pthread_setschedparam(m_thread, wanted.policy, &parameters) != 0 && policy != SCHED_OTHER) {
    sched_param fallback{};
    pthread_setschedparam(m_thread, SCHED_OTHER, &fallback);
  }
  return true;
}

std::int32_t FThread::start()
{
  m_started = 1;
  m_startGate = std::make_unique<std::binary_semaphore>(0);
  int status = pthread_create(&m_thread, nullptr, &FThread::entry, this);
  if (status != 0) {
    m_started = 0;
    m_startGate.reset();
    return status;
  }
  m_hasThread = true;
  setPriority(m_priority);
  m_startGate->release();
  return 0;
}

void* FThread::entry(void* self)
{
  auto* thread = static_cast<FThread*>(self);
  thread->m_startGate->acquire();
  if (!thread->m_name.isEmpty()) {
    char systemName[kMaxSystemNameLength + 1] = {};
    std::strncpy(systemName, thread->m_name.text8(), kMaxSystemNameLength);
    pthread_setname_np(pthread_self(), systemName);
  }
  std::intptr_t result = thread->run();
  return reinterpret_cast<void*>(result);
}

void FThread::cancel()
{
  if (m_hasThread)
    pthread_cancel(m_thread);
}

bool FThread::join(std::int32_t timeoutMs)
{
  if (!m_hasThread)
    return true;
  int status;
  if (timeoutMs < 0) {
    status = pthread_join(m_thread, nullptr);
  } else {
    timespec deadline = DeadlineAfter(CLOCK_REALTIME, timeoutMs);
    status = pthread_timedjoin_np(m_thread, nullptr, &deadline);
  }
  if (status != 0)
    return false;
  m_hasThread = false;
  return true;
}

bool FThread::isCurrentThread() const
{
  return m_hasThread && pthread_equal(m_thread, pthread_self());
}
