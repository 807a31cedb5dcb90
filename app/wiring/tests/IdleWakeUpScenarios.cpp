// At rest the program's threads wait for work: after a playback has ended,
// with a file open and with a montage open, no thread of the program wakes
// more than a few times a second. Counted in each thread's context
// switches over stretches of the program's own event loop, not in
// processor time, which a loaded machine would change; a timer or a wait
// that wakes a thread for good fails every stretch.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/meters/TAudioMeterManager.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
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

// Counts the timer events of the main thread by receiver over a stretch,
// to name what keeps a thread awake when one does.
class TTimerCensus : public QObject
{
public:
  TTimerCensus() { qApp->installEventFilter(this); }
  ~TTimerCensus() override { qApp->removeEventFilter(this); }
  std::string Describe() const
  {
    std::vector<std::pair<int, QString>> counts;
    for (const auto& [receiver, count] : m_counts)
      counts.emplace_back(count, receiver);
    std::sort(counts.rbegin(), counts.rend());
    std::string text;
    for (std::size_t i = 0; i < counts.size() && i < 6; ++i)
      text += " " + counts[i].second.toStdString() + " x" + std::to_string(counts[i].first) + ";";
    return text;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Timer) {
      // A timer object names its owner; the nearest named ancestor places it.
      const QObject* owner = watched->parent();
      const QObject* named = watched;
      while (named->objectName().isEmpty() && named->parent())
        named = named->parent();
      ++m_counts[QStringLiteral("%1 of %2 in \"%3\"")
                     .arg(watched->metaObject()->className(),
                          owner ? owner->metaObject()->className() : "nothing", named->objectName())];
    }
    return false;
  }

private:
  std::map<QString, int> m_counts;
};

// The threads that woke at least as often as idle allows over one stretch
// of the program's own event loop (one timer of ours ends it), with their
// rates; the threads that did not live through it are left out.
std::string ThreadsAwakeOverAStretch()
{
  const std::map<QString, TThreadSwitches> before = ThreadSwitches();
  QElapsedTimer clock;
  clock.start();
  const TTimerCensus census;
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
  if (!awake.empty())
    awake += " the main thread's timers:" + census.Describe();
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
  const int sessions = PlaybackSessions();
  PressKeys(QKeySequence(Qt::Key_Space));
  ASSERT_TRUE(RunUntilPlayedThrough(*wave, sessions, 20)) << "the file plays and ends by itself";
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

namespace {

TLevelMeterWindow* LevelMeterWindow()
{
  return qobject_cast<TLevelMeterWindow*>(g_windowManager->ToolPanel("LevelMeterWindow"));
}

QDockWidget* DockOf(const char* name)
{
  return MainWindow().DockSite()->DockWidgetOf(name);
}

// The level meter and the master section docked, as the Windows menu's
// entries show them.
void ShowLevelMeterAndMasterSection()
{
  for (const auto& [command, dock] : {std::pair{"ActAudioLevelMeter", "LevelMeterWindow"},
                                      std::pair{"ActShowMasterSection", "MasterSectionWindow"}}) {
    if (!DockOf(dock) || !DockOf(dock)->isVisible())
      ASSERT_TRUE(Commands().TriggerAction(command)) << command;
    ASSERT_TRUE(RunUntil([dock = dock] { return DockOf(dock) && DockOf(dock)->isVisible(); })) << dock;
    if (DockOf(dock)->isFloating())
      DockOf(dock)->setFloating(false);
  }
  ASSERT_TRUE(LevelMeterWindow());
}

// Counts the paints a widget gets.
class TPaintCounter : public QObject
{
public:
  explicit TPaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
  ~TPaintCounter() override
  {
    if (m_widget)
      m_widget->removeEventFilter(this);
  }
  int Count() const { return m_count; }

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++m_count;
    return false;
  }

private:
  QPointer<QWidget> m_widget;
  int m_count = 0;
};

} // namespace

// The meters show a playback as it goes and rest once it has ended and
// their bars have fallen; a montage beside a file changes nothing.
TEST(IdleWakeUps, NoThreadWakesWithALevelMeterAndAMasterSectionDocked)
{
  ShowMainWindowAt(QSize(1600, 960));
  SimulatedOutputRecording();
  ShowLevelMeterAndMasterSection();
  TLevelMeterPane* pane = LevelMeterWindow()->LevelPane();
  ASSERT_TRUE(pane);
  ExpectEveryThreadToComeToRest("with a level meter and the master section docked, no file open");
  const QString path = NewFolder("idle-meters") + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.5));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ASSERT_TRUE(TheDeviceRests());
  ExpectEveryThreadToComeToRest("with a level meter and the master section docked and a file open");

  {
    const TPaintCounter paints(pane);
    PressKeys(QKeySequence(Qt::Key_Space));
    ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "the file plays";
    ASSERT_TRUE(RunUntil([&] { return paints.Count() >= 10 || !wave->IsPlaying(); }, 20));
    EXPECT_GE(paints.Count(), 10) << "the level meter stood still while the file played";
    EXPECT_TRUE(GetAppMeterManager()->IsTicking());
    ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 20)) << "and ends by itself";
  }
  EXPECT_TRUE(RunUntil([] { return !GetAppMeterManager()->IsTicking(); }, 20))
      << "the meters still tick after their bars have fallen";
  EXPECT_TRUE(TheDeviceRests());
  ExpectEveryThreadToComeToRest("with the meters docked, after a playback");

  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ASSERT_TRUE(RunUntil([] { return ActiveMontageView() != nullptr; }));
  ExpectEveryThreadToComeToRest("with the meters docked and a montage open beside the file");

  // The montage plays the file: the level meter and the track headers'
  // meters move, then all rest again.
  ASSERT_TRUE(AddWholeFile(*montage, *wave, 0));
  {
    const TPaintCounter paints(pane);
    PressMontageKeys(QKeySequence(Qt::Key_Space));
    ASSERT_TRUE(RunUntil([&] { return montage->IsPlaying(); }, 10)) << "the montage plays";
    ASSERT_TRUE(RunUntil([&] { return paints.Count() >= 10 || !montage->IsPlaying(); }, 20));
    EXPECT_GE(paints.Count(), 10) << "the level meter stood still while the montage played";
    PressMontageKeys(QKeySequence(Qt::Key_Space));
    ASSERT_TRUE(RunUntil([&] { return !montage->IsPlaying(); }, 20)) << "the montage stops";
  }
  EXPECT_TRUE(RunUntil([] { return !GetAppMeterManager()->IsTicking(); }, 20));
  ExpectEveryThreadToComeToRest("with the meters docked, after the montage played");
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      MainWindow().grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/idle-meters-docked-montage.png")));
  CloseMontageWithoutSaving();
  CloseAllDocuments();
  for (const char* dock : {"LevelMeterWindow", "MasterSectionWindow"})
    DockOf(dock)->close();
  RunFor(100);
}
