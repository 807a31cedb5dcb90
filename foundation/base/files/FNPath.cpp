/*
 * Splits path texts into a folder text and a name, and asks the native IPathFileSystem about the
 * item they point to. Both setPath and the text constructor hand their text to setNativePath,
 * which does the parsing. It has to run before detectKind or determineFileType, because these look
 * at the stored path. The search for a unique name probes the disk with copies of the path. The
 * archive and the attribute record are two separate stored forms; reading either one converts
 * older separators to "/", and neither holds the file size.
 */
#include "foundation/base/files/FNPath.h"

#include "foundation/base/TextCodec.h"
#include "foundation/base/files/FAttributes.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FSimpleArchive.h"
#include "foundation/base/files/IPathFileSystem.h"
#include "foundation/base/files/IUniqueFilenameAlgorithm.h"
#include "foundation/base/files/StandardFolders.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

MetaClass FNPath::metaClassRecord(
    "FNPath", [] { return static_cast<FObject*>(new FNPath); }, nullptr, &FPath::metaClassRecord);

namespace {

// Creation by id: the interface ids make empty paths, the class id a copy of
// the third standard folder.
MetaClass s_pathById(
    nullptr, [] { return static_cast<FObject*>(new FNPath); }, IPath::iid);
MetaClass s_path2ById(
    nullptr, [] { return static_cast<FObject*>(new FNPath); }, IPath2::iid);
// The folder is looked up when an object is created, not when this record is set up, so the copy
// shows what the application has filled in by then.
MetaClass s_standardFolderById(
    nullptr, [] { return static_cast<FObject*>(new FNPath(StandardFolders::instance().folders[2])); },
    FNPath::cid);

// Written by writeArchive. readArchive tests the format against literal numbers, so a new value
// here also needs a branch there.
constexpr std::int32_t kArchiveFormat = 2;

// Answers whether a unique-name candidate exists beside the path.
class UniqueFilenameHelper : public IUniqueFilenameClient
{
public:
  explicit UniqueFilenameHelper(const FNPath& path) : m_path(path) {}

  bool isNameTaken(const String& base, const String& extension) override
  {
    // The copy keeps the folder and the kind, so a candidate for a folder is looked up as a folder
    // and all others as plain items.
    FNPath copy(m_path);
    copy.setName(joined(base, extension).text16());
    IPathFileSystem& fileSystem = IPathFileSystem::native();
    return copy.isFolder() ? fileSystem.folderExists(copy) : fileSystem.exists(copy);
  }

  bool isNameUsable(const String& base, const String& extension) override
  {
    // The extra 1 counts the dot: folder "/tmp/", base "a" and extension "txt" give 5 + 1 + 4 =
    // 10.
    const std::int32_t length =
        m_path.getFolder().length() + base.length() + (extension.isEmpty() ? 0 : 1 + extension.length());
    return length < FNPath::kNativeLimit;
  }

  static String joined(const String& base, const String& extension)
  {
    String name(base);
    name.makeWide(0);
    if (!extension.isEmpty()) {
      name.append(u".");
      name.append(extension);
    }
    return name;
  }

private:
  const FNPath& m_path;
};

} // namespace

StandardFolders& StandardFolders::instance()
{
  // Built on the first call, so other static objects can use the folders whatever the order of
  // their initialization.
  static StandardFolders folders;
  return folders;
}

FNPath::FNPath(const char16_t* text, std::int16_t kind)
{
  m_kind = kind;
  String utf8(text ? text : u"");
  utf8.makeNarrow(TextCodec::kCodePageUTF8);
  setNativePath(utf8.text8() ? utf8.text8() : "");
}

FNPath::FNPath(const char16_t* name, const FPath& parent, std::int16_t kind)
{
  m_kind = kind;
  setName(name);
  m_folder = parent.getFolder();
  m_folder.makeWide(0);
  m_folder.append(parent.getName());
  m_folder.append(u"/");
}

FNPath::FNPath(const FNPath& other) : FPath(other), m_size(other.m_size) {}

FNPath& FNPath::operator=(const FNPath& other)
{
  if (this != &other) {
    FPath::operator=(other);
    m_size = other.m_size;
  }
  return *this;
}

