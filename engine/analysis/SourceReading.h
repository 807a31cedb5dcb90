#pragma once
// What an analysis reads of a document of any kind: the source its playable
// kind makes (engine/processing/PlayableDocuments.h), so that an analysis
// measures the samples a rendering of the document would read, an audio
// file's or a montage's alike. A pass hands them to a measure piece by piece
// under the progress bar; a range may also be read whole.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/document/TSampleBlock.h"

#include <QString>

#include <functional>
#include <memory>

class IRenderSource;
class TAudioObject;

// The source of the document's channels in the mask; the refusal of a
// document of no registered kind.
[[nodiscard]] TResult<std::shared_ptr<const IRenderSource>> AnalysisSourceOf(TAudioObject& document,
                                                                             quint64 channelMask);

// One pass over first ... last of a source.
struct TSourcePass
{
  TFrameRange range;
  // 1: an audio file's first two channels as mid and side.
  int readMode = 0;
  QString progressText;
  TExternalProgress progress = nullptr;
  void* progressUser = nullptr;
};

// The frames a piece took from the position on (at most `left`); 0 ends the
// pass there, done. May throw: the pass fails with what it threw.
using TSourcePiece = std::function<frame_t(frame_t position, frame_t left)>;

// Runs the pieces over the range with the progress before each one; a
// cancel fails (cancelled). The document is marked as processed meanwhile.
// An empty range or a document that has gone fails.
[[nodiscard]] TStatus RunSourcePass(const IRenderSource& source, const TSourcePass& pass,
                                    const TSourcePiece& piece);

// Runs the block callback over the range, read in blocks of
// TSampleBlock::kBlockFrames frames (the callback may point the block's
// channels at buffers of its own: the next block is read into them), then
// tells it the end of the input. Succeeds when the callback answers kDone;
// kFailed, a read error (its text) or a cancel fail.
[[nodiscard]] TStatus AnalyseThroughSource(const IRenderSource& source, const TSourcePass& pass,
                                           TAnalysisCallback callback, void* user);

// Frames first ... last of the source read into the block, which grows when
// it is too small or has another channel count.
[[nodiscard]] TStatus ReadSourceRange(const IRenderSource& source, const TFrameRange& range,
                                      TSampleBlock& block);
