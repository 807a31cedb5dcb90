/*
 * Runs audio recording and input monitoring on a thread of its own. The main thread posts commands
 * as events and waits a bounded time for the answer, while filled device buffers reach the same
 * thread through a wake descriptor, so that commands and buffers are handled one after the other.
 * A buffer's frames are split into channels, metered, and then written to the output, or held in a
 * fifo during a pause or while a split waits for its next file. The mutex guards the output and
 * the level hints, which other threads read as well.
 */
#include "engine/devices/TRecorder.h"

#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/PortMaps.h"
#include "engine/devices/QuiloEngineState.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/TRecordFileOutput.h"
#include "engine/devices/TRecorderSignaler.h"
#include "engine/devices/TRecorderState.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/CustomEvents.h"
#include "foundation/core/TException.h"
#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/PlaybackAntagonists.h"
#include "framework/runtime/TAppNotices.h"
#include "framework/shell/AppLogging.h"
#include "model/audio/TChannelSet.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSocketNotifier>

#include <algorithm>
#include <cmath>

namespace {

// What the user is told of a recording whose file stopped taking frames:
// that the frames before are kept, and the file and cause when known.
TError IncompleteRecordingError(const TError& cause)
{
  TError error = cause;
  error.text = QCoreApplication::translate(
      "Audio", "The recording could not be written completely. What was recorded before the error is kept.");
  if (!cause.text.isEmpty())
    error.text += QStringLiteral("\n\n") + cause.text;
  return error;
}

constexpr qint32 kFloatFormat = 0x40111;
// The file format in which DAT start ids are looked for.
constexpr qint32 kDatIdFormat = 0x20605;

template <typename Payload> class TRecorderEvent : public QEvent
{
public:
  // customEvent casts back to this template by the event type alone, so a type has to be posted
  // with its own Payload: TStartCommand for StartType, TPause for PauseType.
  TRecorderEvent(QEvent::Type type, Payload payload) : QEvent(type), m_payload(std::move(payload)) {}
  Payload m_payload;
};

// The static is registered on the first call and keeps its value from then on, so the posting and
// the handling thread compare the same number.
QEvent::Type StartType()
{
  static const QEvent::Type type = RegisterNewCustomEventType("TStartRecordEvent");
  return type;
}
QEvent::Type StopType()
{
  static const QEvent::Type type = RegisterNewCustomEventType("TStopRecordEvent");
  return type;
}
QEvent::Type PauseType()
{
  static const QEvent::Type type = RegisterNewCustomEventType("TPauseRecordEvent");
  return type;
}
QEvent::Type SecureLockType()
{
  static const QEvent::Type type = RegisterNewCustomEventType("EvSecureLock");
  return type;
}
void PostToDialog(QObject* dialog, const char* name)
{
  if (dialog)
    QCoreApplication::postEvent(dialog, new QEvent(RegisterNewCustomEventType(name)));
}

struct TPause
{
  bool paused;
  int preRecordMs;
};

QString CannotOpenText()
{
  return QCoreApplication::translate(
      "Audio",
      "Cannot open Wave device for recording. Are you sure your audio device supports the currently "
      "specified sample rate and/or bit resolution?\nCheck also if the input of the audio device is in "
      "slave or auto-sync mode.");
}

} // namespace

IRecordOutput::~IRecordOutput()
{
  if (!m_recordedName.isEmpty())
    ClearRecordedFileName(m_recordedName);
}

QEvent::Type TRecorder::EventTypeDatId()
{
  static const QEvent::Type type = RegisterNewCustomEventType("TDatIdEvent");
  return type;
}

// Enough blocks for about 5 seconds of recording or a quarter second of monitoring, and at least
// 4. With blockBytes 0 and 2 channels a block is 16384 bytes, or 2048 frames of 4-byte samples; at
// 44100 Hz that gives 220500 / 2048 = 107 blocks for recording and 11025 / 2048 = 5 for
// monitoring.
int TRecorder::BlockCount(int blockBytes, int channels, int rate, bool monitorOnly)
{
  const int bytes = blockBytes > 0 ? blockBytes : channels * 8192;
  const int frames = std::max(1, bytes / (std::max(channels, 1) * 4));
  return std::max(4, (monitorOnly ? rate / 4 : rate * 5) / frames);
}

