#include "engine/processing/TPlaybackEngine.h"

#include "engine/processing/IPlaybackDevice.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "engine/processing/PlaybackHooks.h"
#include "engine/processing/TMessStopPlayback.h"
#include "engine/processing/TPlaybackRecording.h"
#include "engine/processing/TPlaybackSignaler.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/TException.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TResult.h"
#include "framework/shell/AppLogging.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioObject.h"
#include "model/document/TSampleCollector.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

std::atomic<IPlaybackBlockSource*> s_cdTrackSource{nullptr};

using EKind = EPlaybackSourceKind;

// Kinds that read a document through a collector, with ranges.
bool ReadsDocument(EKind kind)
{
  return kind == EKind::kAudioFile || kind == EKind::kMontage;
}

// Kinds whose position comes from the collector's position map.
bool MapsPositions(EKind kind)
{
  return ReadsDocument(kind) || kind == EKind::kCdTrack;
}

// Kinds played through the preview routing, positioned by the device.
bool IsPreview(EKind kind)
{
  return kind == EKind::kPreview || kind == EKind::kSecondPreview;
}

} // namespace

TPlaybackEngine::TPlaybackEngine(IPlaybackDevice& device)
    : TThread(QStringLiteral("Playback Loop (No Audio Queue)")), m_device(device),
      m_stream(device,
               {[this] { return IsStopping(); }, &m_wakeEvent, [this](frame_t end) { MarkEndReached(end); }})
{
}

TPlaybackEngine::~TPlaybackEngine()
{
  EndThread();
  m_stream.Close();
}

void TPlaybackEngine::EndThread()
{
  m_refuseStarts.store(true);
  RequestStop();
  m_ending.store(true);
  m_startEvent.Set();
  if (HasStarted())
    WaitForEnd();
}

bool TPlaybackEngine::FadesOn() const
{
  return m_device.GetFadeOption() && m_device.IsInUse();
}

void TPlaybackEngine::FadeOutIfOn()
{
  if (FadesOn())
    m_device.FadeOutPlayback();
}

void TPlaybackEngine::Start(const TPlaybackRequest& request)
{
  AssertNotThreadRole(EThreadRole::kMain);
  if (m_refuseStarts.load())
    return;
  ++m_starting;
  frame_t playFrom = -1;
  frame_t reference = -1;
  bool wasPlaying = false;
  TAudioObject* document = request.document.data();
  if (document) {
    playFrom = request.playFrom >= 0 ? request.playFrom : TAudioObject::GetPlaybackPosition(document);
    reference = request.reference >= 0            ? request.reference
                : document->IsCursorMovedByUser() ? document->GetCursor()
                                                  : playFrom;
    wasPlaying = IsPlayingDocument(document);
  }

  StopAndWait();

  {
    QMutexLocker lock(GetMutex());
    m_request = request;
    m_requestedDocument.store(document);
    m_takenRequests.fetch_add(1);
    m_kind = request.GetSourceKind();
    m_documentId = document ? document->GetId() : QUuid();
    m_wasPlaying = wasPlaying;
    m_playFrom = playFrom;
    m_reference = reference;
    m_seekPosition = -1;
    const bool streaming = m_device.IsInUse();
    m_bufferCount = m_device.GetBufferCount(streaming);
    m_bufferSize = m_device.GetBufferSize();
    m_stopFlag.store(0);
  }
  // Through the master section's playback queue when the request and the
  // "MSPlay" flag ask for it and the queue runs; else from the own loop.
  if (!(request.queueRoad && StartMasterSectionPlaybackQueue())) {
    m_request.signalFlag = false;
    m_startEvent.Set();
  }
  --m_starting;
}

uint TPlaybackEngine::MainLoop()
{
  for (;;) {
    m_startEvent.Wait();
    if (m_ending.load())
      break;
    if (!PrepareSource() || !PrepareStream(nullptr, 1.0)) {
      FinishStop();
      continue;
    }
    if (m_request.prepareOnly) {
      m_stopFlag.store(1);
      FadeOutIfOn();
    }
    // The loop keeps the collector alive even when a stop by force
    // releases the engine's reference meanwhile.
    std::shared_ptr<TSampleCollector> collector = m_collector;
    const int channels = int(m_blockPointers.size());
    while (!m_stopFlag.load()) {
      const int count = ReadBlock(collector);
      if (count < 0) {
        m_stopFlag.store(1);
        FadeOutIfOn();
        break;
      }
      if (count == 0) {
        m_stream.Drain(-1);
        break;
      }
      if (!m_stream.Write(m_blockPointers.data(), channels, count))
        break;
    }
    TerminateRecording();
    FinishStop(&collector);
  }
  return 0;
}

