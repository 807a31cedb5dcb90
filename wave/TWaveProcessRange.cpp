// Running a block callback over a range of a document, pass after pass, and
// writing its output through a file output task, whose finishing puts the
// result back into the document, into a new document or into a named file.
#include "audio/core/TMarker.h"
#include "audio/formats/EChannelMode.h"
#include "audio/formats/TAudioFileFormatConfig.h"
#include "platform/vozevav/MidSide.h"
#include "platform/zid/TApplication.h"
#include "platform/zid/TScopedProgressBar.h"
#include "platform/zodu/TException.h"
#include "wave/TFileOutputTask.h"
#include "wave/TOutputFinishInfo.h"
#include "wave/TRangeProcessing.h"
#include "wave/TSampleCollector.h"
#include "wave/TWave.h"
#include "wave/WaveMarkerFiles.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <exception>

namespace {

// The most input frames the callback gets in one call.
constexpr int kBlock = TSampleBlock::kBlockFrames;

// The block's buffers must already hold from + count frames; a count of 0 changes nothing.
void ZeroFrames(TSampleBlock& block, int from, int count)
{
  for (float* channel : block.channels)
    std::fill_n(channel + from, count, 0.0f);
}

// The markers that go with a result that is not put back in place: all of
// them for a range that ends before it starts, else those inside the range,
// relative to its start.
std::unique_ptr<TWaveMarkerSequence> MarkersForResult(const TWave& document, frame_t first, frame_t last)
{
  auto markers = std::make_unique<TWaveMarkerSequence>();
  const TMarkerSequence& own = *document.GetMarkerSequence();
  // The reversed range serves as a request for all markers, and their positions stay as they are.
  if (last < first) {
    *markers = own;
    return markers;
  }
  for (int i = 0; i < own.Count(); ++i) {
    const TMarker* marker = own.At(i);
    if (marker->GetPosition() < first || marker->GetPosition() > last)
      continue;
    auto copy = std::make_unique<TMarker>(*marker);
    // For a range starting at 1000, a marker at 1200 lands at 200 in the result.
    copy->SetPosition(marker->GetPosition() - first);
    markers->Append(std::move(copy));
  }
  markers->Sort();
  markers->RebuildRanges();
  return markers;
}

// One run of ProcessRangeToFile: its blocks, its task and its passes.
class TRangeRun
{
public:
  // The document, the request and the task are kept by reference and must outlive the run. The
  // input channels may be more than the request names: editing only mid or side still reads both.
  TRangeRun(TWave& document, const TRangeProcessing& request, TBlockCallback callback,
            const TChannelSet& inputChannels, int outputChannels, int processedChannel, TFileOutputTask& task)
      : m_document(document), m_request(request), m_callback(callback), m_inputChannels(inputChannels),
        m_processed(processedChannel), m_task(task), m_input(inputChannels.GetChannelCount()),
        m_output(outputChannels), m_writerChannels(outputChannels)
  {
  }

  // Runs passes until one ends without asking for another, or something
  // fails or is cancelled.
  void Run()
  {
    // Each pass reads the range anew but writes to the same task, so output of an earlier pass
    // stays written and counted.
    for (int pass = 1; RunPass(pass); ++pass) {
    }
  }

