#pragma once

#include "model/audio/AudioTypes.h"

// What the transport bar tells the focused audio view to draw: the range a
// "Play Audio Range" would play and the anchor of the anchored play
// commands, each with the rolls played around it.
struct TPlaybackHints
{
  // Parts of Assign.
  enum EPart
  {
    kRange = 1,
    kAnchor = 2
  };

  frame_t rangeStart = 0;
  frame_t rangeEnd = -1; // inclusive
  frame_t anchor = -1;   // -1: none
  frame_t rangePreRoll = 0;
  frame_t rangePostRoll = 0;
  frame_t anchorPreRoll = 0;
  frame_t anchorPostRoll = 0;
  bool skip = false;

  // Copies the range (part 1) and the anchor (part 2) with their rolls; the
  // skip flag always.
  void Assign(const TPlaybackHints& other, int parts)
  {
    if (parts & kRange) {
      rangeStart = other.rangeStart;
      rangeEnd = other.rangeEnd;
      rangePreRoll = other.rangePreRoll;
      rangePostRoll = other.rangePostRoll;
    }
    if (parts & kAnchor) {
      anchor = other.anchor;
      anchorPreRoll = other.anchorPreRoll;
      anchorPostRoll = other.anchorPostRoll;
    }
    skip = other.skip;
  }
};
