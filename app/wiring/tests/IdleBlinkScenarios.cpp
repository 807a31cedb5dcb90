// At rest with a file open, the edit cursor's blink is the program's only
// paint. A paint that waits for the display's answer wakes the main thread
// and Qt's thread that reads the display each time; one that does not
// costs nothing beyond the blink's timer. Counted in the reader's wake-ups,
// not in seconds, so that a loaded machine cannot hide them.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/waveview/TWaveView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

using namespace TRunningProgram;

namespace {

// The times a thread of this process has given up the processor to wait.
long long WaitsOfThread(const QString& task)
{
  QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray text = status.readAll();
  const QByteArray key("\nvoluntary_ctxt_switches:");
  const int at = text.indexOf(key);
  if (at < 0)
    return -1;
  return text.mid(at + key.size()).trimmed().split('\n').first().toLongLong();
}

// Qt's thread that reads what the display sends; empty when there is none.
QString DisplayReaderThread()
{
  for (const QString& task :
       QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "QXcbEventQueue")
      return task;
  }
  return QString();
}

} // namespace

TEST(IdleCost, ACursorBlinkPaintsWithoutWaitingForTheDisplay)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "the display's round trips exist only on X11";
  ShowMainWindowAt({1600, 1000});
  const QString path = NewFolder("idle-blink") + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
  ASSERT_TRUE(OpenFiles({path}));
  TWaveView* view = ActiveWaveView();
  ASSERT_TRUE(view);
  RunFor(500);

  // Each blink painted and handed to the display, then a pause as between
  // two blinks, in which an answer the paint asked for arrives.
  const QString reader = DisplayReaderThread();
  ASSERT_FALSE(reader.isEmpty());
  constexpr int kBlinks = 20;
  const long long before = WaitsOfThread(reader);
  ASSERT_GE(before, 0);
  for (int i = 0; i < kBlinks; ++i) {
    view->BlinkCursor(true);
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
  // Only the display's answers wake the reader: none is asked for. (Other
  // news from the display, a focus change, may come meanwhile.)
  const long long wakeUps = WaitsOfThread(reader) - before;
  EXPECT_LE(wakeUps, kBlinks / 4) << "the display's reader woke " << wakeUps << " times in " << kBlinks
                                  << " blinks";
  CloseAllDocuments();
}
