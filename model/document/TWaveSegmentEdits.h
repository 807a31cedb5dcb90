#pragma once
// Rearrangements of an audio-file document's segments, instant whatever the
// range's length: ranges are inclusive, masks pick the channels (bit 0
// left), and every edit is one undo step (with recordUndo) that leaves the
// channels of equal length. Markers follow only an edit of every channel. A
// busy document is refused ("This file is already being processed."), and
// so is a delete of one channel in edit mode 1 (the Mid/Side display): the
// refusal is returned for the command to show. A failure is thrown after the
// document was put back.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TMarker;
class TWave;

class TWaveSegmentEdits
{
public:
  // Rearrangements of the channels' segments, instant whatever the range's
  // length: ranges are inclusive, masks pick the channels (bit 0 left), and
  // every edit is one undo step (with recordUndo) that leaves the channels
  // of equal length. Markers follow only an edit of every channel. A busy
  // document is refused ("This file is already being processed."), and so
  // is a delete of one channel in edit mode 1 (the Mid/Side display): the
  // refusal is returned for the command to show. A failure is thrown after
  // the document was put back.
  static TStatus DeleteRange(TWave& document, quint64 channels, frame_t start, frame_t end, int editMode,
                             bool recordUndo);
  // The range keeps its length as silence; markers stay.
  static TStatus Silence(TWave& document, quint64 channels, frame_t start, frame_t end, bool recordUndo);
  // end - start + 1 frames of silence at start; later markers (but the
  // given one) move on. With keepLengths the channels are not matched.
  static TStatus InsertSilence(TWave& document, quint64 channels, frame_t start, frame_t end, bool recordUndo,
                               bool keepLengths = false, const TMarker* markerNotToMove = nullptr);
  // Stereo files only: the channels trade the range, which is selected.
  static TStatus SwapStereoChannels(TWave& document, frame_t start, frame_t end, bool recordUndo);
  // Cuts the source range out of the source channels and inserts it at the
  // destination (counted after the cut) into the destination channels; the
  // moved range is selected there.
  static TStatus MoveRange(TWave& document, quint64 destinationChannels, frame_t destination,
                           quint64 sourceChannels, frame_t sourceStart, frame_t sourceEnd, bool recordUndo);
  // The source range becomes silence and its audio overwrites the channels
  // from the destination on; the result is selected.
  static TStatus PushRange(TWave& document, quint64 channels, frame_t destination, frame_t sourceStart,
                           frame_t sourceEnd, bool recordUndo);
};