int TPlaybackEngine::ReadBlock(const std::shared_ptr<TSampleCollector>& collector)
{
  TResult<int> read = ResultOf(QString(), [&] {
    if (m_kind == EKind::kMontage || collector)
      return collector ? collector->Read(m_blockPointers.data(), 0, kBlockFrames, &m_positionMap, {}) : 0;
    QMutexLocker sourceLock(&m_sourceMutex);
    if (m_decodedSource)
      return m_decodedSource->Read(m_blockPointers.data(), kBlockFrames);
    if (m_cdTrackSource)
      return m_cdTrackSource->Read(m_blockPointers.data(), kBlockFrames);
    return 0; // nothing to read: drain and end
  });
  if (!read)
    qCWarning(LogAudioStreaming()) << "playback read failed:" << read.Error().text;
  return read.ValueOr(-1);
}

bool TPlaybackEngine::PrepareSource()
{
  QMutexLocker lock(GetMutex());
  // The stop may have come for a document that goes now: nothing of the
  // request is touched.
  if (WasLatestRequestStopped()) {
    ForgetUnpreparedDocument();
    WaitForNextStart();
    return false;
  }
  m_sourceReleased.Reset();
  m_wakeEvent.Reset();
  m_sourcePrepared = true;
  m_collector.reset();
  m_stopFlag.store(0);
  m_endReached = false;
  // Nothing of the new playback is heard yet. Its document counts as played
  // from here on, and a poll that finds the lock busy while the collector is
  // made answers the last position: it must not be the previous playback's,
  // or the transport and a stop would act on where that one had got to.
  m_lastPosition.store(-1);
  m_lastDevicePosition = 0;
  TAudioObject* document = m_request.document.data();
  m_playedDocument.store(document);
  if (TStatus prepared = ResultOf(QString(),
                                  [&] {
                                    if (ReadsDocument(m_kind) && document) {
                                      document->NotifyPlayback(true);
                                      frame_t sought = -1;
                                      std::unique_ptr<TSampleCollector> made;
                                      if (m_request.agent)
                                        made = m_request.agent->CreateSampleCollector(
                                            document, m_request.channelMask, m_request.transformMode,
                                            m_request.playRange, m_reference, m_playFrom, m_seekPosition,
                                            &sought, m_wasPlaying, m_request.callerValues[2],
                                            m_request.playRange.trackIndex);
                                      m_collector = std::move(made);
                                      m_seekPosition = sought;
                                      m_sourcePattern = document->GetSamplePattern();
                                      if (m_collector)
                                        m_sourcePattern.ChannelSet() = m_collector->GetChannelSet();
                                      m_positionFrozen.store(0);
                                      QMutexLocker mapLock(&m_positionMap.m_mutex);
                                      m_positionMap.Clear();
                                    } else {
                                      m_sourcePattern = m_request.pattern;
                                    }
                                  });
      !prepared) {
    qCWarning(LogAudioStreaming()) << "playback source failed:" << prepared.Error().text;
    if (document)
      document->NotifyPlayback(false);
    m_request.document.clear();
    m_collector.reset();
    m_sourcePrepared = false;
    m_playedDocument.store(nullptr);
    m_requestedDocument.store(nullptr);
    m_sourceReleased.Set();
    return false;
  }
  // Block buffers for every channel of the source, made before playing.
  const int channels = std::max(1, m_sourcePattern.GetChannelCount());
  if (int(m_blocks.size()) != channels) {
    m_blocks.assign(size_t(channels), std::vector<float>(kBlockFrames, 0.0f));
    m_blockPointers.clear();
    for (std::vector<float>& block : m_blocks)
      m_blockPointers.push_back(block.data());
  }
  return m_sourcePrepared;
}

