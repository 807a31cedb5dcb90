#pragma once
// Zero crossings of an audio-file document's channels: finding them and
// snapping the selection or a position to them.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TWave;

class TWaveZeroCrossing
{
public:
  // The first crossing of the kind (EZeroCrossingKind, in forward time)
  // from `from` toward `limit` in the channels, within the user's scan
  // range; from when there is none.
  static frame_t FindZeroCrossing(const TWave& document, int kind, quint64 channels, frame_t from,
                                  frame_t limit, int shift);
  // Direction >= 1 searches the start toward the end, >= 0 the end toward
  // the end; below, toward frame 0.
  static void SnapSelectionToZeroCrossings(TWave& document, bool snapStart, bool snapEnd, int direction);
  static frame_t SnapToZeroCrossing(const TWave& document, frame_t position, quint64 channels,
                                    bool towardStart);
};
