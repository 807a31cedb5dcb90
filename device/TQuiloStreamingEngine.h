#pragma once

// The one process-wide object between the playback and record streams and
// the audio device. The device's real-time callback calls StreamIoBuffers
// once per device buffer: the oldest queued playback buffer goes to the
// outputs through the output map of the selected speaker configuration,
// the inputs go interleaved into a record buffer posted to the recorder,
// inputs may be routed to outputs (monitoring), and silence plays when
// nothing is ready. On that thread it never waits: the callback lock is
// only tried, and a preparation that holds it makes the buffer silent.
// Buffers are never allocated there: playback nodes move between the free
// list and the play queue, record headers come from a stack and go back
// to the recorder inside the posted event.
//
// Lock order: the callback lock, then the data lock, then the device
// engine's idle blocker. The fade state is atomic, outside the locks.

#include "device/TQuiloProcessContext.h"
#include "device/wavehdr_tag.h"
#include "platform/zodu/TMultithreadedObject.h"
#include "platform/zodu/TThreadEvent.h"

#include <QMutex>
#include <QVector>

#include <atomic>
#include <memory>
#include <vector>

class QObject;

// A queued playback buffer: channels planes of frames floats (plane c at
// data + c * frames), owned by the producer, whose flag the engine clears
// once the buffer was played or dropped.
struct TQuiloQueuedBuffer
{
  float* data = nullptr;
  std::atomic<std::int32_t>* inUse = nullptr;
  std::int32_t channels = 0;
  std::int32_t frames = 0;
  TQuiloQueuedBuffer* next = nullptr;
};

using TStreamingEventCallback = void (*)(std::int32_t code, std::uint64_t value);

class TQuiloStreamingEngine final : public IQuiloBufferStreamer, public TMultithreadedObject
{
public:
  // Fade state.
  enum EFade
  {
    kFadeNone = 0,
    kFadeRequested = 1,
    kFadedOut = 2
  };
  // Event code raised on every recording buffer that found no playback ready.
  static constexpr std::int32_t kEventRecordDropout = 2;

  TQuiloStreamingEngine();
  ~TQuiloStreamingEngine();

  // Real-time thread.
  void StreamIoBuffers(TQuiloProcessContext* context) override;

  // Under the data lock, only while playing. False (and the flag cleared)
  // when the buffer was refused: not playing, or no free node.
  bool QueuePlaybackBuffer(float* data, std::atomic<std::int32_t>* inUse, int channels, int frames);
  bool WaitForFreeAudioPlaybackBuffer(int timeOutMs = 2000);
  int GetQueuedPlaybackBufferCount();
  void FlushPlaybackQueue(bool restartOrigin);
  int AddRecordBuffer(wavehdr_tag* header);
  void SetRecordTarget(QObject* target, bool monitoring, bool mixPlaybackIntoMonitor);
  void SetMonitoring(bool monitoring, bool mixPlaybackIntoMonitor);
  void SelectSpeakerConfig(int index, float gain);
  int GetSelectedSpeakerConfig(float* gain);
  qint64 GetPlayedFrames(bool reset);
  int GetStreamingLatency(int buffers);
  int GetStreamingSampleRate();
  void ResetStreamingLogFlag() { m_executionLogged.store(false); }
  void SetEventCallback(TStreamingEventCallback callback) { m_eventCallback.store(callback); }

  // Preparing, starting and stopping the two sides.
  int PrepareRecordPlayback(int mode, const std::vector<int>& recordMap, const std::vector<std::vector<int>>& monitorMaps,
                            const std::vector<std::vector<int>>& outputMaps, int sampleRate, int bufferCount,
                            std::int32_t* bytesPerChannelBuffer, bool holdUntilFull);
  int StartStreams(bool record, bool play);
  void StopStreams(bool record, bool play);
  // Requests the fade-out and polls up to 200 ms for the callback to apply it.
  void FadeOutPlayback();
  void SetPlaybackBufferCount(int count);

