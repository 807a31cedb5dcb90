#pragma once

#include "foundation/base/FLock.h"
#include "foundation/base/FObject.h"
#include "foundation/base/IUpdateHandler.h"

#include <cstdint>
#include <memory>

namespace Update {

// One dependent of one object. Entries of one object are equal; buckets are
// ordered by the object pointer as an unsigned number.
struct Dependency
{
  FUnknown* object = nullptr;
  IDependent* dependent = nullptr;

  bool operator==(const Dependency& other) const { return object == other.object; }
  bool operator<(const Dependency& other) const
  {
    return reinterpret_cast<std::uintptr_t>(object) < reinterpret_cast<std::uintptr_t>(other.object);
  }
};

// A queued change.
struct DeferedChange
{
  FUnknown* object = nullptr;
  std::int32_t message = 0;

  bool operator==(const DeferedChange& other) const
  {
    return object == other.object && message == other.message;
  }
};

// A delivery in progress: the dependents being called, which removal nulls.
struct UpdateData
{
  FUnknown* object = nullptr;
  // Read and nulled through std::atomic_ref: the delivering thread reads
  // while others remove.
  IDependent** dependents = nullptr;
  std::int32_t count = 0;
};

} // namespace Update

// The application's update timer flushes the deferred changes and delivers
// the posted messages; it sleeps while there are none. Deferring a change or
// posting a message calls the waker given here (from any thread) so that it
// runs again; none by default.
void setUpdateWaker(void (*waker)());
void wakeUpdateTimer();

// The process-wide hub through which objects tell their dependents that they
// changed, at once or deferred until a flush. It holds no references: owners
// remove their objects and dependents before those go away. Dependents are
// called with the hub's lock released, so they may call back into it; a
// dependent removed during a delivery is not called once its removal is done
// (a call already under way on another thread runs to its end).
class UpdateHandler : public FObject, public IUpdateHandler, public IUpdateManager
{
  FOBJECT_CLASS(UpdateHandler, FObject)
  FOBJECT_INTERFACES(FObject, IUpdateHandler, IUpdateManager)

public:
  UpdateHandler();
  ~UpdateHandler() override;
  UpdateHandler(const UpdateHandler&) = delete;
  UpdateHandler& operator=(const UpdateHandler&) = delete;

  // The process-wide hub, made on first request unless `create` is false or
  // teardown has begun.
  static UpdateHandler* instance(bool create = true);

  using FObject::addDependent;
  using FObject::removeDependent;

  // The slot order of these operations is a binary contract.
  ResultCode addDependent(FUnknown* object, IDependent* dependent) override;
  ResultCode removeDependent(FUnknown* object, IDependent* dependent) override;
  ResultCode notifyDependents(FUnknown* object, std::int32_t message) override;
  ResultCode deferNotification(FUnknown* object, std::int32_t message) override;
  ResultCode cancelDeferred(FUnknown* object) override;
  ResultCode flushDeferred(FUnknown* object) override;

  // Delivers at once; `skipDone` leaves out the object's changeDone.
  ResultCode notify(FUnknown* object, std::int32_t message, bool skipDone);
  // Whether changes wait for a flush.
  bool hasDeferred();

  static constexpr std::int32_t kBucketCount = 256;
  // Dependents gathered on the stack for one delivery; more go to the heap.
  static constexpr std::int32_t kStackDependents = 1024;

private:
  struct Table;

  static FUnknown* identity(FUnknown* object);
  static std::int32_t bucketIndex(FUnknown* identity);
  // Under the lock.
  bool isDelivering(FUnknown* identity) const;
  void cancelQueued(FUnknown* identity);

  FLock m_lock;
  std::unique_ptr<Table> m_table;
};