bool TPlaybackEngine::PrepareStream(const TSamplePattern* pattern, double rateRatio)
{
  bool prepared = true;
  {
    QMutexLocker lock(GetMutex());
    m_streamClosed.Reset();
    m_wakeEvent.Reset();
    m_streamPrepared = true;
    m_stopFlag.store(0);
    m_rateRatio = rateRatio;
    m_lastPosition.store(-1);
    m_lastDevicePosition = 0;
    TSamplePattern device = pattern ? *pattern : m_sourcePattern;
    if (m_request.outputBits == 32 && !m_device.IsInUse())
      device.SetFormatCode(0x20605);
    // The stream opens on the playback thread: its failure is told by a signal.
    if (TStatus opened =
            ResultOf(QString(),
                     [&] {
                       // A stop that came while the source was made ends the start here.
                       if (WasLatestRequestStopped()) {
                         prepared = false;
                         return;
                       }
                       if (m_request.recordFileName && m_request.recordFormat) {
                         auto recording = std::make_unique<TPlaybackRecording>(
                             *m_request.recordFileName, *m_request.recordFormat, device);
                         const TRealtimeGateCloser writerOut(m_recordingGate);
                         m_recording = std::move(recording);
                       }
                       if (m_stream.Open(device, m_bufferCount, m_bufferSize, m_request.streamOptionByte,
                                         m_request.streamOptionInt, IsPreview(m_kind), m_request.quiet)) {
                         m_stream.SetFed();
                         ++m_streamOpenCount;
                       } else {
                         prepared = false;
                       }
                     });
        !opened) {
      prepared = false;
      if (!opened.Error().IsSilent())
        TPlaybackSignaler::Instance().ReportFailure(std::move(opened).Error());
    }
    if (!prepared) {
      m_streamPrepared = false;
      m_streamClosed.Set();
      const TRealtimeGateCloser writerOut(m_recordingGate);
      m_recording.reset(); // its unfinished file goes with it
    }
  }
  emit SignalPlayStopChange(m_request.signalFlag);
  return prepared;
}

void TPlaybackEngine::RequestStop(bool* wasStopped)
{
  // Told before the lock, which a start holds while it makes its source: the
  // start then opens nothing, and the wait below covers it. Never lowered by
  // a stop from another thread that read the count before this one.
  const quint64 taken = m_takenRequests.load();
  quint64 stopped = m_stoppedRequests.load();
  while (stopped < taken && !m_stoppedRequests.compare_exchange_weak(stopped, taken)) {
  }
  bool stopping = false;
  {
    QMutexLocker lock(GetMutex());
    ForgetUnpreparedDocument();
    if (!m_stopFlag.load() && m_stream.IsOpen()) {
      GetPosition();
      // Told before the producer stops: what it queued plays on while the
      // fade below waits, and a queue that runs dry meanwhile is the stop.
      m_device.AnnouncePlaybackStop();
      m_stopFlag.store(1);
      m_wakeEvent.Set();
      stopping = true;
    }
  }
  // The fade and the hardware stop wait for the device: not under the lock.
  if (stopping) {
    emit SignalStopRequested();
    FadeOutIfOn();
    m_stream.Flush(false, true);
  }
  if (wasStopped)
    *wasStopped = stopping;
}

void TPlaybackEngine::ForgetUnpreparedDocument()
{
  // Once the stop returns, the document may go: the engine keeps no pointer
  // to it that a later preparation could follow.
  if (!m_sourcePrepared) {
    m_request.document.clear();
    m_requestedDocument.store(nullptr);
  }
}

void TPlaybackEngine::WaitForNextStart()
{
  // The next start sets the event once it left the engine lock. A reset
  // after EndThread's wake-up would leave the loop asleep for good: the end
  // request wakes it again.
  m_startEvent.Reset();
  if (m_ending.load())
    m_startEvent.Set();
}

void TPlaybackEngine::StopAndWait()
{
  RequestStop();
  if (!WaitForAll({&m_sourceReleased, &m_streamClosed}, kStopWaitMs)) {
    qCWarning(LogAudioStreaming()) << "the playback thread did not stop in time; stopping here";
    TerminateRecording();
    FinishStop();
  }
}

