// Running a block callback over a range of a document, pass after pass, and
// writing its output through a file output task, whose finishing puts the
// result back into the document, into a new document or into a named file.
#include "foundation/core/TException.h"
#include "foundation/dsp/MidSide.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TBuffer.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/PassProgress.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TOutputFinishInfo.h"
#include "model/document/TRangeProcessing.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <bit>
#include <exception>
#include <new>

namespace {

constexpr int kBlock = TSampleBlock::kBlockFrames;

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
  if (last < first) {
    *markers = own;
    return markers;
  }
  for (int i = 0; i < own.Count(); ++i) {
    const TMarker* marker = own.At(i);
    if (marker->GetPosition() < first || marker->GetPosition() > last)
      continue;
    auto copy = std::make_unique<TMarker>(*marker);
    copy->SetPosition(marker->GetPosition() - first);
    markers->Append(std::move(copy));
  }
  markers->Sort();
  markers->RebuildRanges();
  return markers;
}

// Reads one pass over a range of a document into blocks: the margin before
// and after it, silence where that lies beyond the document's ends, in the
// read mode (1: as mid and side).
class TRangeBlockReader
{
public:
  TRangeBlockReader(TWave& document, quint64 channelMask, frame_t first, frame_t last, qint32 margin,
                    int readMode)
      : m_collector(false, document.SampleSource(), TSampleCollector::kFloatFormat,
                    channelMask & document.GetChannelMask(), TWaveAnalyses::PassReadOptions()),
        m_readMode(readMode)
  {
    const frame_t length = document.GetLength();
    const frame_t windowStart = std::max<frame_t>(0, first - margin);
    const frame_t windowEnd = std::min<frame_t>(last + margin, length - 1);
    m_leading = first - margin < 0 ? margin - first : 0;
    m_trailing = std::max<frame_t>(0, last + margin + 1 - length);
    m_windowLeft = std::max<frame_t>(0, windowEnd - windowStart + 1);
    m_windowEmpty = m_windowLeft == 0;
    if (m_windowEmpty)
      return;
    TSampleRangeList& ranges = m_collector.GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    ranges.AddRange(windowStart, windowEnd + 1);
    ranges.Seek(windowStart, true, true);
    ranges.CheckConsistency();
  }

  bool IsWindowEmpty() const { return m_windowEmpty; }

  // Fills the block from its start and answers its frames, 0 at the end.
  // Throws TException when the document cannot be read.
  int Fill(TSampleBlock& block)
  {
    int n = int(std::min<frame_t>(m_leading, kBlock));
    ZeroFrames(block, 0, n);
    m_leading -= n;
    if (n < kBlock && m_windowLeft > 0) {
      const int wanted = int(std::min<frame_t>(kBlock - n, m_windowLeft));
      const int got = m_collector.Read(block.channels.data(), n, wanted, nullptr, {}, m_readMode);
      if (got < 0)
        throw TException(
            QCoreApplication::translate("QFile", "The audio of the document could not be read."));
      // Fewer frames than asked for: the document became shorter meanwhile.
      m_windowLeft = got < wanted ? 0 : m_windowLeft - got;
      n += got;
    }
    if (m_windowLeft == 0 && m_leading == 0 && n < kBlock && m_trailing > 0) {
      const int zeros = int(std::min<frame_t>(m_trailing, kBlock - n));
      ZeroFrames(block, n, zeros);
      m_trailing -= zeros;
      n += zeros;
    }
    block.frameCount = n;
    return n;
  }

private:
  TSampleCollector m_collector;
  int m_readMode;
  frame_t m_leading = 0;
  frame_t m_trailing = 0;
  frame_t m_windowLeft = 0;
  bool m_windowEmpty = true;
};

// Mid/side work on one channel: both buffers carry the processed channel
// (0 mid, 1 side); the other one is kept in saved when that is given.
void SpreadProcessedChannel(TSampleBlock& block, int processed, TBuffer<float>* saved)
{
  const int other = processed == 0 ? 1 : 0;
  const int frames = block.frameCount;
  if (saved) {
    const int had = saved->GetCapacity();
    if (had < frames) {
      if (!saved->SetSize(frames))
        throw std::bad_alloc();
      std::fill(saved->GetData() + had, saved->GetData() + frames, 0.0f);
    }
    std::copy_n(block.channels[size_t(other)], frames, saved->GetData());
  }
  std::copy_n(block.channels[size_t(processed)], frames, block.channels[size_t(other)]);
}

