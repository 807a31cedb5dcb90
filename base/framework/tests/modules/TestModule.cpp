// A small module of version 3 of the plug-in standard, loaded for real by the
// module tests. It stands alone: it uses only the interface layouts, no code
// of the base library. Variants are chosen by compile definitions:
//   TEST_MODULE_REFUSE_ENTRY  "bundleEntry" answers false
//   TEST_MODULE_NO_ENTRY      no "bundleEntry" at all
#include "base/qbx/QbxInterfaces.h"

#include <atomic>
#include <cstring>

// C linkage keeps the names unmangled and default visibility keeps them exported under
// hidden-by-default builds, so a loader can look them up by name.
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Shared by all objects of this loaded module and read through the probes at the end. They start
// again at zero when the module is really unloaded and loaded anew.
std::atomic<int> s_entryCalls{0};
std::atomic<int> s_exitCalls{0};
std::atomic<int> s_liveFactories{0};
std::atomic<bool> s_hostContextSet{false};
std::atomic<int> s_liveInstances{0};

void copyText(char* field, std::size_t size, const char* text)
{
  // The field always ends in a zero and has no stale bytes behind the text; a longer text is cut,
  // so "Test" in a field of 4 becomes "Tes". The size must be at least 1.
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// An instance of the module's one class.
class TestInstance : public FUnknown
{
public:
  TestInstance() { ++s_liveInstances; }
  virtual ~TestInstance() { --s_liveInstances; }
  ResultCode queryInterface(const TUID, void** object) override
  {
    // The requested id is not looked at: any request gets this object, with a reference the caller
    // has to release.
    addRef();
    *object = this;
    return resultOk;
  }
  std::uint32_t addRef() override { return ++m_count; }
  std::uint32_t release() override
  {
    // Kept in a local, because m_count no longer exists after the delete.
    const std::uint32_t count = --m_count;
    if (count == 0)
      delete this;
    return count;
  }

private:
  // Starts at 1 for the creator, so createInstance hands the new object out without another
  // addRef.
  std::atomic<std::uint32_t> m_count{1};
};

class TestFactory : public Qbx::IPluginFactory3
{
public:
  // The live count returns to 0 only when every factory has been fully released, which lets a test
  // notice a lost reference.
  TestFactory() { ++s_liveFactories; }
  virtual ~TestFactory() { --s_liveFactories; }

  // Every interface of the factory family is this object.
  ResultCode queryInterface(const TUID, void** object) override
  {
    addRef();
    *object = this;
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
    // The id runs from 0xA0 to 0xAF, one step per byte.
    for (int i = 0; i < 16; ++i)
      info->classId[i] = static_cast<std::uint8_t>(0xA0 + i);
    info->cardinality = Qbx::kManyInstances;
    copyText(info->category, sizeof info->category, "Test");
    copyText(info->name, sizeof info->name, "Test Class");
    return resultOk;
  }
  // Only the first byte of the class id is compared, which is enough for a single class, and the
  // interface id is ignored. Any other class gives null and resultFalse.
  ResultCode createInstance(const TUID classId, const TUID, void** object) override
  {
    *object = classId[0] == 0xA0 ? new TestInstance : nullptr;
    return *object ? resultOk : resultFalse;
  }
  // Callers that ask for the richer class data have to fall back on getClassInfo.
  ResultCode getClassInfo2(std::int32_t, Qbx::ClassInfo2*) override { return resultNotImplemented; }
  ResultCode getClassInfoUnicode(std::int32_t, Qbx::ClassInfoUnicode*) override
  {
    return resultNotImplemented;
  }
  ResultCode setHostContext(FUnknown* context) override
  {
    // Notes only whether a context was given and takes no reference to it; a later null sets the
    // flag back to false.
    s_hostContextSet = context != nullptr;
    return resultOk;
  }

private:
  std::atomic<std::uint32_t> m_count{1};
};

} // namespace

#ifndef TEST_MODULE_NO_ENTRY
MODULE_EXPORT bool bundleEntry(void* bundle)
{
  // Counted before the answer is chosen, so a refused entry shows up in the probe as well.
  ++s_entryCalls;
#ifdef TEST_MODULE_REFUSE_ENTRY
  return false;
#else
  return bundle != nullptr;
#endif
}
#endif

MODULE_EXPORT bool bundleExit()
{
  ++s_exitCalls;
  return true;
}

MODULE_EXPORT Qbx::IPluginFactory* GetPluginFactory()
{
  // Each call makes a separate factory, whose first reference belongs to the caller.
  return new TestFactory;
}

// Probes for the tests.
MODULE_EXPORT int testModuleEntryCalls()
{
  return s_entryCalls;
}

MODULE_EXPORT int testModuleExitCalls()
{
  return s_exitCalls;
}

MODULE_EXPORT int testModuleLiveFactories()
{
  return s_liveFactories;
}

MODULE_EXPORT int testModuleLiveInstances()
{
  return s_liveInstances;
}

MODULE_EXPORT bool testModuleHostContextSet()
{
  // Reflects the latest setHostContext call on any factory of the module, since the flag is
  // shared.
  return s_hostContextSet;
}