void TPlaybackEngine::FinishStop(std::shared_ptr<TSampleCollector>* loopCollector)
{
  std::shared_ptr<TSampleCollector> released;
  if (loopCollector)
    released = std::move(*loopCollector);
  QMutexLocker lock(GetMutex());
  m_stopFlag.store(1);
  if (m_streamPrepared)
    TerminateRecording();
  if (m_sourcePrepared) {
    WaitForNextStart();
    if (m_kind == EKind::kDecodedFile) {
      QMutexLocker sourceLock(&m_sourceMutex);
      m_decodedSource.reset();
    }
    if (TAudioObject* document = m_request.document.data()) {
      const int endMode = m_request.playRange.endMode;
      frame_t stop = m_lastPosition.load();
      if (m_endReached && m_collector && endMode >= 2 && endMode <= 4)
        stop = m_collector->GetRangeList().GetCurrentPosition();
      TMainThreadVitalMessageManager::PostOrExecute(new TMessStopPlayback(
          document, m_reference, stop, m_wasPlaying, m_endReached, m_request.returnToStart));
      m_wasPlaying = false;
      document->NotifyPlayback(false);
    }
    m_request.document.clear();
    if (!released)
      released = std::move(m_collector);
    m_collector.reset();
    m_sourcePrepared = false;
    m_playedDocument.store(nullptr);
    // The collector's end takes the document's own lock: never under the
    // engine's, which the main thread takes while it holds the document's.
    lock.unlock();
    released.reset();
    lock.relock();
    // Only now may the document go: who deletes it asks UsesDocument.
    m_requestedDocument.store(nullptr);
    m_sourceReleased.Set();
  }
  m_stopFlag.store(0);
}

void TPlaybackEngine::TerminateRecording()
{
  bool closed = false;
  {
    QMutexLocker lock(GetMutex());
    std::unique_ptr<TPlaybackRecording> recording;
    {
      const TRealtimeGateCloser writerOut(m_recordingGate);
      recording = std::move(m_recording);
    }
    if (recording) {
      const bool discard = recording->HasWriteFailed() || m_refuseStarts.load();
      TPlaybackRecording::Terminate(std::move(recording), discard);
    }
    if (m_streamPrepared) {
      m_request.recordFileName.reset();
      m_request.recordFormat.reset();
      m_stopFlag.store(1);
      FadeOutIfOn();
      m_stream.Close();
      WaitForNextStart();
      {
        QMutexLocker mapLock(&m_positionMap.m_mutex);
        m_positionMap.Clear();
      }
      m_streamPrepared = false;
      m_streamClosed.Set();
      closed = true;
    }
  }
  if (closed) {
    emit SignalPlaybackStop(m_streamOpenCount.load(), m_lastPosition.load());
    emit SignalPlayStopChange(m_request.signalFlag);
    m_request.signalFlag = false;
  }
}

frame_t TPlaybackEngine::GetPosition(frame_t* rangeEnd, frame_t* devicePosition, bool raw)
{
  if (rangeEnd)
    *rangeEnd = -1;
  if (devicePosition)
    *devicePosition = std::max<frame_t>(0, m_lastPosition.load());
  // Position polling never waits for the engine.
  if (!TryLock())
    return MapsPositions(m_kind) ? m_lastPosition.load() : 0;
  frame_t position = 0;
  if (MapsPositions(m_kind)) {
    position = m_lastPosition.load();
    if (m_streamPrepared && !m_stopFlag.load() && !m_positionFrozen.load()) {
      frame_t d = m_stream.GetDevicePosition();
      if (d <= 0)
        d = m_lastDevicePosition;
      else
        m_lastDevicePosition = d;
      const frame_t scaled = frame_t(double(d) * m_rateRatio);
      if (devicePosition)
        *devicePosition = scaled;
      QMutexLocker mapLock(&m_positionMap.m_mutex);
      const TPlaybackPositionMap& map = m_positionMap;
      for (int i = 0; i < map.m_count; ++i) {
        const int index = (map.m_writeIndex - 1 - i + map.m_capacity) % map.m_capacity;
        const TPlaybackPositionMap::TRecord& record = map.m_entries[size_t(index)];
        if (record.deliveredTotal <= scaled) {
          position = record.sourcePosition + (raw ? 0 : scaled - record.deliveredTotal);
          break;
        }
      }
      if (rangeEnd && m_collector)
        *rangeEnd = m_collector->GetRangeList().CurrentRangeEnd();
      m_lastPosition.store(position);
    }
  } else if (IsPreview(m_kind) && !m_stopFlag.load()) {
    position = m_stream.GetDevicePosition();
    if (rangeEnd)
      *rangeEnd = 0;
    if (devicePosition)
      *devicePosition = position;
  }
  Unlock();
  return position;
}