// What the user is told of a processing that failed without a text of its
// own: the operation and the document or file it wrote.
QString ProcessingFailedText(const TWave& document, const TRangeProcessing& request)
{
  const QString name =
      !request.outputFileName.IsEmpty() ? request.outputFileName.qString() : document.GetTitle();
  if (request.progressText.isEmpty())
    return QCoreApplication::translate("TWave", "The processing of \"%1\" failed.").arg(name);
  return QCoreApplication::translate("TWave", "%1 of \"%2\" failed.").arg(request.progressText, name);
}

// One run of ProcessRangeToFile: its blocks, its task and its passes.
class TRangeRun
{
public:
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
    TRangeBlockReader reader(m_document, m_inputChannels.GetMask(), r.first, r.last, r.margin, r.readMode);
    const qint64 total = (r.last - r.first + 1) + 2 * qint64(r.margin) - 1;
    TScopedProgress bar(std::max<qint64>(total, 1), PassText(r.progressText, pass),
                        TScopedProgress::kCanCancel, r.progress ? -1 : TScopedProgress::kDefaultShowDelayMs);

    const int bytesPerFrame = m_document.GetBytesPerFrame();
    qint64 consumed = 0;
    int result = -1;
    while (true) {
      if (!ReportProgress(r.progress, r.progressUser, bar, (r.first + consumed) * bytesPerFrame,
                          m_task.GetBytesWritten(), consumed, total)) {
        m_cancelled = true;
        return false;
      }
      int flag = TSampleBlock::kCallAgain;
      if (result == TSampleBlock::kOutputCallAgain) {
        m_input.frameCount = 0;
      } else {
        const int frames = reader.Fill(m_input);
        if (m_processed >= 0) {
          SpreadProcessedChannel(m_input, m_processed, &m_saved);
          m_savedFrames = frames;
        }
        flag = frames == 0 ? TSampleBlock::kEndOfInput : TSampleBlock::kNewInput;
      }

      m_output.frameCount = 0;
      result = m_callback(r.user, m_input, m_output, flag);
      consumed += m_input.frameCount;

      if (result == TSampleBlock::kAnotherPass)
        return true;
      if (result == TSampleBlock::kFailed) {
        m_failed = true;
        return false;
      }
      if (result != TSampleBlock::kConsumed && m_output.frameCount > 0 && !WriteOutput())
        return false;
      if (result == TSampleBlock::kDone)
        return false;
      // At the end of the input only "call again" goes on: any other answer
      // would be asked about the same empty block forever.
      if (flag == TSampleBlock::kEndOfInput && result != TSampleBlock::kOutputCallAgain)
        return false;
    }
  }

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
        const int kept = std::min(frames, m_savedFrames);
        std::copy_n(m_saved.GetData(), kept, m_output.channels[size_t(other)]);
      }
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
  const TRangeProcessing& m_request;
  TBlockCallback m_callback;
  TChannelSet m_inputChannels;
  int m_processed; // mid/side editing of one channel: 0 mid, 1 side; else -1
  TFileOutputTask& m_task;
  TSampleBlock m_input;
  TSampleBlock m_output;
  int m_writerChannels;
  TBuffer<float> m_saved;
  int m_savedFrames = 0;
  qint64 m_written = 0;
  bool m_failed = false;
  bool m_cancelled = false;
};

} // namespace

