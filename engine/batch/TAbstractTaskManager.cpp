/*
 * Drives a batch in short steps on the main thread: a roll brings the run permissions in line with
 * the limit, starts at most one task and then queues another roll. Results come back through
 * TaskDone, which records the outcome in the list and rolls again while the run goes on. Both
 * share a depth counter, so neither runs inside the other; what arrives meanwhile is queued to the
 * event loop. State changes go through SetState, which also times the run and wakes paused
 * workers. InitTaskManager has to come first, since a start does nothing while the manager is
 * uninitialised.
 */
#include "engine/batch/TAbstractTaskManager.h"

#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TTaskParameterSupplier.h"
#include "engine/batch/TVirtualTask.h"

#include <QMetaObject>

namespace {
// Raises a depth for as long as it lives.
class TDepthScope
{
public:
  explicit TDepthScope(int& depth) : m_depth(depth) { ++m_depth; }
  ~TDepthScope() { --m_depth; }
  TDepthScope(const TDepthScope&) = delete;
  TDepthScope& operator=(const TDepthScope&) = delete;

private:
  int& m_depth;
};
} // namespace

TAbstractTaskManager::TAbstractTaskManager(QObject* parent, TTaskParameterSupplier& supplier,
                                           TTaskListModel& list)
    : QObject(parent), m_list(list), m_supplier(supplier)
{
}

bool TAbstractTaskManager::ReportProgress(const QUuid& id, float fraction)
{
  m_list.SetRunningProgress(id, fraction);
  // The shared pointer keeps the event alive during the wait even if the list lets go of it. The
  // state is read only after waking, so a worker paused before a cancel returns false.
  if (const std::shared_ptr<TThreadEvent> permission = m_list.RunPermission(id))
    permission->Wait();
  return State() == ETaskManagerState::kRunning;
}

void TAbstractTaskManager::InitTaskManager()
{
  if (State() != ETaskManagerState::kUninitialised)
    return;
  m_allowedRunning = ConcurrentTasks();
  SetState(ETaskManagerState::kIdle);
}

void TAbstractTaskManager::StartPauseContinue()
{
  switch (State()) {
  case ETaskManagerState::kRunning:
    // Pausing sets the limit to 0 and continuing asks ConcurrentTasks again; the state stays
    // Running in both cases.
    m_allowedRunning = m_allowedRunning == 0 ? ConcurrentTasks() : 0;
    OnPauseChanged();
    Roll();
    return;
  case ETaskManagerState::kIdle:
    m_tasksAtStart = m_list.TaskCount();
    if (m_supplier.RescansFolderOnStart())
      m_list.RescanFolder();
    if (FindNextTask() >= 0) {
      if (CanStart()) {
        SetState(ETaskManagerState::kRunning);
        Roll();
      } else {
        OnNothingStarted();
      }
      return;
    }
    if (ShowsMessages())
      emit SignalNothingToDo(NothingToDoReason());
    OnNothingStarted();
    return;
  default:
    return;
  }
}

void TAbstractTaskManager::StartOrContinue()
{
  // Acts from idle only: a paused run stays paused.
  if (State() == ETaskManagerState::kIdle)
    StartPauseContinue();
}

void TAbstractTaskManager::Cancel()
{
  SetState(ETaskManagerState::kCancelling);
  Roll();
}

void TAbstractTaskManager::Reset()
{
  m_list.ResetAllStatuses();
}

void TAbstractTaskManager::Roll()
{
  if (m_rollDepth != 0) {
    QueueRoll();
    return;
  }
  TDepthScope depth(m_rollDepth);
  RollOnce();
}

void TAbstractTaskManager::QueueRoll()
{
  if (m_rollQueued)
    return;
  m_rollQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the roll, or a further roll requested from within it would be dropped and
        // the batch could stall.
        m_rollQueued = false;
        Roll();
      },
      Qt::QueuedConnection);
}

void TAbstractTaskManager::RollOnce()
{
  if (!PrepareRun()) {
    SetState(m_list.RunningCount() > 0 ? ETaskManagerState::kCancelling : ETaskManagerState::kIdle);
    return;
  }
  if (State() == ETaskManagerState::kCancelling) {
    IdleWhenNothingRuns();
    return;
  }
  if (State() != ETaskManagerState::kRunning)
    return;
  // With a limit of 4 and 3 tasks going, one more may start. A paused run has the limit 0, so it
  // returns here and starts nothing.
  if (m_list.BalanceRunPermissions(m_allowedRunning) >= m_allowedRunning)
    return;
  const int row = FindNextTask();
  if (row < 0) {
    if (m_list.RunningCount() == 0) {
      SetState(ETaskManagerState::kIdle);
      OnAllTasksDone();
    }
    return;
  }
  TVirtualTask& task = *m_list.TaskAt(row);
  switch (StartTask(row, m_tasksAtStart, task)) {
  case ETaskStart::kFailed:
    if (m_list.SetTaskStatus(row, ETaskStatus::kError) && m_supplier.AutoRemoveFailed())
      m_list.RemoveRow(row, true);
    if (m_supplier.StopOnError()) {
      SetState(ETaskManagerState::kCancelling);
      IdleWhenNothingRuns();
    } else {
      QueueRoll();
    }
    return;
  case ETaskStart::kStarted:
    if (task.Status() == ETaskStatus::kError && m_supplier.AutoRemoveFailed())
      m_list.RemoveRow(row, true);
    QueueRoll();
    return;
  // No roll is queued, as that would ask again at once and spin. The end of a running task or the
  // subclass has to bring the next roll.
  case ETaskStart::kNotStarted:
    return;
  }
}

