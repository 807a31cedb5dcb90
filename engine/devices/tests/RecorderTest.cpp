/*
 * Runs TRecorder against simulated audio devices and checks what reaches its output, its meters,
 * its signals and its files. One group of tests uses a device with 64-frame blocks and keeps the
 * takes in memory or writes them to disk; a second plays a ramp on the same device and looks for
 * it in the take; a third sends an opened wave file through the playback queue first. The recorder
 * works on its own thread, so a test starts it, polls its counters while pumping main-thread
 * events, and calls Stop to get the output back before it looks at the samples.
 */
#include "engine/devices/PortMaps.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/TRecorder.h"
#include "engine/devices/TRecorderSignaler.h"
#include "engine/devices/TRecorderState.h"
#include "engine/devices/WaveRecordingAnswer.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "engine/processing/tests/TestPlaybackQueue.h"
#include "foundation/core/CustomEvents.h"
#include "foundation/core/TException.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/WaveDataBytes.h"
#include "framework/appkit/PlaybackAntagonists.h"
#include "framework/appkit/TMessageBox.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/file/TAudioFileLog.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/tests/WaveFixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Keeps what it is given; it can be made to fail from some frame on.
class TFakeOutput : public IRecordOutput
{
public:
  // The channel count fixes how many pointers Write reads, so it has to match the pattern the
  // recorder was started with; MakeRecorder takes it from that pattern.
  explicit TFakeOutput(int channels) : m_channels(channels) {}
  // A block that would pass the limit is refused whole, so the frame count stays a sum of accepted
  // blocks. With a limit of 1280 and blocks of 64, twenty blocks fit and the next one fails,
  // because 1280 + 64 is above 1280.
  bool Write(const float* const* channels, qint64 frames) override
  {
    std::lock_guard lock(m_mutex);
    if (m_failAfter >= 0 && m_frames + frames > m_failAfter) {
      m_failed = true;
      return false;
    }
    // The first accepted block creates the channel vectors. Until then m_samples is empty, so a
    // test must see written frames before it indexes a channel.
    m_samples.resize(size_t(m_channels));
    for (int c = 0; c < m_channels; ++c)
      m_samples[c].insert(m_samples[c].end(), channels[c], channels[c] + frames);
    m_frames += frames;
    return true;
  }
  qint64 GetWrittenFrames() const override
  {
    std::lock_guard lock(m_mutex);
    return m_frames;
  }
  // Read without the mutex, which is why the flag is atomic while the other members rely on the
  // lock.
  bool HasWriteFailure() const override { return m_failed; }

  int m_channels;
  mutable std::mutex m_mutex;
  std::vector<std::vector<float>> m_samples;
  qint64 m_frames = 0;
  // Negative means no limit. It is set before the output is handed to the recorder and not changed
  // afterwards.
  qint64 m_failAfter = -1;
  std::atomic<bool> m_failed{false};
};

// Counts the events of one named type it receives.
class TEventCounter : public QObject
{
public:
  // The event type is looked up by name, so the name given here must be the one the sender
  // registers or nothing is counted.
  explicit TEventCounter(const char* name) : m_type(RegisterNewCustomEventType(name)) {}
  void customEvent(QEvent* event) override
  {
    if (event->type() == m_type)
      ++m_count;
  }
  // The count is a plain int because Qt delivers posted events on the thread the receiver lives
  // in, here the test's, while WaitFor pumps events.
  QEvent::Type m_type;
  int m_count = 0;
};

// Gives each test a loopback device, a recorder whose takes stay in memory, and helpers to wait
// for the recorder's thread. A test that needs real files builds its own TRecorder with the
// default arguments instead of calling MakeRecorder.
class Recorder : public TEngineFixture
{
protected:
  void SetUp() override
  {
    m_source = &m_playbackDevice;
    TEngineFixture::SetUp();
    ASSERT_TRUE(EnsureAudioDevice());
    Config().m_inputPorts = {0, 1};
    Config().m_outputPorts = {{0, 1}};
    // The factors of 64 in the tests' frame and block counts come from this block size; changing
    // it here means changing them too.
    UseDevice("sim:loop?block=64&pace=free");
  }
  void TearDown() override
  {
    // The recorder goes before the engine fixture it records from is torn down.
    m_recorder.reset();
    TEngineFixture::TearDown();
  }
  // Installs a factory that builds a TFakeOutput instead of a file. The factory reads the channel
  // count from the pattern of the take, ignores name and format, and sets the limit before the
  // recorder sees the output.
  void MakeRecorder(qint64 failAfter = -1, TRecorderBounds bounds = {})
  {
    m_recorder = std::make_unique<TRecorder>(
        [this, failAfter](const QString&, const TAudioFileFormatConfig&, const TSamplePattern& pattern) {
          auto output = std::make_unique<TFakeOutput>(pattern.GetChannelCount());
          output->m_failAfter = failAfter;
          // Ownership goes to the recorder with the return value; this pointer is a view that
          // dangles once that owner is gone. Tests that read it after Stop therefore keep the
          // returned output alive.
          m_lastOutput = output.get();
          return output;
        },
        bounds);
  }
  // Polls for up to 20 seconds and pumps main-thread events meanwhile, without which queued
  // signals and posted events would not arrive. The condition is evaluated once more after the
  // loop, so it has to bear being called repeatedly, and a result that turns true at the deadline
  // still counts.
  bool WaitFor(const std::function<bool()>& done)
  {
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(1);
    }
    return done();
  }
  // Once the device's record side stopped: hands the recorder, on its own
  // thread as its wake-up would, what the device recorded before, and
  // returns when the recorder has handled all of it.
  void HandOverRecordedBuffers()
  {
    TRecorder* recorder = m_recorder.get();
    // The blocking call queues behind events already posted to the recorder, so it also serves as
    // a barrier. Calling it from the recorder's own thread would deadlock, as Qt documents for
    // this connection type.
    QMetaObject::invokeMethod(
        recorder, [recorder] { ::DeliverRecordedBuffers(recorder); }, Qt::BlockingQueuedConnection);
  }
  TSamplePattern Stereo() { return TSamplePattern(0x40111, 2, true, 44100); }
  // The format of a 16-bit stereo Wave take.
  TAudioFileFormatConfig Take()
  {
    // Two channels of 16 bits make 4 bytes a frame, the factor used where a file's data size is
    // compared with its frames.
    return TAudioFileFormatConfig(TSamplePattern(0x8105, 2, true, 44100), false);
  }

  std::unique_ptr<TRecorder> m_recorder;
  // Null until a factory from MakeRecorder has run, which tests use to show that no output was
  // requested.
  TFakeOutput* m_lastOutput = nullptr;
};

} // namespace

