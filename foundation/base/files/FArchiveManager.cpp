/*
 * Maps path texts with an archive scheme to the file systems that serve them. Entries are kept by
 * upper-cased archive text; registerArchive() adds them, and findFileSystem() mounts a "vfs"
 * archive on first request through a plug-in chosen by file type. newIterator() and
 * isVirtualPath() work on what is already registered. translatePath() turns an outer path into the
 * one handed to the archive's file system. A recursive manager lock is held while entries are
 * looked up, mounted and registered; a separate mutex guards the shared manager pointer.
 */
#include "foundation/base/files/FArchiveManager.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/files/ArchivePath.h"
#include "foundation/base/files/FFileSystemAdapter.h"
#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/FStream.h"
#include "foundation/base/files/IComponentFactory.h"
#include "foundation/base/files/IVirtualFileSystem.h"
#include "foundation/base/objects/CmContainer.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex s_instanceMutex;
FArchiveManager* s_instance = nullptr;
std::atomic<FArchiveManager::ArchiveOpener> s_opener{nullptr};
// The context handed to plug-ins on initialisation; the framework layer
// installs the standard plug-in context.
std::atomic<FUnknown*> s_pluginContext{nullptr};

std::u16string text16(const String& text)
{
  // makeWide() changes the string it is called on, so it works on a copy. A null wide text becomes
  // the empty text.
  String copy(text);
  copy.makeWide(0);
  return copy.text16() ? std::u16string(copy.text16()) : std::u16string();
}

std::u16string upper(std::u16string text)
{
  // Changes ASCII letters only, like the function of the same name in ArchivePath.cpp. The two
  // must agree, because map keys made here are compared with archive texts made there.
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
  return text;
}

std::u16string lower(std::u16string text)
{
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

// The text that names the archive: the folder, or the name without one.
std::u16string archiveSource(const FPath& path)
{
  const std::u16string folder = text16(path.getFolder());
  return folder.empty() ? text16(path.getName()) : folder;
}

bool parsePath(const FPath& path, ArchivePath::Parts& parts)
{
  return ArchivePath::parse(archiveSource(path), parts);
}

// The native file system opens archive files unless a test installed its own opener.
FStream* openArchive(FPath* path, std::int32_t mode)
{
  // The atomic is read once, so the pointer that is tested is also the one that is called.
  FArchiveManager::ArchiveOpener opener = s_opener;
  return opener ? opener(path, mode) : FNFileSystem::instance().openRead(path, mode, nullptr);
}

IPtr<IComponentFactory> componentFactory()
{
  FObject* made = ClassFactory::instance()->createInstanceById(IComponentFactory::iid);
  if (!made)
    return {};
  void* answer = nullptr;
  const ResultCode result = made->queryInterface(IComponentFactory::iid, &answer);
  // The interface pointer carries its own reference, which adopt() takes over below, so the
  // reference from creation can go in either case.
  made->release();
  return result == resultOk ? IPtr<IComponentFactory>::adopt(static_cast<IComponentFactory*>(answer))
                            : IPtr<IComponentFactory>();
}

} // namespace

// The text is upper-cased for "vfs" too, so the entry cannot be used to open the archive file on a
// case-sensitive disk. The entry takes its own reference to the file system; the caller keeps its
// reference.
ArchiveEntry::ArchiveEntry(const std::u16string& scheme, const std::u16string& archiveText,
                           FFileSystem* fileSystem)
    : m_scheme(scheme), m_archiveText(upper(archiveText)), m_fileSystem(fileSystem)
{
  if (m_fileSystem)
    m_fileSystem->addRef();
}

ArchiveEntry::ArchiveEntry(const ArchiveEntry& other)
    : CmObject(other), m_scheme(other.m_scheme), m_archiveText(other.m_archiveText),
      m_fileSystem(other.m_fileSystem), m_useCount(other.m_useCount)
{
  if (m_fileSystem)
    m_fileSystem->addRef();
}

ArchiveEntry::~ArchiveEntry()
{
  if (m_fileSystem)
    m_fileSystem->release();
}

FArchiveManager::~FArchiveManager()
{
  std::lock_guard guard(m_lock);
  m_archives.clear();
}

CmObject* FArchiveManager::clone() const
{
  auto* copy = new FArchiveManager;
  // Entries are cloned but their file systems are shared, each clone holding one more reference.
  for (const auto& [key, entry] : m_archives)
    copy->m_archives.emplace(key, IPtr<ArchiveEntry>::adopt(static_cast<ArchiveEntry*>(entry->clone())));
  return copy;
}

FArchiveManager* FArchiveManager::instance()
{
  std::lock_guard guard(s_instanceMutex);
  if (!s_instance)
    s_instance = new FArchiveManager;
  return s_instance;
}

