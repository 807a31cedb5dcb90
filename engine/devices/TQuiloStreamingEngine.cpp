/*
 * Moves samples between application threads and the device callback. StreamIoBuffers passes the
 * gates and decides for each device buffer whether something is ready to play; Process then takes
 * an empty record header, records, plays and gives back what it used. Playback buffers enter
 * m_playQueue and leave through ReleaseFront, while record headers go from m_recordStack through
 * the callback into m_recordedRing and on to DeliverRecordedBuffers. The setters edit m_routing
 * under the data lock and publish it as a whole. The free functions at the end forward to the
 * engine in s_engine and answer a fixed default while there is none.
 */
#include "engine/devices/TQuiloStreamingEngine.h"

#include "engine/devices/QuiloEngineState.h"
#include "engine/devices/TQuiloEngine.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlaybackStream.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/CustomEvents.h"
#include "foundation/core/FastMemory.h"
#include "foundation/core/TTimeMetrics.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <exception>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Atomic so that the global forms can load it without the creation mutex. A load does not keep the
// engine alive, so deletion has to wait until no other thread is inside a forwarded call.
std::atomic<TQuiloStreamingEngine*> s_engine{nullptr};

float* Samples(const TQuiloPortEntry& entry)
{
  return static_cast<float*>(entry.data);
}

// The wake-up of the receivers of record buffers: one event descriptor for
// the process, so that no receiver outlives the descriptor it watches.
int WakeDescriptor()
{
  // Non-blocking for both ends: the write comes from the device callback, which must not stall,
  // and a read of an already cleared count returns at once instead of hanging the receiver.
  static const int descriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return descriptor;
}

// Copies a map into the routing's fixed room.
void CopyMap(const std::vector<int>& map, std::array<std::int32_t, TQuiloRouting::kMaxEntries>& entries,
             int& count)
{
  // A longer map is cut: 300 entries give a count of 256. Entries past the count keep whatever an
  // earlier map left there, so readers must compare with the count first.
  count = int(std::min<size_t>(map.size(), entries.size()));
  std::copy_n(map.begin(), count, entries.begin());
}

} // namespace

QEvent::Type QEventWAVEHDR::EventType()
{
  static const QEvent::Type type = RegisterNewCustomEventType("QEventWAVEHDR");
  return type;
}

TQuiloStreamingEngine::TQuiloStreamingEngine()
{
  // Both made here for their later use, never on the real-time thread.
  (void)QEventWAVEHDR::EventType();
  (void)WakeDescriptor();
  // The callback can run before any setter has published, so the defaults go out here: gain 1.0,
  // empty maps, no monitoring.
  m_publishedRouting.Write(m_routing);
}

TQuiloStreamingEngine::~TQuiloStreamingEngine() = default;

// --- The play queue -------------------------------------------------------------

void TQuiloStreamingEngine::ReleaseFront()
{
  // The queue must not be empty here; the node is used unchecked, and the callers test Front
  // first.
  TQuiloQueuedBuffer* node = m_playQueue.Front();
  // The buffer goes back before its node: a producer that sees the node
  // free refills at once and must find the buffer free too, or its
  // playback ends there.
  if (node->inUse)
    node->inUse->store(0);
  m_playQueue.PopFront();
  // Signalled after the pop, because the waiting producer tests whether the ring is still full.
  m_bufferFreed.Notify();
}

void TQuiloStreamingEngine::DrainPlayQueue()
{
  while (m_playQueue.Front())
    ReleaseFront();
  m_bufferFreed.Notify();
}

bool TQuiloStreamingEngine::QueuePlaybackBuffer(float* data, std::atomic<std::int32_t>* inUse, int channels,
                                                int frames)
{
  // The ring allows one producer at a time; the data lock makes sure of that whichever thread
  // calls.
  QMutexLocker lock(GetMutex());
  if (!m_playing.load() || !m_playQueue.Push({data, inUse, channels, frames})) {
    // Nothing to play it from: the caller treats it as a failed wait.
    if (m_playing.load())
      qCWarning(LogAudioStreaming()) << "QueuePlaybackBuffer: no free playback buffer";
    // The producer marked the buffer as in use for this call. As the buffer never reaches the
    // queue, ReleaseFront will not clear the mark, so it happens here.
    if (inUse)
      inUse->store(0);
    return false;
  }
  // A new buffer takes back an earlier EndPlaybackQueue, so an empty queue counts as late again.
  m_queueEnded.store(false);
  return true;
}

