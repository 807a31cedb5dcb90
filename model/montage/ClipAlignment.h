#pragma once

// Where a clip's audio best continues the audio of another clip: a moved
// clip is aligned to the clip before it by searching, within a range around
// its start, for the place in the other clip's audio that its first 10 ms
// resemble most.

#include "model/audio/AudioTypes.h"

class TClip;
class TMontage;

// The clip's source range lies inside its medium.
bool ClipCoversSourceRange(const TClip& clip);
// The montage position at which the start of clip (its first window of
// audio) matches other's audio best, searching rangeMs before the clip's
// start (searchInFront) or from where the two overlap; -1 when the clips
// are too short, do not overlap enough or lie outside their media.
frame_t FindBestMatchPosition(const TMontage& montage, const TClip& clip, const TClip& other,
                              bool searchInFront, int rangeMs);