  bool IsPlaying();
  bool IsRecording();
  bool IsFaulted() const { return m_faulted.load(); }
  int GetFadeState() const { return m_fadeState.load(); }
  // Lets a test stand for a preparation that holds the callback lock.
  QRecursiveMutex& CallbackLock() { return m_callbackLock; }

private:
  void SilenceOutputs(TQuiloProcessContext& context, bool unlessExclusive);
  void ReturnNode(TQuiloQueuedBuffer* node);
  TQuiloQueuedBuffer* PopQueue();
  void PushQueue(TQuiloQueuedBuffer* node);
  void UpdateFreeEvent();
  void Process(TQuiloProcessContext& context, int fade);
  void RecordInputs(TQuiloProcessContext& context, wavehdr_tag* header);
  void PlayOutputs(TQuiloProcessContext& context, TQuiloQueuedBuffer* node, int fade);
  void RaiseEvent(std::int32_t code, std::uint64_t value);
  bool OutputsChanged(const std::vector<std::vector<int>>& requested) const;
  bool InputsUnchanged(const std::vector<int>& requested) const;
  void ClearNodes();

  // Guarded by the data lock (the TMultithreadedObject mutex).
  int m_blockFrames = 0;
  std::vector<int> m_recordMap;
  std::vector<std::vector<int>> m_outputMaps;
  std::vector<std::vector<int>> m_monitorMaps;
  std::vector<int> m_currentOutputMap;
  std::vector<int> m_currentMonitorMap;
  int m_speakerConfig = 0;
  float m_gain = 1.0f;
  int m_recordChannels = 0;
  int m_sampleRate = 44100;
  int m_lateBuffers = 0;
  int m_playbackBufferCount = 0;
  qint64 m_devicePosition = 0;
  qint64 m_firstPlayedPosition = 0;
  QObject* m_recordTarget = nullptr;
  bool m_playing = false;
  bool m_recording = false;
  bool m_holdUntilFull = false;
  bool m_monitoring = false;
  bool m_mixPlaybackIntoMonitor = true;
  std::atomic<bool> m_faulted{false};
  std::atomic<bool> m_executionLogged{false};
  std::atomic<int> m_fadeState{kFadeNone};
  QRecursiveMutex m_callbackLock;
  int m_zeroFirstBuffers = 2;
  qint64 m_playedCount = 0;
  wavehdr_tag* m_recordStack = nullptr;
  std::vector<std::unique_ptr<TQuiloQueuedBuffer>> m_nodes; // every node the engine owns
  TQuiloQueuedBuffer* m_freeList = nullptr;
  TQuiloQueuedBuffer* m_queueHead = nullptr;
  TQuiloQueuedBuffer* m_queueTail = nullptr;
  int m_freeCount = 0;
  int m_queuedCount = 0;
  TThreadEvent m_freeBufferEvent{false};
  std::atomic<TStreamingEventCallback> m_eventCallback{nullptr};
};

// The singleton: created on first use, with the callback when one is given.
TQuiloStreamingEngine* GetStreamingEngine(TStreamingEventCallback callback = nullptr);
// The singleton or null; never creates it.
TQuiloStreamingEngine* ExistingStreamingEngine();
void DeleteStreamingEngine();

// The global forms: they do nothing and answer the default without engine.
int PrepareRecordPlayback(int mode, const std::vector<int>& recordMap, const std::vector<std::vector<int>>& monitorMaps,
                          const std::vector<std::vector<int>>& outputMaps, int sampleRate, int bufferCount,
                          std::int32_t* bytesPerChannelBuffer, bool holdUntilFull); // 2 without engine
int StartStreams(bool record, bool play);                                               // 0
void StopStreams(bool record, bool play);
void FadeOutPlayback();
bool QueuePlaybackBuffer(float* data, std::atomic<std::int32_t>* inUse, int channels, int frames);
bool WaitForFreeAudioPlaybackBuffer(); // false
int GetQueuedPlaybackBufferCount();    // 0
void FlushPlaybackQueue(bool restartOrigin);
int AddRecordBuffer(wavehdr_tag* header);
void SetRecordTarget(QObject* target, bool monitoring, bool mixPlaybackIntoMonitor);
void SetMonitoring(bool monitoring, bool mixPlaybackIntoMonitor);
void SelectSpeakerConfig(int index, float gain);
int GetSelectedSpeakerConfig(float* gain); // 0, gain 1.0
qint64 GetPlayedFrames(bool reset);         // 0
int GetStreamingLatency(int buffers);       // 4410
int GetStreamingSampleRate();               // 44100
void ResetStreamingLogFlag();
