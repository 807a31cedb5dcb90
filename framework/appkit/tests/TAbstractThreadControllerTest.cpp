/*
 * Checks the handshake between a controlling thread and a worker: the worker calls
 * PauseIfRequired, which blocks while the task is paused and answers true when the worker has to
 * stop. The second test follows the end of a QThread through the controller's signal.
 */
#include "framework/appkit/TAbstractThreadController.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(TAbstractThreadController, APausedWorkerWaitsUntilResumedOrStopped)
{
  TAbstractThreadController controller;
  EXPECT_FALSE(controller.PauseIfRequired());

  controller.Pause();
  std::atomic<int> answer{-1};
  std::thread worker([&] { answer = controller.PauseIfRequired() ? 1 : 0; });
  // Gives the worker time to reach the call; an answer other than -1 afterwards means that it was
  // not held.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(answer, -1) << "the worker waits while the task is paused";
  controller.Resume();
  worker.join();
  EXPECT_EQ(answer, 0);

  controller.Pause();
  std::thread stopped([&] { answer = controller.PauseIfRequired() ? 1 : 0; });
  controller.RequestStop();
  stopped.join();
  EXPECT_EQ(answer, 1) << "a stop releases a paused worker and tells it to stop";
}

TEST(TAbstractThreadController, FollowsTheEndOfItsThreadAndKeepsItsTexts)
{
  TAbstractThreadController controller;
  QThread thread;
  controller.ConnectToThread(&thread);
  QSignalSpy finished(&controller, &TAbstractThreadController::SignalThreadFinished);
  thread.start();
  thread.quit();
  thread.wait();
  // The signal may have been recorded before the wait began, which then times out; the count
  // covers that case.
  EXPECT_TRUE(finished.wait(2000) || finished.count() == 1);
  controller.SetExtraTitle("2 of 3");
  controller.SetError("The plug-in could not be loaded.");
  EXPECT_EQ(controller.GetExtraTitle(), "2 of 3");
  EXPECT_EQ(controller.GetError(), "The plug-in could not be loaded.");
  EXPECT_FALSE(controller.IsPlaybackAntagonist());
}

} // namespace
