// The built program, started as the README's run command starts it, opens
// the file named on its command line and shows it in the edit area.
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cmath>

namespace {

// A one-channel 16-bit WAVE file of a short sine.
void WriteSineWave(const QString& path, int rate, int frames)
{
  QByteArray samples;
  QDataStream data(&samples, QIODevice::WriteOnly);
  data.setByteOrder(QDataStream::LittleEndian);
  for (int i = 0; i < frames; ++i)
    data << qint16(std::lround(8000 * std::sin(2 * M_PI * 440 * i / rate)));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QDataStream out(&file);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples.size());
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
      << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(samples.size());
  out.writeRawData(samples.constData(), samples.size());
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
