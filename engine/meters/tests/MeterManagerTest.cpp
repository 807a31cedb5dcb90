/*
 * Checks how the meter manager cuts pushed audio into blocks, hands them to its meters, and
 * decides when they reset, freeze, tick and repaint. A recording meter stands in for a real engine
 * and notes each call, so the tests compare frame counts, positions and first samples. Ordinary
 * meters get whole blocks from the manager's collector, while those added as spectroscopes get
 * each push directly. Most tests call the display tick themselves with a settable clock; the last
 * one runs the manager's own ticks and needs a Qt event loop. Two tests push from a second thread.
 */
#include "engine/meters/TAudioMeterManager.h"
#include "engine/meters/tests/TFakeMeterSources.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// An engine that records the blocks it gets.
class TRecordingMeter : public TAbstractAudioMeter
{
public:
  // The samples' pointers are good only during the call, so a record keeps whether there were
  // channels and the first sample, not the pointers.
  struct TCall
  {
    bool channels;
    int offset;
    int frames;
    int position;
    float first;
  };
  TRecordingMeter(TAudioMeterManager* manager, bool alwaysRefresh = true)
      : TAbstractAudioMeter(manager, alwaysRefresh)
  {
  }
  void Reset(bool) override
  {
    SyncFormat();
    ++resets;
  }
  void AnalyseBlock(const float* const* channels, int offset, int frames, int position) override
  {
    // The first sample is read only when there are channels and frames: the end of a source comes
    // with null channels, and an empty push has no sample at the offset.
    calls.push_back(
        {channels != nullptr, offset, frames, position, channels && frames ? channels[0][offset] : 0.0f});
    // A meter without constant refresh depends on this to be drawn on the ticks that follow a
    // block.
    RestartTicks();
  }
  void TakeFreezeSnapshot() override { ++snapshots; }
  double NextDisplayFrame(int elapsedMs) override
  {
    elapsed.push_back(elapsedMs);
    return value;
  }
  void ClearPendingFrames() override { ++clears; }
  // Counts the call and still passes it on, so the base class keeps working as it does for a real
  // meter.
  void MarkFormatChange() override
  {
    ++formatChanges;
    TAbstractAudioMeter::MarkFormatChange();
  }
  std::vector<TCall> calls;
  std::vector<int> elapsed;
  int resets = 0;
  int snapshots = 0;
  int clears = 0;
  int formatChanges = 0;
  // NextDisplayFrame returns this as its signature; a test changes it to make the display look
  // changed.
  double value = 0.0;
};

class MeterManagerTest : public ::testing::Test
{
protected:
  MeterManagerTest() : manager(0, &sources, false) {}
  // Pushes frames samples numbered from the position.
  void Push(int frames, int position)
  {
    // Each sample holds its own position, so a block's first sample shows where it was cut. Floats
    // hold whole numbers exactly up to 16,777,216, far above the positions used. The arrays end
    // with this call, so frames the manager keeps for later must be its own copy.
    std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
      left[size_t(i)] = right[size_t(i)] = float(position + i);
    const float* channels[2] = {left.data(), right.data()};
    manager.PushSamples(channels, 2, 0, frames, position);
  }
  TFakeMeterSources sources;
  TAudioMeterManager manager;
};

TEST_F(MeterManagerTest, BlocksAreOneTwentiethOfASecondInSixteens)
{
  // 44100 / 20 is 2205, which becomes 2208, or 138 times 16; 48000 / 20 is 2400, already a
  // multiple.
  EXPECT_EQ(TAudioMeterManager::DefaultBlockSize(44100), 2208);
  EXPECT_EQ(TAudioMeterManager::DefaultBlockSize(48000), 2400);
  EXPECT_EQ(TAudioMeterManager::DefaultBlockSize(96000), 4800);
  EXPECT_EQ(TAudioMeterManager::DefaultBlockSize(22050), 1104);
  // The integer division 19 / 20 gives 0, so a rate below 20 has an empty block.
  EXPECT_EQ(TAudioMeterManager::DefaultBlockSize(19), 0);
}