bool FNPath::isAbsolute() const
{
  return IPathFileSystem::native().isAbsolute(*this);
}

bool FNPath::isRootText(const char16_t* text) const
{
  return IPathFileSystem::native().isRootText(text);
}

bool FNPath::setPath(const char16_t* text, std::int16_t kind)
{
  m_kind = kind;
  String utf8(text ? text : u"");
  utf8.makeNarrow(TextCodec::kCodePageUTF8);
  setNativePath(utf8.text8() ? utf8.text8() : "");
  return true;
}

// Normalizes the text first and splits it last, because the split looks for "/" alone.
// "C:\dir\a.txt" becomes "C:/dir/a.txt", then folder "C:/dir/" and name "a.txt". Null leaves the
// path as it was, while an empty text clears both parts.
void FNPath::setNativePath(const char* utf8)
{
  if (!utf8)
    return;
  String text(utf8, TextCodec::kCodePageUTF8, -1);
  text.makeWide(TextCodec::kCodePageUTF8);
  text.normalize(0);
  text.replaceChars16(u"\\", u'/');
  // The mask keeps the argument within the range std::isalpha accepts. The test against 128 then
  // rejects units that only look like a letter once masked, such as 0x141, which masks to 0x41,
  // "A".
  if (text.length() >= 2 && text.getChar16(1) == u':' && std::isalpha(text.getChar16(0) & 0x7F) &&
      text.getChar16(0) < 128)
    text.toUpperAt(0);
  if (text.length() >= 2 && text.getChar16(0) == u'.' && text.getChar16(1) == u'/')
    text.remove(0, 2);
  // Without this "/tmp/" would split into folder "/tmp/" and an empty name instead of "/" and
  // "tmp". A lone "/" is kept for the root test below.
  if (text.length() > 1 && text.getChar16(text.length() - 1) == u'/')
    text.remove(text.length() - 1);
  // A root has no last component, so its whole text goes into the folder, and the kind becomes
  // folder whatever the caller passed.
  if (isRootText(text.text16())) {
    m_folder = text;
    m_kind = kFolder;
    m_name.assign(u"");
    return;
  }
  const std::int32_t slash = text.isEmpty() ? -1 : text.findPrev(text.length() - 1, u'/');
  if (slash < 0) {
    m_folder.assign(u"");
    m_name = text;
  } else {
    text.extract(m_name, slash + 1);
    text.extract(m_folder, 0, slash + 1);
  }
  m_name.makeWide(0);
  m_folder.makeWide(0);
}

void FNPath::getNativePath(char* buffer) const
{
  if (!buffer)
    return;
  // Set first, so that each early return below leaves an empty text and not old buffer content.
  buffer[0] = 0;
  String utf8 = fullPath();
  if (!utf8.makeNarrow(TextCodec::kCodePageUTF8) || !utf8.text8())
    return;
  const std::size_t length = std::strlen(utf8.text8());
  // The terminator needs a byte too, so 1023 bytes is the longest text that fits.
  if (length >= static_cast<std::size_t>(kNativeLimit))
    return;
  std::memcpy(buffer, utf8.text8(), length + 1);
}

void FNPath::makeLegal(char16_t replacement)
{
  IPathFileSystem::native().makeLegalName(m_name);
  m_folder.replaceChars16(u"*", replacement ? replacement : u'x');
  m_folder.replaceChars16(u"?", replacement ? replacement : u'S');
}

void FNPath::adjustExtension(bool replace)
{
  // With no valid type, findExtension accepts an extension without comparing it, so a hit counts
  // as a match only when the type is valid too.
  if (findExtension(true) >= 0 && m_fileType.isValid())
    return;
  const String& extension = m_fileType.getDosType();
  if (replace) {
    // The position is that of the first character after the dot, so one less removes the dot as
    // well: "a.txt" gives 2 and is cut at 1 to "a".
    const std::int32_t position = findExtension(false);
    if (position > 0)
      m_name.remove(position - 1);
  }
  // A type without extension leaves the name as it is rather than ending it
  // in a bare dot.
  if (extension.isEmpty())
    return;
  // Leaves space for the dot, the extension and a terminator. For "txt" that is 1024 - 1 - 3 - 1 =
  // 1019, and the finished name has at most 1023 units.
  const std::int32_t room = kNativeLimit - 1 - extension.length() - 1;
  if (m_name.length() > room)
    m_name.remove(std::max(room, 0));
  m_name.append(u".");
  m_name.append(extension);
}