// Waits without the data lock, so that a flush or a setter can run meanwhile. True promises only a
// free node at that moment; the buffer itself is handed over by QueuePlaybackBuffer, which can
// still refuse it if playback has stopped.
bool TQuiloStreamingEngine::WaitForFreeAudioPlaybackBuffer(int timeOutMs)
{
  if (m_bufferFreed.WaitFor(timeOutMs, [this] { return !m_playQueue.IsFull(); }))
    return true;
  qCWarning(LogAudioStreaming()) << "WaitForFreeAudioPlaybackBuffer time out";
  return false;
}

// Includes the buffer being played right now, since Process releases it only after its samples
// were copied to the outputs.
int TQuiloStreamingEngine::GetQueuedPlaybackBufferCount()
{
  return int(m_playQueue.Size());
}

void TQuiloStreamingEngine::FlushPlaybackQueue(bool restartOrigin)
{
  QMutexLocker lock(GetMutex());
  // With the gate closed this thread stands in as the ring's consumer. The callback meanwhile
  // finds queueOpen false, takes nothing from the queue and counts no late buffer.
  TRealtimeGateCloser queue(m_queueGate);
  DrainPlayQueue();
  // Gaps from before the flush must not cost the buffers queued after it, which StreamIoBuffers
  // would otherwise drop one for one.
  m_lateBuffers.store(0);
  // m_playedCount stays as it is, so PlayOutputs will not set a new origin by itself; without
  // this, GetPlayedFrames goes on counting from the old start.
  if (restartOrigin)
    m_firstPlayedPosition.store(m_devicePosition.load());
}

// --- The record side -------------------------------------------------------------

int TQuiloStreamingEngine::AddRecordBuffer(wavehdr_tag* header)
{
  QMutexLocker lock(GetMutex());
  // Counts calls, not distinct headers: one that is given back and added again counts twice.
  // SetRecordTarget sizes the ring by this number.
  ++m_recordBuffersGiven;
  PushRecordBuffer(header);
  return 0;
}

void TQuiloStreamingEngine::PushRecordBuffer(wavehdr_tag* header)
{
  // A lock-free stack, so the header given last is filled first. A failed exchange reloads top,
  // and the loop links the header again before the next try. The callback pushes here too, when
  // HandOnRecorded finds the ring full.
  wavehdr_tag* top = m_recordStack.load();
  do
    header->lpNext = top;
  while (!m_recordStack.compare_exchange_weak(top, header));
}

wavehdr_tag* TQuiloStreamingEngine::PopRecordBuffer()
{
  // The only consumer: a header seen on top stays there until popped here,
  // so its link is still the one to take.
  wavehdr_tag* top = m_recordStack.load();
  // A failed exchange means another header was pushed meanwhile; top is then the new one and its
  // own link is taken.
  while (top && !m_recordStack.compare_exchange_weak(top, top->lpNext)) {
  }
  // HandOnRecorded copies the header into the ring, and the copy must not carry a link into the
  // stack.
  if (top)
    top->lpNext = nullptr;
  return top;
}

void TQuiloStreamingEngine::SetRecordTarget(QObject* target, bool monitoring, bool mixPlaybackIntoMonitor)
{
  QMutexLocker lock(GetMutex());
  {
    TRealtimeGateCloser record(m_recordGate);
    // Reset needs both ends of the ring at rest: the gate keeps out the callback, which fills it,
    // and this lock keeps out DeliverRecordedBuffers, which empties it. The size follows the
    // buffers given: 40 give a ring of 256, 300 give one of 300.
    std::lock_guard<std::mutex> delivery(m_deliveryLock);
    // Whatever waits was recorded for a receiver that has gone.
    m_recordedRing.Reset(size_t(std::max(kMinRecordRing, m_recordBuffersGiven)));
    // A null target stops the filling of record buffers, as Process takes a header from the stack
    // only when there is a receiver.
    m_recordTarget.store(target);
  }
  // The routing needs no gate: the callback never reads m_routing itself, only the published
  // snapshot.
  m_routing.monitoring = monitoring;
  m_routing.mixPlaybackIntoMonitor = mixPlaybackIntoMonitor;
  PublishRouting();
}

