#pragma once
// Block edits that put their output in place of a range of an audio-file
// document, written in the document's processing format.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/document/TSampleBlock.h"

#include "model/document/TRangeProcessing.h"
#include "model/document/TWaveRangeProcessing.h"

class QString;
class TAudioFileFormatConfig;
class TWave;

// A request over first ... last of the masked channels (at least one, within
// the document's) written in the format, which is set up for it: the
// document's pattern, one channel when one is chosen. The caller adds the
// callback and what else it needs.
TRangeProcessing InPlaceRequest(const TWave& document, quint64 mask, frame_t first, frame_t last,
                                TAudioFileFormatConfig& format);

// Runs the callback over first ... last of the channels in the mask (one
// chosen channel is written as one) and puts the result in place of the
// range; read mode 1 edits the Mid/Side display's channels. The text names
// the progress and, with recordUndo, the undo step; reselect selects the
// rewritten range in the views afterwards; margin frames of context are
// read before and after the range. A silent error for an empty range or
// mask, else the result of TWaveRangeProcessing::ProcessRangeToFile.
TStatus ProcessRangeInPlace(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                            TBlockCallback callback, void* user, const QString& text, int readMode,
                            bool recordUndo, bool reselect = false, int margin = 0);
