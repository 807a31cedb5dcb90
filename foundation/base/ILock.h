#pragma once

// A lock behind an abstract interface, so that callers need not know its kind.
class ILock
{
public:
  virtual ~ILock() = default;
  virtual void lock() = 0;
  virtual void unlock() = 0;
  // True when the lock was taken.
  virtual bool trylock() = 0;
};
