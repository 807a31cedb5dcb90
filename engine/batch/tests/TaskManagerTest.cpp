// The batch core as a batch's owner meets it: files added once, companion
// files left out, rows removed once and a running one kept; a run started,
// paused, continued and cancelled with real worker threads that report
// their progress; failures with and without stop on error; the reasons a
// start has nothing to do; the stored form of a task.
#include "engine/batch/NothingToDoTexts.h"
#include "engine/batch/TAbstractTaskManager.h"
#include "engine/batch/TTaskListModel.h"
#include "engine/batch/TTaskParameterSupplier.h"
#include "engine/batch/TVirtualTask.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "model/formats/FormatRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

// Answers with fixed paths, so each expected output can be written down in advance. The list and
// the manager share one instance, and tests change its two flags between runs.
class TSupplier : public TTaskParameterSupplier
{
public:
  TFileName GetDestinationFolder(bool& fixed) override
  {
    fixed = false;
    return TFileName(QStringLiteral("/out/"));
  }
  TFileName GetOutputFileName(const TFileName& source) override
  {
    TFileName name(QStringLiteral("/out/") + source.GetTitleExQ());
    // "/a/b.wav" first becomes "/out/b.wav" and then "/out/b.flac". The known extensions passed
    // here are built in SetUp.
    name.SetExtension(QStringLiteral("flac"), KnownExtensionsQ());
    return name;
  }
  TFileNameUnion GetOutputUnion(const TFileNameUnion& source, int) override
  {
    return TFileNameUnion(GetOutputFileName(source.GetFileName()));
  }
  bool AutoStart() const override { return false; }
  bool AutoRemoveDone() const override { return autoRemoveDone; }
  bool StopOnError() const override { return stopOnError; }

  bool autoRemoveDone = false;
  // On by default: the first run of the failure test counts on it before switching it off.
  bool stopOnError = true;
};

// Each task runs on a thread of its own: it reports ten steps of progress,
// going on only while the manager lets it, and fails when its source's
// title says so or when it is told to stop.
class TThreadedManager : public TAbstractTaskManager
{
public:
  using TAbstractTaskManager::TAbstractTaskManager;
  // Joins here because destroying a joinable std::thread ends the program, and because the workers
  // still use this object's members. holdAtFirstReport must be false by now, or a worker spinning
  // on it never finishes.
  ~TThreadedManager() override
  {
    for (std::thread& worker : m_workers)
      worker.join();
  }

  // Counts the reports of all tasks over all runs and is not reset between them. Atomic, since the
  // workers write it while the test thread reads it.
  std::atomic<int> reports{0};
  // While true, keeps workers between their first and second report, so a test can pause or cancel
  // at a known point.
  std::atomic<bool> holdAtFirstReport{false};
  std::atomic<bool> atFirstReport{false};
  std::set<int> refuseRows; // StartTask answers kFailed

protected:
  ETaskStart StartTask(int row, int, TVirtualTask& task) override
  {
    // Refused before the row is recorded as running and before a thread exists, so no TaskDone
    // follows for it.
    if (refuseRows.count(row))
      return ETaskStart::kFailed;
    List().AddRunningTask(row, true);
    // The worker gets copies of the id and the outcome, not the task or its row: rows shift when
    // others are removed, while the id still names the same task.
    const QUuid id = task.Id();
    const bool fails = task.SourceName().GetTitleQ().contains(QLatin1String("bad"));
    m_workers.emplace_back([this, id, fails] {
      // A "bad" source starts with success false, so the loop is skipped and the task fails
      // without a single report.
      bool success = !fails;
      for (int step = 1; step <= 10 && success; ++step) {
        // Reached once the first report has returned. The flag is raised before the spin, so a
        // test that sees it knows the worker is held or about to be.
        if (step == 2) {
          atFirstReport = true;
          while (holdAtFirstReport)
            std::this_thread::yield();
        }
        // Counted before the call, so a report that blocks in a paused manager is already
        // included.
        ++reports;
        success = ReportProgress(id, float(step) / 10);
      }
      // Queued to the manager's own thread: TaskDone changes shared state and must not run on the
      // worker. It therefore arrives only while the test processes events.
      QMetaObject::invokeMethod(
          this, [this, id, success] { TaskDone(id, {}, success); }, Qt::QueuedConnection);
    });
    return ETaskStart::kStarted;
  }

private:
  std::vector<std::thread> m_workers;
};

