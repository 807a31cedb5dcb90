// The built program, started as the README's run command starts it, opens
// the file named on its command line and shows it in the edit area.
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cmath>

namespace {

// A one-channel 16-bit WAVE file of a short sine.
void WriteSineWave(const QString& path, int rate, int frames)
{
  ASSERT_TRUE(
      TWaveFileBuilder()
          .Channels(1)
          .Rate(rate)
          .Samples(frames, [rate](int frame,
                                  int) { return 8000.0 / 32767 * std::sin(2 * M_PI * 440 * frame / rate); })
          .WriteTo(path));
}

} // namespace

TEST(RunProgram, OpensTheFileOnItsCommandLineInATabOfTheEditArea)
{
  const QString folder = TTestEnvironment::NewFolder("run-program");
  const QString wave = folder + "/take one.wav";
  WriteSineWave(wave, 44100, 4410);

  QProcess program;
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(TTestEnvironment::ExecutableFolder() + "/sonmira", {"--oneShot", wave});
  ASSERT_TRUE(program.waitForStarted(10000));
  QByteArray log;
  const auto shown = [&log] { return log.contains("Shown in a file tab"); };
  for (QDeadlineTimer deadline(90000);
       !shown() && !deadline.hasExpired() && program.state() == QProcess::Running;) {
    program.waitForReadyRead(500);
    log += program.readAll();
  }
  EXPECT_TRUE(log.contains("Opened Wave " + QFile::encodeName(wave))) << log.constData();
  EXPECT_TRUE(shown()) << log.constData();

  // A termination signal ends it in order, every document closed.
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(60000));
  log += program.readAll();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << log.constData();
}