TEST(RecorderBlocks, FiveSecondsOrAQuarterOfBlocks)
{
  struct TCase
  {
    int bytes, channels, rate;
    bool monitorOnly;
    int blocks;
  };
  // Blocks are counted as rate times seconds over frames per block, rounded down, with 4 bytes per
  // sample: 4096 bytes of 2 channels are 512 frames, so 5 * 48000 / 512 gives 468, and a quarter
  // second gives 12000 / 512 = 23. With 6 channels the frames round down first, 4096 / 24 = 170,
  // and 2000 / 170 gives 11. Zero bytes counts like 2048 frames, 220500 / 2048 = 107. The last
  // case would come to 0 and is raised to 4.
  const TCase cases[] = {
      {4096, 2, 48000, false, 468}, {4096, 2, 48000, true, 23}, {0, 2, 44100, false, 107},
      {256, 1, 44100, true, 172},   {4096, 8, 8000, true, 15},  {4096, 6, 8000, true, 11},
      {1 << 20, 2, 8000, true, 4},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TRecorder::BlockCount(c.bytes, c.channels, c.rate, c.monitorOnly), c.blocks)
        << c.bytes << " " << c.channels << " " << c.rate;
}

TEST_F(Recorder, RecordsFromTheDeviceAndStopsWithWhatWasWritten)
{
  MakeRecorder();
  // The 3 is the channel mask, bits 0 and 1 for two channels.
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true));
  EXPECT_TRUE(RecordingActive().load());
  EXPECT_FALSE(MonitorOnlySession().load());
  EXPECT_EQ(m_recorder->GetRecordChannels(), 2);
  // 220500 / 64 rounds down to 3445 blocks, the five seconds of a file recording.
  EXPECT_EQ(m_recorder->GetBlockCount(), 44100 * 5 / 64);
  ASSERT_TRUE(WaitFor([this] { return m_recorder->GetWrittenFrames() >= 64 * 50; }));
  TRecorder::TLevelHint hint;
  EXPECT_TRUE(m_recorder->PopLevelHint(&hint));
  // Integer division: one block of 64 frames lasts about 1.45 ms and is reported as 1.
  EXPECT_EQ(hint.ms, 64 * 1000 / 44100);

  // A second start while a file recording runs is ignored.
  ASSERT_TRUE(m_recorder->StartMonitoring(false, Stereo(), 3, true));
  // The call reports success although it changed nothing; the flag that stays false shows that the
  // file recording was not turned into monitoring.
  EXPECT_FALSE(MonitorOnlySession().load());

  // Stop passes ownership of the output to the caller, so its counts can still be read after the
  // recording is over.
  std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
  ASSERT_TRUE(output);
  EXPECT_FALSE(RecordingActive().load());
  EXPECT_GE(output->GetWrittenFrames(), 64 * 50);
  EXPECT_EQ(output->GetWrittenFrames() % 64, 0) << "whole device buffers, the ones in flight included";
  EXPECT_EQ(m_recorder->GetQueuedBlocks(), 0);
  EXPECT_FALSE(ExistingStreamingEngine()->IsRecording());
}

TEST_F(Recorder, MonitoringAloneIsReplacedAndWritesNothing)
{
  MakeRecorder();
  ASSERT_TRUE(m_recorder->StartMonitoring(false, Stereo(), 3, true));
  EXPECT_TRUE(MonitorOnlySession().load());
  // 11025 / 64 rounds down to 172 blocks, a quarter of a second, against 3445 for a file recording
  // at the same rate.
  EXPECT_EQ(m_recorder->GetBlockCount(), 44100 / 4 / 64);
  // Monitoring does not ask the factory for an output; the recording that replaces it does.
  EXPECT_EQ(m_lastOutput, nullptr);
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true));
  EXPECT_FALSE(MonitorOnlySession().load()) << "a recording replaces monitoring";
  ASSERT_TRUE(m_lastOutput);
  EXPECT_TRUE(m_recorder->Stop());
}