TRecorder::TRecorder(TRecordOutputFactory outputs, TRecorderBounds bounds)
    : TThread(QStringLiteral("TRecorder")), m_outputs(std::move(outputs)), m_bounds(bounds)
{
  // The event types are registered here, on the creating thread, before the
  // recording thread needs them; their values are asked for again there.
  (void)StartType(), (void)StopType(), (void)PauseType(), (void)SecureLockType(), (void)EventTypeDatId();
  (void)QEventWAVEHDR::EventType();
  moveToThread(this);
  SetRole(EThreadRole::kRecorder);
  SetupAndRun(QThread::HighestPriority);
  if (!m_loopEntered.Wait(m_bounds.commandMs))
    qCWarning(LogRecording()) << "the recorder thread did not start its event loop in time";
}

TRecorder::~TRecorder()
{
  if (RecordingActive().load())
    ForceStop();
  // A thread parked in a secure lock does not get to its quit, so it is released first; wait then
  // returns once the loop has ended.
  m_releaseEvent.Set();
  quit();
  wait();
}

uint TRecorder::MainLoop()
{
  // The device callback wakes the thread through the descriptor when it
  // has filled record buffers; they come here without a posted event.
  QSocketNotifier recorded(RecordedBuffersWakeDescriptor(), QSocketNotifier::Read);
  // The wake is cleared before the delivery: a buffer filled while the others are handed over then
  // wakes the thread again. Clearing it afterwards could swallow that wake.
  QObject::connect(&recorded, &QSocketNotifier::activated, this, [this] {
    ClearRecordedBuffersWake();
    ::DeliverRecordedBuffers(this);
  });
  QCoreApplication::postEvent(this, new QEvent(EvLoopEntered()));
  return uint(exec());
}

// --- Commands (main thread) ----------------------------------------------------

bool TRecorder::PostAndWait(QEvent* event)
{
  m_commandDone.Reset();
  QCoreApplication::postEvent(this, event);
  if (m_commandDone.Wait(m_bounds.commandMs))
    return true;
  qCCritical(LogRecording()) << "the recorder did not answer a command in time; recording stops";
  ForceStop();
  return false;
}

// Runs on the calling thread while the recorder thread may be stuck, so it leaves the blocks and
// the output alone. With RecordingActive false, OnRecordedBuffer ignores buffers that still come,
// and a later StopInternal hands out the output that was left in place.
void TRecorder::ForceStop()
{
  ::StopStreams(true, false);
  RecordingActive().store(false);
  MonitorOnlySession().store(false);
}

TStatus TRecorder::PostStart(bool stopPlayback, const TStartCommand& command)
{
  // Without a device nothing starts, as the record dialog has always taken
  // it: its monitoring state shows that nothing runs.
  if (!EnsureAudioDevice())
    return TError{};
  // Playback at another rate cannot go on beside the recording: with streaming at 44100 Hz and a
  // format of 48000 Hz it is stopped even when the caller did not ask for it.
  if (stopPlayback || (QuiloEngineState().configurationAppliedOnce &&
                       command.format.GetSamplePattern(2).GetSampleRate() != GetStreamingSampleRate()))
    StopPlayback();
  if (ExistPlaybackAntagonistTask())
    return TError{RenderingWithKeduInputText()};
  // A command not handled in time stopped the recording by force.
  if (!PostAndWait(new TRecorderEvent<TStartCommand>(StartType(), command)))
    return TError{};
  // Success means that the recorder thread has handled the command. A start that failed there is
  // told through TRecorderSignaler, not through this status.
  return {};
}

TStatus TRecorder::StartRecording(bool stopPlayback, qint64 splitLength, const QString& fileName,
                                  const TAudioFileFormatConfig& format, quint64 channelMask,
                                  bool datIdDetection, bool monitoring, bool mixPlaybackIntoMonitor)
{
  AssertThreadRole(EThreadRole::kMain);
  TStartCommand command;
  command.splitLength = splitLength;
  command.fileName = fileName;
  command.format = format;
  command.channelMask = channelMask;
  command.datIdDetection = datIdDetection;
  command.monitoring = monitoring;
  command.mix = mixPlaybackIntoMonitor;
  return PostStart(stopPlayback, command);
}

TStatus TRecorder::StartMonitoring(bool stopPlayback, const TSamplePattern& pattern, quint64 channelMask,
                                   bool mixPlaybackIntoMonitor)
{
  AssertThreadRole(EThreadRole::kMain);
  TStartCommand command;
  command.format = TAudioFileFormatConfig(pattern, false);
  command.channelMask = channelMask;
  command.monitorOnly = true;
  command.monitoring = true;
  command.mix = mixPlaybackIntoMonitor;
  return PostStart(stopPlayback, command);
}

