#include "foundation/core/TThreadEvent.h"

#include "foundation/core/IsMainThread.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <chrono>

TThreadEvent::TThreadEvent(bool initiallySet) : m_set(initiallySet) {}

void TThreadEvent::Set()
{
  {
    // Notified under the lock: a waiter that returns may destroy the event at once.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set.store(true);
    m_changed.notify_all();
  }
  TMainThreadVitalMessageManager::WakeMainThreadWait();
}

bool TThreadEvent::SettledAfterSet()
{
  // Set() raises the flag and notifies under the lock: a waiter that saw the
  // flag without the lock takes it once, so that the setter has left the
  // event before the waiter returns and may destroy it.
  std::lock_guard<std::mutex> lock(m_mutex);
  return true;
}

void TThreadEvent::Reset()
{
  // No lock: a reset wakes nobody, and a waiter reads the flag again under
  // the lock after every wake, so it cannot tell this store from one made
  // under the lock. A block loop resets its event once a block.
  m_set.store(false);
}

bool TThreadEvent::Wait(int timeOutMs)
{
  if (IsSet())
    return SettledAfterSet();
  if (timeOutMs == 0)
    return false;
  if (IsMainThread())
    return TMainThreadVitalMessageManager::WaitExecutingMessages([this] { return IsSet(); }, timeOutMs) &&
           SettledAfterSet();

  std::unique_lock<std::mutex> lock(m_mutex);
  const auto isSet = [this] { return m_set.load(); };
  if (timeOutMs < 0) {
    m_changed.wait(lock, isSet);
    return true;
  }
  return m_changed.wait_for(lock, std::chrono::milliseconds(timeOutMs), isSet);
}

bool WaitForAll(std::initializer_list<TThreadEvent*> events, int timeOutMs)
{
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeOutMs < 0 ? 0 : timeOutMs);
  for (TThreadEvent* event : events) {
    int remaining = TThreadEvent::kInfinite;
    if (timeOutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      remaining = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    if (!event->Wait(remaining))
      return false;
  }
  return true;
}
