#pragma once

#include "foundation/core/TimeTexts.h"
#include "model/audio/AudioTypes.h"

#include <QString>

class TTimeMetrics;

// The time texts of a ruler's labels, kept by format, metrics and flags: a
// ruler shows the same labels at every paint of the same zoom and in every
// view of a file of the same length, and writing a time costs far more than
// finding its text again. Kept on each thread apart.
// The text QStringFromTime writes for the position.
QString RulerTimeText(frame_t position, ETimeFormat format, const TTimeMetrics& metrics, int flags);
