#pragma once

#include "foundation/base/ILock.h"

#include <pthread.h>

// The recursive lock used throughout the base library: its owner may take it
// again and must release it as often. Works with std::lock_guard.
class FLock : public ILock
{
public:
  // The name is for the reader of the code only.
  explicit FLock(const char* name = nullptr);
  ~FLock() override;
  FLock(const FLock&) = delete;
  FLock& operator=(const FLock&) = delete;

  void lock() override;
  void unlock() override;
  bool trylock() override;

private:
  pthread_mutex_t m_mutex;
};