std::unique_ptr<IRecordOutput> TRecorder::Stop()
{
  if (!IsAudioDeviceEnsured())
    return nullptr;
  // Shared between this call and the event: if the wait times out, the event still has a place to
  // put the output when it is handled later, and the output goes with the last holder.
  auto result = std::make_shared<std::unique_ptr<IRecordOutput>>();
  if (!PostAndWait(new TRecorderEvent<std::shared_ptr<std::unique_ptr<IRecordOutput>>>(StopType(), result)))
    return nullptr;
  return std::move(*result);
}

qint64 TRecorder::Pause(bool paused, int preRecordMs)
{
  PostAndWait(new TRecorderEvent<TPause>(PauseType(), {paused, preRecordMs}));
  return m_pauseResult;
}

bool TRecorder::SecureLock()
{
  return PostAndWait(new QEvent(SecureLockType()));
}

void TRecorder::SecureUnlock()
{
  m_releaseEvent.Set();
}

std::unique_ptr<IRecordOutput> TRecorder::CreateOutput(const QString& fileName)
{
  TSamplePattern pattern = m_recordPattern;
  pattern.SetFormatCode(kFloatFormat);
  pattern.SetInterleaved(false);
  std::unique_ptr<IRecordOutput> output =
      m_outputs ? m_outputs(fileName, m_format, pattern)
                : std::make_unique<TRecordFileOutput>(TFileName(fileName), m_format, pattern);
  if (output) {
    output->m_recordedName = fileName;
    SetRecordedFileName(fileName);
  }
  return output;
}

std::unique_ptr<IRecordOutput> TRecorder::SwapOutput(std::unique_ptr<IRecordOutput> output)
{
  QMutexLocker lock(GetMutex());
  std::swap(output, m_output);
  // The recorder thread starts the new file's count (and puts the frames
  // held at the seam into it) before its next frames.
  m_outputSwapped = true;
  return output;
}

qint64 TRecorder::GetWrittenFrames()
{
  QMutexLocker lock(GetMutex());
  return m_output ? m_output->GetWrittenFrames() : 0;
}

bool TRecorder::PopLevelHint(TLevelHint* hint)
{
  QMutexLocker lock(GetMutex());
  if (m_hintCount == 0)
    return false;
  // m_hintWrite is the next slot to fill, so the oldest hint lies m_hintCount slots behind it;
  // adding kLevelHints keeps the dividend from going negative. With the write index at 1 and 3
  // hints waiting, this is slot kLevelHints - 2.
  const int oldest = (m_hintWrite - m_hintCount + kLevelHints) % kLevelHints;
  *hint = m_hints[oldest];
  --m_hintCount;
  return true;
}

// --- The recorder thread -----------------------------------------------------------

void TRecorder::customEvent(QEvent* event)
{
  const QEvent::Type type = event->type();
  if (type == EvLoopEntered()) {
    m_loopEntered.Set();
  } else if (type == QEventWAVEHDR::EventType()) {
    OnRecordedBuffer(static_cast<QEventWAVEHDR*>(event)->m_header);
  } else if (type == StartType()) {
    StartInternal(static_cast<TRecorderEvent<TStartCommand>*>(event)->m_payload);
    // The waiting caller is released before the signal goes out, so a slot that needs the main
    // thread does not meet it still blocked on this command.
    m_commandDone.Set();
    emit SignalRecording(RecordingActive().load() && !m_monitorOnly.load());
  } else if (type == StopType()) {
    *static_cast<TRecorderEvent<std::shared_ptr<std::unique_ptr<IRecordOutput>>>*>(event)->m_payload =
        StopInternal();
    m_commandDone.Set();
    emit SignalRecording(RecordingActive().load() && !m_monitorOnly.load());
  } else if (type == PauseType()) {
    const TPause pause = static_cast<TRecorderEvent<TPause>*>(event)->m_payload;
    const qint64 n = SetPaused(pause.paused, pause.preRecordMs);
    // On resume n is the number of held frames just written. They were already counted as they
    // came in, so with playback running at the start the result is where they begin: 48000
    // recorded less 12000 held gives 36000. Without playback it is relative to the present,
    // -12000.
    m_pauseResult = m_playbackRunningAtStart ? m_recordedFrames.load() - n : -n;
    m_commandDone.Set();
    emit SignalPausing(pause.paused);
  } else if (type == SecureLockType()) {
    // Reset before the answer, since the caller may unlock as soon as it is let go, and a reset
    // after that would erase the unlock.
    m_releaseEvent.Reset();
    m_commandDone.Set();
    // Parked; a missed unlock does not hold the recording for good.
    if (!m_releaseEvent.Wait(m_bounds.secureLockMs)) {
      qCWarning(LogRecording()) << "the recorder's secure lock was not released in time; it releases itself";
      m_releaseEvent.Set();
    }
  } else {
    QObject::customEvent(event);
  }
}

