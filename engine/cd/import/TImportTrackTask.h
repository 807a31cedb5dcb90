#pragma once
// The thread that reads CD tracks into their sink under the import progress
// display. Built, filled and started on the main thread, deleted there only
// after it ended; the observer is told the end from the reading's thread.
#include "engine/cd/import/CdTrackReading.h"

#include <QThread>

#include <atomic>
#include <memory>

class ICdImportProgress : public ICdReadObserver
{
public:
  // From the reading's thread, once, after the last report.
  virtual void ReadingEnded(bool success) = 0;
};

class TImportTrackTask : public QThread
{
public:
  TImportTrackTask(TCdReadList list, TCdReadOptions options, std::unique_ptr<ICdSectorReader> reader,
                   ICdTrackSink& sink);
  ~TImportTrackTask() override;

  void SetProgress(ICdImportProgress* progress) { m_progress = progress; }
  const TCdReadList& List() const { return m_list; }
  // After the end.
  const TCdReadOutcome& Outcome() const { return m_outcome; }
  bool Ended() const { return m_ended.load(); }

protected:
  void run() override;

private:
  TCdReadList m_list;
  TCdReadOptions m_options;
  std::unique_ptr<ICdSectorReader> m_reader;
  ICdTrackSink& m_sink;
  ICdImportProgress* m_progress = nullptr;
  TCdReadOutcome m_outcome;
  std::atomic<bool> m_ended{false};
};
