#pragma once

#include "foundation/core/TFileName.h"
#include "model/formats/TFileInfoRecord.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>

class QFileInfo;

// The audio facts of the files the file lists show, so that painting and
// sorting a list does not open every audio file again. One table per folder
// maps a file name to its facts and the modification time they were read
// at; a request is answered from the table while that time still matches,
// otherwise the file is probed. Each folder's table is kept from one run to
// the next in a "FileInfoCache.dat" in the folder's memento folder, written
// lazily after 10 s of quiet and at shutdown.
//
// Folder and file keys are the names as on disk: Linux file systems tell
// names apart by letter case, so two folders or files that differ only in
// case are two entries.
//
// Main thread only; there is no lock.
class TFileInfoCache
{
public:
  using TClock = std::function<int64_t()>;
  static constexpr int64_t kSaveDelayMs = 10000;

  // The clock (milliseconds) drives the save throttle.
  explicit TFileInfoCache(TClock clock = {});
  TFileInfoCache(const TFileInfoCache&) = delete;
  TFileInfoCache& operator=(const TFileInfoCache&) = delete;

  // The one cache of the program.
  static TFileInfoCache& Instance();

  // The facts of the file; a new, empty record for what is no regular file
  // of some bytes. A freshly probed answer carries the file's title and
  // modification time like a cached one. Never fails.
  TFileInfoRecord GetFileAudioInfo(const QFileInfo& file);
  // Writes the cache file of every folder whose table changed, when forced
  // or when the last change is more than kSaveDelayMs old. Answers whether
  // something is still to write; whatever gives the cache such work wakes
  // the application's regular tick, which calls this.
  bool SaveFileInfoCaches(bool force);

  // "FileInfoCache.dat" in the folder's memento folder; empty when the
  // folder has none.
  static TFileName GetFileInfoCacheName(const TFileName& folder);

private:
  using TFileTable = QHash<QString, TFileInfoRecord>;

  // Reads the folder's cache file into a new table and registers it; an
  // unreadable or foreign file gives an empty table, which is not registered.
  TFileTable LoadFileInfoCache(const QString& folder);
  // Drops the entries of a loaded table whose files are no longer in the
  // folder; true when it dropped any.
  bool DropAbsentEntries(const QString& folder);
  // A listed file's names, worked out once per file: a list asks for
  // thousands, and each absolute path costs a path cleaning.
  struct TListedFile
  {
    explicit TListedFile(const QFileInfo& file);
    QString path;   // absolute
    QString folder; // as TFileName::GetPath gives it
    QString name;
    QString suffix;
  };
  // The answer of a file the table does not know, stored when it says
  // something about the file.
  // modified: the file's modification time (ms since the epoch).
  TFileInfoRecord Probe(const TListedFile& file, qint64 modified);
  TFileInfoRecord StoreFileAudioInfo(const TListedFile& file, const TFileInfoRecord& info, qint64 modified);
  void MarkDirty(const QString& folder);
  int64_t Now() const;

  TClock m_clock;
  QHash<QString, TFileTable> m_folders;
  QSet<QString> m_dirty;
  QSet<QString> m_unverified;      // loaded, not yet checked against their folders
  QHash<QString, bool> m_reported; // cache files whose reading failed and was told
  int64_t m_lastChange = 0;
};

// The program's cache (TFileInfoCache::Instance()).
TFileInfoRecord GetFileAudioInfo(const QFileInfo& file);
bool SaveFileInfoCaches(bool force);
