// The built program on a virtual X display: it opens the file named on its
// command line, paints its waveform and takes the pictures of its window
// and of the backstage Open page, which stay in the build tree for a person
// to look at.
#include "foundation/testkit/TTestEnvironment.h"
#include "model/formats/tests/WaveFixtures.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

#include <cmath>

namespace {

// A stereo 16-bit WAVE file: a steady tone on the left, a rising one on the right.
void WriteStereoTones(const QString& path, int rate, int seconds)
{
  QByteArray samples;
  QDataStream data(&samples, QIODevice::WriteOnly);
  data.setByteOrder(QDataStream::LittleEndian);
  const int frames = rate * seconds;
  for (int i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    data << qint16(std::lround(12000 * std::sin(2 * M_PI * 440 * t)))
         << qint16(std::lround(9000 * std::sin(2 * M_PI * 660 * t) * i / frames));
  }
  ASSERT_TRUE(TTestEnvironment::WriteFile(
      path, WaveFile(RawChunk("fmt ", FmtPayload(1, 2, quint32(rate), 16)) + RawChunk("data", samples))));
}

// Enough colours that the picture is more than an empty frame.
int CountColours(const QImage& image)
{
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4)
      colours.insert(image.pixel(x, y));
  return colours.size();
}

const char* const kPictures[] = {"main-window.png", "backstage-open.png", "backstage-recent.png"};

} // namespace

TEST(ScreenshotRun, ShowsTheFileAndTheBackstageOpenPageOnAVirtualDisplay)
{
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_SKIP() << "needs an X display (tools/test runs this test through xvfb-run)";
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  // Only this run's pictures go: the folder keeps the other suites' ones.
  for (const char* name : kPictures)
    QFile::remove(pictures + "/" + name);
  const QString wave = TTestEnvironment::NewFolder("screenshots") + "/tones.wav";
  WriteStereoTones(wave, 44100, 3);

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM"); // the X display, not offscreen
  environment.insert("SONMIRA_SCREENSHOTS", pictures);
  // No session bus and no OpenGL on the virtual display.
  environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  environment.insert("QT_XCB_GL_INTEGRATION", "none");
  // The X keyboard library hands strndup strings without an end inside the
  // length, which strict string checks take for an overflow; leaks are
  // still looked for.
  environment.insert("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(TTestEnvironment::ExecutableFolder() + "/sonmira", {"--oneShot", wave});
  ASSERT_TRUE(program.waitForStarted(10000));

  // The program reports each step; it ends by itself after the last one.
  QByteArray log;
  for (QDeadlineTimer deadline(120000); program.state() == QProcess::Running && !deadline.hasExpired();) {
    program.waitForReadyRead(500);
    log += program.readAll();
  }
  if (program.state() == QProcess::Running) {
    program.kill();
    program.waitForFinished(10000);
  }
  log += program.readAll();
  const int painted = log.indexOf("Painted the waveform of tones");
  ASSERT_GE(painted, 0) << log.constData();
  EXPECT_GT(log.indexOf("Saved screenshot " + QFile::encodeName(pictures) + "/main-window.png"), painted)
      << log.constData();
  EXPECT_TRUE(log.contains("The main button shows the backstage view")) << log.constData();
  EXPECT_TRUE(log.contains("Screenshots done")) << log.constData();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << log.constData();

  for (const char* name : kPictures) {
    const QImage image(pictures + "/" + name);
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_GE(image.width(), 800) << name;
    EXPECT_GE(image.height(), 600) << name;
    EXPECT_GT(CountColours(image), 20) << name;
  }
}