void FNPath::detectKind()
{
  const std::int16_t kind = IPathFileSystem::native().itemKind(*this);
  m_kind = kind < 0 ? static_cast<std::int16_t>(kFile) : kind;
}

void FNPath::setPathFromInterface(const char16_t* text, std::int32_t kind)
{
  if (kind >= 0) {
    FPath::setPathFromInterface(text, kind);
    return;
  }
  // The text must be in place before detectKind, which asks the file system about this very path.
  // The kind passed here is only provisional.
  setPath(text, kFile);
  detectKind();
}

void FNPath::determineFileType(bool readContent)
{
  m_fileType.clear();
  if (m_kind == kFolder)
    return;
  String extension;
  const bool hasExtension = getExtension(extension);
  extension.makeWide(0);
  // The name is tried first because it costs no disk access. The head of the file is read only if
  // the name gave no type and the caller allows it.
  const FFileType* found = hasExtension ? FFileType::findFileType(extension.text16()) : nullptr;
  if (!found && readContent) {
    std::array<char, FFileType::kDetectionBytes> head{};
    const std::int32_t count =
        IPathFileSystem::native().readHead(*this, head.data(), FFileType::kDetectionBytes);
    if (count > 0) {
      FMemoryStream stream(head.data(), count);
      found = FFileType::detectFileType(&stream);
    }
  }
  if (found) {
    setFileType(*found);
  } else {
    // A name that ends in a dot has an extension, but an empty one, so both cases get the
    // placeholder. An unknown extension such as "xyz" becomes the type text itself.
    if (!hasExtension || extension.isEmpty())
      extension.assign(u"???");
    m_fileType.setDosType(extension.text16());
    m_fileType.setUnixType(extension.text16());
  }
  // Linux marks invisible items by a leading dot. There is no item-type
  // service: the four-character code and the type identifier stay empty,
  // and no folder is shown as one item.
  if (!m_name.isEmpty())
    setHidden(m_name.getChar16(0) == u'.');
}

bool FNPath::makeUnique(IUniqueFilenameAlgorithm* algorithm)
{
  if (!algorithm)
    return false;
  if (m_name.isEmpty())
    setName(u"Untitled");
  String extension;
  getExtension(extension);
  String base;
  getBaseName(base, false);
  // A name such as ".txt" is all extension and leaves no base to number.
  if (base.isEmpty())
    base.assign(u"file");
  UniqueFilenameHelper helper(*this);
  String unique;
  // The helper refers to this path, so m_name stays unchanged until the search is over.
  const bool found = algorithm->makeUniqueName(helper, base, extension, unique);
  if (!unique.isEmpty())
    m_name = UniqueFilenameHelper::joined(unique, extension);
  return found;
}

bool FNPath::setSpecialFolder(std::int32_t kind, const char16_t* subFolder, bool create)
{
  FNPath folder(kFolder);
  switch (kind) {
  case 1:
    folder = StandardFolders::instance().folders[2];
    break;
  case 3:
    folder = StandardFolders::instance().folders[1];
    break;
  case 2: {
    const char* temporary = std::getenv("TMPDIR");
    folder.setNativePath(temporary && *temporary ? temporary : "/tmp");
    break;
  }
  default:
    break;
  }
  // A standard folder the application has not filled names no place: never
  // fall back to the root of the file system.
  if (folder.fullPath().isEmpty())
    return false;
  // Only the folder is replaced. The name stays, so a path to "a.txt" then points to "a.txt"
  // inside the special folder.
  m_folder = folder.fullPath();
  m_folder.append(u"/");
  IPathFileSystem& fileSystem = IPathFileSystem::native();
  // A path with an empty name stands for the folder itself in the checks below. The constructor
  // would add this path's name to the folder text, so the text is set again afterwards.
  FNPath here(u"", *this, kFolder);
  here.m_folder = m_folder;
  if (!fileSystem.folderExists(here) && !(create && fileSystem.createFolder(here)))
    return false;
  if (subFolder && *subFolder) {
    m_folder.append(subFolder);
    m_folder.append(u"/");
    here.m_folder = m_folder;
    if (create && !fileSystem.folderExists(here) && !fileSystem.createFolder(here))
      return false;
  }
  return true;
}

