/*
 * Runs the archive manager, its path functions and the file system adapter against archives held
 * in memory. A fake plug-in mounts an in-memory archive, a fake registry hands plug-ins out
 * through the class factory, and openArchive takes the place of opening a file on disk. The
 * registry and the record of openings are file-wide state, so the fixture resets them and releases
 * the manager around its tests. Archives are reached in two ways: an adapter registered by hand
 * under a scheme and archive text, or a vfs path that makes the manager pick a plug-in and mount
 * by itself.
 */
#include "foundation/base/ClassFactory.h"
#include "foundation/base/files/ArchivePath.h"
#include "foundation/base/files/FArchiveManager.h"
#include "foundation/base/files/FFileSystemAdapter.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/IComponentFactory.h"
#include "foundation/base/files/IStreamProxy.h"
#include "foundation/base/objects/CmArray.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Copies each UTF-16 unit into one char, so the result is right only for ASCII text, which is what
// the paths in these tests contain.
std::string narrow(const std::u16string& text)
{
  return std::string(text.begin(), text.end());
}

std::string narrow(const String& text)
{
  // makeNarrow changes the string in place, so the const argument is copied first. A null text8()
  // becomes "", because std::string must not be built from a null pointer.
  String copy(text);
  copy.makeNarrow(65001);
  return copy.text8() ? copy.text8() : "";
}

std::u16string pathText(IPath2* path)
{
  // getPath gets no length, so the buffer must have kBufferUnits units. It starts zeroed and
  // therefore reads as empty text if nothing is written.
  char16_t buffer[IPath2::kBufferUnits] = {};
  path->getPath(buffer);
  return buffer;
}

IPtr<FPath> path(const char16_t* text, std::int16_t kind = FPath::kFile)
{
  // adopt takes over the reference that comes with new. In calls such as exists(path(...).get())
  // the temporary lives until the end of the full expression, so the raw pointer is valid for the
  // whole call.
  return IPtr<FPath>::adopt(new FPath(text, kind));
}

// An archive held in memory: inner paths to contents; folders end in '/'.
class MemoryIterator : public FObject, public IVirtualFileIterator
{
public:
  explicit MemoryIterator(std::vector<std::u16string> entries) : m_entries(std::move(entries)) {}
  FOBJECT_INTERFACES(FObject, IVirtualFileIterator)
  ResultCode next(IPath2* path) override
  {
    // The end of the list is told by resultFalse alone; the caller's path keeps its last text
    // then.
    if (m_next >= m_entries.size())
      return resultFalse;
    return path->setPath(m_entries[m_next++].c_str(), 0);
  }
  ResultCode reset() override
  {
    m_next = 0;
    return resultOk;
  }

private:
  std::vector<std::u16string> m_entries;
  std::size_t m_next = 0;
};

// Keys of both maps are inner paths with a leading '/', compared exactly, including case. Folders
// exist only if createFolder entered them: "/Sounds/" is not known as a folder just because
// "/Sounds/Kick.wav" is a file.
class MemoryArchive : public FObject, public IVirtualFileSystem
{
public:
  FOBJECT_INTERFACES(FObject, IVirtualFileSystem)

