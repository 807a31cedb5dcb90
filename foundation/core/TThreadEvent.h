#pragma once

#include <atomic>
#include <condition_variable>
#include <initializer_list>
#include <mutex>

// A manual-reset event: once set it stays set, releasing every waiter, until
// it is reset. A wait on the main thread keeps executing the main-thread
// messages that workers post meanwhile (TMainThreadVitalMessageManager), so a
// worker that posts a message and waits for it never deadlocks against a main
// thread that waits for that worker.
class TThreadEvent
{
public:
  static constexpr int kInfinite = -1;

  explicit TThreadEvent(bool initiallySet = false);
  TThreadEvent(const TThreadEvent&) = delete;
  TThreadEvent& operator=(const TThreadEvent&) = delete;

  void Set();
  void Reset();
  bool IsSet() const { return m_set.load(); }

  // Waits until the event is set or the time-out (milliseconds, kInfinite for
  // none) has passed; answers whether it is set.
  bool Wait(int timeOutMs = kInfinite);

private:
  bool SettledAfterSet();

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::atomic<bool> m_set;
};

// Waits until every event is set, all within one time-out; answers false when
// the time-out passed first.
bool WaitForAll(std::initializer_list<TThreadEvent*> events, int timeOutMs = TThreadEvent::kInfinite);
