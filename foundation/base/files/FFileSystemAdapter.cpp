#include "foundation/base/files/FFileSystemAdapter.h"

#include "foundation/base/files/FArchiveManager.h"
#include "foundation/base/files/IStreamProxy.h"
#include "foundation/base/plugins/QbxInterfaces.h"

MetaClass FFileIteratorUrlWrapper::metaClassRecord(
    "FFileIteratorUrlWrapper", [] { return static_cast<FObject*>(new FFileIteratorUrlWrapper); }, nullptr,
    &FFileIterator::metaClassRecord);

namespace {

constexpr std::int32_t kModeMask = 15;
// The plug-in's "exists" answer for an item that is there as a folder.
constexpr ResultCode kExistsAsFolder = 3;

// The path inside the archive, held by the answer: an archive path is
// translated, a path that is inner already (as the manager's iterators pass
// them) is taken as it is.
IPtr<FPath> inner(FPath* path)
{
  if (path && !FArchiveManager::isArchivePath(path))
    return IPtr<FPath>(path);
  return IPtr<FPath>::adopt(path ? FArchiveManager::translatePath(path) : nullptr);
}

} // namespace

FFileSystemAdapter::FFileSystemAdapter(IVirtualFileSystem* fileSystem, FUnknown* component, FStream* archive,
                                       bool writable)
    : m_fileSystem(fileSystem), m_component(component), m_archive(archive)
{
  if (m_fileSystem)
    m_fileSystem->addRef();
  if (m_component)
    m_component->addRef();
  if (m_archive)
    m_archive->addRef();
  void* answer = nullptr;
  if (m_component && m_component->queryInterface(IVirtualFileSystemPlugin::iid, &answer) == resultOk &&
      answer) {
    auto* plugin = static_cast<IVirtualFileSystemPlugin*>(answer);
    if (plugin->canDo("CanRead") == resultOk)
      m_flags |= kCanRead;
    if (plugin->canDo("CanWrite") == resultOk)
      m_flags |= kCanWrite;
    if (plugin->canDo("CanIterate") == resultOk)
      m_flags |= kCanIterate;
    plugin->release();
  }
  if (!writable)
    m_flags &= ~kCanWrite;
}

FFileSystemAdapter::~FFileSystemAdapter()
{
  if (m_fileSystem)
    m_fileSystem->release();
  if (m_component)
    m_component->release();
  if (m_archive)
    m_archive->release();
}

FStream* FFileSystemAdapter::wrapStream(IBStream* stream)
{
  auto* proxy = new FPluginStreamProxy(stream, this);
  stream->release();
  streamOpened();
  return proxy;
}

FStream* FFileSystemAdapter::openWrite(FPath* path, std::int32_t mode, std::int32_t*)
{
  IPtr<FPath> innerPath = inner(path);
  IBStream* stream = nullptr;
  if (!(m_flags & kCanWrite) || !innerPath ||
      m_fileSystem->openWrite(innerPath->asIPath2(), mode & kModeMask, &stream) != resultOk || !stream)
    return nullptr;
  return wrapStream(stream);
}

FStream* FFileSystemAdapter::openRead(FPath* path, std::int32_t mode, std::int32_t*)
{
  IPtr<FPath> innerPath = inner(path);
  IBStream* stream = nullptr;
  if (!(m_flags & kCanRead) || !innerPath ||
      m_fileSystem->openRead(innerPath->asIPath2(), mode & kModeMask, &stream) != resultOk || !stream)
    return nullptr;
  return wrapStream(stream);
}

bool FFileSystemAdapter::closeStream(FStream* stream)
{
  if (stream)
    stream->release();
  return true;
}

bool FFileSystemAdapter::removeFile(FPath* path)
{
  IPtr<FPath> innerPath = inner(path);
  return (m_flags & kCanWrite) && innerPath && m_fileSystem->remove(innerPath->asIPath2(), 0) == resultOk;
}

bool FFileSystemAdapter::exists(FPath* path)
{
  IPtr<FPath> innerPath = inner(path);
  if (!(m_flags & kCanRead) || !innerPath)
    return false;
  const ResultCode result = m_fileSystem->exists(innerPath->asIPath2(), 0);
  return result == resultOk || result == kExistsAsFolder;
}