  ResultCode openRead(IPath2* path, std::int32_t mode, IBStream** stream) override
  {
    lastMode = mode;
    auto found = files.find(pathText(path));
    if (found == files.end())
      return resultFalse;
    // The caller receives the stream together with its first reference. The rewind is needed
    // because writing moves the position to the end, where a reader would find no data.
    auto* memory = new FMemoryStream;
    memory->writeRaw(found->second.data(), static_cast<std::int32_t>(found->second.size()));
    memory->rewind();
    *stream = static_cast<IBStream*>(memory);
    return resultOk;
  }
  ResultCode exists(IPath2* path, std::int32_t) override
  {
    const std::u16string text = pathText(path);
    // Three answers are possible: resultOk for a file, 3 for a folder and resultFalse for neither.
    // A caller that tests only for resultOk would miss folders.
    return files.count(text) ? resultOk : folders.count(text) ? 3 : resultFalse;
  }
  ResultCode getSize(IPath2* path, std::int64_t* size) override
  {
    auto found = files.find(pathText(path));
    // For a missing file *size stays unwritten, so a caller has to look at the result before it
    // uses the size.
    if (found == files.end())
      return resultFalse;
    *size = static_cast<std::int64_t>(found->second.size());
    return resultOk;
  }
  IVirtualFileIterator* newIterator(std::uint8_t, IPath2* folder) override
  {
    std::vector<std::u16string> entries;
    const std::u16string prefix = pathText(folder);
    // Matching by prefix takes in files at any depth, in the sorted order of the map. For
    // "/Sounds/" this gives "/Sounds/Kick.wav" but not "/a.txt". Entries of the folders map are
    // not listed.
    for (const auto& [name, content] : files)
      if (name.starts_with(prefix))
        entries.push_back(name);
    return new MemoryIterator(entries);
  }
  ResultCode openWrite(IPath2*, std::int32_t, IBStream**) override { return resultFalse; }
  ResultCode remove(IPath2* path, std::int32_t) override
  {
    return files.erase(pathText(path)) ? resultOk : resultFalse;
  }
  ResultCode rename(IPath2*, const char16_t*) override { return resultFalse; }
  ResultCode move(IPath2*, IPath2*, std::uint8_t) override { return resultFalse; }
  ResultCode createFolder(IPath2* path, std::int32_t) override
  {
    // insert leaves an existing entry alone, so creating the same folder twice also answers
    // resultOk.
    folders.insert({pathText(path), 0});
    return resultOk;
  }

  std::map<std::u16string, std::string> files;
  std::map<std::u16string, int> folders;
  std::int32_t lastMode = -1;
};

// A "VirtualFileSystem" component for one file type.
class MemoryPlugin : public FObject, public IVirtualFileSystemPlugin, public Qbx::IPluginBase
{
public:
  // The extension decides for which archive type the plug-in is chosen, and initResult lets a test
  // build a plug-in that matches but refuses to start.
  MemoryPlugin(const char* extension, std::vector<std::string> capabilities, ResultCode initResult = resultOk)
      : m_extension(extension), m_capabilities(std::move(capabilities)), m_initResult(initResult)
  {
  }
  FOBJECT_INTERFACES(FObject, IVirtualFileSystemPlugin, Qbx::IPluginBase)

  ResultCode initialize(FUnknown*) override
  {
    // Counted before the answer is given, so a refused start shows up as well;
    // AFailingMatchEndsTheSearch relies on this.
    ++initialized;
    return m_initResult;
  }
  ResultCode terminate() override
  {
    ++terminated;
    return resultOk;
  }
  ResultCode reserved() override { return resultOk; }
  ResultCode getFileType(PathFileTypeRecord* type) override
  {
    // strncpy adds no terminator when it fills its limit. Clearing the record first and copying at
    // most size - 1 characters keeps both texts terminated.
    std::memset(type, 0, sizeof *type);
    std::strncpy(type->dosType, m_extension.c_str(), sizeof type->dosType - 1);
    std::strncpy(type->name, "Memory archive", sizeof type->name - 1);
    return resultOk;
  }
  ResultCode canDo(const char* capability) override
  {
    // Names are compared exactly. The adapter's capability bits are expected to follow from these
    // answers, so the list given to the constructor controls what the adapter permits.
    for (const std::string& mine : m_capabilities)
      if (mine == capability)
        return resultOk;
    return resultFalse;
  }
  IVirtualFileSystem* mount(IBStream* archive) override
  {
    // The count includes calls with a null archive. The stream is only tested for null and its
    // bytes are not read: the mounted content is the same two files each time.
    ++mounted;
    if (!archive)
      return nullptr;
    auto* fileSystem = new MemoryArchive;
    fileSystem->files[u"/a.txt"] = "alpha";
    fileSystem->files[u"/Sounds/Kick.wav"] = "kick";
    return fileSystem;
  }