void TRecorder::StartInternal(const TStartCommand& command)
{
  AssertThreadRole(EThreadRole::kRecorder);
  if (RecordingActive().load() && !MonitorOnlySession().load())
    return; // a file recording runs
  // Has to come before m_monitorOnly takes the new command's value: StopInternal reads it and
  // keeps the pause state when monitoring ends, so a recording that replaces paused monitoring
  // begins paused.
  if (RecordingActive().load())
    StopInternal(); // monitoring alone is replaced
  m_failed = false;
  m_stopping = false;
  m_splitLength = command.splitLength;
  {
    QMutexLocker lock(GetMutex());
    m_output.reset();
    m_outputSwapped = false;
  }
  m_monitorOnly.store(command.monitorOnly);
  m_framesSinceStart.store(0);
  m_framesSinceSplit = 0;
  TStatus started = ResultOf(QString(), [&] {
    m_format = command.format;
    m_recordPattern = m_format.GetSamplePattern(CountBits64(command.channelMask));
    m_recordPattern.ChannelSet().SetMask(command.channelMask);
    m_recordPattern.SetInterleaved(true);
    m_datIdDetection =
        command.datIdDetection && command.channelMask == 3 && m_format.GetSampleFormatCode() == kDatIdFormat;
    const int channels = m_recordPattern.GetChannelCount();
    const int rate = m_recordPattern.GetSampleRate();
    m_levels.assign(size_t(channels), TLevel());
    m_queuedBlocks.store(0);
    m_blocks.clear();

    m_sessionSource = m_source.load();
    OpenRecordStream(command.channelMask);
    // No input port matched the mask. The user was already told through the notice signal, so this
    // counts as no error, and RecordingActive stays false.
    if (!m_streamOpen)
      return;
    {
      QMutexLocker lock(GetMutex());
      m_hintCount = m_hintWrite = 0;
    }
    if (!command.monitorOnly) {
      std::unique_ptr<IRecordOutput> output = CreateOutput(command.fileName);
      QMutexLocker lock(GetMutex());
      m_output = std::move(output);
    }
    const int bytes = m_deviceBufferBytes > 0 ? m_deviceBufferBytes : channels * 8192;
    const int count = BlockCount(bytes, channels, rate, command.monitorOnly);
    for (int i = 0; i < count; ++i) {
      // The header's dwUser keeps the block's address and the stream is given the header's, so
      // m_blocks has to be a container that leaves its elements in place as it grows.
      TAudioBlock& block = m_blocks.emplace_back();
      block.memory.assign(size_t(bytes), 0);
      block.header.lpData = block.memory.data();
      block.header.dwBufferLength = std::uint32_t(bytes);
      block.header.dwUser = reinterpret_cast<std::uint64_t>(&block);
      if (::AddRecordBuffer(&block.header) != 0)
        TExceptionThrower::SetAndThrow(QCoreApplication::translate(
            "Audio", "An unknown error occurred while trying to record. Please try again."));
      block.queued = true;
      ++m_queuedBlocks;
    }
    m_piecePointers.assign(size_t(channels), nullptr);
    m_awaitingNextFile = false;
    m_seam = TMultiChannelFifo();
    m_seamScratch.clear();
    m_seamPointers.clear();
    if (m_splitLength > 0 && !command.monitorOnly) {
      // The seam is asked to be no longer than one split, so that writing it into a file does not
      // carry that file's count beyond m_splitLength.
      const qint64 seam = std::min<qint64>(m_splitLength, qint64(rate) * kSplitSeamMs / 1000);
      if (!m_seam.EnsureSize(channels, int(std::max<qint64>(1, seam))))
        TExceptionThrower::SetAndThrow(QCoreApplication::translate(
            "Audio", "An unknown error occurred while trying to record. Please try again."));
      m_seamScratch.assign(size_t(channels), std::vector<float>(4096));
      for (std::vector<float>& buffer : m_seamScratch)
        m_seamPointers.push_back(buffer.data());
    }
    // Smoothing with a time constant of a tenth of a second. At 48000 Hz that is 4800 samples, so
    // a is exp(-1/4800), about 0.99979, and the power falls to about 37 percent after 0.1 s of
    // silence.
    const double a = std::exp(-1.0 / double(std::max(1, rate / 10)));
    for (TLevel& level : m_levels)
      level = {0, a, 1 - a};
    m_preRecord.Reset();
    m_recordedFrames.store(0);
    m_pauseResult = 0;
    // What is played is not played again.
    ::SetRecordTarget(this, command.monitoring && m_sessionSource == ERecordSource::kDeviceInput,
                      command.mix);
    // Buffers filled since the stream started still count: they are delivered on this thread after
    // this command has returned, and by then the flag is set.
    RecordingActive().store(true);
    MonitorOnlySession().store(command.monitorOnly);
    m_playbackRunningAtStart = IsPlaybackRunning();
    const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine();
    m_playbackPositionAtStart = engine ? std::max<frame_t>(0, engine->GetPosition()) : 0;
  });
  if (!started) {
    {
      QMutexLocker lock(GetMutex());
      if (m_output)
        m_output->MarkDiscard();
      m_output.reset();
    }
    CloseStream();
    RecordingActive().store(false);
    MonitorOnlySession().store(false);
    m_paused.store(false);
    // The recorder thread started it: the failure is told by a signal, with its cause.
    if (!started.Error().IsSilent())
      TRecorderSignaler::Instance().ReportFailure(std::move(started).Error());
  }
}

