/*
 * Takes real shared objects in temporary bundles through layout lookup, architecture reading,
 * loading, use counting and unloading. Functions exported by the test library report entry calls,
 * exit calls and live factories, so the effects inside a module can be checked from outside. By
 * default the last unuse posts a message, and the module goes away only after enough messenger
 * passes, which the tests run themselves. Deferred unloading is a static switch, so a test that
 * turns it off turns it on again at once.
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/BundleLayout.h"
#include "foundation/base/host/FDynLibrary.h"
#include "foundation/base/host/FMessenger.h"
#include "foundation/base/host/FModule.h"
#include "foundation/base/host/StandardPluginContext.h"

#include "foundation/base/host/tests/TempFolderTest.h"
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const fs::path kModuleDir = SONMIRA_TEST_MODULE_DIR;

// A temporary folder of bundles, removed with the fixture.
class ModuleFolder : public TempFolderTest
{
protected:
  // A folder bundle "Name.bundle" holding the built module as "Name.so" and,
  // when given, its version.
  fs::path folderBundle(const std::string& name, const std::string& module, const std::string& version = {})
  {
    // The library is renamed to match the folder, because the executable is looked up by the
    // bundle's name: Echo.bundle holds Echo.so.
    const fs::path bundle = m_root / (name + ".bundle");
    fs::create_directories(bundle);
    fs::copy_file(kModuleDir / (module + ".so"), bundle / (name + ".so"));
    if (!version.empty())
      std::ofstream(bundle / "version") << version << "\n";
    return bundle;
  }

  // A plain shared object that is the bundle itself.
  fs::path fileBundle(const std::string& fileName, const std::string& module)
  {
    const fs::path bundle = m_root / fileName;
    fs::copy_file(kModuleDir / (module + ".so"), bundle);
    return bundle;
  }
};

// The caller owns the result. Where it is passed on as a temporary, as in most constructor calls
// below, that owner is gone after the statement, so the module has to hold on to the path itself.
IPtr<FNPath> nativePath(const fs::path& path, std::int16_t kind)
{
  auto* result = new FNPath(kind);
  result->setNativePath(path.c_str());
  return IPtr<FNPath>::adopt(result);
}

bool isMapped(const fs::path& file)
{
  // RTLD_NOLOAD asks for a library that is already mapped and never maps one. A handle that does
  // come back counts as a further use, so it has to be closed or this check would keep the library
  // mapped.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle)
    dlclose(handle);
  return handle != nullptr;
}

// The cast checks nothing, so F has to be the exact type of the exported function.
template <class F> F probe(const FModuleBase& module, const char* name)
{
  return reinterpret_cast<F>(module.getFunction(name));
}

// Runs messenger passes until `done` holds, at most `passes` of them.
template <class Done> bool dispatchUntil(Done done, int passes)
{
  // The condition is asked before each pass and once more at the end, so a change made by the last
  // pass still counts.
  for (int i = 0; i < passes && !done(); ++i)
    FMessenger::instance()->dispatch();
  return done();
}

TEST_F(ModuleFolder, BundleLayoutFindsExecutableAndVersion)
{
  const fs::path folder = folderBundle("Echo", "TestModule", "2.5.1");
  const fs::path plain = fileBundle("quilo.bundle", "TestModule");
  // A folder answers the library inside it, while a plain file is its own executable.
  EXPECT_EQ(BundleLayout::executablePath(folder), (folder / "Echo.so").string());
  EXPECT_EQ(BundleLayout::executablePath(plain), plain.string());
  EXPECT_EQ(BundleLayout::bundleVersion(folder), "2.5.1");
  EXPECT_EQ(BundleLayout::bundleVersion(plain), "");

  // The executable of the resource-carrying layout.
  const fs::path resources = m_root / "Vorl.bundle";
  fs::create_directories(resources / "Contents" / "MacOS");
  // In this layout the executable carries the bundle's name without an extension.
  fs::copy_file(kModuleDir / "TestModule.so", resources / "Contents" / "MacOS" / "Vorl");
  EXPECT_EQ(BundleLayout::executablePath(resources), (resources / "Contents" / "MacOS" / "Vorl").string());

  fs::create_directories(m_root / "Empty.bundle");
  // An empty text means that no executable was found, whether the folder is empty or does not
  // exist.
  EXPECT_EQ(BundleLayout::executablePath(m_root / "Empty.bundle"), "");
  EXPECT_EQ(BundleLayout::executablePath(m_root / "Missing.bundle"), "");
}

TEST_F(ModuleFolder, ArchitecturesComeFromTheElfHeader)
{
  std::vector<std::string> names;
  ASSERT_TRUE(BundleLayout::readArchitectures(kModuleDir / "TestModule.so", names));
  // The expected name ties this test to an x86-64 build of the test module.
  EXPECT_EQ(names, std::vector<std::string>{"x86_64"});

  // An ELF header of another machine (EM_PPC64, little-endian) and a text file.
  std::string header(64, '\0');
  header.replace(0, 4,
                 "\x7f"
                 "ELF");
  // Byte 4 is the ELF class, where 2 means 64-bit, and byte 5 the byte order, where 1 means
  // little-endian. Byte 18 is the low byte of the machine number, 21 for EM_PPC64. The file ends
  // with the header, so the names must come from these 64 bytes alone.
  header[4] = 2;
  header[5] = 1;
  header[18] = 21;
  std::ofstream(m_root / "ppc.so", std::ios::binary) << header;
  std::ofstream(m_root / "text.so") << "not a library";
  // Emptied so that the next comparison sees the names of this file alone.
  names.clear();
  EXPECT_TRUE(BundleLayout::readArchitectures(m_root / "ppc.so", names));
  EXPECT_EQ(names, std::vector<std::string>{"ppc64"});
  EXPECT_FALSE(BundleLayout::readArchitectures(m_root / "text.so", names));

  FModule ppc(nativePath(m_root / "ppc.so", FPath::kFile).get());
  FModule native(nativePath(folderBundle("Native", "TestModule"), FPath::kPackage).get());
  // The header was read without trouble above, so being readable and being loadable are separate
  // answers.
  EXPECT_FALSE(FModuleBase::isLoadable(ppc));
  EXPECT_TRUE(FModuleBase::isLoadable(native));
}

TEST_F(ModuleFolder, DynLibraryLoadsByAbsolutePathOnly)
{
  const fs::path bundle = folderBundle("Lib", "TestModule");
  FDynLibrary library;
  // The name is given without its extension; with true as the second argument the bundle folder
  // Lib.bundle is found for it.
  ASSERT_TRUE(library.init((m_root / "Lib").c_str(), true)) << library.lastError();
  EXPECT_TRUE(library.isBundle());
  void* handle = library.handle();
  EXPECT_NE(library.getFunction("bundleEntry"), nullptr);
  EXPECT_EQ(library.getFunction("noSuchFunction"), nullptr);
  // A second init changes nothing.
  EXPECT_TRUE(library.init(u"/nowhere/else", false));
  EXPECT_EQ(library.handle(), handle);

  // A plain library with the extension added.
  FDynLibrary plain;
  ASSERT_TRUE(plain.init((kModuleDir / "TestModuleNoEntry").c_str(), true)) << plain.lastError();
  EXPECT_FALSE(plain.isBundle());

  // A relative name is never looked up in the current folder.
  const fs::path previous = fs::current_path();
  // Both names tried below would be found from m_root, so a lookup in the current folder would
  // make them succeed.
  fs::current_path(m_root);
  FDynLibrary relative;
  EXPECT_FALSE(relative.init("Lib.bundle/Lib.so", false));
  EXPECT_FALSE(relative.init("Lib", true));
  // Put back before the fixture removes m_root, and so that later tests do not start in a folder
  // that is gone.
  fs::current_path(previous);
  EXPECT_EQ(relative.getFunction("bundleEntry"), nullptr);
}

TEST_F(ModuleFolder, LoadCallsEntryFetchesFactoryAndUnloadCallsExit)
{
  const fs::path bundle = folderBundle("Good", "TestModule");
  FModule module(nativePath(bundle, FPath::kPackage).get());
  String name;
  module.getName(name);
  EXPECT_EQ(name.compare(String("Good")), 0);

  // With true the factory call loads the module if needed. With false it answers only for a module
  // that is already loaded, as the null after unload() shows.
  Qbx::IPluginFactory* factory = module.getFactory(true);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->countClasses(), 1);
  // The module must have been given the host context by the time its factory is handed out.
  EXPECT_TRUE(probe<bool (*)()>(module, "testModuleHostContextSet")());
  EXPECT_EQ(probe<int (*)()>(module, "testModuleEntryCalls")(), 1);
  EXPECT_EQ(probe<int (*)()>(module, "testModuleLiveFactories")(), 1);
  // Loaded already: no second entry; the factory fetched anew replaces the
  // first one, which is released.
  EXPECT_TRUE(module.load());
  EXPECT_NE(module.getFactory(false), nullptr);
  EXPECT_EQ(probe<int (*)()>(module, "testModuleEntryCalls")(), 1);
  EXPECT_EQ(probe<int (*)()>(module, "testModuleLiveFactories")(), 1);

  // A probe copy of the module lets the test see the exit call and the
  // factory's release before the module goes away.
  auto exitCalls = probe<int (*)()>(module, "testModuleExitCalls");
  auto liveFactories = probe<int (*)()>(module, "testModuleLiveFactories");
  // A second handle on the same file keeps the code mapped through unload(). Without it the two
  // pointers above would lead into memory that is no longer there.
  FDynLibrary keepMapped;
  ASSERT_TRUE(keepMapped.init((bundle / "Good.so").c_str()));
  module.unload();
  EXPECT_FALSE(module.isLoaded());
  EXPECT_EQ(module.getFactory(false), nullptr);
  // One entry call is matched by one exit call, and no factory outlives the module.
  EXPECT_EQ(exitCalls(), 1);
  EXPECT_EQ(liveFactories(), 0);
}

TEST_F(ModuleFolder, RefusedOrMissingEntryLeavesNothingLoaded)
{
  for (const char* variant : {"TestModuleRefusing", "TestModuleNoEntry"}) {
    SCOPED_TRACE(variant);
    const fs::path bundle = folderBundle(variant, variant);
    FModule module(nativePath(bundle, FPath::kPackage).get());
    // A library that refuses its entry call and one that has no entry look the same to the caller:
    // no factory.
    EXPECT_EQ(module.getFactory(true), nullptr);
    EXPECT_FALSE(module.isLoaded());
    // The file was opened on the way to the failed entry, so the load has to close it again and
    // not merely report failure.
    EXPECT_FALSE(isMapped(bundle / (std::string(variant) + ".so")));
  }
  FModule missing(nativePath(m_root / "Missing.bundle", FPath::kPackage).get());
  EXPECT_FALSE(missing.load());
  // The path is a plain FPath here and not an FNPath.
  FModule plainPath(IPtr<FPath>::adopt(new FPath(u"/tmp/x.bundle", FPath::kPackage)).get());
  EXPECT_FALSE(plainPath.load());
}

TEST_F(ModuleFolder, LastUnuseUnloadsAfterTheDelayUnlessUsedAgain)
{
  const fs::path bundle = folderBundle("Used", "TestModule");
  const fs::path executable = bundle / "Used.so";
  FModule module(nativePath(bundle, FPath::kPackage).get());
  ASSERT_NE(module.getFactory(true), nullptr);

  // Loading does not count as a use: the count starts at 0 although the factory has been fetched,
  // and use() and unuse() answer the new count.
  EXPECT_EQ(module.use(), 1);
  EXPECT_EQ(module.use(), 2);
  EXPECT_EQ(module.unuse(), 1);
  EXPECT_TRUE(FMessenger::instance()->hasMessages(&module, FModuleBase::kUnloadMessage) == false);
  // Only the step from 1 to 0 posts the unload message. The module stays loaded until that message
  // is due.
  EXPECT_EQ(module.unuse(), 0);
  EXPECT_TRUE(FMessenger::instance()->hasMessages(&module, FModuleBase::kUnloadMessage));
  EXPECT_TRUE(module.isLoaded());

  // Used again before the delay ran out: the pending unload is cancelled.
  for (int i = 0; i < FModuleBase::kUnloadDelay / 2; ++i)
    FMessenger::instance()->dispatch();
  EXPECT_EQ(module.use(), 1);
  EXPECT_FALSE(FMessenger::instance()->hasMessages(&module, FModuleBase::kUnloadMessage));
  // Three times the delay lies well past the cancelled unload, so a message left behind would have
  // taken effect by now.
  EXPECT_FALSE(dispatchUntil([&] { return !module.isLoaded(); }, 3 * FModuleBase::kUnloadDelay));

  // Released again: unloaded only after the delay.
  EXPECT_EQ(module.unuse(), 0);
  // The delay is measured in messenger passes here. It runs anew from the last unuse, so half of
  // it must leave the module loaded, whatever was pending earlier.
  for (int i = 0; i < FModuleBase::kUnloadDelay / 2; ++i)
    FMessenger::instance()->dispatch();
  EXPECT_TRUE(module.isLoaded());
  EXPECT_TRUE(dispatchUntil([&] { return !module.isLoaded(); }, 3 * FModuleBase::kUnloadDelay));
  // The library itself is unmapped too, not just forgotten by the module.
  EXPECT_FALSE(isMapped(executable));

  // Without deferred unloading (while a scan runs) the last unuse unloads at once.
  ASSERT_NE(module.getFactory(true), nullptr);
  // Turned off after the load and on again right after the one unuse that needs it, before any
  // check, because the setting is shared by all modules.
  FModuleBase::setDeferredUnload(false);
  module.use();
  EXPECT_EQ(module.unuse(), 0);
  FModuleBase::setDeferredUnload(true);
  EXPECT_FALSE(module.isLoaded());
  // An unbalanced unuse never drives the count below 0.
  EXPECT_EQ(module.unuse(), 0);
}

TEST_F(ModuleFolder, NonDiscardableModuleStaysLoaded)
{
  FModule module(nativePath(folderBundle("Kept", "TestModule"), FPath::kPackage).get());
  Qbx::FactoryInfo info{};
  // The flag is set by hand before the module is loaded and must still be in force afterwards.
  info.flags = FModule::kNonDiscardable;
  module.setFactoryInfo(info);
  ASSERT_NE(module.getFactory(true), nullptr);
  module.use();
  module.unuse();
  // For such a module the last unuse does not even post the message.
  EXPECT_FALSE(FMessenger::instance()->hasMessages(&module, FModuleBase::kUnloadMessage));
  // Immediate unloading is a case of its own, so the flag is tried against it as well.
  FModuleBase::setDeferredUnload(false);
  module.use();
  module.unuse();
  FModuleBase::setDeferredUnload(true);
  EXPECT_TRUE(module.isLoaded());
}

TEST_F(ModuleFolder, ModulesAreEqualByPath)
{
  const fs::path bundle = folderBundle("Same", "TestModule");
  // The two modules get separate path objects for the same bundle, so they can be equal only by
  // what the path says, not by pointer.
  FModule a(nativePath(bundle, FPath::kPackage).get());
  FModule b(nativePath(bundle, FPath::kPackage).get());
  // This bundle does not exist, which does not matter because nothing is loaded here.
  FModule other(nativePath(m_root / "Other.bundle", FPath::kPackage).get());
  EXPECT_TRUE(a.isEqual(&b));
  EXPECT_FALSE(a.isEqual(&other));
  // An object that is not a module is never equal, not even the module's own path.
  EXPECT_FALSE(a.isEqual(a.path()));
  IPtr<CmObject> copy = IPtr<CmObject>::adopt(a.clone());
  EXPECT_TRUE(copy->isKindOf("FModuleBase"));
  EXPECT_TRUE(a.isEqual(copy.get()));
}

// A container that knows no interface answers none; with a provider it
// answers the provider's.
TEST(StandardPluginContext, AnswersThroughItsProviders)
{
  auto* context = StandardPluginContext::instance();
  EXPECT_EQ(context, StandardPluginContext::instance());
  // Starts as a value other than null, so the null checked below must have been written by the
  // failed query.
  void* answer = reinterpret_cast<void*>(1);
  EXPECT_EQ(context->queryInterface(FObject::iid, &answer), resultNoInterface);
  EXPECT_EQ(answer, nullptr);

  IPtr<FObject> provider = IPtr<FObject>::adopt(new FObject);
  context->addProvider(provider.get());
  ASSERT_EQ(context->queryInterface(FObject::iid, &answer), resultOk);
  EXPECT_EQ(answer, provider.get());
  // A successful query hands out a reference of its own, which is given back here.
  static_cast<FObject*>(answer)->release();
  // The context outlives this test, while the provider does not, so it has to be taken out again.
  context->removeProvider(provider.get());
  EXPECT_EQ(context->queryInterface(FObject::iid, &answer), resultNoInterface);
}

} // namespace