  // Public so that tests can check how often the manager started, stopped and mounted the plug-in.
  int initialized = 0, terminated = 0, mounted = 0;

private:
  std::string m_extension;
  std::vector<std::string> m_capabilities;
  ResultCode m_initResult;
};

// The component catalogue as the archive manager sees it through the class
// factory: a list of plug-ins under the category "VirtualFileSystem".
class TestRegistry : public FObject, public IComponentFactory
{
public:
  FOBJECT_INTERFACES(FObject, IComponentFactory)

  std::int32_t countComponents(const char* category) override
  {
    return std::strcmp(category, FArchiveManager::kCategory) == 0 ? static_cast<std::int32_t>(plugins.size())
                                                                  : 0;
  }
  const char* getComponentName(const char*, std::int32_t index) override
  {
    // Names go by position and createInstance searches by the same names, so a test can list at
    // most three plug-ins.
    static const char* names[] = {"first", "second", "third"};
    return index >= 0 && index < 3 ? names[index] : nullptr;
  }
  FUnknown* createInstance(const char*, const char* name) override
  {
    for (std::size_t i = 0; i < plugins.size(); ++i)
      if (name && std::strcmp(name, getComponentName(nullptr, static_cast<std::int32_t>(i))) == 0) {
        // The caller gets a reference of its own, which releaseInstance gives back, while the
        // registry's list keeps the plug-in alive for the test to inspect.
        plugins[i]->addRef();
        return static_cast<FObject*>(plugins[i].get());
      }
    return nullptr;
  }
  void releaseInstance(FUnknown* instance) override { instance->release(); }
  ResultCode registerFactory(Qbx::IPluginFactory*, FUnknown*) override { return resultNotImplemented; }

  std::vector<IPtr<MemoryPlugin>> plugins;
};

TestRegistry s_registry;
// Makes the registry available to the class factory under the interface id. It must stand after
// s_registry: objects in one source file are built in order, and the function below returns that
// object's address.
MetaClass s_registryRecord(
    nullptr,
    [] {
      // Each request yields the same static object. The added reference belongs to the caller,
      // whose release then does not use up the object's first one.
      s_registry.addRef();
      return static_cast<FObject*>(&s_registry);
    },
    IComponentFactory::iid);

int s_opened = 0;
std::int32_t s_openMode = -1;
bool s_refuseWrite = false;

FStream* openArchive(FPath*, std::int32_t mode)
{
  // Only read-write openings are refused, so a second attempt in read-only mode succeeds. A
  // refused attempt changes neither s_opened nor s_openMode, which thus tell about the last
  // successful opening.
  if (s_refuseWrite && mode == FArchiveManager::kReadWriteMode)
    return nullptr;
  ++s_opened;
  s_openMode = mode;
  // An empty stream is enough, since MemoryPlugin::mount asks only for a non-null one.
  return new FMemoryStream;
}

// Each test gets a manager of its own and an empty catalogue.
class ArchiveManagerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FArchiveManager::releaseInstance();
    FArchiveManager::setArchiveOpener(openArchive);
    // These values outlive a test. The vfs test, for one, ends with s_refuseWrite set to true,
    // which would make later mounts read-only if it were not reset here.
    s_registry.plugins.clear();
    s_opened = 0;
    s_openMode = -1;
    s_refuseWrite = false;
  }
  void TearDown() override
  {
    // The manager is released while the registry still holds the plug-ins, and only then is the
    // list emptied.
    FArchiveManager::releaseInstance();
    s_registry.plugins.clear();
  }

  // An archive file system registered under `archive` for `scheme`.
  FFileSystemAdapter* addArchive(const char16_t* scheme, const char16_t* archive,
                                 std::vector<std::string> capabilities = {"CanRead", "CanIterate"})
  {
    // The plug-in is used directly here, without the registry and without initialize, so only its
    // canDo answers and its mount matter.
    auto plugin = IPtr<MemoryPlugin>::adopt(new MemoryPlugin("zip", capabilities));
    IPtr<FMemoryStream> stream = IPtr<FMemoryStream>::adopt(new FMemoryStream);
    IVirtualFileSystem* mounted = plugin->mount(static_cast<IBStream*>(stream.get()));
    auto* adapter = new FFileSystemAdapter(mounted, static_cast<FObject*>(plugin.get()), stream.get(), true);
    // The adapter keeps the mounted file system for later calls, so the reference that mount
    // returned can be dropped.
    mounted->release();
    EXPECT_TRUE(FArchiveManager::instance()->registerArchive(adapter, scheme, archive));
    // After this the manager's registration keeps the adapter alive. The returned pointer is
    // borrowed and must not be released by the test or used once the manager is gone.
    adapter->release();
    return adapter;
  }
};

