/*
 * Moves audio between the application's streams and the device callback. A producer's buffer takes
 * a node from the free list and joins a first-in, first-out queue; StreamIoBuffers decides whether
 * the head may play, then Process pops it, records the inputs, writes the outputs and frees the
 * node. Lists, maps and counters are shared under the data lock, which the other threads wait for
 * and the callback only tries, so they must hold it briefly. The global functions at the end
 * forward to the singleton.
 */
#include "device/TQuiloStreamingEngine.h"

#include "AudioEngine/TPlaybackEngine.h"
#include "AudioEngine/TPlaybackStream.h"
#include "app/AppLogging.h"
#include "device/QuiloEngineState.h"
#include "device/TQuiloEngine.h"
#include "platform/zodu/CustomEvents.h"
#include "platform/zodu/FastMemory.h"
#include "platform/zodu/TTimeMetrics.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>

namespace {

// The data lock's holders only update fields; the callback tries it this
// many times before it gives the buffer up as silence.
constexpr int kDataLockTries = 256;

std::atomic<TQuiloStreamingEngine*> s_engine{nullptr};

float* Samples(const TQuiloPortEntry& entry)
{
  return static_cast<float*>(entry.data);
}

} // namespace

QEvent::Type QEventWAVEHDR::EventType()
{
  static const QEvent::Type type = RegisterNewCustomEventType("QEventWAVEHDR");
  return type;
}

TQuiloStreamingEngine::TQuiloStreamingEngine()
{
  (void)QEventWAVEHDR::EventType(); // registered here, never on the real-time thread
}

TQuiloStreamingEngine::~TQuiloStreamingEngine() = default;

// --- Lists ------------------------------------------------------------------

void TQuiloStreamingEngine::UpdateFreeEvent()
{
  // Runs under the data lock, so that the event and the free count cannot disagree.
  if (m_freeCount > 0)
    m_freeBufferEvent.Set();
  else
    m_freeBufferEvent.Reset();
}

void TQuiloStreamingEngine::ReturnNode(TQuiloQueuedBuffer* node)
{
  // Clearing the flag gives the memory back to the producer, which may overwrite it at once. The
  // samples must therefore be used up before this call.
  if (node->inUse)
    node->inUse->store(0);
  node->inUse = nullptr;
  node->next = m_freeList;
  m_freeList = node;
  ++m_freeCount;
  m_freeBufferEvent.Set();
}

TQuiloQueuedBuffer* TQuiloStreamingEngine::PopQueue()
{
  TQuiloQueuedBuffer* node = m_queueHead;
  if (!node)
    return nullptr;
  m_queueHead = node->next;
  // A tail left on the removed node would make the next PushQueue link behind it and lose the new
  // buffer.
  if (!m_queueHead)
    m_queueTail = nullptr;
  node->next = nullptr;
  --m_queuedCount;
  return node;
}

void TQuiloStreamingEngine::PushQueue(TQuiloQueuedBuffer* node)
{
  node->next = nullptr;
  if (m_queueTail)
    m_queueTail->next = node;
  else
    m_queueHead = node;
  m_queueTail = node;
  ++m_queuedCount;
}

bool TQuiloStreamingEngine::QueuePlaybackBuffer(float* data, std::atomic<std::int32_t>* inUse, int channels,
                                                int frames)
{
  QMutexLocker lock(GetMutex());
  if (!m_playing || !m_freeList) {
    // Nothing to dereference: the caller treats it as a failed wait.
    if (m_playing)
      qCWarning(LogAudioStreaming()) << "QueuePlaybackBuffer: no free playback buffer";
    // A refused buffer is released as well, or its producer would go on seeing it as queued.
    if (inUse)
      inUse->store(0);
    return false;
  }
  TQuiloQueuedBuffer* node = m_freeList;
  m_freeList = node->next;
  --m_freeCount;
  // Only the pointer is kept, so the samples must stay valid and unchanged until the flag is
  // cleared.
  node->data = data;
  node->inUse = inUse;
  node->channels = channels;
  node->frames = frames;
  PushQueue(node);
  // Taking the last free node resets the event, so the next wait blocks until a node comes back.
  UpdateFreeEvent();
  return true;
}

