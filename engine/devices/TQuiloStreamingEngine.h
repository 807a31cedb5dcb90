#pragma once

#include <QString>

// The one process-wide object between the playback and record streams and
// the audio device. The device's real-time callback calls StreamIoBuffers
// once per device buffer: the oldest queued playback buffer goes to the
// outputs through the output map of the selected speaker configuration,
// the inputs go interleaved into a record buffer handed to the recorder,
// inputs may be routed to outputs (monitoring), and silence plays when
// nothing is ready.
//
// The callback takes no lock and allocates nothing. Playback buffers come
// through a single-producer single-consumer ring that the playback thread
// fills ahead (an empty ring while playing is an underrun, counted); filled
// record buffers leave through another such ring, and an event descriptor
// wakes their receiver, which takes them with DeliverRecordedBuffers. The
// routing (gain, speaker maps, monitoring) is read from a published
// snapshot; the fields the callback shares are atomic. What other threads
// change only now and then (a preparation, a flush, a stop) they change
// behind a gate that the callback only tries: a closed gate makes its
// buffer silent, or leaves the queue or the record side alone for it.
//
// Lock order: the data lock, then the gates, then the delivery lock; the
// device engine's idle blocker after the data lock.

#include "engine/devices/ERecordSource.h"
#include "engine/devices/TQuiloProcessContext.h"
#include "engine/devices/wavehdr_tag.h"
#include "engine/processing/IPlaybackDevice.h"
#include "foundation/core/TMultithreadedObject.h"
#include "foundation/core/TRealtimeGate.h"
#include "foundation/core/TRealtimeRing.h"
#include "foundation/core/TRealtimeSignal.h"
#include "foundation/core/TTripleBuffer.h"

#include <QMutex>

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

class QObject;

// The side a preparation of the device streams is for.
enum class EStreamsSide
{
  kPlayback,
  kRecord,
};

// A queued playback buffer: channels planes of frames floats (plane c at
// data + c * frames), owned by the producer, whose flag the engine clears
// once the buffer was played or dropped.
struct TQuiloQueuedBuffer
{
  float* data = nullptr;
  std::atomic<std::int32_t>* inUse = nullptr;
  std::int32_t channels = 0;
  std::int32_t frames = 0;
};

// A filled record buffer on its way to the receiver that was set when it
// was recorded.
struct TRecordedBuffer
{
  QObject* target = nullptr;
  wavehdr_tag header;
};

// What the callback routes by: the gain, the maps of the selected speaker
// configuration and the monitoring flags, published as one snapshot. A map
// has at most kMaxEntries entries (the most ports a device addresses is far
// below); the callback reads no entry past its count.
struct TQuiloRouting
{
  static constexpr int kMaxEntries = 256;
  float gain = 1.0f;
  bool monitoring = false;
  bool mixPlaybackIntoMonitor = true;
  int outputCount = 0;
  int monitorCount = 0;
  std::array<std::int32_t, kMaxEntries> output{};
  std::array<std::int32_t, kMaxEntries> monitor{};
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
  // The record ring holds at least this many buffers, and at least as many
  // as were given to the record side before its receiver was set.
  static constexpr int kMinRecordRing = 256;

  TQuiloStreamingEngine();
  ~TQuiloStreamingEngine();

  // Device callback.
  void StreamIoBuffers(TQuiloProcessContext* context) override;

  // Playback thread, only while playing. False (and the flag cleared) when
  // the buffer was refused: not playing, or every node in use.
  bool QueuePlaybackBuffer(float* data, std::atomic<std::int32_t>* inUse, int channels, int frames);
  // Playback thread: the buffers queued are the play's last.
  void EndPlaybackQueue() { m_queueEnded.store(true); }
  // Any thread: the play is being stopped. Unlike the end of the queue, a
  // buffer the producer still queues does not take it back; the next start
  // of the playback side does.
  void AnnouncePlaybackStop() { m_stopAnnounced.store(true); }
  bool WaitForFreeAudioPlaybackBuffer(int timeOutMs = 2000);
  int GetQueuedPlaybackBufferCount();
  void FlushPlaybackQueue(bool restartOrigin);
  int AddRecordBuffer(wavehdr_tag* header);
  // On the receiver's thread: the ring is made for it here.
  void SetRecordTarget(QObject* target, bool monitoring, bool mixPlaybackIntoMonitor);
  void SetMonitoring(bool monitoring, bool mixPlaybackIntoMonitor);
  // After the record side's preparation: what it records, and for the
  // playback's output, how many output channels. The device's inputs come
  // back with the record side's stop.
  void SetRecordSource(ERecordSource source, int channels);
  void SelectSpeakerConfig(int index, float gain);
  int GetSelectedSpeakerConfig(float* gain);
  qint64 GetPlayedFrames(bool reset);
  int GetStreamingLatency(int buffers);
  int GetStreamingSampleRate();
  void ResetStreamingLogFlag() { m_executionLogged.store(false); }
  void SetEventCallback(TStreamingEventCallback callback) { m_eventCallback.store(callback); }

