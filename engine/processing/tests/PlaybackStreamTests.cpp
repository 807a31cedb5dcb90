#include "engine/processing/PlaybackHooks.h"
#include "engine/processing/TPlaybackStream.h"
#include "engine/processing/tests/TFakePlaybackDevice.h"
#include "foundation/core/TException.h"
#include "foundation/core/TThreadEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

class TRecordingMeters : public IPlaybackMeters
{
public:
  int GetMode() const override { return 1; }
  void SetPlaybackFormat(const TSamplePattern& pattern) override { m_channels = pattern.GetChannelCount(); }
  void PushPlaybackSamples(const float* const*, int, int frames, qint64 position) override
  {
    m_positions.push_back(position);
    m_frames += frames;
  }
  void EndPlaybackSamples() override { m_endAt = m_frames; }
  void ResetMeters() override { ++m_resets; }
  int m_channels = 0;
  qint64 m_endAt = -1; // frames pushed when the end was told
  std::vector<qint64> m_positions;
  qint64 m_frames = 0;
  int m_resets = 0;
};

// Channel c of a block holds (c + 1) * 1000 + its frame number from first.
struct TSourceBlock
{
  TSourceBlock(int channels, int frames, int first = 0) : data(size_t(channels))
  {
    for (int c = 0; c < channels; ++c) {
      for (int i = 0; i < frames; ++i)
        data[c].push_back(float((c + 1) * 1000 + first + i));
      pointers.push_back(data[c].data());
    }
  }
  std::vector<std::vector<float>> data;
  std::vector<float*> pointers;
};

class PlaybackStream : public ::testing::Test
{
protected:
  PlaybackStream()
      : m_metersHook(g_playbackMeters, &m_meters), m_stream(m_engine, {[this] { return m_stopping; }, &m_wake,
                                                                       [this](frame_t end) {
                                                                         m_endReached = end;
                                                                         if (m_atEnd)
                                                                           m_atEnd();
                                                                       }})
  {
    PlaybackFrameCorrection().store(0);
  }

  TSamplePattern Pattern(int channels, int rate = 44100)
  {
    return TSamplePattern(0x40111, channels, false, rate);
  }
  bool Write(TSourceBlock& block)
  {
    return m_stream.Write(block.pointers.data(), int(block.pointers.size()), int(block.data[0].size()));
  }

  TFakePlaybackDevice m_engine;
  TRecordingMeters m_meters;
  TScopedService<TProvidedService<IPlaybackMeters>> m_metersHook;
  bool m_stopping = false;
  TThreadEvent m_wake{false};
  frame_t m_endReached = -2;
  std::function<void()> m_atEnd; // runs where the drain reports the end
  TPlaybackStream m_stream;
};

} // namespace

TEST_F(PlaybackStream, EveryChannelCountReachesTheDeviceInPlanes)
{
  // Device channel i takes source channel i modulo the source's count; a
  // mono source plays on both channels of a stereo device.
  for (int channels : {1, 2, 6, 8}) {
    SCOPED_TRACE(channels);
    ASSERT_TRUE(m_stream.Open(Pattern(channels), 4, 1000, 0, 0, false, false));
    const int device = channels == 1 ? 2 : channels;
    EXPECT_EQ(m_stream.GetPattern().GetChannelCount(), device);
    EXPECT_EQ(m_stream.GetPattern().GetFormatCode(), 0x40111);
    EXPECT_EQ(m_meters.m_channels, device);
    TSourceBlock block(channels, 200);
    ASSERT_TRUE(Write(block));
    std::vector<std::vector<float>> played;
    m_engine.PlayAll(&played);
    ASSERT_EQ(int(played.size()), device);
    for (int c = 0; c < device; ++c) {
      ASSERT_EQ(played[c].size(), 192u) << "three whole buffers of 64 frames";
      for (int i = 0; i < 192; ++i)
        ASSERT_EQ(played[c][i], float((c % channels + 1) * 1000 + i)) << c << ":" << i;
    }
    m_stream.Close();
    EXPECT_FALSE(m_engine.m_playing);
  }
}

