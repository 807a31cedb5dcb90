// Preparing, starting and stopping the playback and record sides of the
// streaming engine, and the fade-out.

#include "engine/devices/TQuiloStreamingEngine.h"

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/QuiloEngineState.h"
#include "engine/devices/StreamFaultWatch.h"
#include "engine/devices/StreamPreparation.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TProxyProcessor.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/devices/TRecorderState.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/TScopedLoggingInfo.h"
#include "framework/shell/AppLogging.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

#include <memory>

namespace {

constexpr int kFirstBufferWaitMs = 7000;

// A requested map differs from the current one; leniently only where the
// requested entry names a channel (0 or more).
bool MapDiffers(const std::vector<int>& requested, const std::vector<int>& current, bool lenient)
{
  if (!lenient)
    return requested != current;
  if (requested.size() != current.size())
    return true;
  // A negative requested entry asks for nothing, so whatever the running map holds there may stay.
  // Requested {0, -1} against current {0, 1} is no difference, while requested {1, -1} differs at
  // the first entry.
  for (size_t i = 0; i < requested.size(); ++i)
    if (requested[i] != current[i] && requested[i] >= 0)
      return true;
  return false;
}

} // namespace

// While a recording runs, entries that the request leaves unused are let pass, because a
// difference reported here makes PrepareRecordPlayback want a device restart, which it refuses to
// playback during an active recording. With no recording the maps must match exactly.
bool TQuiloStreamingEngine::OutputsChanged(const std::vector<std::vector<int>>& requested) const
{
  if (!m_recording)
    return requested != m_outputMaps;
  if (requested.size() != m_outputMaps.size())
    return true;
  for (size_t i = 0; i < requested.size(); ++i)
    if (MapDiffers(requested[i], m_outputMaps[i], true))
      return true;
  return false;
}

// The counterpart of OutputsChanged: here a running playback makes the comparison lenient, so that
// a request for fewer input ports does not restart the device under it.
bool TQuiloStreamingEngine::InputsUnchanged(const std::vector<int>& requested) const
{
  return !MapDiffers(requested, m_recordMap, m_playing);
}

