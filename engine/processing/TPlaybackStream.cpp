/*
 * Cuts float blocks of any length into device buffers of one fixed size and hands them to the
 * playback device. Open allocates the buffers, Write fills them, and full ones go through a
 * waiting list to the device; Drain plays out the rest, Flush drops it and Close frees everything.
 * A buffer whose generation is 0 is free, any other value marks it as taken. Where both locks are
 * held, the outer one is taken first. Frame corrections, latency, rate and stop requests are
 * process-wide atomics.
 */
#include "engine/processing/TPlaybackStream.h"

#include "engine/processing/IPlaybackDevice.h"
#include "engine/processing/PlaybackHooks.h"
#include "foundation/core/FastMemory.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TThreadEvent.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <limits>

namespace {

constexpr qint32 kDeviceFloatFormat = 0x40111;
// Close and flush poll the device side this often, 10 ms apart.
constexpr int kStopPolls = 101;

void Sleep10()
{
  QThread::msleep(10);
}

} // namespace

// Frames still to be corrected: negative drops source frames, positive inserts silence. Write
// works it off towards 0.
std::atomic<qint32>& PlaybackFrameCorrection()
{
  static std::atomic<qint32> value{0};
  return value;
}

// What Write has already corrected, silence counted as plus and dropped frames as minus.
// GetDevicePosition subtracts it to get back to source frames.
std::atomic<qint32>& PlaybackFrameCorrectionTotal()
{
  static std::atomic<qint32> value{0};
  return value;
}

// Positive frames skip ahead: 100 makes the correction -100, Write drops 100 source frames, and
// the position reads 100 higher. The clamp is symmetric so that the value fits 32 bits with either
// sign.
void NudgePlaybackStream(frame_t frames)
{
  const qint64 limit = std::numeric_limits<qint32>::max();
  PlaybackFrameCorrection().fetch_sub(qint32(std::clamp<qint64>(frames, -limit, limit)));
}

std::atomic<qint32>& PublishedPlaybackLatency()
{
  static std::atomic<qint32> value{0};
  return value;
}

std::atomic<qint32>& PublishedDeviceSampleRate()
{
  static std::atomic<qint32> value{44100};
  return value;
}

std::atomic<qint32>& StopThenPlayAgainRequested()
{
  static std::atomic<qint32> value{0};
  return value;
}

std::atomic<qint32>& StopAllStreamingRequested()
{
  static std::atomic<qint32> value{0};
  return value;
}

// Only raises a flag; whoever runs the playback has to poll it. Open clears both flags, so a
// report made before an open is lost.
void ReportBufferSizeMismatch(EBufferSizeMismatch buffer)
{
  if (buffer == EBufferSizeMismatch::kRecord)
    StopAllStreamingRequested().store(1);
  else
    StopThenPlayAgainRequested().store(1);
}

QString RenderingWithKeduInputText()
{
  return QCoreApplication::translate(
      "Audio",
      "Playback and recording cannot start while a file is being rendered with a plug-in using an KEDU "
      "input.");
}

QString AudioStartProblemText(EStreamsPrepared answer, int sampleRate)
{
  switch (answer) {
  case EStreamsPrepared::kRateRefused:
    return QCoreApplication::translate(
               "Audio",
               "The audio card output could not be set to this sample rate: %1 Hz\nEither the device does "
               "not support this sample rate, or it is in slave-mode and its sample rate cannot be "
               "changed by $APP_NAME$.")
        .arg(sampleRate);
  case EStreamsPrepared::kNoConnection:
    return QCoreApplication::translate(
        "Audio", "The QBX audio connections are not valid. Check the <b>QBX Audio Connections</b> dialog.");
  case EStreamsPrepared::kResetWhileRecording:
    return QCoreApplication::translate("Audio",
                                       "This file can't be played without resetting the audio device. "
                                       "Please stop recording or monitoring, or wait to play this file.");
  case EStreamsPrepared::kReady:
    break;
  }
  return QString();
}

QString PlaybackDidNotStartText()
{
  return QCoreApplication::translate(
      "Audio",
      "Playback did not start successfully. This may be because:\n\n- Your audio device does not support "
      "the output sample rate or number of channels.\n\n- The input of your audio device is used (e.g. "
      "for recording), and the input settings are not compatible with the output settings.\n\n- Another "
      "application already uses the audio output device.");
}

// The owner's callbacks and its wake event may be empty; each use in this class tests them first.
TPlaybackStream::TPlaybackStream(IPlaybackDevice& device, TPlaybackStreamOwner owner)
    : m_device(device), m_owner(std::move(owner))
{
}

