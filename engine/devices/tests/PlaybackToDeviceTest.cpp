/*
 * Plays ramps of one, two and six channels through the playback engine into a simulated output
 * device and checks that each reaches its end without a fault. The fixture makes the playback
 * device the source of the device thread before that thread starts, then starts the playback
 * threads. At the end these stop before the base fixture takes the rest down.
 */
#include "engine/devices/PortMaps.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/tests/MainThreadWaits.h"

#include <gtest/gtest.h>

namespace {

// The device side answers playback as in the program: the streaming
// engine is the streamer of the simulated device's real-time callback.
class PlaybackToDevice : public TEngineFixture
{
protected:
  void SetUp() override
  {
    m_source = &m_playbackDevice;
    TEngineFixture::SetUp();
    StartPlaybackThreads();
  }
  void TearDown() override
  {
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    TEngineFixture::TearDown(); // deletes the streaming engine through its source
  }

  TTestAudioFactory m_factory;
};

} // namespace

TEST_F(PlaybackToDevice, ATestSourcePlaysFromStartToEnd)
{
  ASSERT_TRUE(EnsureAudioDevice());
  // Set before UseDevice, which applies the whole configuration, ports included.
  Config().m_outputPorts = {{0, 1}};
  UseDevice("sim:out?block=256&pace=free");
  ASSERT_TRUE(ExistingStreamingEngine()) << "applying the configuration made the streaming engine";

  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    const frame_t length = 44100;
    TRampSource source(length, channels);
    TStopRecordingDocument document(&m_factory, length, channels);
    TPlaybackRequest request;
    request.document = &document;
    request.agent = std::make_unique<TRampAgent>(source);
    request.channelMask = source.GetSourceChannelMask();
    request.playFrom = request.reference = 0;
    ASSERT_TRUE(StartPlayback(request));
    // The document and the ramp are locals of this pass that the playback uses, so the pass waits
    // for both the reported stop and the end of playback.
    ASSERT_TRUE(RunMainThreadUntil([&] { return !document.m_stops.empty() && !IsPlaybackRunning(); }));
    EXPECT_TRUE(document.m_stops[0].endReached) << "played through to the end";
    // The length is no multiple of the block: 172 blocks of 256 hold 44032 frames, so the last
    // block reaches past 44100 and the stop may too.
    EXPECT_GE(document.m_stops[0].stop, length);
    EXPECT_FALSE(ExistingStreamingEngine()->IsPlaying());
    EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
  }
}
