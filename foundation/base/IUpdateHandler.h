#pragma once

#include "foundation/base/IDependent.h"

// The process-wide hub through which objects tell their dependents of changes.
class IUpdateHandler : public FUnknown
{
public:
  virtual ResultCode addDependent(FUnknown* object, IDependent* dependent) = 0;
  virtual ResultCode removeDependent(FUnknown* object, IDependent* dependent) = 0;
  virtual ResultCode notifyDependents(FUnknown* object, std::int32_t message) = 0;
  virtual ResultCode deferNotification(FUnknown* object, std::int32_t message) = 0;

  static inline const FUID iid{0xF5246D56, 0x86544D60, 0xB026AFB5, 0x7B697B37};

protected:
  ~IUpdateHandler() = default;
};

// Control over the hub's queue of deferred changes.
class IUpdateManager : public FUnknown
{
public:
  virtual ResultCode cancelDeferred(FUnknown* object) = 0;
  virtual ResultCode flushDeferred(FUnknown* object) = 0;

  static inline const FUID iid{0x030B780C, 0xD6E6418D, 0x8CE00BC2, 0x09C834D4};

protected:
  ~IUpdateManager() = default;
};