TEST_F(Recorder, AnEmptyHeaderIsNeitherWrittenNorQueuedAgain)
{
  MakeRecorder();
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true));
  ASSERT_TRUE(WaitFor([this] { return m_recorder->GetWrittenFrames() > 0; }));
  // The device side stops taking blocks; the ones it holds stay queued.
  ExistingStreamingEngine()->StopStreams(true, false);
  // Takes in all that the device had recorded before it stopped, so that the two counters read
  // next stand still and any later change comes from the header posted below.
  HandOverRecordedBuffers();
  const int queued = m_recorder->GetQueuedBlocks();
  const qint64 written = m_recorder->GetWrittenFrames();
  ASSERT_GT(queued, 0);
  // Works on a copy of a real header, so everything but the byte count is as the device left it.
  wavehdr_tag header = m_recorder->GetBlockHeader(0);
  header.dwBytesRecorded = 0;
  // Qt owns a posted event and deletes it after delivery, so the event must come from new and is
  // not touched again here.
  QCoreApplication::postEvent(m_recorder.get(), new QEventWAVEHDR(header));
  ASSERT_TRUE(WaitFor([&] { return m_recorder->GetQueuedBlocks() == queued - 1; }));
  // The count may drop before the handler has finished, and a block put back afterwards would
  // raise it again. Waiting until the handler is through makes the next check conclusive.
  HandOverRecordedBuffers(); // the recorder is done with the header
  EXPECT_EQ(m_recorder->GetQueuedBlocks(), queued - 1) << "not queued again";
  EXPECT_EQ(m_recorder->GetWrittenFrames(), written);
  EXPECT_TRUE(m_recorder->Stop());
}

TEST_F(Recorder, AWriteFailureKeepsWhatWasRecordedAndTellsTheUser)
{
  TEventCounter dialog("EvRecordError");
  // The limit is a whole number of device blocks, which lets the test expect exactly 1280 written
  // frames.
  MakeRecorder(64 * 20);
  m_recorder->SetDialog(&dialog);
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true));
  ASSERT_TRUE(WaitFor([this] { return m_lastOutput && m_lastOutput->m_failed.load(); }));
  // The failed flag is set inside Write, earlier than the recorder's own reaction, so the end of
  // the recording needs a wait of its own.
  ASSERT_TRUE(WaitFor([] { return !RecordingActive().load(); })) << "the recorder stopped itself";
  std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
  ASSERT_TRUE(output) << "the recording is not dropped";
  EXPECT_TRUE(output->HasWriteFailure());
  EXPECT_EQ(output->GetWrittenFrames(), 64 * 20);
  ASSERT_TRUE(WaitFor([&] { return dialog.m_count > 0; })) << "the dialog hears of the failure";
}

TEST_F(Recorder, PausedAudioGoesToThePreRecordRing)
{
  MakeRecorder();
  // The ring holds two seconds, four times what is taken from it on resuming.
  m_recorder->SetPreRecordTime(2000);
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true));
  EXPECT_EQ(m_recorder->Pause(true, 0), 0);
  EXPECT_TRUE(m_recorder->IsPaused());
  const qint64 before = m_recorder->GetWrittenFrames();
  // Lets more than a second of audio pass, so that the 500 ms limit and not a short supply decides
  // how much is written on resuming.
  ASSERT_TRUE(WaitFor([this] { return m_recorder->GetRecordedFrames() > 44100; }));
  // Resuming writes at most the newest 500 ms: all 22,050 frames of them,
  // not 44 frames a millisecond.
  const qint64 result = m_recorder->Pause(false, 500);
  EXPECT_LT(result, 0) << "no playback ran at the start: the result is minus the frames written";
  EXPECT_EQ(-result, 22050);
  // Not an equality, because live blocks may already follow the ring's frames when the counter is
  // read.
  EXPECT_GE(m_recorder->GetWrittenFrames() - before, 22050);
  EXPECT_TRUE(m_recorder->Stop());
}

TEST_F(Recorder, ASecureLockThatIsNotReleasedLetsItselfGo)
{
  MakeRecorder(-1, {10000, 50});
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true));
  ASSERT_TRUE(m_recorder->SecureLock());
  // The next output is made before the swap, so the swap itself only exchanges owners. The one it
  // returns is the first take's output and from then on belongs to the test.
  std::unique_ptr<IRecordOutput> next = m_recorder->CreateOutput("take 2.wav");
  std::unique_ptr<IRecordOutput> previous = m_recorder->SwapOutput(std::move(next));
  EXPECT_TRUE(previous);
  // No unlock: the recorder still answers its next command.
  EXPECT_TRUE(m_recorder->Stop());
}

