/*
 * Scans temporary folders of bundles with a manager that counts how its hooks are used. An entry
 * that storeModule has marked is accepted by restoreModule later, so the two counters tell cached
 * modules from those stored anew. The tests cover which bundles a scan takes in, how a changed
 * version makes a cached entry stale, and how cache keys and relative folders are formed.
 */
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/StandardFolders.h"
#include "foundation/base/host/FDefaults.h"
#include "foundation/base/host/FModule.h"
#include "foundation/base/host/FModuleManager.h"

#include "foundation/base/host/tests/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const fs::path kModuleDir = SONMIRA_TEST_MODULE_DIR;

// Counts how modules reach the list: from their cached entry or stored anew.
class CountingManager : public FModuleManager
{
public:
  using FModuleManager::FModuleManager;
  FModuleBase* createModule(FPath* path) override { return new FModule(path); }
  bool restoreModule(FDefaults& entry, FModuleBase*) override
  {
    // An entry without the mark is turned down, and the module then has to go through storeModule.
    // The mark is what carries over from one manager to the next.
    std::int32_t stored = 0;
    if (!entry.tryGetInt("Stored", stored) || stored != 1)
      return false;
    ++restored;
    return true;
  }
  bool storeModule(FDefaults& entry, FModuleBase*) override
  {
    ++stores;
    entry.setInt("Stored", 1);
    return true;
  }
  int restored = 0, stores = 0;
};

class ModuleManagerTest : public TempFolderTest
{
protected:
  // Builds a bundle folder with the library named after it and a version file. Missing parents
  // such as "sub" are created too. The copy fails if the library is already there, so a name can
  // be used once per folder.
  fs::path bundle(const fs::path& folder, const std::string& name, const std::string& version = "1.0")
  {
    const fs::path where = folder / (name + ".bundle");
    fs::create_directories(where);
    fs::copy_file(kModuleDir / "TestModule.so", where / (name + ".so"));
    std::ofstream(where / "version") << version << "\n";
    return where;
  }

  // Widens byte by byte, which fits a folder path in plain ASCII.
  std::u16string folderText() const
  {
    const std::string text = m_root.string();
    return std::u16string(text.begin(), text.end());
  }
};

TEST_F(ModuleManagerTest, ScansOnceAndAddsEachBundleOnce)
{
  bundle(m_root, "A");
  bundle(m_root / "sub", "C");
  const fs::path b = bundle(m_root, "B");
  // The same bundle can now be reached by two paths inside the scanned folder, but it must count
  // once.
  fs::create_directory_symlink(b, m_root / "sub" / "B.bundle");
  std::ofstream(m_root / "readme.txt") << "not a module";
  // A link to a bundle outside the scanned folder brings nothing in.
  const fs::path outside = m_root.string() + "-outside";
  // This folder lies beside m_root and not in it, so the test removes it itself at the end.
  fs::create_directories(outside);
  const fs::path stranger = bundle(outside, "Stranger");
  fs::create_directory_symlink(stranger, m_root / "Stranger.bundle");
  // A bundle built for another machine is not added.
  const fs::path ppc = m_root / "Ppc.bundle";
  fs::create_directories(ppc);
  std::string header(64, '\0');
  // The literal is split because the hex escape would otherwise take the E as a further digit.
  header.replace(0, 4,
                 "\x7f"
                 "ELF");
  header[4] = 2;
  header[5] = 1;
  header[18] = 21;
  std::ofstream(ppc / "Ppc.so", std::ios::binary) << header;

  CountingManager manager(folderText().c_str());
  // A, B and C are added. The second way to B, the linked stranger, the foreign library and the
  // text file add nothing.
  EXPECT_EQ(manager.scan(), 3);
  EXPECT_EQ(manager.countModules(), 3);
  EXPECT_EQ(manager.stores, 3);
  // Every bundle is known by now, so a second scan adds none.
  EXPECT_EQ(manager.scan(), 0);
  EXPECT_TRUE(FModuleBase::deferredUnload());
  manager.unloadAll();
  EXPECT_EQ(manager.countModules(), 0);
  fs::remove_all(outside);
}

TEST_F(ModuleManagerTest, UnchangedBundlesComeFromTheCacheAndNewVersionsAreStoredAgain)
{
  // The cache lives in the application's folder.
  const fs::path application = fs::path(std::getenv("HOME")) / "module-cache-app";
  fs::create_directories(application);
  // Has to be set before the first manager scans, so that both managers use the same cache.
  StandardFolders::instance().folders[2].setNativePath(application.c_str());
  bundle(m_root, "A");
  const fs::path b = bundle(m_root, "B", "1.0");
  {
    // This manager is gone before the second one starts, so whatever the second restores comes
    // from the cache and not from shared objects.
    CountingManager first(folderText().c_str());
    EXPECT_EQ(first.scan(), 2);
    EXPECT_EQ(first.stores, 2);
    first.unloadAll();
  }
  std::ofstream(b / "version") << "2.0\n";
  CountingManager second(folderText().c_str());
  EXPECT_EQ(second.scan(), 2);
  // A still has version 1.0 and is restored. B was stored as 1.0 but now says 2.0, so it is stored
  // again: one of each.
  EXPECT_EQ(second.restored, 1);
  EXPECT_EQ(second.stores, 1);
  EXPECT_TRUE(fs::exists(application / "Defaults" / "Module Cache"));
}

TEST_F(ModuleManagerTest, CacheKeysAndRelativeFolders)
{
  const fs::path c = bundle(m_root / "sub", "C");
  CountingManager manager(folderText().c_str());
  IPtr<FNPath> path = IPtr<FNPath>::adopt(new FNPath(FPath::kPackage));
  path->setNativePath(c.c_str());
  FModule module(path.get());
  const std::string key = manager.cacheKey(module);
  // The key is the full path without the ".bundle" extension.
  EXPECT_EQ(key, m_root.string() + "/sub/C");

  // Not while no scan runs.
  String relative;
  EXPECT_FALSE(manager.getRelativePath(path.get(), relative));

  // A relative folder is taken from the program's own library folder, never
  // from the current folder.
  const fs::path previous = fs::current_path();
  // The manager is built while m_root is the current folder. If the relative name were resolved
  // against that, m_root would show up in the text checked below.
  fs::current_path(m_root);
  CountingManager relativeManager(u"sub");
  fs::current_path(previous);
  String folder(relativeManager.folder());
  folder.makeNarrow(65001);
  const std::string text = folder.text8() ? folder.text8() : "";
  EXPECT_EQ(text.find(m_root.string()), std::string::npos) << text;
  EXPECT_NE(text.find("lib/sonmira/sub"), std::string::npos) << text;
}

} // namespace
