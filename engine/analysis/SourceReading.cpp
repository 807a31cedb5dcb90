/*
 * Reads a document's audio through a render source, either piece by piece for an analysis or as
 * one whole range into memory. AnalyseThroughSource opens a reader and lets RunSourcePass drive
 * the loop, which owns progress, cancelling and the processing guard, while its own piece function
 * reads a block and hands it to the callback. ReadSourceRange does without that loop and shows no
 * progress. Ranges include their last frame, and a negative read count is thrown as an exception
 * inside ResultOf.
 */
#include "engine/analysis/SourceReading.h"

#include "engine/processing/IRenderSource.h"
#include "engine/processing/PlayableDocuments.h"
#include "foundation/core/TException.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TAudioObject.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/PassProgress.h"
#include "model/document/TSampleCollector.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

constexpr int kBlock = TSampleBlock::kBlockFrames;

TException Unreadable()
{
  return TException(QCoreApplication::translate("QFile", "The audio of the document could not be read."));
}

// A reader of the whole range, and what it will deliver.
std::unique_ptr<TSampleCollector> ReaderOf(const IRenderSource& source, const TFrameRange& range,
                                           frame_t& length)
{
  // The reader takes an exclusive end, the range an inclusive one: frames 0 to 99 are asked for as
  // 0 and 100.
  std::unique_ptr<TSampleCollector> reader = source.MakeReader(range.first, range.last + 1, {}, length);
  if (!reader)
    length = 0;
  return reader;
}

} // namespace

TResult<std::shared_ptr<const IRenderSource>> AnalysisSourceOf(TAudioObject& document, quint64 channelMask)
{
  TRenderReading reading;
  // Channels the document does not have are dropped from the request: mask 7 on a document with
  // mask 3 becomes 3.
  reading.channelMask = channelMask & document.GetChannelMask();
  return MakeRenderSource(document, reading);
}

TStatus RunSourcePass(const IRenderSource& source, const TSourcePass& pass, const TSourcePiece& piece)
{
  TAudioObject* document = source.Document();
  if (!document || pass.range.last < pass.range.first)
    return TError{};
  TProcessingGuard guard(document);
  return ResultOf(QString(), [&]() -> TStatus {
    const qint64 total = pass.range.last - pass.range.first + 1;
    TScopedProgress bar(total, PassText(pass.progressText, 1), TScopedProgress::kCanCancel,
                        pass.progress ? -1 : TScopedProgress::kDefaultShowDelayMs);
    for (qint64 consumed = 0;;) {
      // Progress is reported before each piece and once more when everything is consumed, so the
      // full total is shown; a cancel at that last report still makes the pass cancelled.
      if (!ReportProgress(pass.progress, pass.progressUser, bar, -1, -1, consumed, total))
        return TError::Cancelled();
      if (consumed == total)
        return {};
      const frame_t took = piece(pass.range.first + consumed, total - consumed);
      // A piece that takes nothing ends the pass early but successfully. Callers that stop for a
      // reason of their own have to remember it themselves, as AnalyseThroughSource does with its
      // answer.
      if (took <= 0)
        return {};
      // Clamped so that the count lands exactly on the total, which the equality test above relies
      // on: 16 taken with 10 left counts as 10.
      consumed += std::min<qint64>(took, total - consumed);
    }
  });
}

TStatus AnalyseThroughSource(const IRenderSource& source, const TSourcePass& pass, TAnalysisCallback callback,
                             void* user)
{
  if (!callback)
    return TError{};
  return ResultOf(QString(), [&]() -> TStatus {
    frame_t length = 0;
    const std::unique_ptr<TSampleCollector> reader = ReaderOf(source, pass.range, length);
    const int channels = source.ChannelCount();
    if (!reader || length <= 0 || channels <= 0)
      return TError{};
    TSampleBlock input(channels);
    int answer = TSampleBlock::kConsumed;
    bool endTold = false;
    TStatus read = RunSourcePass(source, pass, [&](frame_t, frame_t left) -> frame_t {
      const int wanted = int(std::min<frame_t>(left, kBlock));
      // Fewer frames than asked for: the document became shorter meanwhile,
      // and the next read tells the end.
      const int got = reader->Read(input.channels.data(), 0, wanted, nullptr, {}, pass.readMode);
      if (got < 0)
        throw Unreadable();
      input.frameCount = got;
      endTold = got == 0;
      answer = callback(user, input, endTold ? TSampleBlock::kEndOfInput : TSampleBlock::kNewInput);
      // Returning 0 stops the pass once the callback is finished or has failed; the answer kept
      // outside tells the two apart.
      return answer == TSampleBlock::kDone || answer == TSampleBlock::kFailed ? 0 : got;
    });
    if (!read)
      return read;
    // A range read to its end has not yet told the callback so. Two and a half blocks read in full
    // give three calls with new input, then this empty one. A callback that still does not answer
    // kDone makes the analysis fail.
    if (answer != TSampleBlock::kDone && answer != TSampleBlock::kFailed && !endTold) {
      input.frameCount = 0;
      answer = callback(user, input, TSampleBlock::kEndOfInput);
    }
    return answer == TSampleBlock::kDone ? TStatus() : TStatus(TError{});
  });
}

TStatus ReadSourceRange(const IRenderSource& source, const TFrameRange& range, TSampleBlock& block)
{
  return ResultOf(QString(), [&]() -> TStatus {
    const frame_t frames = range.last - range.first + 1;
    const int channels = source.ChannelCount();
    if (frames <= 0 || frames > std::numeric_limits<int>::max() || channels <= 0)
      return TError{};
    const int n = int(frames);
    // A block with the right channel count and enough capacity is reused as it is, so repeated
    // reads of similar size need no new memory.
    if (block.channels.empty() || block.channelCount != channels || block.capacity < n) {
      if (!block.Resize(channels, n))
        return TError{};
      block.RefreshPointers();
      block.channelCount = channels;
      block.capacity = n;
    }
    frame_t length = 0;
    const std::unique_ptr<TSampleCollector> reader = ReaderOf(source, range, length);
    if (!reader)
      return TError{};
    for (int done = 0; done < n;) {
      // A read may deliver less than asked for, so each one continues at the offset already
      // reached.
      const int got = reader->Read(block.channels.data(), done, n - done, nullptr, {});
      if (got < 0)
        throw Unreadable();
      if (got == 0) {
        // Past the end of the audio reads as silence.
        for (float* channel : block.channels)
          std::fill(channel + done, channel + n, 0.0f);
        break;
      }
      done += got;
    }
    // The full length is reported even when the audio ended early: 600 frames read of 1000 leave
    // 400 zeros that count as content.
    block.frameCount = n;
    return {};
  });
}
