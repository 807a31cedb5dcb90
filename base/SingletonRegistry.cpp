#include "base/SingletonRegistry.h"

#include "base/FLock.h"
#include "base/FObject.h"
#include "base/TArray.h"

#include <cstdlib>
#include <mutex>

namespace {

// Plain pointers, so that they are usable from static initialisers of any
// source file, whatever the order in which those run.
FLock* s_lock = nullptr;
TArray<FObject**>* s_instances = nullptr;
bool s_destroyed = false;
std::once_flag s_lockOnce;

void destroyAtExit()
{
  SingletonRegistry::destroyAll();
}

} // namespace

void SingletonRegistry::lock()
{
  std::call_once(s_lockOnce, [] { s_lock = new FLock("SingletonRegistry"); });
  s_lock->lock();
}

void SingletonRegistry::unlock()
{
  if (s_lock)
    s_lock->unlock();
}

void SingletonRegistry::add(FObject** instance)
{
  if (s_destroyed || !instance)
    return;
  lock();
  if (!s_instances) {
    s_instances = new TArray<FObject**>(0, 10);
    // Registered with the first singleton, so that it runs before the static
    // objects made earlier are destroyed.
    std::atexit(destroyAtExit);
  }
  s_instances->add(instance);
  unlock();
}

bool SingletonRegistry::isDestroyed()
{
  return s_destroyed;
}

void SingletonRegistry::destroyAll()
{
  if (s_destroyed)
    return;
  s_destroyed = true;
  if (s_instances) {
    for (int32_t i = 0; i < s_instances->count(); ++i) {
      FObject** slot = s_instances->at(i);
      if (FObject* object = *slot) {
        *slot = nullptr;
        object->release();
      }
    }
    delete s_instances;
    s_instances = nullptr;
  }
  // The lock stays: a singleton released above may still take it.
}
