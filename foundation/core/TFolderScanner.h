#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <vector>

// Walks a folder and hands every file whose name matches the filter to
// OnFile, in name order, descending into sub-folders when asked. The filter
// holds wildcards separated by "|" or ";" ("*.wav|*.aif"), matched against
// the file's name without regard to case; an empty filter matches all.
// Folders reached again through symbolic links are not walked twice, so a
// link that points back up the tree cannot loop.
class TFolderScanner
{
public:
  // With includeFolders, the sub-folders are handed to OnFile as well
  // (whether or not they match the filter; the filter is for files).
  TFolderScanner(const TFileName& folder, const QString& filter, bool recursive, bool includeFolders = false);
  virtual ~TFolderScanner() = default;

  // False when OnFile stopped the walk.
  bool Run();

protected:
  // Answer false to stop the walk.
  virtual bool OnFile(const TFileName& name, bool isFolder) = 0;

private:
  bool Walk(const QString& folder, QSet<QString>& visited);
  bool Matches(const QString& fileName) const;

  TFileName m_folder;
  std::vector<QRegularExpression> m_patterns;
  bool m_recursive;
  bool m_includeFolders;
};

// The files of a folder that match the mask (as TFolderScanner), in walking order.
TFileNameList FindFiles(const TFileName& folder, bool recursive, const QString& mask,
                        bool includeFolders = false);
