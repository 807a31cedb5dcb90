#pragma once
// Works through a batch's task list: starts the next waiting task, lets a
// bounded number of started tasks run (ConcurrentTasks), pauses and
// continues them, cancels a run, and records whether each task was done or
// failed. What a task does is its subclass's (StartTask); what depends on
// the kind of batch, its owner's (TTaskParameterSupplier). Lives on the
// main thread; workers call only ReportProgress, and their results arrive
// as queued TaskDone calls.
#include "engine/batch/ETaskStatus.h"
#include "foundation/core/TTimer.h"

#include <QObject>
#include <QStringList>
#include <QUuid>

#include <atomic>

class TTaskListModel;
class TTaskParameterSupplier;
class TVirtualTask;

class TAbstractTaskManager : public QObject
{
  Q_OBJECT

public:
  TAbstractTaskManager(QObject* parent, TTaskParameterSupplier& supplier, TTaskListModel& list);

  ETaskManagerState State() const { return m_state.load(); }
  // A run with no task allowed to go on.
  bool IsPaused() const { return State() == ETaskManagerState::kRunning && m_allowedRunning == 0; }
  TTaskListModel& List() const { return m_list; }
  TTaskParameterSupplier& Supplier() const { return m_supplier; }

  // Worker threads: the running task's progress; waits while the run is
  // paused. False when the task is to stop (the run is not running any more).
  bool ReportProgress(const QUuid& id, float fraction);

public slots:
  void InitTaskManager();
  // Starts a run when idle, else pauses or continues it.
  void StartPauseContinue();
  void StartOrContinue();
  void Cancel();
  void Reset();
  void Roll();
  void TaskDone(const QUuid& id, const QStringList& fileNames, bool success);

signals:
  void SignalNewState();
  // A start found nothing to do; the owner tells the user why.
  void SignalNothingToDo(ENothingToDo reason);
  // A run ended after this many whole seconds (the long-task alarm's cue).
  void SignalRunEnded(int seconds);

protected:
  // How many started tasks may run at once while the run is not paused;
  // read when a run starts and when it is continued.
  virtual int ConcurrentTasks() const { return 1; }
  virtual bool CanStart() { return true; }
  virtual bool PrepareRun() { return true; }
  virtual int CurrentPass() const { return 0; }
  virtual ETaskStart StartTask(int row, int tasksAtStart, TVirtualTask& task) = 0;
  virtual void OnNothingStarted() {}
  virtual void OnStateChanged() {}
  virtual void OnPauseChanged() {}
  virtual void OnTaskFinished(int /*row*/, const QStringList& /*fileNames*/, ETaskStatus /*status*/) {}
  virtual void OnAllTasksDone() {}
  // The row of the next task to start, -1 when none is left.
  virtual int FindNextTask() const;
  virtual bool ShowsMessages() const;

  void SetState(ETaskManagerState state);

private:
  // Another roll once the one under way has returned, queued once.
  void QueueRoll();
  void RollOnce();
  // Why a start has nothing to do.
  ENothingToDo NothingToDoReason() const;
  void IdleWhenNothingRuns();

  TTaskListModel& m_list;
  TTaskParameterSupplier& m_supplier;
  int m_rollDepth = 0;
  bool m_rollQueued = false;
  int m_allowedRunning = 1;
  std::atomic<ETaskManagerState> m_state{ETaskManagerState::kUninitialised};
  TTimer m_runTimer{1, false};
  int m_tasksAtStart = 0;
};
