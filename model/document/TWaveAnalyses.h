#pragma once
// Measurements over a range of an audio-file document: peaks, pitch, and
// the analysis pass that other measurements run.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/document/TSampleBlock.h"
#include "model/file/TFileAccessOptions.h"

#include <QString>

class TWave;

class TWaveAnalyses
{
public:
  // The sample peaks (kind 0) or true peaks (kind 1) of start ... end of the
  // masked channels, linear: the first two of them (one channel: its value
  // twice). Sample peaks of the whole of an unedited file come from its
  // stored peaks (the Mid/Side set in edit mode 1) at once; otherwise a pass
  // "Finding peaks" in the edit mode measures them. The pass's failure or
  // cancel, with both 0, when it did not end.
  static TStatus FindPeaks(TWave& document, int kind, quint64 channelMask, frame_t start, frame_t end,
                           float& first, float& second, int editMode);
  // The peaks from the stored peak set (representation 2: the mid/side
  // set) alone: only for the whole document, when every masked channel is
  // one whole file channel that has the set. Outputs as FindPeaks gives them.
  static bool GetStoredPeaks(TWave& document, int representation, quint64 channelMask, frame_t start,
                             frame_t end, float& first, float& second);
  // The fundamental frequency in Hz of the first channel over the range (its
  // first second at most, read in the read mode); 0 when none is found.
  static float DetectPitch(TWave& document, const TFrameRange& range, int readMode);
  // Of the selection; refused ("Please select a range ...") without one.
  static TResult<float> FindSelectionPitch(TWave& document, int readMode);
  // Reads the range of the masked channels (the first eight) into the
  // caller's block, grown when it is too small; false when reading failed.
  static bool ReadRangeToBuffers(TWave& document, quint64 channelMask, const TFrameRange& range,
                                 TSampleBlock& block, int readMode);
  // Runs an analysis callback over the range (with the margin around it) of
  // the channels in the mask; true when a pass ended with kDone. An empty
  // range, a cancel (a cancelled error), kFailed or a read error (its error)
  // fail. The callback may point the input block's channels at buffers of
  // its own, each with room for kBlockFrames frames: the next block is read
  // straight into them.
  static TStatus AnalyseRange(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                              qint32 margin, TAnalysisCallback callback, void* user, int readMode,
                              const QString& progressText, TExternalProgress progress = nullptr,
                              void* progressUser = nullptr, int cancelPolicy = 1);
  // The file access a pass reads the document with (once through, no cache).
  static TFileAccessOptions PassReadOptions();
};
