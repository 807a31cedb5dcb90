#pragma once
// The update notices an audio-file document sends its views: everything
// (1003, with flag 1004), a range (1005, or 1006 for a negative position)
// and a value (1009).
#include "model/audio/AudioTypes.h"

class TWave;

void NotifyWaveViewsAll(TWave& document, bool flag);
void NotifyWaveViewsRange(TWave& document, frame_t position, frame_t end);
void NotifyWaveViewsValue(TWave& document, qint64 value);
