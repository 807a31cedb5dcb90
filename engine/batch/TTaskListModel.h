#pragma once
// A batch's list of tasks, one row per file or group of files, as a table
// model (columns "File", "Output" and "Progress"), with the record of the
// tasks started: their rows and the permission each worker needs to go on.
// The list knows nothing of what a task does; its owner answers the rest
// (TTaskParameterSupplier).
//
// Main thread, but for the progress reports of the workers (the running
// records are guarded by a lock; the main thread alone changes them).
#include "engine/batch/ETaskStatus.h"
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TThreadEvent.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QRecursiveMutex>
#include <QUuid>

#include <memory>
#include <vector>

class TTaskParameterSupplier;
class TVirtualTask;

class TTaskListModel : public QAbstractTableModel
{
  Q_OBJECT

public:
  // The file names of a cell, as a QStringList.
  static constexpr int kFileNamesRole = Qt::UserRole + 13;

  enum EColumn
  {
    kFileColumn = 0,
    kOutputColumn = 1,
    kProgressColumn = 2,
    kColumnCount
  };

  // A started task: its row (kept up to date as rows come and go) and the
  // permission its worker needs to run, which pausing takes away.
  struct TRunningTask
  {
    TVirtualTask* task;
    int row;
    // Shared with a worker waiting on it, which may outlive the record.
    std::shared_ptr<TThreadEvent> permission = std::make_shared<TThreadEvent>(true);
  };

  TTaskListModel(QObject* parent, TTaskParameterSupplier& supplier);
  ~TTaskListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Files dropped on the list become tasks; rows dragged out carry their
  // files (the source, and the output once it exists), and are refused when
  // dropped back on the list.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

  // Adds a task per audio file not in the list yet (peak and marker files
  // and files of no known audio extension are left out); a file already in
  // the list marks its task new again. Answers whether any file was kept,
  // which is when the owner is told (SignalFilesAdded).
  bool AddFiles(const TFileNameList& files, bool autoStartAllowed);
  bool AddFolder(const TFileName& folder, bool includeSubFolders, const QString& mask);

  // Rows named several times count once; a running task's row is kept
  // unless forced; a row outside the list ends the removal.
  void RemoveRows(std::vector<int> rows, bool force);
  void RemoveRow(int row, bool force) { RemoveRows({row}, force); }
  void RemoveRange(int first, int last);
  void RemoveDoneTasks();
  void ResetAllStatuses();

  // False when the task had the status already. A task becoming Error is
  // told (SignalTaskError).
  bool SetTaskStatus(int row, ETaskStatus status);
  TVirtualTask* AddRunningTask(int row, bool markRunning);
  // The task's status afterwards; Error when it was not running.
  ETaskStatus FinishRunningTask(const QUuid& id, int row, ETaskStatus status, bool setStatus = true);
  bool IsRunning(const QUuid& id) const;
  int RunningCount() const;
  // The rows of the running tasks, in start order.
  std::vector<int> RunningRows() const;
  // Worker threads: the task's progress, and its permission to go on
  // (none when it is not running).
  void SetRunningProgress(const QUuid& id, float fraction);
  std::shared_ptr<TThreadEvent> RunPermission(const QUuid& id) const;
  // Lets the first allowed running tasks run and holds back the others;
  // answers how many may run.
  int BalanceRunPermissions(int allowed);
  void RefreshRunningRows();

  int IndexOfTask(const QUuid& id) const;
  // The row of the task whose source's first file it is; -1 for none.
  int RowOfSource(const TFileName& file) const;
  TVirtualTask* TaskAt(int row) const;
  int TaskCount() const { return int(m_tasks.size()); }
  int CountOf(ETaskStatus status) const;
  TFileNameList CollectWaitingSourceNames() const;
  TTaskParameterSupplier& Supplier() const { return m_supplier; }

  // The folder a run rescans when its owner asks for it.
  void SetFolder(const TFileName& folder, bool includeSubFolders, const QString& mask);
  void RescanFolder();

signals:
  // The owner's cue after files were added.
  void SignalFilesAdded(bool autoStartAllowed);
  void SignalTaskError(const TVirtualTask* task);
  // A folder dropped first: its owner asks which of its files to add.
  void SignalFolderDropped(const TFileName& folder);

private:
  // After rows came or went.
  void RenumberRunningTasks();
  void EmitRowChanged(int row);

  TTaskParameterSupplier& m_supplier;
  std::vector<std::unique_ptr<TVirtualTask>> m_tasks;
  QHash<QUuid, TVirtualTask*> m_tasksById;
  mutable QRecursiveMutex m_runningLock;
  std::vector<TRunningTask> m_running; // in start order
  TFileName m_folder;
  QString m_folderMask;
  bool m_includeSubFolders = false;
};
