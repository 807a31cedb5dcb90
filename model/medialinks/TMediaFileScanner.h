#pragma once

#include "foundation/core/TFolderScanner.h"
#include "foundation/core/TMultithreadedObject.h"
#include "model/medialinks/TMediaFileLink.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

class TWorkThread;

// The search for files that may replace missing media files: it walks a
// folder (and its sub-folders when asked) on a worker thread for files whose
// name with extension equals, ignoring case, that of a wanted missing file,
// reads each such file's sample pattern and appends it as a new candidate of
// that file's link. The main thread polls the progress and may ask it to
// stop; it does not touch the links until the walk has finished.
//
// The hit counters and the current folder are guarded by the object's
// recursive mutex, held only for them: reading a found file's header happens
// outside it, so that a slow disk never holds up the window's progress. The
// links belong to the worker thread while the walk runs. The finished and
// stop flags are atomic and read without the lock.
class TMediaFileScanner : public TFolderScanner, public TMultithreadedObject
{
public:
  // The progress code: bit kFinished once the walk has returned.
  enum EPollCode
  {
    kWalking = 4,
    kFinished = 16
  };

  TMediaFileScanner(const TFileName& folder, const QString& filter, TMediaFileLinkList* links,
                    bool recursive);
  ~TMediaFileScanner() override;

  // The filter of a search for these file names: "*." and the lower-case
  // extension of each, once, in order of first appearance, joined by "|";
  // a name without an extension gives "*.".
  static QString FilterText(const QStringList& fileNames);

  // A missing file to look for: its name with extension and its link's index.
  void AddWanted(const QString& fileNameWithExtension, int linkIndex);

  // Starts the walk on a worker thread of its own; the scanner waits for it
  // when destroyed.
  void Start();
  // The walk itself, on the calling thread; sets the finished flag at its end.
  void RunToEnd();

  // Main thread.
  void RequestStop() { m_stop.store(1); }
  bool IsFinished() const { return m_finished.load() != 0; }
  // kFinished once the walk has returned, else kWalking.
  EPollCode PollCode() const { return IsFinished() ? kFinished : kWalking; }
  // "1 hit so far / <folder>", "%1 hits so far / <folder>", or the folder
  // alone while nothing new was found.
  QString ProgressText() const;
  int NewHits() const;
  int KnownHits() const;

protected:
  // Search thread.
  bool IsStopRequested() const override { return m_stop.load() != 0; }
  bool OnFile(const TFileName& name, bool isFolder) override;
  void OnFolder(const TFileName& folder) override;

private:
  TMediaFileLinkList* m_links;
  QStringList m_wantedNames;
  std::vector<int> m_wantedLinks;
  int m_knownHits = 0;
  int m_newHits = 0;
  TFileName m_currentFolder;
  std::atomic<quint32> m_finished{0};
  std::atomic<quint32> m_stop{0};
  std::unique_ptr<TWorkThread> m_thread;
};
