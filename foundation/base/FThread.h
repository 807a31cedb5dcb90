#pragma once

#include "foundation/base/String.h"

#include <cstdint>
#include <memory>
#include <pthread.h>
#include <semaphore>

// A named thread whose body is the virtual run. Owners stop the body by a
// flag of their own, wake it and join it before destroying the object;
// destroying it does not wait, it detaches a thread that still runs.
//
// Priority levels: 0 and 1 time-sharing, 2 (the default), 3 and 4 round
// robin, anything else time-sharing at the lowest priority. Where the
// system refuses round robin (it needs privileges on Linux) the thread
// stays time-sharing, and the stored level is kept.
class FThread
{
public:
  explicit FThread(const char* name = nullptr);
  virtual ~FThread();
  FThread(const FThread&) = delete;
  FThread& operator=(const FThread&) = delete;

  // Stores the level and applies it to a running thread; false without one.
  virtual bool setPriority(std::int32_t level);
  // Does nothing; derived classes may use it.
  virtual void hook() {}
  // The thread body, on the new thread.
  virtual std::int32_t run() { return 0; }

  // Starts the thread with the stored priority applied before the body
  // runs; 0, or the system's error (the object then stays not started).
  std::int32_t start();
  // Asks the system to cancel the thread.
  void cancel();
  // Waits for the thread to end, at most `timeoutMs` (negative: no limit).
  // True at once when it was never started; false when the time ran out,
  // after which join may be called again.
  bool join(std::int32_t timeoutMs = -1);

  std::int32_t priority() const { return m_priority; }
  bool isStarted() const { return m_started != 0; }
  // True when called on this object's own thread.
  bool isCurrentThread() const;
  const String& name() const { return m_name; }

  static constexpr std::int32_t kDefaultPriority = 2;
  // Thread names longer than the system takes are cut.
  static constexpr std::size_t kMaxSystemNameLength = 15;

  struct TScheduling
  {
    int policy;
    int priority;
  };
  // The scheduling a level asks for.
  static TScheduling schedulingOf(std::int32_t level);

private:
  static void* entry(void* self);

  std::int32_t m_priority = kDefaultPriority;
  std::int32_t m_reserved = -1;
  std::uint8_t m_started = 0;
  bool m_hasThread = false;
  pthread_t m_thread{};
  String m_name;
  // Holds the new thread until its priority is set.
  std::unique_ptr<std::binary_semaphore> m_startGate;
};
