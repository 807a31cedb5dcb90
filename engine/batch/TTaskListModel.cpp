/*
 * Keeps the rows of a batch as a Qt table model, where a row owns one task and a second list
 * tracks the tasks being worked on. Dropped files, folder scans and direct calls all end in
 * AddFiles, which filters, sorts, groups and drops duplicates before it inserts rows. A task
 * enters the running list through AddRunningTask and leaves it through FinishRunningTask or with
 * its row, and both ways out set its run permission. The running list holds plain pointers to the
 * tasks and has its own lock; the task list is changed without that lock, so those changes belong
 * to one thread.
 */
#include "engine/batch/TTaskListModel.h"

#include "engine/batch/TTaskParameterSupplier.h"
#include "engine/batch/TVirtualTask.h"
#include "foundation/core/TFolderScanner.h"
#include "model/file/TAudioFileNameUnionParser.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>
#include <QMutexLocker>
#include <QUrl>

#include <algorithm>

namespace {
QStringList StringsOf(const TFileNameUnion& source)
{
  QStringList names;
  for (int i = 0; i < source.Count(); ++i)
    names.append(source.FileName(i).qString());
  return names;
}

// Peak and marker files lie beside the audio files a folder holds.
bool IsTaskFile(const TFileName& file)
{
  const QString extension = file.GetExtension();
  for (const char* companion : {"gpk", "mpk", "mrk"})
    if (extension.compare(QLatin1String(companion), Qt::CaseInsensitive) == 0)
      return false;
  return !extension.isEmpty() && IsKnownExtension(extension);
}

// Marks drags that come from a task list.
constexpr char kOwnRowsType[] = "application/x-sonmira-batch-task-rows";

// The members count as well as the name: two groups under one name but with different members are
// two sources.
bool SameSource(const TFileNameUnion& a, const TFileNameUnion& b)
{
  return a.GetFileName() == b.GetFileName() && a.Members() == b.Members();
}
} // namespace

TTaskListModel::TTaskListModel(QObject* parent, TTaskParameterSupplier& supplier)
    : QAbstractTableModel(parent), m_supplier(supplier)
{
  m_tasks.reserve(200);
  m_running.reserve(16);
}

// Defined here, where TVirtualTask is a complete type, as deleting the tasks through their
// unique_ptr requires.
TTaskListModel::~TTaskListModel() = default;

int TTaskListModel::rowCount(const QModelIndex& parent) const
{
  // A table's cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : TaskCount();
}

int TTaskListModel::columnCount(const QModelIndex&) const
{
  return kColumnCount;
}

// An index without a task gives an empty value, or 0.0 for the progress. The output cell shows the
// supplier's text until the task has output files of its own, then those files.
QVariant TTaskListModel::data(const QModelIndex& index, int role) const
{
  const TVirtualTask* task = TaskAt(index.row());
  if (role == kFileNamesRole) {
    if (!task)
      return {};
    if (index.column() == kFileColumn)
      return StringsOf(task->Source());
    // The names can be told ahead only with a single format, hence index 0; with several the role
    // stays empty.
    if (index.column() == kOutputColumn && m_supplier.FormatCount() == 1)
      return StringsOf(m_supplier.GetOutputUnion(task->Source(), 0));
    return {};
  }
  if (role != Qt::DisplayRole)
    return {};
  switch (index.column()) {
  case kFileColumn:
    return task ? task->Source().GetDisplayName() : QString();
  case kOutputColumn:
    if (!task)
      return QString();
    if (task->OutputFiles().isEmpty())
      return m_supplier.GetOutputDisplayText(*task);
    // A temporary file (".$$$") shows as its source.
    if (task->OutputFiles().first().endsWith(QLatin1String(".$$$")))
      return task->Source().GetDisplayName();
    return task->OutputFiles().join(QLatin1String(", "));
  case kProgressColumn:
    return task ? double(task->Progress()) : 0.0;
  default:
    return {};
  }
}

QVariant TTaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal)
    return QAbstractTableModel::headerData(section, orientation, role);
  // This leans on the column order: sections after the output column are centred, the others
  // left-aligned.
  if (role == Qt::TextAlignmentRole)
    return int(section > kOutputColumn ? Qt::AlignHCenter : Qt::AlignLeft);
  if (role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
  case kFileColumn:
    return QCoreApplication::translate("TTaskListModel", "File");
  case kOutputColumn:
    return QCoreApplication::translate("TTaskListModel", "Output");
  case kProgressColumn:
    return QCoreApplication::translate("TTaskListModel", "Progress");
  default:
    return {};
  }
}

