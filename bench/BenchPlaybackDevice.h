#pragma once

// What the playback benchmarks share: the streaming engine's answers, the
// device thread and the simulated output of the given id, and the
// playback threads, set up in that order and taken down in the reverse one.
// The benchmark's streaming source stands between the device and the
// streaming engine, so that it can time each device buffer.

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/IStreamingEngineSource.h"
#include "engine/devices/PlaybackDeviceAnswers.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QByteArray>
#include <QString>

class TBenchPlaybackDevice
{
public:
  TBenchPlaybackDevice(IStreamingEngineSource& streamer, const QByteArray& deviceId)
  {
    TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
    ReadAudioStreamingSettings(empty);
    g_streamingEngineCalls.Install(&m_answer);
    g_playbackDeviceSettings.Install(&m_settings);
    StartAudioDeviceThread(&streamer);
    if (!EnsureAudioDevice())
      return;
    TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
    config.m_outputDeviceId = deviceId;
    config.m_outputDeviceName = QString::fromLatin1(deviceId);
    config.m_outputPorts = {{0, 1}};
    ApplyAudioStreamingConfig(&config);
    CreatePlaybackEngine();
    StartPlaybackThreads();
    m_ready = true;
  }
  ~TBenchPlaybackDevice()
  {
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    StopAudioDeviceThread();
    TTaggedOutputStream done(TTaggedStream::kBinaryMode, QString());
    WriteAudioStreamingSettings(done);
    g_playbackDeviceSettings.Install(nullptr);
    g_streamingEngineCalls.Install(nullptr);
  }
  TBenchPlaybackDevice(const TBenchPlaybackDevice&) = delete;
  TBenchPlaybackDevice& operator=(const TBenchPlaybackDevice&) = delete;

  // False when no device could be ensured.
  bool IsReady() const { return m_ready; }

private:
  TStreamingEngineAnswer m_answer;
  TPlaybackDeviceSettingsAnswer m_settings;
  bool m_ready = false;
};
