/*
 * Keeps a path as a folder text and a name, and does its work on these texts without touching the
 * disk itself. Comparing, root tests and containment rebuild the whole text with fullPath, while
 * descend and ascend move a component between the name and the folder. Root tests, parsing and
 * type detection go through virtual methods, so a derived class changes what the shared code does.
 * The Interface part turns calls with raw buffers and records into calls on the owning path, and
 * its only state is the reference to that path.
 */
#include "foundation/base/files/FPath.h"

#include "foundation/base/UnicodeText.h"
#include "foundation/base/files/UniqueFilenameAlgorithm.h"

#include <algorithm>
#include <cctype>
#include <cstring>

MetaClass FPath::metaClassRecord(
    "FPath", [] { return static_cast<FObject*>(new FPath); }, nullptr, &CmObject::metaClassRecord);

namespace {

const char16_t* orEmpty(const char16_t* text)
{
  return text ? text : u"";
}

bool endsWithSlash(const String& text)
{
  return !text.isEmpty() && text.getChar16(text.length() - 1) == u'/';
}

// std::tolower is defined only for values that fit an unsigned char, so larger units take the
// Unicode route.
char16_t lowerUnit(char16_t c)
{
  if (c > 255)
    return UnicodeText::lowerChar(c);
  return static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

// During construction the call reaches FPath::setPath and FPath::isRootText, even when the object
// being built is of a derived class.
FPath::FPath(const char16_t* fullPath, std::int16_t kind)
{
  setPath(fullPath, kind);
}

// Both texts are stored as given, with no parsing. If the folder lacks its final "/", fullPath
// supplies it.
FPath::FPath(const char16_t* name, const char16_t* folder, std::int16_t kind)
    : m_name(orEmpty(name)), m_kind(kind), m_folder(orEmpty(folder))
{
}

// The interface part is not copied: the new object builds its own, bound to itself, so that calls
// through it never reach the source.
FPath::FPath(const FPath& other)
    : CmObject(), m_name(other.m_name), m_fileType(other.m_fileType), m_flags(other.m_flags),
      m_kind(other.m_kind), m_folder(other.m_folder)
{
}

// Has to be written out, because the interface part holds a reference and so rules out a generated
// assignment. That part stays bound to this object.
FPath& FPath::operator=(const FPath& other)
{
  if (this != &other) {
    m_name = other.m_name;
    m_fileType = other.m_fileType;
    m_flags = other.m_flags;
    m_kind = other.m_kind;
    m_folder = other.m_folder;
  }
  return *this;
}

ResultCode FPath::queryInterface(const TUID iid, void** object)
{
  // Both ids lead to the same embedded part. The count is raised before the pointer is handed out,
  // so the caller owes one release.
  if (FUID::equals(iid, IPath::iid) || FUID::equals(iid, IPath2::iid)) {
    addRef();
    *object = asIPath2();
    return resultOk;
  }
  return CmObject::queryInterface(iid, object);
}

// Adds no reference; the result lives only as long as the path that the interface part belongs to.
FPath* FPath::fromIPath2(IPath2* path)
{
  if (!path)
    return nullptr;
  // Every IPath2 of this library is the embedded part of a path.
  return &static_cast<Interface*>(path)->owner();
}

bool FPath::isEqual(const CmObject* other) const
{
  return compare(other) == 0;
}

std::int32_t FPath::compare(const CmObject* other) const
{
  // An object that is no path gives -1, so isEqual answers false for it and for null.
  if (!other || !other->isKindOf(kClassName, true))
    return -1;
  return comparePaths(*static_cast<const FPath*>(other), isCaseSensitive());
}

std::uint32_t FPath::hash(std::uint32_t tableSize) const
{
  // Avoids a division by zero. Otherwise the value is reduced at each unit: for size 100, "/"
  // gives 47, and a following "a" gives (47 * 64 + 97) % 100 = 5.
  if (tableSize == 0)
    return 0;
  std::uint32_t h = 0;
  for (const String* text : {&m_folder, &m_name})
    for (std::int32_t i = 0; i < text->length(); ++i)
      h = (h * 64 + text->getChar16(i)) % tableSize;
  return h;
}

void FPath::setName(const char16_t* name)
{
  m_name.assign(orEmpty(name));
}

// The last dot counts, so "a.tar.gz" gives 6, the index of "g". Without a valid type to check
// against, a space after the dot means that there is no extension, as in "Dr. No". With checkType
// and a valid type, the text must match the DOS or Unix type, ignoring case.
std::int32_t FPath::findExtension(bool checkType) const
{
  const std::int32_t dot = m_name.findPrev(m_name.length() - 1, u'.');
  if (dot < 0)
    return -1;
  const std::int32_t candidate = dot + 1;
  if (!checkType || !m_fileType.isValid())
    return m_name.findNext(candidate, u' ') >= 0 ? -1 : candidate;
  const ConstString extension(m_name, candidate);
  for (const String* known : {&m_fileType.getDosType(), &m_fileType.getUnixType()})
    if (!known->isEmpty() && extension.compare(*known, kCaseInsensitive) == 0)
      return candidate;
  return -1;
}

// Leaves the caller's string untouched when it returns false.
bool FPath::getExtension(String& extension) const
{
  const std::int32_t position = findExtension(true);
  if (position < 0)
    return false;
  m_name.extract(extension, position);
  return true;
}

bool FPath::getBaseName(String& base, bool checkType) const
{
  const std::int32_t position = findExtension(checkType);
  if (position < 0)
    base = m_name;
  else
    m_name.extract(base, 0, position - 1);
  // For "a.txt" the position is 2, so one unit was taken, which leaves out the dot. A name without
  // extension is its own base.
  return true;
}

void FPath::setFileType(const FFileType& type)
{
  m_fileType = type;
}

void FPath::determineFileType(bool)
{
  String extension;
  const std::int32_t position = findExtension(false);
  if (position >= 0)
    m_name.extract(extension, position);
  if (extension.isEmpty())
    extension.assign(u"???");
  extension.makeWide(0);
  m_fileType.setDosType(extension.text16());
  m_fileType.setUnixType(extension.text16());
}

// Fills in the type on first use and is therefore not const. The virtual determineFileType may
// read the file in a derived class, so this call can cost a disk access; fileType() returns the
// stored value alone.
const FFileType& FPath::getFileType()
{
  if (isFolder()) {
    if (m_fileType.getName().isEmpty())
      m_fileType.setName(u"Directory");
  } else if (!m_fileType.isValid()) {
    determineFileType(true);
  }
  return m_fileType;
}

void FPath::setHidden(bool hidden)
{
  m_flags = hidden ? (m_flags | kHiddenFlag) : (m_flags & ~kHiddenFlag);
}

void FPath::descend(const char16_t* name, std::int16_t kind)
{
  if (m_folder.isEmpty())
    m_folder.assign(u"/");
  else if (!endsWithSlash(m_folder))
    m_folder.append(u"/");
  // The old name must join the folder before setName replaces it: folder "/a/" and name "b",
  // descending to "c", give "/a/b/" and "c".
  if (!m_name.isEmpty()) {
    m_folder.append(m_name);
    m_folder.append(u"/");
  }
  setName(name);
  m_kind = kind;
}

bool FPath::ascend()
{
  // Whatever lies above is a folder. This is set before the checks, so it also holds when the
  // method returns false.
  m_kind = kFolder;
  if (isRootText(m_folder.text16())) {
    if (m_name.isEmpty())
      return false;
    m_name.assign(u"");
    // Applies to roots that do not begin with "/", which only an overridden isRootText can accept.
    // Their final "/" is dropped here.
    if (endsWithSlash(m_folder) && m_folder.getChar16(0) != u'/')
      m_folder.remove(m_folder.length() - 1);
    return true;
  }
  if (m_folder.isEmpty())
    return false;
  std::int32_t end = m_folder.length();
  while (end > 0 && m_folder.getChar16(end - 1) == u'/')
    --end;
  // For folder "/a/b/" the end is 4 and the slash is at 2, which gives parent "/a/" and name "b",
  // of 4 - 2 - 1 = 1 unit. The old name is dropped.
  const std::int32_t slash = end > 0 ? m_folder.findPrev(end - 1, u'/') : -1;
  if (slash < 0)
    return false;
  String parent, name;
  m_folder.extract(parent, 0, slash + 1);
  m_folder.extract(name, slash + 1, end - slash - 1);
  m_folder = parent;
  m_name = name;
  return true;
}

bool FPath::isRoot() const
{
  const String text = fullPath();
  return isRootText(text.text16());
}

bool FPath::isAbsolute() const
{
  return m_folder.isEmpty() || m_folder.getChar16(0) == u'/';
}

bool FPath::isInside(const FPath& other) const
{
  const String mine = fullPath();
  const String theirs = other.fullPath();
  // A path is not inside itself, and an empty path contains nothing.
  if (theirs.isEmpty() || theirs.length() >= mine.length())
    return false;
  for (std::int32_t i = 0; i < theirs.length(); ++i) {
    const char16_t a = mine.getChar16(i);
    const char16_t b = theirs.getChar16(i);
    if ((a == u'/') != (b == u'/'))
      return false;
    if (a != b && lowerUnit(a) != lowerUnit(b))
      return false;
  }
  // A shared beginning is not enough, since it must stop at a separator: "/ab" is not inside "/a",
  // but "/a/b" is. A text that ends in "/", such as the root, already stops at one.
  return theirs.getChar16(theirs.length() - 1) == u'/' || mine.getChar16(theirs.length()) == u'/';
}

void FPath::setFolder(const char16_t* folder)
{
  m_folder.assign(orEmpty(folder));
  // An empty folder stays empty, because adding "/" would turn it into the root.
  if (!m_folder.isEmpty() && !endsWithSlash(m_folder))
    m_folder.append(u"/");
}

String FPath::fullPath() const
{
  String text(m_folder);
  text.makeWide(0);
  // With an empty name nothing is added, so the result is the folder text exactly as stored.
  if (!m_folder.isEmpty() && !endsWithSlash(m_folder) && !m_name.isEmpty())
    text.append(u"/");
  text.append(m_name);
  return text;
}

bool FPath::getFullPath(String& text) const
{
  text = fullPath();
  return true;
}

bool FPath::setPath(const char16_t* text, std::int16_t kind)
{
  m_kind = kind;
  m_folder.assign(orEmpty(text));
  if (isRootText(m_folder.text16())) {
    m_kind = kFolder;
    return true;
  }
  if (m_folder.isEmpty())
    return true;
  if (m_folder.length() > 1 && endsWithSlash(m_folder))
    m_folder.remove(m_folder.length() - 1);
  const std::int32_t slash = m_folder.findPrev(m_folder.length() - 1, u'/');
  if (slash < 0)
    return true;
  String name;
  // The name is taken out before the folder is cut: "/a/b" has its last slash at 2, which gives
  // name "b" and folder "/a/".
  m_folder.extract(name, slash + 1);
  std::int32_t lead = 0;
  while (lead < name.length() && name.getChar16(lead) == u'/')
    ++lead;
  name.remove(0, lead);
  m_name = name;
  m_folder.remove(slash + 1);
  return true;
}

bool FPath::isRootText(const char16_t* text) const
{
  return text && text[0] == u'/' && text[1] == 0;
}

std::int32_t FPath::comparePaths(const FPath& other, bool caseSensitive) const
{
  const String mine = fullPath();
  const String theirs = other.fullPath();
  const std::int32_t common = std::min(mine.length(), theirs.length());
  for (std::int32_t i = 0; i < common; ++i) {
    char16_t a = mine.getChar16(i);
    char16_t b = theirs.getChar16(i);
    if (a == b)
      continue;
    // The separator sorts before every other unit, so what lies in a folder comes ahead of longer
    // sibling names: "/a/z" precedes "/a b", although a space has the smaller code.
    if (a == u'/')
      return -1;
    if (b == u'/')
      return 1;
    if (!caseSensitive) {
      a = lowerUnit(a);
      b = lowerUnit(b);
      if (a == b)
        continue;
    }
    return a > b ? 1 : -1;
  }
  // One text begins with the other here, so the shorter one sorts first.
  if (mine.length() == theirs.length())
    return 0;
  return mine.length() > theirs.length() ? 1 : -1;
}

// The flag bit does not pass either: 257, a folder with kKindFlag, becomes 0.
std::int16_t FPath::interfaceKind(std::int32_t kind)
{
  return kind >= kFile && kind <= kPackage ? static_cast<std::int16_t>(kind)
                                           : static_cast<std::int16_t>(kFile);
}

void FPath::setPathFromInterface(const char16_t* text, std::int32_t kind)
{
  // Goes through the virtual setPath, so a derived class parses the text by its own rules.
  setPath(text, interfaceKind(kind));
}

void FPath::copyOut(const String& text, char16_t* buffer)
{
  if (!buffer)
    return;
  String wide(text);
  wide.makeWide(0);
  // One unit is kept for the terminator. Longer texts are cut without notice, and an empty one
  // still writes the terminator.
  const std::int32_t count = std::min(wide.length(), IPath2::kBufferUnits - 1);
  if (count > 0)
    std::memcpy(buffer, wide.text16(), count * sizeof(char16_t));
  buffer[count] = 0;
}

// The interface part: every call goes to the owning path.

ResultCode FPath::Interface::queryInterface(const TUID iid, void** object)
{
  return m_owner.queryInterface(iid, object);
}

std::uint32_t FPath::Interface::addRef()
{
  // The count is the owner's, so holding the interface keeps the whole path alive.
  return m_owner.addRef();
}

std::uint32_t FPath::Interface::release()
{
  return m_owner.release();
}

ResultCode FPath::Interface::getPath(char16_t* buffer)
{
  copyOut(m_owner.fullPath(), buffer);
  return resultOk;
}

ResultCode FPath::Interface::setPath(const char16_t* text, std::int32_t kind)
{
  m_owner.setPathFromInterface(text, kind);
  return resultOk;
}

ResultCode FPath::Interface::setName(const char16_t* name)
{
  m_owner.setName(name);
  return resultOk;
}

ResultCode FPath::Interface::getName(char16_t* buffer)
{
  copyOut(m_owner.getName(), buffer);
  return resultOk;
}

ResultCode FPath::Interface::getFolder(char16_t* buffer)
{
  copyOut(m_owner.getFolder(), buffer);
  return resultOk;
}

ResultCode FPath::Interface::getKind(std::int32_t* kind)
{
  if (!kind)
    return resultInvalidArgument;
  if (m_owner.isFile())
    *kind = kFile;
  else if (m_owner.isFolder())
    *kind = kFolder;
  else if (m_owner.isLink())
    *kind = kLink;
  else if (m_owner.isPackage())
    *kind = kPackage;
  return resultOk;
}

ResultCode FPath::Interface::descend(const char16_t* name, std::int32_t kind)
{
  m_owner.descend(name, interfaceKind(kind));
  return resultOk;
}

ResultCode FPath::Interface::ascend()
{
  // Having no parent to go to is an ordinary answer here, not an error.
  return m_owner.ascend() ? resultOk : resultFalse;
}

ResultCode FPath::Interface::getFileType(PathFileTypeRecord* record)
{
  if (!record)
    return resultInvalidArgument;
  const FFileType& type = m_owner.getFileType();
  // Clears the whole record, so that bytes behind short texts are zero and not leftovers from the
  // caller.
  std::memset(record, 0, sizeof(*record));
  record->macType = type.getMacType();
  String::wideToMultiByte(record->dosType, type.getDosType().text16(), sizeof(record->dosType), 0);
  String::wideToMultiByte(record->name, type.getName().text16(), sizeof(record->name), 0);
  return resultOk;
}

ResultCode FPath::Interface::setFileType(const PathFileTypeRecord* record)
{
  if (!record)
    return resultInvalidArgument;
  // The length is bounded by the field, since a text that fills it completely may have no
  // terminator.
  const String dos(record->dosType, 0,
                   static_cast<std::int32_t>(strnlen(record->dosType, sizeof(record->dosType))));
  const String name(record->name, 0, static_cast<std::int32_t>(strnlen(record->name, sizeof(record->name))));
  String dosWide(dos), nameWide(name);
  dosWide.makeWide(0);
  nameWide.makeWide(0);
  FFileType type(nameWide.text16(), nullptr, dosWide.text16());
  type.setMacType(record->macType);
  m_owner.setFileType(type);
  return resultOk;
}

ResultCode FPath::Interface::makeUnique()
{
  // The algorithm is needed for this one call only. A plain FPath has no search of its own and
  // answers resultFalse.
  UniqueFilenameAlgorithm algorithm(UniqueFilenameAlgorithm::kStripNumber);
  return m_owner.makeUnique(&algorithm) ? resultOk : resultFalse;
}

ResultCode FPath::Interface::clone(IPath2** copy)
{
  if (!copy)
    return resultInvalidArgument;
  // The virtual clone keeps the real class of the owner. No reference is added here, so the caller
  // takes over the new object as it was created.
  auto* path = static_cast<FPath*>(m_owner.clone());
  *copy = path ? path->asIPath2() : nullptr;
  return path ? resultOk : resultFalse;
}

ResultCode FPath::Interface::adjustExtension(bool replace)
{
  m_owner.adjustExtension(replace);
  return resultOk;
}

ResultCode FPath::Interface::getExtension(char16_t* buffer)
{
  constexpr std::int32_t kMaxExtension = 31;
  String extension;
  // An extension of more than 31 units is refused, not cut, and the buffer is then left alone. At
  // most 32 units are written, terminator included.
  if (!buffer || !m_owner.getExtension(extension) || extension.length() > kMaxExtension)
    return resultFalse;
  copyOut(extension, buffer);
  return resultOk;
}

ResultCode FPath::Interface::getBaseName(char16_t* buffer)
{
  String base;
  // Called without the type check, so the last extension is cut off even when it does not fit the
  // file type.
  m_owner.getBaseName(base, false);
  copyOut(base, buffer);
  return resultOk;
}
