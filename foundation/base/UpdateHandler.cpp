/*
 * Keeps a table of which dependents watch which object and calls them when the object reports a
 * change. An immediate change goes through notify(), which copies the dependents under the lock,
 * lists the delivery so that removals can reach it, and makes the calls after unlocking. A
 * deferred change waits in a queue until flushDeferred() sends it down the same path. Objects are
 * keyed by their identity pointer, and one lock guards the dependents, the queue and the list of
 * deliveries.
 */
#include "foundation/base/UpdateHandler.h"

#include "foundation/base/SingletonRegistry.h"
#include "foundation/base/TLinkedList.h"
#include "foundation/base/TOrderedArray.h"

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

// `dependents` is a hash table of ordered arrays, so the entries of one object lie side by side.
// `deliveries` points to records on the stacks of running notify() calls, which must unlist them
// before they return.
struct UpdateHandler::Table
{
  std::array<TOrderedArray<Update::Dependency>, kBucketCount> dependents;
  TLinkedList<Update::DeferedChange> deferred;
  TLinkedList<Update::UpdateData*> deliveries;
};

namespace {

// Typed as the registry keeps it.
std::atomic<FObject*> s_instance{nullptr};

// Calls changeDone on the object behind the identity, if it is an FObject.
void callChangeDone(FUnknown* identity, std::int32_t message)
{
  if (FObject* object = FObject::unknownToObject(identity)) {
    object->changeDone(message);
    object->release();
  }
}

} // namespace

UpdateHandler::UpdateHandler() : m_lock("UpdateHandler"), m_table(std::make_unique<Table>())
{
  for (auto& bucket : m_table->dependents)
    bucket.setDelta(10);
  // The first hub built becomes the one FObject uses; the destructor clears that pointer only if
  // it still names this hub.
  if (!FObject::updateHandler())
    FObject::setUpdateHandler(this);
}

UpdateHandler::~UpdateHandler()
{
  if (FObject::updateHandler() == static_cast<IUpdateHandler*>(this))
    FObject::setUpdateHandler(nullptr);
}

UpdateHandler* UpdateHandler::instance(bool create)
{
  return static_cast<UpdateHandler*>(
      SingletonRegistry::instanceOf(s_instance, create, []() -> FObject* { return new UpdateHandler; }));
}

// An object can have a different pointer for each interface, but a query for FUnknown gives the
// same one each time, which makes it usable as a key. The reference is dropped at once, so the
// result is valid only while the caller keeps the object alive.
FUnknown* UpdateHandler::identity(FUnknown* object)
{
  if (!object)
    return nullptr;
  void* answer = nullptr;
  if (object->queryInterface(FUnknown::iid, &answer) != resultOk || !answer)
    return nullptr;
  FUnknown* unknown = static_cast<FUnknown*>(answer);
  unknown->release();
  return unknown;
}

std::int32_t UpdateHandler::bucketIndex(FUnknown* identity)
{
  // Drops the low 12 bits and keeps the next 8: 0x12345678 gives 0x45, bucket 69. The mask must
  // match kBucketCount.
  return static_cast<std::int32_t>((reinterpret_cast<std::uintptr_t>(identity) >> 12) & 0xFF);
}

bool UpdateHandler::isDelivering(FUnknown* identity) const
{
  for (auto it = m_table->deliveries.newIterator(); !it->done();)
    if (it->next()->object == identity)
      return true;
  return false;
}

void UpdateHandler::cancelQueued(FUnknown* identity)
{
  auto& queue = m_table->deferred;
  // After a removal the next entry moves into slot i, so i advances only when nothing was removed.
  for (std::int32_t i = 0; i < queue.count();) {
    if (queue.at(i).object == identity)
      queue.removeAt(i);
    else
      ++i;
  }
}

ResultCode UpdateHandler::addDependent(FUnknown* object, IDependent* dependent)
{
  FUnknown* id = identity(object);
  if (!dependent || !id)
    return resultFalse;
  std::lock_guard guard(m_lock);
  m_table->dependents[bucketIndex(id)].add(Update::Dependency{id, dependent});
  return resultOk;
}

ResultCode UpdateHandler::removeDependent(FUnknown* object, IDependent* dependent)
{
  FUnknown* id = identity(object);
  // A null object means the dependent leaves every object; a null dependent means the object loses
  // all of its dependents.
  if (!id && !dependent)
    return resultFalse;
  std::lock_guard guard(m_lock);
  // Deliveries under way skip the removed dependent from now on; removing
  // every dependent of an object stops its deliveries too.
  for (auto it = m_table->deliveries.newIterator(); !it->done();) {
    Update::UpdateData* delivery = it->next();
    if (id && delivery->object != id)
      continue;
    for (std::int32_t i = 0; i < delivery->count; ++i)
      if (std::atomic_ref entry(delivery->dependents[i]); !dependent || entry.load() == dependent)
        entry.store(nullptr);
  }
  if (!id) {
    for (auto& bucket : m_table->dependents)
      for (std::int32_t i = 0; i < bucket.count();)
        if (bucket.at(i).dependent == dependent)
          bucket.removeAt(i);
        else
          ++i;
    return resultOk;
  }
  auto& bucket = m_table->dependents[bucketIndex(id)];
  bool remains = false;
  // Dependency compares by object only, so a null dependent finds the run. The forward scan relies
  // on indexOf giving the first entry of that run.
  const std::int32_t first = bucket.indexOf(Update::Dependency{id, nullptr});
  for (std::int32_t i = first; i >= 0 && i < bucket.count() && bucket.at(i).object == id;) {
    if (!dependent || bucket.at(i).dependent == dependent) {
      bucket.removeAt(i);
    } else {
      remains = true;
      ++i;
    }
  }
  // With no dependents left, the object's queued changes have no one to go to.
  if (!remains)
    cancelQueued(id);
  return resultOk;
}