void TPlaybackEngine::Relocate(frame_t position)
{
  if (!ReadsDocument(m_kind))
    return;
  QMutexLocker lock(GetMutex());
  if (m_stopFlag.load() || !m_stream.IsOpen() || !m_collector)
    return;
  m_stream.Flush(true, false);
  m_lastDevicePosition = 0;
  {
    QMutexLocker mapLock(&m_positionMap.m_mutex);
    m_positionMap.Clear();
  }
  TSampleRangeList& ranges = m_collector->GetRangeList();
  QMutexLocker listLock(ranges.GetMutex());
  ranges.Seek(position, false, false);
  ranges.ResetDelivery();
}

void TPlaybackEngine::ChangePlayRange(const TPlayRange* range)
{
  QMutexLocker lock(GetMutex());
  if (m_stopFlag.load() || !m_stream.IsOpen() || !m_collector || !ReadsDocument(m_kind))
    return;
  const frame_t p = std::max<frame_t>(0, GetPosition());
  TAudioObject* document = m_request.document.data();
  const frame_t reference = document && document->IsCursorMovedByUser() ? document->GetCursor() : p;
  if (!range) {
    Relocate(p);
    return;
  }
  m_stream.Flush(false, false);
  {
    QMutexLocker mapLock(&m_positionMap.m_mutex);
    m_positionMap.Clear();
  }
  m_request.playRange = *range;
  QMutexLocker listLock(m_collector->GetRangeList().GetMutex());
  m_collector->SetPlayRanges(*range, reference, p, -1, false, TSampleCollector::kSeekAlternative, true, true);
  m_collector->GetRangeList().ResetDelivery();
}

void TPlaybackEngine::UpdatePlayRange(const TPlayRange* range)
{
  AssertThreadRole(EThreadRole::kMain);
  TAudioObject* document = nullptr;
  {
    // The command thread writes the request under the lock.
    QMutexLocker lock(GetMutex());
    document = m_request.document.data();
  }
  if (!document || (m_stopFlag.load() && m_stream.IsOpen()))
    return;
  const frame_t playing = TAudioObject::GetPlaybackPosition(document);
  const frame_t reference = document->IsCursorMovedByUser() ? document->GetCursor() : playing;
  QMutexLocker lock(GetMutex());
  if (!m_collector)
    return;
  // The collector goes on from where it reads, so what is queued stays.
  m_seekPosition = m_collector->SetPlayRanges(range ? *range : m_request.playRange, reference, playing, -1,
                                              false, TSampleCollector::kSeekKeep, true, true);
  m_lastDevicePosition = 0;
}

EPlayAnchor TPlaybackEngine::GetPlayRangeAnchorKind()
{
  QMutexLocker lock(GetMutex());
  return m_request.playRange.anchorKind;
}

bool TPlaybackEngine::NeedsNewRanges(const TPlayRange& range, quint32 changedMarkerTypes,
                                     bool selectionChanged, bool forced)
{
  if (forced)
    return true;
  if (selectionChanged && (range.skipMode != kPlaySkipNone || range.endMode == kPlayEndSelectionEnd ||
                           range.endMode == kPlayLoopSelection))
    return true;
  if (range.endMode == kPlayEndNextMarker && changedMarkerTypes != 0)
    return true;
  if ((changedMarkerTypes & kLoopMarkersMask) && range.endMode == kPlayLoopMarkers)
    return true;
  return (changedMarkerTypes & kExclusionMarkersMask) && range.skipMode == kPlaySkipExclusions;
}

void TPlaybackEngine::OnDocumentChanged(const TAudioObject* document, quint32 changedMarkerTypes,
                                        bool selectionChanged, bool forced)
{
  // An edit tells of its change while it holds the document's lock, and a
  // start holds the engine lock while its collector waits for that lock: the
  // ranges are built again once the caller is done, from the event loop of
  // the thread the engine belongs to, the main thread (a deleted engine
  // drops the call).
  if (!QCoreApplication::instance()) {
    RebuildRangesIfNeeded(document, changedMarkerTypes, selectionChanged, forced);
    return;
  }
  const QPointer<const TAudioObject> changed(document);
  QMetaObject::invokeMethod(
      this,
      [this, changed, changedMarkerTypes, selectionChanged, forced] {
        if (changed)
          RebuildRangesIfNeeded(changed.data(), changedMarkerTypes, selectionChanged, forced);
      },
      Qt::QueuedConnection);
}

