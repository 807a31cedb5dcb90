#pragma once

#include <cstdint>
#include <pthread.h>

// A mutex with a condition variable and a state number that the users
// define (0 after creation). Made by create and undone by destroy; the
// constructor and destructor call them.
class FCondition
{
public:
  FCondition() { create(); }
  ~FCondition() { destroy(); }
  FCondition(const FCondition&) = delete;
  FCondition& operator=(const FCondition&) = delete;

  // Both do nothing when already done.
  void create();
  void destroy();

  void lock() { pthread_mutex_lock(&m_mutex); }
  void unlock() { pthread_mutex_unlock(&m_mutex); }
  // With the mutex held: waits for a signal (spurious wake-ups possible).
  void wait() { pthread_cond_wait(&m_condition, &m_mutex); }
  // As wait, at most `timeoutMs`; false on time-out.
  bool waitFor(std::int32_t timeoutMs);
  void signal() { pthread_cond_signal(&m_condition); }
  void broadcast() { pthread_cond_broadcast(&m_condition); }

  // Read and changed with the mutex held.
  std::int32_t state = 0;

private:
  pthread_mutex_t m_mutex;
  pthread_cond_t m_condition;
  bool m_created = false;
};
