#pragma once

// What a play command of a document asks for: where playback starts and
// where it ends. The document's playback layer turns it into a playback
// request (engine/processing/TWavePlaybackStarter.cpp).
enum class EPlayKind
{
  // From the start hint, else the document's play range (going on where
  // playback was left).
  kDefault = 0,
  // From the cursor (from the file start near the end); loops when loop
  // playback is on.
  kFromCursor = 1,
  kFromCursorToEnd = 2, // kFromCursor that plays to the file end
  kStreamPattern = 3,   // the document's sample pattern as a stream, no document samples
  kFromHintToEnd = 4,   // from the start hint to the file end
  kSelection = 5,       // the selection, from its start to its end
  kRange = 6,           // the `length` frames from the start hint
  kLoop = 8,            // the selection (else everything) in a loop, from its start (else the cursor)
  kLoopRange = 9,       // kRange in a loop
  kPrepareOnly = 11,    // the request is prepared, nothing plays
  kRebuildChain = 12,   // a quiet pass through the master section that rebuilds its chain
};