TPlaybackStream::~TPlaybackStream()
{
  Close();
}

// The fade lasts a hundredth of a second: at 44100 Hz it takes 441 frames, and the gain rises from
// 0 by 1/441 a frame. It reads the rate from m_pattern, so Open has to set that first. The minimum
// of 1 keeps the division valid at very low rates.
void TPlaybackStream::RestartFadeIn(bool forced)
{
  m_fadePending = (m_device.GetFadeOption() || forced) ? -1 : 0;
  m_fadeGain = 0;
  m_fadeRemaining = std::max(1, m_pattern.GetSampleRate() / 100);
  m_fadeStep = 1.0f / float(m_fadeRemaining);
}

bool TPlaybackStream::Open(const TSamplePattern& pattern, int bufferCount, int bufferSize, int optionByte,
                           int leadInFrames, bool preview, bool quiet)
{
  Close();
  QMutexLocker outer(&m_outerLock);
  QMutexLocker inner(&m_innerLock);
  m_pattern = pattern;
  m_mono = pattern.GetChannelCount() == 1;
  // The device gets two channels for a mono source; Write fills both from the one channel by its
  // modulo.
  if (m_mono)
    m_pattern.ChannelSet().SetChannelCount(2, -1, 0);
  PlaybackFrameCorrection().store(0);
  PlaybackFrameCorrectionTotal().store(0);
  StopThenPlayAgainRequested().store(0);
  StopAllStreamingRequested().store(0);
  m_bufferSize = (std::max(bufferSize, 8) + 7) / 8 * 8;
  m_bufferCount = std::max(bufferCount, 1);
  m_current = -1;
  m_currentFill = 0;
  m_finishing = false;
  m_queuedFrames.store(0);
  m_waiting.clear();
  // Counting starts at 1 because 0 marks a free buffer.
  m_generation = 1;
  m_fed = false;
  m_leadIn = std::max(leadInFrames, 0);
  m_metersOn = true;
  m_optionByte = optionByte;
  // Bit 0 of the option byte forces the fade-in of the start; after a
  // flush any set bit does.
  RestartFadeIn((optionByte & 1) != 0);
  m_flushing.store(0);

  qint32 bytesPerChannelBuffer = 0;
  // Nothing is allocated yet and m_open is still false, so a refusal here leaves nothing to undo.
  const EStreamsPrepared answer = m_device.PrepareDeviceStreams(m_pattern.GetSampleRate(), m_bufferCount,
                                                                preview, &bytesPerChannelBuffer);
  if (answer != EStreamsPrepared::kReady) {
    // A missing connection is the connection dialog's warning, not a text.
    QString text;
    if (answer == EStreamsPrepared::kNoConnection)
      m_device.PostAudioConnectionConfigWarning();
    else if (!quiet)
      text = AudioStartProblemText(answer, m_pattern.GetSampleRate());
    qCInfo(LogAudioStreaming()) << "playback preparation answered" << int(answer);
    TExceptionThrower::SetAndThrow(quiet ? QString() : text);
  }

  // The device takes 32-bit float channel planes.
  m_pattern.SetFormatCode(kDeviceFloatFormat);
  const int channels = m_pattern.GetChannelCount();
  // The device names the size in bytes of one channel, 4 bytes a sample: 4096 bytes make 1024
  // frames, and a two-channel buffer then takes 8192 bytes.
  m_framesPerBuffer = std::max(bytesPerChannelBuffer / 4, 1);
  const int bufferBytes = m_framesPerBuffer * 4 * channels;
  // One block holds all buffers, each with its channels one after another. With 1024 frames and
  // two channels, channel 1 starts 1024 floats into a buffer and the next buffer 2048 floats on.
  m_block = AllocPageAlignedMemory(size_t(bufferBytes) * size_t(m_bufferCount));
  if (!m_block)
    return false;
  m_buffers = std::make_unique<TDeviceBuffer[]>(size_t(m_bufferCount));
  for (int i = 0; i < m_bufferCount; ++i) {
    m_buffers[i].data =
        static_cast<float*>(m_block) + size_t(i) * size_t(m_framesPerBuffer) * size_t(channels);
    m_buffers[i].bytes = bufferBytes;
  }
  m_waiting.reserve(size_t(m_bufferCount));

  // The buffers have to be released here: m_open is still false, so Close would return early and
  // leave them allocated.
  if (!m_device.StartStreams(false, true)) {
    ReleaseBuffers();
    TExceptionThrower::SetAndThrow(quiet ? QString() : PlaybackDidNotStartText());
  }
  // One buffer more than the queue holds: 4 buffers of 1024 frames publish 5120.
  PublishedPlaybackLatency().store((m_bufferCount + 1) * m_framesPerBuffer);
  PublishedDeviceSampleRate().store(m_pattern.GetSampleRate());
  m_open.store(true);
  if (m_metersOn)
    g_playbackMeters->SetPlaybackFormat(m_pattern);
  return true;
}