void TQuiloStreamingEngine::SetRecordSource(ERecordSource source, int channels)
{
  QMutexLocker lock(GetMutex());
  // Process reads the source and the channel count behind this gate, so a block is never laid out
  // with one source and the channel count of another.
  TRealtimeGateCloser record(m_recordGate);
  m_recordSource = source;
  // For the device's inputs the channel count is left alone. At least one channel is kept here,
  // since the size of a frame is derived from it.
  if (source == ERecordSource::kPlaybackOutput)
    m_recordChannels = std::max(1, channels);
}

void TQuiloStreamingEngine::HandOnRecorded(QObject* target, wavehdr_tag* header)
{
  // The ring takes a copy of the header, but the sample memory behind lpData is shared, not
  // copied.
  if (!m_recordedRing.Push({target, *header})) {
    // The receiver lags behind by more than the ring holds: the block is
    // lost, its header goes back for the next one.
    m_recordOverruns.fetch_add(1, std::memory_order_relaxed);
    PushRecordBuffer(header);
    return;
  }
  // Only the first block since the receiver last looked costs a system call; five blocks in a row
  // write once. The push has to come before this exchange, or the receiver could wake to an empty
  // ring and miss the block.
  if (!m_wakePending.exchange(true)) {
    const std::uint64_t one = 1;
    // A full count (never reached) only means the receiver is awake already.
    [[maybe_unused]] const ssize_t written = write(WakeDescriptor(), &one, sizeof one);
  }
}

void TQuiloStreamingEngine::DeliverRecordedBuffers(QObject* target)
{
  // Cleared before the ring's size is read: a block pushed after this point is either seen by the
  // loop or wakes the receiver again.
  m_wakePending.store(false);
  // Only what waits now: what the callback adds meanwhile wakes the
  // receiver again, so that its other events get their turn in between.
  for (size_t waiting = m_recordedRing.Size() + 1; waiting > 0; --waiting) {
    // The loop makes one pass more than there were blocks, so even an empty ring gets one pass in
    // which lost blocks can be reported. With three waiting, the fourth pass takes a block that
    // came in between or returns.
    TRecordedBuffer recorded;
    qint64 lost = 0;
    {
      // Held only while the front is taken. The event is sent without it, because a handler that
      // calls SetRecordTarget would lock this mutex again on the same thread.
      std::lock_guard<std::mutex> delivery(m_deliveryLock);
      const qint64 overruns = m_recordOverruns.load();
      // Reports only what is new: with 7 overruns in all and 5 already reported, the warning says
      // 2.
      lost = overruns - m_overrunsReported;
      m_overrunsReported = overruns;
      TRecordedBuffer* front = m_recordedRing.Front();
      // Another receiver's buffers wait for it.
      const bool ours = front && (!target || front->target == target);
      if (ours) {
        recorded = *front;
        m_recordedRing.PopFront();
      }
      // With losses to report the pass goes on to the warning even without a block; the next pass
      // then finds nothing new and returns here.
      if (!ours && lost == 0)
        return;
    }
    if (lost > 0)
      qCWarning(LogAudioStreaming()) << "recorded buffers lost, the receiver fell behind:" << lost;
    // Without a block of ours recorded.target is still null, so a pass that only reports losses
    // sends nothing. sendEvent returns after the handler has run, which is why the event can live
    // on the stack.
    if (target && recorded.target == target) {
      QEventWAVEHDR event(recorded.header);
      QCoreApplication::sendEvent(target, &event);
    }
  }
}

// --- Routing and queries ----------------------------------------------------------

void TQuiloStreamingEngine::PublishRouting()
{
  // Callers hold the data lock, so that only one thread at a time edits m_routing and writes the
  // snapshot.
  m_publishedRouting.Write(m_routing);
}

void TQuiloStreamingEngine::SetMonitoring(bool monitoring, bool mixPlaybackIntoMonitor)
{
  QMutexLocker lock(GetMutex());
  m_routing.monitoring = monitoring;
  m_routing.mixPlaybackIntoMonitor = mixPlaybackIntoMonitor;
  PublishRouting();
}

