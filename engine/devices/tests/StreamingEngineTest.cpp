#include "engine/devices/StreamFaultWatch.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/TRecorderSignaler.h"
#include "engine/devices/TRecorderState.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "engine/processing/TPlaybackStream.h"
#include "foundation/base/ThreadRole.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// Port i carries channel i.
std::vector<int> IdentityMap(int channels)
{
  std::vector<int> map(static_cast<size_t>(channels));
  std::iota(map.begin(), map.end(), 0);
  return map;
}

// A device buffer as the real-time callback hands it on: ports 0..n-1 of
// each direction with buffers of their own, outputs prefilled with 7 so
// that silence shows.
struct TContext
{
  TContext(int frames, int outputs, int inputs = 0) : out(size_t(outputs)), in(size_t(inputs))
  {
    context.frames = frames;
    for (int i = 0; i < outputs; ++i) {
      out[i].assign(size_t(frames), 7.0f);
      context.outputs.push_back({out[i].data(), 0, i, false, false});
      context.outputIndex[size_t(i)] = i;
    }
    for (int i = 0; i < inputs; ++i) {
      for (int f = 0; f < frames; ++f)
        in[i].push_back(float((i + 1) * 1000 + f));
      context.inputs.push_back({in[i].data(), 0, i, false, false});
    }
  }
  void Refill()
  {
    for (auto& buffer : out)
      std::fill(buffer.begin(), buffer.end(), 7.0f);
    for (auto& entry : context.outputs)
      entry.accumulate = false;
  }
  bool Silent(int output) const
  {
    return std::all_of(out[output].begin(), out[output].end(), [](float v) { return v == 0.0f; });
  }
  TQuiloProcessContext context;
  std::vector<std::vector<float>> out;
  std::vector<std::vector<float>> in;
};

// A producer's buffer: plane c holds (c + 1) * 100 + frame.
struct TProduced
{
  TProduced(int channels, int frames) : frames(frames)
  {
    for (int c = 0; c < channels; ++c)
      for (int f = 0; f < frames; ++f)
        data.push_back(float((c + 1) * 100 + f));
  }
  bool Queue(TQuiloStreamingEngine& engine)
  {
    inUse.store(1);
    return engine.QueuePlaybackBuffer(data.data(), &inUse, int(data.size()) / frames, frames);
  }
  std::vector<float> data;
  int frames;
  std::atomic<std::int32_t> inUse{0};
};

class TWaveHeaderReceiver : public QObject
{
public:
  void customEvent(QEvent* event) override
  {
    if (event->type() == QEventWAVEHDR::EventType())
      headers.push_back(static_cast<QEventWAVEHDR*>(event)->m_header);
  }
  std::vector<wavehdr_tag> headers;
};

class StreamingEngine : public TEngineFixture
{
protected:
  // Prepares playback of two output ports at 44100 Hz on a running
  // simulated device whose real buffers go to the recording streamer.
  void PrepareStereo(std::vector<std::vector<int>> outputMaps = {{0, 1}}, int buffers = 4)
  {
    ASSERT_TRUE(EnsureAudioDevice());
    UseDevice("sim:loop?block=64&pace=free");
    std::int32_t bytes = 0;
    ASSERT_EQ(m_engine.PrepareRecordPlayback(EStreamsSide::kPlayback, {0, 1}, {{0, 1}}, outputMaps, 44100,
                                             buffers, &bytes, false),
              EStreamsPrepared::kReady);
    EXPECT_EQ(bytes, 64 * 4) << "bytes of one float channel buffer";
    ASSERT_TRUE(m_engine.StartStreams(false, true));
  }
  // Records channels inputs on a running simulated device; the receiver
  // takes the buffers when DeliverRecordedBuffers is called.
  void PrepareRecording(int channels)
  {
    ASSERT_TRUE(EnsureAudioDevice());
    UseDevice("sim:loop?block=64&pace=free");
    const std::vector<int> map = IdentityMap(channels);
    std::int32_t bytes = 0;
    ASSERT_EQ(
        m_engine.PrepareRecordPlayback(EStreamsSide::kRecord, map, {map}, {map}, 44100, 0, &bytes, true),
        EStreamsPrepared::kReady);
    ASSERT_TRUE(m_engine.StartStreams(true, false));
  }
  // One device buffer, on this thread playing the device callback.
  void Stream(TContext& context)
  {
    TScopedThreadRole role(EThreadRole::kDeviceCallback);
    m_engine.StreamIoBuffers(&context.context);
  }
  // Runs the two callbacks that clear every output after a start.
  void PassZeroBuffers(TContext& context)
  {
    for (int i = 0; i < 2; ++i)
      Stream(context);
  }

