#pragma once

// Audio files played through the playback engine to the simulated device,
// with the transport's and the playback layer's answers installed as in the
// program, and what the device's outputs were given kept for the test.

#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/tests/EngineTestSupport.h"
#include "engine/devices/tests/TStreamerProbe.h"
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/DocumentPlaybackAnswer.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/WavePlayerAnswer.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/tests/MainThreadWaits.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportCommands.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/tests/TransportTestDocument.h"
#include "gui/transport/tests/TransportTestGlobals.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/tests/WaveFixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

constexpr frame_t kDeviceBlock = 256; // frames of a device buffer

class TDevicePlaybackFixture : public TEngineFixture
{
protected:
  void SetUp() override
  {
    m_source = &m_tap;
    TEngineFixture::SetUp();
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
  }

  // A 16-bit stereo file of the length, opened as the active audio file.
  TWave& OpenActiveWave(frame_t frames)
  {
    QByteArray data;
    for (frame_t i = 0; i < frames; ++i)
      data += U16(quint16(i)) + U16(quint16(i + 1));
    const TFileName name(m_folder.filePath(QStringLiteral("take.wav")));
    QFile file(name.qString());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WaveFile(RawChunk("fmt ", FmtPayload(1, 2, 44100, 16)) + RawChunk("data", data)));
    file.close();
    TWaveFactory factory;
    m_wave.reset(
        dynamic_cast<TWave*>(factory.CreateFromFile(name, nullptr, 0, false, nullptr).ValueOr(nullptr)));
    EXPECT_TRUE(m_wave);
    m_active = std::make_unique<TActiveTestDocument>(m_wave.get());
    return *m_wave;
  }

  TTransportConfig& Options() { return *m_bar->CurrentOptions(); }

  // The streaming engine as the device's callback reaches it, with what it
  // left in each output port kept while tapping.
  TStreamerProbe m_tap{{.engine = &m_playbackDevice, .tapFrames = 44100 * 4}};

  const TScopedPlayableKind m_audioFiles{AudioFilePlayableKind()};
  TWavePlayerAnswer m_player;
  TScopedHook<THook<IWavePlayerHook>> m_playerHook{g_wavePlayerHook, &m_player};
  TWavePlaybackFollower m_follower;
  TDocumentPlaybackAnswer m_playback;
  TScopedHook<THook<IAudioPlaybackHook>> m_playbackHook{g_audioPlaybackHook, &m_playback};

  QTemporaryDir m_folder;
  TActionRegistry m_registry{QStringLiteral("TransportPlaysToDevice")};
  std::optional<TTransportTestGlobals> m_globals;
  std::unique_ptr<TTransportBar> m_bar;
  std::unique_ptr<TWave> m_wave;
  std::unique_ptr<TActiveTestDocument> m_active;
};