// Works in place on the caller's block. The lead-in silences frames instead of inserting any, and
// the fade starts behind it. With a lead-in of 300, a block of 512 and a fade of 441 frames,
// frames 0 to 299 become zero, the next 212 are faded and the other 229 follow in the next block.
// Both counters carry over between calls.
void TPlaybackStream::ApplyLeadInAndFadeIn(float* const* channels, int channelCount, int frames)
{
  int first = 0;
  if (m_leadIn > 0) {
    const int n = std::min(m_leadIn, frames);
    for (int c = 0; c < channelCount; ++c)
      FastZeroEx(channels[c], n);
    m_leadIn -= n;
    first = n;
  }
  if (m_fadePending != 0 && first < frames) {
    const int n = std::min(m_fadeRemaining, frames - first);
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < channelCount; ++c)
        channels[c][first + i] *= m_fadeGain;
      m_fadeGain += m_fadeStep;
    }
    m_fadeRemaining -= n;
    if (m_fadeRemaining <= 0)
      m_fadePending = 0;
  }
}

// Answers -1 when every buffer is taken. The caller holds the inner lock.
int TPlaybackStream::TakeFreeBuffer()
{
  for (int i = 0; i < m_bufferCount; ++i)
    if (m_buffers[i].generation.load() == 0)
      return i;
  return -1;
}

bool TPlaybackStream::Write(float* const* channels, int channelCount, int frames)
{
  // Waits before taking the outer lock: Flush needs that lock before it can clear the flag, so
  // waiting under it would never end.
  while (m_flushing.load())
    Sleep10();
  bool answer = true;
  qint32 generation = 0;
  {
    QMutexLocker outer(&m_outerLock);
    // The channel count is a divisor further down, so 0 has to be turned away here.
    if (!m_open.load() || (m_owner.isStopping && m_owner.isStopping()) || channelCount <= 0)
      return false;
    generation = m_generation;
    ApplyLeadInAndFadeIn(channels, channelCount, frames);

    const int deviceChannels = m_pattern.GetChannelCount();
    std::atomic<qint32>& correction = PlaybackFrameCorrection();
    std::atomic<qint32>& total = PlaybackFrameCorrectionTotal();
    int offset = 0;
    while (offset < frames) {
      // No waiting happens here; QueueCurrentBuffer has already waited for a free buffer after the
      // last one went out, so finding none is a failure.
      if (m_current < 0) {
        QMutexLocker inner(&m_innerLock);
        m_current = TakeFreeBuffer();
        m_currentFill = 0;
        if (m_current < 0) {
          answer = false;
          break;
        }
      }
      float* data = m_buffers[m_current].data;
      const int room = m_framesPerBuffer - m_currentFill;
      const qint32 pending = correction.load();
      // Skips source frames without filling the buffer. A correction of -700 drops a whole block
      // of 512, leaving -188, and the next block loses its first 188 frames.
      if (pending < 0) {
        const int dropped = std::min(-pending, frames - offset);
        correction.fetch_add(dropped);
        total.fetch_sub(dropped);
        offset += dropped;
        continue;
      }
      int n;
      // Inserted silence fills the buffer but does not advance offset, so no source frame is lost.
      if (pending > 0) {
        n = std::min(pending, room);
        for (int c = 0; c < deviceChannels; ++c)
          FastZeroEx(data + size_t(c) * m_framesPerBuffer + m_currentFill, n);
        correction.fetch_sub(n);
        total.fetch_add(n);
      } else {
        n = std::min(room, frames - offset);
        for (int c = 0; c < deviceChannels; ++c)
          FastCopyEx(data + size_t(c) * m_framesPerBuffer + m_currentFill,
                     channels[c % channelCount] + offset, n);
        if (m_metersOn && g_playbackMeters->GetMode() == 1) {
          const int metered = std::min(channelCount, kMaxMeteredChannels);
          for (int c = 0; c < metered; ++c)
            m_meterChannels[c] = channels[c] + offset;
          // Takes off the correction total as GetDevicePosition does, so that metered and played
          // positions count the same frames.
          const qint64 position = m_queuedFrames.load() + m_currentFill - total.load();
          g_playbackMeters->PushPlaybackSamples(m_meterChannels, metered, n, position);
        }
        offset += n;
      }
      m_currentFill += n;
      if (m_currentFill == m_framesPerBuffer && !QueueCurrentBuffer()) {
        answer = false;
        break;
      }
    }
    m_lastAnswer = answer;
  }
  // A flush under way has to finish first, so that its new generation is visible to the comparison
  // below.
  while (m_flushing.load())
    Sleep10();
  if (!answer) {
    // A move of the playback flushes the stream and stops the device while
    // this block may wait for a free buffer; the wait then fails, but the
    // block only belonged to the generation the flush dropped. The stream
    // goes on: only a stop or a closed stream ends the playback.
    QMutexLocker outer(&m_outerLock);
    if (m_open.load() && m_generation != generation && !(m_owner.isStopping && m_owner.isStopping()))
      answer = m_lastAnswer = true;
  }
  return answer;
}

