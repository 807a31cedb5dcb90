#include "engine/processing/DecoderPlayback.h"
#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/DocumentPlaybackStart.h"
#include "engine/processing/GlobalPlayback.h"
#include "engine/processing/PlaybackChainNodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TMainCommandThread.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackInputPlugin.h"
#include "engine/processing/TPlaybackOutputPlugin.h"
#include "engine/processing/TPlaybackSignaler.h"
#include "engine/processing/WavePlayerAnswer.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "engine/processing/tests/TFakePlaybackDevice.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/TException.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/testkit/WaveDataBytes.h"
#include "framework/appkit/PlaybackAntagonists.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/shell/TCommonTexts.h"
#include "model/audio/tests/TActiveDocumentViews.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TextExcelFormat.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Plays queued buffers on a thread of its own, as a device would, keeping
// everything it played.
class TDevicePlayer
{
public:
  explicit TDevicePlayer(TFakePlaybackDevice& engine, bool keep = true) : m_engine(engine)
  {
    m_thread = std::thread([this, keep] {
      while (!m_end.load()) {
        std::vector<std::vector<float>> out;
        if (m_engine.PlayBuffer(keep ? &out : nullptr)) {
          std::lock_guard lock(m_mutex);
          m_played.resize(out.size());
          for (size_t c = 0; c < out.size(); ++c)
            m_played[c].insert(m_played[c].end(), out[c].begin(), out[c].end());
        } else {
          std::this_thread::yield();
        }
      }
    });
  }
  ~TDevicePlayer()
  {
    m_end.store(true);
    m_thread.join();
  }
  // What was played, once at least `frames` frames came out (bounded, without
  // judging the time): the engine can see the end before this thread stored
  // the last buffer it took.
  std::vector<std::vector<float>> Played(size_t frames = 0)
  {
    for (int i = 0; frames > 0 && i < 20000; ++i) {
      {
        std::lock_guard lock(m_mutex);
        if (!m_played.empty() && m_played[0].size() >= frames)
          break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard lock(m_mutex);
    return m_played;
  }

private:
  TFakePlaybackDevice& m_engine;
  std::atomic<bool> m_end{false};
  std::mutex m_mutex;
  std::vector<std::vector<float>> m_played;
  std::thread m_thread;
};

// Holds the engine lock on another thread for as long as it lives.
class TEngineLockHolder
{
public:
  TEngineLockHolder()
      : m_thread([this] {
          GetPlaybackEngine()->Lock();
          m_held.store(true);
          while (!m_release.load())
            std::this_thread::yield();
          GetPlaybackEngine()->Unlock();
        })
  {
    while (!m_held.load())
      std::this_thread::yield();
  }
  ~TEngineLockHolder()
  {
    m_release.store(true);
    m_thread.join();
  }

private:
  std::atomic<bool> m_held{false};
  std::atomic<bool> m_release{false};
  std::thread m_thread;
};

class PlaybackEngine : public ::testing::Test
{
protected:
  PlaybackEngine()
  {
    m_streaming.m_blockingWait = true;
    CreatePlaybackEngine(m_streaming);
  }
  ~PlaybackEngine() override
  {
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
  }

  TPlaybackRequest Request(TStopRecordingDocument& document, TRampSource& source)
  {
    return RampRequest(document, source);
  }

  // Waits (bounded, without judging the time) until the engine let go of
  // the playback and the document heard of its end.
  bool WaitForEnd(TStopRecordingDocument& document, size_t stops = 1)
  {
    for (int i = 0; i < 20000; ++i) {
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      if (document.m_stops.size() >= stops && !IsPlaybackRunning())
        return true;
      QThread::msleep(1);
    }
    return false;
  }

  // Waits (bounded, without judging the time) until done answers true.
  bool WaitFor(const std::function<bool()>& done)
  {
    for (int i = 0; i < 20000 && !done(); ++i) {
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      QThread::msleep(1);
    }
    return done();
  }

  TFakePlaybackDevice m_streaming;
  TTestAudioFactory m_factory;
};

// Two documents that never end by themselves, asked about through the
// documents' answer as the transport asks.
class PlaybackEngineDocuments : public PlaybackEngine
{
protected:
  static constexpr frame_t kLength = frame_t(1) << 40;
  TDocumentPlaybackAnswer m_answer;
  TScopedHook<THook<IAudioPlaybackHook>> m_answerHook{g_audioPlaybackHook, &m_answer};
  TRampSource m_source{kLength, 2};
  TStopRecordingDocument m_document{&m_factory, kLength, 2};
  TStopRecordingDocument m_other{&m_factory, kLength, 2};
};

} // namespace

TEST_F(PlaybackEngine, CommandsBeforeTheThreadsRunAnswerFalse)
{
  TScopedScriptedMessages messages;
  QSignalSpy failures(&TPlaybackSignaler::Instance(), &TPlaybackSignaler::SignalFailed);
  EXPECT_FALSE(StopPlayback());
  EXPECT_FALSE(MovePlaybackTo(10));
  // The move that the command thread never took is told by the engine's signal, not shown here.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0][0].value<TError>().text, CommonTexts().failedMovePlayback);
  TRampSource source(100, 2);
  TStopRecordingDocument document(&m_factory, 100, 2);
  EXPECT_FALSE(StartPlayback(Request(document, source)));
  EXPECT_FALSE(IsPlaybackRunning());
}

TEST_F(PlaybackEngine, StartsAreRefusedWithTheUsersText)
{
  StartPlaybackThreads();
  TRampSource source(100, 2);
  TStopRecordingDocument document(&m_factory, 100, 2);
  {
    const TPlaybackAntagonistTask rendering;
    const TStatus refused = StartPlayback(Request(document, source));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.Error().text.contains("KEDU input"));
  }
  m_streaming.m_deviceAvailable = false;
  const TStatus noDevice = StartPlayback(Request(document, source));
  ASSERT_FALSE(noDevice);
  EXPECT_EQ(noDevice.Error().text, AudioStartProblemText(EStreamsPrepared::kNoConnection));
  // Before the devices made the engine, or after the shut-down, there is no
  // device to play to.
  EndPlaybackCommandThread();
  const TStatus noEngine = StartPlayback(Request(document, source));
  ASSERT_FALSE(noEngine);
  EXPECT_EQ(noEngine.Error().text, AudioStartProblemText(EStreamsPrepared::kNoConnection));
  EXPECT_EQ(GetPlaybackLatency(), 4410);
}

