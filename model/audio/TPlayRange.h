#pragma once

// What a playback plays: start, end and skip modes, loop count, explicit
// positions, pre-roll and post-roll, and the montage track. A plain value
// record; the sample collector turns it into sample ranges.

#include "model/audio/AudioTypes.h"

// Where a playback starts.
enum EPlayStartMode : qint32
{
  kPlayStartExplicit = 0,        // `start`
  kPlayStartCursor = 1,          // the reference position (or where the document plays now)
  kPlayStartFile = 2,            // the file start
  kPlayStartSelection = 3,       // the selection start
  kPlayStartSelectionEnd = 4,    // the frame after the last selected one
  kPlayStartPlaybackMarker = 5,  // Playback Start marker at or before the cursor, else the next
  kPlayStartMarkerBefore = 6,    // nearest visible marker at or before the cursor
  kPlayStartMarkerAfter = 7,     // next visible marker after the cursor, else the one before
  kPlayStartCdTrack = 8,         // next CD Track Start or Splice after the cursor, else the previous
  kPlayStartOverridePosition = 9 // `overridePosition`
};

// Where a playback ends, or which range it loops (modes 5 to 9).
enum EPlayEndMode : qint32
{
  kPlayEndExplicit = 0, // `end`
  kPlayEndFile = 1,     // the file end, or the last marker beyond it
  kPlayEndSelectionStart = 2,
  kPlayEndSelectionEnd = 3, // through the last selected frame
  kPlayEndNextMarker = 4,   // next visible marker inside the played ranges
  kPlayLoopAll = 5,
  kPlayLoopSelection = 6, // from the selection start to the selection end itself
  kPlayLoopMarkers = 7,   // every Loop Start to Loop End range
  kPlayLoopExplicit = 8,  // from `start` to `end`
  kPlayLoopComputed = 9   // from the computed start to the computed end
};

// What a playback leaves out.
enum EPlaySkipMode : qint32
{
  kPlaySkipNone = 0,
  kPlaySkipSelection = 1,
  kPlaySkipExclusions = 2, // every Exclusion Start to Exclusion End range
  kPlaySkipExplicit = 3    // `start` to `end`, only with both rolls set (preview of a cut)
};

// Which of the transport's guided commands a playback plays for: none, the
// playback range, from the anchor, until the anchor. A running playback
// builds its range again for the same kind when the user changes it.
enum class EPlayAnchor : qint32
{
  kNone = 0,
  kRange = 1,
  kFromAnchor = 2,
  kUntilAnchor = 3
};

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
  EPlayAnchor anchorKind = EPlayAnchor::kNone;

  // Modes back to their defaults; positions stay.
  void ResetModes()
  {
    startMode = kPlayStartCursor;
    endMode = kPlayEndFile;
    skipMode = kPlaySkipNone;
    loopCount = kEndlessLoops;
  }
  // Takes the four modes of modes and the given positions; the carried
  // positions, both rolls, the track and the anchor are cleared, so a
  // pre-roll is set after this.
  void Init(const TPlayRange& modes, frame_t newStart, frame_t newEnd, frame_t newOverridePosition)
  {
    startMode = modes.startMode;
    endMode = modes.endMode;
    skipMode = modes.skipMode;
    loopCount = modes.loopCount;
    start = newStart;
    end = newEnd;
    overridePosition = newOverridePosition;
    auxPosition1 = auxPosition2 = 0;
    preRoll = postRoll = 0;
    trackIndex = -1;
    anchorKind = EPlayAnchor::kNone;
  }
  void SetStartMode(qint32 mode) { startMode = mode; }
  void SetEndMode(qint32 mode) { endMode = mode; }
  void SetSkipMode(qint32 mode) { skipMode = mode; }
  void SetLoopCount(qint32 count) { loopCount = count; }
  bool IsLoopMode() const { return endMode >= kPlayLoopAll && endMode <= kPlayLoopComputed; }

  bool operator==(const TPlayRange&) const = default;
};
