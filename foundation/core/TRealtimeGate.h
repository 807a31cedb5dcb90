#pragma once

#include <atomic>
#include <chrono>
#include <thread>

// Keeps a real-time callback out of state that other threads change now and
// then, without the callback ever waiting: the callback only tries to enter
// and, finding the gate closed, does without that state for this call. A
// closer waits until a callback inside has left. Closes nest (a preparation
// that closes it calls a step that closes it again); the closers order
// themselves with a lock of their own, which the callback never touches.
class TRealtimeGate
{
  // A callback inside leaves within microseconds, so a closer first only
  // yields; then it sleeps, because a yield hands the processor only to
  // threads of its own priority or above, and a closer of real-time priority
  // on the callback's processor would keep a callback of normal priority
  // from ever leaving.
  static constexpr int kYieldsBeforeSleeping = 64;
  static constexpr std::chrono::microseconds kSleep{50};

public:
  // The callback's side.
  bool TryEnter()
  {
    m_inside.store(true);
    if (m_closed.load() == 0)
      return true;
    m_inside.store(false, std::memory_order_release);
    return false;
  }
  void Leave() { m_inside.store(false, std::memory_order_release); }

  // Any other thread: from Close until Open the callback stays out.
  void Close()
  {
    m_closed.fetch_add(1);
    for (int tries = 0; m_inside.load(); ++tries)
      if (tries < kYieldsBeforeSleeping)
        std::this_thread::yield();
      else
        std::this_thread::sleep_for(kSleep);
  }
  void Open() { m_closed.fetch_sub(1, std::memory_order_release); }
  bool IsClosed() const { return m_closed.load() != 0; }

private:
  std::atomic<int> m_closed{0};
  std::atomic<bool> m_inside{false};
};

// Closes a gate for a scope.
class TRealtimeGateCloser
{
public:
  explicit TRealtimeGateCloser(TRealtimeGate& gate) : m_gate(gate) { m_gate.Close(); }
  ~TRealtimeGateCloser() { m_gate.Open(); }
  TRealtimeGateCloser(const TRealtimeGateCloser&) = delete;
  TRealtimeGateCloser& operator=(const TRealtimeGateCloser&) = delete;

private:
  TRealtimeGate& m_gate;
};