void TQuiloStreamingEngine::SelectSpeakerConfig(int index, float gain)
{
  QMutexLocker lock(GetMutex());
  // A negative gain or index keeps the present value, so either can be changed alone.
  if (gain >= 0)
    m_routing.gain = gain;
  if (index >= 0)
    m_speakerConfig = index;
  // An index beyond the maps is remembered as the selection while the routing keeps its previous
  // map. The output and monitor maps are checked separately, as their lists can differ in length.
  if (size_t(m_speakerConfig) < m_outputMaps.size())
    CopyMap(m_outputMaps[size_t(m_speakerConfig)], m_routing.output, m_routing.outputCount);
  if (size_t(m_speakerConfig) < m_monitorMaps.size())
    CopyMap(m_monitorMaps[size_t(m_speakerConfig)], m_routing.monitor, m_routing.monitorCount);
  PublishRouting();
}

int TQuiloStreamingEngine::GetSelectedSpeakerConfig(float* gain)
{
  QMutexLocker lock(GetMutex());
  if (gain)
    *gain = m_routing.gain;
  return m_speakerConfig;
}

qint64 TQuiloStreamingEngine::GetPlayedFrames(bool reset)
{
  QMutexLocker lock(GetMutex());
  if (reset) {
    m_firstPlayedPosition.store(m_devicePosition.load());
    // With the count at zero, PlayOutputs takes a new origin when it plays the next buffer.
    m_playedCount.store(0);
    return 0;
  }
  if (m_playedCount.load() == 0)
    return 0;
  // One block is taken off because the position belongs to the buffer being handed over now. With
  // position 5120, origin 1024 and blocks of 512 this gives 3584; during the first buffer it would
  // be -512, so it is held at 0.
  return std::max<qint64>(0, m_devicePosition.load() - m_firstPlayedPosition.load() - m_blockFrames);
}

int TQuiloStreamingEngine::GetStreamingLatency(int buffers)
{
  QMutexLocker lock(GetMutex());
  // The engine state's block size stands in while m_blockFrames is still 0. With blocks of 512 and
  // 4 playback buffers, an argument of 0 answers 2048 frames, an argument of 2 answers 1024.
  const int block = m_blockFrames != 0 ? m_blockFrames : QuiloEngineState().processBlockSize.load();
  return block * (buffers > 0 ? buffers : m_playbackBufferCount);
}

int TQuiloStreamingEngine::GetStreamingSampleRate()
{
  QMutexLocker lock(GetMutex());
  return m_sampleRate;
}

void TQuiloStreamingEngine::RaiseEvent(std::int32_t code, std::uint64_t value)
{
  // Loaded once, so a change of callback between the test and the call cannot make it null.
  // StreamIoBuffers raises events on the device thread, so the function must not block.
  if (TStreamingEventCallback callback = m_eventCallback.load())
    callback(code, value);
}

// --- The device buffer --------------------------------------------------------

void TQuiloStreamingEngine::NoteFault(const char* cause)
{
  if (m_faulted.load(std::memory_order_relaxed))
    return;
  // At most 199 bytes are kept. strncpy writes no terminator when the cause is longer, so the next
  // line sets one.
  std::strncpy(m_faultCause, cause ? cause : "", sizeof m_faultCause - 1);
  m_faultCause[sizeof m_faultCause - 1] = '\0';
  m_faultWhilePlaying = m_playing.load();
  m_faultWhileRecording = m_recording.load();
  // The release pairs with the acquire in TakeFault: whoever sees the flag also sees the cause and
  // the two plain flags written above.
  m_faulted.store(true, std::memory_order_release);
}

bool TQuiloStreamingEngine::TakeFault(TFault* fault)
{
  // The order of the two tests matters: m_faultTaken is set only when there is a fault, or an
  // early poll would use up one still to come. The exchange lets a single caller have it.
  if (!m_faulted.load(std::memory_order_acquire) || m_faultTaken.exchange(true))
    return false;
  if (fault) {
    fault->cause = QString::fromUtf8(m_faultCause);
    fault->playing = m_faultWhilePlaying;
    fault->recording = m_faultWhileRecording;
  }
  return true;
}

void TQuiloStreamingEngine::SilenceOutputs(TQuiloProcessContext& context, bool unlessExclusive)
{
  for (TQuiloPortEntry& entry : context.outputs)
    if (entry.data && !(unlessExclusive && entry.exclusive))
      FastZeroEx(Samples(entry), context.frames);
}