// Call this without holding the data lock: the callback needs that lock to return a node. Success
// reserves nothing, so QueuePlaybackBuffer can still refuse if another producer was faster.
bool TQuiloStreamingEngine::WaitForFreeAudioPlaybackBuffer(int timeOutMs)
{
  if (m_freeBufferEvent.Wait(timeOutMs))
    return true;
  qCWarning(LogAudioStreaming()) << "WaitForFreeAudioPlaybackBuffer time out";
  return false;
}

int TQuiloStreamingEngine::GetQueuedPlaybackBufferCount()
{
  QMutexLocker lock(GetMutex());
  return m_queuedCount;
}

void TQuiloStreamingEngine::FlushPlaybackQueue(bool restartOrigin)
{
  QMutexLocker lock(GetMutex());
  // ReturnNode clears each producer's flag, so dropped buffers look the same to their owners as
  // played ones.
  while (TQuiloQueuedBuffer* node = PopQueue())
    ReturnNode(node);
  // Set even if the queue was empty, so a waiting producer wakes in any case.
  m_freeBufferEvent.Set();
  m_lateBuffers = 0;
  if (restartOrigin)
    m_firstPlayedPosition = m_devicePosition;
}

int TQuiloStreamingEngine::AddRecordBuffer(wavehdr_tag* header)
{
  QMutexLocker lock(GetMutex());
  // The headers form a stack linked through lpNext, so the newest is filled first: after adding A
  // and then B, B is used before A. A header must stay valid until its event has come back.
  header->lpNext = m_recordStack;
  m_recordStack = header;
  return 0;
}

void TQuiloStreamingEngine::SetRecordTarget(QObject* target, bool monitoring, bool mixPlaybackIntoMonitor)
{
  QMutexLocker lock(GetMutex());
  // The target is not owned. With null, Process takes no header and the stack stays as it is.
  m_recordTarget = target;
  m_monitoring = monitoring;
  m_mixPlaybackIntoMonitor = mixPlaybackIntoMonitor;
}

void TQuiloStreamingEngine::SetMonitoring(bool monitoring, bool mixPlaybackIntoMonitor)
{
  QMutexLocker lock(GetMutex());
  m_monitoring = monitoring;
  m_mixPlaybackIntoMonitor = mixPlaybackIntoMonitor;
}

void TQuiloStreamingEngine::SelectSpeakerConfig(int index, float gain)
{
  QMutexLocker lock(GetMutex());
  // A negative gain or index means "keep the current one", so either can be changed alone.
  if (gain >= 0)
    m_gain = gain;
  if (index >= 0)
    m_speakerConfig = index;
  // The selected maps are copies, refreshed only if the index lies within the prepared lists;
  // otherwise the previous map stays in use.
  if (size_t(m_speakerConfig) < m_outputMaps.size())
    m_currentOutputMap = m_outputMaps[size_t(m_speakerConfig)];
  if (size_t(m_speakerConfig) < m_monitorMaps.size())
    m_currentMonitorMap = m_monitorMaps[size_t(m_speakerConfig)];
}

int TQuiloStreamingEngine::GetSelectedSpeakerConfig(float* gain)
{
  QMutexLocker lock(GetMutex());
  if (gain)
    *gain = m_gain;
  return m_speakerConfig;
}

qint64 TQuiloStreamingEngine::GetPlayedFrames(bool reset)
{
  QMutexLocker lock(GetMutex());
  if (reset) {
    m_firstPlayedPosition = m_devicePosition;
    // A count of zero also tells StreamIoBuffers that playback has not begun, so empty device
    // buffers are not counted as late until the next one plays.
    m_playedCount = 0;
    return 0;
  }
  if (m_playedCount == 0)
    return 0;
  // The latest block was only just handed over and is not counted as played. With an origin of
  // 1024, a position of 2048 and blocks of 512 the answer is 512; during the first block the
  // difference is -512 and becomes 0.
  return std::max<qint64>(0, m_devicePosition - m_firstPlayedPosition - m_blockFrames);
}