Qt::ItemFlags TTaskListModel::flags(const QModelIndex& index) const
{
  // The space below the last row has no valid index, and it must still take drops, even while the
  // list is empty.
  if (!index.isValid() || !TaskAt(index.row()))
    return Qt::ItemIsDropEnabled;
  if (index.column() == kProgressColumn)
    return Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

Qt::DropActions TTaskListModel::supportedDropActions() const
{
  return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

QStringList TTaskListModel::mimeTypes() const
{
  return {QStringLiteral("text/uri-list")};
}

// The columns of the selection decide what is dragged: a file cell gives all source files of its
// task, an output cell gives the output file if it exists on disk. The null result for an empty
// list keeps a Qt view from starting a drag.
QMimeData* TTaskListModel::mimeData(const QModelIndexList& indexes) const
{
  QList<QUrl> urls;
  for (const QModelIndex& index : indexes) {
    const TVirtualTask* task = TaskAt(index.row());
    if (!task)
      continue;
    if (index.column() == kFileColumn)
      for (const TFileName& file : task->SourceFileNames())
        urls.append(QUrl::fromLocalFile(file.qString()));
    else if (index.column() == kOutputColumn && !task->OutputFileName().IsEmpty() &&
             QFileInfo::exists(task->OutputFileName().qString()))
      urls.append(QUrl::fromLocalFile(task->OutputFileName().qString()));
  }
  if (urls.isEmpty())
    return nullptr;
  auto* data = new QMimeData;
  data->setUrls(urls);
  // The payload is empty because dropMimeData asks only whether the format is present.
  data->setData(QLatin1String(kOwnRowsType), QByteArray());
  return data;
}

bool TTaskListModel::dropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&)
{
  // Rows are not moved within the list.
  if (!data || data->hasFormat(QLatin1String(kOwnRowsType)))
    return false;
  TFileNameList files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile())
      files.append(TFileName(url.toLocalFile()));
  if (files.isEmpty())
    return false;
  if (!QFileInfo(files.first().qString()).isFile()) {
    // A folder first: the folder alone, with its owner's choice of files.
    emit SignalFolderDropped(files.first());
    return true;
  }
  TFileNameList existing;
  for (const TFileName& file : files)
    if (QFileInfo(file.qString()).isFile())
      existing.append(file);
  AddFiles(existing, true);
  return true;
}

// Returns false only when no file passes the filter. If all the sources are already listed, no row
// is inserted, yet the signal is sent and the result is true.
bool TTaskListModel::AddFiles(const TFileNameList& files, bool autoStartAllowed)
{
  TFileNameList kept;
  for (const TFileName& file : files)
    if (IsTaskFile(file))
      kept.append(file);
  if (kept.isEmpty())
    return false;
  std::sort(kept.begin(), kept.end(),
            [](const TFileName& a, const TFileName& b) { return a.qString() < b.qString(); });
  const QList<TFileNameUnion> sources = m_supplier.GroupsMonoFiles()
                                            ? FileNameUnionParser().GroupFileNames(kept, true)
                                            : TFileNameUnion::FileNameUnionsFromFileNames(kept);
  QList<TFileNameUnion> added;
  for (const TFileNameUnion& source : sources) {
    const auto known = std::find_if(m_tasks.begin(), m_tasks.end(),
                                    [&](const auto& task) { return SameSource(task->Source(), source); });
    // A source already in the list keeps its row and status and is marked new again; one that
    // occurs twice in this call is added once.
    if (known != m_tasks.end())
      (*known)->SetNew(true);
    else if (std::none_of(added.begin(), added.end(), [&](const auto& a) { return SameSource(a, source); }))
      added.append(source);
  }
  if (!added.isEmpty()) {
    // Qt wants the first and last new row, both inclusive: with 3 tasks and 2 added sources these
    // are 3 and 4.
    beginInsertRows(QModelIndex(), TaskCount(), TaskCount() + int(added.size()) - 1);
    for (const TFileNameUnion& source : added) {
      m_tasks.push_back(std::make_unique<TVirtualTask>(source));
      m_tasksById.insert(m_tasks.back()->Id(), m_tasks.back().get());
    }
    RenumberRunningTasks();
    endInsertRows();
  }
  emit SignalFilesAdded(autoStartAllowed);
  return true;
}

bool TTaskListModel::AddFolder(const TFileName& folder, bool includeSubFolders, const QString& mask)
{
  return AddFiles(FindFiles(folder, includeSubFolders, mask), false);
}

