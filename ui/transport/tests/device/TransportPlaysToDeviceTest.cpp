// The transport's commands play an audio file opened from disk through the
// playback engine to the simulated device, as in the program.

#include "AudioEngine/DocumentPlaybackAnswer.h"
#include "AudioEngine/TPlaybackEngine.h"
#include "AudioEngine/TWavePlaybackStarter.h"
#include "audio/formats/AudioFormats.h"
#include "audio/formats/tests/WaveFixtures.h"
#include "device/PlaybackDeviceAnswers.h"
#include "device/TQuiloStreamingEngine.h"
#include "device/tests/EngineTestSupport.h"
#include "platform/zid/TActionRegistry.h"
#include "platform/zodu/TMainThreadVitalMessageManager.h"
#include "ui/transport/TDocumentTransportAnswer.h"
#include "ui/transport/TTransportBar.h"
#include "ui/transport/TTransportCommands.h"
#include "ui/transport/tests/TransportTestDocument.h"
#include "ui/transport/tests/TransportTestGlobals.h"
#include "ui/workspace/TTransportConfig.h"
#include "wave/TWave.h"
#include "wave/TWaveFactory.h"
#include "wave/WaveDocumentHooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Has to match the block size in the device name passed to UseDevice, since the range test derives
// its upper limit from it.
constexpr frame_t kBlock = 256; // frames of a device buffer

class TransportPlaysToDevice : public TEngineFixture
{
protected:
  // The hooks are in place before the playback engine and the device are created, and the bar
  // comes last because it needs the registry and the globals. A failed ASSERT leaves this method
  // early; the test body is then skipped but TearDown still runs, so TearDown must cope with
  // members that were never filled.
  void SetUp() override
  {
    TEngineFixture::SetUp();
    m_streamerHook.reset();
    m_deviceHook =
        std::make_unique<TScopedHook<THook<IStreamingEngineHook>>>(g_streamingEngineHook, &m_answer);
    m_callsHook =
        std::make_unique<TScopedHook<THook<IStreamingEngineCalls>>>(g_streamingEngineCalls, &m_answer);
    m_settingsHook =
        std::make_unique<TScopedHook<THook<IPlaybackDeviceSettings>>>(g_playbackDeviceSettings, &m_settings);
    CreatePlaybackEngine();
    StartPlaybackThreads();
    InstallAudioFormats();
    ASSERT_TRUE(EnsureAudioDevice());
    Config().m_outputPorts = {{0, 1}};
    // At its own pace: at a free pace the device outruns the playback and
    // counts the buffers it found empty.
    UseDevice("sim:out?block=256");
    ASSERT_TRUE(ExistingStreamingEngine());

    m_globals.emplace(m_registry);
    m_bar = std::make_unique<TTransportBar>(nullptr, &m_registry);
    m_bar->SetUp(nullptr);
    m_bar->ConfigureForDocType(TTransportBar::kDocWave);
  }
  // Takes things down in the order of dependence. Playback stops while the audio file still
  // exists, and m_active goes before the m_wave it refers to. Messages still pending after the
  // command thread has ended are run before the base fixture is torn down, and the device hooks
  // are released last, in reverse order.
  void TearDown() override
  {
    StopPlayback();
    m_active.reset();
    m_wave.reset();
    m_bar.reset();
    m_globals.reset();
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    TEngineFixture::TearDown();
    m_settingsHook.reset();
    m_callsHook.reset();
    m_deviceHook.reset();
  }

  // A 16-bit stereo file of the length, opened as the active audio file.
  TWave& OpenActiveWave(frame_t frames)
  {
    QByteArray data;
    // The first channel counts up from 0 and the second runs one ahead. Both wrap after 65535,
    // which the long files of 882000 frames do several times.
    for (frame_t i = 0; i < frames; ++i)
      data += U16(quint16(i)) + U16(quint16(i + 1));
    const TFileName name(m_folder.filePath(QStringLiteral("take.wav")));
    QFile file(name.qString());
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) + RawChunk("data", data)));
    // Closing writes out buffered data before the factory opens the file by name.
    file.close();
    TWaveFactory factory;
    m_wave.reset(
        dynamic_cast<TWave*>(factory.CreateFromFile(nullptr, name, nullptr, false, 0, false, nullptr)));
    EXPECT_TRUE(m_wave);
    m_active = std::make_unique<TActiveTestDocument>(m_wave.get());
    return *m_wave;
  }

  // Runs the event loop until the condition holds; false after 20 s.
  static bool RunUntil(const std::function<bool()>& condition)
  {
    // The test occupies the main thread, so messages and events meant for that thread run only
    // when this loop processes them. Every unsuccessful turn sleeps for at least 1 ms, so the
    // limit is 20 s or somewhat more.
    for (int i = 0; i < 20000; ++i) {
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      QCoreApplication::processEvents();
      if (condition())
        return true;
      QThread::msleep(1);
    }
    return false;
  }

  // Valid once SetUp has configured the bar for a document type.
  TTransportConfig& Options() { return *m_bar->CurrentOptions(); }

  TStreamingEngineAnswer m_answer;
  TPlaybackDeviceSettingsAnswer m_settings;
  // Held by pointer so that SetUp can install these hooks after the base fixture's own set-up, and
  // TearDown can release them at a chosen moment.
  std::unique_ptr<TScopedHook<THook<IStreamingEngineHook>>> m_deviceHook;
  std::unique_ptr<TScopedHook<THook<IStreamingEngineCalls>>> m_callsHook;
  std::unique_ptr<TScopedHook<THook<IPlaybackDeviceSettings>>> m_settingsHook;

  // Each answer below is declared before the hook that points to it, so the hook is destroyed
  // first.
  TWavePlaybackStarter m_starter;
  TScopedHook<THook<IWavePlaybackStartHook>> m_starterHook{g_wavePlaybackStartHook, &m_starter};
  TDocumentPlaybackAnswer m_playback;
  TScopedHook<THook<IAudioPlaybackHook>> m_playbackHook{g_audioPlaybackHook, &m_playback};
  TDocumentTransportAnswer m_transport;
  TScopedHook<THook<IAudioTransportHook>> m_transportHook{g_audioTransportHook, &m_transport};
  TTransportCommands m_commands;
  TScopedHook<THook<ITransportCommands>> m_commandsHook{g_transportCommands, &m_commands};

  QTemporaryDir m_folder;
  TActionRegistry m_registry{QStringLiteral("TransportPlaysToDevice")};
  std::optional<TTransportTestGlobals> m_globals;
  std::unique_ptr<TTransportBar> m_bar;
  std::unique_ptr<TWave> m_wave;
  std::unique_ptr<TActiveTestDocument> m_active;
};

} // namespace

