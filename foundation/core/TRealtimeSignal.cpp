/*
 * Sleeps and wakes on a futex over a generation counter that each notify raises. A waiter
 * registers itself, then alternates between testing its condition and sleeping.
 */
#include "foundation/core/TRealtimeSignal.h"

#include <chrono>
#include <climits>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t), "a futex is a plain 32-bit word");

namespace {

std::uint32_t* Word(std::atomic<std::uint32_t>& atomic)
{
  return reinterpret_cast<std::uint32_t*>(&atomic);
}

} // namespace

void TRealtimeSignal::Notify()
{
  // The generation rises before the waiters are counted, while a waiter registers before reading
  // the generation, so one of them sees the other.
  m_generation.fetch_add(1);
  if (m_waiters.load() != 0)
    syscall(SYS_futex, Word(m_generation), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

bool TRealtimeSignal::WaitFor(int timeOutMs, const std::function<bool()>& ready)
{
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeOutMs);
  m_waiters.fetch_add(1);
  bool answer = false;
  for (;;) {
    // The generation is read before the condition: a notify between them
    // changes it, and the wait below returns at once.
    const std::uint32_t seen = m_generation.load();
    if ((answer = ready()))
      break;
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      break;
    timespec timeout{time_t(left / 1000000000), long(left % 1000000000)};
    // The result is ignored because a wake-up, an interruption or a time-out all lead back to
    // asking ready again.
    syscall(SYS_futex, Word(m_generation), FUTEX_WAIT_PRIVATE, seen, &timeout, nullptr, 0);
  }
  m_waiters.fetch_sub(1);
  return answer;
}
