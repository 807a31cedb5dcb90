#pragma once

// The playback engine's connection to the device's streaming engine: a ring
// of page-aligned device buffers that 32-bit float blocks are copied into
// (fading the start in, muting a lead-in, inserting or dropping frames on a
// requested correction) and handed on, the device's play position, and the
// drain or flush at the end. Writers take the outer lock, buffer
// bookkeeping the inner one, always in that order; the device callback
// never takes either, it works on buffers already handed on.

#include "engine/processing/IPlaybackDevice.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TSamplePattern.h"

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class IPlaybackDevice;
class TThreadEvent;

// Frames the device side asks playback to insert (positive, silence) or to
// drop (negative, source frames), and the running total of what was done.
std::atomic<qint32>& PlaybackFrameCorrection();
std::atomic<qint32>& PlaybackFrameCorrectionTotal();
// A nudge of the running playback by frames (forwards when positive): the
// stream drops that many source frames, or plays that many silent ones,
// as it goes on; the reported position follows. Any thread.
void NudgePlaybackStream(frame_t frames);
// What the last open published: the playback latency in frames and the
// device rate.
std::atomic<qint32>& PublishedPlaybackLatency();
std::atomic<qint32>& PublishedDeviceSampleRate();

// The buffer whose size the device could not take: a playback buffer or a
// playback node of the queue road asks for a stop and a new start; a record
// buffer asks for every stream to stop.
enum class EBufferSizeMismatch
{
  kPlayback,
  kRecord,
  kQueueRoad,
};
// Called on the real-time thread: only sets the flag.
void ReportBufferSizeMismatch(EBufferSizeMismatch buffer);
// The application's idle handler reads and clears them.
std::atomic<qint32>& StopThenPlayAgainRequested();
std::atomic<qint32>& StopAllStreamingRequested();

// The user's text of a start the device's preparation refused (the rate
// is that of the refused one); empty when it was ready.
QString AudioStartProblemText(EStreamsPrepared answer, int sampleRate = 0);
QString PlaybackDidNotStartText();
// Why neither playback nor recording starts while a rendering with a
// plug-in using a KEDU input runs.
QString RenderingWithKeduInputText();

// What the stream asks of its engine: whether it is stopping, the event that
// ends waits, and where a drain found the end.
struct TPlaybackStreamOwner
{
  std::function<bool()> isStopping;
  TThreadEvent* wakeEvent = nullptr;
  std::function<void(frame_t)> markEndReached;
};

class TPlaybackStream
{
public:
  // The device must outlive the stream.
  TPlaybackStream(IPlaybackDevice& device, TPlaybackStreamOwner owner);
  ~TPlaybackStream();
  TPlaybackStream(const TPlaybackStream&) = delete;
  TPlaybackStream& operator=(const TPlaybackStream&) = delete;

  // Prepares and starts the device side for pattern; false when the buffers
  // cannot be allocated. A device refusal throws the user's text (empty when
  // quiet or for invalid connections). optionByte bit 0 forces the fade-in.
  bool Open(const TSamplePattern& pattern, int bufferCount, int bufferSize, int optionByte, int leadInFrames,
            bool preview, bool quiet);
  // Copies frames of the float channels (changed in place by the lead-in
  // and the fade-in) into device buffers. False when not open, stopping, or
  // no device buffer came free. Playback thread or audio-queue thread.
  bool Write(float* const* channels, int channelCount, int frames);
  // Plays out what is queued; true when the playback ended by itself (the
  // end is then reported at endPosition, or at the frames queued for -1).
  bool Drain(frame_t endPosition);
  // Drops everything queued and fades in again; restart starts the device's
  // playback side again for the frames that follow.
  void Flush(bool restart, bool skipMeterReset);
  void Close();

  bool IsOpen() const { return m_open.load(); }
  // -1 when closed, 0 before anything was queued, else the frames played,
  // never more than were queued, aligned with the source across
  // corrections. Any thread.
  frame_t GetDevicePosition();
  // Sets fed: buffers are held back until every device buffer is filled once.
  // Any thread: a writer may already be queueing once the stream is open.
  void SetFed();
  void SetMetersOn(bool on) { m_metersOn = on; }
  const TSamplePattern& GetPattern() const { return m_pattern; }
  int GetFramesPerBuffer() const { return m_framesPerBuffer; }
  int GetBufferCount() const { return m_bufferCount; }
  int GetBufferSize() const { return m_bufferSize; }
  bool IsFinishing() const { return m_finishing.load(); }
  // A state change of the stream that the owner of the playback queue is to
  // hear of; 0 for none. The queue's output node passes it on and clears
  // it, except while the stream drains or closes. Any thread.
  void SetStatusWord(qint32 word) { m_statusWord.store(word); }
  qint32 GetStatusWord() const { return m_statusWord.load(); }
  void ClearStatusWord() { m_statusWord.store(0); }

private:
  struct TDeviceBuffer
  {
    float* data = nullptr;
    int bytes = 0;
    // The generation the buffer was queued in; 0 while free. The streaming
    // engine clears it when it has played the buffer.
    std::atomic<qint32> generation{0};
  };

  void RestartFadeIn(bool forced);
  void ApplyLeadInAndFadeIn(float* const* channels, int channelCount, int frames);
  int TakeFreeBuffer();
  // Under the outer lock. False when a buffer could not be handed on.
  bool QueueCurrentBuffer();
  bool SendWaitingBuffers();
  void StopStreaming(bool restart);
  void WaitUntilNotStreaming(int polls);
  void ReleaseBuffers();

  IPlaybackDevice& m_device;
  TPlaybackStreamOwner m_owner;
  QRecursiveMutex m_outerLock;
  QRecursiveMutex m_innerLock;
  std::atomic<bool> m_open{false};
  bool m_fed = false;
  std::atomic<bool> m_finishing{false}; // draining or closing
  std::atomic<qint32> m_statusWord{0};
  std::atomic<qint32> m_flushing{0};
  TSamplePattern m_pattern;
  bool m_mono = false;
  int m_bufferCount = 0;
  int m_bufferSize = 0;
  int m_framesPerBuffer = 0;
  void* m_block = nullptr;
  std::unique_ptr<TDeviceBuffer[]> m_buffers;
  std::vector<int> m_waiting;
  int m_current = -1;
  int m_currentFill = 0;
  qint32 m_generation = 1;
  std::atomic<qint64> m_queuedFrames{0};
  int m_leadIn = 0;
  qint32 m_fadePending = 0;
  float m_fadeGain = 0;
  int m_fadeRemaining = 0;
  float m_fadeStep = 0;
  int m_optionByte = 0;
  bool m_metersOn = true;
  static constexpr int kMaxMeteredChannels = 64;
  const float* m_meterChannels[kMaxMeteredChannels] = {};
  bool m_lastAnswer = true; // of the last write
};