// Stored form: name (string), file type record, int32 format (2), int16
// kind, folder (string). Format 1 stored "\" separators; format 0 an older
// location record (int16, int32, int16 and 32 bytes) that is skipped.
bool FNPath::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  if (!stream)
    return false;
  if (FSimpleArchive::writeString(m_name, archive) && m_fileType.writeArchive(archive)) {
    stream->writeInt32(kArchiveFormat);
    stream->writeInt16(m_kind);
    FSimpleArchive::writeString(m_folder, archive);
  }
  return archive.getError() == 0;
}

bool FNPath::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  m_folder.assign(u"");
  if (!stream || !FSimpleArchive::readString(m_name, archive))
    return true;
  m_name.makeWide(0);
  m_fileType.readArchive(archive);
  // A failed read must not pass for one of the known formats; with -1 no folder text is read.
  std::int32_t format = -1;
  if (!stream->readInt32(format))
    format = -1;
  stream->readInt16(m_kind);
  if (format == 1 || format == 2) {
    FSimpleArchive::readString(m_folder, archive);
    if (format == 1)
      m_folder.isWide() ? m_folder.replaceChars16(u"\\", u'/') : m_folder.replaceChars8("\\", '/');
  } else if (format == 0) {
    // Reads and drops 2 + 4 + 2 + 32 = 40 bytes, so that the stream stands behind the record for
    // whatever is read next.
    std::int16_t word = 0;
    std::int32_t number = 0;
    std::array<char, 32> location{};
    stream->readInt16(word);
    stream->readInt32(number);
    stream->readInt16(word);
    stream->readRaw(location.data(), static_cast<std::int32_t>(location.size()));
  }
  m_folder.makeWide(0);
  // Restores the rule that a folder text ends with "/" when there is a name: "docs" with "a.txt"
  // becomes "docs/".
  if (!m_name.isEmpty() && !m_folder.isEmpty() && m_folder.getChar16(m_folder.length() - 1) != u'/')
    m_folder.append(u"/");
  return true;
}

// Attribute record: "Name" and "Path" (the folder text) when not empty,
// "Type" (the kind word) when not 0, "FileType" (a sub-tree) for a typed
// item that is no folder, and "PathType" 2, which tells that the folder
// text uses "/"; records without it (or with 1) used "\\".
bool FNPath::storeAttributes(FAttributes& attributes)
{
  if (!m_name.isEmpty())
    attributes.setString("Name", m_name);
  if (!m_folder.isEmpty())
    attributes.setString("Path", m_folder);
  if (m_kind != 0)
    attributes.setInt("Type", m_kind);
  if (!isFolder() && m_fileType.isValid())
    attributes.storeObject("FileType", &m_fileType);
  attributes.setInt("PathType", 2);
  return true;
}

bool FNPath::restoreAttributes(FAttributes& attributes)
{
  if (!attributes.getString("Name", m_name))
    m_name.assign(u"");
  if (!attributes.getString("Path", m_folder))
    m_folder.assign(u"");
  m_name.makeWide(0);
  m_folder.makeWide(0);
  std::int16_t kind = 0;
  // The kind has to be known before the file type, since isFolder decides whether a type is read
  // at all. A missing entry means a plain file, which storeAttributes does not write.
  m_kind = attributes.getInt16("Type", kind) ? kind : static_cast<std::int16_t>(kFile);
  if (!isFolder())
    attributes.restoreObject("FileType", &m_fileType);
  // Stays 1 when the entry is missing, so such records get their separators converted.
  std::int64_t pathType = 1;
  attributes.getInt("PathType", pathType);
  if (pathType != 2)
    m_folder.replaceChars16(u"\\", u'/');
  if (!m_name.isEmpty() && !m_folder.isEmpty() && m_folder.getChar16(m_folder.length() - 1) != u'/')
    m_folder.append(u"/");
  return true;
}
