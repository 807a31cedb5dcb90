#pragma once
// Block passes over audio held in memory: a block callback runs over the
// frames of an input memory block, with zero frames as margins around them,
// and its output is collected in an output memory block.
#include "model/document/TSampleBlock.h"

#include <QString>

// The input block holds input.capacity frames in input.channelCount
// channels; the output block receives at most output.capacity frames (its
// frameCount is the write position; what comes beyond is dropped). Without
// a callback the frames are copied through. Each pass starts from the
// first input frame with an empty output ("(pass #n)" from the second one);
// with an outer progress callback (user data, -1, -1, fraction) no bar is
// shown. True when a pass ended with kDone; false on kFailed, a cancel, a
// callback that still answers after the end of the input, or an error; an
// application error (TException) is thrown on.
bool ProcessBufferPasses(const QString& progressText, const TSampleBlock& input, TSampleBlock& output,
                         int margin, TBlockCallback callback, void* user,
                         TExternalProgress progress = nullptr, void* progressUser = nullptr);

// An outer progress callback that never cancels: runs a pass without a bar.
bool AlwaysContinueProgress(void* user, qint64 sourceBytes, qint64 writtenBytes, double fraction);