  TQuiloStreamingEngine m_engine;
};

} // namespace

TEST(StreamingEngineDefaults, WithoutAnEngine)
{
  EXPECT_EQ(GetStreamingSampleRate(), 44100);
  EXPECT_EQ(GetStreamingLatency(0), 4410);
  EXPECT_EQ(GetPlayedFrames(false), 0);
  EXPECT_EQ(PrepareRecordPlayback(EStreamsSide::kPlayback, {}, {}, {}, 44100, 4, nullptr, false),
            EStreamsPrepared::kNoConnection);
  EXPECT_TRUE(StartStreams(false, true));
  float gain = 0;
  EXPECT_EQ(GetSelectedSpeakerConfig(&gain), 0);
  EXPECT_EQ(gain, 1.0f);
  std::atomic<std::int32_t> flag{1};
  float data[4] = {};
  EXPECT_FALSE(QueuePlaybackBuffer(data, &flag, 1, 4));
  EXPECT_EQ(flag.load(), 0) << "a refused buffer is free again";
}

TEST_F(StreamingEngine, SilenceUntilTheFirstBufferThenThroughTheMapWithGain)
{
  PrepareStereo({{1, 0}});
  TContext context(64, 2);
  PassZeroBuffers(context);
  EXPECT_TRUE(context.Silent(0) && context.Silent(1));
  context.Refill();
  Stream(context);
  EXPECT_TRUE(context.Silent(0)) << "nothing queued: silence";
  EXPECT_EQ(m_engine.GetPlayedFrames(false), 0);

  m_engine.SelectSpeakerConfig(-1, 0.5f);
  TProduced produced(2, 64);
  ASSERT_TRUE(produced.Queue(m_engine));
  context.Refill();
  Stream(context);
  // Port 0 takes channel 1, port 1 channel 0, at half gain.
  EXPECT_EQ(context.out[0][5], 0.5f * 205.0f);
  EXPECT_EQ(context.out[1][5], 0.5f * 105.0f);
  EXPECT_EQ(produced.inUse.load(), 0) << "played buffers are handed back";
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 0);
}

TEST_F(StreamingEngine, LateBuffersAreDroppedWhenBuffersArrive)
{
  PrepareStereo();
  TContext context(64, 2);
  PassZeroBuffers(context);
  TProduced first(2, 64);
  ASSERT_TRUE(first.Queue(m_engine));
  Stream(context); // playing has begun
  for (int i = 0; i < 2; ++i)
    Stream(context); // two buffers pass without one: late 2

  TProduced a(2, 64), b(2, 64), c(2, 64);
  for (int i = 0; i < 3; ++i)
    c.data[size_t(i)] = 9.0f;
  ASSERT_TRUE(a.Queue(m_engine) && b.Queue(m_engine) && c.Queue(m_engine));
  context.Refill();
  Stream(context);
  EXPECT_EQ(a.inUse.load(), 0);
  EXPECT_EQ(b.inUse.load(), 0);
  EXPECT_EQ(context.out[0][0], 9.0f) << "the third buffer plays";
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 0);
}

// The device buffers after the play's last one are its end: not late, not
// counted as underruns, and the next play loses none of its buffers for
// them; a buffer queued after the end makes an empty queue late again.
TEST_F(StreamingEngine, BuffersAfterThePlaysLastAreNeitherLateNorUnderruns)
{
  PrepareStereo();
  TContext context(64, 2);
  PassZeroBuffers(context);
  TProduced last(2, 64);
  ASSERT_TRUE(last.Queue(m_engine));
  m_engine.EndPlaybackQueue();
  Stream(context);
  for (int i = 0; i < 3; ++i)
    Stream(context);
  EXPECT_EQ(m_engine.GetUnderruns(), 0);

  TProduced more(2, 64);
  more.data[0] = 9.0f;
  ASSERT_TRUE(more.Queue(m_engine));
  context.Refill();
  Stream(context);
  EXPECT_EQ(context.out[0][0], 9.0f) << "the buffer queued after the end plays";
  Stream(context);
  EXPECT_EQ(m_engine.GetUnderruns(), 1) << "an empty queue before the end is late";
}

