#include "foundation/base/files/FNFileSystemInterface.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/files/FFileIterator.h"
#include "foundation/base/files/FNFileSystem.h"
#include "foundation/base/files/FNPath.h"
#include "foundation/base/files/FStream.h"
#include "foundation/base/objects/CmString.h"
#include "foundation/base/objects/CmTime.h"
#include "foundation/base/objects/IList.h"

#include <sys/stat.h>
#include <sys/statfs.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::int32_t kModeMask = 15;
std::atomic<FNFileSystemInterface::FileSelector> s_selector{nullptr};

// The object behind an argument when it is of class `name`; the reference
// the query adds is dropped at once.
template <class T> T* argument(FUnknown* unknown, const char* name)
{
  FObject* object = unknown ? FObject::unknownToObject(unknown) : nullptr;
  if (!object)
    return nullptr;
  object->release();
  return object->isKindOf(name) ? static_cast<T*>(object) : nullptr;
}

FNPath* nativePath(FUnknown* unknown)
{
  return argument<FNPath>(unknown, FNPath::kClassName);
}

FNFileSystem& native()
{
  return FNFileSystem::instance();
}

std::string nativeText(FNPath& path)
{
  char buffer[FNPath::kNativeLimit] = {};
  path.getNativePath(buffer);
  return buffer;
}

ResultCode answer(bool done)
{
  return done ? resultOk : resultFalse;
}