namespace {

// The recorder and the playback engine share one loopback device, as when
// the user records while a document plays.
class RecordWhilePlaying : public Recorder
{
protected:
  void SetUp() override
  {
    Recorder::SetUp();
    // Blocks follow at the device's own rate here: at a free pace the device
    // outruns any producer, and buffers it passes without one count as late.
    UseDevice("sim:loop?block=512");
    // Started after the change of device, so playback begins with the 512-frame blocks already in
    // place.
    StartPlaybackThreads();
  }
  // Ends the playback command thread first, then runs the messages it left, and only then drops
  // the recorder and the engine. It goes past Recorder::TearDown to the engine fixture, so a step
  // added there has to be repeated here.
  void TearDown() override
  {
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    m_recorder.reset();
    TEngineFixture::TearDown();
  }
  // Plays a ramp of the length while the recorder records and answers, once
  // the playback ended (read from the device side: the document's stop
  // message does not reach a test that runs after another application
  // object of this process ended), whether it ended within its length and
  // 40 device buffers more.
  bool PlayRamp(frame_t length, int channels)
  {
    TRampSource source(length, channels);
    TStopRecordingDocument document(&m_factory, length, channels);
    TPlaybackRequest request;
    request.document = &document;
    request.agent = std::make_unique<TRampAgent>(source);
    request.channelMask = source.GetSourceChannelMask();
    request.playFrom = request.reference = 0;
    // The limit is measured in recorded frames and not in time, so a slow machine does not fail
    // the test. For 10257 frames it allows 10257 + 20480 = 30737 more.
    const qint64 bound = m_recorder->GetWrittenFrames() + length + 512 * 40;
    if (!StartPlayback(request))
      return false;
    // Before the device starts, it reports not playing just as it does after the end; without this
    // flag the loop could end on its first pass.
    bool began = false, ended = false;
    while (!ended && m_recorder->GetWrittenFrames() < bound) {
      QCoreApplication::processEvents();
      // Playback's messages to the main thread are run by hand here, since this loop stands in for
      // the application's event loop.
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      began = began || ExistingStreamingEngine()->IsPlaying();
      ended = began && !IsPlaybackRunning() && !ExistingStreamingEngine()->IsPlaying();
      QThread::yieldCurrentThread();
    }
    return ended;
  }

  TTestAudioFactory m_factory;
};

} // namespace

TEST_F(RecordWhilePlaying, TheLoopbackRecordsWhatWasPlayed)
{
  // The 17 frames beyond twenty blocks make the ramp end inside a device buffer, so a partly
  // filled last buffer is covered too.
  const frame_t length = 512 * 20 + 17;
  const int channels = 2;
  MakeRecorder();
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true));
  ASSERT_TRUE(WaitFor([this] { return m_recorder->GetWrittenFrames() > 0; }));
  ASSERT_TRUE(PlayRamp(length, channels)) << "the playback ended within its length and 40 device buffers";
  // The last blocks come back through the loopback a little later.
  const qint64 atEnd = m_recorder->GetWrittenFrames();
  // Stopping at once would cut off the tail still on its way; four more device buffers are 2048
  // frames.
  ASSERT_TRUE(WaitFor([&] { return m_recorder->GetWrittenFrames() >= atEnd + 512 * 4; }));
  std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
  ASSERT_TRUE(output);
  ASSERT_TRUE(m_lastOutput);

  // The loopback hands a block back one device buffer later, after the
  // silence of the device's latency; the playback fades in over its first
  // frames, and from then on every frame of the ramp comes back unchanged.
  const frame_t fadeIn = 1024;
  for (int c = 0; c < channels; ++c) {
    SCOPED_TRACE(c);
    const std::vector<float>& recorded = m_lastOutput->m_samples[size_t(c)];
    // Channel 0 runs from 100000 to 110256 and channel 1 from 200000 to 210256, so no value occurs
    // in both. These whole numbers are exact in a float, which allows comparison by equality.
    const float first = float((c + 1) * 100000);
    // Looks for the first frame after the fade, 101024 on channel 0. Frames inside the fade stay
    // below it, so it cannot match too early. If it is missing, the search yields the end, only
    // 1024 frames are left behind the computed start, and the length check fails.
    const auto faded = std::find(recorded.begin(), recorded.end(), first + float(fadeIn));
    ASSERT_GE(faded - recorded.begin(), fadeIn) << "the ramp came back from its start";
    const auto start = faded - fadeIn;
    ASSERT_GE(recorded.end() - start, length) << "the whole ramp came back";
    EXPECT_TRUE(std::all_of(recorded.begin(), start, [](float v) { return v == 0.0f; }));
    // Inside the fade only the bounds are checked, from silence to the full ramp value, so the
    // shape of the curve may change without breaking the test.
    for (frame_t i = 0; i < fadeIn; ++i)
      ASSERT_TRUE(start[i] >= 0.0f && start[i] <= first + float(i)) << "frame " << i;
    for (frame_t i = fadeIn; i < length; ++i)
      ASSERT_EQ(start[i], first + float(i)) << "frame " << i;
  }
}