// A stop waits for its fade while the producer has stopped: the queue that
// runs dry meanwhile is the stop taking effect, even after a buffer the
// producer still queued. The next play counts its own late buffers again.
TEST_F(StreamingEngine, AnEmptyQueueAfterAStopWasAskedIsNoUnderrun)
{
  PrepareStereo();
  TContext context(64, 2);
  PassZeroBuffers(context);
  TProduced first(2, 64);
  ASSERT_TRUE(first.Queue(m_engine));
  Stream(context);
  m_engine.AnnouncePlaybackStop();
  TProduced last(2, 64);
  ASSERT_TRUE(last.Queue(m_engine)) << "the producer's write that was under way";
  for (int i = 0; i < 4; ++i)
    Stream(context);
  EXPECT_EQ(m_engine.GetUnderruns(), 0);

  m_engine.StopStreams(false, true);
  ASSERT_TRUE(m_engine.StartStreams(false, true));
  PassZeroBuffers(context);
  TProduced next(2, 64);
  ASSERT_TRUE(next.Queue(m_engine));
  Stream(context);
  Stream(context);
  EXPECT_EQ(m_engine.GetUnderruns(), 1) << "the next play's empty queue is late";
}

TEST_F(StreamingEngine, WhileRecordingTheBuffersBeforeTheFirstPlayedOneAreNotLate)
{
  PrepareStereo();
  ASSERT_TRUE(m_engine.StartStreams(true, false));
  TContext context(64, 2, 2);
  PassZeroBuffers(context);
  for (int i = 0; i < 3; ++i)
    Stream(context); // the playback still fills its queue
  TProduced first(2, 64);
  ASSERT_TRUE(first.Queue(m_engine));
  context.Refill();
  Stream(context);
  EXPECT_EQ(context.out[0][5], 105.0f) << "the first buffer plays";
  EXPECT_EQ(first.inUse.load(), 0);

  // Once playback has begun, a buffer that passes without one is late.
  Stream(context);
  TProduced dropped(2, 64), next(2, 64);
  next.data[0] = 9.0f;
  ASSERT_TRUE(dropped.Queue(m_engine) && next.Queue(m_engine));
  context.Refill();
  Stream(context);
  EXPECT_EQ(dropped.inUse.load(), 0);
  EXPECT_EQ(context.out[0][0], 9.0f) << "the late one was dropped";
  m_engine.StopStreams(true, true);
}

TEST_F(StreamingEngine, AWrongBlockSizeIsNotPlayedButHandedBack)
{
  PrepareStereo();
  StopThenPlayAgainRequested().store(0);
  TContext context(64, 2);
  PassZeroBuffers(context);
  TProduced wrong(2, 128);
  ASSERT_TRUE(wrong.Queue(m_engine));
  context.Refill();
  Stream(context);
  EXPECT_TRUE(context.Silent(0) && context.Silent(1));
  EXPECT_EQ(wrong.inUse.load(), 0);
  EXPECT_EQ(StopThenPlayAgainRequested().exchange(0), 1);
}

TEST_F(StreamingEngine, NoFreeNodeRefusesTheBuffer)
{
  PrepareStereo({{0, 1}}, 2);
  TProduced a(2, 64), b(2, 64), c(2, 64);
  ASSERT_TRUE(a.Queue(m_engine));
  ASSERT_TRUE(b.Queue(m_engine));
  EXPECT_FALSE(m_engine.WaitForFreeAudioPlaybackBuffer(0));
  EXPECT_FALSE(c.Queue(m_engine));
  EXPECT_EQ(c.inUse.load(), 0);
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 2);
  m_engine.FlushPlaybackQueue(true);
  EXPECT_EQ(a.inUse.load() + b.inUse.load(), 0);
  EXPECT_TRUE(m_engine.WaitForFreeAudioPlaybackBuffer(0));
}

TEST_F(StreamingEngine, FadeOutRampsTheNextBufferThenSilences)
{
  PrepareStereo({{0, 1}}, 8);
  const int n = 1024;
  TContext context(n, 2);
  PassZeroBuffers(context);
  std::thread requester([this] { m_engine.FadeOutPlayback(); });
  while (m_engine.GetFadeState() != TQuiloStreamingEngine::kFadeRequested)
    std::this_thread::yield();
  std::vector<float> ones(size_t(2 * n), 1.0f);
  std::atomic<std::int32_t> inUse{1};
  ASSERT_TRUE(m_engine.QueuePlaybackBuffer(ones.data(), &inUse, 2, n));
  context.Refill();
  Stream(context);
  requester.join();
  EXPECT_EQ(m_engine.GetFadeState(), TQuiloStreamingEngine::kFadedOut);
  // 10 ms at 44.1 kHz: the last 441 samples fall to zero.
  EXPECT_EQ(context.out[0][n - 442], 1.0f);
  EXPECT_FLOAT_EQ(context.out[0][n - 441], 1.0f - 1.0f / 441.0f);
  EXPECT_EQ(context.out[1][n - 1], 0.0f);
  inUse.store(1);
  ASSERT_TRUE(m_engine.QueuePlaybackBuffer(ones.data(), &inUse, 2, n));
  context.Refill();
  Stream(context);
  EXPECT_TRUE(context.Silent(0)) << "faded out: silent until the side starts again";
  m_engine.StopStreams(false, true);
  EXPECT_EQ(m_engine.GetFadeState(), TQuiloStreamingEngine::kFadeNone);
}

