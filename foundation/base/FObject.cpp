#include "foundation/base/FObject.h"

#include "foundation/base/Atomic.h"
#include "foundation/base/IUpdateHandler.h"

#include <atomic>

namespace {

FUID makeObjectId()
{
  FUID id;
  id.generate();
  return id;
}

std::atomic<IUpdateHandler*> s_updateHandler{nullptr};

} // namespace

const FUID FObject::iid = makeObjectId();

ResultCode FObject::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, FUnknown::iid) || FUID::equals(iid, IDependent::iid) ||
      FUID::equals(iid, FObject::iid)) {
    addRef();
    *object = this;
    return resultOk;
  }
  *object = nullptr;
  return resultNoInterface;
}

std::uint32_t FObject::addRef()
{
  return static_cast<std::uint32_t>(AtomicAdd32(&m_refCount, 1));
}

std::uint32_t FObject::release()
{
  std::int32_t count = AtomicAdd32(&m_refCount, -1);
  if (count != 0)
    return static_cast<std::uint32_t>(count);
  AtomicStore32(&m_refCount, kDeletingCount);
  delete this;
  return 0;
}

std::int32_t FObject::refCount() const
{
  return AtomicLoad32(&m_refCount);
}

bool FObject::isKindOf(const char* name, bool askBaseClass) const
{
  return classNameEquals(name, kClassName);
}

void FObject::addDependent(IDependent* dependent)
{
  if (IUpdateHandler* handler = updateHandler())
    handler->addDependent(this, dependent);
}

void FObject::removeDependent(IDependent* dependent)
{
  if (IUpdateHandler* handler = updateHandler())
    handler->removeDependent(this, dependent);
}

void FObject::changed(std::int32_t message)
{
  if (IUpdateHandler* handler = updateHandler())
    handler->notifyDependents(this, message);
  else
    changeDone(message);
}

void FObject::deferChange(std::int32_t message)
{
  if (IUpdateHandler* handler = updateHandler())
    handler->deferNotification(this, message);
  else
    changeDone(message);
}

bool FObject::isSameInstance(FUnknown* other) const
{
  return other == static_cast<const FUnknown*>(this);
}

IUpdateHandler* FObject::updateHandler()
{
  return s_updateHandler.load();
}

void FObject::setUpdateHandler(IUpdateHandler* handler)
{
  s_updateHandler.store(handler);
}

FObject* FObject::unknownToObject(FUnknown* unknown)
{
  if (!unknown)
    return nullptr;
  void* answer = nullptr;
  if (unknown->queryInterface(FObject::iid, &answer) != resultOk)
    return nullptr;
  return static_cast<FObject*>(answer);
}

// The layout other modules see: the table pointer, then the count.
static_assert(sizeof(FObject) == 2 * sizeof(void*));
static_assert(sizeof(FUID) == sizeof(void*) + sizeof(TUID));