TEST(ArchivePathTest, ArchiveTextKeyAndInnerPath)
{
  struct Case
  {
    const char16_t* folder;
    const char* scheme;
    const char* archive;
    const char* key;
  } cases[] = {
      {u"qbxsound://lib/Sounds/", "qbxsound", "LIB", "qbxsound://LIB"},
      {u"vfs:///Users/x/set.zip//Sounds/", "vfs", "/Users/x/set.zip", "vfs:///Users/x/set.zip"},
      {u"archive://Pack", "archive", "PACK", "archive://PACK"},
      {u"file://host/x/", "file", "HOST", "file://"},
  };
  for (const Case& c : cases) {
    ArchivePath::Parts parts;
    ASSERT_TRUE(ArchivePath::parse(c.folder, parts)) << narrow(std::u16string(c.folder));
    EXPECT_EQ(narrow(parts.scheme), c.scheme);
    EXPECT_EQ(narrow(parts.archiveText), c.archive);
    EXPECT_EQ(narrow(ArchivePath::key(parts)), c.key);
  }
  // The refused texts have, in turn, no scheme, an empty archive name, a slash inside the scheme,
  // a scheme of fourteen letters (eight pass in these tests), and no "//" after the colon.
  for (const char16_t* bad :
       {u"/Users/x/", u"qbxsound:///x", u"a/b://c/", u"verylongscheme://x/", u"vfs:x"}) {
    ArchivePath::Parts parts;
    EXPECT_FALSE(ArchivePath::parse(bad, parts)) << narrow(std::u16string(bad));
  }

  IPtr<FPath> kick = path(u"qbxsound://lib/Sounds/Kick.wav");
  IPtr<FPath> inner = IPtr<FPath>::adopt(FArchiveManager::translatePath(kick.get()));
  ASSERT_TRUE(inner);
  EXPECT_EQ(narrow(inner->fullPath()), "/Sounds/Kick.wav");
  String key;
  EXPECT_TRUE(FArchiveManager::getArchiveKey(kick.get(), key));
  EXPECT_EQ(narrow(key), "qbxsound://LIB");

  // Unlike the qbxsound path above, which is cut down to "/Sounds/Kick.wav", a vfs path comes back
  // with its full text.
  IPtr<FPath> vfs = path(u"vfs:///Users/x/set.zip//Sounds/Kick.wav");
  IPtr<FPath> vfsInner = IPtr<FPath>::adopt(FArchiveManager::translatePath(vfs.get()));
  ASSERT_TRUE(vfsInner);
  EXPECT_EQ(narrow(vfsInner->fullPath()), "vfs:///Users/x/set.zip//Sounds/Kick.wav");

  EXPECT_TRUE(FArchiveManager::isArchivePath(kick.get()));
  EXPECT_TRUE(FArchiveManager::isArchivePath(path(u"srf://x/y").get()));
  EXPECT_FALSE(FArchiveManager::isArchivePath(path(u"/home/x/y.wav").get()));
  // Trailing slashes make no difference to a root; one folder name after the archive does.
  EXPECT_TRUE(FArchiveManager::isArchiveRootText(u"qbxsound://lib//"));
  EXPECT_TRUE(FArchiveManager::isArchiveRootText(u"qbxsound://lib"));
  EXPECT_FALSE(FArchiveManager::isArchiveRootText(u"qbxsound://lib/Sounds"));
}

