// A batch conversion that its program was killed in the middle of. The
// killed program is this test program, run again as a child with only the
// first test below, which converts a folder of files as the panel does until
// it is killed (SIGKILL) while a long file is being written. No output
// appears under its final name unless it is whole, and the next run, in a
// new process over the same list, converts what was left.
#include "engine/batch/TVirtualTask.h"
#include "engine/batch/tests/BatchTestTools.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "model/document/TWaveFactory.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/file/TAudioFileLog.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {

const char kConvertUntilKilled[] = "SONMIRA_BATCH_UNTIL_KILLED";

// The sources and the output folder, as the parent hands them to the child.
struct TBatchFolders
{
  QString sources;
  QString output;
};

TBatchFolders FoldersOfChild()
{
  const QStringList parts = qEnvironmentVariable(kConvertUntilKilled).split('\n');
  return {parts.value(0), parts.value(1)};
}

// Converts every file of the sources into the output folder to FLAC, as the
// panel's Start does; true once the run has ended with every task done.
bool ConvertFolder(const TBatchFolders& folders)
{
  InstallBatchFormats();
  TWaveFactory factory;
  TDocManager::Instance().RegisterFactory(&factory);
  TConversionSupplier supplier;
  TTaskListModel list{nullptr, supplier};
  TBatchConversionTaskManager manager{nullptr, supplier, list};
  supplier.folder = TFileName(folders.output + "/");
  supplier.manager = &manager;
  supplier.list = &list;
  TAudioFileFormatConfig flac;
  flac.ResetToType(kFileTypeFlac);
  flac.RefreshFormatInfo();
  manager.SetFormat(flac);
  manager.InitTaskManager();
  list.AddFolder(TFileName(folders.sources + "/"), false, QString());
  manager.StartPauseContinue();
  const bool ended = WaitUntil([&] { return manager.State() == ETaskManagerState::kIdle; }, 600000);
  const bool done = ended && list.TaskCount() > 0 && list.CountOf(ETaskStatus::kDone) == list.TaskCount();
  TDocManager::Instance().UnregisterFactory(&factory);
  TAudioFile::DeletePendingAudioFiles();
  DeleteFioFormats();
  return done;
}

QStringList Entries(const QString& folder)
{
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The files being written: the conversions run side by side, so there may
// be several.
QStringList TemporariesIn(const QString& folder)
{
  QStringList temporaries;
  for (const QString& name : Entries(folder))
    if (IsProgramTemporaryName(TFileName(folder + "/" + name)))
      temporaries.append(name);
  return temporaries;
}

// Runs the child; kills it once `killWhen` holds of the output folder (never
// when it is empty). Answers the child's exit status and its output.
QProcess::ExitStatus RunChild(const TBatchFolders& folders, QByteArray& log,
                              const std::function<bool()>& killWhen = {})
{
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kConvertUntilKilled, folders.sources + "\n" + folders.output);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KilledBatch.ChildConverts"});
  if (!child.waitForStarted(10000))
    return QProcess::CrashExit;
  for (QDeadlineTimer deadline(600000); !deadline.hasExpired() && child.state() == QProcess::Running;) {
    child.waitForReadyRead(5);
    log += child.readAll();
    if (killWhen && killWhen()) {
      child.kill(); // SIGKILL: nothing of the program runs after it
      break;
    }
  }
  child.waitForFinished(10000);
  log += child.readAll();
  return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? QProcess::NormalExit
                                                                             : QProcess::CrashExit;
}

} // namespace

TEST(KilledBatch, ChildConverts)
{
  if (qEnvironmentVariableIsEmpty(kConvertUntilKilled))
    GTEST_SKIP() << "run only as the child of the killed-batch test";
  EXPECT_TRUE(ConvertFolder(FoldersOfChild()));
}

TEST(KilledBatch, NoPartialOutputUnderAFinalNameAndTheNextRunConvertsTheRest)
{
  if (!qEnvironmentVariableIsEmpty(kConvertUntilKilled))
    GTEST_SKIP() << "the child's own run";
  if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
    GTEST_SKIP() << "sox makes and judges the files";
  const TBatchFolders folders{TTestEnvironment::NewFolder("killed-batch-sources"),
                              TTestEnvironment::NewFolder("killed-batch-output")};
  // The list converts in the order of the names: three short files, one
  // long enough to be killed while it is written, three more.
  const QStringList names{"1 short", "2 short", "3 short", "4 long", "5 short", "6 short", "7 short"};
  for (const QString& name : names) {
    const bool isLong = name.endsWith("long");
    const QString made =
        Sox("sox", {"-n", "-r", "48000", "-c", "2", "-b", "24", folders.sources + "/" + name + ".wav",
                    "synth", isLong ? "120" : "0.3", "sine", "440", "sine", "661", "gain", "-3"});
    ASSERT_FALSE(made.startsWith("error")) << made.toStdString();
  }

  QByteArray log;
  const QString longOutput = folders.output + "/4 long.flac";
  ASSERT_EQ(RunChild(folders, log,
                     [&] {
                       return !TemporariesIn(folders.output).isEmpty() &&
                              QFileInfo::exists(folders.output + "/3 short.flac");
                     }),
            QProcess::CrashExit)
      << log.constData();
  const QStringList leftovers = TemporariesIn(folders.output);
  EXPECT_FALSE(leftovers.isEmpty()) << "the long file was being written under a temporary name";
  EXPECT_FALSE(QFileInfo::exists(longOutput)) << "no half file under the output's name";
  // What has a final name is whole: the sources' samples, every one.
  for (const QString& name : Entries(folders.output)) {
    if (leftovers.contains(name))
      continue;
    SCOPED_TRACE(name.toStdString());
    const QString title = QFileInfo(name).completeBaseName();
    ASSERT_TRUE(names.contains(title));
    EXPECT_TRUE(Samples(folders.output + "/" + name) == Samples(folders.sources + "/" + title + ".wav"));
  }

  // The next run, in a new process over the same folder, converts the rest
  // (the whole outputs are replaced, as the overwrite question allows).
  log.clear();
  ASSERT_EQ(RunChild(folders, log), QProcess::NormalExit) << log.constData();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString output = folders.output + "/" + name + ".flac";
    ASSERT_TRUE(QFileInfo::exists(output));
    EXPECT_TRUE(Samples(output) == Samples(folders.sources + "/" + name + ".wav"));
  }
}
