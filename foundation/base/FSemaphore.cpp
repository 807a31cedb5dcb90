#include "foundation/base/FSemaphore.h"

#include <chrono>

FSemaphore::FSemaphore(std::int32_t initialCount, const char*) : m_count(initialCount > 0 ? initialCount : 0)
{
}

FSemaphore::~FSemaphore() = default;

bool FSemaphore::wait(std::int32_t timeoutMs)
{
  std::unique_lock<std::mutex> guard(m_mutex);
  if (m_count > 0 && !m_first) {
    --m_count;
    return true;
  }
  if (timeoutMs == 0)
    return false;

  TWaiter waiter;
  enqueue(waiter);
  if (timeoutMs < 0) {
    waiter.wake.wait(guard, [&] { return waiter.granted; });
    return true;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  if (waiter.wake.wait_until(guard, deadline, [&] { return waiter.granted; }))
    return true;
  unlink(waiter);
  return false;
}

std::int32_t FSemaphore::signal(std::int32_t count)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  if (count <= 0) {
    while (TWaiter* waiter = m_first) {
      unlink(*waiter);
      waiter->granted = true;
      waiter->wake.notify_one();
    }
    return 0;
  }
  for (; count > 0; --count) {
    if (TWaiter* waiter = m_first) {
      unlink(*waiter);
      waiter->granted = true;
      waiter->wake.notify_one();
    } else {
      ++m_count;
    }
  }
  return 0;
}

void FSemaphore::enqueue(TWaiter& waiter)
{
  waiter.previous = m_last;
  if (m_last)
    m_last->next = &waiter;
  else
    m_first = &waiter;
  m_last = &waiter;
}

void FSemaphore::unlink(TWaiter& waiter)
{
  (waiter.previous ? waiter.previous->next : m_first) = waiter.next;
  (waiter.next ? waiter.next->previous : m_last) = waiter.previous;
  waiter.next = waiter.previous = nullptr;
}

std::int32_t FSemaphore::waiting()
{
  std::lock_guard<std::mutex> guard(m_mutex);
  std::int32_t count = 0;
  for (TWaiter* waiter = m_first; waiter; waiter = waiter->next)
    ++count;
  return count;
}