EStreamsPrepared TQuiloStreamingEngine::PrepareRecordPlayback(
    EStreamsSide side, const std::vector<int>& recordMap, const std::vector<std::vector<int>>& monitorMaps,
    const std::vector<std::vector<int>>& outputMaps, int sampleRate, int bufferCount,
    std::int32_t* bytesPerChannelBuffer, bool holdUntilFull)
{
  TScopedLoggingInfo scope(LogAudioStreaming(), "TQuiloStreamingEngine::PrepareRecordPlayback");
  TQuiloEngine* device = QuiloEngine();
  if (!device || !HasReadyAudioDevice())
    return EStreamsPrepared::kNoConnection;
  QMutexLocker dataLock(GetMutex());
  // The callback now plays silence until the preparation is done.
  TRealtimeGateCloser callbackOut(m_preparationGate);
  ++PreparationsInProgress();
  LastPreparationTime().store(GetMacMilliseconds());
  struct TLeave
  {
    ~TLeave() { --PreparationsInProgress(); }
  } leave;

  m_sampleRate = device->GetSampleRate2();
  bool restart = false;
  bool applyConfiguration = true;
  // A running device is restarted just for what the requesting side needs: a changed map of its
  // own side or another sample rate. With neither, the configuration is applied again if the
  // buffer count differs. A stopped device goes on with applyConfiguration true and no restart.
  if (device->IsStarted()) {
    const bool outputsChanged = OutputsChanged(outputMaps);
    const bool inputsUnchanged = InputsUnchanged(recordMap);
    const bool sameRate = sampleRate == m_sampleRate;
    if (side == EStreamsSide::kPlayback ? (!outputsChanged && sameRate) : (inputsUnchanged && sameRate)) {
      applyConfiguration = bufferCount != m_playbackBufferCount;
    } else {
      restart = true;
      qCInfo(LogAudioStreaming()).noquote()
          << "! needRestart"
          << (side == EStreamsSide::kPlayback ? (outputsChanged ? "newOutputConfig" : "")
                                              : (!inputsUnchanged ? "newInputConfig" : ""))
          << (sameRate ? "" : "newSampleRate");
    }
    // The recorder prepares with a buffer count of 0, so a non-zero count stands for playback
    // here. Playback may not restart the device under an active recording and is turned away
    // before the device is stopped.
    if (restart && bufferCount != 0 && RecordingActive().load()) {
      if (DiagnosticsSwitches().audioStreaming)
        qCWarning(LogAudioStreaming())
            << "Conflict"
            << "New sample rate:" << sampleRate << "Current sample rate:" << m_sampleRate;
      return EStreamsPrepared::kResetWhileRecording;
    }
  }

  std::unique_ptr<TQuiloIdleBlocker> idleBlocker;
  bool suspended = false;
  if (restart) {
    idleBlocker = std::make_unique<TQuiloIdleBlocker>(true);
    const TAudioStreamingConfig* config = CurrentAudioStreamingConfig();
    if (config && config->m_sampleRateAction == 1) {
      device->Suspend(true);
      suspended = true;
    }
    device->StopEngine();
  }

  if (bufferCount != 0)
    m_lateBuffers = 0;
  if (applyConfiguration) {
    // The maps of a side that is in use are left alone, so a request for one side does not reroute
    // the other while it runs.
    if (!IsPlaybackRunning())
      m_outputMaps = outputMaps;
    if (!RecordingActive().load()) {
      m_recordMap = recordMap;
      m_monitorMaps = monitorMaps;
    }
    if (bufferCount != 0 && bufferCount != m_playbackBufferCount) {
      m_playbackBufferCount = bufferCount;
      SetPlaybackBufferCount(bufferCount);
    } else if (bufferCount == 0) {
      // A buffer count of 0 leaves the playback queue as it is and recounts the recorded channels
      // from the map's used entries: {1, 0, -1, -1} gives 2.
      m_recordChannels =
          int(std::count_if(m_recordMap.begin(), m_recordMap.end(), [](int p) { return p >= 0; }));
    }
    if (sampleRate != m_sampleRate) {
      if (suspended) {
        device->Suspend(false);
        suspended = false;
      }
      // The rate is read back after it was set, so a device that accepts the call but keeps
      // another rate counts as a refusal.
      if (!device->CanSampleRate(sampleRate) || !device->SetSampleRate2(sampleRate) ||
          device->GetSampleRate2() != sampleRate)
        return EStreamsPrepared::kRateRefused;
      m_sampleRate = sampleRate;
    }
  }

  SelectSpeakerConfig(-1, -1);
  if (side == EStreamsSide::kPlayback && m_routing.outputCount == 0) {
    qCInfo(LogAudioStreaming()) << "Invalid QBX Audio Connections for playback";
    return EStreamsPrepared::kNoConnection;
  }

  // Cleared before StartEngine, since the wait below takes a non-zero value as proof of a
  // delivered buffer. Clearing it after the start could wipe out the first one, and a value left
  // from an earlier run would end the wait at once.
  LastBufferFrames().store(0);
  if (suspended)
    device->Suspend(false);
  const bool started = device->StartEngine();
  idleBlocker.reset();
  if (!started)
    return EStreamsPrepared::kNoConnection;

  qCInfo(LogAudioStreaming()) << "buffer size after start1:" << device->GetProcessBlockSize();
  QElapsedTimer waited;
  waited.start();
  bool delivered = LastBufferFrames().load() != 0;
  while (!delivered && waited.elapsed() <= kFirstBufferWaitMs) {
    QThread::msleep(1);
    device->Idle();
    delivered = LastBufferFrames().load() != 0;
  }
  qCInfo(LogAudioStreaming()) << "quilo restart waited:" << waited.elapsed();
  if (!delivered) {
    // A device that never delivers a buffer does not play: a failed start.
    qCWarning(LogAudioStreaming()) << "Restart took too long";
    return EStreamsPrepared::kNoConnection;
  }
  const int caught = LastBufferFrames().load();
  qCInfo(LogAudioStreaming()) << "caught buffer size:" << caught;
  QuiloEngineState().processBlockSize.store(caught);

  const int block = device->GetProcessBlockSize();
  qCInfo(LogAudioStreaming()) << "buffer size after sync:" << block;
  // Bytes of one channel's buffer at 4 bytes a sample: a block of 512 frames gives 2048. The
  // recorder multiplies this by its channel count.
  if (bytesPerChannelBuffer)
    *bytesPerChannelBuffer = block * 4;
  m_holdUntilFull = holdUntilFull;
  return EStreamsPrepared::kReady;
}

