/*
 * Keeps the end state in atomics, written under the caller's lock if there is one and read without
 * it. Each setter calls WakeWaiters after its guard is gone, so an override may take that lock
 * itself.
 */
#include "foundation/core/TThreadSynchronizer.h"

#include "foundation/core/TCriticalSection.h"

void TThreadSynchronizer::SetThreadEndCode(int side, int code, TCriticalSection* lock)
{
  if (side < 0 || side > 1)
    return;
  {
    TScopedRelaxedCriticalSection guard(lock);
    m_endCodes[side].store(code);
  }
  WakeWaiters();
}

int TThreadSynchronizer::GetThreadEndCode(int side) const
{
  // An unknown side reads as 0, the same as one still running.
  return side < 0 || side > 1 ? 0 : m_endCodes[side].load();
}

void TThreadSynchronizer::NotifyNaturalEnd(TCriticalSection* lock)
{
  {
    TScopedRelaxedCriticalSection guard(lock);
    m_naturalEnd.store(true);
  }
  WakeWaiters();
}

void TThreadSynchronizer::NotifyCancelledProcess(TCriticalSection* lock)
{
  {
    TScopedRelaxedCriticalSection guard(lock);
    m_cancelled.store(true);
  }
  WakeWaiters();
}

bool TThreadSynchronizer::IsFinished() const
{
  return HasEnded(kReadingSide) || HasEnded(kProducingSide) || IsNaturalEnd() || IsCancelled();
}
