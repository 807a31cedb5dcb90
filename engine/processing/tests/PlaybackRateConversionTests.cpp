#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackInputPlugin.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "engine/processing/tests/TFakePlaybackDevice.h"
#include "engine/processing/tests/TestPlaybackQueue.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <gtest/gtest.h>

#include <QThread>

#include <cmath>
#include <thread>

namespace {

constexpr double kTone = 1000.0;

// A document source of a sine of kTone Hz at its rate, channel c shifted by c.
class TToneSource : public TRampSource
{
public:
  TToneSource(frame_t length, int channels, int rate) : TRampSource(length, channels), m_rate(rate) {}
  int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                  const TSampleReadFlags&, const TFileAccessOptions&, int) override
  {
    for (int c = 0; c < reader.GetChannels().GetChannelCount(); ++c)
      for (int i = 0; i < count; ++i)
        buffers[c][offset + i] = float(0.5 * std::sin(2 * M_PI * kTone * double(position + i) / m_rate + c));
    return count;
  }
  int m_rate;
};

// A document at its own rate that counts the ends of its playbacks.
class TRateDocument : public TTestAudioObject
{
public:
  TRateDocument(TDocFactory* factory, frame_t length, int channels, int rate)
      : TTestAudioObject(factory, length, TSamplePattern(0x40111, channels, false, rate))
  {
  }
  void DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool fromStopMessage,
                          bool endReached, bool returnToStart) override
  {
    ++m_stops;
    TTestAudioObject::DoAfterStopCommand(reference, stop, wasPlaying, fromStopMessage, endReached,
                                         returnToStart);
  }
  std::atomic<int> m_stops{0};
};

class PlaybackRateConversion : public ::testing::Test
{
protected:
  PlaybackRateConversion()
  {
    m_streaming.m_blockingWait = true;
    CreatePlaybackEngine(m_streaming);
    m_previousEngine = SetAudioEngine(&m_engine);
    m_engine.Start();
    m_queue = std::make_unique<TTestPlaybackQueue>(m_engine);
  }
  ~PlaybackRateConversion() override
  {
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    m_queue.reset();
    m_engine.KillAllQueues();
    m_engine.WaitForEnd();
    SetAudioEngine(m_previousEngine);
  }

  // Plays the request to its end and answers what the device played.
  std::vector<std::vector<float>> PlayToTheEnd(const TPlaybackRequest& request, TRateDocument& document)
  {
    std::vector<std::vector<float>> played;
    std::atomic<bool> end{false};
    std::mutex mutex;
    std::thread device([&] {
      while (!end.load()) {
        std::vector<std::vector<float>> out;
        if (m_streaming.PlayBuffer(&out)) {
          std::lock_guard lock(mutex);
          played.resize(out.size());
          for (size_t c = 0; c < out.size(); ++c)
            played[c].insert(played[c].end(), out[c].begin(), out[c].end());
        } else {
          std::this_thread::yield();
        }
      }
    });
    EXPECT_TRUE(StartPlayback(request));
    for (int i = 0; i < 20000 && !(document.m_stops.load() >= 1 && !IsPlaybackRunning()); ++i) {
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      QThread::msleep(1);
    }
    QThread::msleep(50);
    end.store(true);
    device.join();
    return played;
  }

  TFakePlaybackDevice m_streaming;
  TTestAudioFactory m_factory;
  TAudioEngine m_engine;
  TAudioEngine* m_previousEngine = nullptr;
  std::unique_ptr<TTestPlaybackQueue> m_queue;
};

} // namespace

// On the queue road the chain runs at the source's rate when the device takes
// it; a device held at another rate gets the source converted: either way
// the tone keeps its pitch and the playback its length at the device's rate.
TEST_F(PlaybackRateConversion, ASourcePlaysAtItsRateOrConvertedToTheRateTheDeviceIsHeldAt)
{
  StartPlaybackThreads();
  const struct
  {
    int fileRate;
    int deviceRate;
    int channels;
    bool fixed;
  } cases[] = {{44100, 48000, 2, true}, {96000, 44100, 1, true},  {22050, 48000, 2, true},
               {48000, 48000, 2, true}, {96000, 96000, 2, false}, {48000, 48000, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fileRate << " Hz on " << c.deviceRate << " Hz, " << c.channels
                                    << (c.fixed ? ", held" : ""));
    // A device that takes any rate starts at another one.
    m_streaming.m_preparedRate = c.fixed ? c.deviceRate : 44100;
    m_streaming.m_fixedRate = c.fixed;
    const frame_t length = c.fileRate / 2;
    TToneSource source(length, c.channels, c.fileRate);
    TRateDocument document(&m_factory, length, c.channels, c.fileRate);
    TPlaybackRequest request = RampRequest(document, source);
    request.queueRoad = true;
    const int startsBefore = m_queue->starts.load();
    const std::vector<std::vector<float>> played = PlayToTheEnd(request, document);
    EXPECT_EQ(m_queue->starts.load(), startsBefore + 1) << "the playback took the queue road";
    EXPECT_EQ(m_streaming.m_preparedRate, c.deviceRate) << "the device keeps its rate";
    ASSERT_EQ(played.size(), 2u);
    const qint64 expected = qint64(std::llround(double(length) * c.deviceRate / c.fileRate));
    for (int out = 0; out < 2; ++out) {
      const std::vector<float>& heard = played[size_t(out)];
      // The sound lasts as long as the file, at the device's rate.
      const auto last =
          std::find_if(heard.rbegin(), heard.rend(), [](float s) { return std::fabs(s) > 1e-3f; });
      const qint64 sound = qint64(heard.rend() - last);
      EXPECT_NEAR(double(sound), double(expected), 0.002 * c.deviceRate) << "output " << out;
      // And the tone is where a tone of kTone Hz at the device's rate is.
      const int channel = out % c.channels;
      for (qint64 k = c.deviceRate / 20; k < expected - c.deviceRate / 20; k += 101)
        ASSERT_NEAR(heard[size_t(k)], 0.5 * std::sin(2 * M_PI * kTone * double(k) / c.deviceRate + channel),
                    2e-3)
            << "output " << out << " frame " << k;
    }
  }
}

TEST(PlaybackInputRate, TheSourcesRateUnlessTheDeviceIsHeldAtAnother)
{
  TFakePlaybackDevice device;
  CreatePlaybackEngine(device);
  device.m_preparedRate = 44100;
  EXPECT_EQ(TPlaybackInputPlugin::OutputRateFor(96000), 96000) << "a device that takes any rate";
  EXPECT_EQ(TPlaybackInputPlugin::OutputRateFor(0), 44100);
  device.m_fixedRate = true;
  device.m_preparedRate = 88200;
  EXPECT_EQ(TPlaybackInputPlugin::OutputRateFor(44100), 88200);
  EXPECT_EQ(TPlaybackInputPlugin::OutputRateFor(88200), 88200);
  EndPlaybackCommandThread();
}
