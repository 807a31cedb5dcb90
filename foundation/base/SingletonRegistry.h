#pragma once

#include <atomic>

class FObject;

// Process-wide objects made on first request register the address of their
// instance pointer here; at program exit destroyAll releases them in the
// order of registration. instanceOf makes one: the pointer is atomic, so
// that a thread that finds it set also sees the object made, and the
// creation runs once under the registry's recursive lock.
class SingletonRegistry
{
public:
  SingletonRegistry() = delete;

  // The object in slot; made by make and registered on the first request
  // with create, unless teardown has begun. Any thread.
  static FObject* instanceOf(std::atomic<FObject*>& slot, bool create, FObject* (*make)());

  static void lock();
  static void unlock();
  // Ignored once teardown has begun.
  static void add(std::atomic<FObject*>* instance);
  static bool isDestroyed();
  // Runs once at program exit; callable earlier only by a process that ends.
  static void destroyAll();
};