void TPlaybackEngine::RebuildRangesIfNeeded(const TAudioObject* document, quint32 changedMarkerTypes,
                                            bool selectionChanged, bool forced)
{
  TPlayRange range;
  {
    QMutexLocker lock(GetMutex());
    if (!ReadsDocument(m_kind) || !IsPlayingDocument(document))
      return;
    range = m_request.playRange;
  }
  if (NeedsNewRanges(range, changedMarkerTypes, selectionChanged, forced))
    UpdatePlayRange(nullptr);
}

void TPlaybackEngine::StopIfSampleRateDiffers(int rate)
{
  if (rate != m_device.GetStreamingSampleRate())
    ::StopPlayback();
}

TStatus TPlaybackEngine::RestartWithRange(const TPlayRange& range)
{
  TPlaybackRequest request;
  {
    QMutexLocker lock(GetMutex());
    if (!ReadsDocument(m_kind)) {
      lock.unlock();
      // A stop the command thread did not take is told by the engine's
      // problem signal.
      return ::StopPlayback() ? TStatus() : TError{};
    }
    request = m_request;
  }
  request.playRange = range;
  request.playFrom = -1;
  request.reference = -1;
  request.prepareOnly = false;
  return ::StartPlayback(request);
}

bool TPlaybackEngine::IsPlayingDocument(const TAudioObject* document) const
{
  // Without the engine lock: documents ask while they hold their own lock.
  return document && m_playedDocument.load() == document;
}

bool TPlaybackEngine::UsesDocument(const TAudioObject* document) const
{
  return IsPlayingDocument(document) || (document && m_requestedDocument.load() == document);
}

TAudioObject* TPlaybackEngine::GetPlayingDocument() const
{
  QMutexLocker lock(GetMutex());
  return m_sourcePrepared ? m_request.document.data() : nullptr;
}

void TPlaybackEngine::StopUsingFile(const void* file)
{
  QMutexLocker lock(GetMutex());
  if (m_collector)
    m_collector->StopUsingFile(file);
}

void TPlaybackEngine::MarkEndReached(frame_t position)
{
  QMutexLocker lock(GetMutex());
  {
    QMutexLocker mapLock(&m_positionMap.m_mutex);
    if (m_positionMap.m_count > 0) {
      const int newest =
          (m_positionMap.m_writeIndex - 1 + m_positionMap.m_capacity) % m_positionMap.m_capacity;
      const TPlaybackPositionMap::TRecord& record = m_positionMap.m_entries[size_t(newest)];
      m_positionFrozen.store(1);
      // The stream counts device frames; the map counts the source's, as
      // GetPosition scales them.
      const frame_t scaled = frame_t(std::llround(double(position) * m_rateRatio));
      m_lastPosition.store(scaled + record.sourcePosition - record.deliveredTotal);
    }
  }
  m_endReached = true;
}

int TPlaybackEngine::GetOutputLatency() const
{
  if (m_device.IsInUse())
    return m_device.GetStreamingLatency(0);
  const TSamplePattern& pattern = m_stream.GetPattern();
  const int frameBytes = pattern.GetChannelCount() * 4;
  if (!m_stream.IsOpen() || frameBytes <= 0)
    return 0;
  return (m_stream.GetBufferCount() - 1) * m_stream.GetBufferSize() / frameBytes;
}

bool TPlaybackEngine::WriteBlock(float* const* channels, int channelCount, int frames)
{
  // No lock a block: a closed gate means the recording is being given or
  // taken, and this block belongs to no recording then.
  if (m_recordingGate.TryEnter()) {
    if (m_recording)
      m_recording->Write(channels, channelCount, frames);
    m_recordingGate.Leave();
  }
  return m_stream.Write(channels, channelCount, frames);
}

IPlaybackBlockSource* CurrentCdTrackSource()
{
  return s_cdTrackSource.load();
}

void TPlaybackEngine::SetDecodedSource(std::unique_ptr<IPlaybackBlockSource> reader)
{
  QMutexLocker sourceLock(&m_sourceMutex);
  m_decodedSource = std::move(reader);
}

void TPlaybackEngine::SetCdTrackSource(IPlaybackBlockSource* task)
{
  QMutexLocker sourceLock(&m_sourceMutex);
  m_cdTrackSource = task;
  s_cdTrackSource.store(task);
}

void TPlaybackEngine::MarkStartOfPlayingAgain()
{
  QMutexLocker lock(GetMutex());
  m_wasPlaying = true;
}
