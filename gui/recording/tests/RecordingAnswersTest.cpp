// What the recorder meets on its thread, after the command that started it
// returned, reaches the user as a stop box on the main thread while the
// recording windows' answers are installed, and not after they are removed.
#include "gui/recording/RecordingAnswers.h"
#include "engine/devices/TRecorderSignaler.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "framework/appkit/TMessageBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <thread>

TEST(RecordingAnswers, TheRecordersFailuresAreShownOnTheMainThread)
{
  const TDeviceTestApplication application;
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kStop, "The take could not be written.");
  const auto failOnAThread = [] {
    std::thread([] {
      TRecorderSignaler::Instance().ReportFailure(TError{"The take could not be written."});
    }).join();
  };
  InstallRecordingAnswers();
  failOnAThread();
  QElapsedTimer waited;
  waited.start();
  while (script->Shown().isEmpty() && waited.elapsed() < 30000)
    QCoreApplication::processEvents();
  EXPECT_EQ(script->Shown(), QStringList{"Stop: The take could not be written."});

  RemoveRecordingAnswers();
  failOnAThread();
  for (int i = 0; i < 10; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(script->Shown().size(), 1) << "removed, nothing is shown";
  EXPECT_TRUE(script->Unexpected().isEmpty());
}