// Takes rows in any order, with duplicates. Working downwards keeps the remaining row numbers
// valid, since a removal shifts only the rows below it in the table. For 2, 5, 3, 4, 4 the loop
// makes one range, 2 to 5; if row 4 is running and force is false, it removes 5 alone and then 2
// to 3.
void TTaskListModel::RemoveRows(std::vector<int> rows, bool force)
{
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // From the highest down, consecutive rows as one range.
  int last = -1, first = -1;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    TVirtualTask* task = TaskAt(*row);
    if (!task)
      break;
    if (!force && task->Status() == ETaskStatus::kRunning)
      continue;
    if (first >= 0 && *row == first - 1) {
      first = *row;
      continue;
    }
    if (first >= 0)
      RemoveRange(first, last);
    first = last = *row;
  }
  if (first >= 0)
    RemoveRange(first, last);
}

void TTaskListModel::RemoveRange(int first, int last)
{
  first = std::max(first, 0);
  last = std::min(last, TaskCount() - 1);
  if (first > last)
    return;
  beginRemoveRows(QModelIndex(), first, last);
  {
    // The running entries must go before their tasks are deleted below, as they point to them. The
    // block ends the lock before RenumberRunningTasks takes it again.
    QMutexLocker lock(&m_runningLock);
    std::erase_if(m_running, [&](const TRunningTask& running) {
      const int row = IndexOfTask(running.task->Id());
      const bool removed = row >= first && row <= last;
      // A worker held back by a pause goes on; its result is then ignored.
      if (removed)
        running.permission->Set();
      return removed;
    });
  }
  for (int row = last; row >= first; --row) {
    // The id is read from the task, so the map entry has to be removed while the task still
    // exists.
    m_tasksById.remove(m_tasks[size_t(row)]->Id());
    m_tasks.erase(m_tasks.begin() + row);
  }
  RenumberRunningTasks();
  endRemoveRows();
}

void TTaskListModel::RemoveDoneTasks()
{
  std::vector<int> done;
  for (int row = 0; row < TaskCount(); ++row)
    if (m_tasks[size_t(row)]->Status() == ETaskStatus::kDone)
      done.push_back(row);
  // Forced, though a done task is not running by status, so the running check in RemoveRows has
  // nothing to hold back here.
  RemoveRows(std::move(done), true);
}

void TTaskListModel::ResetAllStatuses()
{
  bool changed = false;
  // The flag gathers whether any status really changed, so that one signal covers the whole table
  // instead of one per row.
  for (const auto& task : m_tasks)
    changed |= task->Status() != ETaskStatus::kWaiting && task->ChangeStatus(ETaskStatus::kWaiting);
  if (changed && TaskCount() > 0)
    emit dataChanged(index(0, 0), index(TaskCount() - 1, kProgressColumn));
}

// Returns false, without a signal, if the row does not exist or the task refuses the change. The
// row is announced as changed before the error signal goes out.
bool TTaskListModel::SetTaskStatus(int row, ETaskStatus status)
{
  TVirtualTask* task = TaskAt(row);
  if (!task || !task->ChangeStatus(status))
    return false;
  EmitRowChanged(row);
  if (status == ETaskStatus::kError)
    emit SignalTaskError(task);
  return true;
}

TVirtualTask* TTaskListModel::AddRunningTask(int row, bool markRunning)
{
  TVirtualTask* task = TaskAt(row);
  if (!task)
    return nullptr;
  // The status is set before the lock is taken, because it emits signals and a connected slot may
  // call a method that locks the running list.
  if (markRunning)
    SetTaskStatus(row, ETaskStatus::kRunning);
  QMutexLocker lock(&m_runningLock);
  m_running.push_back({task, row});
  return task;
}

// The row is used as given and the id only looks up the running entry, so the caller must pass the
// task's present row. Returns the status the task really has, or kError if it is no longer in the
// running list, for example because its row was removed meanwhile.
ETaskStatus TTaskListModel::FinishRunningTask(const QUuid& id, int row, ETaskStatus status, bool setStatus)
{
  if (setStatus)
    SetTaskStatus(row, status);
  QMutexLocker lock(&m_runningLock);
  const auto running = std::find_if(m_running.begin(), m_running.end(),
                                    [&](const TRunningTask& r) { return r.task->Id() == id; });
  if (running == m_running.end())
    return ETaskStatus::kError;
  // Whoever waits on the permission must not be left waiting on a freed one.
  running->permission->Set();
  const ETaskStatus result = running->task->Status();
  m_running.erase(running);
  return result;
}

bool TTaskListModel::IsRunning(const QUuid& id) const
{
  QMutexLocker lock(&m_runningLock);
  return std::any_of(m_running.begin(), m_running.end(),
                     [&](const TRunningTask& r) { return r.task->Id() == id; });
}