TEST_F(TransportPlaysToDevice, PlayRangePlaysTheSelectionAndEndsAtItsEnd)
{
  TWave& wave = OpenActiveWave(44100);
  // The selection's last frame is inclusive, while the end of a play range is exclusive: 10000 to
  // 29999 becomes a request from 10000 to 30000, or 20000 frames.
  wave.SetSelection(10000, 29999, 3, false, true);
  Options().m_range = TTransportConfig::kRangeSelection;
  // Set up before the command, so that the stop signal cannot be missed.
  QSignalSpy stops(GetPlaybackEngine(), &TPlaybackEngine::SignalPlaybackStop);

  m_bar->_PlayRange();
  ASSERT_TRUE(RunUntil([&] { return wave.IsBeingPlayed(); })) << "the command started the playback";
  const TPlayRange played = wave.GetPlaybackRequest();
  EXPECT_EQ(played.start, 10000);
  EXPECT_EQ(played.end, 30000);
  EXPECT_EQ(played.anchorKind, TTransportCommands::kOriginRange);
  frame_t position = -1;
  // The condition also collects data: on each turn while playback runs it keeps the highest
  // position seen. It waits for the signal as well as the state, because the signal's argument is
  // read next.
  ASSERT_TRUE(RunUntil([&] {
    if (IsPlaybackRunning())
      position = std::max(position, TAudioObject::GetPlaybackPosition(&wave));
    return !IsPlaybackRunning() && !stops.isEmpty();
  })) << "the playback ended by itself";
  // The end is where the queued audio ends: the selection's end, with the
  // silence that fills the last device buffer.
  const frame_t end = stops.takeFirst().value(1).value<frame_t>();
  EXPECT_GE(end, 30000);
  // At one device frame per file frame, 20000 frames fill 78 buffers and 32 frames of another.
  // With that one padded, the end is 10000 + 79 * 256 = 30224, below the limit of 30256.
  EXPECT_LT(end, 30000 + kBlock);
  // The device's clock runs on after the last buffer until the drain sees
  // it played; the position published meanwhile never passes the end.
  EXPECT_GE(position, 10000);
  EXPECT_LE(position, end);
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
}

TEST_F(TransportPlaysToDevice, PlayStartsAtTheCursorAndStopEndsIt)
{
  // Twenty seconds of audio, so that the stop comes long before the natural end.
  TWave& wave = OpenActiveWave(44100 * 20);
  wave.SetCursor(44100, true);
  m_bar->_Play();
  // A position beyond the cursor at one second shows that the playback is advancing and not merely
  // flagged as started.
  ASSERT_TRUE(
      RunUntil([&] { return wave.IsBeingPlayed() && TAudioObject::GetPlaybackPosition(&wave) > 44100; }));
  m_bar->_Stop();
  ASSERT_TRUE(RunUntil([&] { return !IsPlaybackRunning() && !wave.IsBeingPlayed(); })) << "stopped";
  // A position short of the file's length tells a stop from a playback that ran out.
  EXPECT_LT(TAudioObject::GetPlaybackPosition(&wave), 44100 * 20);
}

TEST_F(TransportPlaysToDevice, ThePlayToolPlaysFromThePressedSampleToTheEnd)
{
  TWave& wave = OpenActiveWave(44100 * 20);
  wave.SetCursor(0, true);
  // Calls the starter directly and not through the bar, with a start three seconds in, at frame
  // 132300, away from the cursor at 0.
  ASSERT_TRUE(m_starter.StartChannelPlayback(wave, 44100 * 3, 2));
  ASSERT_TRUE(RunUntil([&] {
    return wave.IsBeingPlayed() && TAudioObject::GetPlaybackPosition(&wave) > 44100 * 3;
  })) << "it plays from the position";
  EXPECT_EQ(wave.GetCursor(), 0) << "the cursor stays until the tool is released";
  StopPlayback();
  // The end is awaited rather than checked at once, and both the engine and the file must report
  // it.
  ASSERT_TRUE(RunUntil([&] { return !IsPlaybackRunning() && !wave.IsBeingPlayed(); })) << "stopped";
  EXPECT_FALSE(ExistingStreamingEngine()->IsFaulted());
}
