#include "foundation/base/host/FDefaultPool.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FXmlArchive.h"
#include "foundation/base/files/StandardFolders.h"
#include "foundation/base/host/DefaultsFile.h"
#include "foundation/base/host/HostContext.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A pool that counts the groups it is asked to load.
class CountingPool : public FDefaultPool
{
public:
  FDefaults* loadGroup(const char* name) override
  {
    ++loads;
    return nullptr;
  }
  int loads = 0;
};

// Keeps one number with the pool.
class Saver : public CmObject
{
public:
  bool storeAttributes(FAttributes& attributes) override { return attributes.setInt("n", 4); }
};

std::string readAll(const fs::path& path)
{
  return TTestEnvironment::ReadFile(QString::fromStdString(path.string())).toStdString();
}

TEST(FDefaultPool, GroupsByNameAndVersion)
{
  CountingPool pool;
  FDefaults* a = pool.getGroup("A", 1, true);
  ASSERT_TRUE(a);
  EXPECT_EQ(pool.getGroup("A", 1, true), a);
  FDefaults* a2 = pool.getGroup("A", 2, true);
  ASSERT_TRUE(a2);
  EXPECT_EQ(a2->version(), 2);
  EXPECT_EQ(pool.getGroup("A", 1, false), nullptr);
  EXPECT_EQ(pool.groupCount(), 0u);

  // Reading a value of a missing group leaves an empty group behind.
  std::int32_t value = 7;
  EXPECT_FALSE(pool.getInt("Missing", "k", value));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(pool.groupCount(), 1u);

  // Names differing in case are two groups, yet the groups compare equal.
  FDefaults* lower = pool.getGroup("case", 0, true);
  FDefaults* upper = pool.getGroup("CASE", 0, true);
  EXPECT_NE(lower, upper);
  EXPECT_TRUE(lower->isEqual(upper));

  // A reset group is made anew without asking the loader, and is no
  // longer a reset name afterwards.
  CountingPool fresh;
  fresh.getGroup("B", 0, true);
  EXPECT_EQ(fresh.loads, 1);
  fresh.resetGroup("B");
  EXPECT_TRUE(fresh.getGroup("B", 0, true));
  EXPECT_EQ(fresh.loads, 1);
  fresh.resetGroup("B");
  fresh.resetGroup("");
  fresh.getGroup("B", 0, true);
  EXPECT_EQ(fresh.loads, 1);
  fresh.getGroup("D", 0, true);
  EXPECT_EQ(fresh.loads, 2);
}

TEST(FDefaultPool, ValuesThroughTheInterface)
{
  FDefaultPool pool;
  IDefaultPool3* face = nullptr;
  ASSERT_EQ(pool.queryInterface(IDefaultPool::iid, reinterpret_cast<void**>(&face)), resultOk);
  face->setInt("G", "i", 12);
  face->setFloat("G", "f", 2.5);
  face->setString8("G", "s8", "eight");
  face->setString16("G", "s16", u"sixteen");
  std::int32_t number = 0;
  double real = 0;
  EXPECT_TRUE(face->getInt("G", "i", number));
  EXPECT_EQ(number, 12);
  EXPECT_TRUE(face->getFloat("G", "f", real));
  EXPECT_EQ(real, 2.5);
  EXPECT_STREQ(face->getString8("G", "s8"), "eight");
  EXPECT_EQ(std::u16string(face->getString("G", "s16")), u"sixteen");
  auto* object = new Saver;
  EXPECT_TRUE(face->setObject("G", "o", object));
  EXPECT_EQ(face->getObject("G", "o"), static_cast<FUnknown*>(object));
  EXPECT_TRUE(face->setObject("G", "o", nullptr));
  EXPECT_EQ(face->getObject("G", "o"), nullptr);
  face->release();

  // The pool ids make the global pool; the file face makes new pools.
  ClassFactory* factory = ClassFactory::instance();
  TUID id;
  IDefaultPool3::iid.copyTo(id);
  EXPECT_EQ(factory->createInstanceById(id), static_cast<FObject*>(&FGlobalDefaultPool::instance()));
  IPlugDefaults::iid.copyTo(id);
  IPtr<FObject> plug = owned(factory->createInstanceById(id));
  EXPECT_TRUE(plug && plug->isKindOf(FPlugDefaults::kClassName));
}

TEST(FDefaultPool, StoredAsTreeAndDocument)
{
  FPlugDefaults pool;
  pool.getGroup("Empty", 0, true);
  pool.setInt("Audio", "rate", 48000);
  pool.getGroup("Versioned", 3, true)->setString8("k", "v");
  Saver saver;
  pool.addAutoSaver(&saver);

  FMemoryStream stream;
  ASSERT_TRUE(FXmlArchive::writeDefaults(stream, "Settings", pool));
  const std::string document(stream.getData(), static_cast<std::size_t>(stream.getSize()));
  EXPECT_EQ(document.find("Empty"), std::string::npos);
  EXPECT_NE(document.find("<member name=\"AutoSavers\">"), std::string::npos);

  stream.rewind();
  FPlugDefaults back;
  ASSERT_TRUE(FXmlArchive::readDefaults(stream, "Settings", &back));
  std::int32_t rate = 0;
  EXPECT_TRUE(back.getInt("Audio", "rate", rate));
  EXPECT_EQ(rate, 48000);
  EXPECT_EQ(back.getGroup("Versioned", 0, false), nullptr); // another version
  FPlugDefaults again;
  stream.rewind();
  ASSERT_TRUE(FXmlArchive::readDefaults(stream, "Settings", &again));
  ASSERT_TRUE(again.getGroup("Versioned", 3, false));
  EXPECT_STREQ(again.getGroup("Versioned", 3, false)->getString8("k"), "v");
  ASSERT_TRUE(again.autoSaverAttributes());

  // The sections of auto-savers that are not here are written back.
  FMemoryStream second;
  ASSERT_TRUE(FXmlArchive::writeDefaults(second, "Settings", again));
  const std::string rewritten(second.getData(), static_cast<std::size_t>(second.getSize()));
  EXPECT_NE(rewritten.find("<member name=\"AutoSavers\">"), std::string::npos);
  EXPECT_NE(rewritten.find("<int name=\"n\" value=\"4\"/>"), std::string::npos);
}

