#pragma once

#include <QMutex>

// Base of objects shared between threads: it owns one recursive mutex that
// guards the object's data.
class TMultithreadedObject
{
public:
  TMultithreadedObject() = default;
  TMultithreadedObject(const TMultithreadedObject&) = delete;
  TMultithreadedObject& operator=(const TMultithreadedObject&) = delete;

  QRecursiveMutex* GetMutex() const { return &m_mutex; }
  void Lock() const { m_mutex.lock(); }
  // Time-out in milliseconds; 0 tries once.
  bool TryLock(int timeOutMs = 0) const { return m_mutex.tryLock(timeOutMs); }
  void Unlock() const { m_mutex.unlock(); }

private:
  mutable QRecursiveMutex m_mutex;
};
