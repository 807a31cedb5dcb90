#include "engine/devices/tests/DeviceTestApplication.h"
#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class TCountedMessage : public TAbstractMainThreadVitalMessage
{
public:
  TCountedMessage() : TAbstractMainThreadVitalMessage(false) {}
  void Execute() override { ++m_runs; }
  int m_runs = 0;
};

// Posts from a worker, as the playback and device threads do, and runs
// what the main thread was handed.
TAbstractMainThreadVitalMessage::EState PostFromWorker(TCountedMessage& message)
{
  std::thread worker([&] { TMainThreadVitalMessageManager::PostOrExecute(&message); });
  worker.join();
  TMainThreadVitalMessageManager::ExecutePendingMessages();
  return message.GetState();
}

} // namespace

// The device tests make one application object after the other in one
// process: each must run the main-thread messages of the worker threads.
TEST(MainThreadMessages, EveryNewApplicationObjectRunsThemAgain)
{
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    TDeviceTestApplication app;
    TCountedMessage message;
    EXPECT_EQ(PostFromWorker(message), TAbstractMainThreadVitalMessage::kExecuted);
    EXPECT_EQ(message.m_runs, 1);
  }
  // Without an application object the queue is closed, as at program end.
  TCountedMessage late;
  EXPECT_EQ(PostFromWorker(late), TAbstractMainThreadVitalMessage::kNotExecuted);
  EXPECT_EQ(late.m_runs, 0);
}