TEST_F(PlaybackStream, OpenPublishesTheDeviceAndRoundsTheBufferSize)
{
  ASSERT_TRUE(m_stream.Open(Pattern(2, 48000), 3, 1001, 0, 0, true, false));
  EXPECT_EQ(m_stream.GetBufferSize(), 1008);
  EXPECT_EQ(m_stream.GetFramesPerBuffer(), 64) << "bytes per channel buffer / 4";
  EXPECT_EQ(m_engine.m_preparedRate, 48000);
  EXPECT_EQ(m_engine.m_nodes, 3);
  EXPECT_TRUE(m_engine.m_preview);
  EXPECT_EQ(PublishedPlaybackLatency().load(), 4 * 64);
  EXPECT_EQ(PublishedDeviceSampleRate().load(), 48000);
  EXPECT_TRUE(m_stream.IsOpen());
  EXPECT_EQ(m_stream.GetDevicePosition(), 0) << "nothing queued yet";
  m_stream.Close();
  EXPECT_EQ(m_stream.GetDevicePosition(), -1);
}

TEST_F(PlaybackStream, FailedStartsThrowTheUsersText)
{
  struct TCase
  {
    EStreamsPrepared prepare;
    bool startFails;
    bool quiet;
    QString text;
    int warnings;
  };
  const TCase cases[] = {
      {EStreamsPrepared::kRateRefused, false, false,
       AudioStartProblemText(EStreamsPrepared::kRateRefused, 44100), 0},
      {EStreamsPrepared::kResetWhileRecording, false, false,
       AudioStartProblemText(EStreamsPrepared::kResetWhileRecording), 0},
      {EStreamsPrepared::kNoConnection, false, false, QString(), 1},
      {EStreamsPrepared::kRateRefused, false, true, QString(), 0},
      {EStreamsPrepared::kReady, true, false, PlaybackDidNotStartText(), 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.prepare) * 10 + int(c.startFails));
    m_engine.m_prepareAnswer = c.prepare;
    m_engine.m_startFails = c.startFails;
    m_engine.m_warnings = 0;
    try {
      m_stream.Open(Pattern(2), 4, 1024, 0, 0, false, c.quiet);
      ADD_FAILURE() << "no exception";
    } catch (const TException& e) {
      EXPECT_EQ(e.GetMessage(), c.text);
    }
    EXPECT_EQ(m_engine.m_warnings, c.warnings);
    EXPECT_FALSE(m_stream.IsOpen());
  }
  EXPECT_TRUE(AudioStartProblemText(EStreamsPrepared::kRateRefused, 96000).contains("96000 Hz"));
  EXPECT_TRUE(AudioStartProblemText(EStreamsPrepared::kReady).isEmpty());
}

TEST_F(PlaybackStream, FadeInOfEveryStartAndFlushAndALeadIn)
{
  // 10 ms at 6400 Hz are 64 frames: one device buffer rises from silence.
  m_engine.m_fade = true;
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    ASSERT_TRUE(m_stream.Open(Pattern(channels, 6400), 8, 1024, 0, 0, false, false));
    for (int round = 0; round < 2; ++round) {
      std::vector<float> ones(128, 1.0f);
      std::vector<float*> planes(size_t(channels), nullptr);
      std::vector<std::vector<float>> copies(size_t(channels), ones);
      for (int c = 0; c < channels; ++c)
        planes[c] = copies[c].data();
      ASSERT_TRUE(m_stream.Write(planes.data(), channels, 128));
      std::vector<std::vector<float>> played;
      m_engine.PlayAll(&played);
      for (size_t c = 0; c < played.size(); ++c)
        for (int i = 0; i < 128; ++i)
          ASSERT_FLOAT_EQ(played[c][i], i < 64 ? float(i) / 64.0f : 1.0f) << round << " " << i;
      m_stream.Flush(true, false);
    }
    m_stream.Close();
  }
  EXPECT_GE(m_meters.m_resets, 6);

  // A lead-in silences the first frames without shifting the rest; without
  // the fade option the option byte's bit 0 still fades in.
  m_engine.m_fade = false;
  ASSERT_TRUE(m_stream.Open(Pattern(2, 6400), 8, 1024, 0, 100, false, false));
  TSourceBlock block(2, 192);
  ASSERT_TRUE(Write(block));
  std::vector<std::vector<float>> played;
  m_engine.PlayAll(&played);
  for (int i = 0; i < 192; ++i)
    ASSERT_EQ(played[1][i], i < 100 ? 0.0f : float(2000 + i)) << i;
  ASSERT_TRUE(m_stream.Open(Pattern(2, 6400), 8, 1024, 1, 0, false, false));
  TSourceBlock faded(2, 64);
  ASSERT_TRUE(Write(faded));
  played.clear();
  m_engine.PlayAll(&played);
  EXPECT_EQ(played[0][0], 0.0f);
  EXPECT_FLOAT_EQ(played[0][32], 1032.0f * 0.5f);
}