int TQuiloStreamingEngine::GetStreamingLatency(int buffers)
{
  QMutexLocker lock(GetMutex());
  // Before a block size is set, the engine state's size is used. Blocks of 512 and 4 buffers give
  // 2048 frames; zero or a negative count means the prepared number of buffers.
  const int block = m_blockFrames != 0 ? m_blockFrames : QuiloEngineState().processBlockSize.load();
  return block * (buffers > 0 ? buffers : m_playbackBufferCount);
}

int TQuiloStreamingEngine::GetStreamingSampleRate()
{
  QMutexLocker lock(GetMutex());
  return m_sampleRate;
}

bool TQuiloStreamingEngine::IsPlaying()
{
  QMutexLocker lock(GetMutex());
  return m_playing;
}

bool TQuiloStreamingEngine::IsRecording()
{
  QMutexLocker lock(GetMutex());
  return m_recording;
}

void TQuiloStreamingEngine::RaiseEvent(std::int32_t code, std::uint64_t value)
{
  // StreamIoBuffers raises events on the real-time thread with both locks held, so the callback
  // must return quickly and never wait for a thread that needs them. The pointer is loaded once,
  // so it cannot change between test and call.
  if (TStreamingEventCallback callback = m_eventCallback.load())
    callback(code, value);
}

// --- The device buffer --------------------------------------------------------

void TQuiloStreamingEngine::SilenceOutputs(TQuiloProcessContext& context, bool unlessExclusive)
{
  for (TQuiloPortEntry& entry : context.outputs)
    if (entry.data && !(unlessExclusive && entry.exclusive))
      FastZeroEx(Samples(entry), context.frames);
}

void TQuiloStreamingEngine::StreamIoBuffers(TQuiloProcessContext* context)
{
  // A playback problem that was noted is over once buffers flow again.
  if (PlaybackProblemTime().load(std::memory_order_relaxed) != 0)
    PlaybackProblemTime().store(0);
  m_executionLogged.store(true, std::memory_order_relaxed);
  // With a fault noted the lock is not even tried, and a failed try holds nothing, so this return
  // must not unlock.
  if (m_faulted.load() || !m_callbackLock.try_lock()) {
    SilenceOutputs(*context, false);
    return;
  }
  // Without a started device the data lock is not tried at all, and the buffer takes the silent
  // path below.
  TQuiloEngine* device = QuiloEngine();
  bool locked = false;
  if (device && device->m_started.load() != 0)
    for (int i = 0; i < kDataLockTries && !locked; ++i)
      locked = GetMutex()->try_lock();
  if (!locked) {
    SilenceOutputs(*context, false);
    m_callbackLock.unlock();
    return;
  }
  // Read once for the whole buffer. A request that arrives later in this call is then not marked
  // as done at the end without having been applied.
  const int fade = m_fadeState.load();
  try {
    for (TQuiloPortEntry& entry : context->inputs)
      entry.exclusive = false;
    for (TQuiloPortEntry& entry : context->outputs)
      entry.exclusive = false;
    // The first buffers are cleared and then still take the normal path, which may write over the
    // silence.
    if (m_zeroFirstBuffers > 0) {
      SilenceOutputs(*context, true);
      --m_zeroFirstBuffers;
    }
    if (m_playing && !m_recording && m_playedCount == 0 && !m_queueHead) {
      // Playback starts with its first buffer; the fade state stays.
      SilenceOutputs(*context, true);
      GetMutex()->unlock();
      m_callbackLock.unlock();
      return;
    }
    bool ready = false;
    if (m_queueHead && !m_holdUntilFull) {
      // Each late device buffer costs one queued buffer, which keeps playback on the device's time
      // line. With 2 late and A, B, C queued, A and B are returned unplayed and C plays. With only
      // A queued, A is dropped, one stays owed and this buffer adds another.
      while (m_queueHead) {
        if (m_lateBuffers == 0) {
          ready = true;
          break;
        }
        --m_lateBuffers;
        ReturnNode(PopQueue());
      }
    }
    // Must be set before Process, where PlayOutputs takes it as the origin of the first played
    // buffer.
    m_devicePosition = context->devicePosition;
    bool process = true;
    if (!ready) {
      // Until its first buffer played, playback has not begun: the device
      // buffers that pass while it fills its queue (recording keeps them
      // flowing here) are not late, or they would drop its start.
      if (m_playing && m_playedCount != 0)
        ++m_lateBuffers;
      SilenceOutputs(*context, true);
      // Recording goes on without playback, since the inputs still have to reach the recorder.
      if (m_recording)
        RaiseEvent(kEventRecordDropout, 0);
      else
        process = false;
    }
    if (process)
      Process(*context, fade);
  } catch (...) {
    // The exception ends here, so both locks are still released below. While the flag is set,
    // callbacks only give silence.
    m_faulted.store(true);
  }
  // A buffer that was silent for lack of data completes the request too, so whoever polls for the
  // fade is not kept waiting.
  if (fade == kFadeRequested)
    m_fadeState.exchange(kFadedOut);
  GetMutex()->unlock();
  m_callbackLock.unlock();
}

