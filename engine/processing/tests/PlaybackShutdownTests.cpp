#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "engine/processing/tests/TFakePlaybackDevice.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

// Shut-down lets go of the engine while other threads may still be in one of
// its calls: a queue thread that took the engine keeps it alive until it is
// done, whatever the main thread ended in the meantime.

namespace {

// Takes the engine as a queue thread does, holds it until told to go on,
// then calls it once more and lets go.
class TQueueThreadHolder
{
public:
  explicit TQueueThreadHolder(TStopRecordingDocument& document, TPlaybackRequest request)
      : m_thread([this, &document, request = std::move(request)] {
          TakeThreadRole(EThreadRole::kAudioQueue);
          std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
          m_weak = engine;
          m_holding.store(true);
          while (!m_goOn.load())
            std::this_thread::yield();
          // Each of these read the engine's members after the main thread
          // finished its shut-down.
          m_position = engine->GetPosition();
          m_stillPlaying = engine->IsPlayingDocument(&document) || engine->IsStreamOpen();
          engine->Start(request); // refused after shut-down
          m_startedAfterShutdown = engine->IsStreamOpen();
          engine.reset();
          m_engineGone = m_weak.expired();
        })
  {
    while (!m_holding.load())
      std::this_thread::yield();
  }
  ~TQueueThreadHolder() { Finish(); }
  void Finish()
  {
    m_goOn.store(true);
    if (m_thread.joinable())
      m_thread.join();
  }

  std::weak_ptr<TPlaybackEngine> m_weak;
  frame_t m_position = -2;
  bool m_stillPlaying = true;
  bool m_startedAfterShutdown = true;
  bool m_engineGone = false;

private:
  std::atomic<bool> m_holding{false};
  std::atomic<bool> m_goOn{false};
  std::thread m_thread;
};

struct TShutdownOrder
{
  const char* name;
  bool startThreads;
  bool playing;
};

class PlaybackShutdown : public ::testing::TestWithParam<TShutdownOrder>
{
protected:
  PlaybackShutdown() { m_streaming.m_blockingWait = true; }
  ~PlaybackShutdown() override
  {
    m_deviceEnd.store(true);
    if (m_device.joinable())
      m_device.join();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
  }

  TPlaybackRequest Request(TStopRecordingDocument& document) { return RampRequest(document, m_source); }
  // Plays whatever is queued, as a device's thread would, until the fixture
  // ends: it keeps running through the shut-down.
  void StartDevice()
  {
    m_device = std::thread([this] {
      while (!m_deviceEnd.load())
        if (!m_streaming.PlayBuffer())
          std::this_thread::yield();
    });
  }

  TFakePlaybackDevice m_streaming;
  TTestAudioFactory m_factory;
  // Long enough never to end by itself.
  TRampSource m_source{frame_t(1) << 40, 2};
  std::atomic<bool> m_deviceEnd{false};
  std::thread m_device;
};

} // namespace

TEST_P(PlaybackShutdown, AQueueThreadHoldingTheEngineOutlivesTheShutdown)
{
  const TShutdownOrder& order = GetParam();
  TStopRecordingDocument document(&m_factory, m_source.GetSourceLength(), 2);
  CreatePlaybackEngine(m_streaming);
  if (order.startThreads)
    StartPlaybackThreads();
  StartDevice();
  if (order.playing) {
    ASSERT_TRUE(StartPlayback(Request(document)));
    ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  }
  TQueueThreadHolder holder(document, Request(document));
  EndPlaybackCommandThread();
  EXPECT_EQ(GetPlaybackEngine(), nullptr) << "no thread takes the engine after the shut-down";
  EXPECT_FALSE(holder.m_weak.expired()) << "the holder keeps it";
  holder.Finish();
  EXPECT_GE(holder.m_position, order.playing ? 0 : -1) << "no position before a playback";
  EXPECT_FALSE(holder.m_stillPlaying) << "the shut-down stopped the playback";
  EXPECT_FALSE(holder.m_startedAfterShutdown);
  EXPECT_TRUE(holder.m_engineGone) << "the last holder deleted the engine";
  TMainThreadVitalMessageManager::ExecutePendingMessages();
  if (order.playing) {
    ASSERT_EQ(document.m_stops.size(), 1u);
    EXPECT_FALSE(document.m_stops[0].endReached);
  }
  // A new life starts from nothing, and a shut-down with nothing to end is
  // harmless.
  CreatePlaybackEngine(m_streaming);
  EXPECT_NE(GetPlaybackEngine(), nullptr);
  EndPlaybackCommandThread();
  EndPlaybackCommandThread();
  EXPECT_EQ(GetPlaybackEngine(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orders, PlaybackShutdown,
                         ::testing::Values(TShutdownOrder{"BeforeTheThreadsStarted", false, false},
                                           TShutdownOrder{"WithIdleThreads", true, false},
                                           TShutdownOrder{"WhileAPlaybackRuns", true, true}),
                         [](const ::testing::TestParamInfo<TShutdownOrder>& info) {
                           return info.param.name;
                         });
