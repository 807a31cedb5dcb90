// At rest the program's threads wait for work: after a playback has ended,
// with a file open and with a montage open, no thread of the program wakes
// more than a few times a second. Counted in each thread's context
// switches over stretches of the program's own event loop, not in
// processor time, which a loaded machine would change; a timer or a wait
// that wakes a thread for good fails every stretch.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/TQuiloEngine.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <map>
#include <string>

using namespace TRunningProgram;

namespace {

// Under five wake-ups a second is idle.
constexpr double kIdleWakeUpsPerSecond = 5;
constexpr int kStretchMs = 2000;
constexpr int kStretches = 8;

struct TThreadSwitches
{
  QString name;
  long long switches = 0;
};

long long StatusField(const QByteArray& status, const QByteArray& key)
{
  const int at = status.indexOf("\n" + key);
  return at < 0 ? 0 : status.mid(at + key.size() + 1).trimmed().split('\n').first().toLongLong();
}

// The context switches of every thread of the process so far, by id.
std::map<QString, TThreadSwitches> ThreadSwitches()
{
  std::map<QString, TThreadSwitches> threads;
  const QString self = QStringLiteral("/proc/self/task/");
  for (const QString& task : QDir(self).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(self + task + "/comm"), status(self + task + "/status");
    if (!name.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
      continue;
    const QByteArray text = status.readAll();
    threads[task] = {QString::fromUtf8(name.readAll().trimmed()),
                     StatusField(text, "voluntary_ctxt_switches:") +
                         StatusField(text, "nonvoluntary_ctxt_switches:")};
  }
  return threads;
}

// The threads that woke at least as often as idle allows over one stretch
// of the program's own event loop (one timer of ours ends it), with their
// rates; the threads that did not live through it are left out.
std::string ThreadsAwakeOverAStretch()
{
  const std::map<QString, TThreadSwitches> before = ThreadSwitches();
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer::singleShot(kStretchMs, &loop, &QEventLoop::quit);
  loop.exec();
  const double seconds = double(clock.elapsed()) / 1000;
  std::string awake;
  for (const auto& [task, after] : ThreadSwitches()) {
    const auto was = before.find(task);
    if (was == before.end())
      continue;
    const double perSecond = double(after.switches - was->second.switches) / seconds;
    if (perSecond >= kIdleWakeUpsPerSecond)
      awake += " \"" + after.name.toStdString() + "\" (" + task.toStdString() + ") " +
               std::to_string(perSecond) + "/s;";
  }
  return awake;
}

// What the program does once it has settled: some stretch of its event
// loop, within a bound, finds every thread at rest. A timer or a wait that
// wakes a thread for good fails every stretch.
void ExpectEveryThreadToComeToRest(const char* state)
{
  std::string awake;
  for (int stretch = 0; stretch < kStretches; ++stretch) {
    awake = ThreadsAwakeOverAStretch();
    if (awake.empty())
      return;
  }
  ADD_FAILURE() << state << ": threads that woke " << kIdleWakeUpsPerSecond
                << " times a second or more in every stretch:" << awake;
}

// A started device calls the program every buffer, whatever plays: the
// device that playback started rests once its streams have.
bool TheDeviceRests()
{
  return RunUntil([] { return !QuiloEngine() || !QuiloEngine()->m_started.load(); }, 30);
}

} // namespace

TEST(IdleWakeUps, NoThreadWakesAfterAPlaybackHasEnded)
{
  ShowMainWindowAt(QSize(1400, 900));
  SimulatedOutputRecording();
  const QString path = NewFolder("idle-after-playback") + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 0.5));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  PressKeys(QKeySequence(Qt::Key_Space));
  ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "the file plays";
  ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 20)) << "and ends by itself";
  EXPECT_TRUE(TheDeviceRests()) << "the device still runs for a playback that has ended";
  ExpectEveryThreadToComeToRest("after a playback, with the file open");
  CloseAllDocuments();
}

TEST(IdleWakeUps, NoThreadWakesWithAMontageOpen)
{
  ShowMainWindowAt(QSize(1400, 900));
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(RunUntil([] { return ActiveMontageView() != nullptr; }));
  ASSERT_TRUE(TheDeviceRests());
  ExpectEveryThreadToComeToRest("with a montage open");
  // What the display shows after the blinks, each of which repainted only
  // the cursor's columns: the screen's own pixels, not a fresh rendering.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(QGuiApplication::primaryScreen()
                  ->grabWindow(MainWindow().winId())
                  .save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/montage-at-rest.png")));
  CloseMontageWithoutSaving();
}