void TQuiloStreamingEngine::Process(TQuiloProcessContext& context, int fade)
{
  // The buffer that finds the queue full ends the hold and already plays the head. Late counts
  // from the filling time are cleared, or they would drop the start.
  if (m_holdUntilFull && m_queuedCount == m_playbackBufferCount) {
    m_holdUntilFull = false;
    m_lateBuffers = 0;
  }
  // While holding until full nothing is played yet.
  TQuiloQueuedBuffer* node = m_playing && !m_holdUntilFull ? PopQueue() : nullptr;
  wavehdr_tag* header = nullptr;
  // Without a target or a spare header this buffer's input is dropped, while playback goes on.
  if (m_recording && m_recordTarget && m_recordStack) {
    header = m_recordStack;
    m_recordStack = header->lpNext;
    header->lpNext = nullptr;
  }
  // Inputs come first: monitoring writes into the outputs and sets the marks by which PlayOutputs
  // mixes, keeps or clears them.
  if (header)
    RecordInputs(context, header);
  PlayOutputs(context, node, fade);
  if (node)
    ReturnNode(node);
  if (header) {
    // A block too small for the device buffer reports only the whole frames
    // it holds, so the recorder never reads past its own memory.
    const std::uint32_t frameBytes = 4u * std::uint32_t(m_recordChannels);
    // With 2 channels a frame takes 8 bytes, so a block of 4096 bytes holds 512 frames; a device
    // buffer of 1024 frames then reports 4096 bytes, not 8192. Zero channels give 0 instead of a
    // division by zero.
    const std::uint32_t held = frameBytes != 0 ? header->dwBufferLength / frameBytes : 0;
    header->dwBytesRecorded = std::min(std::uint32_t(context.frames), held) * frameBytes;
    // The only allocation of the callback: the event that carries the header.
    QCoreApplication::postEvent(m_recordTarget, new QEventWAVEHDR(*header), Qt::HighEventPriority);
  }
}

