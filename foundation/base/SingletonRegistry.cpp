#include "foundation/base/SingletonRegistry.h"

#include "foundation/base/FLock.h"
#include "foundation/base/FObject.h"
#include "foundation/base/TArray.h"

#include <cstdlib>
#include <mutex>

namespace {

// Constant-initialised, so that they are usable from static initialisers of
// any source file, whatever the order in which those run. s_instances is
// guarded by s_lock.
FLock* s_lock = nullptr;
TArray<std::atomic<FObject*>*>* s_instances = nullptr;
constinit std::atomic<bool> s_destroyed{false};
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

void SingletonRegistry::add(std::atomic<FObject*>* instance)
{
  if (!instance)
    return;
  lock();
  if (s_destroyed.load()) {
    unlock();
    return;
  }
  if (!s_instances) {
    s_instances = new TArray<std::atomic<FObject*>*>(0, 10);
    // Registered with the first singleton, so that it runs before the static
    // objects made earlier are destroyed.
    std::atexit(destroyAtExit);
  }
  s_instances->add(instance);
  unlock();
}

FObject* SingletonRegistry::instanceOf(std::atomic<FObject*>& slot, bool create, FObject* (*make)())
{
  FObject* current = slot.load(std::memory_order_acquire);
  if (current || !create || isDestroyed())
    return current;
  lock();
  current = slot.load(std::memory_order_acquire);
  if (!current && !isDestroyed()) {
    current = make();
    slot.store(current, std::memory_order_release);
    add(&slot);
  }
  unlock();
  return current;
}

bool SingletonRegistry::isDestroyed()
{
  return s_destroyed.load();
}

void SingletonRegistry::destroyAll()
{
  if (s_destroyed.exchange(true))
    return;
  // The lock is recursive: a singleton released here may take it again.
  lock();
  if (s_instances) {
    for (int32_t i = 0; i < s_instances->count(); ++i)
      if (FObject* object = s_instances->at(i)->exchange(nullptr))
        object->release();
    delete s_instances;
    s_instances = nullptr;
  }
  unlock();
  // The lock itself stays for calls that come after.
}
