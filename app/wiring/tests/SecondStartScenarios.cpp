// A second start of the program while this one saves: a --oneShot run
// cleans up after crashed runs as it starts, and must leave the file that
// the running save is writing alone.
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/TAudioFileLog.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace TRunningProgram;

TEST(SecondStart, AOneShotStartDuringASaveLeavesTheFileTheSaveWrites)
{
  const QString folder = NewFolder("second-start");
  const QString wave = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(wave, 2, "-b 16 -e signed-integer", 0.2));
  // A save's first step: its new file's temporary name beside the
  // destination, registered with this program's audio-file log.
  const TFileName writing = NewSaveTemporaryName(TFileName(folder + "/"));
  ASSERT_TRUE(QFileInfo::exists(writing.qString()));

  QProcess second;
  second.setProcessChannelMode(QProcess::MergedChannels);
  second.start(TTestEnvironment::ExecutableFolder() + "/sonmira", {"--oneShot", wave});
  ASSERT_TRUE(second.waitForStarted(10000));
  QByteArray log;
  const auto shown = [&log] { return log.contains("Shown in a file tab"); };
  for (QDeadlineTimer deadline(90000);
       !shown() && !deadline.hasExpired() && second.state() == QProcess::Running;) {
    second.waitForReadyRead(200);
    log += second.readAll();
    RunFor(10);
  }
  EXPECT_TRUE(shown()) << log.constData();
  EXPECT_TRUE(QFileInfo::exists(writing.qString())) << "the second start deleted the running save's file";
  second.terminate();
  EXPECT_TRUE(second.waitForFinished(60000));
  EXPECT_TRUE(QFileInfo::exists(writing.qString()))
      << "the second start's exit deleted the running save's file";

  // The save ends: its temporary file goes and leaves the log.
  UnlogFile(writing, true);
  QFile::remove(writing.qString());
}
