// The program started as a new user starts it, on a display of its own with
// a window manager: a virtual screen of 1600x1000, openbox, fresh settings.
// Its first window lies inside the screen, title bar included; the start
// prints none of the warnings that mean a fault; and when its X server goes
// away the program ends without corrupting its memory.
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

using namespace TRunningProgram;

namespace {

const QSize kScreen(1600, 1000);

// The output of a tool run on the display; empty when it fails.
QString RunOnDisplay(const QString& display, const QString& tool, const QStringList& arguments)
{
  QProcess process;
  process.start(tool, QStringList{"-display", display} + arguments);
  if (!process.waitForFinished(10000) || process.exitCode() != 0)
    return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A virtual X server and a window manager on it, gone with this object.
class TOwnDisplay
{
public:
  bool Start()
  {
    m_server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                            QStringLiteral("%1x%2x24").arg(kScreen.width()).arg(kScreen.height())});
    if (!m_server.waitForStarted(10000))
      return false;
    QByteArray number;
    for (QDeadlineTimer deadline(20000); !number.contains('\n') && !deadline.hasExpired();)
      if (m_server.waitForReadyRead(200))
        number += m_server.readAllStandardOutput();
    if (!number.contains('\n'))
      return false;
    m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_name);
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start("openbox", {"--sm-disable"});
    if (!m_windowManager.waitForStarted(10000))
      return false;
    // The manager has taken the screen once it names itself on the root window.
    for (QDeadlineTimer deadline(20000); !deadline.hasExpired(); RunFor(100))
      if (RunOnDisplay(m_name, "xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
        return true;
    return false;
  }
  void StopServer()
  {
    m_windowManager.kill();
    m_windowManager.waitForFinished(5000);
    m_server.terminate();
    m_server.waitForFinished(10000);
  }
  ~TOwnDisplay() { StopServer(); }
  const QString& Name() const { return m_name; }

private:
  QProcess m_server;
  QProcess m_windowManager;
  QString m_name;
};

// The program's main window on the display as the window manager frames it:
// the client's place on the screen grown by the frame's extents; empty
// until it is mapped and framed.
QRect FramedMainWindow(const QString& display)
{
  // Lines of the tree: 0x1234 "Title": ("res" "class")  WxH+x+y  +X+Y
  static const QRegularExpression line(
      R"re((0x[0-9a-f]+) "([^"]*)": \("sonmira"[^)]*\)\s+(\d+)x(\d+)[+-]\d+[+-]\d+\s+\+(-?\d+)\+(-?\d+))re");
  QRect client;
  QString id;
  auto matches = line.globalMatch(RunOnDisplay(display, "xwininfo", {"-root", "-tree"}));
  while (matches.hasNext()) {
    const QRegularExpressionMatch m = matches.next();
    const QRect rect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(),
                     m.captured(4).toInt());
    if (m.captured(2).contains("Sonmira") &&
        rect.width() * rect.height() > client.width() * client.height()) {
      client = rect;
      id = m.captured(1);
    }
  }
  if (id.isEmpty())
    return {};
  // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
  static const QRegularExpression extents(R"re(= (\d+), (\d+), (\d+), (\d+))re");
  const QRegularExpressionMatch e =
      extents.match(RunOnDisplay(display, "xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
  if (!e.hasMatch())
    return {};
  return client.adjusted(-e.captured(1).toInt(), -e.captured(3).toInt(), e.captured(2).toInt(),
                         e.captured(4).toInt());
}

// The environment of the program started over the root's settings on the
// display, with the X platform and no session bus; what Qt's X platform
// loads for OpenGL is the program's own choice.
QProcessEnvironment EnvironmentOnDisplay(const QString& root, const TOwnDisplay& display)
{
  QProcessEnvironment environment = EnvironmentOfRoot(root);
  environment.insert("DISPLAY", display.Name());
  environment.remove("QT_QPA_PLATFORM");
  environment.remove("QT_XCB_GL_INTEGRATION");
  environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  return environment;
}

// The warnings that mean a fault of the program, in its output.
QStringList FaultWarnings(const QString& output)
{
  QStringList found;
  for (const char* warning : {"Command defined twice", "does not contain a '[*]' placeholder",
                              "Command slot reports no state", "double free", "AddressSanitizer"})
    if (output.contains(QLatin1String(warning)))
      found << warning;
  return found;
}

} // namespace

TEST(OwnDisplay, TheFirstWindowFitsTheScreenWithItsTitleBarAndTheProgramEndsCleanlyWithItsServer)
{
  for (const char* tool : {"Xvfb", "openbox", "xwininfo", "xprop"})
    ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is missing (tools/setup)";
  TOwnDisplay display;
  ASSERT_TRUE(display.Start()) << "no display with a window manager";

  const QString root = NewFolder("own-display-first-start");
  const QString wave = root + "/take.wav";
  ASSERT_TRUE(MakeToneFile(wave, 2, "-b 16 -e signed-integer", 1.0));
  QProcess program;
  program.setProcessEnvironment(EnvironmentOnDisplay(root, display));
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(TTestEnvironment::ExecutableFolder() + "/sonmira", {"--oneShot", wave});
  ASSERT_TRUE(program.waitForStarted(10000));
  QString output;
  const auto runFor = [&](int milliseconds) {
    program.waitForReadyRead(milliseconds);
    output += QString::fromLocal8Bit(program.readAll());
  };

  // Framed, and settled where the program puts it once it knows the frame.
  QRect frame;
  for (QDeadlineTimer deadline(90000); !deadline.hasExpired() && program.state() == QProcess::Running;
       runFor(200))
    if (output.contains("Shown in a file tab") && !(frame = FramedMainWindow(display.Name())).isEmpty())
      break;
  ASSERT_FALSE(frame.isEmpty()) << "no framed main window\n" << output.toStdString();
  // The program fits the window once the window manager has told it the
  // frame, which a loaded machine does late.
  for (QDeadlineTimer settle(20000); !settle.hasExpired() && !QRect(QPoint(0, 0), kScreen).contains(frame);
       runFor(200))
    frame = FramedMainWindow(display.Name());
  EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(frame))
      << "the framed window lies at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
      << frame.height() << " on a screen of " << kScreen.width() << "x" << kScreen.height();
  // It still takes most of the screen.
  EXPECT_GE(frame.height(), kScreen.height() * 9 / 10);
  EXPECT_GE(frame.width(), kScreen.width() * 9 / 10);
  // It loaded no OpenGL driver, which it does not draw with (with a
  // software renderer the driver and its compiler library took a quarter of
  // the start to the first waveform).
  QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  QStringList drivers;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("_dri.so") || line.contains("libGLX_") || line.contains("glx-integration"))
      drivers << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
  drivers.removeDuplicates();
  EXPECT_TRUE(drivers.isEmpty()) << drivers.join('\n').toStdString();