TEST_F(StreamingEngine, APreparationInProgressMeansSilenceAndUntouchedQueues)
{
  PrepareStereo();
  TContext context(64, 2);
  PassZeroBuffers(context);
  TProduced produced(2, 64);
  ASSERT_TRUE(produced.Queue(m_engine));
  {
    // The callback never waits for the gate: it plays silence at once.
    TRealtimeGateCloser preparation(m_engine.PreparationGate());
    context.Refill();
    Stream(context);
  }
  EXPECT_TRUE(context.Silent(0) && context.Silent(1));
  EXPECT_EQ(m_engine.GetQueuedPlaybackBufferCount(), 1);
  EXPECT_EQ(produced.inUse.load(), 1);
}

TEST_F(StreamingEngine, RecordedInputsArriveInterleavedAndMonitoringRoutesThem)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:loop?block=64&pace=free");
  std::int32_t bytes = 0;
  // Port 1 records into channel 0, port 0 into channel 1; channel c is
  // monitored on output port c.
  ASSERT_EQ(m_engine.PrepareRecordPlayback(EStreamsSide::kRecord, {1, 0}, {{0, 1}}, {{0, 1}}, 44100, 0,
                                           &bytes, true),
            EStreamsPrepared::kReady);
  ASSERT_TRUE(m_engine.StartStreams(true, false));
  TWaveHeaderReceiver receiver;
  m_engine.SetRecordTarget(&receiver, true, false);
  std::vector<float> memory(2 * 64, -1.0f);
  wavehdr_tag header;
  header.lpData = reinterpret_cast<char*>(memory.data());
  header.dwBufferLength = std::uint32_t(memory.size() * 4);
  header.dwUser = 77;
  m_engine.AddRecordBuffer(&header);
  TContext context(64, 2, 2);
  Stream(context);
  m_engine.DeliverRecordedBuffers(&receiver);
  ASSERT_EQ(receiver.headers.size(), 1u);
  EXPECT_EQ(receiver.headers[0].dwUser, 77u);
  EXPECT_EQ(receiver.headers[0].dwBytesRecorded, 64u * 4u * 2u);
  EXPECT_EQ(memory[0], 2000.0f) << "frame 0, channel 0 from port 1";
  EXPECT_EQ(memory[1], 1000.0f);
  EXPECT_EQ(memory[2 * 10 + 1], 1010.0f);
  // Monitoring without mixing: output c carries the input of channel c alone.
  EXPECT_EQ(context.out[0][3], 2003.0f);
  EXPECT_EQ(context.out[1][3], 1003.0f);

  // No header left: inputs are not recorded, nothing is posted.
  Stream(context);
  m_engine.DeliverRecordedBuffers(&receiver);
  EXPECT_EQ(receiver.headers.size(), 1u);
  m_engine.StopStreams(true, false);
  EXPECT_FALSE(m_engine.IsRecording());
}

TEST_F(StreamingEngine, ARecordBlockSmallerThanTheDeviceBufferReportsOnlyWhatItHolds)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:loop?block=64&pace=free");
  std::int32_t bytes = 0;
  ASSERT_EQ(m_engine.PrepareRecordPlayback(EStreamsSide::kRecord, {0, 1}, {{0, 1}}, {{0, 1}}, 44100, 0,
                                           &bytes, true),
            EStreamsPrepared::kReady);
  ASSERT_TRUE(m_engine.StartStreams(true, false));
  TWaveHeaderReceiver receiver;
  m_engine.SetRecordTarget(&receiver, false, false);
  // Room for 20 whole stereo frames and half of one more; the rest of the
  // memory is a guard that must stay untouched.
  std::vector<float> memory(2 * 64, -1.0f);
  wavehdr_tag header;
  header.lpData = reinterpret_cast<char*>(memory.data());
  header.dwBufferLength = 20u * 2u * 4u + 4u;
  m_engine.AddRecordBuffer(&header);
  TContext context(64, 2, 2);
  Stream(context);
  m_engine.DeliverRecordedBuffers(&receiver);
  ASSERT_EQ(receiver.headers.size(), 1u);
  EXPECT_LE(receiver.headers[0].dwBytesRecorded, header.dwBufferLength);
  EXPECT_EQ(receiver.headers[0].dwBytesRecorded, 20u * 2u * 4u);
  EXPECT_EQ(memory[0], 0.0f);
  EXPECT_EQ(memory[2 * 19 + 1], 0.0f);
  EXPECT_EQ(memory[2 * 20], -1.0f);
  m_engine.StopStreams(true, false);
}

