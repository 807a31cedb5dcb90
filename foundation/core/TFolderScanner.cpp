/*
 * Walks a folder tree depth first with the POSIX directory calls and hands what it finds to the
 * virtual hooks. The constructor turns the filter text into patterns once; Run resets the results,
 * and Walk calls itself for sub-folders, sharing one set of visited folders. False from Walk means
 * stop and is passed up through the levels, while an unreadable folder answers true so that its
 * siblings are still walked.
 */
#include "foundation/core/TFolderScanner.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TFolderScanner::TVisited : public std::unordered_set<TFolderId, TFolderIdHash>
{
};

namespace {

bool HasWildcard(const QString& text)
{
  return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')) ||
         text.contains(QLatin1Char('['));
}

enum class EEntryKind
{
  kFolder,
  kFile,
  kOther // a pipe, a device, a socket or a dangling link: never handed on
};

// stat follows links, so a link counts as what it points to; a dangling one fails here and becomes
// kOther.
EEntryKind KindOfPath(const QByteArray& path)
{
  struct stat status;
  if (::stat(path.constData(), &status) != 0)
    return EEntryKind::kOther;
  if (S_ISDIR(status.st_mode))
    return EEntryKind::kFolder;
  return S_ISREG(status.st_mode) ? EEntryKind::kFile : EEntryKind::kOther;
}

struct TEntry
{
  QString name;
  unsigned char type;
};

} // namespace

size_t TFolderScanner::TFolderIdHash::operator()(const TFolderId& id) const
{
  // The shift keeps equal device and inode numbers from cancelling out in the XOR.
  return std::hash<quint64>()(id.inode) ^ (std::hash<quint64>()(id.device) << 1);
}

TFolderScanner::TFolderScanner(const TFileName& folder, const QString& filter, bool recursive,
                               bool includeFolders)
    : m_folder(folder), m_recursive(recursive), m_includeFolders(includeFolders)
{
  static const QRegularExpression separators(QStringLiteral("[|;]"));
  for (const QString& wildcard : filter.split(separators, Qt::SkipEmptyParts)) {
    const QString trimmed = wildcard.trimmed();
    if (trimmed.isEmpty())
      continue;
    TPattern pattern;
    // Tested first, because "*." would also pass the suffix test and become the suffix ".".
    // "*.wav" gives the suffix ".wav", while "*.w?v" and "take*" become regular expressions.
    if (trimmed == QLatin1String("*."))
      pattern.noExtension = true;
    else if (trimmed.startsWith(QLatin1String("*.")) && !HasWildcard(trimmed.mid(1)))
      pattern.suffix = trimmed.mid(1);
    else
      pattern.wildcard.emplace(QRegularExpression::wildcardToRegularExpression(trimmed),
                               QRegularExpression::CaseInsensitiveOption);
    m_patterns.push_back(std::move(pattern));
  }
}

bool TFolderScanner::Matches(const QString& fileName) const
{
  // A filter of only separators and blanks leaves no patterns either, so it also matches
  // everything.
  if (m_patterns.empty())
    return true;
  for (const TPattern& pattern : m_patterns) {
    if (pattern.noExtension) {
      if (TFileName(fileName).GetExtension().isEmpty())
        return true;
    } else if (!pattern.suffix.isEmpty()) {
      if (fileName.endsWith(pattern.suffix, Qt::CaseInsensitive))
        return true;
    } else if (pattern.wildcard && pattern.wildcard->match(fileName).hasMatch()) {
      return true;
    }
  }
  return false;
}

bool TFolderScanner::Run()
{
  m_unreadable.clear();
  m_folderCount = 0;
  m_fileCount = 0;
  TVisited visited;
  QString root = m_folder.qString();
  // "/music//" becomes "/music", so reported paths hold no doubled slash; the root "/" stays.
  while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
    root.chop(1);
  return Walk(root, visited);
}

void TFolderScanner::NoteUnreadable(const QString& folder, int errorNumber)
{
  m_unreadable.push_back({TFileName(folder), QString::fromLocal8Bit(std::strerror(errorNumber))});
  OnUnreadableFolder(m_unreadable.back());
}

bool TFolderScanner::Walk(const QString& folder, TVisited& visited)
{
  if (IsStopRequested())
    return false;
  const QByteArray nativeFolder = QFile::encodeName(folder);
  const int descriptor = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    NoteUnreadable(folder, errno);
    return true;
  }
  struct stat status;
  if (::fstat(descriptor, &status) != 0) {
    // Noted before the close, which may change errno.
    NoteUnreadable(folder, errno);
    ::close(descriptor);
    return true;
  }
  // The identity comes from the open descriptor, so it is that of the folder actually listed. A
  // folder seen before is left quietly: neither counted nor noted as unreadable.
  if (!visited.insert({quint64(status.st_dev), quint64(status.st_ino)}).second) {
    ::close(descriptor);
    return true;
  }
  // On success the listing owns the descriptor and closedir closes it; only the failure path
  // closes it by hand.
  DIR* listing = ::fdopendir(descriptor);
  if (!listing) {
    NoteUnreadable(folder, errno);
    ::close(descriptor);
    return true;
  }
  ++m_folderCount;
  OnFolder(TFileName(folder));

  // All entries are read before any is handled, so the listing is closed before descending and a
  // deep tree does not hold one descriptor per level.
  std::vector<TEntry> entries;
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      entries.push_back({QFile::decodeName(entry->d_name), entry->d_type});
    // readdir answers null both at the end and on an error, and only errno tells them apart, so it
    // is cleared before the next call.
    errno = 0;
  }
  if (errno != 0)
    NoteUnreadable(folder, errno); // what was listed before the error is still walked
  ::closedir(listing);
  std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.name < b.name; });

  const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  for (const TEntry& entry : entries) {
    if (IsStopRequested())
      return false;
    const QString path = prefix + entry.name;
    EEntryKind kind = EEntryKind::kOther;
    if (entry.type == DT_DIR)
      kind = EEntryKind::kFolder;
    else if (entry.type == DT_REG)
      kind = EEntryKind::kFile;
    else if (entry.type == DT_LNK || entry.type == DT_UNKNOWN)
      kind = KindOfPath(QFile::encodeName(path));
    if (kind == EEntryKind::kFolder) {
      // The sub-folder is handed on before its content, even if the walk then finds it visited or
      // unreadable.
      if (m_includeFolders && !OnFile(TFileName(path), true))
        return false;
      if (m_recursive && !Walk(path, visited))
        return false;
    } else if (kind == EEntryKind::kFile) {
      // Counts the files that the filter turns down too.
      ++m_fileCount;
      if (Matches(entry.name) && !OnFile(TFileName(path), false))
        return false;
    }
  }
  return true;
}

namespace {
class TCollectingScanner : public TFolderScanner
{
public:
  using TFolderScanner::TFolderScanner;
  TFileNameList m_found;

protected:
  bool OnFile(const TFileName& name, bool) override
  {
    m_found.append(name);
    return true;
  }
};
} // namespace

TFileNameList FindFiles(const TFileName& folder, bool recursive, const QString& mask, bool includeFolders)
{
  TCollectingScanner scanner(folder, mask, recursive, includeFolders);
  scanner.Run();
  return scanner.m_found;
}
