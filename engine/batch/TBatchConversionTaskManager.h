#pragma once
// The task manager of a batch conversion: before a run, the destination
// folder is made and the output names are checked; each task opens its
// source as a hidden audio-file document, locks it and converts it whole
// into the output format on the global thread pool (TFileConversionTask).
// What the user is told goes to the owner through signals.
#include "engine/batch/TAbstractTaskManager.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QPointer>

#include <atomic>

class TWave;

class TBatchConversionTaskManager : public TAbstractTaskManager
{
  Q_OBJECT

public:
  TBatchConversionTaskManager(QObject* parent, TTaskParameterSupplier& supplier, TTaskListModel& list);

  // The output format; each task takes a copy completed from its source.
  const TAudioFileFormatConfig& Format() const { return m_format; }
  void SetFormat(const TAudioFileFormatConfig& format) { m_format = format; }
  // The next roll checks the output names again (files were added).
  void SetNamesUnchecked() { m_namesUnchecked = true; }

  // Before the owner goes: stops the run and waits until no worker touches
  // the manager or the list any more (their results are not taken).
  void StopWorkers();
  // Worker threads: a conversion has ended and touches nothing any more.
  void WorkerEnded() { --m_workers; }

  // Main thread: the end of a task's conversion, posted by its worker.
  void ConversionEnded(const QUuid& id, const QPointer<TWave>& document, const QStringList& fileNames,
                       bool success);

signals:
  // The destination folder cannot be made: "Please select a valid destination folder".
  void SignalInvalidDestination();
  // The output names refuse the run; the text says why.
  void SignalOutputNamesRefused(const QString& text);
  // A row to bring into view, centred or only made visible.
  void SignalShowRow(int row, bool centred);
  void SignalPauseChanged();

protected:
  bool CanStart() override;
  bool PrepareRun() override;
  ETaskStart StartTask(int row, int tasksAtStart, TVirtualTask& task) override;
  void OnPauseChanged() override { emit SignalPauseChanged(); }
  void OnTaskFinished(int row, const QStringList& fileNames, ETaskStatus status) override;

private:
  // The documents this manager opened, closed once their task has ended
  // (unless a view took them up meanwhile).
  void ReleaseDocument(TWave& document, bool openedHere);

  TAudioFileFormatConfig m_format;
  bool m_namesUnchecked = false;
  QHash<QUuid, bool> m_openedHere;
  std::atomic<int> m_workers{0};
};