void TRecorder::OpenRecordStream(quint64 channelMask)
{
  // Ports whose input channel is recorded, numbered in the order of their channels.
  std::vector<int> map(AudioPortMaps().input.size(), -1);
  std::vector<std::pair<int, int>> selected; // channel, port
  for (size_t port = 0; port < AudioPortMaps().input.size(); ++port) {
    const int channel = AudioPortMaps().input[port];
    if (channel >= 0 && channel < 64 && (channelMask >> channel) & 1)
      selected.push_back({channel, int(port)});
  }
  // Sorting by channel puts the recorded channels in channel order whatever port they sit on.
  // Input ports {2, 0, -1, 1} with mask 0b101 select ports 1 and 0, and the map becomes {1, 0, -1,
  // -1}.
  std::sort(selected.begin(), selected.end());
  for (size_t i = 0; i < selected.size(); ++i)
    map[size_t(selected[i].second)] = int(i);
  // The playback's output needs no input port. The inputs' map goes to the
  // preparation all the same: it is the one a device already running for
  // monitoring has, which is then not restarted under a running playback.
  const bool fromOutputs = m_sessionSource == ERecordSource::kPlaybackOutput;
  if (selected.empty() && !fromOutputs) {
    qCInfo(LogRecording()) << "Unvalid QBX Audio Connections for recording";
    emit TAppNotices::Instance().SignalAudioConnectionConfigWarning();
    return;
  }
  QString entries;
  for (int entry : map)
    entries += QString::number(entry) + QLatin1Char(' ');
  qCInfo(LogRecording()).noquote() << "Record mask" << entries;

  const int rate = m_recordPattern.GetSampleRate();
  std::int32_t bytes = 0;
  const EStreamsPrepared answer = ::PrepareRecordPlayback(
      EStreamsSide::kRecord, map, AudioPortMaps().monitors, AudioPortMaps().outputs, rate, 0, &bytes, true);
  if (answer != EStreamsPrepared::kReady) {
    qCInfo(LogRecording()) << "Can't open #1 -" << int(answer) << rate << m_recordPattern.GetChannelCount();
    TExceptionThrower::SetAndThrow(
        answer == EStreamsPrepared::kRateRefused
            ? QCoreApplication::translate("Audio",
                                          "The audio-card input could not be set to this sample rate: %1 Hz")
                  .arg(rate)
            : CannotOpenText());
  }
  m_recordPattern.SetFormatCode(kFloatFormat);
  // The preparation's size for one channel times the recorded ports: 2 ports at 2048 bytes make
  // blocks of 4096. With the playback output as source there may be no selected port at all, so
  // the pattern's channel count is used below instead.
  m_deviceBufferBytes = int(selected.size()) * bytes;
  if (fromOutputs) {
    ::SetRecordSource(ERecordSource::kPlaybackOutput, m_recordPattern.GetChannelCount());
    m_deviceBufferBytes = m_recordPattern.GetChannelCount() * bytes;
  }
  if (!::StartStreams(true, false)) {
    qCInfo(LogRecording()) << "Can't open #2 -" << rate << m_recordPattern.GetChannelCount();
    TExceptionThrower::SetAndThrow(CannotOpenText());
  }
  m_streamOpen = true;
}