void TQuiloStreamingEngine::StreamIoBuffers(TQuiloProcessContext* context)
{
  AssertThreadRole(EThreadRole::kDeviceCallback);
  // A playback problem that was noted is over once buffers flow again.
  if (PlaybackProblemTime().load(std::memory_order_relaxed) != 0)
    PlaybackProblemTime().store(0);
  m_executionLogged.store(true, std::memory_order_relaxed);
  // After a fault the gate is not even tried, so this return has nothing to leave. Every way out
  // below must leave the gate, or a preparation could not get in.
  if (m_faulted.load() || !m_preparationGate.TryEnter()) {
    SilenceOutputs(*context, false);
    return;
  }
  const TQuiloEngine* device = QuiloEngine();
  if (!device || device->m_started.load() == 0) {
    SilenceOutputs(*context, false);
    m_preparationGate.Leave();
    return;
  }
  // Each gate is tried once and the answer holds for the whole buffer, even if the gate's owner
  // opens it in the meantime.
  const bool queueOpen = m_queueGate.TryEnter();
  const bool recordOpen = m_recordGate.TryEnter();
  // Read once as well: a fade requested during this buffer waits for the next one and gets its
  // full ramp there.
  const int fade = m_fadeState.load();
  // No exception may travel on into the device's code. It becomes a noted fault, and the gates are
  // still left below.
  try {
    // The marks are from the previous buffer; RecordInputs sets them anew where monitoring claims
    // an output.
    for (TQuiloPortEntry& entry : context->inputs)
      entry.exclusive = false;
    for (TQuiloPortEntry& entry : context->outputs)
      entry.exclusive = false;
    if (m_zeroFirstBuffers.load(std::memory_order_relaxed) > 0) {
      SilenceOutputs(*context, true);
      m_zeroFirstBuffers.fetch_sub(1, std::memory_order_relaxed);
    }
    const bool playing = m_playing.load();
    const bool recording = m_recording.load();
    // A closed queue gate looks like an empty queue here.
    const bool queued = queueOpen && !m_playQueue.IsEmpty();
    bool process = true;
    if (playing && !recording && m_playedCount.load() == 0 && !queued) {
      // Playback starts with its first buffer; the fade state stays.
      SilenceOutputs(*context, true);
      process = false;
    } else {
      bool ready = false;
      if (queued && !m_holdUntilFull.load()) {
        // Buffers that came after the device buffers they were meant for are dropped.
        while (m_playQueue.Front()) {
          // Every missed device buffer costs one queued buffer, which keeps playback in step with
          // the device. With 2 late and A, B, C queued, A and B are released and C plays. With
          // only A queued, A goes, one stays late and the present buffer may add another.
          if (m_lateBuffers.load(std::memory_order_relaxed) == 0) {
            ready = true;
            break;
          }
          m_lateBuffers.fetch_sub(1, std::memory_order_relaxed);
          ReleaseFront();
        }
      }
      // Stored before Process, because PlayOutputs takes it as the origin when the first buffer
      // plays.
      m_devicePosition.store(context->devicePosition);
      if (!ready) {
        // Until its first buffer played, playback has not begun: the device
        // buffers that pass while it fills its queue (recording keeps them
        // flowing here) are not late, or they would drop its start. A
        // flush in progress is not late either, nor the buffers after the
        // play's last, nor those after a stop was asked.
        if (playing && queueOpen && m_playedCount.load() != 0 && !m_queueEnded.load() &&
            !m_stopAnnounced.load()) {
          m_lateBuffers.fetch_add(1, std::memory_order_relaxed);
          m_underruns.fetch_add(1, std::memory_order_relaxed);
        }
        SilenceOutputs(*context, true);
        // Recording goes on without playback, so the event is raised for record-only streams too.
        // Without recording there is nothing left to do for this buffer.
        if (recording)
          RaiseEvent(kEventRecordDropout, 0);
        else
          process = false;
      }
      if (process)
        Process(*context, fade, queueOpen, recordOpen);
      // Also done when nothing was played, so that a fade requested over an empty queue still
      // completes.
      if (fade == kFadeRequested)
        m_fadeState.exchange(kFadedOut);
    }
  } catch (const std::exception& error) {
    NoteFault(error.what());
    if (fade == kFadeRequested)
      m_fadeState.exchange(kFadedOut);
  } catch (...) {
    NoteFault("an exception of unknown type");
    if (fade == kFadeRequested)
      m_fadeState.exchange(kFadedOut);
  }
  if (recordOpen)
    m_recordGate.Leave();
  if (queueOpen)
    m_queueGate.Leave();
  m_preparationGate.Leave();
}