TStatus TWaveRangeProcessing::ProcessRangeToFile(TWave& document, const TRangeProcessing& request)
{
  const TBlockCallback callback = request.callback ? request.callback : &CopyThroughBlock;
  const int outputRate = request.outputRate == -1 ? document.GetSampleRate() : request.outputRate;
  TChannelSet inputChannels = request.channels;
  int outputChannels = request.outputChannels == -1 || callback == &CopyThroughBlock
                           ? inputChannels.GetChannelCount()
                           : request.outputChannels;
  if (request.writtenCount)
    *request.writtenCount = 0;
  const QTime started = QTime::currentTime();

  TAudioFileFormatConfig format =
      request.format ? *request.format : TAudioFileFormatConfig(document.GetSamplePattern(), true);
  int processedChannel = -1;
  quint64 targetChannels = inputChannels.GetMask();
  if (request.readMode == 1) {
    if (outputChannels != inputChannels.GetChannelCount())
      return TError{};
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
    return TError{};

  // The writer takes the blocks the callback puts out.
  const TSamplePattern writerPattern(TSampleCollector::kFloatFormat, outputChannels, true, outputRate);
  const frame_t rangeLength = request.last - request.first + 1;
  const QString what = ProcessingFailedText(document, request);

  // Progress reports let events through: edits and closing the document
  // wait until the result is back in place (likewise for an analysis).
  TProcessingGuard guard(&document);
  // The boundary of the processing: what preparing the output, the
  // callback, the writing or the delivery throws becomes the error of the
  // result; nothing thrown leaves it.
  TStatus processed = ResultOf(what, [&]() -> TStatus {
    TFileOutputTask task(false, writerPattern, format, request.progressText, &document, request.first,
                         request.last, rangeLength, request.outputFileName,
                         TWaveMarkerFiles::BuildSamplerInfo(document), request.taskOption);
    task.SetTargetChannels(targetChannels);
    if (request.doneWhenWhole)
      task.SetDoneWhenWhole();
    TRangeRun run(document, request, callback, inputChannels, outputChannels, processedChannel, task);
    // The output is closed (removed) before the run's error is answered.
    TStatus ran = ResultOf(what, [&] { run.Run(); });
    const bool cancelled = run.Cancelled() || (!ran && UserHasCancelled());
    const bool failed = !ran || run.Failed() || cancelled;

    TOutputFinishInfo info(started);
    if (!failed && (!request.outputFileName.IsEmpty() || request.newDocument))
      info.markers = MarkersForResult(document, request.first, request.last);
    if (request.newDocument)
      info.placement = request.placement;
    info.newDocument = request.newDocument;
    info.callerValue = request.finishValue;
    info.undo = request.recordUndo;
    info.reselect = request.reselect;
    info.finishMode = request.markersStay                      ? TOutputFinishInfo::kMarkersStay
                      : outputRate == document.GetSampleRate() ? TOutputFinishInfo::kKeepMarkers
                                                               : TOutputFinishInfo::kFollowLengthChange;
    info.postFinish = true;
    info.openResult = request.outputFileName.IsEmpty() || request.newDocument;

    const bool commit = !failed && (request.keepFile || run.Written() > 0);
    if (request.writtenCount)
      *request.writtenCount = run.Written();
    TStatus finished = task.Finish(commit, &info, cancelled, request.writtenNames);
    if (request.createdDocument)
      *request.createdDocument = request.newDocument ? info.producedDocument : nullptr;
    if (cancelled)
      return TError::Cancelled();
    if (!ran)
      return ran;
    // A failed write is the task's error; a callback that refused is silent.
    if (run.Failed())
      return finished ? TStatus(TError{}) : finished;
    return finished;
  });
  // A result in place of the range was written to a temporary file, whose
  // name means nothing to the user: the error says which operation on which
  // document failed, then what the file met.
  if (!processed && request.outputFileName.IsEmpty() && !processed.Error().IsSilent() &&
      !processed.Error().text.startsWith(what)) {
    TError error = processed.Error();
    error.text = what + QStringLiteral("\n\n") + error.text;
    return error;
  }
  return processed;
}

TStatus TWaveAnalyses::AnalyseRange(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                                    qint32 margin, TAnalysisCallback callback, void* user, int readMode,
                                    const QString& progressText, TExternalProgress progress,
                                    void* progressUser, int cancelPolicy)
{
  quint64 mask = channelMask & document.GetChannelMask();
  int processed = -1;
  if (readMode == 1 && std::popcount(mask) == 1 && document.GetChannelCount() >= 2) {
    // Mid or side alone: both are read, and both buffers carry the one asked for.
    processed = (mask & 1) ? 0 : 1;
    mask = 3;
  }
  const int channels = std::popcount(mask);
  if (channels == 0 || !callback)
    return TError{};
  TProcessingGuard guard(&document);
  return ResultOf(QString(), [&]() -> TStatus {
    TSampleBlock input(channels);
    for (int pass = 1;; ++pass) {
      TRangeBlockReader reader(document, mask, first, last, margin, readMode);
      if (reader.IsWindowEmpty())
        return TError{};
      const qint64 total = last - first + 1;
      TScopedProgress bar(std::max<qint64>(total, 1), PassText(progressText, pass), cancelPolicy,
                          progress ? -1 : TScopedProgress::kDefaultShowDelayMs);
      qint64 consumed = 0;
      bool another = false;
      while (!another) {
        if (!ReportProgress(progress, progressUser, bar, -1, -1, consumed, total))
          return TError::Cancelled();
        const int frames = reader.Fill(input);
        if (processed >= 0)
          SpreadProcessedChannel(input, processed, nullptr);
        const int flag = frames == 0 ? TSampleBlock::kEndOfInput : TSampleBlock::kNewInput;
        const int result = callback(user, input, flag);
        consumed += frames;
        if (result == TSampleBlock::kDone)
          return {};
        if (result == TSampleBlock::kFailed)
          return TError{};
        another = result == TSampleBlock::kAnotherPass;
        if (!another && flag == TSampleBlock::kEndOfInput)
          return TError{};
      }
    }
  });
}

TFileAccessOptions TWaveAnalyses::PassReadOptions()
{
  TFileAccessOptions options;
  options.Init(0x85, 0, TFileAccessOptions::kNoLimit, 0);
  return options;
}