// "%XX" escapes of a "file://" text decoded in its UTF-8 form.
std::u16string filePathOfUrl(const char16_t* text)
{
  String wide(text);
  wide.makeNarrow(65001);
  std::string utf8 = wide.text8() ? wide.text8() : "";
  if (utf8.rfind("file://", 0) != 0)
    return text;
  std::string decoded;
  for (std::size_t i = 7; i < utf8.size(); ++i) {
    if (utf8[i] == '%' && i + 2 < utf8.size() && std::isxdigit(static_cast<unsigned char>(utf8[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(utf8[i + 2]))) {
      decoded += static_cast<char>(std::stoi(utf8.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += utf8[i];
    }
  }
  String back(decoded.c_str(), 65001, -1);
  back.makeWide(65001);
  return back.text16() ? back.text16() : u"";
}

ResultCode handOutText(const String& value, FUnknown** text)
{
  if (value.isEmpty())
    return resultFalse;
  auto* string = new CmString(value);
  *text = static_cast<IString*>(string);
  return resultOk;
}

} // namespace

FNFileSystemInterface& FNFileSystemInterface::instance()
{
  static FNFileSystemInterface part;
  return part;
}

void FNFileSystemInterface::setFileSelector(FileSelector selector)
{
  s_selector = selector;
}

ResultCode FNFileSystemInterface::queryInterface(const TUID iid, void** object)
{
  if (FUID::equals(iid, IFileSystem::iid) || FUID::equals(iid, IFileSystem2::iid) ||
      FUID::equals(iid, IFileSystem3::iid)) {
    *object = static_cast<IFileSystem3*>(this);
    return resultOk;
  }
  return FObject::queryInterface(iid, object);
}

ResultCode FNFileSystemInterface::openWrite(FUnknown* path, std::int32_t mode, IBStream** stream)
{
  FNPath* target = nativePath(path);
  if (!target || !stream)
    return resultInvalidArgument;
  FStream* opened = native().openWrite(target, mode & kModeMask, nullptr);
  *stream = opened ? static_cast<IBStream*>(opened) : nullptr;
  return answer(opened);
}

ResultCode FNFileSystemInterface::openRead(FUnknown* path, std::int32_t mode, IBStream** stream)
{
  FNPath* source = nativePath(path);
  if (!source || !stream)
    return resultInvalidArgument;
  FStream* opened = native().openRead(source, mode & kModeMask, nullptr);
  *stream = opened ? static_cast<IBStream*>(opened) : nullptr;
  return answer(opened);
}

ResultCode FNFileSystemInterface::closeStream(FUnknown* stream)
{
  FStream* open = argument<FStream>(stream, FStream::kClassName);
  if (!open)
    return resultInvalidArgument;
  native().closeStream(open);
  return resultOk;
}

ResultCode FNFileSystemInterface::remove(FUnknown* path)
{
  FNPath* target = nativePath(path);
  if (!target)
    return resultInvalidArgument;
  if (!target->isFolder())
    return answer(native().removeFile(target));
  // A module can wipe a whole tree with this call: never a root, never
  // through a link (the link itself goes), and always on record.
  const std::string text = nativeText(*target);
  struct stat status
  {
  };
  if (text.empty() || target->isRoot() || text == "/") {
    std::fprintf(stderr, "Refused to remove the folder \"%s\" for a module\n", text.c_str());
    return resultFalse;
  }
  std::string unslashed = text;
  while (unslashed.size() > 1 && unslashed.back() == '/')
    unslashed.pop_back();
  if (::lstat(unslashed.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    std::fprintf(stderr, "Removing the link \"%s\" for a module\n", unslashed.c_str());
    return answer(::unlink(unslashed.c_str()) == 0);
  }
  std::fprintf(stderr, "Removing the folder \"%s\" with its contents for a module\n", text.c_str());
  return answer(native().removeFolder(target, true));
}

ResultCode FNFileSystemInterface::exists(FUnknown* path, bool* exists)
{
  FNPath* target = nativePath(path);
  if (!target)
    return resultInvalidArgument;
  const bool found = native().exists(target);
  if (exists)
    *exists = found;
  return answer(found);
}

ResultCode FNFileSystemInterface::rename(FUnknown* path, const char16_t* newName)
{
  FNPath* target = nativePath(path);
  if (!target || !newName)
    return resultInvalidArgument;
  return answer(native().rename(target, newName));
}

ResultCode FNFileSystemInterface::move(FUnknown* source, FUnknown* destination, bool updateSource)
{
  FNPath* from = nativePath(source);
  FNPath* to = nativePath(destination);
  if (!from || !to)
    return resultInvalidArgument;
  return answer(native().move(from, to, updateSource));
}

ResultCode FNFileSystemInterface::makeLegalName(char16_t* name)
{
  if (!name)
    return resultInvalidArgument;
  String text(name);
  native().makeLegalName(text, u'_', true);
  text.makeWide(0);
  const char16_t* legal = text.text16() ? text.text16() : u"";
  const std::size_t units =
      std::min<std::size_t>(std::char_traits<char16_t>::length(legal), IPath2::kBufferUnits - 1);
  std::memcpy(name, legal, units * sizeof(char16_t));
  name[units] = 0;
  return resultOk;
}

ResultCode FNFileSystemInterface::pathFromText(const char16_t* text, IPath2** path)
{
  if (!text || !path)
    return resultInvalidArgument;
  const std::u16string file = filePathOfUrl(text);
  *path = (new FNPath(file.c_str(), FPath::kFile))->asIPath2();
  return resultOk;
}

void FNFileSystemInterface::typeFromRecord(const PathFileTypeRecord& record, FFileType& type)
{
  FPath holder;
  holder.asIPath2()->setFileType(&record);
  type = holder.fileType();
}

ResultCode FNFileSystemInterface::select(SelectionRequest& request, std::vector<IPtr<FNPath>>& chosen)
{
  FileSelector selector = s_selector;
  if (selector)
    selector(request, chosen);
  for (FFileType* type : request.types)
    type->release();
  return chosen.empty() ? resultFalse : resultOk;
}

ResultCode FNFileSystemInterface::selectFile(std::int32_t mode, const char16_t* title,
                                             const PathFileTypeRecord* type, IPath2** path)
{
  if (!path)
    return resultInvalidArgument;
  SelectionRequest request;
  request.mode = mode == 1 ? SelectionRequest::kSave : SelectionRequest::kOpenOne;
  request.title = title ? title : u"";
  if (type) {
    auto* fileType = new FFileType;
    typeFromRecord(*type, *fileType);
    request.types.push_back(fileType);
  }
  std::vector<IPtr<FNPath>> chosen;
  if (select(request, chosen) != resultOk)
    return resultFalse;
  chosen.front()->addRef();
  *path = chosen.front()->asIPath2();
  return resultOk;
}

ResultCode FNFileSystemInterface::selectFolder(std::int32_t, const char16_t* title, FUnknown* start,
                                               IPath2** path)
{
  if (!path)
    return resultInvalidArgument;
  SelectionRequest request;
  request.mode = SelectionRequest::kChooseFolder;
  request.title = title ? title : u"";
  request.start = nativePath(start);
  std::vector<IPtr<FNPath>> chosen;
  if (select(request, chosen) != resultOk)
    return resultFalse;
  chosen.front()->addRef();
  *path = chosen.front()->asIPath2();
  return resultOk;
}

ResultCode FNFileSystemInterface::selectFiles(const char16_t* title, const PathFileTypeRecord* types,
                                              std::int32_t count, std::int32_t, FUnknown* start,
                                              std::int32_t flags, FUnknown** result)
{
  if (!result || count < 0 || (count > 0 && !types))
    return resultInvalidArgument;
  SelectionRequest request;
  request.mode = flags & 4   ? SelectionRequest::kSave
                 : flags & 2 ? SelectionRequest::kOpenOne
                             : SelectionRequest::kOpenSeveral;
  request.title = title ? title : u"";
  request.start = nativePath(start);
  for (std::int32_t i = 0; i < count; ++i) {
    auto* fileType = new FFileType;
    typeFromRecord(types[i], *fileType);
    request.types.push_back(fileType);
  }
  const std::int32_t mode = request.mode;
  std::vector<IPtr<FNPath>> chosen;
  if (select(request, chosen) != resultOk)
    return resultFalse;
  if (mode != SelectionRequest::kOpenSeveral) {
    chosen.front()->addRef();
    *result = chosen.front()->asIPath2();
    return resultOk;
  }
  FObject* made = ClassFactory::instance()->createInstanceById(IList::iid);
  void* listAnswer = nullptr;
  if (!made || made->queryInterface(IList::iid, &listAnswer) != resultOk) {
    if (made)
      made->release();
    return resultFalse;
  }
  made->release();
  auto* list = static_cast<IList*>(listAnswer);
  for (const IPtr<FNPath>& path : chosen)
    list->add(static_cast<FObject*>(path.get()));
  *result = list;
  return resultOk;
}

ResultCode FNFileSystemInterface::folderExists(FUnknown* path)
{
  FNPath* target = nativePath(path);
  if (!target)
    return resultInvalidArgument;
  return answer(native().folderExists(target));
}

ResultCode FNFileSystemInterface::createFolder(FUnknown* path)
{
  FNPath* target = nativePath(path);
  if (!target)
    return resultInvalidArgument;
  return answer(native().createFolder(target));
}

ResultCode FNFileSystemInterface::getVolumeSerial(FUnknown* path, std::uint32_t* serial)
{
  FNPath* target = nativePath(path);
  if (!target || !serial)
    return resultInvalidArgument;
  *serial = 0;
  const std::string text = nativeText(*target);
  struct statfs volume
  {
  };
  if (!text.empty() && ::statfs(text.c_str(), &volume) == 0) {
    std::uint32_t id = 0;
    std::memcpy(&id, &volume.f_fsid, sizeof id);
    *serial = (static_cast<std::uint32_t>(volume.f_type) & 0xFFFF) << 16 | (id & 0xFFFF);
  }
  return resultOk;
}

ResultCode FNFileSystemInterface::getFileDate(FUnknown* path, std::int32_t selector, FUnknown* date)
{
  FNPath* target = nativePath(path);
  CmTime* time = argument<CmTime>(date, CmTime::kClassName);
  if (!target || !time || (selector != 0 && selector != 1))
    return resultInvalidArgument;
  return answer(selector == 0 ? native().getDates(target, nullptr, time)
                              : native().getDates(target, time, nullptr));
}

ResultCode FNFileSystemInterface::getAttributes(FUnknown* path, std::uint32_t* attributes)
{
  FNPath* target = nativePath(path);
  if (!target || !attributes)
    return resultInvalidArgument;
  if (!native().exists(target) && !native().folderExists(target))
    return resultFalse;
  *attributes = 0;
  if (native().isHidden(target))
    *attributes |= 1;
  if (!native().isWritable(target))
    *attributes |= 2;
  return resultOk;
}

ResultCode FNFileSystemInterface::getMimeType(FUnknown* path, FUnknown** text)
{
  FNPath* target = nativePath(path);
  if (!target || !text)
    return resultInvalidArgument;
  return handOutText(target->getFileType().getMimeType(), text);
}

ResultCode FNFileSystemInterface::getFourthTypeText(FUnknown* path, FUnknown** text)
{
  FNPath* target = nativePath(path);
  if (!target || !text)
    return resultInvalidArgument;
  return handOutText(target->getFileType().getTypeIdentifier(), text);
}

IFileIteratorImpl::~IFileIteratorImpl()
{
  if (m_iterator)
    m_iterator->release();
}

ResultCode IFileIteratorImpl::setFolder(FUnknown* folder, std::uint8_t resolveAliases)
{
  FPath* path = argument<FPath>(folder, FPath::kClassName);
  if (!path)
    return resultInvalidArgument;
  if (m_iterator)
    m_iterator->release();
  m_iterator = native().newIterator(path, resolveAliases != 0);
  return m_iterator ? resultOk : resultRefused;
}

IPath2* IFileIteratorImpl::next()
{
  FPath* entry = m_iterator ? m_iterator->next() : nullptr;
  return entry ? entry->asIPath2() : nullptr;
}

ResultCode IFileIteratorImpl::reset()
{
  if (!m_iterator)
    return resultNotInitialized;
  m_iterator->reset();
  return resultOk;
}

namespace {

FObject* nativeFileSystem()
{
  return &FNFileSystemInterface::instance();
}

FObject* newFileIterator()
{
  return new IFileIteratorImpl;
}

MetaClass s_fileSystemRecord(nullptr, nativeFileSystem, IFileSystem::iid);
MetaClass s_fileSystem2Record(nullptr, nativeFileSystem, IFileSystem2::iid);
MetaClass s_fileSystem3Record(nullptr, nativeFileSystem, IFileSystem3::iid);
MetaClass s_fileIteratorRecord(nullptr, newFileIterator, IFileIterator::iid);

} // namespace