TEST_F(MeterManagerTest, PushesAreCollectedIntoWholeBlocksWithTheirPositions)
{
  TRecordingMeter meter(&manager);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  manager.AddMeter(&meter);
  const TSamplePattern pattern = FloatPattern(44100, 2);
  manager.ResetMeters(&pattern, EModeMonitoring::kPlayback, false, 0);
  ASSERT_EQ(manager.GetBlockSize(), 2208);
  // Five pushes make 2560 frames: one block of 2208, with 352 left over.
  for (int i = 0; i < 5; ++i)
    Push(512, 1000 + i * 512);
  ASSERT_EQ(meter.calls.size(), 1u);
  EXPECT_EQ(meter.calls[0].frames, 2208);
  EXPECT_EQ(meter.calls[0].position, 1000);
  EXPECT_EQ(meter.calls[0].first, 1000.0f);
  // 352 frames stay; the next block starts 160 frames into the fifth push.
  Push(2208 - 352, 1000 + 5 * 512);
  ASSERT_EQ(meter.calls.size(), 2u);
  EXPECT_EQ(meter.calls[1].position, 1000 + 4 * 512 + 160);
  EXPECT_EQ(meter.calls[1].first, float(1000 + 4 * 512 + 160));

  // 10,000 frames into an empty collector: four blocks, 1168 frames kept.
  meter.calls.clear();
  Push(10000, 50000);
  ASSERT_EQ(meter.calls.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(meter.calls[size_t(i)].position, 50000 + i * 2208);
  // The end: the kept frames, then the empty call.
  manager.PushSamples(nullptr, 0, 0, 0, 0);
  // The kept frames come out as a short block before the empty call, so a meter sees the last
  // audio before it sees the end.
  ASSERT_EQ(meter.calls.size(), 6u);
  EXPECT_EQ(meter.calls[4].frames, 1168);
  EXPECT_EQ(meter.calls[4].position, 50000 + 4 * 2208);
  EXPECT_FALSE(meter.calls[5].channels);
  EXPECT_EQ(meter.calls[5].frames, 0);
}

// The end of a source measures its last partial block once: a second end,
// or the next source's first frames, do not bring it back.
TEST_F(MeterManagerTest, TheEndOfASourceMeasuresItsLastPartialBlockOnce)
{
  TRecordingMeter meter(&manager);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  manager.AddMeter(&meter);
  const TSamplePattern pattern = FloatPattern(44100, 2);
  manager.ResetMeters(&pattern, EModeMonitoring::kPlayback, false, 0);
  Push(1000, 0);
  manager.PushSamples(nullptr, 0, 0, 0, 0);
  manager.PushSamples(nullptr, 0, 0, 0, 0);
  // The first end gives two calls, the 1000 kept frames and the empty one; the second end gives
  // only the empty one.
  ASSERT_EQ(meter.calls.size(), 3u);
  EXPECT_EQ(meter.calls[0].frames, 1000);
  EXPECT_FALSE(meter.calls[1].channels);
  EXPECT_FALSE(meter.calls[2].channels);
  EXPECT_EQ(meter.calls[2].frames, 0);

  // A new source starts a block of its own at its own first frame.
  meter.calls.clear();
  // Had the 1000 old frames stayed, this push would complete a block after 1208 frames, and that
  // block would carry the old position 0.
  Push(2208, 70000);
  ASSERT_EQ(meter.calls.size(), 1u);
  EXPECT_EQ(meter.calls[0].position, 70000);
  EXPECT_EQ(meter.calls[0].first, 70000.0f);
}

TEST_F(MeterManagerTest, DirectMetersGetEveryPushAsItComes)
{
  TRecordingMeter direct(&manager);
  manager.AddSpectroscope(&direct);
  Push(0, 5);
  Push(300, 7);
  ASSERT_EQ(direct.calls.size(), 2u);
  // An empty push still reaches a direct meter, with channels but no frames; an ordinary meter
  // would wait for a whole block.
  EXPECT_EQ(direct.calls[0].frames, 0);
  EXPECT_EQ(direct.calls[1].frames, 300);
  EXPECT_EQ(direct.calls[1].position, 7);
  // A push with fewer channels than the format is not read.
  const float samples[4] = {};
  const float* one[1] = {samples};
  manager.PushSamples(one, 1, 0, 4, 0);
  EXPECT_EQ(direct.calls.size(), 2u);
  manager.RemoveSpectroscope(&direct);
}

TEST_F(MeterManagerTest, ResetsFollowOnlyTheSourceFollowed)
{
  TRecordingMeter meter(&manager);
  manager.AddMeter(&meter);
  EXPECT_EQ(meter.resets, 1); // the first registration resets
  TRecordingMeter second(&manager);
  manager.AddMeter(&second);
  // Only the first meter to register causes a reset; a later one joins the manager as it stands.
  EXPECT_EQ(second.resets, 0);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  // Taken after the change of source, so a reset made by that change is not counted below.
  const int before = meter.resets;
  const TSamplePattern mono = FloatPattern(44100, 1);
  manager.ResetMeters(&mono, EModeMonitoring::kRecordingInput, true, 0);
  // The manager follows playback, so a reset for the recording input changes nothing, even with
  // another format.
  EXPECT_EQ(meter.resets, before);
  manager.ResetMeters(&mono, EModeMonitoring::kPlayback, true, 0);
  EXPECT_EQ(meter.resets, before + 1);
  EXPECT_EQ(meter.formatChanges, 1);
  ASSERT_EQ(meter.Labels().size(), 1);
  EXPECT_EQ(meter.Labels()[0].text, "M");
  // Another rate, the same layout: no format change, another block size.
  const TSamplePattern mono96 = FloatPattern(96000, 1);
  manager.ResetMeters(&mono96, EModeMonitoring::kPlayback, true, 0);
  // The labels depend on the channel layout, not the rate, so only the block size moves: 96000 /
  // 20 is 4800.
  EXPECT_EQ(meter.formatChanges, 1);
  EXPECT_EQ(manager.GetBlockSize(), 4800);
  manager.RemoveMeter(&second);
  manager.RemoveMeter(&meter);
}

TEST_F(MeterManagerTest, FreezingSnapshotsEveryMeterOnce)
{
  TRecordingMeter meter(&manager);
  TRecordingMeter direct(&manager);
  manager.AddMeter(&meter);
  manager.AddSpectroscope(&direct);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  manager.SetSource(EModeMonitoring::kFrozen, true);
  // The source is already frozen here. A second snapshot would replace the frozen picture, so the
  // counts below must stay at 1.
  manager.Freeze();
  EXPECT_EQ(manager.GetSource(), EModeMonitoring::kFrozen);
  EXPECT_EQ(meter.snapshots, 1);
  EXPECT_EQ(direct.snapshots, 1);
  EXPECT_EQ(meter.Source(), EModeMonitoring::kFrozen);
  // The display tick leaves frozen meters alone.
  TCountingPane pane;
  meter.SetPane(&pane);
  manager.OnDisplayTick(0);
  EXPECT_TRUE(meter.elapsed.empty());
  // The pane was declared after the meter and is destroyed first, so the meter must let go of it.
  meter.SetPane(nullptr);
}

TEST_F(MeterManagerTest, RecordingRequestsFollowPlaybackWhileItMonitors)
{
  sources.startMode = 2;
  sources.playing = true;
  // This request and the one below are the same; only whether playback runs decides where they
  // end.
  manager.SetSource(EModeMonitoring::kRecordingInput, false);
  EXPECT_EQ(manager.GetSource(), EModeMonitoring::kPlayback);
  sources.playing = false;
  manager.SetSource(EModeMonitoring::kRecordingInput, false);
  EXPECT_EQ(manager.GetSource(), EModeMonitoring::kRecordingInput);
}

TEST_F(MeterManagerTest, DisplayDelayFollowsTheSourceAndTheLatency)
{
  TRecordingMeter meter(&manager);
  manager.AddMeter(&meter);
  EXPECT_EQ(manager.GetDisplayDelayBlocks(), 1);
  manager.SetSource(EModeMonitoring::kRecordingInput, true);
  EXPECT_EQ(manager.GetDisplayDelayBlocks(), 2);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  EXPECT_EQ(manager.GetDisplayDelayBlocks(), 3);
  sources.latency = 4410;
  // The latency is taken into account at the call, with no reset between. With blocks of 2208
  // frames, 4410 frames are just under two blocks, and the delay goes from 3 to 5.
  EXPECT_EQ(manager.GetDisplayDelayBlocks(), 5);
  manager.SetSource(EModeMonitoring::kFrozen, true);
  // A frozen display drops the latency's share of the delay too.
  EXPECT_EQ(manager.GetDisplayDelayBlocks(), 1);
  manager.RemoveMeter(&meter);
}

TEST_F(MeterManagerTest, AMeterWithoutAlwaysRefreshRepaintsOnTheTwoTicksAfterABlock)
{
  TRecordingMeter meter(&manager, false);
  TCountingPane pane;
  meter.SetPane(&pane);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  manager.AddMeter(&meter);
  qint64 now = 0;
  manager.SetClock([&now] { return now; });
  sources.playing = true;
  Push(2208, 0);
  for (int tick = 0; tick < 5; ++tick) {
    now += 40;
    manager.OnDisplayTick(0);
  }
  EXPECT_EQ(pane.repaints, 2);
  // On the three later ticks the meter is not even asked for a frame. Its signature stays 0
  // throughout, so these repaints come from the block and not from a change.
  EXPECT_EQ(meter.elapsed.size(), 2u);
  Push(2208, 2208);
  now += 40;
  manager.OnDisplayTick(0);
  EXPECT_EQ(pane.repaints, 3);
  // Ticks of another code are not the display's.
  manager.OnDisplayTick(1);
  EXPECT_EQ(pane.repaints, 3);
  manager.RemoveMeter(&meter);
}

TEST_F(MeterManagerTest, AlwaysRefreshingMetersRepaintOnlyOnChangeAndIdleSourcesClearTheirQueues)
{
  TRecordingMeter meter(&manager, true);
  TCountingPane pane;
  meter.SetPane(&pane);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  manager.AddMeter(&meter);
  qint64 now = 100;
  manager.SetClock([&now] { return now; });
  meter.value = 1.0;
  manager.OnDisplayTick(0);
  manager.OnDisplayTick(0); // no time passed: 1 ms
  // The elapsed time is raised to at least 1 ms, so a meter that falls by time never gets a zero
  // step.
  EXPECT_EQ(meter.elapsed.back(), 1);
  // Both ticks returned 1.0, so only the first one repainted.
  EXPECT_EQ(pane.repaints, 1);
  meter.value = 2.0;
  now += 50;
  manager.OnDisplayTick(0);
  EXPECT_EQ(meter.elapsed.back(), 50);
  EXPECT_EQ(pane.repaints, 2);
  // One clear for each of the three ticks, whether or not it repainted.
  EXPECT_EQ(meter.clears, 3); // playback is not running
  meter.SetPane(nullptr);
  manager.RemoveMeter(&meter);
}

TEST(MeterChannelLabelsTest, MonoStereoAndNumberedLayouts)
{
  TMeterChannelLabels labels;
  BuildMeterChannelLabels(labels, FloatPattern(44100, 1));
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].text, "M");
  EXPECT_FALSE(labels[0].isPair);
  BuildMeterChannelLabels(labels, FloatPattern(44100, 2));
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0].text, "L");
  EXPECT_EQ(labels[1].text, "R");
  EXPECT_EQ(labels[1].positionInGroup, 1);
  EXPECT_EQ(labels[0].pairOrdinal, 0);
  EXPECT_TRUE(labels[1].isPair);
  BuildMeterChannelLabels(labels, FloatPattern(44100, 3));
  // Three channels still give labels for the first two only. Each build replaces the list, as the
  // sizes would otherwise add up.
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0].text, "#1");
  EXPECT_EQ(labels[1].text, "#2");
  BuildNumberedChannelLabels(labels, 2);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].positionInGroup, 1);
  EXPECT_FALSE(labels[0].isPair);
  EXPECT_EQ(labels[0].pairOrdinal, -1);
  EXPECT_EQ(CountMeterChannelGroups(labels), 1);
  labels.clear();
  // An empty list counts as one group, so a layout that divides by the count does not meet zero.
  EXPECT_EQ(CountMeterChannelGroups(labels), 1);
}