void TAbstractTaskManager::TaskDone(const QUuid& id, const QStringList& fileNames, bool success)
{
  // A result that arrives while a roll runs waits for it to return.
  if (m_rollDepth != 0) {
    // The lambda holds copies, since the caller's id and list may be gone when the queued call
    // runs.
    QMetaObject::invokeMethod(
        this, [this, id, fileNames, success] { TaskDone(id, fileNames, success); }, Qt::QueuedConnection);
    return;
  }
  TDepthScope depth(m_rollDepth);
  const int row = m_list.IndexOfTask(id);
  // The report of a task removed meanwhile.
  if (row < 0)
    return;
  const bool cancelling = State() == ETaskManagerState::kCancelling;
  if (success) {
    // The status returned, not the Done asked for, decides what follows: PartlyDone matches
    // neither auto-removal below.
    const ETaskStatus status = m_list.FinishRunningTask(id, row, ETaskStatus::kDone);
    if (TVirtualTask* task = m_list.TaskAt(row))
      task->SetOutputFiles(fileNames);
    OnTaskFinished(row, fileNames, status);
    if ((status == ETaskStatus::kError && m_supplier.AutoRemoveFailed()) ||
        (status == ETaskStatus::kDone && m_supplier.AutoRemoveDone()))
      m_list.RemoveRow(row, true);
  } else {
    // A task stopped by a cancel is to be done again; one that failed stays failed.
    m_list.FinishRunningTask(id, row, cancelling ? ETaskStatus::kWaiting : ETaskStatus::kError);
    OnTaskFinished(row, fileNames, ETaskStatus::kError);
    if (m_supplier.AutoRemoveFailed())
      m_list.RemoveRow(row, true);
    if (!cancelling && m_supplier.StopOnError()) {
      SetState(ETaskManagerState::kCancelling);
      IdleWhenNothingRuns();
    }
  }
  if (State() == ETaskManagerState::kRunning)
    Roll(); // queued: the depth is raised
  else if (State() == ETaskManagerState::kCancelling)
    IdleWhenNothingRuns();
}

int TAbstractTaskManager::FindNextTask() const
{
  // Waiting rows win wherever they stand: with PartlyDone, Done, Waiting the answer is row 2. A
  // PartlyDone row is taken only when no row waits and its passes done equal the current pass.
  for (int row = 0; row < m_list.TaskCount(); ++row)
    if (m_list.TaskAt(row)->Status() == ETaskStatus::kWaiting)
      return row;
  for (int row = 0; row < m_list.TaskCount(); ++row) {
    const TVirtualTask* task = m_list.TaskAt(row);
    if (task->Status() == ETaskStatus::kPartlyDone && task->PassesDone() == CurrentPass())
      return row;
  }
  return -1;
}

bool TAbstractTaskManager::ShowsMessages() const
{
  return !m_supplier.IsSilent();
}

void TAbstractTaskManager::SetState(ETaskManagerState state)
{
  const ETaskManagerState old = State();
  if (state == old)
    return;
  if (old == ETaskManagerState::kIdle)
    m_runTimer.Start();
  // Sent while State() still gives the old state. The division cuts the remainder, so 1999 ms
  // counts as 1 second.
  if (state == ETaskManagerState::kIdle &&
      (old == ETaskManagerState::kRunning || old == ETaskManagerState::kCancelling))
    emit SignalRunEnded(int(m_runTimer.Elapsed() / 1000));
  // Stored before the permissions are given out below: a worker woken earlier could still read
  // Running and carry on.
  m_state.store(state);
  emit SignalNewState();
  OnStateChanged();
  if (state != ETaskManagerState::kIdle) {
    // A cancel wakes the paused workers, which then see that they are to stop.
    m_allowedRunning = ConcurrentTasks();
    m_list.BalanceRunPermissions(m_list.RunningCount());
  }
}

ENothingToDo TAbstractTaskManager::NothingToDoReason() const
{
  if (m_list.TaskCount() == 0)
    return ENothingToDo::kEmptyList;
  const bool errors = m_list.CountOf(ETaskStatus::kError) > 0;
  // Two errors and one done give kDoneWithErrors; two errors alone give kOnlyErrorsLeft.
  if (errors && m_list.CountOf(ETaskStatus::kDone) > 0)
    return ENothingToDo::kDoneWithErrors;
  if (!errors)
    return ENothingToDo::kAllDone;
  return ENothingToDo::kOnlyErrorsLeft;
}

void TAbstractTaskManager::IdleWhenNothingRuns()
{
  // A cancelled run stays Cancelling until its last running task has reported, so TaskDone asks
  // this again after each result.
  if (m_list.RunningCount() == 0)
    SetState(ETaskManagerState::kIdle);
}