TEST_F(PlaybackEngine, PlaysTheSourceToItsEndOnEveryChannelCount)
{
  StartPlaybackThreads();
  for (int channels : {1, 2, 6, 8}) {
    SCOPED_TRACE(channels);
    const frame_t length = 5000;
    TRampSource source(length, channels);
    TStopRecordingDocument document(&m_factory, length, channels);
    {
      TDevicePlayer device(m_streaming);
      ASSERT_TRUE(StartPlayback(Request(document, source)));
      ASSERT_TRUE(WaitForEnd(document));
      const std::vector<std::vector<float>> played = device.Played(size_t(length));
      const int deviceChannels = channels == 1 ? 2 : channels;
      ASSERT_EQ(int(played.size()), deviceChannels);
      for (int c = 0; c < deviceChannels; ++c) {
        ASSERT_GE(played[c].size(), size_t(length)) << "the end is heard";
        for (frame_t i = 0; i < length; ++i)
          ASSERT_EQ(played[c][size_t(i)], float((c % channels + 1) * 100000 + i)) << c << ":" << i;
      }
    }
    ASSERT_EQ(document.m_stops.size(), 1u);
    EXPECT_TRUE(document.m_stops[0].endReached);
    // Where the source ended, padded to a whole device buffer.
    EXPECT_GE(document.m_stops[0].stop, length);
    EXPECT_LT(document.m_stops[0].stop, length + m_streaming.m_blockFrames);
    // The stop is posted before the end is told: wait for both notices.
    EXPECT_TRUE(WaitFor([&document] { return document.Notices().size() >= 2; }));
    EXPECT_EQ(document.Notices(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(GetPlaybackEngine()->IsPlayingDocument(&document));
  }
}

TEST_F(PlaybackEngine, ASecondStartStopsTheFirstAndStopsEndPlaying)
{
  StartPlaybackThreads();
  // Long enough never to end by itself.
  const frame_t length = frame_t(1) << 40;
  TRampSource source(length, 2);
  TStopRecordingDocument first(&m_factory, length, 2);
  TStopRecordingDocument second(&m_factory, length, 2);
  TDevicePlayer device(m_streaming, false);
  ASSERT_TRUE(StartPlayback(Request(first, source)));
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  EXPECT_TRUE(GetPlaybackEngine()->IsPlayingDocument(&first));

  ASSERT_TRUE(StartPlayback(Request(second, source)));
  TMainThreadVitalMessageManager::ExecutePendingMessages();
  ASSERT_EQ(first.m_stops.size(), 1u) << "the first playback ended before the second began";
  EXPECT_FALSE(first.m_stops[0].endReached);
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  EXPECT_TRUE(GetPlaybackEngine()->IsPlayingDocument(&second));

  ASSERT_TRUE(StopPlayback());
  ASSERT_TRUE(WaitForEnd(second));
  EXPECT_FALSE(second.m_stops[0].endReached);
  EXPECT_FALSE(m_streaming.m_playing) << "the device's playback side is stopped";
}

TEST_F(PlaybackEngine, PositionPollingNeverWaitsForTheEngine)
{
  StartPlaybackThreads();
  TRampSource source(frame_t(1) << 40, 2);
  TStopRecordingDocument document(&m_factory, frame_t(1) << 40, 2);
  TPlaybackRequest request = Request(document, source);
  request.playFrom = request.reference = 1000;
  ASSERT_TRUE(StartPlayback(request));
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  // Play two device buffers: what is heard is the source from 1000 on.
  for (int played = 0; played < 2;)
    if (m_streaming.PlayBuffer())
      ++played;
  const frame_t position = GetPlaybackEngine()->GetPosition();
  EXPECT_EQ(position, 1000 + 2 * m_streaming.m_blockFrames);

  // Held on another thread, the engine lock makes GetPosition answer the
  // last position at once.
  {
    TEngineLockHolder holder;
    m_streaming.PlayBuffer();
    EXPECT_EQ(GetPlaybackEngine()->GetPosition(), position);
  }
  EXPECT_EQ(GetPlaybackEngine()->GetPosition(), position + m_streaming.m_blockFrames);

  ASSERT_TRUE(StopPlayback());
  ASSERT_TRUE(WaitForEnd(document));
}

TEST_F(PlaybackEngine, PrepareOnlyReadErrorsAndRefusedStarts)
{
  StartPlaybackThreads();
  TRampSource source(100000, 2);
  {
    // Prepare-only opens source and stream and closes them unplayed.
    TStopRecordingDocument document(&m_factory, 100000, 2);
    TPlaybackRequest request = Request(document, source);
    request.prepareOnly = true;
    ASSERT_TRUE(StartPlayback(request));
    ASSERT_TRUE(WaitForEnd(document));
    EXPECT_EQ(m_streaming.m_starts, 1);
    EXPECT_EQ(m_streaming.GetQueuedPlaybackBufferCount(), 0);
    EXPECT_FALSE(document.m_stops[0].endReached);
  }
  {
    // A failing read stops the playback.
    TStopRecordingDocument document(&m_factory, 100000, 2);
    source.m_failReads = true;
    ASSERT_TRUE(StartPlayback(Request(document, source)));
    ASSERT_TRUE(WaitForEnd(document));
    EXPECT_FALSE(document.m_stops[0].endReached);
    source.m_failReads = false;
  }
  {
    // After the shut-down command nothing starts any more.
    TStopRecordingDocument document(&m_factory, 100000, 2);
    GetPlaybackEngine()->RefuseStarts();
    const int starts = m_streaming.m_starts;
    ASSERT_TRUE(StartPlayback(Request(document, source)));
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    EXPECT_FALSE(IsPlaybackRunning());
    EXPECT_EQ(m_streaming.m_starts, starts);
  }
}

TEST_F(PlaybackEngineDocuments, TheDocumentHearsOfItsPlaybackAndStopsOrRestartsIt)
{
  StartPlaybackThreads();
  TDevicePlayer device(m_streaming, false);
  EXPECT_FALSE(m_answer.RestartWithDefaultRange(m_document)) << "nothing plays the document";
  ASSERT_TRUE(StartPlayback(Request(m_document, m_source)));
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  EXPECT_TRUE(m_document.IsBeingPlayed());
  EXPECT_FALSE(m_other.IsBeingPlayed());
  EXPECT_GE(TAudioObject::GetPlaybackPosition(&m_document), 0);
  m_other.StopPlayback();
  EXPECT_TRUE(IsPlaybackRunning()) << "another document does not stop it";

  TPlayRange range;
  range.startMode = kPlayStartExplicit;
  range.start = 500;
  range.anchorKind = EPlayAnchor::kFromAnchor;
  EXPECT_EQ(GetPlaybackEngine()->GetPlayRangeAnchorKind(), EPlayAnchor::kNone);
  // Without a transport the default range is the document's last request.
  m_document.SetPlaybackRequest(range);
  ASSERT_TRUE(m_answer.RestartWithDefaultRange(m_document));
  TMainThreadVitalMessageManager::ExecutePendingMessages();
  EXPECT_EQ(m_document.m_stops.size(), 1u) << "the running playback ended first";
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  EXPECT_TRUE(m_document.IsBeingPlayed());
  EXPECT_EQ(GetPlaybackEngine()->GetPlayRangeAnchorKind(), EPlayAnchor::kFromAnchor)
      << "the range in play tells its anchor kind";
  EXPECT_FALSE(PlayingDocumentAnchorRange(m_document)) << "no guided start gave it a range to build again";
  EXPECT_TRUE(PlayingDocumentPosition(m_document));
  EXPECT_FALSE(PlayingDocumentPosition(m_other));

  m_document.StopPlayback();
  ASSERT_TRUE(WaitForEnd(m_document, 2));
  EXPECT_FALSE(m_document.IsBeingPlayed());
}

namespace {

// A ramp agent that makes its collector only once the test opens the gate:
// the playback's document counts as played while it waits.
class TGatedRampAgent : public TRampAgent
{
public:
  struct TGate
  {
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};
  };

  TGatedRampAgent(TRampSource& source, TGate& gate) : TRampAgent(source), m_gate(gate) {}
  std::unique_ptr<TPlaybackAgent> Clone() const override
  {
    return std::make_unique<TGatedRampAgent>(m_source, m_gate);
  }
  std::unique_ptr<TSampleCollector> CreateSampleCollector(TAudioObject* document, quint64 mask, int transform,
                                                          const TPlayRange& range, frame_t reference,
                                                          frame_t playFrom, frame_t seekPosition,
                                                          frame_t* seek, bool wasPlaying, void* value,
                                                          int track) override
  {
    m_gate.entered.store(true);
    // Bounded, so that a failing test ends.
    for (int i = 0; i < 20000 && !m_gate.open.load(); ++i)
      QThread::msleep(1);
    return TRampAgent::CreateSampleCollector(document, mask, transform, range, reference, playFrom,
                                             seekPosition, seek, wasPlaying, value, track);
  }

private:
  TGate& m_gate;
};

} // namespace

// A playback that has begun but of which nothing is heard yet answers no
// position, never where the playback before it had got to: the transport
// and a stop act on the position as soon as the document counts as played.
TEST_F(PlaybackEngineDocuments, ANewPlaybackNeverAnswersThePositionOfThePreviousOne)
{
  StartPlaybackThreads();
  TPlaybackRequest request = Request(m_document, m_source);
  request.playFrom = request.reference = 50000;
  ASSERT_TRUE(StartPlayback(request));
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  for (int played = 0; played < 4;)
    if (m_streaming.PlayBuffer())
      ++played;
  ASSERT_EQ(GetPlaybackEngine()->GetPosition(), 50000 + 4 * m_streaming.m_blockFrames);

  // The next press, while its source is still being made.
  TGatedRampAgent::TGate gate;
  TPlaybackRequest next = Request(m_other, m_source);
  next.agent = std::make_unique<TGatedRampAgent>(m_source, gate);
  ASSERT_TRUE(StartPlayback(next));
  ASSERT_TRUE(WaitFor([&] { return gate.entered.load(); }));
  EXPECT_TRUE(m_other.IsBeingPlayed());
  frame_t device = -1;
  EXPECT_LT(GetPlaybackEngine()->GetPosition(nullptr, &device), 0) << "nothing of the new playback is heard";
  EXPECT_EQ(device, 0);
  EXPECT_LT(TAudioObject::GetPlaybackPosition(&m_other), 0);

  // Once it plays, its position is its own.
  gate.open.store(true);
  ASSERT_TRUE(WaitFor([&] { return IsPlaybackRunning(); }));
  for (int played = 0; played < 2;)
    if (m_streaming.PlayBuffer())
      ++played;
  EXPECT_EQ(TAudioObject::GetPlaybackPosition(&m_other), 2 * m_streaming.m_blockFrames);
  ASSERT_TRUE(StopPlayback());
  ASSERT_TRUE(WaitForEnd(m_other));
  EXPECT_EQ(m_other.m_stops[0].stop, 2 * m_streaming.m_blockFrames) << "the stop acts on the new position";
}

TEST(PlaybackEngineRanges, OnlyChangesThatTheRangeDependsOnBuildItAgain)
{
  struct TCase
  {
    int skipMode, endMode;
    quint32 markers;
    bool selection, forced, rebuilt;
  };
  const TCase cases[] = {
      {kPlaySkipNone, kPlayEndFile, 0, true, false, false},
      {kPlaySkipNone, kPlayEndFile, 0, false, true, true},
      {kPlaySkipSelection, kPlayEndFile, 0, true, false, true},
      {kPlaySkipExclusions, kPlayEndFile, 0, true, false, true},
      {kPlaySkipNone, kPlayEndSelectionEnd, 0, true, false, true},
      {kPlaySkipNone, kPlayEndSelectionStart, 0, true, false, false},
      {kPlaySkipNone, kPlayLoopSelection, 0, true, false, true},
      {kPlaySkipNone, kPlayLoopAll, 0, true, false, false},
      {kPlaySkipNone, kPlayEndNextMarker, 0x1, false, false, true},
      {kPlaySkipNone, kPlayEndNextMarker, 0, false, false, false},
      {kPlaySkipNone, kPlayLoopMarkers, 0x40, false, false, true},
      {kPlaySkipNone, kPlayLoopMarkers, 0x300, false, false, false},
      {kPlaySkipExclusions, kPlayEndFile, 0x200, false, false, true},
      {kPlaySkipExclusions, kPlayEndFile, 0xC0, false, false, false},
      {kPlaySkipSelection, kPlayEndFile, 0x300, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skipMode << " " << c.endMode << " " << c.markers << " "
                                    << c.selection);
    TPlayRange range;
    range.skipMode = c.skipMode;
    range.endMode = c.endMode;
    EXPECT_EQ(TPlaybackEngine::NeedsNewRanges(range, c.markers, c.selection, c.forced), c.rebuilt);
  }
}

namespace {

// Plays device buffers by hand until the channels hold that many frames;
// false when the engine stops delivering.
bool PlayUntil(TFakePlaybackDevice& device, std::vector<std::vector<float>>& played, size_t frames)
{
  for (int idle = 0; idle < 20000 && (played.empty() || played[0].size() < frames);) {
    if (device.PlayBuffer(&played))
      idle = 0;
    else {
      ++idle;
      QThread::msleep(1);
    }
  }
  return !played.empty() && played[0].size() >= frames;
}

// The source frames that channel 0 of a ramp playback played.
std::vector<frame_t> PlayedFrames(const std::vector<std::vector<float>>& played)
{
  std::vector<frame_t> frames;
  for (float sample : played[0])
    frames.push_back(frame_t(sample) - 100000);
  return frames;
}

} // namespace

TEST_F(PlaybackEngine, APlaybackThatSkipsTheSelectionFollowsItsChanges)
{
  StartPlaybackThreads();
  const frame_t length = frame_t(1) << 40;
  TRampSource source(length, 2);
  source.m_selection = {frame_t(1) << 30, (frame_t(1) << 30) + 999};
  TStopRecordingDocument document(&m_factory, length, 2);
  TStopRecordingDocument other(&m_factory, length, 2);
  TPlaybackRequest request = Request(document, source);
  request.playRange.skipMode = kPlaySkipSelection;
  ASSERT_TRUE(StartPlayback(request));
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  std::vector<std::vector<float>> played;
  ASSERT_TRUE(PlayUntil(m_streaming, played, 1));

  // The engine reads at most a block and the device buffers ahead of what
  // was played, far before each new selection. Another document's change
  // leaves the ranges alone.
  source.m_selection = {10000, 19999};
  GetPlaybackEngine()->OnDocumentChanged(&other, 0, true, false);
  QCoreApplication::processEvents();
  ASSERT_TRUE(PlayUntil(m_streaming, played, 20100));
  // A change of the document played skips its new selection, going on
  // from where it reads.
  source.m_selection = {40000, 49999};
  {
    // An edit tells of its change while it holds the document's lock, and
    // a start of the engine may hold the engine lock while it waits for
    // that lock: the notice must not wait for the engine.
    std::atomic<bool> engineHeld{false}, gotDocument{false};
    source.LockSamples();
    std::thread start([&] {
      GetPlaybackEngine()->Lock();
      engineHeld.store(true);
      gotDocument.store(source.m_lock.tryLock(20000));
      if (gotDocument.load())
        source.m_lock.unlock();
      GetPlaybackEngine()->Unlock();
    });
    while (!engineHeld.load())
      std::this_thread::yield();
    GetPlaybackEngine()->OnDocumentChanged(&document, 0, true, false);
    source.UnlockSamples();
    start.join();
    EXPECT_TRUE(gotDocument.load());
  }
  QCoreApplication::processEvents();
  ASSERT_TRUE(PlayUntil(m_streaming, played, 50100));
  ASSERT_TRUE(StopPlayback());
  ASSERT_TRUE(WaitForEnd(document));

  const std::vector<frame_t> frames = PlayedFrames(played);
  for (size_t i = 0; i < 40000; ++i)
    ASSERT_EQ(frames[i], frame_t(i)) << i;
  for (size_t i = 40000; i < 50100; ++i)
    ASSERT_EQ(frames[i], frame_t(i) + 10000) << i;
  EXPECT_FALSE(document.m_stops[0].endReached);
}

TEST_F(PlaybackEngine, TheStopCommandStopsWhateverPlays)
{
  StartPlaybackThreads();
  const frame_t length = frame_t(1) << 40;
  TRampSource source(length, 2);
  TStopRecordingDocument document(&m_factory, length, 2);
  TDevicePlayer device(m_streaming, false);
  ASSERT_TRUE(StartPlayback(Request(document, source)));
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
  GlobalPlayStop(nullptr);
  ASSERT_TRUE(WaitForEnd(document));
  EXPECT_FALSE(document.m_stops[0].endReached);
}

namespace {

// A collector whose end takes a while, as a montage stream's does while it
// switches its plug-ins off; it tells when it is gone.
class TSlowEndingCollector : public TSampleCollector
{
public:
  TSlowEndingCollector(TRampSource& source, quint64 mask, std::atomic<bool>& gone)
      : TSampleCollector(true, source, kFloatFormat, mask, TFileAccessOptions()), m_gone(gone)
  {
  }
  ~TSlowEndingCollector() override
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    m_gone.store(true);
  }
  std::atomic<bool>& m_gone;
};

class TSlowEndingAgent : public TRampAgent
{
public:
  TSlowEndingAgent(TRampSource& source, std::atomic<bool>& gone) : TRampAgent(source), m_gone(gone) {}
  std::unique_ptr<TPlaybackAgent> Clone() const override
  {
    return std::make_unique<TSlowEndingAgent>(m_source, m_gone);
  }
  std::unique_ptr<TSampleCollector> CreateSampleCollector(TAudioObject*, quint64 mask, int,
                                                          const TPlayRange& range, frame_t reference,
                                                          frame_t playFrom, frame_t, frame_t* seek, bool,
                                                          void*, int) override
  {
    m_gone.store(false);
    auto collector = std::make_unique<TSlowEndingCollector>(m_source, mask, m_gone);
    *seek = collector->SetPlayRanges(range, reference, playFrom, -1, false, TSampleCollector::kSeekStart,
                                     true, true);
    return collector;
  }
  std::atomic<bool>& m_gone;
};

} // namespace