TEST_F(StreamingEngine, PreparationsRestartOnlyWhenNeeded)
{
  PrepareStereo();
  std::int32_t bytes = 0;
  // The same maps, rate and count: ready, the device keeps running.
  EXPECT_EQ(m_engine.PrepareRecordPlayback(EStreamsSide::kPlayback, {0, 1}, {{0, 1}}, {{0, 1}}, 44100, 4,
                                           &bytes, false),
            EStreamsPrepared::kReady);
  EXPECT_TRUE(m_engine.IsPlaying());
  // A restart for playback while a recording runs is a conflict.
  RecordingActive().store(true);
  EXPECT_EQ(m_engine.PrepareRecordPlayback(EStreamsSide::kPlayback, {0, 1}, {{0, 1}}, {{1, 0}}, 44100, 4,
                                           &bytes, false),
            EStreamsPrepared::kResetWhileRecording);
  RecordingActive().store(false);
  // A rate the device refuses.
  EXPECT_EQ(m_engine.PrepareRecordPlayback(EStreamsSide::kPlayback, {0, 1}, {{0, 1}}, {{0, 1}}, 12345, 4,
                                           &bytes, false),
            EStreamsPrepared::kRateRefused);
  m_engine.StopStreams(false, true);
  EXPECT_FALSE(m_engine.IsPlaying());
}

namespace {

// Record buffers of one device buffer each, marked by their number.
struct TRecordBuffers
{
  TRecordBuffers(int count, int channels, int frames) : memory(size_t(count)), headers(size_t(count))
  {
    for (int i = 0; i < count; ++i) {
      memory[size_t(i)].assign(size_t(channels * frames), -1.0f);
      headers[size_t(i)].lpData = reinterpret_cast<char*>(memory[size_t(i)].data());
      headers[size_t(i)].dwBufferLength = std::uint32_t(channels * frames * 4);
      headers[size_t(i)].dwUser = std::uint64_t(i);
    }
  }
  std::vector<std::vector<float>> memory;
  std::vector<wavehdr_tag> headers;
};

// A producer refills a buffer as soon as the engine tells it a node came
// free, as the playback stream does: by then the buffer that node held
// must be free as well, or the producer finds none and its playback ends
// there. The callback runs on its own thread, free-paced, so that it can be
// caught between the two.
TEST_F(StreamingEngine, ANodeThatCameFreeHasFreedItsBuffer)
{
  constexpr int kBuffers = 2;
  constexpr int kRounds = 50000;
  PrepareStereo({{0, 1}}, kBuffers);
  TContext context(64, 2);
  PassZeroBuffers(context);
  std::vector<std::unique_ptr<TProduced>> produced;
  for (int i = 0; i < kBuffers; ++i)
    produced.push_back(std::make_unique<TProduced>(2, 64));
  std::atomic<bool> end{false};
  std::thread device([&] {
    while (!end.load())
      Stream(context);
  });
  int withoutFreeBuffer = 0;
  int refused = 0;
  for (int round = 0; round < kRounds; ++round) {
    auto free = std::find_if(produced.begin(), produced.end(),
                             [](const std::unique_ptr<TProduced>& p) { return p->inUse.load() == 0; });
    if (free == produced.end()) {
      ++withoutFreeBuffer;
      while (std::none_of(produced.begin(), produced.end(),
                          [](const std::unique_ptr<TProduced>& p) { return p->inUse.load() == 0; }))
        std::this_thread::yield();
      continue;
    }
    if (!(*free)->Queue(m_engine))
      ++refused;
    if (!m_engine.WaitForFreeAudioPlaybackBuffer(2000))
      break;
  }
  end.store(true);
  device.join();
  EXPECT_EQ(withoutFreeBuffer, 0) << "a free node came before its buffer was given back";
  EXPECT_EQ(refused, 0);
  m_engine.StopStreams(false, true);
}

} // namespace

class StreamingEngineLocks : public StreamingEngine, public ::testing::WithParamInterface<int>
{
};