TEST_F(RecordWhilePlaying, ThePlaybacksOutputIsRecordedAsTheDevicePlaysIt)
{
  // The device keeps what it plays; its inputs are silent, so all that the
  // take can hold comes from the playback's output.
  QTemporaryDir folder;
  const QString played = folder.filePath("played.f32");
  // The device has to be switched before the recorder starts, since the take is compared with the
  // file this device writes.
  UseDevice(QByteArray("sim:out?block=512&file=") + played.toLocal8Bit());
  const frame_t length = 512 * 20 + 17;
  const int channels = 2;
  MakeRecorder();
  m_recorder->SetRecordSource(ERecordSource::kPlaybackOutput);
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, true, true));
  ASSERT_TRUE(WaitFor([this] { return m_recorder->GetWrittenFrames() > 0; }));
  ASSERT_TRUE(PlayRamp(length, channels));
  const qint64 atEnd = m_recorder->GetWrittenFrames();
  ASSERT_TRUE(WaitFor([&] { return m_recorder->GetWrittenFrames() >= atEnd + 512 * 2; }));
  std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
  ASSERT_TRUE(output && m_lastOutput);
  // This comes before the file is read, so that the read sees everything the device played.
  UseDevice("sim:loop?block=64&pace=free"); // the device closes its file
  EXPECT_FALSE(ExistingStreamingEngine()->IsRecording());

  QFile file(played);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The file is read as bare 4-byte floats with the channels interleaved. The vector is sized to
  // whole floats and the copy takes its length from the vector, so it cannot read past the bytes.
  std::vector<float> device(size_t(bytes.size()) / 4);
  std::memcpy(device.data(), bytes.constData(), device.size() * 4);
  const qint64 deviceFrames = qint64(device.size()) / channels;
  const std::vector<std::vector<float>>& take = m_lastOutput->m_samples;
  const qint64 taken = qint64(take[0].size());
  ASSERT_GT(taken, length);
  // The take is the device's buffers from the one in which it began: no
  // latency of its own, every frame as it was played.
  qint64 at = -1;
  // Steps by one device buffer because the take must begin on a buffer boundary; a take shifted by
  // some other number of frames finds no match and leaves the result at -1.
  for (qint64 start = 0; start + taken <= deviceFrames && at < 0; start += 512) {
    bool same = true;
    for (qint64 i = 0; i < taken && same; ++i)
      for (int c = 0; c < channels && same; ++c)
        same = take[size_t(c)][size_t(i)] == device[size_t((start + i) * channels + c)];
    if (same)
      at = start;
  }
  EXPECT_GE(at, 0) << "the take is what the device played, buffer for buffer";
  // And the ramp is in it whole, after the playback's fade-in.
  const frame_t fadeIn = 1024;
  for (int c = 0; c < channels; ++c) {
    const float first = float((c + 1) * 100000);
    const auto found = std::find(take[size_t(c)].begin(), take[size_t(c)].end(), first + float(fadeIn));
    ASSERT_NE(found, take[size_t(c)].end()) << "channel " << c;
    for (frame_t i = fadeIn; i < length && found + (i - fadeIn) < take[size_t(c)].end(); ++i)
      ASSERT_EQ(found[i - fadeIn], first + float(i)) << "channel " << c << " frame " << i;
  }
}

namespace {

// Counts what the recorder hands the meters.
class TFakeMeters : public IRecordMeters
{
public:
  // Records the channel count of each reset, so a test sees both how often the meters were reset
  // and for which pattern.
  void ResetMeters(const TSamplePattern& pattern) override
  {
    std::lock_guard lock(m_mutex);
    m_resets.push_back(pattern.GetChannelCount());
  }
  void PushSamples(const float* const*, int frames, quint64 mask) override
  {
    std::lock_guard lock(m_mutex);
    m_frames += frames;
    m_masks.push_back(mask);
  }
  qint64 Frames()
  {
    std::lock_guard lock(m_mutex);
    return m_frames;
  }
  // Covers pushes from the recording while the test polls Frames. The two vectors are read without
  // it, so a test destroys the recorder first.
  std::mutex m_mutex;
  std::vector<int> m_resets;
  std::vector<quint64> m_masks;
  qint64 m_frames = 0;
};

} // namespace

TEST_F(Recorder, RecordingsAreWrittenIntoTheirFileInEveryFormat)
{
  InstallAudioFormats();
  QTemporaryDir folder;
  struct TCase
  {
    quint64 mask;
    qint32 format;
  };
  for (const TCase& c : {TCase{1, 0x8105}, TCase{3, 0x8105}, TCase{3, 0x20605}, TCase{3, 0x40111}}) {
    SCOPED_TRACE(testing::Message() << c.mask << " " << std::hex << c.format);
    // A mask with one bit set needs a mono format; the file's format and the mask have to agree on
    // the channel count.
    const int channels = c.mask == 1 ? 1 : 2;
    const TAudioFileFormatConfig format(TSamplePattern(c.format, channels, true, 44100), false);
    // Mask and format number both go into the name, which gives the four cases four separate files
    // for the count at the end.
    const QString name = folder.filePath(QStringLiteral("take %1 %2.wav").arg(c.mask).arg(c.format));
    m_recorder = std::make_unique<TRecorder>();
    ASSERT_TRUE(m_recorder->StartRecording(false, 0, name, format, c.mask, false, false, true));
    EXPECT_EQ(TWaveRecordingAnswer().GetCurrentRecordingFile().qString(), name) << "documents do not open it";
    ASSERT_TRUE(WaitFor([this] { return m_recorder->GetWrittenFrames() >= 64 * 20; }));
    std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
    ASSERT_TRUE(output && output->GetTask());
    const qint64 frames = output->GetWrittenFrames();
    EXPECT_FALSE(QFile::exists(name)) << "the name is taken only when the file is complete";
    // A first argument of true completes the take under its name; the test further down passes
    // false and finds the file gone.
    ASSERT_TRUE(output->GetTask()->Finish(true, nullptr, false));
    EXPECT_EQ(WaveDataBytes(name), frames * format.GetSamplePattern(channels).GetBytesPerFrame());
    EXPECT_EQ(GetRecordedFileName(), name) << "still the recording's while its output exists";
    // The recorded file name is cleared by the end of the output, not by Stop or Finish.
    output.reset();
    EXPECT_EQ(GetRecordedFileName(), QString());
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4) << "nothing left beside the takes";
}