// Hands over the full current buffer, then waits until the device has a free one. The inner lock
// is let go before both steps: SendWaitingBuffers takes it itself, and GetDevicePosition must not
// be held up by the wait.
bool TPlaybackStream::QueueCurrentBuffer()
{
  {
    QMutexLocker inner(&m_innerLock);
    TDeviceBuffer& buffer = m_buffers[m_current];
    buffer.generation.store(m_generation);
    m_waiting.push_back(m_current);
    m_current = -1;
    m_currentFill = 0;
    m_finishing = false;
    // Prefill: the device starts only once every buffer waits.
    if (m_fed && int(m_waiting.size()) < m_bufferCount)
      return true;
    m_fed = false;
  }
  if (!SendWaitingBuffers())
    return false;
  return m_device.WaitForFreeAudioPlaybackBuffer();
}

// Passes the waiting buffers on in the order they were filled. On an early false return the list
// stays as it is.
bool TPlaybackStream::SendWaitingBuffers()
{
  // A stop flushed the device side meanwhile: nothing more goes to it.
  if (m_owner.isStopping && m_owner.isStopping())
    return false;
  // A flush stopped the device's playback side; the frames that follow it
  // start it again.
  if (!m_waiting.empty() && !m_device.IsPlaybackStreaming() && !m_device.StartStreams(false, true))
    return false;
  QMutexLocker inner(&m_innerLock);
  bool sent = true;
  // A refused buffer does not stop the loop, but only accepted ones count into m_queuedFrames,
  // which limits the position reported.
  for (int index : m_waiting) {
    TDeviceBuffer& buffer = m_buffers[index];
    if (m_device.QueuePlaybackBuffer(buffer.data, &buffer.generation, m_pattern.GetChannelCount(),
                                     m_framesPerBuffer))
      m_queuedFrames.fetch_add(m_framesPerBuffer);
    else
      sent = false;
  }
  m_waiting.clear();
  return sent;
}

// Sends out what is left, waits for it to play and closes the stream. False means the stream was
// not open or a stop request cut it short.
bool TPlaybackStream::Drain(frame_t endPosition)
{
  {
    QMutexLocker outer(&m_outerLock);
    if (!m_open.load())
      return false;
    // A source too short to fill every buffer would otherwise stay in the prefill and never be
    // heard.
    m_fed = false;
    if (m_current < 0) {
      SendWaitingBuffers();
    } else {
      // The device takes whole buffers only, so the unfilled rest is padded with silence.
      float* data = m_buffers[m_current].data;
      const int rest = m_framesPerBuffer - m_currentFill;
      for (int c = 0; c < m_pattern.GetChannelCount(); ++c)
        FastZeroEx(data + size_t(c) * m_framesPerBuffer + m_currentFill, rest);
      m_currentFill = m_framesPerBuffer;
      QueueCurrentBuffer();
    }
    m_device.EndPlaybackQueue();
    // Set after the last buffer is queued, because QueueCurrentBuffer clears it.
    m_finishing = true;
    if (m_metersOn && g_playbackMeters->GetMode() == 1)
      g_playbackMeters->EndPlaybackSamples();
  }
  auto stopping = [this] { return m_owner.isStopping && m_owner.isStopping(); };
  // What is queued plays out; a stop request or the wake event ends the wait.
  while (m_device.IsPlaybackStreaming() && m_device.GetQueuedPlaybackBufferCount() > 0 && !stopping()) {
    if (!m_owner.wakeEvent)
      QThread::msleep(20);
    else if (m_owner.wakeEvent->Wait(20))
      break;
  }
  const bool endedByItself = !stopping();
  // Has to come before Close, which resets the queued frames that stand in for a negative end
  // position.
  if (endedByItself && m_owner.markEndReached)
    m_owner.markEndReached(endPosition >= 0 ? endPosition : frame_t(m_queuedFrames.load()));
  Close();
  return endedByItself;
}