  bool Failed() const { return m_failed; }
  bool Cancelled() const { return m_cancelled; }
  qint64 Written() const { return m_written; }

private:
  // Answers whether another pass is wanted.
  bool RunPass(int pass)
  {
    const TRangeProcessing& r = m_request;
    const frame_t length = m_document.GetLength();
    // The window is the range widened by the margin and cut to the document; what is cut off is
    // fed as zeros. With range 100 to 199, margin 150 and length 300, the window is 0 to 299, with
    // 50 zeros before and 50 after it. That makes 400 frames, the 100 of the range plus twice the
    // margin.
    const frame_t windowStart = std::max<frame_t>(0, r.first - r.margin);
    const frame_t windowEnd = std::min<frame_t>(r.last + r.margin, length - 1);
    frame_t leading = r.first - r.margin < 0 ? r.margin - r.first : 0;
    frame_t trailing = std::max<frame_t>(0, r.last + r.margin + 1 - length);
    // Becomes 0 when the window lies wholly outside the document, and then nothing is read from
    // it.
    frame_t windowLeft = std::max<frame_t>(0, windowEnd - windowStart + 1);

    TFileAccessOptions options;
    options.Init(0x85, 0, TFileAccessOptions::kNoLimit, 0);
    TSampleCollector collector(false, m_document, TSampleCollector::kFloatFormat,
                               m_inputChannels.GetMask() & m_document.GetChannelMask(), options);
    if (windowLeft > 0) {
      TSampleRangeList& ranges = collector.GetRangeList();
      QMutexLocker lock(ranges.GetMutex());
      // windowEnd is the last frame to read, while the range list is given the frame after it.
      ranges.AddRange(windowStart, windowEnd + 1);
      ranges.Seek(windowStart, true, true);
      ranges.CheckConsistency();
    }

    const QString text = pass == 1
                             ? r.progressText
                             : r.progressText + QCoreApplication::translate("TWave", " (pass #%1)").arg(pass);
    // One less than the number of frames fed, so it can be 0 for a single frame without margin.
    // Both the bar's maximum and the fraction below guard against that.
    const qint64 total = (r.last - r.first + 1) + 2 * qint64(r.margin) - 1;
    TScopedProgressBar bar(std::max<qint64>(total, 1), text, TScopedProgressBar::kCanCancel,
                           r.progress ? -1 : TScopedProgressBar::kDefaultShowDelayMs);

    const int bytesPerFrame = m_document.GetBytesPerFrame();
    qint64 consumed = 0;
    // There is no answer from the callback yet, so the first turn reads input.
    int result = -1;
    while (true) {
      // A progress function in the request takes over from the bar, including cancelling: its
      // false answer ends the run.
      if (r.progress) {
        const double fraction = total > 0 ? std::min(1.0, double(consumed) / double(total)) : 1.0;
        if (!r.progress(r.progressUser, (r.first + consumed) * bytesPerFrame, m_task.GetBytesWritten(),
                        fraction)) {
          m_cancelled = true;
          return false;
        }
      } else {
        bar.Report(consumed, 1);
        if (bar.IsCancelled()) {
          m_cancelled = true;
          return false;
        }
      }

      int flag = TSampleBlock::kCallAgain;
      // The callback still has output from earlier input. It gets an empty input block and nothing
      // is read, so neither the window nor the progress moves on.
      if (result == TSampleBlock::kOutputCallAgain) {
        m_input.frameCount = 0;
      } else {
        // A block is filled in up to three parts: zeros before the document, its audio, and zeros
        // after it. With 50 leading zeros the audio of the first block starts at index 50, which
        // is why the read below is given n as its offset.
        int n = int(std::min<frame_t>(leading, kBlock));
        ZeroFrames(m_input, 0, n);
        leading -= n;
        if (n < kBlock && windowLeft > 0) {
          const int wanted = int(std::min<frame_t>(kBlock - n, windowLeft));
          const int got = collector.Read(m_input.channels.data(), n, wanted, nullptr, {}, r.readMode);
          if (got < 0)
            throw TException(
                QCoreApplication::translate("QFile", "The audio of the document could not be read."));
          // Fewer frames than asked for: the document became shorter meanwhile.
          windowLeft = got < wanted ? 0 : windowLeft - got;
          n += got;
        }
        // Zeros may follow only once the audio is used up, or they would land in the middle of it.
        if (windowLeft == 0 && leading == 0 && n < kBlock && trailing > 0) {
          const int zeros = int(std::min<frame_t>(trailing, kBlock - n));
          ZeroFrames(m_input, n, zeros);
          trailing -= zeros;
          n += zeros;
        }
        // This has to happen before the callback, which may change the input block.
        if (m_processed >= 0)
          SaveUnprocessedChannel(n);
        m_input.frameCount = n;
        // An empty block means that all three parts are used up, and it tells the callback to put
        // out what it still holds.
        flag = n == 0 ? TSampleBlock::kEndOfInput : TSampleBlock::kNewInput;
      }

      // Clears the count of the previous turn, so that a callback that sets no output does not get
      // the old block written again.
      m_output.frameCount = 0;
      result = m_callback(r.user, m_input, m_output, flag);
      consumed += m_input.frameCount;

      // Checked ahead of the writing below, so output delivered together with this answer is
      // dropped.
      if (result == TSampleBlock::kAnotherPass)
        return true;
      if (result == TSampleBlock::kFailed) {
        m_failed = true;
        return false;
      }
      // A consumed answer means no output, even if the callback left a frame count in the block.
      if (result != TSampleBlock::kConsumed && m_output.frameCount > 0 && !WriteOutput())
        return false;
      // Tested after the write, because the last answer may still bring a block of output.
      if (result == TSampleBlock::kDone)
        return false;
      // At the end of the input only "call again" goes on: any other answer
      // would be asked about the same empty block forever.
      if (flag == TSampleBlock::kEndOfInput && result != TSampleBlock::kOutputCallAgain)
        return false;
    }
  }