void TQuiloStreamingEngine::Process(TQuiloProcessContext& context, int fade, bool queueOpen, bool recordOpen)
{
  // Holding ends in the very buffer that finds the queue full: with a count of 4, three queued
  // buffers stay silent and the fourth lets the first one play at once. The time spent filling
  // must not count as late.
  if (queueOpen && m_holdUntilFull.load() && int(m_playQueue.Size()) == m_playbackBufferCount) {
    m_holdUntilFull.store(false);
    m_lateBuffers.store(0, std::memory_order_relaxed);
  }
  // While holding until full nothing is played yet.
  const TQuiloQueuedBuffer* node =
      queueOpen && m_playing.load() && !m_holdUntilFull.load() ? m_playQueue.Front() : nullptr;
  QObject* target = m_recordTarget.load();
  // Every condition is tested before the pop, since a header once taken from the stack has to be
  // handed on at the end.
  wavehdr_tag* header = recordOpen && m_recording.load() && target ? PopRecordBuffer() : nullptr;
  // One snapshot of the routing for the whole buffer.
  const TQuiloRouting& routing = m_publishedRouting.Read();
  // Read only behind the open record gate (a header came through it).
  const bool fromOutputs = header && m_recordSource == ERecordSource::kPlaybackOutput;
  // Inputs go first because RecordInputs also writes the monitored input into the outputs, on
  // which PlayOutputs then builds. A buffer that got no header is therefore not monitored either.
  if (header && !fromOutputs)
    RecordInputs(context, routing, header);
  PlayOutputs(context, routing, node, fade);
  // Last of the three, since it copies the finished outputs, with gain, fade and monitoring in
  // them.
  if (header && fromOutputs)
    RecordOutputs(context, routing, header);
  // Only now, after the samples were copied, as the producer may refill the buffer as soon as its
  // flag is cleared.
  if (node)
    ReleaseFront();
  if (header) {
    // A block too small for the device buffer reports only the whole frames
    // it holds, so the recorder never reads past its own memory.
    const std::uint32_t frameBytes = 4u * std::uint32_t(m_recordChannels);
    // Two channels make 8 bytes a frame, so a block of 2048 bytes holds 256 frames. For a device
    // buffer of 512 frames it reports 2048 bytes, where a block of 8192 would report 4096.
    const std::uint32_t held = frameBytes != 0 ? header->dwBufferLength / frameBytes : 0;
    header->dwBytesRecorded = std::min(std::uint32_t(context.frames), held) * frameBytes;
    HandOnRecorded(target, header);
  }
}

void TQuiloStreamingEngine::RecordInputs(TQuiloProcessContext& context, const TQuiloRouting& routing,
                                         wavehdr_tag* header)
{
  const int n = context.frames;
  const int channels = m_recordChannels;
  const std::uint32_t needed = std::uint32_t(channels) * std::uint32_t(n) * 4u;
  const bool tooSmall = header->dwBufferLength < needed;
  float* record = reinterpret_cast<float*>(header->lpData);
  for (const TQuiloPortEntry& entry : context.inputs) {
    if (tooSmall)
      ReportBufferSizeMismatch(EBufferSizeMismatch::kRecord);
    if (entry.channel < 0 || size_t(entry.channel) >= m_recordMap.size())
      continue;
    // The map leads from the device's input channel to the place in the interleaved frame. Ports
    // beyond the map, or mapped outside the recorded channels, are not recorded; the test also
    // ensures at least one channel for the division below.
    const int p = m_recordMap[size_t(entry.channel)];
    if (p < 0 || p >= channels || !entry.data)
      continue;
    const float* input = Samples(entry);
    if (tooSmall) {
      // The block is filled with silence over its whole frames: 1000 bytes at two channels make
      // 125. Monitoring below still uses the input.
      const int fit = int(header->dwBufferLength / (std::uint32_t(channels) * 4u));
      for (int i = 0; i < fit; ++i)
        record[size_t(i) * channels + p] = 0.0f;
    } else {
      for (int i = 0; i < n; ++i)
        record[size_t(i) * channels + p] = input[i];
    }
    if (!routing.monitoring || p >= routing.monitorCount)
      continue;
    // The monitor map goes by recorded channel, not by device channel, and names an output
    // channel, which outputIndex turns into a place in context.outputs. A negative result means
    // there is no such output.
    const int m = routing.monitor[size_t(p)];
    const int k = m >= 0 && m < TQuiloProcessContext::kMaxPorts ? context.outputIndex[size_t(m)] : -1;
    if (k < 0 || size_t(k) >= context.outputs.size())
      continue;
    TQuiloPortEntry& output = context.outputs[size_t(k)];
    // An output that the device plays back on its inputs (a loopback) would
    // feed the recorded input into itself, again every buffer.
    if (output.exclusive || !output.data || output.comesBack)
      continue;
    float* out = Samples(output);
    for (int i = 0; i < n; ++i)
      out[i] = input[i] * routing.gain;
    // Tells PlayOutputs to add to what is here instead of writing over it; the exclusive mark
    // below keeps playback off the port altogether.
    output.accumulate = true;
    output.exclusive = !routing.mixPlaybackIntoMonitor;
  }
}