TEST_F(PlaybackStream, CorrectionsInsertOrDropAndKeepThePositionAligned)
{
  ASSERT_TRUE(m_stream.Open(Pattern(2), 8, 1024, 0, 0, false, false));
  // Ten silent frames go in first; the source is not consumed for them.
  PlaybackFrameCorrection().store(10);
  TSourceBlock first(2, 118);
  ASSERT_TRUE(Write(first));
  std::vector<std::vector<float>> played;
  m_engine.PlayAll(&played);
  ASSERT_EQ(played[0].size(), 128u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(played[0][i], 0.0f);
  EXPECT_EQ(played[0][10], 1000.0f);
  EXPECT_EQ(played[0][127], 1117.0f);
  EXPECT_EQ(m_stream.GetDevicePosition(), 118) << "128 played, 10 of them inserted";

  // Twenty source frames are dropped; the position runs ahead by them.
  PlaybackFrameCorrection().store(-20);
  TSourceBlock second(2, 84, 118);
  ASSERT_TRUE(Write(second));
  played.clear();
  m_engine.PlayAll(&played);
  ASSERT_EQ(played[0].size(), 64u);
  EXPECT_EQ(played[0][0], 1138.0f);
  EXPECT_EQ(PlaybackFrameCorrection().load(), 0);
  EXPECT_EQ(PlaybackFrameCorrectionTotal().load(), -10);
  EXPECT_EQ(m_stream.GetDevicePosition(), 202) << "the source frame now heard";
  EXPECT_EQ(m_meters.m_positions, (std::vector<qint64>{0, 54, 138})) << "meter positions follow the source";
}

TEST_F(PlaybackStream, ThePositionStopsAtTheQueuedFramesWhileTheDeviceClockRunsOn)
{
  ASSERT_TRUE(m_stream.Open(Pattern(2), 8, 1024, 0, 0, false, false));
  TSourceBlock first(2, 128);
  ASSERT_TRUE(Write(first));
  m_engine.PlayAll();
  ASSERT_EQ(m_stream.GetDevicePosition(), 128);
  // An underrun: the device plays three buffers of silence.
  m_engine.m_playedFrames += 3 * 64;
  EXPECT_EQ(m_stream.GetDevicePosition(), 128) << "nothing more of the stream was heard";
  TSourceBlock second(2, 64, 128);
  ASSERT_TRUE(Write(second));
  m_engine.PlayAll();
  EXPECT_EQ(m_stream.GetDevicePosition(), 192) << "the count runs ahead; the position goes on to what came";

  // Inserted silence counts as queued and as corrected: the limit stays
  // on the source frames.
  PlaybackFrameCorrection().store(10);
  TSourceBlock third(2, 54, 192);
  ASSERT_TRUE(Write(third));
  m_engine.PlayAll();
  m_engine.m_playedFrames += 5 * 64;
  EXPECT_EQ(m_stream.GetDevicePosition(), 246);

  // After the last buffer of a drain the clock runs on until the drain
  // notices; the position stops at the end it reports.
  TSourceBlock last(2, 30, 246);
  ASSERT_TRUE(Write(last));
  frame_t atEnd = -1;
  m_atEnd = [&] {
    m_engine.m_playedFrames += 4 * 64;
    atEnd = m_stream.GetDevicePosition();
  };
  m_engine.m_autoPlay = true;
  ASSERT_TRUE(m_stream.Drain(-1));
  EXPECT_EQ(m_endReached, 320) << "five buffers, the last one completed with silence";
  EXPECT_EQ(atEnd, 310) << "the queued frames less the ten inserted";
}

TEST_F(PlaybackStream, PrefillHoldsBuffersUntilEveryOneWaits)
{
  ASSERT_TRUE(m_stream.Open(Pattern(2), 3, 1024, 0, 0, false, false));
  m_stream.SetFed();
  TSourceBlock block(2, 64);
  ASSERT_TRUE(Write(block));
  ASSERT_TRUE(Write(block));
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 0) << "two of three buffers wait";
  EXPECT_EQ(m_stream.GetDevicePosition(), 0);
  Write(block);
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 3);
}