void TRecorder::CloseStream()
{
  // The stream lets go of the headers before the blocks that contain them are freed. When
  // StopInternal has already stopped the record side, this second stop finds nothing to do.
  if (m_streamOpen)
    ::StopStreams(true, false);
  m_streamOpen = false;
  m_blocks.clear();
  m_queuedBlocks.store(0);
}

void TRecorder::OnRecordedBuffer(const wavehdr_tag& header)
{
  if (m_failed || !RecordingActive().load())
    return;
  auto* block = reinterpret_cast<TAudioBlock*>(header.dwUser);
  block->queued = false;
  --m_queuedBlocks;
  if (header.dwBytesRecorded == 0)
    return; // neither written nor queued again
  const int channels = std::max(1, m_recordPattern.GetChannelCount());
  const int frames = int(header.dwBytesRecorded / std::uint32_t(channels * 4));
  int error = 0;
  if (WriteRecordedFrames(reinterpret_cast<const float*>(header.lpData), nullptr, frames, true, true,
                          &error)) {
    if (!m_stopping) {
      block->header.dwBytesRecorded = 0;
      block->header.dwFlags = 0;
      block->header.lpNext = nullptr;
      block->header.reserved = 0;
      ::AddRecordBuffer(&block->header);
      block->queued = true;
      ++m_queuedBlocks;
    }
    return;
  }
  QObject* dialog = m_dialog.load();
  if (error != 0 && dialog) {
    PostToDialog(dialog, "EvRecordError");
    return;
  }
  if (error == 0)
    m_failed = true;
  std::unique_ptr<IRecordOutput> kept = StopInternal();
  // What was written is kept: the output goes back in place for the
  // dialog's stop to take.
  QMutexLocker lock(GetMutex());
  m_output = std::move(kept);
}

// Device buffers come interleaved, with counting and metering on. SetPaused passes the held frames
// as channel pointers with both off, since they were counted and metered when they arrived. False
// means that the output did not take the frames.
bool TRecorder::WriteRecordedFrames(const float* interleaved, const float* const* channels, int frames,
                                    bool count, bool meters, int* error)
{
  const int channelCount = std::max(1, m_recordPattern.GetChannelCount());
  IRecordMeters* meterManager = m_meters.load();
  if (int(m_conversion.size()) != channelCount || int(m_conversion[0].size()) < frames) {
    m_conversion.assign(size_t(channelCount), std::vector<float>(size_t(std::max(frames, 1))));
    m_conversionPointers.clear();
    for (std::vector<float>& buffer : m_conversion)
      m_conversionPointers.push_back(buffer.data());
    if (meterManager)
      meterManager->ResetMeters(m_recordPattern);
  }
  if (interleaved) {
    for (int c = 0; c < channelCount; ++c)
      for (int i = 0; i < frames; ++i)
        m_conversion[size_t(c)][size_t(i)] = interleaved[size_t(i) * channelCount + c];
    channels = m_conversionPointers.data();
  }
  // One bit per channel, so 2 channels give 3; a shift by 64 would be undefined, so 64 channels
  // take the full mask directly.
  if (meters && meterManager)
    meterManager->PushSamples(channels, frames,
                              (channelCount >= 64 ? ~quint64(0) : (quint64(1) << channelCount) - 1));
  bool hasOutput;
  {
    QMutexLocker lock(GetMutex());
    hasOutput = m_output != nullptr;
  }
  if (!hasOutput)
    return true;

  if (count) {
    // The level hint: the smoothed power's peak of the block.
    double peak = m_levels.empty() ? 0 : m_levels[0].power;
    for (int c = 0; c < channelCount; ++c) {
      TLevel& level = m_levels[size_t(c)];
      for (int i = 0; i < frames; ++i) {
        const double x = channels[c][i];
        level.power = x * x * level.b + level.power * level.a;
        peak = std::max(peak, level.power);
      }
    }
    const int rate = std::max(1, m_recordPattern.GetSampleRate());
    {
      QMutexLocker lock(GetMutex());
      // The root turns the power back into an amplitude. The duration is in whole milliseconds:
      // 512 frames at 48000 Hz give 10. When the ring is full the oldest hint is overwritten and
      // the count stays at kLevelHints.
      m_hints[m_hintWrite] = {float(std::sqrt(peak)), qint32(qint64(frames) * 1000 / rate)};
      m_hintWrite = (m_hintWrite + 1) % kLevelHints;
      m_hintCount = std::min(m_hintCount + 1, kLevelHints);
    }
    PostToDialog(m_dialog.load(), "EvRecordLevelHint");
  }

  if (m_paused.load()) {
    // The first paused block sizes the fifo, as StopInternal leaves it without capacity. The
    // product is taken in 64 bits: 48000 Hz times 60000 ms would not fit a 32-bit int.
    if (m_preRecord.GetCapacity() == 0)
      m_preRecord.EnsureSize(channelCount, std::max(1, int(qint64(m_recordPattern.GetSampleRate()) *
                                                           m_preRecordMs.load() / 1000)));
    m_preRecord.Write(channels, 0, frames, true);
  } else {
    QMutexLocker lock(GetMutex());
    if (!WriteToOutput(channels, frames, error))
      return false;
  }
  // Frames held during a pause count here as well, which the result of Pause relies on;
  // m_framesSinceStart takes just the frames that go on to the output.
  if (count)
    m_recordedFrames += frames;
  if (!m_paused.load())
    m_framesSinceStart += frames;
  return true;
}