bool TQuiloStreamingEngine::StartStreams(bool record, bool play)
{
  TQuiloEngine* device = QuiloEngine();
  QMutexLocker lock(GetMutex());
  // A fault that was taken (its streams stopped, the user told) is over.
  if (m_faultTaken.load() && ((play && !m_playing) || (record && !m_recording))) {
    m_faulted.store(false);
    m_faultTaken.store(false);
  }
  if (play && !m_playing) {
    m_playedCount = 0;
    if (device && device->IsStarted()) {
      // On a device that already runs, for example for a recording, playback begins at the
      // position reached so far; a freshly started device counts from 0.
      m_firstPlayedPosition = m_devicePosition.load();
    } else {
      // Set before StartEngine, because the callback may already be running when that call
      // returns.
      m_zeroFirstBuffers = 2;
      if (!device || !device->StartEngine()) {
        m_firstPlayedPosition = 0;
        qCWarning(LogAudioStreaming()) << "KEDUStart #1 error";
        return false;
      }
      m_lateBuffers = 0;
      m_firstPlayedPosition = 0;
      m_devicePosition = 0;
      m_blockFrames = device->GetProcessBlockSize();
    }
    m_fadeState.store(kFadeNone);
    m_queueEnded = false;
    m_stopAnnounced = false;
    m_playing = true;
  }
  if (record && !m_recording) {
    m_recordTarget = nullptr;
    m_recordBuffersGiven = 0;
    if (!device || (!device->IsStarted() && !device->StartEngine())) {
      qCWarning(LogAudioStreaming()) << "KEDUStart #2 error";
      return false;
    }
    m_blockFrames = device->GetProcessBlockSize();
    m_recording = true;
  }
  if (m_blockFrames == 0 && device)
    m_blockFrames = device->GetProcessBlockSize();
  if (play || record)
    WakeStreamFaultWatch();
  return true;
}

void TQuiloStreamingEngine::StopStreams(bool record, bool play)
{
  QMutexLocker lock(GetMutex());
  if (play && m_playing) {
    TRealtimeGateCloser queue(m_queueGate);
    FlushPlaybackQueue(false);
    m_playing = false;
    m_fadeState.store(kFadeNone);
    m_lateBuffers = 0;
  }
  if (record && m_recording) {
    {
      // The headers stay with their owner; what was recorded waits in the
      // ring for its receiver.
      TRealtimeGateCloser recordSide(m_recordGate);
      m_recordStack = nullptr;
      m_recording = false;
      m_recordTarget = nullptr;
      // Recording from the playback output lasts for one session. The source falls back to the
      // device input, and the channel count to the input map's used entries, so that the next
      // session does not inherit them.
      if (m_recordSource != ERecordSource::kDeviceInput) {
        m_recordSource = ERecordSource::kDeviceInput;
        m_recordChannels =
            int(std::count_if(m_recordMap.begin(), m_recordMap.end(), [](int p) { return p >= 0; }));
      }
    }
    m_routing.monitoring = false;
    PublishRouting();
  }
  if (!m_playing && !m_recording)
    if (TQuiloEngine* device = QuiloEngine())
      device->StopDeviceOnceStreamsRest();
}

void TQuiloStreamingEngine::FadeOutPlayback()
{
  // The exchange lets one caller through: a fade already requested or finished makes the call
  // return at once. Starting or stopping the playback side sets the state back to kFadeNone, after
  // which a new fade can be asked for.
  int expected = kFadeNone;
  if (!m_fadeState.compare_exchange_strong(expected, kFadeRequested))
    return;
  // Polls at most 20 times with 10 ms between, about 200 ms in all, and then returns whether or
  // not the fade has finished, so that a device which no longer calls back cannot hold the caller.
  for (int i = 0; i < 20; ++i) {
    if (m_fadeState.load() == kFadedOut)
      return;
    QThread::msleep(10);
  }
}

void TQuiloStreamingEngine::SetPlaybackBufferCount(int count)
{
  // PrepareRecordPlayback calls this with the mutex already held, so the mutex has to be
  // recursive.
  QMutexLocker lock(GetMutex());
  TRealtimeGateCloser queue(m_queueGate);
  // Queued buffers go back first; the producers' flags are cleared.
  DrainPlayQueue();
  if (size_t(count) != m_playQueue.Capacity())
    m_playQueue.Reset(size_t(std::max(count, 0)));
  m_playbackBufferCount = count;
  m_bufferFreed.Notify();
}
