#include "foundation/base/FLock.h"

FLock::FLock(const char*)
{
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&m_mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

FLock::~FLock()
{
  pthread_mutex_destroy(&m_mutex);
}

void FLock::lock()
{
  pthread_mutex_lock(&m_mutex);
}

void FLock::unlock()
{
  pthread_mutex_unlock(&m_mutex);
}

bool FLock::trylock()
{
  return pthread_mutex_trylock(&m_mutex) == 0;
}
