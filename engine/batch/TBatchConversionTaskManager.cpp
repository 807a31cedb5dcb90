/*
 * Converts the files of a batch in one of two ways: as thread pool tasks side by side, or through
 * the master section as one rendering at a time. A start makes the destination folder, the first
 * roll checks the output names, and StartTask opens and locks a source before handing it on.
 * m_sources remembers the documents in use, m_renderings the rendering jobs, and m_workers counts
 * the pool tasks. ConversionEnded gives the document back and passes the result to TaskDone.
 * StopWorkers blocks until the workers and renderings have ended.
 */
#include "engine/batch/TBatchConversionTaskManager.h"

#include "engine/batch/TFileConversionTask.h"
#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TTaskParameterSupplier.h"
#include "engine/batch/TVirtualTask.h"
#include "engine/render/RenderStart.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TOverwritePolicy.h"
#include "foundation/core/UsableProcessors.h"
#include "framework/appkit/TDocManager.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/file/OutputFileNames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

namespace {
// A pool that refused a task is asked again after this long.
constexpr int kPoolRetryMs = 100;
// How often the progress of the renderings through the master section is read.
constexpr int kRenderingPollMs = 50;

QString Tr(const char* text)
{
  return QCoreApplication::translate("BatchConvert", text);
}

// Canonical paths see through symbolic links but are empty for a missing file, so two missing
// files would compare equal. They are used only when both exist; an output not yet written is
// compared by absolute path.
bool SameFile(const TFileName& a, const TFileName& b)
{
  const QFileInfo first(a.qString());
  const QFileInfo second(b.qString());
  if (first.exists() && second.exists())
    return first.canonicalFilePath() == second.canonicalFilePath();
  return first.absoluteFilePath() == second.absoluteFilePath();
}

// Opens the source as one document, hidden: a group of two mono files as
// one stereo document.
TResult<TWave*> OpenSource(const TFileNameList& files)
{
  if (files.size() == 2)
    return OpenMonoPairAsDocument(files.at(0), files.at(1));
  QList<TWave*> documents;
  TResult<int> opened = OpenAudioFilesAsDocuments({files.value(0)}, documents, false);
  if (!opened)
    return std::move(opened).Error();
  return documents.first();
}
} // namespace

TBatchConversionTaskManager::TBatchConversionTaskManager(QObject* parent, TTaskParameterSupplier& supplier,
                                                         TTaskListModel& list)
    : TAbstractTaskManager(parent, supplier, list)
{
}

TBatchConversionTaskManager::~TBatchConversionTaskManager()
{
  // Conversions are given a reference to this manager, so it has to outlive them.
  AwaitWorkersGone();
}

void TBatchConversionTaskManager::AwaitWorkersGone() const
{
  // Sleeps without handling events: calls queued for this thread stay queued until the wait is
  // over.
  while (m_workers.load() > 0)
    QThread::msleep(1);
}

int TBatchConversionTaskManager::ConcurrentTasks() const
{
  // The master section's plug-ins are the user's: one rendering of them at
  // a time. Conversions share nothing: one per processor the process may
  // use, no more than the pool runs at once.
  if (m_throughMasterSection)
    return 1;
  // With 8 usable processors and a pool of 6 threads the limit is 6. The inner max keeps the upper
  // bound at 1 or more, as std::clamp is undefined when it lies below the lower one.
  return std::clamp(UsableProcessors(), 1, std::max(QThreadPool::globalInstance()->maxThreadCount(), 1));
}

bool TBatchConversionTaskManager::CanStart()
{
  bool fixed = false;
  const TFileName folder = Supplier().GetDestinationFolder(fixed);
  QString path = folder.qString();
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  // An empty folder counts as a failure like one that cannot be made.
  TStatus made =
      path.isEmpty() ? TStatus(TError{}) : ResultOf(QString(), [&] { TFile::EnsurePath(TFileName(path)); });
  if (!made) {
    emit SignalInvalidDestination();
    return false;
  }
  m_namesUnchecked = true;
  return true;
}