// Pushing from another thread while the main thread ticks and resets: the
// locks keep the engines whole (and the sanitizers watch).
TEST_F(MeterManagerTest, PushingFromAnotherThreadWhileTheMainThreadTicks)
{
  TRecordingMeter meter(&manager);
  TCountingPane pane;
  meter.SetPane(&pane);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  manager.AddMeter(&meter);
  // Atomic because the pushing thread sets it while the main thread reads it in the loop.
  std::atomic<bool> done{false};
  std::thread pusher([&] {
    std::vector<float> block(512, 0.25f);
    const float* channels[2] = {block.data(), block.data()};
    for (int i = 0; i < 400; ++i) {
      manager.PushSamples(channels, 2, 0, 512, i * 512);
      // The resets come from the pushing thread, between its pushes, and pass no new pattern. They
      // run against the main thread's ticks, which hold the display side at the same time.
      if (i % 50 == 0)
        manager.ResetMeters(nullptr, EModeMonitoring::kPlayback, true, 0);
    }
    done = true;
  });
  while (!done)
    manager.OnDisplayTick(0);
  pusher.join();
  manager.RemoveMeter(&meter);
  // Read after the join, so no push can still be adding calls. 400 pushes of 512 are 204800
  // frames, or 92 whole blocks of 2208; the lower limit leaves room for partial blocks lost at the
  // eight resets.
  EXPECT_GT(meter.calls.size(), 50u);
}

} // namespace

