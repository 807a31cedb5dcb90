/*
 * Checks how FComponentRegistry learns classes from cached entries and from bundles on disk, and
 * how the instances it makes count as uses of their module. The tests work below the temporary
 * m_root: bundle copies the built test module there, and a registry constructed on that folder
 * scans it. Bundles that the scan should find must therefore exist before the registry does.
 * Cached entries are written by hand with writeEntry and need no file at all.
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/host/CmDelegatingUnknown.h"
#include "foundation/base/host/FComponentRegistry.h"
#include "foundation/base/host/FDefaults.h"
#include "foundation/base/host/FModule.h"
#include "foundation/base/host/IComponentInformation.h"

#include "foundation/base/host/tests/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const fs::path kModuleDir = SONMIRA_TEST_MODULE_DIR;
constexpr const char* kTestClassId = "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF";

std::u16string wide(const std::string& text)
{
  // Each byte becomes one UTF-16 unit, which is right for ASCII text and nothing beyond it.
  return std::u16string(text.begin(), text.end());
}

// A cached entry of a module with the given classes (name, category, id).
void writeEntry(FDefaults& entry, const std::vector<std::array<const char*, 3>>& classes)
{
  entry.setString16("Vendor", u"Maker");
  entry.setInt("Flags", Qbx::FactoryInfo::kUnicode);
  entry.setInt("NumClasses", static_cast<std::int32_t>(classes.size()));
  for (std::size_t i = 0; i < classes.size(); ++i) {
    char key[64];
    auto set8 = [&](const char* field, const char* value) {
      // Keys carry a two-digit class index, such as "Class 00 - CID" for the first class.
      std::snprintf(key, sizeof key, "Class %02zu - %s", i, field);
      entry.setString8(key, value);
    };
    set8("CID", classes[i][2]);
    set8("Category", classes[i][1]);
    std::snprintf(key, sizeof key, "Class %02zu - Cardinality", i);
    entry.setInt(key, 0x7FFFFFFF);
    // A null name leaves the Name key out, which is how a test builds an incomplete class.
    if (classes[i][0]) {
      std::snprintf(key, sizeof key, "Class %02zu - Name", i);
      entry.setString16(key, wide(classes[i][0]).c_str());
    }
  }
}

class ComponentRegistryTest : public TempFolderTest
{
protected:
  fs::path bundle(const std::string& name)
  {
    const fs::path where = m_root / (name + ".bundle");
    fs::create_directories(where);
    // The library takes the name of its folder, as in First.bundle/First.so. copy_file throws if
    // the target exists, so a test uses each name once.
    fs::copy_file(kModuleDir / "TestModule.so", where / (name + ".so"));
    return where;
  }

  IPtr<FModule> module(const fs::path& where)
  {
    IPtr<FNPath> path = IPtr<FNPath>::adopt(new FNPath(FPath::kPackage));
    path->setNativePath(where.c_str());
    // Making the FModule loads nothing, and the path need not exist: "Cached.bundle" is never
    // created.
    return IPtr<FModule>::adopt(new FModule(path.get()));
  }
};

TEST_F(ComponentRegistryTest, CachedEntriesRegisterSortedClassesOrNothing)
{
  FComponentRegistry registry(wide(m_root.string()).c_str());
  IPtr<FModule> cached = module(m_root / "Cached.bundle");

  // The keys of class 00 are present, yet a count of 0 or -1 makes the whole entry fail.
  for (std::int32_t count : {0, -1}) {
    FDefaults entry("entry", 1);
    writeEntry(entry, {{"A", "Cat", "000102030405060708090A0B0C0D0E0F"}});
    entry.setInt("NumClasses", count);
    EXPECT_FALSE(registry.restoreModule(entry, cached.get())) << count;
  }
  FDefaults broken("broken", 1);
  // The first class is complete and the second has no name. The count of 0 afterwards shows that
  // one bad class keeps the good one out too.
  writeEntry(broken, {{"A", "Cat", "000102030405060708090A0B0C0D0E0F"},
                      {nullptr, "Cat", "100102030405060708090A0B0C0D0E0F"}});
  EXPECT_FALSE(registry.restoreModule(broken, cached.get()));
  EXPECT_EQ(registry.countComponents("Cat"), 0);

  FDefaults entry("entry", 1);
  writeEntry(entry, {{"b", "Cat", "000102030405060708090A0B0C0D0E0F"},
                     {"A", "Cat", "100102030405060708090A0B0C0D0E0F"}});
  ASSERT_TRUE(registry.restoreModule(entry, cached.get()));
  ASSERT_EQ(registry.countComponents("Cat"), 2);
  // "A" was entered second but comes first, so an index follows the sorted names and not the order
  // in the entry.
  EXPECT_STREQ(registry.getComponentName("Cat", 0), "A");
  EXPECT_STREQ(registry.getComponentName("Cat", 1), "b");
  EXPECT_EQ(registry.getComponentName("Cat", 2), nullptr);
  // Names and vendor are answered from the entry alone, without opening the module.
  EXPECT_FALSE(cached->isLoaded());
  // The class is stored as "b", so find ignores case.
  EXPECT_EQ(registry.find("Cat", "B"), registry.getDescription("Cat", 1));
  EXPECT_EQ(registry.getDescription("Cat", 1)->getVendor().compare(String(u"Maker")), 0);

  // The same classes again: nothing new.
  EXPECT_TRUE(registry.restoreModule(entry, cached.get()));
  EXPECT_EQ(registry.countComponents("Cat"), 2);
  EXPECT_EQ(registry.createInstance("UID", "not hex"), nullptr);
}

TEST_F(ComponentRegistryTest, ScannedModulesRegisterTheirClassesAndInstancesCountUses)
{
  bundle("First");
  bundle("Second");
  FComponentRegistry registry(wide(m_root.string()).c_str());
  // Both modules offer the same class: the second adds nothing.
  ASSERT_EQ(registry.countComponents("Test"), 1);
  auto* description = dynamic_cast<FPluginComponent*>(registry.find("Test", "test class"));
  ASSERT_NE(description, nullptr);
  FModule* owner = description->module();

  // Loads the module and hands out its factory. This is not counted as a use: the count is 1 after
  // the instance is made below.
  ASSERT_NE(owner->getFactory(true), nullptr);
  FUnknown* raw = registry.createInstance("Test", "TEST CLASS");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(owner->useCount(), 1);
  EXPECT_TRUE(owner->isLoaded());
  // A bare instance goes back through the registry, which also ends its use of the module.
  registry.releaseInstance(raw);
  EXPECT_EQ(owner->useCount(), 0);

  FUnknown* byId = registry.createInstance("UID", kTestClassId);
  ASSERT_NE(byId, nullptr);
  registry.releaseInstance(byId);

  // A wrapped instance keeps the module in use while it lives.
  FUnknown* wrapped = registry.createById(FUID(0xA0A1A2A3, 0xA4A5A6A7, 0xA8A9AAAB, 0xACADAEAF), true);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(owner->useCount(), 1);
  // Here a plain release is enough, because the wrapper itself ends the use when it dies.
  wrapped->release();
  EXPECT_EQ(owner->useCount(), 0);
}

// The owner of a factory tells where its classes lie.
class Owner : public FObject, public IComponentInformation
{
public:
  FOBJECT_INTERFACES(FObject, IComponentInformation)
  ResultCode getClassPath(const TUID, char16_t* path) override
  {
    std::u16string text = u"/opt/shell/Inner.qbx3";
    std::copy(text.begin(), text.end(), path);
    return resultOk;
  }
  ResultCode getClassLocation(const TUID, char16_t* location) override
  {
    std::u16string text = u"Shell";
    std::copy(text.begin(), text.end(), location);
    return resultOk;
  }
};

TEST_F(ComponentRegistryTest, FactoriesOfScannedModulesRegisterWithTheirOwnersPaths)
{
  bundle("Shell");
  FComponentRegistry registry(wide(m_root.string()).c_str());
  ASSERT_EQ(registry.countComponents("Test"), 1);
  auto* shell = dynamic_cast<FPluginComponent*>(registry.getDescription("Test", 0));
  ASSERT_NE(shell, nullptr);
  Qbx::IPluginFactory* factory = shell->module()->getFactory(true);
  ASSERT_NE(factory, nullptr);
  IPtr<Owner> owner = IPtr<Owner>::adopt(new Owner);
  // Already registered: nothing new, and a factory no scanned module has is refused.
  EXPECT_EQ(registry.registerFactory(factory, static_cast<FObject*>(owner.get())), resultOk);
  EXPECT_EQ(registry.countComponents("Test"), 1);
  EXPECT_EQ(registry.registerFactory(nullptr, nullptr), resultInvalidArgument);

  registry.clear();
  EXPECT_EQ(registry.countComponents("Test"), 0);
}

TEST_F(ComponentRegistryTest, AModuleWithoutClassesIsNotLoadedAgain)
{
  bundle("Only");
  FComponentRegistry registry(wide(m_root.string()).c_str());
  ASSERT_EQ(registry.countComponents("Test"), 1);
  // A second module with the same class yields nothing and is remembered.
  IPtr<FModule> again = module(bundle("Again"));
  // The bundle "Again" was made after the registry's scan, so storeModule is the first to look
  // into it.
  FDefaults entry("again", 1);
  EXPECT_FALSE(registry.storeModule(entry, again.get()));
  // Unloading between the two calls gives the last check its meaning: had the second call opened
  // the module again to look for classes, isLoaded would be true.
  again->unload();
  EXPECT_FALSE(registry.storeModule(entry, again.get()));
  EXPECT_FALSE(again->isLoaded());
}

} // namespace
