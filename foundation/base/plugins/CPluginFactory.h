#pragma once

#include "foundation/base/TArray.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <cstdint>

// The class factory that a module of version 3 of the plug-in standard hands
// to its host: it lists the classes registered with it and creates them by
// class id. The newest factory made is the process-wide one, until it goes.
class CPluginFactory : public Qbx::IPluginFactory3
{
public:
  // Creates an instance of a registered class with one reference, or null.
  using CreateFunction = FUnknown* (*)(void* context);

  explicit CPluginFactory(const Qbx::FactoryInfo& info);
  CPluginFactory(const CPluginFactory&) = delete;
  CPluginFactory& operator=(const CPluginFactory&) = delete;

  // False for a null info or function.
  bool registerClass(const Qbx::ClassInfo2* info, CreateFunction create, void* context = nullptr);

  ResultCode queryInterface(const TUID iid, void** object) override;
  std::uint32_t addRef() override;
  std::uint32_t release() override;
  ResultCode getFactoryInfo(Qbx::FactoryInfo* info) override;
  std::int32_t countClasses() override;
  ResultCode getClassInfo(std::int32_t index, Qbx::ClassInfo* info) override;
  ResultCode createInstance(const TUID classId, const TUID interfaceId, void** object) override;
  ResultCode getClassInfo2(std::int32_t index, Qbx::ClassInfo2* info) override;
  ResultCode getClassInfoUnicode(std::int32_t index, Qbx::ClassInfoUnicode* info) override;
  ResultCode setHostContext(FUnknown* context) override;
  virtual ~CPluginFactory();

  // The process-wide factory, without a reference added; null when none.
  static CPluginFactory* current();
  std::int32_t capacity() const { return m_classes.size(); }

private:
  struct TClassEntry
  {
    Qbx::ClassInfo2 info8{};
    Qbx::ClassInfoUnicode info16{};
    CreateFunction create = nullptr;
    void* context = nullptr;
    bool unicodeOnly = false;

    // Entries are searched by class id.
    bool operator==(const TClassEntry& other) const
    {
      return FUID::equals(info8.classId, other.info8.classId);
    }
  };

  const TClassEntry* entry(std::int32_t index);
  template <class Info> ResultCode copyClassInfo(std::int32_t index, Info* info);

  std::int32_t m_refCount = 1;
  Qbx::FactoryInfo m_info{};
  TArray<TClassEntry> m_classes{0, 10};
};