class TaskManager : public testing::Test
{
protected:
  void SetUp() override
  {
    BuildKnownExtensionLists();
    manager.InitTaskManager();
  }

  // Processes events while waiting, without which the queued TaskDone calls would not run. The
  // condition is asked once more at the end, so a timeout answers false unless it has just come
  // true. With a short limit it also shows that something does not happen.
  template <class F> bool WaitFor(F done, int ms = 20000)
  {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }
  // Called right after a start, it relies on StartPauseContinue having left kIdle before it
  // returns; otherwise it would succeed at once.
  bool WaitIdle()
  {
    return WaitFor([&] { return manager.State() == ETaskManagerState::kIdle; });
  }

  ETaskStatus StatusOf(int row) const { return list.TaskAt(row)->Status(); }

  // The order matters: members are destroyed in reverse, so the manager joins its workers while
  // the list and the supplier still exist.
  TSupplier supplier;
  TTaskListModel list{nullptr, supplier};
  TThreadedManager manager{nullptr, supplier, list};
};

// Keeps the order given, so any sorting a test sees was done by the list.
TFileNameList Names(std::initializer_list<const char*> names)
{
  TFileNameList list;
  for (const char* name : names)
    list.append(TFileName(name));
  return list;
}

TEST_F(TaskManager, FilesAreAddedOnceAndCompanionOrUnknownFilesChangeNothing)
{
  QSignalSpy added(&list, &TTaskListModel::SignalFilesAdded);
  EXPECT_FALSE(
      list.AddFiles(Names({"/a/Take.gpk", "/a/Take.mpk", "/a/Take.MRK", "/a/notes.txt", "/a/noext"}), true));
  EXPECT_EQ(list.TaskCount(), 0);
  EXPECT_EQ(added.count(), 0) << "the owner is not told of files it gets none of";

  ASSERT_TRUE(list.AddFiles(Names({"/a/b.wav", "/a/a.WAV", "/a/c.aif"}), true));
  ASSERT_EQ(list.TaskCount(), 3);
  EXPECT_EQ(list.TaskAt(0)->SourceName(), TFileName("/a/a.WAV")) << "sorted";
  // Row 1 is "/a/b.wav" after sorting. Its mark is cleared so that adding the file again has
  // something visible to change.
  list.TaskAt(1)->SetNew(false);
  ASSERT_TRUE(list.AddFiles(Names({"/a/b.wav"}), false));
  EXPECT_EQ(list.TaskCount(), 3) << "a file in the list already adds no row";
  EXPECT_TRUE(list.TaskAt(1)->IsNew()) << "its row is marked new again";
  // One signal for the three files and one for the repeated file, although the latter added no
  // row.
  ASSERT_EQ(added.count(), 2);
  EXPECT_FALSE(added.at(1).at(0).toBool());
  EXPECT_EQ(list.data(list.index(1, TTaskListModel::kOutputColumn)).toString(),
            TFileName("/out/b.flac").GetAsTitleExThenPath());
}

TEST_F(TaskManager, RowsNamedTwiceGoOnceAndARunningRowStaysUnlessForced)
{
  list.AddFiles(Names({"/a/1.wav", "/a/2.wav", "/a/3.wav", "/a/4.wav", "/a/5.wav"}), false);
  list.AddRunningTask(1, true);
  // Rows 3 and 0 ("4.wav" and "1.wav") go, and running row 1 is refused. Removing row 3 three
  // times over would have taken "5.wav" too. What stays is 2, 3 and 5, so the running row moves
  // from 1 to 0.
  list.RemoveRows({3, 3, 1, 0, 3}, false);
  ASSERT_EQ(list.TaskCount(), 3);
  EXPECT_EQ(list.TaskAt(0)->SourceName(), TFileName("/a/2.wav")) << "the running row was kept";
  EXPECT_EQ(list.TaskAt(1)->SourceName(), TFileName("/a/3.wav"));
  EXPECT_EQ(list.TaskAt(2)->SourceName(), TFileName("/a/5.wav"));
  EXPECT_EQ(list.RunningRows(), std::vector<int>{0}) << "the running record follows its row";
  // Forcing removes the running row and its running record together.
  list.RemoveRow(0, true);
  EXPECT_EQ(list.RunningCount(), 0);
  EXPECT_EQ(list.TaskCount(), 2);
}