ResultCode UpdateHandler::notifyDependents(FUnknown* object, std::int32_t message)
{
  return notify(object, message, false);
}

ResultCode UpdateHandler::notify(FUnknown* object, std::int32_t message, bool skipDone)
{
  FUnknown* id = identity(object);
  if (!id)
    return resultFalse;
  IDependent* onStack[kStackDependents];
  std::unique_ptr<IDependent*[]> onHeap;
  // The record lives on this stack frame, and other threads reach it through the deliveries list.
  Update::UpdateData delivery{id, onStack, 0};
  {
    std::lock_guard guard(m_lock);
    auto& bucket = m_table->dependents[bucketIndex(id)];
    const std::int32_t first = bucket.indexOf(Update::Dependency{id, nullptr});
    std::int32_t count = 0;
    while (first >= 0 && first + count < bucket.count() && bucket.at(first + count).object == id)
      ++count;
    // Every dependent is gathered, however many there are.
    if (count > kStackDependents) {
      // Up to 1024 dependents use the stack array; 1025 switch to the heap.
      onHeap = std::make_unique<IDependent*[]>(static_cast<size_t>(count));
      delivery.dependents = onHeap.get();
    }
    for (std::int32_t i = 0; i < count; ++i)
      delivery.dependents[i] = bucket.at(first + i).dependent;
    // Set before the record is listed, under the same lock, so a removal sees each gathered slot.
    delivery.count = count;
    if (count > 0)
      m_table->deliveries.add(&delivery);
  }
  if (delivery.count > 0) {
    // The record goes again even when a dependent throws.
    struct Unlist
    {
      UpdateHandler* handler;
      Update::UpdateData* delivery;
      ~Unlist()
      {
        std::lock_guard guard(handler->m_lock);
        handler->m_table->deliveries.remove(delivery);
      }
    } unlist{this, &delivery};
    // Each slot is loaded just before its call, so a dependent removed by an earlier one in this
    // loop is skipped.
    for (std::int32_t i = 0; i < delivery.count; ++i)
      if (IDependent* dependent = std::atomic_ref(delivery.dependents[i]).load())
        dependent->update(id, message);
  }
  // Runs after the dependents, and also when there were none, although the result is then
  // resultFalse. An object reporting its destruction is not called back.
  if (message != FObject::kDestroyed && !skipDone)
    callChangeDone(id, message);
  return delivery.count > 0 ? resultOk : resultFalse;
}

namespace {
std::atomic<void (*)()> s_updateWaker{nullptr};
} // namespace

void setUpdateWaker(void (*waker)())
{
  s_updateWaker.store(waker);
}

void wakeUpdateTimer()
{
  // Loaded once, so the pointer tested is the pointer called even if another thread replaces it.
  if (void (*waker)() = s_updateWaker.load())
    waker();
}

ResultCode UpdateHandler::deferNotification(FUnknown* object, std::int32_t message)
{
  FUnknown* id = identity(object);
  if (!id)
    return resultFalse;
  bool deferred = false;
  {
    std::lock_guard guard(m_lock);
    if (m_table->dependents[bucketIndex(id)].contains(Update::Dependency{id, nullptr})) {
      const Update::DeferedChange change{id, message};
      // Equal changes merge: the same message deferred three times before a flush is delivered
      // once.
      if (!m_table->deferred.contains(change))
        m_table->deferred.add(change);
      deferred = true;
    } else if (message != FObject::kDestroyed) {
      callChangeDone(id, message);
    }
  }
  // The waker is called after the lock is released, so it can use the hub without waiting on this
  // call.
  if (deferred)
    wakeUpdateTimer();
  return resultOk;
}

bool UpdateHandler::hasDeferred()
{
  std::lock_guard guard(m_lock);
  return m_table->deferred.count() > 0;
}

ResultCode UpdateHandler::cancelDeferred(FUnknown* object)
{
  FUnknown* id = identity(object);
  if (!id)
    return resultFalse;
  std::lock_guard guard(m_lock);
  cancelQueued(id);
  return resultOk;
}

// A null object flushes the whole queue.
ResultCode UpdateHandler::flushDeferred(FUnknown* object)
{
  FUnknown* id = identity(object);
  if (object && !id)
    return resultOk;
  // Changes of objects that are being delivered to right now wait for a later flush.
  std::vector<Update::DeferedChange> aside;
  // Takes one change per round and searches again from the front, because delivery runs unlocked
  // and may alter the queue. Changes that dependents defer meanwhile are therefore picked up by
  // this same flush.
  for (;;) {
    Update::DeferedChange change;
    bool busy = false;
    {
      std::lock_guard guard(m_lock);
      auto& queue = m_table->deferred;
      std::int32_t index = -1;
      for (std::int32_t i = 0; i < queue.count() && index < 0; ++i)
        if (!id || queue.at(i).object == id)
          index = i;
      if (index < 0)
        break;
      change = queue.at(index);
      queue.removeAt(index);
      busy = isDelivering(change.object);
    }
    // Putting a busy change straight back would make the loop find it again without end.
    if (busy)
      aside.push_back(change);
    else
      notifyDependents(change.object, change.message);
  }
  // Changes set aside return to the queue unless an equal one was deferred meanwhile. With A being
  // delivered and A and B queued, B goes out now and A waits.
  if (!aside.empty()) {
    std::lock_guard guard(m_lock);
    for (const Update::DeferedChange& change : aside)
      if (!m_table->deferred.contains(change))
        m_table->deferred.add(change);
  }
  return resultOk;
}
