#pragma once
// A recording added to a montage: a clip of the recorded audio-file
// document at a position on a track, as one undo step ("Insert clip").
// Main thread.
#include "model/audio/AudioTypes.h"

class TClip;
class TMontage;
class TWave;

// The new clip, or null when the document's rate is not the montage's or
// the track is no audio track. The document must outlive the clip's use.
TClip* AddRecordedClip(TMontage& montage, TWave& document, frame_t position, int track);
