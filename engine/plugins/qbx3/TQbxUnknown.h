#pragma once

#include "foundation/base/FUnknown.h"

#include <atomic>
#include <cstdint>

// The reference counting and interface query that every host object handed
// to a plug-in shares: the count starts at 1, release deletes at 0, and a
// query answers the base id and each listed interface (the first one for the
// base id), otherwise null and resultNoInterface.
template <class First, class... Others> class TQbxUnknown : public First, public Others...
{
public:
  ResultCode queryInterface(const TUID iid, void** object) override
  {
    if (!object)
      return resultInvalidArgument;
    if (FUID::equals(iid, FUnknown::iid)) {
      addRef();
      *object = static_cast<First*>(this);
      return resultOk;
    }
    if (answerInterfaces<First, Others...>(this, iid, object))
      return resultOk;
    *object = nullptr;
    return resultNoInterface;
  }
  std::uint32_t addRef() override { return static_cast<std::uint32_t>(m_refCount.fetch_add(1) + 1); }
  std::uint32_t release() override
  {
    const std::int32_t count = m_refCount.fetch_sub(1) - 1;
    if (count == 0)
      delete this;
    return static_cast<std::uint32_t>(count);
  }

  std::int32_t RefCount() const { return m_refCount.load(); }

protected:
  TQbxUnknown() = default;
  virtual ~TQbxUnknown() = default;
  TQbxUnknown(const TQbxUnknown&) = delete;
  TQbxUnknown& operator=(const TQbxUnknown&) = delete;

  std::atomic<std::int32_t> m_refCount{1};
};