  // Mid/side editing of one channel: both input buffers carry the processed
  // channel, and the other one is kept to be put back into the output.
  void SaveUnprocessedChannel(int frames)
  {
    // For side (1), the mid samples of channel 0 are set aside and channel 0 is overwritten with
    // side. A callback that works on both channels then computes the same result twice.
    const int other = m_processed == 0 ? 1 : 0;
    // The buffer only grows; m_savedFrames tells how much of it belongs to the current block.
    if (m_saved.size() < size_t(frames))
      m_saved.resize(size_t(frames), 0.0f);
    std::copy_n(m_input.channels[size_t(other)], frames, m_saved.data());
    std::copy_n(m_input.channels[size_t(m_processed)], frames, m_input.channels[size_t(other)]);
    m_savedFrames = frames;
  }

  // Writes the output block to the task, after turning mid and side back into left and right where
  // needed. False ends the run, with m_failed set.
  bool WriteOutput()
  {
    const int frames = m_output.frameCount;
    // The writer takes the channel count it was made for, no other.
    if (int(m_output.channels.size()) != m_writerChannels || frames > m_output.buffers.GetFrameCapacity()) {
      m_failed = true;
      return false;
    }
    if (m_request.readMode == 1 && m_output.channelCount >= 2) {
      if (m_processed >= 0) {
        const int other = m_processed == 0 ? 1 : 0;
        // The callback may put out more or fewer frames than it was last given, so the copy is
        // held to what both buffers have.
        const int kept = std::min(frames, m_savedFrames);
        std::copy_n(m_saved.data(), kept, m_output.channels[size_t(other)]);
      }
      // The untouched channel must be back in place by now, since left and right are each mixed
      // from both mid and side.
      StereoMidSideTransformInPlace(ActualMidSizeTransform(1, kMidSideOutput), m_output.channels[0],
                                    m_output.channels[1], frames);
    }
    if (!m_task.Write(m_output.channels.data(), frames)) {
      m_failed = true;
      return false;
    }
    m_written += frames;
    return true;
  }

  TWave& m_document;
  // Must stay valid during the run, as its range, margin and callbacks are read on each pass.
  const TRangeProcessing& m_request;
  TBlockCallback m_callback;
  TChannelSet m_inputChannels;
  int m_processed; // mid/side editing of one channel: 0 mid, 1 side; else -1
  TFileOutputTask& m_task;
  TSampleBlock m_input;
  TSampleBlock m_output;
  // Fixed at construction, whereas the callback can resize the output block; WriteOutput compares
  // the two.
  int m_writerChannels;
  // The channel set aside during mid/side editing of one channel, and its valid frames.
  std::vector<float> m_saved;
  int m_savedFrames = 0;
  // Frames written over all passes; with none, the result is committed only if the request says to
  // keep the file.
  qint64 m_written = 0;
  bool m_failed = false;
  // Kept apart from m_failed because finishing the task needs to know whether the user cancelled.
  bool m_cancelled = false;
};

} // namespace