TEST_F(PlaybackEngine, AStopReturnsOnlyOnceTheCollectorOfThePlaybackIsGone)
{
  // Callers delete what the playback read as soon as the stop returns.
  StartPlaybackThreads();
  const frame_t length = frame_t(1) << 40;
  TRampSource source(length, 2);
  TStopRecordingDocument document(&m_factory, length, 2);
  TDevicePlayer device(m_streaming, false);
  std::atomic<bool> gone{false};
  for (const bool byAnotherStart : {false, true}) {
    SCOPED_TRACE(byAnotherStart ? "a second start" : "the stop command");
    TPlaybackRequest request = Request(document, source);
    request.agent = std::make_unique<TSlowEndingAgent>(source, gone);
    ASSERT_TRUE(StartPlayback(request));
    ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
    if (byAnotherStart)
      ASSERT_TRUE(StartPlayback(Request(document, source)));
    else
      ASSERT_TRUE(StopPlayback());
    EXPECT_TRUE(gone.load());
    ASSERT_TRUE(StopPlayback());
    TMainThreadVitalMessageManager::ExecutePendingMessages();
  }
}

namespace {

// A collector whose end, on the playback thread, lasts until a stop reached
// the engine: the document is still read while it ends.
class TStopAwaitingCollector : public TSampleCollector
{
public:
  TStopAwaitingCollector(TRampSource& source, quint64 mask, std::atomic<bool>& ending,
                         std::atomic<bool>& gone)
      : TSampleCollector(true, source, kFloatFormat, mask, TFileAccessOptions()), m_ending(ending),
        m_gone(gone)
  {
  }
  ~TStopAwaitingCollector() override
  {
    m_ending.store(true);
    // Bounded, so that a failing test ends.
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    for (int i = 0; i < 20000 && !engine->WasLatestRequestStopped(); ++i)
      QThread::msleep(1);
    m_gone.store(true);
  }

private:
  std::atomic<bool>& m_ending;
  std::atomic<bool>& m_gone;
};

class TStopAwaitingAgent : public TRampAgent
{
public:
  TStopAwaitingAgent(TRampSource& source, std::atomic<bool>& ending, std::atomic<bool>& gone)
      : TRampAgent(source), m_ending(ending), m_gone(gone)
  {
  }
  std::unique_ptr<TPlaybackAgent> Clone() const override
  {
    return std::make_unique<TStopAwaitingAgent>(m_source, m_ending, m_gone);
  }
  std::unique_ptr<TSampleCollector> CreateSampleCollector(TAudioObject*, quint64 mask, int,
                                                          const TPlayRange& range, frame_t reference,
                                                          frame_t playFrom, frame_t, frame_t* seek, bool,
                                                          void*, int) override
  {
    auto collector = std::make_unique<TStopAwaitingCollector>(m_source, mask, m_ending, m_gone);
    *seek = collector->SetPlayRanges(range, reference, playFrom, -1, false, TSampleCollector::kSeekStart,
                                     true, true);
    return collector;
  }

private:
  std::atomic<bool>& m_ending;
  std::atomic<bool>& m_gone;
};

} // namespace