#include "engine/meters/TLevelMeter.h"
#include "engine/meters/TRecordMeterFeed.h"

namespace {

// The recorder's buffers reach a record dialog's manager that follows the
// recording input, one record per tick.
TEST(RecordMeterFeedTest, RecordedBuffersReachTheRecordingInputsMeters)
{
  TFakeMeterSources sources;
  sources.recording = true;
  TAudioMeterManager manager(1, &sources, false);
  manager.SetSource(EModeMonitoring::kRecordingInput, true);
  TCountingPane pane;
  TLevelMeterConfig settings;
  TLevelMeter meter(&manager, &pane, &settings);
  manager.AddMeter(&meter);
  TRecordMeterFeed feed(manager);
  feed.ResetMeters(FloatPattern(48000, 1));
  // 2400 frames are one block at 48000 Hz, so each of the two pushes below makes one record.
  std::vector<float> buffer(2400, 0.5f);
  const float* channels[1] = {buffer.data()};
  feed.PushSamples(channels, 2400, 1);
  feed.PushSamples(channels, 2400, 1);
  EXPECT_EQ(meter.PendingFrames(), 2);
  // The tick code is 0 although this manager was made with 1: the two numbers are unrelated.
  manager.OnDisplayTick(0);
  EXPECT_EQ(meter.PendingFrames(), 1);
  EXPECT_FLOAT_EQ(meter.LiveState().levelPeak[0].maximum, 0.5f);
  manager.RemoveMeter(&meter);
}

} // namespace

