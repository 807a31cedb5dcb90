#pragma once

// The reference counting and interface queries every object of the module
// shares. The module uses only the interface layouts of the base library,
// never its code, as an outside bundle does.

#include "foundation/base/FUnknown.h"

#include <atomic>
#include <cstring>

namespace Vantorell::Quilo {

inline bool SameId(const TUID a, const FUID& b)
{
  return std::memcmp(a, b.data(), 16) == 0;
}

// Answers FUnknown and each of Interfaces (the first of them is the primary
// base); deletes itself when the count reaches 0.
template <class Primary, class... Others> class TCounted : public Primary, public Others...
{
public:
  ResultCode queryInterface(const TUID iid, void** object) override
  {
    if (SameId(iid, FUnknown::iid) || SameId(iid, Primary::iid)) {
      *object = static_cast<Primary*>(this);
    } else if (!(Answer<Others>(iid, object) || ...)) {
      *object = nullptr;
      return resultNoInterface;
    }
    addRef();
    return resultOk;
  }
  std::uint32_t addRef() override { return ++m_count; }
  std::uint32_t release() override
  {
    const std::uint32_t count = --m_count;
    if (count == 0)
      delete this;
    return count;
  }
  virtual ~TCounted() = default;

private:
  template <class I> bool Answer(const TUID iid, void** object)
  {
    if (!SameId(iid, I::iid))
      return false;
    *object = static_cast<I*>(this);
    return true;
  }

  std::atomic<std::uint32_t> m_count{1};
};

} // namespace Vantorell::Quilo

namespace Vantorell::Quilo {

// A process-wide object that keeps no reference count: adding and releasing
// a reference always answer 1. It answers FUnknown and each of Interfaces.
template <class Primary, class... Others> class TUncounted : public Primary, public Others...
{
public:
  ResultCode queryInterface(const TUID iid, void** object) override
  {
    if (SameId(iid, FUnknown::iid) || SameId(iid, Primary::iid)) {
      *object = static_cast<Primary*>(this);
      return resultOk;
    }
    if ((Answer<Others>(iid, object) || ...))
      return resultOk;
    *object = nullptr;
    return resultNoInterface;
  }
  std::uint32_t addRef() override { return 1; }
  std::uint32_t release() override { return 1; }
  virtual ~TUncounted() = default;

private:
  template <class I> bool Answer(const TUID iid, void** object)
  {
    if (!SameId(iid, I::iid))
      return false;
    *object = static_cast<I*>(this);
    return true;
  }
};

} // namespace Vantorell::Quilo