// A playback that reached its end no longer counts as playing the document
// while its collector ends, but still reads it: a document that stops its
// playback before it goes waits for that end.
TEST_F(PlaybackEngineDocuments, ADocumentsStopWaitsForTheEndOfAPlaybackThatEndedByItself)
{
  StartPlaybackThreads();
  TDevicePlayer device(m_streaming, false);
  TRampSource source(3 * TPlaybackEngine::kBlockFrames, 2);
  std::atomic<bool> ending{false};
  std::atomic<bool> gone{false};
  TPlaybackRequest request = Request(m_document, source);
  request.agent = std::make_unique<TStopAwaitingAgent>(source, ending, gone);
  ASSERT_TRUE(StartPlayback(request));
  ASSERT_TRUE(WaitFor([&] { return ending.load(); }));
  EXPECT_FALSE(m_document.IsBeingPlayed());
  m_document.StopPlayback();
  EXPECT_TRUE(gone.load()) << "the stop returned while the playback still read the document";
  ASSERT_TRUE(WaitForEnd(m_document));
}

namespace {

// Plain wave files, for the recordings of the playback output.
TAudioFileFormatConfig WaveFormat()
{
  TAudioFileFormatConfig format;
  format.ResetToType(kFileTypeWave);
  format.RefreshFormatInfo();
  return format;
}

void RecordInto(TPlaybackRequest& request, const QString& name, const TAudioFileFormatConfig& format)
{
  request.recordFileName = std::make_unique<TFileName>(name);
  request.recordFormat = std::make_unique<TAudioFileFormatConfig>(format);
}

} // namespace