void TPlaybackStream::StopStreaming(bool restart)
{
  m_device.FlushPlaybackQueue(restart);
  m_device.StopStreams(false, true);
}

// Gives up without an error: 101 polls are about one second, so a device that never stops cannot
// hang Close or Flush.
void TPlaybackStream::WaitUntilNotStreaming(int polls)
{
  for (int i = 0; i < polls && m_device.IsPlaybackStreaming(); ++i)
    Sleep10();
}

// Drops everything not yet played but keeps the stream open for the next Write. The device is
// stopped before the locks are taken, because a Write may hold the outer lock while it waits for a
// buffer, and stopping ends that wait. The fade starts again, the lead-in does not.
void TPlaybackStream::Flush(bool restart, bool skipMeterReset)
{
  m_flushing.store(1);
  if (m_open.load() && m_queuedFrames.load() > 0) {
    StopStreaming(restart);
    WaitUntilNotStreaming(kStopPolls);
  } else if (m_device.IsInUse()) {
    StopStreaming(restart);
  }
  {
    QMutexLocker outer(&m_outerLock);
    QMutexLocker inner(&m_innerLock);
    RestartFadeIn(m_optionByte != 0);
    m_queuedFrames.store(0);
    if (m_buffers) {
      // What was filled or waits belongs to the old generation.
      if (m_current >= 0)
        m_buffers[m_current].generation.store(0);
      for (int index : m_waiting)
        m_buffers[index].generation.store(0);
    }
    m_waiting.clear();
    m_current = -1;
    m_currentFill = 0;
    // Tells a Write that was interrupted that its block was dropped by a flush and the playback
    // goes on.
    ++m_generation;
  }
  m_flushing.store(0);
  if (m_metersOn && !skipMeterReset)
    g_playbackMeters->ResetMeters();
}

// Does nothing on a stream that is not open, so Open, Drain and the destructor can call it freely.
void TPlaybackStream::Close()
{
  if (!m_open.load())
    return;
  {
    bool stopped = false;
    QMutexLocker outer(&m_outerLock);
    {
      QMutexLocker inner(&m_innerLock);
      m_current = -1;
      // Ends the wait of a Drain that is still playing out.
      if (m_owner.wakeEvent)
        m_owner.wakeEvent->Set();
      m_finishing = true;
      // Remembered because the count is zeroed below, while the wait for the device comes after
      // the inner lock is released.
      stopped = m_queuedFrames.load() > 0;
      if (stopped) {
        StopStreaming(false);
        m_queuedFrames.store(0);
      }
    }
    if (stopped)
      WaitUntilNotStreaming(kStopPolls);
    m_device.StopStreams(false, true);
    m_open.store(false);
    // Still under the outer lock, which Write holds while it copies, so the memory cannot go away
    // in the middle of a block.
    ReleaseBuffers();
  }
}

// Arms the prefill for the buffers that follow. Open clears it, so the call belongs after Open,
// and it lasts for one prefill only.
void TPlaybackStream::SetFed()
{
  QMutexLocker inner(&m_innerLock);
  m_fed = true;
}

void TPlaybackStream::ReleaseBuffers()
{
  m_buffers.reset();
  FreePageAlignedMemory(m_block);
  m_block = nullptr;
  m_waiting.clear();
  m_current = -1;
}

// Answers -1 on a closed stream and 0 while nothing is queued, as right after a flush. With 4096
// frames queued, a device clock of 5000 and 100 source frames dropped, the clock is cut to 4096
// and the answer is 4196. Only the inner lock is taken, so a Write waiting for a buffer does not
// hold it up.
frame_t TPlaybackStream::GetDevicePosition()
{
  QMutexLocker inner(&m_innerLock);
  if (!m_open.load())
    return -1;
  if (m_queuedFrames.load() == 0)
    return 0;
  // The device's clock runs on with silence through an underrun and after
  // the last buffer of a drain until the drain notices; none of that was
  // played from the stream, so the position stops at the frames handed on.
  const qint64 played = std::clamp<qint64>(m_device.GetPlayedFrames(false), 0, m_queuedFrames.load());
  return played - PlaybackFrameCorrectionTotal().load();
}
