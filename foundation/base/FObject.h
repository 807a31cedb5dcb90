#pragma once

#include "foundation/base/IDependent.h"

#include <cstdint>
#include <cstring>

class IUpdateHandler;

// The reference-counted root class of the base library. It answers the
// FUnknown, IDependent and FObject ids, carries the change-notification hooks
// that go through the process-wide update handler, and tests its kind by
// class name. The order of the virtual operations is a binary contract:
// derived classes append theirs after these.
class FObject : public IDependent
{
public:
  FObject() = default;
  FObject(const FObject&) : FObject() {}
  FObject& operator=(const FObject&) { return *this; }

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override;
  std::uint32_t release() override;
  void update(FUnknown* changedUnknown, std::int32_t message) override {}
  virtual ~FObject() = default;

  virtual const char* className() const { return kClassName; }
  virtual bool isClass(const char* name) const { return isKindOf(name, false); }
  // True when `name` is this class's name or, when asked, that of a base
  // class, nearest base first.
  virtual bool isKindOf(const char* name, bool askBaseClass = true) const;

  virtual void addDependent(IDependent* dependent);
  virtual void removeDependent(IDependent* dependent);
  virtual void changed(std::int32_t message = kChanged);
  virtual void deferChange(std::int32_t message = kChanged);
  // Called after a message of this object was delivered.
  virtual void changeDone(std::int32_t message) {}
  virtual bool isSameInstance(FUnknown* other) const;

  // The current count; -1000 while the object is being deleted.
  std::int32_t refCount() const;

  // The process-wide update handler, set by the first one constructed.
  static IUpdateHandler* updateHandler();
  static void setUpdateHandler(IUpdateHandler* handler);

  // The FObject behind any FUnknown, with a reference added; null when there is none.
  static FObject* unknownToObject(FUnknown* unknown);

  static bool classNameEquals(const char* name, const char* literal)
  {
    return name && std::strcmp(name, literal) == 0;
  }

  static constexpr const char* kClassName = "FObject";
  static constexpr std::int32_t kChanged = 0;
  static constexpr std::int32_t kDestroyed = 2;
  static constexpr std::int32_t kDeletingCount = -1000;
  // Not a constant: a fresh id of this run, made at start-up.
  static const FUID iid;

protected:
  std::int32_t m_refCount = 1;
};

// The object as class T when its kind says so (without a reference added).
template <class T> T* FCast(FObject* object)
{
  return object && object->isKindOf(T::kClassName) ? static_cast<T*>(object) : nullptr;
}

template <class T> const T* FCast(const FObject* object)
{
  return object && object->isKindOf(T::kClassName) ? static_cast<const T*>(object) : nullptr;
}

// Inside a class derived from FObject: its class-name literal and the kind
// tests along its base classes. `Base` is the nearest FObject-derived base.
#define FOBJECT_CLASS_NAMED(Base, Name)                                                                      \
public:                                                                                                      \
  static constexpr const char* kClassName = Name;                                                            \
  const char* className() const override                                                                     \
  {                                                                                                          \
    return kClassName;                                                                                       \
  }                                                                                                          \
  bool isKindOf(const char* name, bool askBaseClass = true) const override                                   \
  {                                                                                                          \
    return FObject::classNameEquals(name, kClassName) || (askBaseClass && Base::isKindOf(name, true));       \
  }

#define FOBJECT_CLASS(Self, Base) FOBJECT_CLASS_NAMED(Base, #Self)

// Inside a class derived from FObject that implements further interfaces:
// its own ids are answered first, in the order given, then the base's; the
// counting operations of every interface act on the one shared count.
#define FOBJECT_INTERFACES(Base, ...)                                                                        \
public:                                                                                                      \
  ResultCode queryInterface(const TUID iid, void** object) override                                          \
  {                                                                                                          \
    if (answerInterfaces<__VA_ARGS__>(this, iid, object))                                                    \
      return resultOk;                                                                                       \
    return Base::queryInterface(iid, object);                                                                \
  }                                                                                                          \
  std::uint32_t addRef() override                                                                            \
  {                                                                                                          \
    return Base::addRef();                                                                                   \
  }                                                                                                          \
  std::uint32_t release() override                                                                           \
  {                                                                                                          \
    return Base::release();                                                                                  \
  }