TEST_F(PlaybackEngine, ThePlaybackOutputIsRecordedIntoTheNamedFile)
{
  InstallAudioFormats();
  StartPlaybackThreads();
  QTemporaryDir folder;
  const TAudioFileFormatConfig format = WaveFormat();
  const frame_t length = frame_t(1) << 40;
  TRampSource source(length, 2);
  for (bool written : {true, false}) {
    SCOPED_TRACE(written);
    TStopRecordingDocument document(&m_factory, length, 2);
    const QString name = folder.filePath(written ? "written.wav" : "silent.wav");
    TPlaybackRequest request = Request(document, source);
    RecordInto(request, name, format);
    TDevicePlayer device(m_streaming, false);
    ASSERT_TRUE(StartPlayback(request));
    ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
    // The playback output node hands its blocks to the engine.
    std::vector<float> left(1000, 0.25f), right(1000, -0.25f);
    float* block[] = {left.data(), right.data()};
    for (int i = 0; written && i < 3; ++i)
      GetPlaybackEngine()->WriteBlock(block, 2, 1000);
    ASSERT_TRUE(StopPlayback());
    ASSERT_TRUE(WaitForEnd(document));
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    if (written)
      EXPECT_EQ(WaveDataBytes(name), 3000 * format.GetSamplePattern(2).GetBytesPerFrame());
    else
      EXPECT_FALSE(QFile::exists(name)) << "nothing was written: no file";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"written.wav"})
        << "nothing left beside it";
  }
}