// An idle program's meters do not wake it: the manager stops its ticks while
// nothing streams and no meter moves; the samples of a stream, pushed by
// another thread, start them again.
TEST(MeterManagerTicks, TheTicksPauseWhileNothingStreamsAndAStreamWakesThem)
{
  // The application keeps references to argc and argv, so both must outlive it; being declared
  // first, they are destroyed last.
  int argc = 1;
  char name[] = "engine_meters_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  TFakeMeterSources sources;
  // Made with true, the manager runs its own ticks; the other tests pass false and call the tick
  // by hand.
  TAudioMeterManager manager(0, &sources, true);
  manager.SetSource(EModeMonitoring::kPlayback, true);
  EXPECT_TRUE(manager.IsTicking());
  manager.OnDisplayTick(0);
  EXPECT_FALSE(manager.IsTicking()) << "nothing streams and no meter moves";
  sources.playing = true;
  // 64 frames are far less than a block, so waking the ticks cannot depend on a block being
  // complete.
  std::thread writer([&manager] {
    std::vector<float> left(64, 0.5f), right(64, 0.5f);
    const float* channels[2] = {left.data(), right.data()};
    manager.PushSamples(channels, 2, 0, 64, 0);
  });
  writer.join();
  QDeadlineTimer deadline(5000);
  // Qt timers must be started from their own thread, so a wake from the writer takes effect only
  // once this thread handles its events. The loop ends when the ticks run or after five seconds,
  // and the check below tells which.
  while (!manager.IsTicking() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(manager.IsTicking()) << "the samples woke the ticks";
  manager.OnDisplayTick(0);
  EXPECT_TRUE(manager.IsTicking()) << "it ticks while playback runs";
  sources.playing = false;
  manager.OnDisplayTick(0);
  EXPECT_FALSE(manager.IsTicking());
}