// Settles channels and format, runs the passes, then finishes the task whether they succeeded or
// not. True means that the task finished and nothing failed or was cancelled.
bool TWave::ProcessRangeToFile(TWave& document, const TRangeProcessing& request)
{
  const TBlockCallback callback = request.callback ? request.callback : &CopyThroughBlock;
  const int outputRate = request.outputRate == -1 ? document.GetSampleRate() : request.outputRate;
  TChannelSet inputChannels = request.channels;
  // Plain copying cannot change the number of channels, so a different count in the request is
  // ignored for it.
  int outputChannels = request.outputChannels == -1 || callback == &CopyThroughBlock
                           ? inputChannels.GetChannelCount()
                           : request.outputChannels;
  // Set early, so that the returns below leave a defined count.
  if (request.writtenCount)
    *request.writtenCount = 0;
  const QTime started = QTime::currentTime();

  TAudioFileFormatConfig format =
      request.format ? *request.format : TAudioFileFormatConfig(document.GetSamplePattern(), true);
  int processedChannel = -1;
  quint64 targetChannels = inputChannels.GetMask();
  if (request.readMode == 1) {
    // Mid/side output is converted back pairwise, so input and output must have the same number of
    // channels.
    if (outputChannels != inputChannels.GetChannelCount())
      return false;
    if (inputChannels.GetChannelCount() == 1) {
      // Only mid or only side is processed, but the file is left and right.
      processedChannel = (inputChannels.GetMask() & 1) ? 0 : 1;
      inputChannels = TChannelSet(2, 3);
      outputChannels = 2;
      format.SetChannelMode(kChannelModeStereo);
    }
    targetChannels = 3;
  }
  if (inputChannels.GetChannelCount() < 1 || outputChannels < 1)
    return false;

  // The writer takes the blocks the callback puts out.
  const TSamplePattern writerPattern(TSampleCollector::kFloatFormat, outputChannels, true, outputRate);
  // The length of the range without the margins, which are only input for the callback.
  const frame_t rangeLength = request.last - request.first + 1;

  // Holds an exception back until the task has been finished and destroyed.
  std::exception_ptr raised;
  bool failed = false;
  bool finished = false;
  try {
    TFileOutputTask task(false, writerPattern, format, request.progressText, &document, request.first,
                         request.last, rangeLength, request.outputFileName, BuildWaveSamplerInfo(document),
                         request.taskOption);
    task.SetTargetChannels(targetChannels);
    TRangeRun run(document, request, callback, inputChannels, outputChannels, processedChannel, task);
    bool cancelled = false;
    try {
      run.Run();
      failed = run.Failed() || run.Cancelled();
      cancelled = run.Cancelled();
    } catch (const TException&) {
      failed = true;
      // Cancelling can also surface as an exception, and the task is to be finished as cancelled
      // then.
      cancelled = UserHasCancelled();
      raised = std::current_exception();
    } catch (const std::exception&) {
      // Other standard exceptions from the run end in a plain false and are not raised again.
      failed = true;
    }

    TOutputFinishInfo info(started);
    // A result put back in place needs no copied markers, since the document still has its own.
    if (!failed && (!request.outputFileName.IsEmpty() || request.newDocument))
      info.markers = MarkersForResult(document, request.first, request.last);
    if (request.newDocument)
      info.placement = request.placement;
    info.newDocument = request.newDocument;
    info.callerValue = request.finishValue;
    info.undo = request.recordUndo;
    info.reselect = request.reselect;
    // A request to leave markers alone wins. Otherwise an unchanged rate keeps them, while a new
    // rate changes the number of frames, so they have to follow the length.
    info.finishMode = request.markersStay                      ? TOutputFinishInfo::kMarkersStay
                      : outputRate == document.GetSampleRate() ? TOutputFinishInfo::kKeepMarkers
                                                               : TOutputFinishInfo::kFollowLengthChange;
    info.postFinish = true;
    info.openResult = request.outputFileName.IsEmpty() || request.newDocument;

    // A run that wrote nothing is not committed unless the request asks to keep the file.
    const bool commit = !failed && (request.keepFile || run.Written() > 0);
    if (request.writtenCount)
      *request.writtenCount = run.Written();
    // Called after a failure as well, with commit false, so that the task can close its output.
    finished = task.Finish(commit, &info, cancelled, request.writtenNames);
    if (request.createdDocument)
      *request.createdDocument = request.newDocument ? info.producedDocument : nullptr;
  } catch (const TException&) {
    // The output could not be prepared or finished.
    failed = true;
    raised = std::current_exception();
  }
  // The task is already destroyed here, as it lived inside the try block.
  if (raised) {
    if (!request.keepExceptionsQuiet)
      std::rethrow_exception(raised);
    // Raising it again is the way to get the stored exception back with its type. Only TException
    // is ever stored, so one handler is enough.
    try {
      std::rethrow_exception(raised);
    } catch (const TException& error) {
      TApplication::WarnUser(error, true);
    }
  }
  return finished && !failed;
}