// The data lock is what the main thread takes for positions, the speaker
// configuration and the monitoring flags; the callback used to lose its
// buffer to silence whenever it could not get it.
TEST_P(StreamingEngineLocks, TheCallbackNeverWaitsForTheDataLockAndEveryBlockArrives)
{
  const int channels = GetParam();
  constexpr int kBlocks = 8;
  const std::vector<int> map = IdentityMap(channels);
  PrepareStereo({map}, kBlocks);
  std::int32_t bytes = 0;
  ASSERT_EQ(
      m_engine.PrepareRecordPlayback(EStreamsSide::kRecord, {0, 1}, {map}, {map}, 44100, 0, &bytes, false),
      EStreamsPrepared::kReady);
  ASSERT_TRUE(m_engine.StartStreams(true, false));
  TContext context(64, channels, 2);
  PassZeroBuffers(context);
  TWaveHeaderReceiver receiver;
  TRecordBuffers records(kBlocks, 2, 64);
  for (wavehdr_tag& header : records.headers)
    m_engine.AddRecordBuffer(&header);
  m_engine.SetRecordTarget(&receiver, false, true);
  std::vector<std::unique_ptr<TProduced>> produced;
  for (int b = 0; b < kBlocks; ++b) {
    produced.push_back(std::make_unique<TProduced>(channels, 64));
    produced.back()->data[0] = float(b);
    ASSERT_TRUE(produced.back()->Queue(m_engine));
  }

  std::atomic<bool> held{false}, release{false};
  std::thread holder([&] {
    QMutexLocker lock(m_engine.GetMutex());
    held.store(true);
    while (!release.load())
      std::this_thread::yield();
  });
  while (!held.load())
    std::this_thread::yield();
  std::vector<float> played;
  std::atomic<bool> done{false};
  std::thread device([&] {
    for (int b = 0; b < kBlocks; ++b) {
      context.Refill();
      context.in[0][0] = float(b);
      Stream(context);
      played.push_back(context.out[0][0]);
    }
    done.store(true);
  });
  QElapsedTimer waited;
  waited.start();
  while (!done.load() && waited.elapsed() < 5000)
    std::this_thread::yield();
  const bool finishedWhileHeld = done.load();
  release.store(true);
  holder.join();
  device.join();
  ASSERT_TRUE(finishedWhileHeld) << "the callback waited for the data lock";

  ASSERT_EQ(played.size(), size_t(kBlocks));
  for (int b = 0; b < kBlocks; ++b) {
    EXPECT_EQ(played[size_t(b)], float(b)) << "block " << b << " played in its turn, not silence";
    EXPECT_EQ(produced[size_t(b)]->inUse.load(), 0);
  }
  m_engine.DeliverRecordedBuffers(&receiver);
  ASSERT_EQ(receiver.headers.size(), size_t(kBlocks));
  for (int b = 0; b < kBlocks; ++b) {
    const auto* samples = reinterpret_cast<const float*>(receiver.headers[size_t(b)].lpData);
    EXPECT_EQ(samples[0], float(b)) << "recorded block " << b << " arrived in its turn";
  }
  EXPECT_EQ(m_engine.GetUnderruns(), 0);
  m_engine.StopStreams(true, true);
}

INSTANTIATE_TEST_SUITE_P(Channels, StreamingEngineLocks, ::testing::Values(1, 2, 6));

TEST_F(StreamingEngine, TheRecordRingKeepsEveryBlockInOrderUpToItsSizeAndCountsTheOverrunPastIt)
{
  constexpr int kRing = TQuiloStreamingEngine::kMinRecordRing;
  constexpr int kPast = 5;
  PrepareRecording(2);
  TWaveHeaderReceiver receiver;
  m_engine.SetRecordTarget(&receiver, false, true);
  TRecordBuffers records(kRing + kPast, 2, 64);
  for (wavehdr_tag& header : records.headers)
    m_engine.AddRecordBuffer(&header);
  TContext context(64, 2, 2);
  // The receiver does not take any: the ring fills, then overruns.
  for (int b = 0; b < kRing + kPast; ++b) {
    context.in[0][0] = float(b);
    Stream(context);
  }
  EXPECT_EQ(m_engine.GetRecordOverruns(), kPast);
  m_engine.DeliverRecordedBuffers(&receiver);
  ASSERT_EQ(receiver.headers.size(), size_t(kRing));
  std::set<std::uint64_t> headersSeen;
  for (int b = 0; b < kRing; ++b) {
    const auto* samples = reinterpret_cast<const float*>(receiver.headers[size_t(b)].lpData);
    EXPECT_EQ(samples[0], float(b)) << "block " << b;
    EXPECT_EQ(receiver.headers[size_t(b)].dwBytesRecorded, 64u * 2u * 4u);
    headersSeen.insert(receiver.headers[size_t(b)].dwUser);
  }
  EXPECT_EQ(headersSeen.size(), size_t(kRing)) << "each header carried one block";

  // A header whose block was lost goes back and records the next block.
  context.in[0][0] = 1000.0f;
  Stream(context);
  m_engine.DeliverRecordedBuffers(&receiver);
  ASSERT_EQ(receiver.headers.size(), size_t(kRing + 1));
  EXPECT_EQ(reinterpret_cast<const float*>(receiver.headers.back().lpData)[0], 1000.0f);
  EXPECT_EQ(headersSeen.count(receiver.headers.back().dwUser), 0u);
  m_engine.StopStreams(true, false);
}