TEST_F(TaskManager, ARunDoesEveryTaskAndEndsIdle)
{
  QSignalSpy ended(&manager, &TAbstractTaskManager::SignalRunEnded);
  list.AddFiles(Names({"/a/1.wav", "/a/2.wav", "/a/3.wav"}), false);
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitIdle());
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(StatusOf(row), ETaskStatus::kDone) << row;
  // Three tasks with ten steps each.
  EXPECT_EQ(manager.reports.load(), 30);
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(list.RunningCount(), 0);

  supplier.autoRemoveDone = true;
  // Done tasks are not taken up again, so without the reset the second run would have nothing to
  // do.
  list.ResetAllStatuses();
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.TaskCount(), 0) << "done tasks leave the list when the owner asks";
}

// The worker is held between reports while the pause is made, so its second report is sure to meet
// a paused manager.
TEST_F(TaskManager, APausedTaskWaitsAtItsNextReportAndGoesOnWhenContinued)
{
  list.AddFiles(Names({"/a/1.wav"}), false);
  manager.holdAtFirstReport = true;
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitFor([&] { return manager.atFirstReport.load(); }));
  manager.StartPauseContinue(); // pause
  EXPECT_TRUE(manager.IsPaused());
  // Released only after the pause; earlier, the worker could race through all ten steps first.
  manager.holdAtFirstReport = false;
  // The worker's second report blocks: no third one comes while paused.
  ASSERT_TRUE(WaitFor([&] { return manager.reports.load() >= 2; }));
  // Expected to time out: for 300 ms the count must stay at 2, the blocked report being the
  // second.
  EXPECT_FALSE(WaitFor([&] { return manager.reports.load() > 2; }, 300));
  EXPECT_EQ(StatusOf(0), ETaskStatus::kRunning);
  manager.StartPauseContinue(); // continue
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(StatusOf(0), ETaskStatus::kDone);
}

// The worker ends with success false, just as a failing one does, yet a cancelled task must return
// to waiting and not to kError.
TEST_F(TaskManager, ACancelledTaskIsWaitingAgainAndTheManagerIdle)
{
  list.AddFiles(Names({"/a/1.wav", "/a/2.wav"}), false);
  manager.holdAtFirstReport = true;
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitFor([&] { return manager.atFirstReport.load(); }));
  manager.StartPauseContinue(); // paused, then cancelled: the worker is woken to stop
  manager.Cancel();
  manager.holdAtFirstReport = false;
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(StatusOf(0), ETaskStatus::kWaiting);
  EXPECT_EQ(StatusOf(1), ETaskStatus::kWaiting);
  // One task run to its end would alone account for ten reports, so fewer shows that neither was
  // completed.
  EXPECT_LT(manager.reports.load(), 10);
}

// A failing task, with and without stop on error, and a task that cannot start.
TEST_F(TaskManager, FailuresStopTheRunOnlyWhenAskedAndStayFailed)
{
  // The failing file sorts first, so the run meets it before the two good ones.
  list.AddFiles(Names({"/a/1 bad.wav", "/a/2.wav", "/a/3.wav"}), false);
  std::vector<const TVirtualTask*> errors;
  QObject::connect(&list, &TTaskListModel::SignalTaskError,
                   [&](const TVirtualTask* task) { errors.push_back(task); });
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(StatusOf(0), ETaskStatus::kError);
  EXPECT_EQ(StatusOf(1), ETaskStatus::kWaiting) << "stop on error ends the run";
  EXPECT_EQ(errors, std::vector<const TVirtualTask*>{list.TaskAt(0)});

  supplier.stopOnError = false;
  // Row 2 has a good name, so its error can come only from the refused start. Row 0 keeps its
  // error from the first run, and row 1 is the one task that completes.
  manager.refuseRows = {2};
  manager.StartPauseContinue();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(StatusOf(0), ETaskStatus::kError) << "a failed task is not taken up again";
  EXPECT_EQ(StatusOf(1), ETaskStatus::kDone);
  EXPECT_EQ(StatusOf(2), ETaskStatus::kError) << "a task that cannot start fails";
  EXPECT_EQ(errors.back(), list.TaskAt(2));
}

