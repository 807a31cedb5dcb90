#pragma once

// The thread that turns recorded device buffers into an audio file. The
// record dialog commands it from the main thread; every command is an event
// posted to the recorder's own event loop, and the caller waits, bounded,
// until it was handled. The recorder prepares the record side of the
// streaming engine, hands it a pool of empty record buffers and gets every
// filled one back as a QEventWAVEHDR event: converted to float channels,
// measured for the level display and written to the output, or kept in the
// pre-record ring while paused. Monitoring alone runs the same path without
// a file.

#include "engine/devices/ERecordSource.h"
#include "engine/devices/wavehdr_tag.h"
#include "foundation/core/TMultithreadedObject.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TThread.h"
#include "foundation/core/TThreadEvent.h"
#include "model/audio/TMultiChannelFifo.h"
#include "model/audio/TSamplePattern.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QString>

#include <atomic>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <vector>

class TFileOutputTask;

// The file a recording writes (the file output task). While it exists its
// name is the recorded file's name (RecordedFileName).
class IRecordOutput
{
public:
  virtual ~IRecordOutput();
  // False when the frames could not be written.
  virtual bool Write(const float* const* channels, qint64 frames) = 0;
  // The write's error code; 0 when a failure has none.
  virtual int GetErrorCode() const { return 0; }
  virtual qint64 GetWrittenFrames() const = 0;
  virtual bool HasWriteFailure() const = 0;
  // Why a write failed (the file and the cause); silent when unknown.
  virtual TError GetWriteError() const { return TError{}; }
  // Marks the file to be removed when the output is deleted (a failed start).
  virtual void MarkDiscard() {}
  // The task that finishes the file (the record dialog places it); none
  // for outputs without one.
  virtual TFileOutputTask* GetTask() { return nullptr; }
  // Brings the file's header up to what was written (a pause, a split).
  virtual void UpdateHeader() {}

private:
  friend class TRecorder;
  QString m_recordedName;
};

// Makes the output for a file name in the recording's format, taking float
// blocks of the pattern; throws TException when the file cannot be made.
using TRecordOutputFactory = std::function<std::unique_ptr<IRecordOutput>(
    const QString& fileName, const TAudioFileFormatConfig& format, const TSamplePattern& pattern)>;

// The meter manager, as the recorder feeds it (set by the record dialog).
// Called on the recorder thread.
class IRecordMeters
{
public:
  virtual ~IRecordMeters() = default;
  // The recorded blocks have a new pattern (channels, rate): the meters of
  // the recording input start again.
  virtual void ResetMeters(const TSamplePattern& pattern) = 0;
  virtual void PushSamples(const float* const* channels, int frames, quint64 channelMask) = 0;
};

// Bounds of the waits on the recorder thread, in milliseconds.
struct TRecorderBounds
{
  int commandMs = 10000;
  int secureLockMs = 10000;
};

class TRecorder : public TThread, public TMultithreadedObject
{
  Q_OBJECT

public:
  struct TLevelHint
  {
    float level = 0;
    qint32 ms = 0;
  };
  static constexpr int kLevelHints = 100;

  // Starts the thread and waits (bounded) until its event loop runs. Without
  // a factory recordings are written through file output tasks.
  explicit TRecorder(TRecordOutputFactory outputs = {}, TRecorderBounds bounds = {});
  ~TRecorder() override;

  // Main thread. The user's text when a rendering needs the device; a
  // silent failure when there is no device or the
  // command was not handled in time (the recording is then stopped by
  // force). A start that fails on the recorder's thread tells it through
  // the recorder's signals.
  TStatus StartRecording(bool stopPlayback, qint64 splitLength, const QString& fileName,
                         const TAudioFileFormatConfig& format, quint64 channelMask, bool datIdDetection,
                         bool monitoring, bool mixPlaybackIntoMonitor);
  TStatus StartMonitoring(bool stopPlayback, const TSamplePattern& pattern, quint64 channelMask,
                          bool mixPlaybackIntoMonitor);
  // The finished output (the caller owns it), or none.
  std::unique_ptr<IRecordOutput> Stop();
  // The pause result: frames written from the pre-record ring on resume,
  // counted against the recorded frames when playback ran at the start.
  qint64 Pause(bool paused, int preRecordMs);
  // Parks the recorder thread (around SwapOutput); it lets itself go after
  // the bound when SecureUnlock does not come.
  bool SecureLock();
  void SecureUnlock();
  std::unique_ptr<IRecordOutput> CreateOutput(const QString& fileName);
  std::unique_ptr<IRecordOutput> SwapOutput(std::unique_ptr<IRecordOutput> output);
  qint64 GetWrittenFrames();
  bool PopLevelHint(TLevelHint* hint);
  void SetDialog(QObject* dialog) { m_dialog.store(dialog); }
  void SetMeterManager(IRecordMeters* meters) { m_meters.store(meters); }
  void SetPreRecordTime(int ms) { m_preRecordMs.store(ms); }
  // What the next start records: the device's inputs, or what it plays
  // (the channels of the input channel mask's count are then the played
  // channels 1, 2, ..., and the inputs are not monitored). Read at the start.
  void SetRecordSource(ERecordSource source) { m_source.store(source); }
  ERecordSource GetRecordSource() const { return m_source.load(); }