TEST_F(Recorder, AKilledTakeIsOfferedBackInsteadOfRemoved)
{
  InstallAudioFormats();
  m_recorder = std::make_unique<TRecorder>();
  ASSERT_TRUE(m_recorder->StartRecording(false, 0, QString(), Take(), 3, false, false, true));
  ASSERT_TRUE(WaitFor([this] { return m_recorder->GetWrittenFrames() >= 64 * 50; }));
  // What the next start would find if the program ended now: the take is
  // asked about, not deleted as a save's leftover.
  static QStringList asked;
  asked.clear();
  TLostRecordingHandlers handlers;
  handlers.ask = [](const TFileName& name, const QString&) {
    asked << name.qString();
    return kAskAgainLater;
  };
  SetLostRecordingHandlers(handlers);
  // The handler puts the decision off, so nothing counts as recovered and the file has to stay.
  EXPECT_EQ(RecoverLostRecordedFiles(), 0);
  ASSERT_EQ(asked.size(), 1);
  const QString taken = asked[0];
  EXPECT_TRUE(QFile::exists(taken));
  EXPECT_GT(QFileInfo(taken).size(), 0);

  std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
  ASSERT_TRUE(output && output->GetTask());
  ASSERT_TRUE(output->GetTask()->Finish(false, nullptr, true));
  output.reset();
  asked.clear();
  RecoverLostRecordedFiles();
  EXPECT_TRUE(asked.isEmpty()) << "a finished or discarded take is not offered";
  EXPECT_FALSE(QFile::exists(taken));
  // Removes the handler, which would otherwise stay set for tests that run later in the process.
  SetLostRecordingHandlers({});
}

TEST_F(Recorder, AFullDiskKeepsTheFileWithWhatWasWrittenBeforeIt)
{
  InstallAudioFormats();
  TScopedScriptedMessages messages;
  // The spy is connected before the recording starts, so a failure signal cannot slip by before it
  // listens.
  QSignalSpy failures(&TRecorderSignaler::Instance(), &TRecorderSignaler::SignalFailed);
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("take.wav"));
  m_recorder = std::make_unique<TRecorder>();
  std::unique_ptr<IRecordOutput> output;
  {
    // Caps files at 65536 bytes, so that at 4 bytes a frame fewer than 16384 frames fit beside the
    // header. The inner scope lifts the cap before the take is finished.
    TFileSizeLimit limit(64 * 1024);
    if (!limit.IsApplied())
      GTEST_SKIP() << "no file size limit here";
    ASSERT_TRUE(m_recorder->StartRecording(false, 0, name, Take(), 3, false, false, true));
    ASSERT_TRUE(WaitFor([] { return !RecordingActive().load(); })) << "the recorder stopped itself";
    output = m_recorder->Stop();
  }
  ASSERT_TRUE(output && output->GetTask());
  EXPECT_TRUE(output->HasWriteFailure());
  const qint64 frames = output->GetWrittenFrames();
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(output->GetTask()->Finish(true, nullptr, false)) << "what was recorded is kept";
  EXPECT_EQ(WaveDataBytes(name), frames * 4);
  // Without a record dialog the recorder tells of the broken take by its
  // signal, with the take's name and the cause, not the file written beside
  // it; nothing is shown from the recording's thread.
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("|").toStdString();
  // It arrives on the main thread by a queued call.
  ASSERT_TRUE(!failures.isEmpty() || failures.wait(5000));
  ASSERT_EQ(failures.size(), 1);
  const QString told = failures[0][0].value<TError>().text;
  EXPECT_TRUE(told.startsWith(
      "The recording could not be written completely. What was recorded before the error is kept.\n\n"))
      << told.toStdString();
  EXPECT_TRUE(told.contains("\"" + name + "\"")) << told.toStdString();
  EXPECT_FALSE(told.contains(".sonmira-")) << told.toStdString();
  EXPECT_TRUE(failures[0][0].value<TError>().IsDiskFull()) << told.toStdString();
}

TEST_F(Recorder, TheMetersHearWhatIsRecordedOrMonitored)
{
  for (bool monitorOnly : {false, true}) {
    SCOPED_TRACE(monitorOnly);
    TFakeMeters meters;
    MakeRecorder();
    m_recorder->SetMeterManager(&meters);
    ASSERT_TRUE(monitorOnly
                    ? m_recorder->StartMonitoring(false, Stereo(), 3, true)
                    : m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true));
    ASSERT_TRUE(WaitFor([&] { return meters.Frames() >= 64 * 20; }));
    m_recorder->Stop();
    // The meters are local to this loop pass while the recorder keeps a pointer to them, so the
    // recorder must go first. This also ends the pushes before the vectors are read.
    m_recorder.reset();
    EXPECT_EQ(meters.m_resets, std::vector<int>{2}) << "once, for the recording's pattern";
    EXPECT_EQ(meters.Frames() % 64, 0);
    EXPECT_TRUE(std::all_of(meters.m_masks.begin(), meters.m_masks.end(), [](quint64 m) { return m == 3; }));
  }
}