bool TBatchConversionTaskManager::PrepareRun()
{
  if (!m_namesUnchecked)
    return true;
  // Every roll comes through here, but only the first after CanStart checks the names. Clearing
  // the flag before the checks keeps a refusal from being told again by a later roll.
  m_namesUnchecked = false;
  const TFileNameList sources = List().CollectWaitingSourceNames();
  TFileNameList outputs;
  for (const TFileName& source : sources) {
    const TFileName output = Supplier().GetOutputFileName(source);
    // Converting into the folder of the sources in their own format would
    // write over the file being read.
    if (SameFile(output, source)) {
      emit SignalOutputNamesRefused(
          Tr("The output file %1 would replace the file it is converted from.\n\nPlease choose another "
             "destination folder or another file format.")
              .arg(output.FormatForMessage()));
      return false;
    }
    outputs.append(output);
  }
  TOverwritePolicy policy;
  const TStatus checked = CheckOutputFileNames(policy, outputs);
  // A silent error still refuses the run, only without a message.
  if (!checked && !checked.Error().IsSilent())
    emit SignalOutputNamesRefused(checked.Error().text);
  return checked.IsOk();
}

ETaskStart TBatchConversionTaskManager::StartTask(int row, int, TVirtualTask& task)
{
  const TFileNameList files = task.SourceFileNames();
  if (files.isEmpty())
    return ETaskStart::kFailed;
  // Switched to the master section while conversions run: the rendering
  // waits until they have ended (their ends roll again).
  if (m_throughMasterSection && List().RunningCount() > 0)
    return ETaskStart::kNotStarted;
  // Asked before opening, because afterwards the document would be found in either case. The
  // answer decides whether ReleaseDocument also gives up a use of the document.
  const bool wasOpen = TDocManager::Instance().FindDocument(files.first()) != nullptr;
  TResult<TWave*> opened = OpenSource(files);
  if (!opened)
    return ETaskStart::kFailed;
  TWave& document = *opened.Value();
  if (document.GetViews().isEmpty())
    document.AddToMenuHistory(false);
  // A copy for this task: CompleteFromSource fills it in from this source, and those values must
  // not carry over into the next file's format.
  TAudioFileFormatConfig format(m_format);
  // The lock, and the use added for a document opened here, are held until ReleaseDocument. Every
  // way out of this method from here on must either call it or leave an entry in m_sources for
  // ConversionEnded.
  document.AddLock();
  if (!wasOpen)
    document.AddUserOfMe();
  const TFileName output = Supplier().GetOutputFileName(task.SourceName());
  task.SetOutputFileName(output);
  const TFormatMatchSource source = TWaveSaver::GetFormatMatchSource(document);
  format.CompleteFromSource(&source, document.GetChannelCount(), document.GetSampleRate(),
                            document.GetFormatCode());
  if (m_throughMasterSection) {
    // Listed as running before the rendering starts, so a failed start can be closed by
    // FinishRunningTask.
    List().AddRunningTask(row, true);
    if (StartRendering(document, format, output, task.Id())) {
      m_sources.insert(task.Id(), {&document, !wasOpen});
      emit SignalShowRow(row, List().RunningCount() < 2);
      return ETaskStart::kStarted;
    }
    List().FinishRunningTask(task.Id(), row, ETaskStatus::kError);
    ReleaseDocument(document, !wasOpen);
    return ETaskStart::kFailed;
  }
  auto* conversion = new TFileConversionTask(*this, document, output, format, task.Id());
  List().AddRunningTask(row, true);
  // Counted before the pool can start it, so that AwaitWorkersGone never misses a conversion
  // already under way.
  ++m_workers;
  if (QThreadPool::globalInstance()->tryStart(conversion)) {
    m_sources.insert(task.Id(), {&document, !wasOpen});
    // The flag is true for a lone running task and false once a second one runs beside it.
    emit SignalShowRow(row, List().RunningCount() < 2);
    return ETaskStart::kStarted;
  }
  --m_workers;
  // Back to Waiting, so that the next roll finds the task again.
  List().FinishRunningTask(task.Id(), row, ETaskStatus::kWaiting);
  // A refused task still belongs to the caller. It goes before the document it was given is
  // released.
  delete conversion;
  ReleaseDocument(document, !wasOpen);
  // Nothing else may come to start the task again: ask the pool later.
  QTimer::singleShot(kPoolRetryMs, this, &TBatchConversionTaskManager::Roll);
  return ETaskStart::kNotStarted;
}