TEST_F(ArchiveManagerTest, RegisteredArchivesAreFoundInAnyCaseAndCountedOnce)
{
  FArchiveManager* manager = FArchiveManager::instance();
  EXPECT_EQ(manager, FArchiveManager::instance());
  IPtr<FPath> kick = path(u"qbxsound://lib/Sounds/Kick.wav");
  // With nothing registered, both calls answer null.
  EXPECT_EQ(manager->findFileSystem(kick.get()), nullptr);
  EXPECT_EQ(manager->newIterator(kick.get()), nullptr);

  FFileSystemAdapter* adapter = addArchive(u"qbxsound", u"lib");
  // "Lib" and "lib" give the same key, so the second registration raises the use count to 2 and
  // adds no second entry. That is why a single root is listed below.
  EXPECT_TRUE(manager->registerArchive(adapter, u"qbxsound", u"Lib"));
  ASSERT_NE(manager->lookup(u"LIB"), nullptr);
  EXPECT_EQ(manager->lookup(u"Lib"), manager->lookup(u"lib"));
  EXPECT_EQ(manager->lookup(u"lib")->useCount(), 2);
  EXPECT_EQ(manager->findFileSystem(kick.get()), adapter);
  EXPECT_EQ(manager->findFileSystem(path(u"qbxsound://LIB/a.txt").get()), adapter);
  EXPECT_TRUE(manager->isVirtualPath(kick.get()));
  // A null file system and an empty scheme are both refused, and neither may leave an entry
  // behind, as the root count then shows.
  EXPECT_FALSE(manager->registerArchive(nullptr, u"qbxsound", u"other"));
  EXPECT_FALSE(manager->registerArchive(adapter, u"", u"other"));

  CmArray roots;
  // Set before the array is filled, so that the array takes care of the FPath objects the manager
  // puts into it.
  roots.setOwnership(CmContainer::kOwning);
  manager->addArchiveRoots(roots);
  ASSERT_EQ(roots.count(), 1);
  auto* root = FCast<FPath>(roots.at(0));
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->isFolder());
  // rfind with position 0 tests only whether the text starts with the key; what follows the
  // archive name is left open.
  EXPECT_EQ(narrow(root->fullPath()).rfind("qbxsound://LIB", 0), 0u);
}

