#pragma once

// The single playback engine: it plays a document through the playback
// stream, either from its own loop on the playback thread, which reads
// 2048-frame blocks from the source, or through the master section's
// playback queue, whose output node writes into the same stream. The main
// thread drives it only through the command thread ("Playback Commands");
// other threads call it directly. It keeps the playback position, tells the
// document when a playback ends and signals starts and stops.

#include "engine/processing/IPlaybackBlockSource.h"
#include "engine/processing/TPlaybackRequest.h"
#include "engine/processing/TPlaybackStream.h"
#include "foundation/core/TMultithreadedObject.h"
#include "foundation/core/TRealtimeGate.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TThread.h"
#include "foundation/core/TThreadEvent.h"
#include "model/document/TPlaybackPositionMap.h"

#include <QMutex>
#include <QUuid>

#include <atomic>
#include <memory>
#include <vector>

class IPlaybackDevice;
class TPlaybackRecording;
class TSampleCollector;

class TPlaybackEngine : public TThread, public TMultithreadedObject
{
  Q_OBJECT

public:
  static constexpr int kBlockFrames = 2048;
  static constexpr int kStopWaitMs = 3000;

  // The device must outlive the engine.
  explicit TPlaybackEngine(IPlaybackDevice& device);
  ~TPlaybackEngine() override;

  // Stops what plays and starts the request (command thread, or the
  // caller's thread off the main thread).
  void Start(const TPlaybackRequest& request);
  // Asks for a stop and waits up to 3000 ms for the playback thread to let
  // go; after that the stop is finished on the calling thread.
  void StopAndWait();
  // Sets the stop flag and flushes the stream; *wasStopped tells whether a
  // playback was running. Never waits while holding the engine lock.
  void RequestStop(bool* wasStopped = nullptr);
  // Ends the playback's source. The loop hands over its own reference to the
  // collector: a stop counts as done only once the collector is gone, since
  // its end still reads the document (a montage stream switches its plug-ins
  // off), and callers delete what it read as soon as the stop returns.
  void FinishStop(std::shared_ptr<TSampleCollector>* loopCollector = nullptr);
  void TerminateRecording();
  // The source position heard now; never blocks (the last position when
  // the engine is busy).
  frame_t GetPosition(frame_t* rangeEnd = nullptr, frame_t* devicePosition = nullptr, bool raw = false);
  void Relocate(frame_t position);
  void ChangePlayRange(const TPlayRange* range);
  // Builds the ranges of the playing document again from the range (none:
  // the current one), keeping the position: its selection or markers
  // changed. Main thread.
  void UpdatePlayRange(const TPlayRange* range);
  // The anchor kind of the range in play (0: none).
  EPlayAnchor GetPlayRangeAnchorKind();
  // The document's selection or markers (one bit per marker type) changed:
  // the ranges are built again, soon after from the main thread's event
  // loop, when the range in play depends on them. Never waits for the
  // engine, so that an edit may call it while it holds the document's lock.
  void OnDocumentChanged(const TAudioObject* document, quint32 changedMarkerTypes, bool selectionChanged,
                         bool forced);
  // Whether a change of that kind alters what the range plays.
  static bool NeedsNewRanges(const TPlayRange& range, quint32 changedMarkerTypes, bool selectionChanged,
                             bool forced);
  // Stops the playback when the device runs at another rate.
  void StopIfSampleRateDiffers(int rate);
  // Plays the current request again with another range (a stop for the
  // sources that have no ranges); the answer of the start.
  TStatus RestartWithRange(const TPlayRange& range);
  // Never waits for the engine.
  bool IsPlayingDocument(const TAudioObject* document) const;
  // Whether the request taken last plays the document and the engine has
  // not let go of it yet, also while its source is still being made: who
  // deletes or changes the document stops that playback first. Never waits
  // for the engine.
  bool UsesDocument(const TAudioObject* document) const;
  // Whether a stop reached the request taken last: a source or stream of it
  // still to be made is not made, so that a stop also ends a start that the
  // playback thread has not carried out yet. Never waits for the engine.
  bool WasLatestRequestStopped() const { return m_stoppedRequests.load() >= m_takenRequests.load(); }
  // The document being played; none when nothing plays.
  TAudioObject* GetPlayingDocument() const;
  // A physical file goes away: the collector lets go of it.
  void StopUsingFile(const void* file);
  // Called by the stream when it drained: the position stays there.
  void MarkEndReached(frame_t position);
  int GetOutputLatency() const;
  // Used by the playback output node of the queue road; the block is also
  // recorded when the request names a record file.
  bool WriteBlock(float* const* channels, int channelCount, int frames);
  void MarkStartOfPlayingAgain();
  // The sources of requests without a document. The decoded file's reader
  // is the engine's until a playback of a decoded file stops; the CD track task
  // stays its owner's (none: no CD track). Any thread.
  void SetDecodedSource(std::unique_ptr<IPlaybackBlockSource> reader);
  void SetCdTrackSource(IPlaybackBlockSource* task);
  // Makes every later Start return at once (shut-down).
  void RefuseStarts() { m_refuseStarts.store(true); }
  // Lets the playback thread leave; the destructor calls it.
  void EndThread();

  bool IsStreamOpen() const { return m_stream.IsOpen(); }
  // The number of the latest playback session; SignalPlaybackStop names it.
  int GetSessionNumber() const { return m_streamOpenCount.load(); }
  bool IsStopping() const { return m_stopFlag.load() != 0; }
  TPlaybackStream& GetStream() { return m_stream; }
  IPlaybackDevice& GetDevice() const { return m_device; }

signals:
  void SignalPlayStopChange(bool signalFlag);
  void SignalPlaybackStop(int streamOpenCount, frame_t lastPosition);
  void SignalProblemMaybeDoReset();
  // A stop of an open stream was requested, on the thread that requested
  // it, before the stream fades out.
  void SignalStopRequested();

protected:
  uint MainLoop() override;

private:
  friend void NotifyProblemMaybeDoReset();
  // The queue road's ends prepare and read the source and the stream.
  friend class TPlaybackInputPlugin;
  friend class TPlaybackOutputPlugin;