void FArchiveManager::releaseInstance()
{
  FArchiveManager* manager = nullptr;
  {
    std::lock_guard guard(s_instanceMutex);
    // The pointer is taken out under the mutex and released after it is unlocked. This mutex is
    // not recursive, so a destructor that came back to instance() while it was held would
    // deadlock. A later instance() call makes a new manager.
    manager = std::exchange(s_instance, nullptr);
  }
  if (manager)
    manager->release();
}

void FArchiveManager::setArchiveOpener(ArchiveOpener opener)
{
  s_opener = opener;
}

void FArchiveManager::setPluginContext(FUnknown* context)
{
  s_pluginContext = context;
}

ArchiveEntry* FArchiveManager::lookup(const std::u16string& archiveText)
{
  std::lock_guard guard(m_lock);
  // Registered keys are upper-cased, so "/x/Set.zip" is found by the second attempt as
  // "/X/SET.ZIP". The entry returned is borrowed from the map and gets no reference of its own.
  for (const std::u16string& key : {archiveText, upper(archiveText), lower(archiveText)}) {
    auto found = m_archives.find(key);
    if (found != m_archives.end())
      return found->second.get();
  }
  return nullptr;
}

bool FArchiveManager::registerArchive(FFileSystem* fileSystem, const std::u16string& scheme,
                                      const std::u16string& archiveText)
{
  if (!fileSystem || scheme.empty() || archiveText.empty())
    return false;
  std::lock_guard guard(m_lock);
  // The scheme is not part of the key: a text that is already registered keeps its first scheme
  // and file system, and the new file system is not stored. The call still succeeds and counts as
  // a use.
  if (ArchiveEntry* existing = lookup(archiveText)) {
    existing->used();
    return true;
  }
  auto entry = IPtr<ArchiveEntry>::adopt(new ArchiveEntry(scheme, archiveText, fileSystem));
  entry->used();
  m_archives.emplace(entry->archiveText(), entry);
  return true;
}

FFileSystem* FArchiveManager::findFileSystem(FPath* path)
{
  ArchivePath::Parts parts;
  if (!path || !parsePath(*path, parts))
    return nullptr;
  std::lock_guard guard(m_lock);
  // The file system returned is borrowed from its entry; callers must not release it.
  if (ArchiveEntry* entry = lookup(parts.archiveText))
    return entry->fileSystem();
  // Other schemes carry a name and no file path, so there is nothing to mount and they must have
  // been registered beforehand.
  if (parts.scheme != ArchivePath::kVfs)
    return nullptr;
  // This uses the parsed text in its original case, as the file on disk needs it, and not the
  // upper-cased key.
  IPtr<FNPath> archiveFile = IPtr<FNPath>::adopt(new FNPath(parts.archiveText.c_str(), FPath::kFile));
  FFileSystem* fileSystem = mount(archiveFile.get());
  if (!fileSystem)
    return nullptr;
  registerArchive(fileSystem, parts.scheme, parts.archiveText);
  // The reference from mount() may go only after registration, when the entry holds its own.
  fileSystem->release();
  // Looked up again because a plug-in may have registered the same archive while mounting. That
  // earlier entry then stays, and its file system is the answer.
  ArchiveEntry* entry = lookup(parts.archiveText);
  return entry ? entry->fileSystem() : nullptr;
}

// Runs with the manager's lock held; the lock is recursive, so a plug-in
// that asks for archive paths while it mounts does not deadlock.
FFileSystem* FArchiveManager::mount(FPath* archiveFile)
{
  const FFileType& archiveType = archiveFile->getFileType();
  if (!archiveType.isValid())
    return nullptr;
  IPtr<IComponentFactory> registry = componentFactory();
  // Without a factory the count is 0 and the search ends with null.
  const std::int32_t count = registry ? registry->countComponents(kCategory) : 0;
  for (std::int32_t index = 0; index < count; ++index) {
    IPtr<FUnknown> component = IPtr<FUnknown>::adopt(
        registry->createInstance(kCategory, registry->getComponentName(kCategory, index)));
    void* answer = nullptr;
    if (!component || component->queryInterface(IVirtualFileSystemPlugin::iid, &answer) != resultOk ||
        !answer)
      continue;
    auto plugin = IPtr<IVirtualFileSystemPlugin>::adopt(static_cast<IVirtualFileSystemPlugin*>(answer));
    PathFileTypeRecord record{};
    if (plugin->getFileType(&record) != resultOk)
      continue;
    // The record is put into an empty path just to obtain an FFileType that can be compared with
    // the archive's type.
    FPath typeHolder;
    typeHolder.asIPath2()->setFileType(&record);
    if (!typeHolder.fileType().isEqual(&archiveType))
      continue;

    // The first plug-in for the type is the one: its failure ends the search.
    if (plugin->initialize(s_pluginContext) != resultOk)
      return nullptr;
    // Writing needs both the plug-in's consent and a file that opens for reading and writing. If
    // either is lacking, the archive is opened read-only and the adapter is told so.
    bool writable = plugin->canDo("CanWrite") == resultOk;
    FStream* stream = writable ? openArchive(archiveFile, kReadWriteMode) : nullptr;
    if (!stream) {
      writable = false;
      stream = openArchive(archiveFile, kReadOnlyMode);
    }
    if (!stream)
      return nullptr;
    IVirtualFileSystem* mounted = plugin->mount(static_cast<IBStream*>(stream));
    // The adapter is given the component as well, since the smart pointers here drop their
    // references on return. The local references to the mounted system and the stream are released
    // only after the adapter is built.
    FFileSystem* result =
        mounted ? new FFileSystemAdapter(mounted, component.get(), stream, writable) : nullptr;
    if (mounted)
      mounted->release();
    stream->release();
    return result;
  }
  return nullptr;
}

