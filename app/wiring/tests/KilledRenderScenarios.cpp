// A rendering that the program was killed in the middle of. The killed
// program is this suite itself, run again as a child with only the first
// scenario below, which starts a long rendering as the Render tab does and
// waits to be killed once the output is being written. Nothing appears
// under the output's name, and the next start of the program, in the
// killed one's settings, deletes what the rendering had written.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/render/RenderStart.h"
#include "engine/render/TRenderOptions.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFileLog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <cstdio>

using namespace TRunningProgram;

namespace {

const char kRenderUntilKilled[] = "SONMIRA_RENDER_UNTIL_KILLED";

// What the killed child tells once its rendering writes.
struct TKilledRender
{
  QString root;      // the child's settings root
  QString final;     // the name the rendering would have written
  QString temporary; // the file it was writing
};

bool RenderAndKill(TKilledRender& render, QByteArray& log)
{
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kRenderUntilKilled, "1");
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=KilledRender.ChildRendersUntilKilled"});
  if (!child.waitForStarted(10000))
    return false;
  for (QDeadlineTimer deadline(300000);
       render.temporary.isEmpty() && !deadline.hasExpired() && child.state() == QProcess::Running;) {
    child.waitForReadyRead(200);
    log += child.readAll();
    for (const QByteArray& line : log.split('\n')) {
      if (line.startsWith("render-root "))
        render.root = QString::fromLocal8Bit(line.mid(12));
      if (line.startsWith("render-final "))
        render.final = QString::fromLocal8Bit(line.mid(13));
      if (line.startsWith("render-temporary "))
        render.temporary = QString::fromLocal8Bit(line.mid(17));
    }
  }
  if (render.temporary.isEmpty())
    return false;
  child.kill(); // SIGKILL: nothing of the program runs after it
  child.waitForFinished(10000);
  log += child.readAll();
  return child.exitStatus() == QProcess::CrashExit;
}

} // namespace

TEST(KilledRender, ChildRendersUntilKilled)
{
  if (qEnvironmentVariableIsEmpty(kRenderUntilKilled))
    GTEST_SKIP() << "run only as the child of the killed-rendering scenario";
  ShowMainWindowAt({1600, 1000});
  std::printf("render-root %s\n", qPrintable(TTestEnvironment::Root()));
  std::fflush(stdout);
  const QString source = NewFolder(QStringLiteral("killed-render")) + "/long.wav";
  // Long enough that the rendering is still writing when it is killed.
  ASSERT_TRUE(MakeToneFile(source, 2, QStringLiteral("-b 16 -e signed-integer"), 120));
  TWave* wave = OpenFiles({source});
  ASSERT_TRUE(wave);
  // A long file is busy for a while after it opens (its peaks are built):
  // the rendering waits, as a user would, rather than being refused.
  ASSERT_TRUE(RunUntil([&] { return !wave->IsBeingProcessed(); }, 120));
  // Started as the Render tab's Start starts it, without the tab's menus:
  // the child shares the display with the suite and its other windows.
  const QString output = NewFolder(QStringLiteral("killed-render-output"));
  TAudioFileFormatConfig flac;
  flac.ResetToType(kFileTypeFlac);
  flac.RefreshFormatInfo();
  flac.SetKeepBits(false);
  flac.SetBits(16);
  TRenderOptions options;
  static_cast<TAudioFileFormatSet&>(options) = TAudioFileFormatSet(flac);
  options.scope = kRenderWhole;
  options.useSpecifiedFile = true;
  options.fileTitle = QStringLiteral("mastered");
  options.folder = TFileName(output);
  TRenderRequest request;
  TResult<TRenderJob> job = PrepareAudioFileRender(request, *wave, options);
  ASSERT_TRUE(job) << qPrintable(job ? QString() : job.Error().text);
  ASSERT_TRUE(LaunchRenderQueue(job.Value()));
  QString temporary;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const QFileInfo& file : QDir(output).entryInfoList(QDir::Files | QDir::Hidden))
          if (IsProgramTemporaryName(TFileName(file.filePath())))
            temporary = file.filePath();
        return !temporary.isEmpty();
      },
      60));
  std::printf("render-final %s\nrender-temporary %s\n", qPrintable(output + "/mastered.flac"),
              qPrintable(temporary));
  std::fflush(stdout);
  RunUntil([] { return false; }, 600); // until the parent kills this process
}

TEST(KilledRender, NothingAppearsUnderTheOutputNameAndTheNextStartDeletesTheLeftover)
{
  if (!qEnvironmentVariableIsEmpty(kRenderUntilKilled))
    GTEST_SKIP() << "the child's own run";
  TKilledRender render;
  QByteArray log;
  const auto removeChildRoot = qScopeGuard([&] {
    if (render.root.startsWith("/tmp/sonmira-test-"))
      QDir(render.root).removeRecursively();
  });
  ASSERT_TRUE(RenderAndKill(render, log)) << log.constData();
  EXPECT_FALSE(QFileInfo::exists(render.final)) << "no half file under the output's name";
  ASSERT_TRUE(QFileInfo::exists(render.temporary)) << "the killed rendering left its file";

  // The next start of the program, in the killed one's settings.
  QProcess next;
  next.setProcessEnvironment(EnvironmentOfRoot(render.root));
  next.setProcessChannelMode(QProcess::MergedChannels);
  next.start(TTestEnvironment::ExecutableFolder() + "/sonmira", QStringList());
  ASSERT_TRUE(next.waitForStarted(10000));
  QByteArray nextLog;
  for (QDeadlineTimer deadline(90000);
       QFileInfo::exists(render.temporary) && !deadline.hasExpired() && next.state() == QProcess::Running;) {
    next.waitForReadyRead(200);
    nextLog += next.readAll();
  }
  next.kill();
  next.waitForFinished(10000);
  EXPECT_FALSE(QFileInfo::exists(render.temporary)) << "the leftover is gone\n" << nextLog.constData();
  EXPECT_FALSE(QFileInfo::exists(render.final));
}