  // On the receiver's thread: sends it the filled record buffers that wait
  // for it, oldest first, as QEventWAVEHDR events; buffers recorded for
  // another receiver wait for that one (one records at a time, and a new
  // receiver starts with an empty ring). Null drops whatever waits.
  void DeliverRecordedBuffers(QObject* target);
  // Record buffers the ring had no room for since the engine was made.
  qint64 GetRecordOverruns() const { return m_recordOverruns.load(); }
  // Device buffers that found no playback buffer while playing.
  qint64 GetUnderruns() const { return m_underruns.load(); }

  // Preparing, starting and stopping the two sides.
  EStreamsPrepared PrepareRecordPlayback(EStreamsSide side, const std::vector<int>& recordMap,
                                         const std::vector<std::vector<int>>& monitorMaps,
                                         const std::vector<std::vector<int>>& outputMaps, int sampleRate,
                                         int bufferCount, std::int32_t* bytesPerChannelBuffer,
                                         bool holdUntilFull);
  // False when the device could not be started.
  [[nodiscard]] bool StartStreams(bool record, bool play);
  void StopStreams(bool record, bool play);
  // Requests the fade-out and polls up to 200 ms for the callback to apply it.
  void FadeOutPlayback();
  void SetPlaybackBufferCount(int count);

  bool IsPlaying() const { return m_playing.load(); }
  bool IsRecording() const { return m_recording.load(); }
  bool IsFaulted() const { return m_faulted.load(); }
  // A fault of the device callback: the callback notes its cause and what
  // streamed, then stays out (silence) until the main thread takes the
  // fault, stops what streamed and tells the user; the next start clears it.
  struct TFault
  {
    QString cause;
    bool playing = false;
    bool recording = false;
  };
  // Main thread: the fault noted since the last start, once; false when
  // there is none or it was taken.
  bool TakeFault(TFault* fault);
  int GetFadeState() const { return m_fadeState.load(); }
  // Closed by a preparation: the callback then plays silence and touches
  // nothing. A test closes it to stand for one.
  TRealtimeGate& PreparationGate() { return m_preparationGate; }

private:
  void SilenceOutputs(TQuiloProcessContext& context, bool unlessExclusive);
  // Consumer side of the play queue: the callback, or a holder of the
  // playback gate.
  void ReleaseFront();
  void DrainPlayQueue();
  void Process(TQuiloProcessContext& context, int fade, bool queueOpen, bool recordOpen);
  wavehdr_tag* PopRecordBuffer();
  void PushRecordBuffer(wavehdr_tag* header);
  void HandOnRecorded(QObject* target, wavehdr_tag* header);
  void RecordInputs(TQuiloProcessContext& context, const TQuiloRouting& routing, wavehdr_tag* header);
  void RecordOutputs(TQuiloProcessContext& context, const TQuiloRouting& routing, wavehdr_tag* header);
  void PlayOutputs(TQuiloProcessContext& context, const TQuiloRouting& routing,
                   const TQuiloQueuedBuffer* node, int fade);
  void RaiseEvent(std::int32_t code, std::uint64_t value);
  // Callback: keeps the first fault's cause without allocating.
  void NoteFault(const char* cause);
  void PublishRouting();
  bool OutputsChanged(const std::vector<std::vector<int>>& requested) const;
  bool InputsUnchanged(const std::vector<int>& requested) const;

  // Guarded by the data lock (the TMultithreadedObject mutex); what the
  // callback reads of them changes only behind the preparation gate.
  int m_blockFrames = 0;
  std::vector<int> m_recordMap;
  std::vector<std::vector<int>> m_outputMaps;
  std::vector<std::vector<int>> m_monitorMaps;
  int m_speakerConfig = 0;
  int m_recordChannels = 0;
  ERecordSource m_recordSource = ERecordSource::kDeviceInput; // changed behind the record gate
  int m_sampleRate = 44100;
  int m_playbackBufferCount = 0;
  int m_recordBuffersGiven = 0;
  // The writer's copy of the routing; the callback reads the published one.
  TQuiloRouting m_routing;
  TTripleBuffer<TQuiloRouting> m_publishedRouting;