// The output node writes its blocks into the recording without a lock, while
// a stop on another thread takes the recording away: each block is in the
// file whole or not at all, and the recording is never written once taken.
TEST_F(PlaybackEngine, BlocksWrittenWhileAStopTakesTheRecordingAreRecordedWholeOrNotAtAll)
{
  InstallAudioFormats();
  StartPlaybackThreads();
  QTemporaryDir folder;
  const TAudioFileFormatConfig format = WaveFormat();
  const qint64 frameBytes = format.GetSamplePattern(2).GetBytesPerFrame();
  const frame_t length = frame_t(1) << 40;
  TRampSource source(length, 2);
  constexpr int kFrames = 700;
  // A few rounds, so that the stop falls on the writer's way more than once.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    TStopRecordingDocument document(&m_factory, length, 2);
    const QString name = folder.filePath(QString("raced%1.wav").arg(round));
    TPlaybackRequest request = Request(document, source);
    RecordInto(request, name, format);
    TDevicePlayer device(m_streaming, false);
    ASSERT_TRUE(StartPlayback(request));
    ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    std::thread writer([&, engine = GetPlaybackEngine()] {
      std::vector<float> left(kFrames, 0.25f), right(kFrames, -0.25f);
      float* block[] = {left.data(), right.data()};
      while (!done.load()) {
        // Refused once the stream is closed: the block is still offered to
        // the recording first.
        (void)engine->WriteBlock(block, 2, kFrames);
        blocks.fetch_add(1);
      }
    });
    for (int i = 0; i < 2000 && blocks.load() < 20 + 10 * round; ++i)
      QThread::msleep(1);
    ASSERT_TRUE(StopPlayback());
    ASSERT_TRUE(WaitForEnd(document));
    done.store(true);
    writer.join();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    const qint64 bytes = WaveDataBytes(name);
    EXPECT_GT(bytes, 0) << "blocks were written before the stop";
    EXPECT_EQ(bytes % (kFrames * frameBytes), 0) << "a block cut by the stop";
  }
}