void TQuiloStreamingEngine::RecordInputs(TQuiloProcessContext& context, wavehdr_tag* header)
{
  const int n = context.frames;
  const int channels = m_recordChannels;
  const std::uint32_t needed = std::uint32_t(channels) * std::uint32_t(n) * 4u;
  const bool tooSmall = header->dwBufferLength < needed;
  float* record = reinterpret_cast<float*>(header->lpData);
  for (const TQuiloPortEntry& entry : context.inputs) {
    if (tooSmall)
      ReportBufferSizeMismatch(kMismatchRecord);
    if (entry.channel < 0 || size_t(entry.channel) >= m_recordMap.size())
      continue;
    // The map leads from device channel to position in the interleaved frame, negative meaning not
    // recorded. With the map {-1, -1, 0, 1} and 2 channels, sample i of device channel 3 lands at
    // record[2 * i + 1].
    const int p = m_recordMap[size_t(entry.channel)];
    if (p < 0 || p >= channels || !entry.data)
      continue;
    const float* input = Samples(entry);
    if (tooSmall) {
      // Only the whole frames that fit are written, as silence. The check of p above ensures at
      // least one channel here, so the divisor is not zero.
      const int fit = int(header->dwBufferLength / (std::uint32_t(channels) * 4u));
      for (int i = 0; i < fit; ++i)
        record[size_t(i) * channels + p] = 0.0f;
    } else {
      for (int i = 0; i < n; ++i)
        record[size_t(i) * channels + p] = input[i];
    }
    if (!m_monitoring || size_t(p) >= m_currentMonitorMap.size())
      continue;
    // The monitor map is indexed by record position, not by device channel. Its device output is
    // then looked up in outputIndex, after the range check, to find the entry in this context.
    const int m = m_currentMonitorMap[size_t(p)];
    const int k = m >= 0 && m < TQuiloProcessContext::kMaxPorts ? context.outputIndex[size_t(m)] : -1;
    if (k < 0 || size_t(k) >= context.outputs.size())
      continue;
    TQuiloPortEntry& output = context.outputs[size_t(k)];
    if (output.exclusive || !output.data)
      continue;
    float* out = Samples(output);
    for (int i = 0; i < n; ++i)
      out[i] = input[i] * m_gain;
    // accumulate makes PlayOutputs add playback to the monitored signal; exclusive makes it leave
    // the output alone.
    output.accumulate = true;
    output.exclusive = !m_mixPlaybackIntoMonitor;
  }
}

void TQuiloStreamingEngine::PlayOutputs(TQuiloProcessContext& context, TQuiloQueuedBuffer* node, int fade)
{
  const int n = context.frames;
  bool counted = false;
  for (TQuiloPortEntry& entry : context.outputs) {
    if (!entry.data)
      continue;
    float* out = Samples(entry);
    // While monitoring, outputs that no input was routed to are cleared first, also when there is
    // nothing to play.
    if (m_monitoring && !entry.accumulate && !entry.exclusive)
      FastZeroEx(out, n);
    if (!node || !m_playing)
      continue;
    if (entry.channel < 0 || size_t(entry.channel) >= m_currentOutputMap.size())
      continue;
    const int c = m_currentOutputMap[size_t(entry.channel)];
    if (c < 0)
      continue;
    // Counts once per device buffer, at the first mapped output: a stereo buffer adds 1, not 2.
    if (!counted) {
      if (m_playedCount == 0)
        m_firstPlayedPosition = m_devicePosition;
      ++m_playedCount;
      counted = true;
    }
    bool written = false;
    if (node->frames != n) {
      // Not played; the application stops and plays again.
      ReportBufferSizeMismatch(kMismatchPlayback);
    } else if (c < node->channels) {
      // An exclusive output counts as written too, so the monitored signal is not cleared below.
      written = true;
      if (!entry.exclusive) {
        // The planes lie one after the other, so with 512 frames channel 1 starts at data + 512.
        // This relies on the equal frame counts checked above.
        const float* source = node->data + size_t(c) * size_t(n);
        if (entry.accumulate) {
          for (int i = 0; i < n; ++i)
            out[i] += m_gain == 1.0f ? source[i] : m_gain * source[i];
        } else {
          for (int i = 0; i < n; ++i)
            out[i] = m_gain * source[i];
        }
        entry.accumulate = true;
        if (fade == kFadeRequested) {
          // The ramp covers the end of the buffer and reaches exactly zero. For n = 512 and a
          // length of 441, samples 71 to 511 are scaled from 440/441 down to 0. The minimum of 1
          // avoids a division by zero.
          const int length = std::max(1, int(std::min<qint64>(n, FramesFromMilliseconds(10, m_sampleRate))));
          for (int k = 0; k < length; ++k)
            out[n - length + k] *= 1.0f - float(k + 1) / float(length);
        } else if (fade >= kFadedOut) {
          // Buffers are still taken from the queue after the fade, so producers get them back
          // although nothing is heard.
          FastZeroEx(out, n);
        }
      }
    }
    // Reached with a wrong frame count or a map entry beyond the node's channels; silence replaces
    // whatever the device buffer held, unless monitoring wrote there.
    if (!written && !entry.accumulate && !entry.exclusive)
      FastZeroEx(out, n);
  }
}