  // Shared with the callback.
  std::atomic<bool> m_playing{false};
  std::atomic<bool> m_recording{false};
  std::atomic<bool> m_holdUntilFull{false};
  std::atomic<bool> m_faulted{false};
  std::atomic<bool> m_faultTaken{false};
  // Written by the callback before it sets m_faulted, read after it.
  char m_faultCause[200] = {};
  bool m_faultWhilePlaying = false;
  bool m_faultWhileRecording = false;
  std::atomic<bool> m_executionLogged{false};
  std::atomic<int> m_fadeState{kFadeNone};
  std::atomic<int> m_zeroFirstBuffers{2};
  std::atomic<int> m_lateBuffers{0};
  // The producer queued its last buffer: an empty queue is no longer late.
  std::atomic<bool> m_queueEnded{false};
  std::atomic<bool> m_stopAnnounced{false};
  std::atomic<qint64> m_playedCount{0};
  std::atomic<qint64> m_devicePosition{0};
  std::atomic<qint64> m_firstPlayedPosition{0};
  std::atomic<qint64> m_underruns{0};
  std::atomic<qint64> m_recordOverruns{0};
  std::atomic<QObject*> m_recordTarget{nullptr};
  std::atomic<TStreamingEventCallback> m_eventCallback{nullptr};

  // The preparation gate keeps the callback out of everything; the queue
  // gate out of the play queue (a flush, a stop, new nodes); the record
  // gate out of the record side (its stop, a new receiver).
  TRealtimeGate m_preparationGate;
  TRealtimeGate m_queueGate;
  TRealtimeGate m_recordGate;
  // Producer: the playback thread under the data lock; consumer: the callback.
  TRealtimeRing<TQuiloQueuedBuffer> m_playQueue;
  TRealtimeSignal m_bufferFreed;
  // Empty record buffers: pushed under the data lock, popped by the callback
  // only (one consumer, so a pop never meets a header that came back).
  std::atomic<wavehdr_tag*> m_recordStack{nullptr};
  // Producer: the callback; consumer: DeliverRecordedBuffers under the
  // delivery lock.
  TRealtimeRing<TRecordedBuffer> m_recordedRing;
  std::mutex m_deliveryLock;
  std::atomic<bool> m_wakePending{false};
  qint64 m_overrunsReported = 0; // under the delivery lock
};

// The singleton: created on first use, with the callback when one is given.
TQuiloStreamingEngine* GetStreamingEngine(TStreamingEventCallback callback = nullptr);
// The singleton or null; never creates it.
TQuiloStreamingEngine* ExistingStreamingEngine();
void DeleteStreamingEngine();

// The global forms: they do nothing and answer the default without engine.
// Without engine: no connection.
EStreamsPrepared PrepareRecordPlayback(EStreamsSide side, const std::vector<int>& recordMap,
                                       const std::vector<std::vector<int>>& monitorMaps,
                                       const std::vector<std::vector<int>>& outputMaps, int sampleRate,
                                       int bufferCount, std::int32_t* bytesPerChannelBuffer,
                                       bool holdUntilFull);
[[nodiscard]] bool StartStreams(bool record, bool play); // true without engine
void StopStreams(bool record, bool play);
void FadeOutPlayback();
bool QueuePlaybackBuffer(float* data, std::atomic<std::int32_t>* inUse, int channels, int frames);
void EndPlaybackQueue();
void AnnouncePlaybackStop();
bool WaitForFreeAudioPlaybackBuffer(); // false
int GetQueuedPlaybackBufferCount();    // 0
void FlushPlaybackQueue(bool restartOrigin);
int AddRecordBuffer(wavehdr_tag* header);
void SetRecordTarget(QObject* target, bool monitoring, bool mixPlaybackIntoMonitor);
void SetRecordSource(ERecordSource source, int channels);
void SetMonitoring(bool monitoring, bool mixPlaybackIntoMonitor);
void SelectSpeakerConfig(int index, float gain);
int GetSelectedSpeakerConfig(float* gain); // 0, gain 1.0
qint64 GetPlayedFrames(bool reset);        // 0
int GetStreamingLatency(int buffers);      // 4410
int GetStreamingSampleRate();              // 44100
void ResetStreamingLogFlag();
void DeliverRecordedBuffers(QObject* target);
// The descriptor that becomes readable when filled record buffers wait (an
// event descriptor that lives as long as the process); a receiver watches
// it, reads it to clear it and calls DeliverRecordedBuffers.
int RecordedBuffersWakeDescriptor();
// Clears the descriptor's count; the receiver's notifier calls it first.
void ClearRecordedBuffersWake();