TEST_F(TaskManager, AStartWithNothingToDoSaysWhy)
{
  QSignalSpy nothing(&manager, &TAbstractTaskManager::SignalNothingToDo);
  // Starts the manager and takes the newest reason off the spy. No events are processed in
  // between, so the signal must be emitted within StartPauseContinue itself; takeLast needs an
  // entry to be there.
  const auto reason = [&] {
    manager.StartPauseContinue();
    EXPECT_EQ(manager.State(), ETaskManagerState::kIdle);
    return NothingToDoText(nothing.takeLast().at(0).value<ENothingToDo>());
  };
  EXPECT_EQ(reason(), QStringLiteral("There is no Audio File in the list."));
  list.AddFiles(Names({"/a/1.wav", "/a/2.wav"}), false);
  // Statuses are set by hand, without a run, to walk through the cases: all done, done with an
  // error, and errors alone.
  list.SetTaskStatus(0, ETaskStatus::kDone);
  list.SetTaskStatus(1, ETaskStatus::kDone);
  EXPECT_EQ(reason(), QStringLiteral("All Audio Files have already been processed."));
  list.SetTaskStatus(1, ETaskStatus::kError);
  EXPECT_EQ(reason(),
            QStringLiteral("All Audio Files have already been processed, but errors have occurred."));
  list.SetTaskStatus(0, ETaskStatus::kError);
  EXPECT_EQ(reason(),
            QStringLiteral("Please reset the files with an error status if you want to process them again."));
}

TEST(VirtualTask, ReadsItsSourceAndStatusAndNeverComesBackRunning)
{
  struct TCase
  {
    int stored;
    ETaskStatus read;
  };
  // A stored 1 and the unknown 77 must both read as waiting, so a damaged or interrupted list can
  // be run again.
  for (const TCase c :
       {TCase{0, ETaskStatus::kWaiting}, TCase{1, ETaskStatus::kWaiting}, TCase{2, ETaskStatus::kDone},
        TCase{4, ETaskStatus::kError}, TCase{77, ETaskStatus::kWaiting}}) {
    TVirtualTask task(TFileNameUnion(TFileName("/a/Take 1.wav")));
    task.SetOutputFileName(TFileName("/out/Take 1.mp3"));
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
    task.WriteState(out, nullptr, "tsk", 0);
    {
      // Writes a second "tsk" section whose "sta" must win over the one WriteState wrote. The
      // inner block closes the section before the bytes are taken.
      TTaggedSectionScope scope(out, "tsk");
      out.SetValue(c.stored, "sta");
    }
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    TVirtualTask read;
    ASSERT_TRUE(read.RestoreState(in, nullptr, "tsk", 0));
    EXPECT_EQ(read.Status(), c.read) << c.stored;
    EXPECT_EQ(read.SourceName(), task.SourceName());
    EXPECT_EQ(read.SourceFileNames(), task.SourceFileNames());
    EXPECT_EQ(read.OutputFileName(), task.OutputFileName());
    // The id is not restored: each task object gets its own, even when read from the same state.
    EXPECT_NE(read.Id(), task.Id());
  }
  // An older list kept a single file under "fn".
  TTaggedOutputStream old(TTaggedStream::kBinaryMode, QStringLiteral("Test"));
  {
    TTaggedSectionScope scope(old, "tsk");
    old.SetValue(TFileName("/a/Old.wav"), "fn");
  }
  TTaggedInputStream in(TTaggedStream::kBinaryMode, old.GetAsByteArray());
  TVirtualTask read;
  ASSERT_TRUE(read.RestoreState(in, nullptr, "tsk", 0));
  EXPECT_EQ(read.SourceFileNames(), Names({"/a/Old.wav"}));

  // A copy is a task of its own: new id, marked new and waiting.
  TVirtualTask copy(read);
  EXPECT_NE(copy.Id(), read.Id());
  EXPECT_TRUE(copy.IsNew());
  EXPECT_EQ(copy.Status(), ETaskStatus::kWaiting);
}

} // namespace
