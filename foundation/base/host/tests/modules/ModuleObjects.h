#pragma once

// Pieces the test modules share. They use only interface layouts, never
// code of the base library, as outside modules do.
#include "foundation/base/plugins/QbxInterfaces.h"

#include <atomic>
#include <cstring>

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A counted object that answers every interface id with itself.
template <class Base> class Counted : public Base
{
public:
  ResultCode queryInterface(const TUID, void** object) override
  {
    this->addRef();
    *object = static_cast<Base*>(this);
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
  virtual ~Counted() = default;

private:
  std::atomic<std::uint32_t> m_count{1};
};

void copyText(char* field, std::size_t size, const char* text)
{
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// A factory of one class whose id bytes count up from `firstByte`. It offers
// the whole factory family, so that any of its ids may answer it.
class SingleClassFactory : public Counted<Qbx::IPluginFactory3>
{
public:
  SingleClassFactory(std::uint8_t firstByte, const char* category, const char* name)
      : m_firstByte(firstByte), m_category(category), m_name(name)
  {
  }
  ResultCode getFactoryInfo(Qbx::FactoryInfo* info) override
  {
    std::memset(info, 0, sizeof *info);
    copyText(info->vendor, sizeof info->vendor, "Test Vendor");
    info->flags = Qbx::FactoryInfo::kUnicode;
    return resultOk;
  }
  std::int32_t countClasses() override { return 1; }
  ResultCode getClassInfo(std::int32_t index, Qbx::ClassInfo* info) override
  {
    if (index != 0)
      return resultInvalidArgument;
    std::memset(info, 0, sizeof *info);
    for (int i = 0; i < 16; ++i)
      info->classId[i] = static_cast<std::uint8_t>(m_firstByte + i);
    info->cardinality = Qbx::kManyInstances;
    copyText(info->category, sizeof info->category, m_category);
    copyText(info->name, sizeof info->name, m_name);
    return resultOk;
  }
  ResultCode createInstance(const TUID classId, const TUID, void** object) override
  {
    *object = classId[0] == m_firstByte ? make() : nullptr;
    return *object ? resultOk : resultFalse;
  }
  ResultCode getClassInfo2(std::int32_t, Qbx::ClassInfo2*) override { return resultNotImplemented; }
  ResultCode getClassInfoUnicode(std::int32_t, Qbx::ClassInfoUnicode*) override
  {
    return resultNotImplemented;
  }
  ResultCode setHostContext(FUnknown*) override { return resultOk; }

protected:
  // A new instance of the class.
  virtual FUnknown* make() = 0;

private:
  std::uint8_t m_firstByte;
  const char* m_category;
  const char* m_name;
};

} // namespace