  // Read by the dialog.
  bool IsMonitorOnly() const { return m_monitorOnly.load(); }
  bool IsPaused() const { return m_paused.load(); }
  qint64 GetFramesSinceStart() const { return m_framesSinceStart.load(); }
  qint64 GetPlaybackPositionAtStart() const { return m_playbackPositionAtStart; }
  int GetQueuedBlocks() const { return m_queuedBlocks.load(); }
  int GetBlockCount() const { return int(m_blocks.size()); }
  int GetRecordChannels() const { return m_recordPattern.GetChannelCount(); }
  qint64 GetRecordedFrames() const { return m_recordedFrames.load(); }
  // Kept only for stereo recordings whose file format is the device's
  // 24-bit code. Recorded audio always arrives as 32-bit float, in which no
  // DAT start ids occur, so none are looked for; the record dialog still
  // knows the event type.
  bool IsDatIdDetection() const { return m_datIdDetection; }
  // A copy of a block's header (tests stand in for the device with it).
  wavehdr_tag GetBlockHeader(int index) const
  {
    auto block = m_blocks.begin();
    std::advance(block, index);
    return block->header;
  }

  // Frames that arrive after a file reached the split length wait this
  // long, at most, for the dialog to hand over the next file, which then
  // begins with them: the files of a split take follow each other without a
  // frame lost or doubled, and every full one holds exactly the split
  // length. Past this wait they go on into the full file.
  static constexpr int kSplitSeamMs = 5000;

  // Blocks of a session: frames of 5 s (0.25 s when only monitoring) over
  // the frames of one block, at least 4.
  static int BlockCount(int blockBytes, int channels, int rate, bool monitorOnly);

  static QEvent::Type EventTypeDatId();

signals:
  void SignalRecording(bool recording);
  void SignalPausing(bool paused);

protected:
  uint MainLoop() override;
  void customEvent(QEvent* event) override;

private:
  struct TAudioBlock
  {
    std::vector<char> memory;
    wavehdr_tag header;
    bool queued = false;
  };
  struct TStartCommand
  {
    qint64 splitLength = 0;
    QString fileName;
    TAudioFileFormatConfig format;
    quint64 channelMask = 3;
    bool datIdDetection = false;
    bool monitorOnly = false;
    bool monitoring = false;
    bool mix = true;
  };

  TStatus PostStart(bool stopPlayback, const TStartCommand& command);
  bool PostAndWait(QEvent* event);
  void ForceStop();
  void StartInternal(const TStartCommand& command);
  void OpenRecordStream(quint64 channelMask);
  void OnRecordedBuffer(const wavehdr_tag& header);
  bool WriteRecordedFrames(const float* interleaved, const float* const* channels, int frames, bool count,
                           bool meters, int* error);
  qint64 SetPaused(bool paused, int preRecordMs);
  std::unique_ptr<IRecordOutput> StopInternal();
  void CloseStream();
  // Under the data lock: the frames into the output, cut at the split length.
  bool WriteToOutput(const float* const* channels, int frames, int* error);
  // The file reached the split length: the dialog is asked for the next.
  void BeginSplit();
  // Under the data lock: the frames held at a split into the new output.
  bool WriteSeam(int* error);

  TRecordOutputFactory m_outputs;
  TRecorderBounds m_bounds;
  TThreadEvent m_commandDone{false};
  TThreadEvent m_releaseEvent{true};
  TThreadEvent m_loopEntered{false};
  bool m_streamOpen = false;
  std::atomic<int> m_preRecordMs{2000};
  std::atomic<ERecordSource> m_source{ERecordSource::kDeviceInput};
  ERecordSource m_sessionSource = ERecordSource::kDeviceInput;
  std::unique_ptr<IRecordOutput> m_output; // under the data lock
  std::atomic<bool> m_monitorOnly{false};
  bool m_playbackRunningAtStart = false;
  qint64 m_playbackPositionAtStart = 0;
  std::atomic<qint64> m_recordedFrames{0};
  std::atomic<qint64> m_framesSinceStart{0};
  qint64 m_framesSinceSplit = 0;
  qint64 m_pauseResult = 0;
  std::atomic<int> m_queuedBlocks{0};
  TLevelHint m_hints[kLevelHints];
  int m_hintCount = 0;
  int m_hintWrite = 0;
  std::atomic<QObject*> m_dialog{nullptr};
  std::atomic<IRecordMeters*> m_meters{nullptr};
  TAudioFileFormatConfig m_format;
  TSamplePattern m_recordPattern;
  TMultiChannelFifo m_preRecord;
  std::vector<std::vector<float>> m_conversion;
  std::vector<const float*> m_conversionPointers;
  struct TLevel
  {
    double power = 0, a = 0, b = 1;
  };
  std::vector<TLevel> m_levels;
  std::list<TAudioBlock> m_blocks;
  qint64 m_splitLength = 0;
  // The current file reached the split length; what follows waits in the seam.
  bool m_awaitingNextFile = false;
  bool m_outputSwapped = false; // under the data lock
  TMultiChannelFifo m_seam;
  std::vector<std::vector<float>> m_seamScratch;
  std::vector<float*> m_seamPointers;
  std::vector<const float*> m_piecePointers;
  bool m_stopping = false;
  std::atomic<bool> m_paused{false};
  bool m_failed = false;
  bool m_datIdDetection = false;
  int m_deviceBufferBytes = 0;
};
