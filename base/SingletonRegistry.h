#pragma once

class FObject;

// Process-wide objects made on first request register the address of their
// instance pointer here; at program exit destroyAll releases them in the
// order of registration. Creating a singleton is: lock, check again, create,
// add, unlock. The lock is recursive.
class SingletonRegistry
{
public:
  SingletonRegistry() = delete;

  static void lock();
  static void unlock();
  // Ignored once teardown has begun.
  static void add(FObject** instance);
  static bool isDestroyed();
  // Runs once at program exit; callable earlier only by a process that ends.
  static void destroyAll();
};