TEST_F(ArchiveManagerTest, AdapterForwardsWithinTheDeclaredCapabilities)
{
  FFileSystemAdapter* adapter = addArchive(u"qbxsound", u"lib");
  EXPECT_EQ(adapter->capabilities(), FFileSystemAdapter::kCanRead | FFileSystemAdapter::kCanIterate);
  IPtr<FPath> a = path(u"qbxsound://lib/a.txt");
  IPtr<FPath> sounds = path(u"qbxsound://lib/Sounds/", FPath::kFolder);
  EXPECT_TRUE(adapter->exists(a.get()));
  EXPECT_FALSE(adapter->exists(path(u"qbxsound://lib/missing").get()));
  EXPECT_EQ(adapter->getFileSize(a.get()), 5);
  // A missing file reports size 0, the same as an empty one, so only exists can tell them apart.
  EXPECT_EQ(adapter->getFileSize(path(u"qbxsound://lib/missing").get()), 0);
  // These calls are expected to give their failure value even though the file or folder path is a
  // usable one: null, -1 or false, depending on the return type.
  EXPECT_EQ(adapter->copy(a.get(), a.get(), nullptr, nullptr), nullptr);
  EXPECT_EQ(adapter->countFiles(sounds.get(), true, true, nullptr), -1);
  EXPECT_FALSE(adapter->getDates(a.get(), nullptr, nullptr));
  EXPECT_EQ(adapter->getStreamSize(nullptr), -1);
  EXPECT_TRUE(adapter->isVirtual(a.get()));
  // Without the write capability nothing changes the archive.
  EXPECT_EQ(adapter->openWrite(a.get(), 2, nullptr), nullptr);
  EXPECT_FALSE(adapter->removeFile(a.get()));
  EXPECT_FALSE(adapter->createFolder(sounds.get()));
  // MemoryArchive::remove would have erased the file, so finding it shows that the adapter stopped
  // the call before it reached the archive.
  EXPECT_TRUE(adapter->exists(a.get()));

  // A stream keeps the adapter alive and counted.
  FStream* stream = adapter->openRead(a.get(), 0x25, nullptr);
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(stream->isKindOf("FPluginStreamProxy"));
  EXPECT_EQ(adapter->openStreams(), 1);
  char text[8] = {};
  // Eight bytes are asked for and five arrive. The zeroed buffer supplies the terminator that the
  // string comparison needs.
  EXPECT_EQ(stream->readRaw(text, 8), 5);
  EXPECT_STREQ(text, "alpha");
  EXPECT_EQ(stream->seek(1, 7), 1); // modes above 2 seek from the start
  EXPECT_EQ(stream->tell(), 1);
  IPtr<CmObject> copy = IPtr<CmObject>::adopt(stream->clone());
  // A clone counts as an open stream of its own, and releasing it lowers the count again;
  // otherwise closing the first stream could not bring the count to 0.
  EXPECT_EQ(adapter->openStreams(), 2);
  copy = nullptr;
  EXPECT_TRUE(adapter->closeStream(stream));
  EXPECT_EQ(adapter->openStreams(), 0);
}

TEST_F(ArchiveManagerTest, FolderExistsWhenThePluginAnswersThree)
{
  // "CanWrite" is required here, because without it createFolder is refused. The call enters the
  // inner path in MemoryArchive::folders, exists then answers 3, and the adapter must take that as
  // true.
  FFileSystemAdapter* adapter = addArchive(u"mirefold", u"box", {"CanRead", "CanWrite", "CanIterate"});
  IPtr<FPath> folder = path(u"mirefold://box/New/", FPath::kFolder);
  EXPECT_FALSE(adapter->exists(folder.get()));
  EXPECT_TRUE(adapter->createFolder(folder.get()));
  EXPECT_TRUE(adapter->exists(folder.get()));
}

TEST_F(ArchiveManagerTest, IteratorsGiveEntriesWithFullArchivePaths)
{
  addArchive(u"qbxsound", u"lib");
  FFileIterator* iterator =
      FArchiveManager::instance()->newIterator(path(u"qbxsound://lib/Sounds/", FPath::kFolder).get());
  ASSERT_NE(iterator, nullptr);
  std::vector<std::string> names;
  // The text is copied inside the loop, so no entry is used after the following call to next. The
  // iterator itself belongs to the test and is released afterwards.
  while (FPath* entry = iterator->next())
    names.push_back(narrow(entry->fullPath()));
  iterator->release();
  EXPECT_EQ(names, std::vector<std::string>{"qbxsound://LIB/Sounds/Kick.wav"});

  // The plug-in iterator adapter: after reset the first entry is current.
  auto plainIterator = IPtr<MemoryIterator>::adopt(new MemoryIterator({u"/one", u"/two", u"/three"}));
  FFileSysIteratorAdapter adapter(plainIterator.get());
  // Nothing is current before the first next. The calls below give "/one" and "/two"; reset makes
  // "/one" current, so the next call yields "/two" and not "/one", then "/three", then null.
  EXPECT_EQ(adapter.peekNext(), nullptr);
  ASSERT_NE(adapter.next(), nullptr);
  adapter.next();
  adapter.reset();
  ASSERT_NE(adapter.peekNext(), nullptr);
  EXPECT_EQ(narrow(adapter.peekNext()->fullPath()), "/one");
  EXPECT_EQ(narrow(adapter.next()->fullPath()), "/two");
  adapter.next();
  EXPECT_EQ(adapter.next(), nullptr);
  EXPECT_EQ(adapter.peekNext(), nullptr);
}