  // The X server goes away under the running program.
  display.StopServer();
  EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end without its display";
  output += QString::fromLocal8Bit(program.readAll());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_TRUE(FaultWarnings(output).isEmpty()) << FaultWarnings(output).join(", ").toStdString() << "\n"
                                               << output.toStdString();
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished(10000);
  }
}

// A termination signal while a question box shows ends the program: the box
// closes with every event loop, the shutdown runs to its end and the
// process exits, without the box waiting for a user who is gone.
TEST(OwnDisplay, ATerminationSignalWhileAQuestionBoxShowsEndsTheProgram)
{
  TOwnDisplay display;
  ASSERT_TRUE(display.Start()) << "no display with a window manager";
  const QString root = NewFolder("own-display-signal-with-box");
  // Bytes that no format recognises: the program asks how to read them.
  const QString samples = root + "/samples.wav";
  {
    QFile file(samples);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray bytes(4000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
      bytes[i] = char((i * 37) % 251);
    file.write(bytes);
  }
  QProcess program;
  program.setProcessEnvironment(EnvironmentOnDisplay(root, display));
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(TTestEnvironment::ExecutableFolder() + "/sonmira", {samples});
  ASSERT_TRUE(program.waitForStarted(10000));
  QString output;
  bool asked = false;
  for (QDeadlineTimer deadline(90000); !deadline.hasExpired() && program.state() == QProcess::Running;) {
    program.waitForReadyRead(200);
    output += QString::fromLocal8Bit(program.readAll());
    if ((asked =
             RunOnDisplay(display.Name(), "xwininfo", {"-root", "-tree"}).contains("Special File Format")))
      break;
  }
  ASSERT_TRUE(asked) << "no question box\n" << output.toStdString();
  program.terminate();
  EXPECT_TRUE(program.waitForFinished(30000)) << "the program hangs with its box open";
  output += QString::fromLocal8Bit(program.readAll());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_TRUE(output.contains("Before quitting main")) << output.toStdString();
  EXPECT_TRUE(FaultWarnings(output).isEmpty()) << FaultWarnings(output).join(", ").toStdString() << "\n"
                                               << output.toStdString();
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished(10000);
  }
}
