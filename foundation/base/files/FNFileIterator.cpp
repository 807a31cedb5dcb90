/*
 * Lists a folder in two stages: the constructor collects the raw names, and peekNext() asks the
 * system about one name at a time. m_position counts from 1; peekNext() moves it past names it
 * rejects, and next() also moves it past the entry it returns. Since m_entry is refilled for each
 * name, a caller that keeps an entry must copy it.
 */
#include "foundation/base/files/FNFileIterator.h"

#include "foundation/base/TextCodec.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>

MetaClass FNFileIterator::metaClassRecord("FNFileIterator", nullptr, nullptr,
                                          &FFileIterator::metaClassRecord);

FNFileIterator::FNFileIterator(FNPath* folder, bool resolveAliases, bool skipFileTypes)
    : FFileIterator(folder), m_resolveAliases(resolveAliases), m_skipFileTypes(skipFileTypes)
{
  if (!folder)
    return;
  m_entry = FNPath(u"undefined", *folder, FPath::kFile);
  char native[FNPath::kNativeLimit];
  folder->getNativePath(native);
  if (!native[0])
    return;
  dirent** entries = nullptr;
  const int count = scandir(native, &entries, nullptr, nullptr);
  // A failed scandir returns -1, so the loop is skipped and the iterator simply has no entries.
  for (int i = 0; i < count; ++i) {
    const unsigned char type = entries[i]->d_type;
    // Some file systems report no type, so DT_UNKNOWN is kept and peekNext() settles it with stat.
    // Sockets, pipes and devices are dropped here.
    if (type == DT_UNKNOWN || type == DT_DIR || type == DT_REG || type == DT_LNK)
      m_names.emplace_back(entries[i]->d_name);
    std::free(entries[i]);
  }
  std::free(entries);
}

FNFileIterator::FNFileIterator(const FNFileIterator& other)
    : FFileIterator(other), m_entry(other.m_entry), m_resolveAliases(other.m_resolveAliases),
      m_skipFileTypes(other.m_skipFileTypes), m_position(other.m_position), m_names(other.m_names)
{
}

FPath* FNFileIterator::peekNext()
{
  for (; m_position <= static_cast<std::int32_t>(m_names.size()); ++m_position) {
    const std::string& name = m_names[static_cast<std::size_t>(m_position - 1)];
    if (name == "." || name == "..")
      continue;
    std::u16string wide;
    if (!TextCodec::decode(name.data(), name.size(), TextCodec::kCodePageUTF8, wide))
      continue;
    // The entry still has the kind of the previous item, and folder texts end with a slash, so it
    // is reset before the native text is built.
    m_entry.setKind(FPath::kFile);
    m_entry.setHidden(false);
    m_entry.setName(wide.c_str());
    char native[FNPath::kNativeLimit];
    m_entry.getNativePath(native);
    if (!native[0])
      continue;
    struct stat info;
    struct stat linkInfo;
    // stat follows a link and lstat does not, so a link with a missing target fails the first and
    // passes the second.
    const bool found = ::stat(native, &info) == 0;
    const bool isLink = ::lstat(native, &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
    if (!found && !isLink)
      continue;
    std::int16_t kind;
    if (isLink)
      kind = FPath::kLink;
    else if (S_ISREG(info.st_mode))
      kind = FPath::kFile;
    else if (S_ISDIR(info.st_mode))
      kind = FPath::kFolder;
    else
      continue;
    m_entry.setKind(kind);
    m_entry.setSize(found ? static_cast<std::int32_t>(info.st_size & 0xFFFFFFFF) : 0);
    if (!m_skipFileTypes)
      m_entry.determineFileType(false);
    if (name[0] == '.')
      m_entry.setHidden(true);
    return &m_entry;
  }
  return nullptr;
}

FPath* FNFileIterator::next()
{
  FPath* entry = peekNext();
  if (entry)
    ++m_position;
  return entry;
}