int TTaskListModel::RunningCount() const
{
  QMutexLocker lock(&m_runningLock);
  return int(m_running.size());
}

std::vector<int> TTaskListModel::RunningRows() const
{
  QMutexLocker lock(&m_runningLock);
  std::vector<int> rows;
  for (const TRunningTask& running : m_running)
    rows.push_back(running.row);
  return rows;
}

// Sends no signal; RefreshRunningRows announces the progress cells later. The lock keeps the task
// alive during the write, since RemoveRange drops the running entry under the same lock before it
// deletes the task. An unknown id is ignored.
void TTaskListModel::SetRunningProgress(const QUuid& id, float fraction)
{
  QMutexLocker lock(&m_runningLock);
  for (const TRunningTask& running : m_running)
    if (running.task->Id() == id)
      running.task->SetProgress(fraction);
}

// Returns shared ownership, so the event outlives its running entry and can be waited on after the
// lock is released.
std::shared_ptr<TThreadEvent> TTaskListModel::RunPermission(const QUuid& id) const
{
  QMutexLocker lock(&m_runningLock);
  for (const TRunningTask& running : m_running)
    if (running.task->Id() == id)
      return running.permission;
  return nullptr;
}

// Grants from the front of the list and withdraws from the back, so the tasks added first keep
// going. With 4 running, all permitted, and 2 allowed, the fourth and then the third are held
// back; when 3 are allowed later, the third goes on. Returns the number now permitted, which is
// below the allowance if fewer tasks are running.
int TTaskListModel::BalanceRunPermissions(int allowed)
{
  QMutexLocker lock(&m_runningLock);
  int count = int(std::count_if(m_running.begin(), m_running.end(),
                                [](const TRunningTask& r) { return r.permission->IsSet(); }));
  for (auto& running : m_running) {
    if (count >= allowed)
      break;
    if (!running.permission->IsSet()) {
      running.permission->Set();
      ++count;
    }
  }
  for (auto running = m_running.rbegin(); running != m_running.rend() && count > allowed; ++running)
    if (running->permission->IsSet()) {
      running->permission->Reset();
      --count;
    }
  return count;
}

void TTaskListModel::RefreshRunningRows()
{
  // RunningRows returns a copy, so the signals go out with the lock released.
  for (const int row : RunningRows())
    emit dataChanged(index(row, kProgressColumn), index(row, kProgressColumn));
}

int TTaskListModel::IndexOfTask(const QUuid& id) const
{
  const auto found =
      std::find_if(m_tasks.begin(), m_tasks.end(), [&](const auto& task) { return task->Id() == id; });
  return found == m_tasks.end() ? -1 : int(found - m_tasks.begin());
}

TVirtualTask* TTaskListModel::TaskAt(int row) const
{
  return row >= 0 && row < TaskCount() ? m_tasks[size_t(row)].get() : nullptr;
}

int TTaskListModel::CountOf(ETaskStatus status) const
{
  return int(std::count_if(m_tasks.begin(), m_tasks.end(),
                           [&](const auto& task) { return task->Status() == status; }));
}

int TTaskListModel::RowOfSource(const TFileName& file) const
{
  const auto found = std::find_if(m_tasks.begin(), m_tasks.end(),
                                  [&](const auto& task) { return task->SourceName() == file; });
  return found == m_tasks.end() ? -1 : int(found - m_tasks.begin());
}

TFileNameList TTaskListModel::CollectWaitingSourceNames() const
{
  TFileNameList names;
  for (const auto& task : m_tasks)
    if (task->Status() == ETaskStatus::kWaiting)
      names.append(task->SourceName());
  return names;
}

void TTaskListModel::SetFolder(const TFileName& folder, bool includeSubFolders, const QString& mask)
{
  m_folder = folder;
  m_includeSubFolders = includeSubFolders;
  m_folderMask = mask;
}

// Does nothing until SetFolder has given a folder. Sources already listed are not doubled, as
// AddFiles recognises them.
void TTaskListModel::RescanFolder()
{
  if (!m_folder.IsEmpty())
    AddFolder(m_folder, m_includeSubFolders, m_folderMask);
}

// The running entries cache their row, which goes stale when rows shift: after rows 1 and 2 are
// removed, a task running in row 5 is in row 3. It is called before the end of the insertion or
// removal is announced, so that views reacting to it find the right rows.
void TTaskListModel::RenumberRunningTasks()
{
  QMutexLocker lock(&m_runningLock);
  for (TRunningTask& running : m_running)
    running.row = IndexOfTask(running.task->Id());
}

void TTaskListModel::EmitRowChanged(int row)
{
  emit dataChanged(index(row, kFileColumn), index(row, kProgressColumn));
}