// Answers the replace question with a chosen button.
class AnsweringDialog : public Alert::IDialog
{
public:
  explicit AnsweringDialog(std::int32_t answer) : m_answer(answer) {}
  Alert::DialogResult run() override { return {}; }
  Alert::DialogResult ask(const Alert::DialogRequest& request) override
  {
    message = request.message;
    Alert::DialogResult result;
    result.result = m_answer;
    return result;
  }
  std::u16string message;

private:
  std::int32_t m_answer;
};

// Refuses to give its state, so its save fails.
class Broken : public CmObject
{
};

TEST(DefaultsFile, SavedInPlaceWithoutLosingTheOldFile)
{
  // Without the application's folders there is nowhere to save to.
  FPlugDefaults nowhere;
  StandardFolders::instance().folders[2] = FNPath(FPath::kFolder);
  EXPECT_FALSE(saveDefaultsFile(u"Prefs", "Prefs", nowhere, false));

  const fs::path home = TTestEnvironment::NewFolder("home/defaults-test").toStdString();
  fs::create_directories(home / "app");
  fs::create_directories(home / "settings");
  StandardFolders::instance().folders[2].setNativePath((home / "app").string().c_str());
  StandardFolders::instance().folders[1].setNativePath((home / "settings").string().c_str());
  const fs::path file = home / "app" / "Prefs.xml";

  FPlugDefaults pool;
  pool.setInt("G", "v", 1);
  ASSERT_TRUE(saveDefaultsFile(u"Prefs", "Prefs", pool, false));
  const std::string first = readAll(file);
  EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r<Prefs>\r", 0), 0u);

  // A failed save leaves the file and no stray files behind.
  Broken broken;
  EXPECT_FALSE(saveDefaultsFile(u"Prefs", "Prefs", broken, false));
  EXPECT_EQ(readAll(file), first);

  // Asked, and refused: nothing changes; agreed: replaced, no backup left.
  pool.setInt("G", "v", 2);
  auto* refuse = new AnsweringDialog(1);
  HostContext::instance().setDialog(refuse);
  EXPECT_FALSE(saveDefaultsFile(u"Prefs", "Prefs", pool, true));
  EXPECT_EQ(refuse->message, u"Do you want to replace Prefs?");
  refuse->releaseReference();
  EXPECT_EQ(readAll(file), first);
  auto* agree = new AnsweringDialog(0);
  HostContext::instance().setDialog(agree);
  agree->releaseReference();
  EXPECT_TRUE(saveDefaultsFile(u"Prefs", "Prefs", pool, true));
  HostContext::instance().setDialog(nullptr);
  EXPECT_NE(readAll(file), first);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home / "app"))
    ++files;
  EXPECT_EQ(files, 1u);

  FPlugDefaults back;
  ASSERT_TRUE(loadDefaultsFile(u"Prefs", "Prefs", &back));
  std::int32_t value = 0;
  EXPECT_TRUE(back.getInt("G", "v", value));
  EXPECT_EQ(value, 2);

  // Missing in the application's folder, read from the settings folder.
  fs::rename(file, home / "settings" / "Prefs.xml");
  FPlugDefaults fromSettings;
  EXPECT_TRUE(loadDefaultsFile(u"Prefs", "Prefs", &fromSettings));
  EXPECT_FALSE(loadDefaultsFile(u"Absent", "Prefs", &fromSettings));

  // The global pool reads a missing group from its own file when allowed.
  FGlobalDefaultPool& global = FGlobalDefaultPool::instance();
  EXPECT_EQ(FGlobalDefaultPool::groupFileName("abc"), u"900150983CD24FB0D6963F7D28E17F72.xml");
  // A reset group is never read from its file again in this process, so a
  // repeated run names a group of its own.
  static int run = 0;
  const std::string cached = "Cached" + std::to_string(run++);
  FDefaults group(cached.c_str(), 0);
  group.setInt("k", 9);
  FMemoryStream stream;
  ASSERT_TRUE(FXmlArchive::writeDefaults(stream, "Defaults", group));
  fs::create_directories(home / "app" / "Defaults");
  std::ofstream(home / "app" / "Defaults" / "GroupFile.xml", std::ios::binary)
      .write(stream.getData(), stream.getSize());
  fs::rename(home / "app" / "Defaults" / "GroupFile.xml",
             home / "app" / "Defaults" / fs::path(FGlobalDefaultPool::groupFileName(cached.c_str())));
  EXPECT_EQ(global.getGroup(cached.c_str(), 0, false), nullptr);
  global.setFileLoading(true);
  FDefaults* loaded = global.getGroup(cached.c_str(), 0, false);
  global.setFileLoading(false);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->getInt("k"), 9);
  global.resetGroup(cached.c_str());
}

} // namespace
