#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

// Wakes a waiting thread from a real-time callback: Notify neither locks nor
// allocates (one kernel wake-up, and only while someone waits); the waiter
// sleeps until its condition holds or the time-out passes.
class TRealtimeSignal
{
public:
  // Any thread, the real-time one included.
  void Notify();
  // Waits up to timeOutMs for ready to answer true; answers its last answer.
  bool WaitFor(int timeOutMs, const std::function<bool()>& ready);

private:
  std::atomic<std::uint32_t> m_generation{0};
  std::atomic<int> m_waiters{0};
};
