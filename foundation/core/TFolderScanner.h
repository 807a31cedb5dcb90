#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameList.h"

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

// Walks a folder and hands every file whose name matches the filter to
// OnFile, in name order, descending into sub-folders when asked. The filter
// holds wildcards separated by "|" or ";" ("*.wav|*.aif"), matched against
// the file's name without regard to case; "*." stands for the files without
// an extension, and an empty filter matches all. Only regular files are
// handed on (symbolic links are followed): a pipe or a device is never
// opened by a caller that reads what it finds.
//
// Folders are told apart by device and inode, so a folder reached again
// through a symbolic link (one that points back up the tree, or a second
// link to the same place) is not walked twice and a loop cannot form. A
// folder that cannot be read is noted with its cause and the walk goes on
// with the next one.
//
// Run may be called on any thread; the hooks are called on that thread.
class TFolderScanner
{
public:
  // A folder the walk could not enter or list.
  struct TUnreadableFolder
  {
    TFileName folder;
    QString cause; // the system's text for the error
  };

  // With includeFolders, the sub-folders are handed to OnFile as well
  // (whether or not they match the filter; the filter is for files).
  TFolderScanner(const TFileName& folder, const QString& filter, bool recursive, bool includeFolders = false);
  virtual ~TFolderScanner() = default;
  TFolderScanner(const TFolderScanner&) = delete;
  TFolderScanner& operator=(const TFolderScanner&) = delete;

  // False when OnFile or the stop query ended the walk early.
  bool Run();

  // Whether a file name passes the filter.
  bool Matches(const QString& fileName) const;
  // The folders met that could not be read, in walking order; read them
  // after Run has returned.
  const std::vector<TUnreadableFolder>& UnreadableFolders() const { return m_unreadable; }
  // How many folders were entered and how many files were looked at.
  qint64 FolderCount() const { return m_folderCount; }
  qint64 FileCount() const { return m_fileCount; }

protected:
  // Answer false to stop the walk.
  virtual bool OnFile(const TFileName& name, bool isFolder) = 0;
  // Asked before each folder and each entry: true ends the walk soon.
  virtual bool IsStopRequested() const { return false; }
  // Every folder entered, before its entries.
  virtual void OnFolder(const TFileName& folder) {}
  // A folder that could not be read, after it was noted.
  virtual void OnUnreadableFolder(const TUnreadableFolder& folder) {}

private:
  struct TPattern
  {
    QString suffix; // "*.wav" as ".wav", compared without regard to case
    bool noExtension = false;
    std::optional<QRegularExpression> wildcard; // any other pattern
  };
  struct TFolderId
  {
    quint64 device;
    quint64 inode;
    bool operator==(const TFolderId& other) const { return device == other.device && inode == other.inode; }
  };
  struct TFolderIdHash
  {
    size_t operator()(const TFolderId& id) const;
  };
  class TVisited;

  bool Walk(const QString& folder, TVisited& visited);
  void NoteUnreadable(const QString& folder, int errorNumber);

  TFileName m_folder;
  std::vector<TPattern> m_patterns;
  bool m_recursive;
  bool m_includeFolders;
  std::vector<TUnreadableFolder> m_unreadable;
  qint64 m_folderCount = 0;
  qint64 m_fileCount = 0;
};

// The files of a folder that match the mask (as TFolderScanner), in walking order.
TFileNameList FindFiles(const TFileName& folder, bool recursive, const QString& mask,
                        bool includeFolders = false);