namespace {

// A ramp of frames on every channel, then the end (or a failure); it tells
// when it is deleted.
class TRampBlocks : public IPlaybackBlockSource
{
public:
  TRampBlocks(int channels, frame_t length, int failAt, std::atomic<bool>* deleted)
      : m_channels(channels), m_length(length), m_failAt(failAt), m_deleted(deleted)
  {
  }
  ~TRampBlocks() override
  {
    if (m_deleted)
      m_deleted->store(true);
  }
  int Read(float* const* channels, int frames) override
  {
    if (m_failAt >= 0 && m_position >= m_failAt)
      return -1;
    const frame_t position = m_position.load();
    const int count = int(std::min<frame_t>(frames, m_length - position));
    for (int c = 0; c < m_channels; ++c)
      for (int i = 0; i < count; ++i)
        channels[c][i] = float((c + 1) * 100000 + position + i);
    m_position.store(position + count);
    return count;
  }
  int m_channels;
  frame_t m_length;
  std::atomic<frame_t> m_position{0};
  int m_failAt;
  std::atomic<bool>* m_deleted;
};

TPlaybackRequest SourceRequest(EPlaybackSourceKind kind, int channels)
{
  TPlaybackRequest request;
  request.sourceKind = kind;
  request.pattern = TSamplePattern(0x40111, channels, false, 44100);
  request.channelMask = (quint64(1) << channels) - 1;
  return request;
}

} // namespace

TEST_F(PlaybackEngine, DecodedFilesAndCdTracksPlayWithoutADocument)
{
  StartPlaybackThreads();
  const frame_t length = 5000;
  for (int channels : {1, 2, 6}) {
    SCOPED_TRACE(channels);
    // A decoded file plays to its end; its reader goes with the playback.
    std::atomic<bool> deleted{false};
    GetPlaybackEngine()->SetDecodedSource(std::make_unique<TRampBlocks>(channels, length, -1, &deleted));
    std::vector<std::vector<float>> played;
    {
      TDevicePlayer device(m_streaming);
      ASSERT_TRUE(StartPlayback(SourceRequest(EPlaybackSourceKind::kDecodedFile, channels)));
      ASSERT_TRUE(WaitFor([&] { return deleted.load() && !IsPlaybackRunning(); }));
      played = device.Played(size_t(length));
    }
    const int deviceChannels = channels == 1 ? 2 : channels;
    ASSERT_EQ(int(played.size()), deviceChannels);
    for (int c = 0; c < deviceChannels; ++c) {
      ASSERT_GE(played[c].size(), size_t(length)) << "the end is heard";
      for (frame_t i = 0; i < length; ++i)
        ASSERT_EQ(played[c][size_t(i)], float((c % channels + 1) * 100000 + i)) << c << ":" << i;
    }

    // A CD track is read until it fails; its task stays its owner's.
    TRampBlocks track(channels, frame_t(1) << 40, 4096, nullptr);
    GetPlaybackEngine()->SetCdTrackSource(&track);
    EXPECT_EQ(CurrentCdTrackSource(), &track);
    {
      TDevicePlayer device(m_streaming, false);
      ASSERT_TRUE(StartPlayback(SourceRequest(EPlaybackSourceKind::kPreview, channels)));
      ASSERT_TRUE(WaitFor([&] { return track.m_position.load() >= 4096 && !IsPlaybackRunning(); }))
          << "the failed read ended it";
    }
    EXPECT_EQ(track.m_position.load(), 4096);
    GetPlaybackEngine()->SetCdTrackSource(nullptr);
  }
}