TEST_F(Recorder, NothingStartsWhileARenderingUsesAKeduInput)
{
  // Announces a rendering for as long as the object lives, so it has to exist before both starts
  // and stay until the checks are done.
  const TPlaybackAntagonistTask rendering;
  MakeRecorder();
  // Both starts are carried out while the list is built, before the first check.
  for (const TStatus& started :
       {m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true),
        m_recorder->StartMonitoring(false, Stereo(), 3, true)}) {
    ASSERT_FALSE(started);
    EXPECT_EQ(started.Error().text, RenderingWithKeduInputText());
  }
  EXPECT_FALSE(RecordingActive().load());
  // The refusal comes before any output is made, so a refused start leaves no take behind.
  EXPECT_EQ(m_lastOutput, nullptr);
}

namespace {

// An audio file opened from disk plays through the test playback queue (the
// master section's road) to the loopback device, which records it.
class WaveThroughThePlaybackQueue : public RecordWhilePlaying
{
protected:
  void SetUp() override
  {
    RecordWhilePlaying::SetUp();
    InstallAudioFormats();
    // The previous engine is kept, because the setting is shared by the process and TearDown has
    // to put it back.
    m_previousEngine = SetAudioEngine(&m_engine);
    m_engine.Start();
    m_queue = std::make_unique<TTestPlaybackQueue>(m_engine);
  }
  void TearDown() override
  {
    // Playback and recorder stop first, as they still use the queue; the queue then goes before
    // its engine is killed and waited for, and the previous engine returns last.
    RecordWhilePlaying::TearDown();
    m_queue.reset();
    m_engine.KillAllQueues();
    m_engine.WaitForEnd();
    SetAudioEngine(m_previousEngine);
  }
  // A 16-bit file whose sample of channel c at frame i is ((c + 1) * 1000 + i) / 32768.
  std::unique_ptr<TWave> OpenRamp(int channels, int frames)
  {
    QByteArray data;
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        data += U16(quint16((c + 1) * 1000 + i));
    const TFileName name(m_folder.filePath(QString("ramp%1.wav").arg(channels)));
    QFile file(name.qString());
    if (!file.open(QIODevice::WriteOnly))
      return nullptr;
    file.write(
        WaveFile(RawChunk("fmt ", FmtPayload(1, quint16(channels), 44100, 16)) + RawChunk("data", data)));
    file.close();
    TWaveFactory factory;
    return std::unique_ptr<TWave>(
        dynamic_cast<TWave*>(factory.CreateFromFile(name, nullptr, 0, false, nullptr).ValueOr(nullptr)));
  }
  // Dividing by a power of two is exact for these 16-bit values, so recorded samples can be
  // compared by equality.
  static float Ramp(int channel, frame_t frame) { return float((channel + 1) * 1000 + frame) / 32768.0f; }
  // Plays until the playback ended by itself, or with stopAfter, until that
  // many frames were recorded; what was recorded of each channel.
  std::vector<std::vector<float>> PlayAndRecord(const std::function<bool()>& start, qint64 bound,
                                                qint64 stopAfter = -1)
  {
    MakeRecorder();
    // A failed start returns an empty result, which the callers catch by asserting two channels.
    if (!m_recorder->StartRecording(false, 0, "take.wav", Take(), 3, false, false, true) ||
        !WaitFor([this] { return m_recorder->GetWrittenFrames() > 0; }))
      return {};
    const qint64 before = m_recorder->GetWrittenFrames();
    if (!start())
      return {};
    bool began = false, ended = false;
    while (!ended && m_recorder->GetWrittenFrames() < before + bound) {
      QCoreApplication::processEvents();
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      if (!began && ExistingStreamingEngine()->IsPlaying()) {
        // Guards the hook so that it runs once, on the first pass that finds the device playing.
        began = true;
        if (m_onPlaying)
          m_onPlaying();
      }
      ended = began && !IsPlaybackRunning() && !ExistingStreamingEngine()->IsPlaying();
      // Used for a loop, which would not end by itself. The count starts at the frames written
      // before playback, so it includes the device's latency.
      if (stopAfter >= 0 && m_recorder->GetWrittenFrames() >= before + stopAfter) {
        StopPlayback();
        ended = true;
      }
      QThread::yieldCurrentThread();
    }
    EXPECT_TRUE(ended) << "the playback ended within " << bound / 512 << " device buffers";
    const qint64 atEnd = m_recorder->GetWrittenFrames();
    WaitFor([&] { return m_recorder->GetWrittenFrames() >= atEnd + 512 * 4; });
    const std::unique_ptr<IRecordOutput> output = m_recorder->Stop();
    // The samples are copied while the output still lives; the raw pointer dangles as soon as this
    // function returns.
    return output && m_lastOutput ? m_lastOutput->m_samples : std::vector<std::vector<float>>{};
  }
  // Where the frames first ... first + count - 1 of the ramp begin in the
  // recording, after its fade-in; -1 when they are not there in order.
  static qint64 FindRamp(const std::vector<float>& recorded, int channel, frame_t first, frame_t count,
                         qint64 from = 0)
  {
    const frame_t fadeIn = 1024;
    const auto found = std::find(recorded.begin() + from, recorded.end(), Ramp(channel, first + fadeIn));
    // Also handles a value that was not found: the search then yields the end, exactly 1024 frames
    // count as left, and the result is -1. This works only while count is above 1024, as in all
    // the calls here.
    if (found - recorded.begin() < fadeIn || recorded.end() - (found - fadeIn) < count)
      return -1;
    const qint64 start = (found - recorded.begin()) - fadeIn;
    // The faded frames are skipped, since their values differ from the file's.
    for (frame_t i = fadeIn; i < count; ++i)
      if (recorded[size_t(start + i)] != Ramp(channel, first + i))
        return -1;
    return start;
  }