TEST_F(ArchiveManagerTest, VfsArchivesAreMountedByTheFirstPluginOfTheirType)
{
  auto other = IPtr<MemoryPlugin>::adopt(new MemoryPlugin("tar", {"CanRead"}));
  auto zip = IPtr<MemoryPlugin>::adopt(new MemoryPlugin("zip", {"CanRead", "CanWrite", "CanIterate"}));
  // The tar plug-in comes first but does not match "set.zip", so it must be passed over without
  // being initialized.
  s_registry.plugins = {other, zip};
  FArchiveManager* manager = FArchiveManager::instance();
  IPtr<FPath> kick = path(u"vfs:///Users/x/set.zip//Sounds/Kick.wav");
  FFileSystem* fileSystem = manager->findFileSystem(kick.get());
  ASSERT_NE(fileSystem, nullptr);
  EXPECT_EQ(other->initialized, 0);
  EXPECT_EQ(zip->initialized, 1);
  EXPECT_EQ(s_openMode, FArchiveManager::kReadWriteMode);
  // The plug-in declares all three capabilities, which together make 7. The write bit is there
  // because the read-write opening succeeded.
  EXPECT_EQ(static_cast<FFileSystemAdapter*>(fileSystem)->capabilities(), 7u);
  // Found again without a second mount.
  EXPECT_EQ(manager->findFileSystem(kick.get()), fileSystem);
  EXPECT_EQ(zip->mounted, 1);
  // Shutting the file system down must also terminate the plug-in that the manager started for it.
  static_cast<FRemovableFileSystem*>(fileSystem)->shutdown();
  EXPECT_EQ(zip->terminated, 1);

  // An archive that cannot be opened for writing is mounted read-only.
  s_refuseWrite = true;
  FFileSystem* readOnly = manager->findFileSystem(path(u"vfs:///Users/x/other.zip//a.txt").get());
  ASSERT_NE(readOnly, nullptr);
  EXPECT_EQ(s_openMode, FArchiveManager::kReadOnlyMode);
  // The plug-in still answers yes to "CanWrite"; the bit is missing because the stream could be
  // opened for reading only.
  EXPECT_EQ(static_cast<FFileSystemAdapter*>(readOnly)->capabilities() & FFileSystemAdapter::kCanWrite, 0u);

  // No plug-in for the type, or no archive name: nothing is mounted.
  EXPECT_EQ(manager->findFileSystem(path(u"vfs:///Users/x/set.rar//a.txt").get()), nullptr);
  // Here the double slash follows the scheme part at once, which leaves the archive name empty.
  EXPECT_EQ(manager->findFileSystem(path(u"vfs:////a.txt").get()), nullptr);
}

TEST_F(ArchiveManagerTest, AFailingMatchEndsTheSearch)
{
  auto refusing = IPtr<MemoryPlugin>::adopt(new MemoryPlugin("zip", {"CanRead"}, resultFalse));
  auto willing = IPtr<MemoryPlugin>::adopt(new MemoryPlugin("zip", {"CanRead"}));
  // Both plug-ins match the type and the refusing one is listed first. The second is not tried
  // after the failure, so the order of the catalogue decides the outcome.
  s_registry.plugins = {refusing, willing};
  EXPECT_EQ(FArchiveManager::instance()->findFileSystem(path(u"vfs:///x/set.zip//a.txt").get()), nullptr);
  EXPECT_EQ(refusing->initialized, 1);
  EXPECT_EQ(willing->initialized, 0);
  // The opener was not called, which shows that a plug-in has to start successfully before the
  // archive is opened.
  EXPECT_EQ(s_opened, 0);
}

} // namespace
