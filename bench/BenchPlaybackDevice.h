#pragma once

// What the playback benchmarks share: the playback device, the device
// thread with the playback engine it makes, the simulated output of the
// given id, and the playback threads, set up in that order and taken down
// in the reverse one.
// The benchmark's streaming source stands between the device and the
// streaming engine, so that it can time each device buffer; the playback
// side reaches the device through one that times its waits.

#include "bench/TTimedWaitPlaybackDevice.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/IStreamingEngineSource.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TPlaybackDevice.h"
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
    StartAudioDeviceThread(&streamer, &m_timedWaits);
    if (!EnsureAudioDevice())
      return;
    TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
    config.m_outputDeviceId = deviceId;
    config.m_outputDeviceName = QString::fromLatin1(deviceId);
    config.m_outputPorts = {{0, 1}};
    ApplyAudioStreamingConfig(&config);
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
    EndAudioStreamingSettings();
  }
  TBenchPlaybackDevice(const TBenchPlaybackDevice&) = delete;
  TBenchPlaybackDevice& operator=(const TBenchPlaybackDevice&) = delete;

  // False when no device could be ensured.
  bool IsReady() const { return m_ready; }

private:
  TPlaybackDevice m_device;
  TTimedWaitPlaybackDevice m_timedWaits{m_device};
  bool m_ready = false;
};
