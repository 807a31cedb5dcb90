/*
 * Runs the track reading on its own thread and hands its outcome to the owner.
 */
#include "engine/cd/import/TImportTrackTask.h"

#include "engine/cd/device/CdKit.h"

namespace {

// Reports nothing and is never cancelled: a task run without a display.
class TSilentProgress : public ICdImportProgress
{
public:
  void Progress(int, int64_t, int64_t, ECdReadState, const TUltraSafeStatus&) override {}
  bool CancelRequested() override { return false; }
  void ReadingEnded(bool) override {}
};

} // namespace

TImportTrackTask::TImportTrackTask(TCdReadList list, TCdReadOptions options,
                                   std::unique_ptr<ICdSectorReader> reader, ICdTrackSink& sink)
    : m_list(std::move(list)), m_options(options), m_reader(std::move(reader)), m_sink(sink)
{
  setObjectName(QStringLiteral("TImportTrackTask"));
}

TImportTrackTask::~TImportTrackTask()
{
  // run() uses the members, so they must not be destroyed before the thread has finished.
  wait();
}

void TImportTrackTask::run()
{
  TSilentProgress silent;
  // Taken once at the start, so the progress receiver has to be set before the thread is started.
  ICdImportProgress& progress = m_progress ? *m_progress : silent;
  if (IsCdDiagnosticsOn()) {
    CdTrace(QStringLiteral("CD import: pos / number of frames"));
    for (size_t i = 0; i < m_list.entries.size(); ++i)
      CdTrace(QStringLiteral("#%1: %2 - %3")
                  .arg(i)
                  .arg(m_list.entries[i].firstSector)
                  .arg(m_list.entries[i].count));
  }
  m_outcome = ReadCdTracks(m_list, m_options, *m_reader, m_sink, progress);
  // Set after the outcome is stored, so whoever sees Ended() true can read a complete outcome,
  // also from within ReadingEnded.
  m_ended = true;
  progress.ReadingEnded(m_outcome.Succeeded());
}
