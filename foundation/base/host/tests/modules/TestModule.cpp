// A small module of version 3 of the plug-in standard, loaded for real by the
// module tests. It stands alone: it uses only the interface layouts, no code
// of the base library. Variants are chosen by compile definitions:
//   TEST_MODULE_REFUSE_ENTRY  "bundleEntry" answers false
//   TEST_MODULE_NO_ENTRY      no "bundleEntry" at all
#include "foundation/base/host/tests/modules/ModuleObjects.h"

namespace {

std::atomic<int> s_entryCalls{0};
std::atomic<int> s_exitCalls{0};
std::atomic<int> s_liveFactories{0};
std::atomic<bool> s_hostContextSet{false};
std::atomic<int> s_liveInstances{0};

// An instance of the module's one class.
class TestInstance : public Counted<FUnknown>
{
public:
  TestInstance() { ++s_liveInstances; }
  ~TestInstance() override { --s_liveInstances; }
};

class TestFactory : public SingleClassFactory
{
public:
  TestFactory() : SingleClassFactory(0xA0, "Test", "Test Class") { ++s_liveFactories; }
  ~TestFactory() override { --s_liveFactories; }
  ResultCode setHostContext(FUnknown* context) override
  {
    s_hostContextSet = context != nullptr;
    return resultOk;
  }

protected:
  FUnknown* make() override { return new TestInstance; }
};

} // namespace

#ifndef TEST_MODULE_NO_ENTRY
MODULE_EXPORT bool bundleEntry(void* bundle)
{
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
  return s_hostContextSet;
}