  bool PrepareSource();
  // Under the engine lock: a stopped request whose source was not made
  // forgets its document.
  void ForgetUnpreparedDocument();
  // Under the engine lock: the playback loop sleeps until the next start.
  void WaitForNextStart();
  bool PrepareStream(const TSamplePattern* pattern, double rateRatio);
  // Reads one block into the block buffers: frames, 0 at the end, -1 on a
  // read error or when there is no source.
  int ReadBlock(const std::shared_ptr<TSampleCollector>& collector);
  void RebuildRangesIfNeeded(const TAudioObject* document, quint32 changedMarkerTypes, bool selectionChanged,
                             bool forced);
  bool FadesOn() const;
  void FadeOutIfOn();

  IPlaybackDevice& m_device;
  TPlaybackStream m_stream;
  TThreadEvent m_startEvent{false};
  TThreadEvent m_wakeEvent{true};
  TThreadEvent m_sourceReleased{true};
  TThreadEvent m_streamClosed{true};
  std::atomic<int> m_stopFlag{0};
  std::atomic<int> m_starting{0};
  std::atomic<int> m_streamOpenCount{0};
  std::atomic<bool> m_refuseStarts{false};
  std::atomic<bool> m_ending{false};
  std::atomic<int> m_positionFrozen{0};
  bool m_sourcePrepared = false;
  // The document of the prepared source, read without the engine lock.
  std::atomic<const TAudioObject*> m_playedDocument{nullptr};
  // The document of the request taken, until the engine let go of it; read
  // without the engine lock.
  std::atomic<const TAudioObject*> m_requestedDocument{nullptr};
  // The number of requests Start took, and the number that the latest stop
  // found taken. A stop is told without the engine lock, which a start holds
  // while it makes its source.
  std::atomic<quint64> m_takenRequests{0};
  std::atomic<quint64> m_stoppedRequests{0};
  bool m_streamPrepared = false;
  bool m_endReached = false;

  // The request in play.
  TPlaybackRequest m_request;
  // Written under the lock, read by GetPosition also when the lock is busy.
  std::atomic<EPlaybackSourceKind> m_kind{EPlaybackSourceKind::kAudioFile};
  QUuid m_documentId;
  bool m_wasPlaying = false;
  frame_t m_playFrom = -1;
  frame_t m_reference = -1;
  frame_t m_seekPosition = -1;
  int m_bufferCount = 4;
  int m_bufferSize = 16384;
  TSamplePattern m_sourcePattern;

  std::shared_ptr<TSampleCollector> m_collector;
  // The sources other than the collector, under the source lock.
  QRecursiveMutex m_sourceMutex;
  std::unique_ptr<IPlaybackBlockSource> m_decodedSource;
  IPlaybackBlockSource* m_cdTrackSource = nullptr;
  std::vector<std::vector<float>> m_blocks;
  std::vector<float*> m_blockPointers;
  double m_rateRatio = 1.0;
  std::atomic<frame_t> m_lastPosition{-1}; // read without the lock by GetPosition
  frame_t m_lastDevicePosition = 0;
  TPlaybackPositionMap m_positionMap{50};
  // The recording of the playback output, while the stream is open. The
  // output node writes without the engine lock, behind the gate: it only
  // tries to pass it, once a block, and does without the recording while it
  // is closed; whoever gives or takes the recording closes it, under the
  // engine's mutex.
  TRealtimeGate m_recordingGate;
  std::unique_ptr<TPlaybackRecording> m_recording;
};

// The CD track being played, as its task set it; none when none plays.
IPlaybackBlockSource* CurrentCdTrackSource();

// The process-wide engine; null before CreatePlaybackEngine and after
// shut-down. Any thread: the answer keeps the engine alive while it is held.
std::shared_ptr<TPlaybackEngine> GetPlaybackEngine();
// Creates the engine, which plays to the device, and the command thread
// once (the "Playback" setting). The device must outlive the engine.
void CreatePlaybackEngine(IPlaybackDevice& device);
// Starts the command thread and the playback thread, each once.
void StartPlaybackThreads();
// Deletes the command thread, ends the playback thread and lets go of the
// engine (shut-down); the engine goes with its last holder.
void EndPlaybackCommandThread();

// From any thread. On the main thread these go through the command thread
// with a 7000 ms time-out and a delay warning; elsewhere they run directly.
// StartPlayback answers the user's text when playback cannot start (a
// rendering that needs the device, no audio connection); a command the
// command thread did not take is a silent failure, which the engine's
// problem signal tells.
TStatus StartPlayback(const TPlaybackRequest& request);
bool StopPlayback();
bool MovePlaybackTo(frame_t position);
bool IsPlaybackRunning();
bool WaitForPlaybackRunning(int timeOutMs, int stepMs);
// The device's playback latency in frames; 4410 while there is no engine.
int GetPlaybackLatency();
// The sample bits of the device's playback connection, normalised; 16
// while there is no engine.
int GetPlaybackOutputBits();
// Logs, stores the time in PlaybackProblemTime and signals the problem.
void NotifyProblemMaybeDoReset();
// Milliseconds of the last playback problem; the streaming engine clears it.
std::atomic<qint64>& PlaybackProblemTime();