bool TBatchConversionTaskManager::StartRendering(TWave& document, const TAudioFileFormatConfig& format,
                                                 const TFileName& output, const QUuid& id)
{
  TRenderOptions options;
  // Assigns only the format part of the options; the other fields keep their defaults until they
  // are set below.
  static_cast<TAudioFileFormatSet&>(options) = TAudioFileFormatSet(format);
  options.scope = kRenderWhole;
  options.useSpecifiedFile = true;
  options.skipMasterSection = false;
  options.folder = TFileName(output.GetPath());
  options.fileTitle = output.GetTitleQ(false);
  // The names were checked, and existing files agreed to, before the run.
  TOverwritePolicy replace(TOverwritePolicy::kAcceptSilently);
  TRenderRequest request;
  request.reportMode = TRenderRequest::kSilent;
  request.overwritePolicy = &replace;
  TResult<TRenderJob> started = RenderAudioFile(request, document, options);
  if (!started || !started.Value())
    return false;
  const TRenderJob job = started.Value();
  m_renderings.insert(id, job);
  // Taking the job out of the map makes the end count once: a further signal, or one arriving
  // after StopWorkers cleared the map, finds nothing and returns. A rendering asked to stop is
  // reported as unsuccessful, which TaskDone turns into Waiting while the run is being cancelled.
  connect(job.data(), &TRenderingOpcodes::Finished, this, [this, id](bool) {
    const TRenderJob ended = m_renderings.take(id);
    if (!ended)
      return;
    QStringList names;
    for (const TFileName& name : ended->WrittenNames())
      names.append(name.qString());
    ConversionEnded(id, names, ended->Result().IsOk() && !ended->IsStopRequested());
  });
  // One timer serves all renderings; FollowRenderings stops it on the first tick that finds the
  // map empty.
  if (!m_renderingTimer.isActive())
    m_renderingTimer.start(kRenderingPollMs, this);
  return true;
}

void TBatchConversionTaskManager::FollowRenderings()
{
  for (auto it = m_renderings.cbegin(); it != m_renderings.cend(); ++it)
    if (const QSharedPointer<TAudioQueueController>& controller = it.value()->controller)
      List().SetRunningProgress(it.key(), float(controller->GetProgress()));
  if (m_renderings.isEmpty())
    m_renderingTimer.stop();
}

void TBatchConversionTaskManager::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_renderingTimer.timerId())
    FollowRenderings();
  TAbstractTaskManager::timerEvent(event);
}

void TBatchConversionTaskManager::OnStateChanged()
{
  // A rendering stops at its next block; its end comes as for any task.
  if (State() == ETaskManagerState::kCancelling)
    for (const TRenderJob& job : std::as_const(m_renderings))
      job->cancelled = true;
}

void TBatchConversionTaskManager::StopWorkers()
{
  // Has to come before the wait: a paused worker sits in ReportProgress and would never end by
  // itself.
  if (State() == ETaskManagerState::kRunning)
    SetState(ETaskManagerState::kCancelling); // wakes paused workers, which then stop
  AwaitWorkersGone();
  // The renderings' queues end on their own threads; their ends are told on
  // this one.
  for (const TRenderJob& job : std::as_const(m_renderings))
    job->cancelled = true;
  while (std::any_of(m_renderings.cbegin(), m_renderings.cend(),
                     [](const TRenderJob& job) { return !job->IsFinished(); }))
    QThread::msleep(1);
  // Finished signals still queued for this thread now find no job, so they no longer reach
  // ConversionEnded.
  m_renderings.clear();
}

void TBatchConversionTaskManager::ConversionEnded(const QUuid& id, const QStringList& fileNames, bool success)
{
  // An id without an entry gives no document, and only the result is passed on. The document is
  // released before TaskDone, which may already end the run and signal it.
  const TRunningSource source = m_sources.take(id);
  if (source.document)
    ReleaseDocument(*source.document, source.openedHere);
  TaskDone(id, fileNames, success);
}

void TBatchConversionTaskManager::ReleaseDocument(TWave& document, bool openedHere)
{
  document.ReleaseLock();
  if (openedHere)
    document.RemoveUserOfMe(2, false);
}

void TBatchConversionTaskManager::OnTaskFinished(int row, const QStringList&, ETaskStatus status)
{
  // Called by TaskDone before any automatic removal, so the row is still the finished task's.
  const bool done = status == ETaskStatus::kDone || status == ETaskStatus::kPartlyDone;
  emit SignalShowRow(row, done && List().RunningCount() < 2);
}
