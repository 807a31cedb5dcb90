// Second starts of the program: a --oneShot run cleans up after crashed
// runs as it starts, and must leave the files that the running program is
// writing alone; a command line of many files opens those that exist, names
// the missing ones in one message, and ends on a signal at any time.
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"
#include "model/file/TAudioFileLog.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    SettleEvents();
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

// A start removes the temporary file that a settings write killed in the
// middle left in the settings folder; the one that a running program is
// writing at that moment (it holds its file locked until the file has its
// name, as every safe write does) stays.
TEST(SecondStart, AStartRemovesWhatAKilledSettingsWriteLeftAndKeepsWhatARunningOneWrites)
{
  const QString preferences = TAppSettings::GetRootPath(TAppSettings::kActive) + "Preferences/";
  ASSERT_TRUE(QDir().mkpath(preferences));
  const QString killed = preferences + ".sonmira-killedwrite.tmp";
  const QString running = preferences + ".sonmira-runningwrite.tmp";
  ASSERT_TRUE(TTestEnvironment::WriteFile(killed, "half of General.dat"));
  ASSERT_TRUE(TTestEnvironment::WriteFile(running, "half of a write going on"));
  const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  QProcess second;
  second.setProcessChannelMode(QProcess::MergedChannels);
  second.start(TTestEnvironment::ExecutableFolder() + "/sonmira", {"--oneShot"});
  ASSERT_TRUE(second.waitForStarted(10000));
  QByteArray log;
  const auto cleaned = [&log] { return log.contains("< InitAudioFileLog"); };
  for (QDeadlineTimer deadline(90000);
       !cleaned() && !deadline.hasExpired() && second.state() == QProcess::Running;) {
    second.waitForReadyRead(200);
    log += second.readAll();
    SettleEvents();
  }
  EXPECT_TRUE(cleaned()) << log.constData();
  EXPECT_FALSE(QFileInfo::exists(killed)) << "what the killed write left stays";
  EXPECT_TRUE(QFileInfo::exists(running)) << "the start took the file of a write going on";
  second.terminate();
  EXPECT_TRUE(second.waitForFinished(60000));
  ::close(held);
  QFile::remove(running);
}

// After "--" the names of the switches are files too; two thousand missing
// names give one message that lists them, not a box per name, and the
// signal of a session's end closes it and ends the program.
TEST(SecondStart, ACommandLineNamesTheMissingFilesInOneMessageAndEndsOnASignalWhileItShows)
{
  const QString folder = NewFolder("second-start-names");
  QStringList arguments = {"--oneShot", "--", "sxex", "--oneShot"};
  for (int i = 0; i < 2000; ++i)
    arguments << QStringLiteral("missing-%1.wav").arg(i);

  QProcess second;
  second.setProcessChannelMode(QProcess::MergedChannels);
  second.setWorkingDirectory(folder);
  second.start(TTestEnvironment::ExecutableFolder() + "/sonmira", arguments);
  ASSERT_TRUE(second.waitForStarted(10000));
  QByteArray log;
  const auto told = [&log] { return log.contains("These 2002 files do not exist"); };
  for (QDeadlineTimer deadline(90000);
       !told() && !deadline.hasExpired() && second.state() == QProcess::Running;) {
    second.waitForReadyRead(200);
    log += second.readAll();
  }
  ASSERT_TRUE(told()) << log.right(4000).constData();
  // The names the message lists may come after its first line.
  const auto named = [&] {
    for (const char* name : {"sxex", "--oneShot"})
      if (!log.contains((folder + "/" + name + "\"").toUtf8()))
        return false;
    return true;
  };
  for (QDeadlineTimer deadline(20000);
       !named() && !deadline.hasExpired() && second.state() == QProcess::Running;) {
    second.waitForReadyRead(200);
    log += second.readAll();
  }
  for (const char* name : {"sxex", "--oneShot"})
    EXPECT_TRUE(log.contains((folder + "/" + name + "\"").toUtf8())) << name << " is a file after \"--\"";
  EXPECT_EQ(log.count("do not exist"), 1) << "one message for the missing files";
  EXPECT_FALSE(log.contains("does not exist")) << "no box of its own for a missing file";

  // While the message is up, the signal ends the program.
  second.terminate();
  EXPECT_TRUE(second.waitForFinished(30000)) << "the program did not end on the signal";
  log += second.readAll();
  EXPECT_EQ(log.count("do not exist"), 1) << log.right(2000).constData();
}