bool FFileSystemAdapter::rename(FPath* path, const char16_t* newName)
{
  IPtr<FPath> innerPath = inner(path);
  return (m_flags & kCanWrite) && innerPath &&
         m_fileSystem->rename(innerPath->asIPath2(), newName) == resultOk;
}

bool FFileSystemAdapter::move(FPath* source, FPath* destination, bool updateSource)
{
  IPtr<FPath> from = inner(source), to = inner(destination);
  return (m_flags & kCanWrite) && from && to &&
         m_fileSystem->move(from->asIPath2(), to->asIPath2(), updateSource ? 1 : 0) == resultOk;
}

bool FFileSystemAdapter::createFolder(FPath* path)
{
  IPtr<FPath> innerPath = inner(path);
  return (m_flags & kCanWrite) && innerPath &&
         m_fileSystem->createFolder(innerPath->asIPath2(), 0) == resultOk;
}

std::int64_t FFileSystemAdapter::getFileSize(FPath* path)
{
  IPtr<FPath> innerPath = inner(path);
  if (!(m_flags & kCanRead) || !innerPath)
    return -1;
  std::int64_t size = 0;
  return m_fileSystem->getSize(innerPath->asIPath2(), &size) == resultOk ? size : 0;
}

FFileIterator* FFileSystemAdapter::newIterator(FPath* folder, bool resolveAliases)
{
  IPtr<FPath> innerPath = inner(folder);
  if (!(m_flags & kCanIterate) || !innerPath)
    return nullptr;
  IVirtualFileIterator* iterator = m_fileSystem->newIterator(resolveAliases ? 1 : 0, innerPath->asIPath2());
  if (!iterator)
    return nullptr;
  auto* adapter = new FFileSysIteratorAdapter(iterator);
  iterator->release();
  return adapter;
}

void FFileSystemAdapter::shutdown()
{
  void* answer = nullptr;
  if (m_component && m_component->queryInterface(Qbx::IPluginBase::iid, &answer) == resultOk && answer) {
    auto* plugin = static_cast<Qbx::IPluginBase*>(answer);
    plugin->terminate();
    plugin->release();
  }
}

FFileSysIteratorAdapter::FFileSysIteratorAdapter(IVirtualFileIterator* iterator) : m_iterator(iterator)
{
  if (m_iterator)
    m_iterator->addRef();
}

FFileSysIteratorAdapter::~FFileSysIteratorAdapter()
{
  if (m_iterator)
    m_iterator->release();
}

FPath* FFileSysIteratorAdapter::next()
{
  IPtr<FPath> path = IPtr<FPath>::adopt(new FPath);
  if (m_iterator && m_iterator->next(path->asIPath2()) == resultOk)
    m_current = path;
  else
    m_current = nullptr;
  return m_current.get();
}

void FFileSysIteratorAdapter::reset()
{
  m_current = nullptr;
  if (!m_iterator)
    return;
  m_iterator->reset();
  next();
}

FFileIteratorUrlWrapper::FFileIteratorUrlWrapper(FPath* innerPath, const String& prefix,
                                                 FFileIterator* wrapped)
    : FFileIterator(innerPath), m_entry(IPtr<FNPath>::adopt(new FNPath)), m_prefix(prefix), m_wrapped(wrapped)
{
}

FFileIteratorUrlWrapper::FFileIteratorUrlWrapper(const FFileIteratorUrlWrapper& other)
    : FFileIterator(other), m_entry(IPtr<FNPath>::adopt(new FNPath)), m_prefix(other.m_prefix),
      m_wrapped(other.m_wrapped ? static_cast<FFileIterator*>(other.m_wrapped->clone()) : nullptr)
{
}

FFileIteratorUrlWrapper::~FFileIteratorUrlWrapper()
{
  if (m_wrapped)
    m_wrapped->release();
}

FPath* FFileIteratorUrlWrapper::entry(FPath* innerEntry)
{
  if (!innerEntry)
    return nullptr;
  String text(m_prefix);
  text.append(innerEntry->fullPath());
  text.makeWide(0);
  m_entry->setPath(text.text16(), innerEntry->kind());
  m_entry->determineFileType(false);
  return m_entry.get();
}

FPath* FFileIteratorUrlWrapper::peekNext()
{
  return m_wrapped ? entry(m_wrapped->peekNext()) : nullptr;
}

FPath* FFileIteratorUrlWrapper::next()
{
  return m_wrapped ? entry(m_wrapped->next()) : nullptr;
}