// --- The singleton and the global forms ---------------------------------------------

TQuiloStreamingEngine* GetStreamingEngine(TStreamingEventCallback callback)
{
  static QMutex creation;
  // Keeps two first callers from each creating an engine. Readers need no lock, as the pointer is
  // atomic.
  QMutexLocker lock(&creation);
  TQuiloStreamingEngine* engine = s_engine.load();
  if (!engine) {
    engine = new TQuiloStreamingEngine;
    s_engine.store(engine);
  }
  // A null callback leaves the one already set in place.
  if (callback)
    engine->SetEventCallback(callback);
  return engine;
}

TQuiloStreamingEngine* ExistingStreamingEngine()
{
  return s_engine.load();
}

void DeleteStreamingEngine()
{
  // The pointer is cleared before the delete, so later calls find no engine and a second delete
  // does nothing. Calls already running on the old pointer must have ended, as nothing counts
  // them.
  delete s_engine.exchange(nullptr);
}

int PrepareRecordPlayback(int mode, const std::vector<int>& recordMap, const std::vector<std::vector<int>>& monitorMaps,
                          const std::vector<std::vector<int>>& outputMaps, int sampleRate, int bufferCount,
                          std::int32_t* bytesPerChannelBuffer, bool holdUntilFull)
{
  // Loaded once into a local, so the null test and the call see the same pointer.
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->PrepareRecordPlayback(mode, recordMap, monitorMaps, outputMaps, sampleRate, bufferCount,
                                                bytesPerChannelBuffer, holdUntilFull)
                : 2;
}

int StartStreams(bool record, bool play)
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->StartStreams(record, play) : 0;
}

void StopStreams(bool record, bool play)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->StopStreams(record, play);
}

void FadeOutPlayback()
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->FadeOutPlayback();
}

bool QueuePlaybackBuffer(float* data, std::atomic<std::int32_t>* inUse, int channels, int frames)
{
  TQuiloStreamingEngine* engine = s_engine.load();
  if (engine)
    return engine->QueuePlaybackBuffer(data, inUse, channels, frames);
  // Cleared as in a refusal by the engine, so the producer sees the same outcome either way.
  if (inUse)
    inUse->store(0);
  return false;
}

bool WaitForFreeAudioPlaybackBuffer()
{
  TQuiloStreamingEngine* engine = s_engine.load();
  // Without an engine this fails at once instead of waiting for the time-out.
  return engine && engine->WaitForFreeAudioPlaybackBuffer();
}

int GetQueuedPlaybackBufferCount()
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->GetQueuedPlaybackBufferCount() : 0;
}

void FlushPlaybackQueue(bool restartOrigin)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->FlushPlaybackQueue(restartOrigin);
}

int AddRecordBuffer(wavehdr_tag* header)
{
  TQuiloStreamingEngine* engine = s_engine.load();
  // The answer is 0 with and without an engine, so it does not tell whether the header was taken.
  return engine ? engine->AddRecordBuffer(header) : 0;
}

void SetRecordTarget(QObject* target, bool monitoring, bool mixPlaybackIntoMonitor)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->SetRecordTarget(target, monitoring, mixPlaybackIntoMonitor);
}

void SetMonitoring(bool monitoring, bool mixPlaybackIntoMonitor)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->SetMonitoring(monitoring, mixPlaybackIntoMonitor);
}

void SelectSpeakerConfig(int index, float gain)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->SelectSpeakerConfig(index, gain);
}

int GetSelectedSpeakerConfig(float* gain)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    return engine->GetSelectedSpeakerConfig(gain);
  // The gain is filled in here too, so callers can read it without checking for an engine.
  if (gain)
    *gain = 1.0f;
  return 0;
}

qint64 GetPlayedFrames(bool reset)
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->GetPlayedFrames(reset) : 0;
}

int GetStreamingLatency(int buffers)
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->GetStreamingLatency(buffers) : 4410;
}

int GetStreamingSampleRate()
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->GetStreamingSampleRate() : 44100;
}

void ResetStreamingLogFlag()
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->ResetStreamingLogFlag();
}