// Called with the mutex held. With a split length of 1000, 900 frames already in the file and 250
// coming, 100 complete the file, BeginSplit runs, and the other 150 go to the seam if a next file
// is expected and there is room, or into the same file if not.
bool TRecorder::WriteToOutput(const float* const* channels, int frames, int* error)
{
  if (m_outputSwapped) {
    m_outputSwapped = false;
    m_framesSinceSplit = 0;
    if (m_awaitingNextFile && !WriteSeam(error))
      return false;
  }
  for (int offset = 0; offset < frames;) {
    if (!m_awaitingNextFile && m_splitLength > 0 && m_framesSinceSplit >= m_splitLength)
      BeginSplit();
    const int left = frames - offset;
    if (m_awaitingNextFile) {
      if (m_seam.GetFreeSpace() >= left) {
        m_seam.Write(channels, offset, left, false);
        return true;
      }
      // No next file came in time: the full one takes the rest, so that
      // nothing is lost.
      qCWarning(LogRecording()) << "the next file of the split recording did not come in time";
      if (!WriteSeam(error))
        return false;
      continue;
    }
    // The check at the top of the loop has already reset a full count, so a piece is at least one
    // frame long and the loop moves on.
    const int n = m_splitLength > 0 ? int(std::min<qint64>(left, m_splitLength - m_framesSinceSplit)) : left;
    for (size_t c = 0; c < m_piecePointers.size(); ++c)
      m_piecePointers[c] = channels[c] + offset;
    if (!m_output->Write(m_piecePointers.data(), n)) {
      if (error)
        *error = m_output->GetErrorCode();
      return false;
    }
    offset += n;
    m_framesSinceSplit += n;
  }
  // A split that falls exactly on the end of a block is announced now and not with the next block:
  // a length of 1024 is reached by the second block of 512.
  if (!m_awaitingNextFile && m_splitLength > 0 && m_framesSinceSplit >= m_splitLength)
    BeginSplit();
  return true;
}

void TRecorder::BeginSplit()
{
  // Counting starts over here, so if no next file comes, the same file goes on and a split is
  // announced again after another full length.
  m_framesSinceSplit = 0;
  m_output->UpdateHeader();
  // Only a dialog hands over a next file.
  m_awaitingNextFile = m_seam.GetCapacity() > 0 && m_dialog.load();
  PostToDialog(m_dialog.load(), "EvSplitRecord");
}