TEST_F(PlaybackStream, WritesFailWithoutAFreeBufferOrWhenStopping)
{
  TSourceBlock block(2, 64);
  EXPECT_FALSE(Write(block)) << "not open";
  ASSERT_TRUE(m_stream.Open(Pattern(2), 2, 1024, 0, 0, false, false));
  m_engine.m_waitAnswer = false; // no buffer comes free within the bound
  EXPECT_FALSE(Write(block));
  m_engine.m_waitAnswer = true;
  m_engine.PlayAll();
  // Every device buffer is queued and none is played: the stream has none
  // to fill.
  ASSERT_TRUE(Write(block));
  EXPECT_FALSE(Write(block));
  EXPECT_FALSE(Write(block));
  m_stopping = true;
  m_engine.PlayAll();
  EXPECT_FALSE(Write(block));
}

TEST_F(PlaybackStream, FlushDropsTheQueueAndPlayingGoesOn)
{
  ASSERT_TRUE(m_stream.Open(Pattern(2), 4, 1024, 0, 0, false, false));
  TSourceBlock block(2, 128);
  ASSERT_TRUE(Write(block));
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 2);
  m_stream.Flush(true, true);
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 0);
  EXPECT_EQ(m_stream.GetDevicePosition(), 0);
  EXPECT_EQ(m_meters.m_resets, 0) << "skipped";
  TSourceBlock next(2, 64, 500);
  ASSERT_TRUE(Write(next)) << "the frames after a flush start the device side again";
  std::vector<std::vector<float>> played;
  m_engine.PlayAll(&played);
  ASSERT_EQ(played[0].size(), 64u);
  EXPECT_EQ(played[0][0], 1500.0f);
  EXPECT_EQ(m_engine.m_starts, 2);
}

// A move of the playback flushes the stream while the playback thread waits
// inside a write for the device to play a buffer. The flush stops the
// device, which refuses to start again before the flush is through, so the
// rest of that write fails; its frames belonged to the dropped queue, and
// the write answers that the playback goes on.
TEST_F(PlaybackStream, AWriteCaughtByAFlushLetsThePlaybackGoOn)
{
  m_engine.m_blockingWait = true;
  ASSERT_TRUE(m_stream.Open(Pattern(2), 2, 1024, 0, 0, false, false));
  TSourceBlock block(2, 64 * 3);
  bool written = false;
  std::thread writer([&] { written = Write(block); });
  for (int i = 0; i < 20000 && m_engine.m_waiters.load() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(m_engine.m_waiters.load(), 1) << "the write waits for a free buffer";
  m_engine.m_startFails = true;
  m_stream.Flush(true, true);
  writer.join();
  EXPECT_TRUE(written) << "a write the flush cut short ended the playback";

  m_engine.m_startFails = false;
  TSourceBlock next(2, 64, 500);
  EXPECT_TRUE(Write(next)) << "the frames after the flush start the device again";
  m_engine.m_startFails = true;
  m_engine.PlayAll();
  m_engine.StopStreams(false, true);
  EXPECT_FALSE(Write(next)) << "without a flush a refused start still fails the write";
}

TEST_F(PlaybackStream, DrainPlaysOutAndReportsTheEndUnlessStopped)
{
  ASSERT_TRUE(m_stream.Open(Pattern(2), 4, 1024, 0, 0, false, false));
  TSourceBlock block(2, 100);
  ASSERT_TRUE(Write(block));
  std::vector<std::vector<float>> played;
  m_engine.PlayAll(&played);
  // The part-filled buffer is completed with silence and played out.
  m_engine.m_autoPlay = true;
  EXPECT_TRUE(m_stream.Drain(-1));
  EXPECT_EQ(m_endReached, 128);
  // The meters hear of the end once every written frame reached them; the
  // silence that fills the last buffer is not metered.
  EXPECT_EQ(m_meters.m_endAt, 100);
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 0);
  EXPECT_FALSE(m_stream.IsOpen());

  m_engine.m_autoPlay = false;
  ASSERT_TRUE(m_stream.Open(Pattern(2), 4, 1024, 0, 0, false, false));
  ASSERT_TRUE(Write(block));
  m_endReached = -2;
  m_stopping = true;
  EXPECT_FALSE(m_stream.Drain(500));
  EXPECT_EQ(m_endReached, -2);
}