TEST_F(StreamingEngine, TheRecordRingHoldsEveryBufferGivenBeforeItsReceiver)
{
  // The recorder gives all its buffers first: no overrun, however far its
  // thread falls behind.
  constexpr int kBuffers = TQuiloStreamingEngine::kMinRecordRing * 2;
  PrepareRecording(1);
  TRecordBuffers records(kBuffers, 1, 64);
  for (wavehdr_tag& header : records.headers)
    m_engine.AddRecordBuffer(&header);
  TWaveHeaderReceiver receiver;
  m_engine.SetRecordTarget(&receiver, false, true);
  TContext context(64, 1, 1);
  for (int b = 0; b < kBuffers + 3; ++b)
    Stream(context);
  EXPECT_EQ(m_engine.GetRecordOverruns(), 0);
  m_engine.DeliverRecordedBuffers(&receiver);
  EXPECT_EQ(receiver.headers.size(), size_t(kBuffers));
  m_engine.StopStreams(true, false);
}

TEST_F(StreamingEngine, RecordedBuffersWakeTheReceiversThreadAndWaitForItAfterTheStop)
{
  PrepareRecording(2);
  TWaveHeaderReceiver receiver;
  QSocketNotifier wake(RecordedBuffersWakeDescriptor(), QSocketNotifier::Read);
  int wakes = 0;
  QObject::connect(&wake, &QSocketNotifier::activated, [&] {
    ++wakes;
    ClearRecordedBuffersWake();
    m_engine.DeliverRecordedBuffers(&receiver);
  });
  TRecordBuffers records(4, 2, 64);
  for (wavehdr_tag& header : records.headers)
    m_engine.AddRecordBuffer(&header);
  m_engine.SetRecordTarget(&receiver, false, true);
  TContext context(64, 2, 2);
  Stream(context);
  Stream(context);
  QElapsedTimer waited;
  waited.start();
  while (receiver.headers.size() < 2 && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(receiver.headers.size(), 2u);
  EXPECT_GE(wakes, 1);
  // What the callback recorded before the stop stays for the receiver.
  Stream(context);
  m_engine.StopStreams(true, false);
  Stream(context);
  m_engine.DeliverRecordedBuffers(&receiver);
  EXPECT_EQ(receiver.headers.size(), 3u);
  // Another receiver is not sent what was recorded for this one, which
  // still finds it.
  ASSERT_TRUE(m_engine.StartStreams(true, false));
  m_engine.AddRecordBuffer(&records.headers[3]);
  m_engine.SetRecordTarget(&receiver, false, true);
  Stream(context);
  TWaveHeaderReceiver other;
  m_engine.DeliverRecordedBuffers(&other);
  EXPECT_TRUE(other.headers.empty());
  m_engine.DeliverRecordedBuffers(&receiver);
  EXPECT_EQ(receiver.headers.size(), 4u);
  m_engine.StopStreams(true, false);
}

namespace {

void ThrowingEvent(std::int32_t, std::uint64_t)
{
  throw std::runtime_error("the test's fault");
}

} // namespace

// A fault in the callback is kept with its cause and what streamed; the
// callback plays silence until the main thread takes it (once), and the
// next start of the streams clears it.
TEST_F(StreamingEngine, AFaultInTheCallbackIsKeptWithItsCauseUntilTheNextStart)
{
  PrepareRecording(2);
  // A buffer that finds no playback ready while recording raises an event.
  m_engine.SetEventCallback(&ThrowingEvent);
  TContext context(64, 2, 2);
  Stream(context);
  EXPECT_TRUE(m_engine.IsFaulted());
  context.Refill();
  Stream(context);
  EXPECT_TRUE(context.Silent(0) && context.Silent(1)) << "silence after the fault";
  TQuiloStreamingEngine::TFault fault;
  ASSERT_TRUE(m_engine.TakeFault(&fault));
  EXPECT_EQ(fault.cause, "the test's fault");
  EXPECT_TRUE(fault.recording);
  EXPECT_FALSE(fault.playing);
  EXPECT_FALSE(m_engine.TakeFault(&fault)) << "a fault is taken once";

  m_engine.SetEventCallback(nullptr);
  m_engine.StopStreams(true, false);
  ASSERT_TRUE(m_engine.StartStreams(true, false));
  EXPECT_FALSE(m_engine.IsFaulted());
  m_engine.StopStreams(true, false);
}

// An output that the device plays back on its inputs (a loopback) is never
// a monitor's: the recorded input would come back into itself.
TEST_F(StreamingEngine, MonitoringLeavesOutOutputsThatComeBackOnTheInputs)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:loop?block=64&pace=free");
  std::int32_t bytes = 0;
  ASSERT_EQ(m_engine.PrepareRecordPlayback(EStreamsSide::kRecord, {0, 1}, {{0, 1}}, {{0, 1}}, 44100, 0,
                                           &bytes, true),
            EStreamsPrepared::kReady);
  ASSERT_TRUE(m_engine.StartStreams(true, false));
  TWaveHeaderReceiver receiver;
  m_engine.SetRecordTarget(&receiver, true, false);
  std::vector<float> memory(2 * 64, -1.0f);
  wavehdr_tag header;
  header.lpData = reinterpret_cast<char*>(memory.data());
  header.dwBufferLength = std::uint32_t(memory.size() * 4);
  m_engine.AddRecordBuffer(&header);
  TContext context(64, 2, 2);
  context.context.outputs[1].comesBack = true;
  Stream(context);
  m_engine.DeliverRecordedBuffers(&receiver);
  ASSERT_EQ(receiver.headers.size(), 1u);
  EXPECT_EQ(memory[2 * 3 + 1], 2003.0f) << "both inputs are recorded";
  EXPECT_EQ(context.out[0][3], 1003.0f) << "output 0 is heard outside: it monitors";
  EXPECT_NE(context.out[1][3], 2003.0f) << "output 1 comes back: no monitor";
  m_engine.StopStreams(true, false);
}