bool TRecorder::WriteSeam(int* error)
{
  // Cleared first, so the flag is down on every way out. The seam is emptied in pieces of up to
  // 4096 frames into m_output, which is the next file after a swap and the full one otherwise;
  // when a write fails, the remaining frames are dropped.
  m_awaitingNextFile = false;
  while (m_seam.GetFill() > 0) {
    const int n = m_seam.Read(m_seamPointers.data(), 0, int(m_seamScratch[0].size()), false, true);
    if (n <= 0)
      break;
    if (!m_output->Write(m_seamPointers.data(), n)) {
      if (error)
        *error = m_output->GetErrorCode();
      m_seam.Reset();
      return false;
    }
    m_framesSinceSplit += n;
  }
  return true;
}

qint64 TRecorder::SetPaused(bool paused, int preRecordMs)
{
  if (paused == m_paused.load())
    return 0;
  // Set before the held frames are written: WriteRecordedFrames would otherwise put them back into
  // the fifo they are read from.
  m_paused.store(paused);
  if (paused) {
    // Nothing is written while paused: the header says all there is.
    QMutexLocker lock(GetMutex());
    if (m_output)
      m_output->UpdateHeader();
    return 0;
  }
  const int channels = m_preRecord.GetChannelCount();
  std::vector<std::vector<float>> scratch(size_t(channels), std::vector<float>(4096));
  std::vector<float*> pointers;
  for (auto& buffer : scratch)
    pointers.push_back(buffer.data());
  if (preRecordMs >= 0) {
    // Only the newest frames of that length stay.
    // Whole frames of the time at the rate: 44.1 kHz keeps 44,100 a second.
    const int keep = int(qint64(m_recordPattern.GetSampleRate()) * preRecordMs / 1000);
    for (int drop = m_preRecord.GetFill() - keep; drop > 0;) {
      const int n = m_preRecord.Read(pointers.data(), 0, std::min(drop, 4096), false, true);
      if (n <= 0)
        break;
      drop -= n;
    }
  }
  qint64 written = 0;
  while (m_preRecord.GetFill() > 0) {
    const int n = m_preRecord.Read(pointers.data(), 0, 4096, false, true);
    if (n <= 0)
      break;
    if (!WriteRecordedFrames(nullptr, pointers.data(), n, false, false, nullptr)) {
      m_preRecord.Reset();
      break;
    }
    written += n;
  }
  m_preRecord.Reset();
  return written;
}

std::unique_ptr<IRecordOutput> TRecorder::StopInternal()
{
  AssertThreadRole(EThreadRole::kRecorder);
  // Delivering the last buffers below can meet a failed write and lead back here through
  // OnRecordedBuffer; the inner call returns without stopping a second time.
  if (m_stopping)
    return nullptr;
  if (!RecordingActive().load()) {
    // A recording that stopped itself after a write failure kept its output.
    QMutexLocker lock(GetMutex());
    return std::move(m_output);
  }
  m_stopping = true;
  // The record side stops without touching playback; the buffers it still
  // held come back and are written, not queued again.
  ::StopStreams(true, false);
  ::DeliverRecordedBuffers(this);
  // This frees the blocks, so the delivery has to be done by now. RecordingActive goes down after
  // both, because OnRecordedBuffer ignores buffers once the flag is false.
  CloseStream();
  RecordingActive().store(false);
  MonitorOnlySession().store(false);
  std::unique_ptr<IRecordOutput> output;
  {
    // If a next file was swapped in but no frames followed, the call with 0 frames below serves to
    // move the seam into that file.
    QMutexLocker lock(GetMutex());
    // Frames held for a next file that never came stay with this one.
    if (m_awaitingNextFile && m_output && !m_outputSwapped)
      WriteSeam(nullptr);
    else if (m_awaitingNextFile && m_output)
      WriteToOutput(nullptr, 0, nullptr);
    m_awaitingNextFile = false;
    output = std::move(m_output);
  }
  if (output && output->HasWriteFailure()) {
    // What was recorded before the failure stays; the user hears of it.
    qCWarning(LogRecording()) << "the recording's file could not be written completely";
    if (QObject* dialog = m_dialog.load())
      PostToDialog(dialog, "EvRecordError");
    else
      TRecorderSignaler::Instance().ReportFailure(IncompleteRecordingError(output->GetWriteError()));
  }
  if (!m_monitorOnly.load())
    m_paused.store(false);
  // A new fifo without capacity makes the next pause size it again for that session's channels and
  // pre-record time.
  m_preRecord = TMultiChannelFifo();
  m_conversion.clear();
  m_conversionPointers.clear();
  m_recordedFrames.store(0);
  m_pauseResult = 0;
  m_stopping = false;
  return output;
}