// A file of a format that only decodes plays through its decoder, to its
// end, with the samples the decoder delivers; a file that is read in place
// is not played this way.
TEST_F(PlaybackEngine, AFileOfADecoderPlaysThroughItsDecoder)
{
  InstallAudioFormats();
  RegisterFioFormats(RegisterTextExcelFormat);
  StartPlaybackThreads();
  QTemporaryDir folder;
  QByteArray text = "BITSPERSAMPLE:\t16\r\nCHANNELS:\t2\r\nSAMPLERATE:\t44100\r\n";
  constexpr int kFrames = 5000;
  for (int i = 0; i < kFrames; ++i)
    text += QByteArray::number(i % 1000) + "\t" + QByteArray::number(-(i % 1000)) + "\r\n";
  const QString path = folder.filePath("played.txt");
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(text);
  out.close();
  std::vector<std::vector<float>> played;
  // The device starts taking blocks once the playback runs: a device that
  // took them at once could end it before the start looks.
  // As the players of files ask for it.
  ASSERT_TRUE(TWavePlayerAnswer().PlayThroughDecoder(TFileName(path)));
  {
    TDevicePlayer device(m_streaming);
    ASSERT_TRUE(WaitFor([&] { return !IsPlaybackRunning(); }));
    played = device.Played(size_t(kFrames));
  }
  ASSERT_EQ(played.size(), 2u);
  ASSERT_GE(played[0].size(), size_t(kFrames)) << "the end is heard";
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(played[0][size_t(i)], float(i % 1000) / 32768) << i;
    ASSERT_EQ(played[1][size_t(i)], -float(i % 1000) / 32768) << i;
  }

  // A 16-bit mono Wave file of 100 silent frames.
  const QString wave = folder.filePath("plain.wav");
  QFile plain(wave);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write(QByteArray::fromHex("52494646ec00000057415645666d74201000000001000100401f0000803e000002001000"
                                  "64617461c8000000") +
              QByteArray(200, '\0'));
  plain.close();
  const TStatus refused = PlayFileThroughDecoder(TFileName(wave));
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().text.contains(wave)) << refused.Error().text.toStdString();
  EXPECT_TRUE(refused.Error().text.contains("no decoder")) << refused.Error().text.toStdString();
  DeleteFioFormats();
}

TEST_F(PlaybackEngine, AnotherDeviceRateStopsThePlaybackAndAskingWhatPlaysNeverWaits)
{
  StartPlaybackThreads();
  TRampSource source(frame_t(1) << 40, 2);
  TStopRecordingDocument document(&m_factory, frame_t(1) << 40, 2);
  TDevicePlayer device(m_streaming, false);
  ASSERT_TRUE(StartPlayback(Request(document, source)));
  ASSERT_TRUE(WaitForPlaybackRunning(20000, 1));

  // Documents ask while they hold their own lock, which a start of the
  // engine may be waiting for under the engine lock.
  {
    TEngineLockHolder holder;
    EXPECT_TRUE(GetPlaybackEngine()->IsPlayingDocument(&document));
  }

  GetPlaybackEngine()->StopIfSampleRateDiffers(44100);
  EXPECT_TRUE(IsPlaybackRunning()) << "the device runs at the document's rate";
  GetPlaybackEngine()->StopIfSampleRateDiffers(48000);
  ASSERT_TRUE(WaitForEnd(document));
  EXPECT_FALSE(GetPlaybackEngine()->IsPlayingDocument(&document));
}

TEST_F(PlaybackEngine, TheQueueRoadsEndsStopOnAnEndRequestAndOnFailedReadsAndWrites)
{
  const TScopedThreadRole queueThread(EThreadRole::kAudioQueue); // as the nodes' queue calls them
  TPlaybackInputPlugin input(nullptr, nullptr);
  TPlaybackOutputPlugin output(nullptr, nullptr);
  // Inserted, as the queue does: they take the engine.
  qint32 rate = 44100, channels = 2, reserved = 0, flags = 0;
  ASSERT_EQ(input.OnInsertElement(rate, channels, reserved, flags), 0);
  ASSERT_EQ(output.OnInsertElement(rate, channels, reserved, flags), 0);
  TAudioBlockBuffer block(44100, 512, 2, 0);
  block.frames = 512;
  // A one-shot end request ends the pass at once, then reading goes on.
  SetPlaybackInputEndRequest(true);
  EXPECT_EQ(input.Process(block, 0), -1);
  EXPECT_EQ(input.Process(block, 0), -1019) << "no source to read from";
  // Nothing is open to take the block.
  EXPECT_EQ(output.Process(block, 0), -1019);
}

// The chain follows the document: its rate, and its channels up to those the
// device plays.
TEST_F(PlaybackEngine, TheQueueRoadsInputTakesTheCurrentDocumentsFormatWithinTheDevicesChannels)
{
  TActiveDocumentViews current;
  struct TCase
  {
    int rate, channels, deviceChannels;
    int insertedRate, insertedChannels;
  };
  const TCase cases[] = {{96000, 2, 2, 96000, 2}, {22050, 1, 2, 22050, 1}, {48000, 6, 8, 48000, 6},
                         {48000, 6, 2, 48000, 2}, {44100, 8, 0, 44100, 8}, {0, 0, 2, 44100, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " on " << c.deviceChannels);
    m_streaming.m_playbackChannels = c.deviceChannels;
    std::unique_ptr<TTestAudioObject> document;
    if (c.channels > 0)
      document = std::make_unique<TTestAudioObject>(&m_factory, 1000,
                                                    TSamplePattern(0x40111, c.channels, false, c.rate));
    current.MakeCurrent(document.get());
    TPlaybackInputPlugin input(nullptr, nullptr);
    qint32 rate = 0, channels = 0, reserved = 0, flags = 0;
    ASSERT_EQ(input.OnInsertElement(rate, channels, reserved, flags), 0);
    EXPECT_EQ(rate, c.insertedRate);
    EXPECT_EQ(channels, c.insertedChannels);
  }
}