FFileIterator* FArchiveManager::newIterator(FPath* path)
{
  ArchivePath::Parts parts;
  if (!path || !parsePath(*path, parts))
    return nullptr;
  std::lock_guard guard(m_lock);
  // Nothing is mounted here: a "vfs" archive has to be registered, for instance by
  // findFileSystem(), before its items can be walked.
  ArchiveEntry* entry = lookup(parts.archiveText);
  if (!entry)
    return nullptr;
  IPtr<FPath> innerPath = IPtr<FPath>::adopt(translatePath(path));
  if (!innerPath)
    return nullptr;
  // The path of a "vfs" item is passed on whole, so its iterator needs no wrapper.
  if (entry->scheme() == ArchivePath::kVfs)
    return entry->fileSystem()->newIterator(innerPath.get(), true);
  FFileIterator* wrapped = entry->fileSystem()->newIterator(innerPath.get(), true);
  const std::u16string prefix = entry->scheme() + u"://" + entry->archiveText();
  return new FFileIteratorUrlWrapper(innerPath.get(), String(prefix.c_str()), wrapped);
}

bool FArchiveManager::isVirtualPath(FPath* path)
{
  ArchivePath::Parts parts;
  if (!path || !parsePath(*path, parts))
    return false;
  FFileSystem* fileSystem = nullptr;
  {
    std::lock_guard guard(m_lock);
    ArchiveEntry* entry = lookup(parts.archiveText);
    // An archive that is not registered gives null and so the answer false.
    fileSystem = entry ? entry->fileSystem() : nullptr;
  }
  return fileSystem && fileSystem->isVirtual(path);
}

void FArchiveManager::addArchiveRoots(CmContainer& container)
{
  for (const auto& [key, entry] : m_archives) {
    std::u16string text;
    if (entry->scheme() != ArchivePath::kVfs)
      text = entry->scheme() + u"://" + entry->archiveText();
    else if (entry->archiveText().starts_with(u"VFS") || entry->archiveText().starts_with(u"vfs"))
      text = entry->archiveText();
    else
      continue;
    container.add(new FNPath(text.c_str(), FPath::kFolder));
  }
}

FPath* FArchiveManager::translatePath(FPath* path)
{
  ArchivePath::Parts parts;
  if (!path || !parsePath(*path, parts))
    return nullptr;
  std::u16string full = text16(path->fullPath());
  // The new path belongs to the caller, here and below.
  if (parts.scheme == ArchivePath::kVfs)
    return new FPath(full.c_str(), path->kind());
  const std::u16string key = ArchivePath::key(parts);
  if (full.size() < key.size() || upper(full.substr(0, key.size())) != upper(key))
    return nullptr;
  // A path that names just the archive becomes "/", the inner root, instead of an empty path.
  if (full.size() == key.size())
    full += u'/';
  return new FPath(full.substr(key.size()).c_str(), path->kind());
}

bool FArchiveManager::getArchiveKey(FPath* path, String& key)
{
  ArchivePath::Parts parts;
  // On failure the caller's key is left as it was.
  if (!path || !parsePath(*path, parts))
    return false;
  key = String(ArchivePath::key(parts).c_str());
  return true;
}

bool FArchiveManager::isArchivePath(FPath* path)
{
  // Looks at the folder alone: a path whose archive text stands in its name, with no folder,
  // answers false here although parsePath() would read the name.
  return path && ArchivePath::hasArchiveScheme(text16(path->getFolder()));
}

bool FArchiveManager::isArchiveRootText(const char16_t* text)
{
  return text && ArchivePath::isRootText(text);
}
