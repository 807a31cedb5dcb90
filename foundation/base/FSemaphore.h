#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A counting semaphore that wakes its waiters first in, first out. Each
// waiter waits on its own condition, so a signal wakes exactly the thread
// it serves and never allocates: signal may be called from audio threads.
class FSemaphore
{
public:
  // The name is for the reader of the code only.
  explicit FSemaphore(std::int32_t initialCount = 0, const char* name = nullptr);
  ~FSemaphore();
  FSemaphore(const FSemaphore&) = delete;
  FSemaphore& operator=(const FSemaphore&) = delete;

  // Negative: waits without limit; 0: takes the semaphore only when it is
  // available now; positive: waits at most that many milliseconds. True
  // when the semaphore was taken.
  bool wait(std::int32_t timeoutMs = -1);
  // A count of 1 or more signals that many times; 0 or less wakes every
  // thread waiting now (and leaves nothing for later waiters). Answers 0.
  std::int32_t signal(std::int32_t count = 1);

  // How many threads wait now.
  std::int32_t waiting();

private:
  struct TWaiter
  {
    std::condition_variable wake;
    bool granted = false;
    TWaiter* next = nullptr;
    TWaiter* previous = nullptr;
  };

  void enqueue(TWaiter& waiter);
  void unlink(TWaiter& waiter);

  std::mutex m_mutex;
  std::int32_t m_count;
  TWaiter* m_first = nullptr;
  TWaiter* m_last = nullptr;
};
