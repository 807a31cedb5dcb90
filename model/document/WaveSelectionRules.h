#pragma once
// The rules of the audio-file document's selection and cursor that depend
// on plain values only: what to repaint when the selection changes, the
// range that processing works on, the region between markers, the cursor's
// channel cycle and how far the cursor may go beyond the end.
#include "model/audio/AudioTypes.h"

#include <vector>

class TMarkerSequence;

// View notification codes for selection and cursor changes.
enum EWaveViewNotification
{
  kViewUpdateAll = 0,
  kViewRepaintLeft = 1000,
  kViewRepaintRight = 1001,
  kViewRepaintAllChannels = 1002,
  kViewRepaintEverything = 1003,
  kViewCursorMovedByCommand = 1004,
  kViewPlaybackStopped = 1006,
  kViewCursorMovedTo = 1007,
};

// The pieces of a selection change that need repainting: the parts between
// the two starts and between the two ends when the ranges overlap, else
// both ranges. Empty pieces are left out.
std::vector<TFrameRange> SelectionRepaintPieces(TFrameRange before, TFrameRange after);
// The code a range of the channel mask is repainted with.
int RepaintCodeForChannels(quint64 mask);

// The range processing works on: the selection, or with processAll the
// whole document (wholeFile set), else the empty range 1..0.
TFrameRange ProcessRange(TFrameRange selection, frame_t length, bool processAllIfNoSelection,
                         bool& wholeFile);

// The region around position between markers: from the nearest marker at
// or before it (or 0) to the frame before the next marker after it (or the
// end). Without markers or for a negative position, the whole document.
// An empty range means there is nothing to select.
TFrameRange RegionAt(const TMarkerSequence* markers, frame_t position, frame_t length);

// The cursor channels of a stereo document cycle left, right, both.
quint64 NextCursorChannelMask(quint64 mask);

// How far views may scroll and the cursor may go: the length plus the
// larger of 0.4 of it and 60 seconds.
frame_t ScrollableExtent(frame_t length, double sampleRate);