// The main thread answers a fault once: the recording that streamed is asked
// to stop and the user is told why, through the recorder's signaler.
TEST_F(StreamingEngine, TheMainThreadAnswersAFaultOnceByStoppingTheRecordingAndTellingWhy)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:loop?block=64&pace=free");
  TQuiloStreamingEngine& global = *GetStreamingEngine();
  std::int32_t bytes = 0;
  ASSERT_EQ(
      global.PrepareRecordPlayback(EStreamsSide::kRecord, {0, 1}, {{0, 1}}, {{0, 1}}, 44100, 0, &bytes, true),
      EStreamsPrepared::kReady);
  ASSERT_TRUE(global.StartStreams(true, false));
  int stops = 0;
  QStringList shown;
  TRecorderSignaler& signaler = TRecorderSignaler::Instance();
  const QMetaObject::Connection stop =
      QObject::connect(&signaler, &TRecorderSignaler::SignalDeviceFault, [&] { ++stops; });
  const QMetaObject::Connection show = QObject::connect(&signaler, &TRecorderSignaler::SignalFailed,
                                                        [&](const TError& error) { shown << error.text; });
  global.SetEventCallback(&ThrowingEvent);
  TContext context(64, 2, 2);
  {
    TScopedThreadRole role(EThreadRole::kDeviceCallback);
    global.StreamIoBuffers(&context.context);
  }
  global.SetEventCallback(nullptr);
  EXPECT_TRUE(AnswerStreamFault());
  EXPECT_FALSE(AnswerStreamFault()) << "answered once";
  QObject::disconnect(stop);
  QObject::disconnect(show);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(shown, QStringList{RecordingStoppedByDeviceFaultText("the test's fault")});
  EXPECT_EQ(shown.value(0), "Recording stopped: the audio device failed (the test's fault).");
  global.StopStreams(true, false);
}

// The watch wakes the main thread only while something streams: the device
// callback notes a fault only then.
TEST_F(StreamingEngine, TheFaultWatchChecksOnlyWhileSomethingStreams)
{
  ASSERT_TRUE(EnsureAudioDevice());
  UseDevice("sim:loop?block=64&pace=free");
  TQuiloStreamingEngine& global = *GetStreamingEngine();
  StartStreamFaultWatch();
  EXPECT_TRUE(QTest::qWaitFor([] { return !IsStreamFaultWatchChecking(); }, 2000)) << "nothing streams";
  std::int32_t bytes = 0;
  ASSERT_EQ(
      global.PrepareRecordPlayback(EStreamsSide::kRecord, {0, 1}, {{0, 1}}, {{0, 1}}, 44100, 0, &bytes, true),
      EStreamsPrepared::kReady);
  ASSERT_TRUE(global.StartStreams(true, false));
  EXPECT_TRUE(QTest::qWaitFor([] { return IsStreamFaultWatchChecking(); }, 2000)) << "the start wakes it";
  QTest::qWait(3 * kStreamFaultPollMs);
  EXPECT_TRUE(IsStreamFaultWatchChecking()) << "it checks while recording";
  global.StopStreams(true, false);
  EXPECT_TRUE(QTest::qWaitFor([] { return !IsStreamFaultWatchChecking(); }, 2000));
}
