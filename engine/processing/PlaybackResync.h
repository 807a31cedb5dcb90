#pragma once
// Keeps a running playback of a document in step with a range the user has
// just changed with the mouse (a selection drawn or shifted, a marker moved).
#include "model/audio/AudioTypes.h"

class TAudioObject;

// Only while the document plays: the playback builds its ranges again from
// the range its guided start builds now (from the range in play when there
// is none) and, when it stands outside [start, end], moves to start.
void ResyncPlaybackToRange(TAudioObject& document, frame_t start, frame_t end);
