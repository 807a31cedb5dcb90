#include "foundation/core/TFolderScanner.h"

#include <QDir>
#include <QFileInfo>

TFolderScanner::TFolderScanner(const TFileName& folder, const QString& filter, bool recursive,
                               bool includeFolders)
    : m_folder(folder), m_recursive(recursive), m_includeFolders(includeFolders)
{
  for (const QString& wildcard :
       filter.split(QRegularExpression(QStringLiteral("[|;]")), Qt::SkipEmptyParts)) {
    const QString trimmed = wildcard.trimmed();
    if (!trimmed.isEmpty())
      m_patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(trimmed),
                              QRegularExpression::CaseInsensitiveOption);
  }
}

bool TFolderScanner::Matches(const QString& fileName) const
{
  if (m_patterns.empty())
    return true;
  for (const QRegularExpression& pattern : m_patterns)
    if (pattern.match(fileName).hasMatch())
      return true;
  return false;
}

bool TFolderScanner::Run()
{
  QSet<QString> visited;
  return Walk(m_folder.qString(), visited);
}

bool TFolderScanner::Walk(const QString& folder, QSet<QString>& visited)
{
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty() || visited.contains(canonical))
    return true;
  visited.insert(canonical);

  const QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      if (m_includeFolders && !OnFile(TFileName(entry.filePath()), true))
        return false;
      if (m_recursive && !Walk(entry.filePath(), visited))
        return false;
    } else if (Matches(entry.fileName()) && !OnFile(TFileName(entry.filePath()), false)) {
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
