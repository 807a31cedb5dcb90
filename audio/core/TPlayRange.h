#pragma once

// What a playback plays: start, end and skip modes, loop count, explicit
// positions, pre-roll and post-roll, and the montage track. A plain value
// record; the playback code gives the modes their meaning.

#include "audio/core/AudioTypes.h"

struct TPlayRange
{
  static constexpr qint32 kEndlessLoops = 0x7fffffff;

  qint32 startMode = 1;
  qint32 endMode = 1;
  qint32 skipMode = 0;
  qint32 loopCount = kEndlessLoops;
  frame_t overridePosition = 0;
  frame_t start = 0;
  frame_t end = 0;
  frame_t auxPosition1 = 0;
  frame_t auxPosition2 = 0;
  frame_t preRoll = 0;
  frame_t postRoll = 0;
  qint32 trackIndex = -1;
  qint32 anchorKind = 0;

  bool operator==(const TPlayRange&) const = default;
};
