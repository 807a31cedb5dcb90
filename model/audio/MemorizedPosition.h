#pragma once

// The position and the range the user memorized in an audio document, kept
// with the sample rate they were taken at and read at any rate. Shared by
// every document of the process; safe from any thread.

#include "model/audio/AudioTypes.h"

void MemorizePosition(frame_t position, qint32 rate);
void MemorizeRange(frame_t start, frame_t end, qint32 rate);
// Converted as value x rate / stored rate; a stored rate of 0 (nothing
// memorized, or an unknown rate) gives the value unconverted.
frame_t MemorizedPositionAt(qint32 rate);
// The range's end is not before its start.
bool HasMemorizedRange();
TFrameRange MemorizedRangeAt(qint32 rate);
