#include "framework/runtime/TAppNotices.h"
#include "framework/runtime/TAppRunState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>

namespace {

struct TPhaseCase
{
  EAppPhase phase;
  bool gone;
  bool quitting, shuttingDown, lateShutdown;
};

class TRunStateScope
{
public:
  ~TRunStateScope()
  {
    TAppRunState::SetPhase(EAppPhase::kRunning);
    TAppRunState::SetApplicationGone(false);
  }
};

} // namespace

TEST(AppRunState, EachPhaseAnswersTheQuestionsOfItsOwnAndTheEarlierPhases)
{
  const TPhaseCase cases[] = {
      {EAppPhase::kRunning, false, false, false, false},
      {EAppPhase::kQuitting, false, true, false, false},
      {EAppPhase::kShuttingDown, false, true, true, false},
      {EAppPhase::kLateShutdown, false, true, true, true},
      // Code that runs after the application object is gone finds it ending.
      {EAppPhase::kRunning, true, true, true, true},
  };
  TRunStateScope restore;
  for (const TPhaseCase& test : cases) {
    SCOPED_TRACE(int(test.phase) * 10 + int(test.gone));
    TAppRunState::SetPhase(test.phase);
    TAppRunState::SetApplicationGone(test.gone);
    EXPECT_EQ(TAppRunState::IsQuitting(), test.quitting);
    EXPECT_EQ(TAppRunState::IsShuttingDown(), test.shuttingDown);
    EXPECT_EQ(TAppRunState::IsLateShutdown(), test.lateShutdown);
  }
}

TEST(AppRunState, TheIrreversibleQuitIsQuittingWhileThePhaseStillRuns)
{
  // In a child: the quit cannot be taken back in this process.
  EXPECT_EXIT(
      {
        TAppRunState::SetIrreversiblyQuitting();
        const bool quitting = TAppRunState::Phase() == EAppPhase::kQuitting && TAppRunState::IsQuitting() &&
                              !TAppRunState::IsShuttingDown();
        std::exit(quitting ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(AppRunState, TheMainWindowIdComesFromTheNamedSourceOnly)
{
  EXPECT_EQ(TAppRunState::MainWindowNativeId(), 0u);
  TAppRunState::SetMainWindowNativeIdSource([]() -> quintptr { return 0x4711; });
  EXPECT_EQ(TAppRunState::MainWindowNativeId(), 0x4711u);
  TAppRunState::SetMainWindowNativeIdSource(nullptr);
  EXPECT_EQ(TAppRunState::MainWindowNativeId(), 0u);
}

TEST(AppNotices, FileNoticesOfAWorkerArriveOnTheMainThreadInOrder)
{
  int argc = 1;
  char name[] = "framework_runtime_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QStringList heard;
  QList<QThread*> threads;
  TAppNotices& notices = TAppNotices::Instance();
  const auto note = [&](const QString& what) {
    heard << what;
    threads << QThread::currentThread();
  };
  QObject receiver;
  QObject::connect(&notices, &TAppNotices::SignalOpenedFile, &receiver,
                   [&](const QString& file) { note("opened " + file); });
  QObject::connect(&notices, &TAppNotices::SignalClosedFile, &receiver,
                   [&](const QString& file) { note("closed " + file); });
  QObject::connect(&notices, &TAppNotices::SignalRenamedFile, &receiver,
                   [&](const QString& from, const QString& to) { note("renamed " + from + " " + to); });
  // On the main thread the signal is emitted at once.
  TAppNotices::NotifyOpenedFile("/a.wav");
  EXPECT_EQ(heard, QStringList{"opened /a.wav"});

  QThread* worker = QThread::create([] {
    TAppNotices::NotifyOpenedFile("/b.wav");
    TAppNotices::NotifyRenamedFile("/b.wav", "/c.wav");
    TAppNotices::NotifyClosedFile("/c.wav");
  });
  worker->start();
  worker->wait();
  delete worker;
  EXPECT_EQ(heard.size(), 1) << "posted, not emitted on the worker";
  QElapsedTimer waited;
  waited.start();
  while (heard.size() < 4 && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(heard, (QStringList{"opened /a.wav", "opened /b.wav", "renamed /b.wav /c.wav", "closed /c.wav"}));
  for (QThread* thread : threads)
    EXPECT_EQ(thread, app.thread());
}

TEST(AppNotices, FileNoticesWithoutAnApplicationObjectAreDropped)
{
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  int heard = 0;
  QObject receiver;
  QObject::connect(&TAppNotices::Instance(), &TAppNotices::SignalOpenedFile, &receiver, [&] { ++heard; });
  TAppNotices::NotifyOpenedFile("/a.wav");
  EXPECT_EQ(heard, 0);
}