void TQuiloStreamingEngine::RecordOutputs(TQuiloProcessContext& context, const TQuiloRouting& routing,
                                          wavehdr_tag* header)
{
  const int n = context.frames;
  const int channels = m_recordChannels;
  const std::uint32_t needed = std::uint32_t(channels) * std::uint32_t(n) * 4u;
  if (header->dwBufferLength < needed) {
    ReportBufferSizeMismatch(EBufferSizeMismatch::kRecord);
    // Process still reports the whole frames that fit, so the recorder receives them as silence.
    FastZeroEx(reinterpret_cast<float*>(header->lpData), int(header->dwBufferLength / 4u));
    return;
  }
  float* record = reinterpret_cast<float*>(header->lpData);
  for (int p = 0; p < channels; ++p) {
    // The first port that plays the channel; silence when none does.
    const float* played = nullptr;
    // Searches the output map backwards, from the played channel to a port. With the map 0, 1, 0,
    // 1, two ports play channel 0 and the one listed first is recorded.
    for (const TQuiloPortEntry& entry : context.outputs) {
      if (entry.data && entry.channel >= 0 && entry.channel < routing.outputCount &&
          routing.output[size_t(entry.channel)] == p) {
        played = Samples(entry);
        break;
      }
    }
    for (int i = 0; i < n; ++i)
      record[size_t(i) * channels + p] = played ? played[i] : 0.0f;
  }
}

void TQuiloStreamingEngine::PlayOutputs(TQuiloProcessContext& context, const TQuiloRouting& routing,
                                        const TQuiloQueuedBuffer* node, int fade)
{
  const float gain = routing.gain;
  const int n = context.frames;
  const bool playing = m_playing.load();
  bool counted = false;
  for (TQuiloPortEntry& entry : context.outputs) {
    if (!entry.data)
      continue;
    float* out = Samples(entry);
    // A port that no input claimed is cleared first, because the checks below may leave it without
    // anything to play.
    if (routing.monitoring && !entry.accumulate && !entry.exclusive)
      FastZeroEx(out, n);
    if (!node || !playing)
      continue;
    if (entry.channel < 0 || entry.channel >= routing.outputCount)
      continue;
    const int c = routing.output[size_t(entry.channel)];
    if (c < 0)
      continue;
    // The loop runs once per port, but a device buffer counts once, and only if a mapped port
    // exists. The origin is stored before the count, so GetPlayedFrames never sees a count without
    // its origin.
    if (!counted) {
      if (m_playedCount.load(std::memory_order_relaxed) == 0)
        m_firstPlayedPosition.store(m_devicePosition.load(std::memory_order_relaxed));
      m_playedCount.fetch_add(1);
      counted = true;
    }
    bool written = false;
    // The sizes must match exactly, since plane c starts at c times n in the buffer.
    if (node->frames != n) {
      // Not played; the application stops and plays again.
      ReportBufferSizeMismatch(EBufferSizeMismatch::kPlayback);
    } else if (c < node->channels) {
      written = true;
      if (!entry.exclusive) {
        const float* source = node->data + size_t(c) * size_t(n);
        // Monitored input is already in the port, with the gain applied, so playback is added to
        // it.
        if (entry.accumulate) {
          for (int i = 0; i < n; ++i)
            out[i] += gain == 1.0f ? source[i] : gain * source[i];
        } else {
          for (int i = 0; i < n; ++i)
            out[i] = gain * source[i];
        }
        entry.accumulate = true;
        if (fade == kFadeRequested) {
          // The ramp covers the end of the buffer, or all of it when the buffer is shorter. With a
          // length of 4 the factors are 0.75, 0.5, 0.25 and 0, so the last sample is silent and
          // the zeros that follow make no click.
          const int length = std::max(1, int(std::min<qint64>(n, FramesFromMilliseconds(10, m_sampleRate))));
          for (int k = 0; k < length; ++k)
            out[n - length + k] *= 1.0f - float(k + 1) / float(length);
        } else if (fade >= kFadedOut) {
          // Once faded out, buffers are still taken from the queue and counted, but heard as
          // silence.
          FastZeroEx(out, n);
        }
      }
    }
    // Reached when the sizes differ or the buffer has too few channels, such as channel 2 of a
    // stereo buffer. The port would otherwise play what its memory held before.
    if (!written && !entry.accumulate && !entry.exclusive)
      FastZeroEx(out, n);
  }
}

