#pragma once
// The task manager of a batch conversion: before a run, the destination
// folder is made and the output names are checked; each task opens its
// source as a hidden audio-file document, locks it and converts it whole
// into the output format on the global thread pool (TFileConversionTask),
// as many at once as the process has processors to run them on, or,
// through the master section, renders it whole on a background queue with
// the section's rendering copy of its chain, one file at a time.
// What the user is told goes to the owner through signals.
#include "engine/batch/TAbstractTaskManager.h"
#include "engine/render/TRenderingOpcodes.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QBasicTimer>
#include <QPointer>

#include <atomic>

class TWave;

class TBatchConversionTaskManager : public TAbstractTaskManager
{
  Q_OBJECT

public:
  TBatchConversionTaskManager(QObject* parent, TTaskParameterSupplier& supplier, TTaskListModel& list);
  // A conversion tells its end before it lets go of the manager: a run that
  // has just ended may still have a worker on its way out.
  ~TBatchConversionTaskManager() override;

  // The output format; each task takes a copy completed from its source.
  const TAudioFileFormatConfig& Format() const { return m_format; }
  void SetFormat(const TAudioFileFormatConfig& format) { m_format = format; }
  // The next roll checks the output names again (files were added).
  void SetNamesUnchecked() { m_namesUnchecked = true; }
  // Whether the tasks started from now on pass the master section.
  bool ThroughMasterSection() const { return m_throughMasterSection; }
  void SetThroughMasterSection(bool through) { m_throughMasterSection = through; }

  // Before the owner goes: stops the run and waits until no worker touches
  // the manager or the list any more (their results are not taken).
  void StopWorkers();
  // Worker threads: a conversion has ended and touches nothing any more.
  void WorkerEnded() { --m_workers; }

  // Main thread: the end of a task's conversion, posted by its worker.
  void ConversionEnded(const QUuid& id, const QStringList& fileNames, bool success);

signals:
  // The destination folder cannot be made: "Please select a valid destination folder".
  void SignalInvalidDestination();
  // The output names refuse the run; the text says why.
  void SignalOutputNamesRefused(const QString& text);
  // A row to bring into view, centred or only made visible.
  void SignalShowRow(int row, bool centred);
  void SignalPauseChanged();

protected:
  int ConcurrentTasks() const override;
  bool CanStart() override;
  bool PrepareRun() override;
  ETaskStart StartTask(int row, int tasksAtStart, TVirtualTask& task) override;
  void OnPauseChanged() override { emit SignalPauseChanged(); }
  void OnTaskFinished(int row, const QStringList& fileNames, ETaskStatus status) override;
  void OnStateChanged() override;
  void timerEvent(QTimerEvent* event) override;

private:
  // The task rendered through the master section: the job runs on its own
  // queue; its progress is read here and its end comes as the job's signal.
  bool StartRendering(TWave& document, const TAudioFileFormatConfig& format, const TFileName& output,
                      const QUuid& id);
  void FollowRenderings();
  // Until every worker has left the manager.
  void AwaitWorkersGone() const;
  // The documents this manager opened, closed once their task has ended
  // (unless a view took them up meanwhile).
  void ReleaseDocument(TWave& document, bool openedHere);

  TAudioFileFormatConfig m_format;
  bool m_namesUnchecked = false;
  bool m_throughMasterSection = false;
  QHash<QUuid, TRenderJob> m_renderings;
  QBasicTimer m_renderingTimer;
  // The source of each running task, watched on the main thread only: a
  // guard held by a worker would be let go there while this thread deletes
  // the document.
  struct TRunningSource
  {
    QPointer<TWave> document;
    bool openedHere = false;
  };
  QHash<QUuid, TRunningSource> m_sources;
  std::atomic<int> m_workers{0};
};