  TAudioEngine m_engine;
  TAudioEngine* m_previousEngine = nullptr;
  std::unique_ptr<TTestPlaybackQueue> m_queue;
  const TScopedPlayableKind m_audioFiles{AudioFilePlayableKind()};
  // Called once when the device starts playing.
  std::function<void()> m_onPlaying;
  QTemporaryDir m_folder;
};

} // namespace

TEST_F(WaveThroughThePlaybackQueue, TheFileAndItsSelectionComeBackAsTheyWerePlayed)
{
  const frame_t length = 512 * 20 + 17;
  std::unique_ptr<TWave> wave = OpenRamp(2, int(length));
  ASSERT_TRUE(wave);
  ASSERT_EQ(wave->GetLength(), length);

  // From the cursor (the start of a file without a view) to its end.
  std::vector<std::vector<float>> recorded =
      PlayAndRecord([&] { return StartPlayingDocument(*wave, true, EPlayKind::kDefault, -1, 0).IsOk(); },
                    length + 512 * 40);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(m_queue->starts.load(), 1) << "the playback took the queue road";
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const qint64 start = FindRamp(recorded[size_t(c)], c, 0, length);
    ASSERT_GE(start, 0) << "the whole file came back";
    EXPECT_TRUE(std::all_of(recorded[size_t(c)].begin(), recorded[size_t(c)].begin() + start,
                            [](float v) { return v == 0.0f; }));
  }

  // The selection alone.
  wave->SetSelection(3000, 7999, 3, false, true);
  recorded =
      PlayAndRecord([&] { return StartPlayingDocument(*wave, true, EPlayKind::kSelection, -1, 0).IsOk(); },
                    5000 + 512 * 40);
  ASSERT_EQ(recorded.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const qint64 start = FindRamp(recorded[size_t(c)], c, 3000, 5000);
    ASSERT_GE(start, 0) << "the selection came back";
    const auto after = recorded[size_t(c)].begin() + start + 5000;
    EXPECT_TRUE(std::find(after, recorded[size_t(c)].end(), Ramp(c, 8000)) == recorded[size_t(c)].end())
        << "nothing after the selection played";
  }
}

TEST_F(WaveThroughThePlaybackQueue, ALoopComesBackUntilPlaybackStops)
{
  const frame_t length = 8000;
  std::unique_ptr<TWave> wave = OpenRamp(2, int(length));
  ASSERT_TRUE(wave);
  // Frames 2000 ... 4999 looped (kind 9) until stopped after four turns.
  const std::vector<std::vector<float>> recorded = PlayAndRecord(
      [&] { return StartPlayingDocument(*wave, true, EPlayKind::kLoopRange, 2000, 3000).IsOk(); }, 3000 * 8,
      3000 * 4 + 512 * 8);
  ASSERT_EQ(recorded.size(), 2u);
  const std::vector<float>& left = recorded[0];
  const qint64 first = FindRamp(left, 0, 2000, 3000);
  ASSERT_GE(first, 0);
  // After the first turn the loop start follows the loop end at once.
  for (int turn = 1; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    const qint64 at = first + turn * 3000;
    ASSERT_LT(size_t(at + 3000), left.size());
    EXPECT_EQ(left[size_t(at - 1)], Ramp(0, 4999));
    for (frame_t i = 0; i < 3000; ++i)
      ASSERT_EQ(left[size_t(at + i)], Ramp(0, 2000 + i)) << "frame " << i;
  }
}

TEST_F(WaveThroughThePlaybackQueue, AStreamStatusReachesTheQueuesOwnerOnce)
{
  std::atomic<int> notified{0};
  m_queue->notifyHook = [&notified](int event, TPlugin*) {
    if (event == TAudioQueue::kNotifyHostRequest)
      ++notified;
  };
  std::unique_ptr<TWave> wave = OpenRamp(1, 512 * 40);
  ASSERT_TRUE(wave);
  TPlaybackStream& stream = GetPlaybackEngine()->GetStream();
  // Set once the device plays, so the status is raised in the middle of a running stream and not
  // before its start.
  m_onPlaying = [&stream] { stream.SetStatusWord(1); };
  const std::vector<std::vector<float>> recorded = PlayAndRecord(
      [&] { return StartPlayingDocument(*wave, true, EPlayKind::kDefault, -1, 0).IsOk(); }, 512 * 100);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(notified.load(), 1);
  // The word is back at 0 after the notification, which goes with the count of one: a status is
  // consumed when it is passed on.
  EXPECT_EQ(stream.GetStatusWord(), 0);
  // A mono file comes back on both channels.
  for (int c = 0; c < 2; ++c)
    EXPECT_GE(FindRamp(recorded[size_t(c)], 0, 0, 512 * 40), 0) << c;
}