// --- The singleton and the global forms ---------------------------------------------

TQuiloStreamingEngine* GetStreamingEngine(TStreamingEventCallback callback)
{
  static QMutex creation;
  // Keeps two first callers from each making an engine; readers of s_engine do not need this lock.
  QMutexLocker lock(&creation);
  TQuiloStreamingEngine* engine = s_engine.load();
  if (!engine) {
    engine = new TQuiloStreamingEngine;
    s_engine.store(engine);
  }
  // A call without a callback leaves the one set earlier in place.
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
  // The pointer is cleared before the destructor runs, so calls that begin from now on find no
  // engine.
  delete s_engine.exchange(nullptr);
}

EStreamsPrepared PrepareRecordPlayback(EStreamsSide side, const std::vector<int>& recordMap,
                                       const std::vector<std::vector<int>>& monitorMaps,
                                       const std::vector<std::vector<int>>& outputMaps, int sampleRate,
                                       int bufferCount, std::int32_t* bytesPerChannelBuffer,
                                       bool holdUntilFull)
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->PrepareRecordPlayback(side, recordMap, monitorMaps, outputMaps, sampleRate,
                                                bufferCount, bytesPerChannelBuffer, holdUntilFull)
                : EStreamsPrepared::kNoConnection;
}

bool StartStreams(bool record, bool play)
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->StartStreams(record, play) : true;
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
  // Refused as the engine itself would do it, so the producer's buffer does not stay marked as in
  // use.
  if (inUse)
    inUse->store(0);
  return false;
}

bool WaitForFreeAudioPlaybackBuffer()
{
  TQuiloStreamingEngine* engine = s_engine.load();
  // Waits up to the default of 2000 ms. A missing engine and a time-out look the same to the
  // caller.
  return engine && engine->WaitForFreeAudioPlaybackBuffer();
}

int GetQueuedPlaybackBufferCount()
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->GetQueuedPlaybackBufferCount() : 0;
}

void EndPlaybackQueue()
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->EndPlaybackQueue();
}

void AnnouncePlaybackStop()
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->AnnouncePlaybackStop();
}

void FlushPlaybackQueue(bool restartOrigin)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->FlushPlaybackQueue(restartOrigin);
}

int AddRecordBuffer(wavehdr_tag* header)
{
  TQuiloStreamingEngine* engine = s_engine.load();
  return engine ? engine->AddRecordBuffer(header) : 0;
}

void SetRecordTarget(QObject* target, bool monitoring, bool mixPlaybackIntoMonitor)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->SetRecordTarget(target, monitoring, mixPlaybackIntoMonitor);
}

void SetRecordSource(ERecordSource source, int channels)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->SetRecordSource(source, channels);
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
  // Together with the fallback rate of 44100, the default amounts to a tenth of a second.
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

void DeliverRecordedBuffers(QObject* target)
{
  if (TQuiloStreamingEngine* engine = s_engine.load())
    engine->DeliverRecordedBuffers(target);
}

int RecordedBuffersWakeDescriptor()
{
  // Needs no engine, so a receiver can start watching before one is made and keep watching after
  // it is deleted.
  return WakeDescriptor();
}

void ClearRecordedBuffersWake()
{
  std::uint64_t count = 0;
  // Reading takes the whole count and sets it to zero. It has to come before
  // DeliverRecordedBuffers: clearing afterwards could swallow a wake-up written during the
  // delivery, and with m_wakePending still set the callback would not write another.
  [[maybe_unused]] const ssize_t read = ::read(WakeDescriptor(), &count, sizeof count);
}
