#pragma once

#include "model/audio/AudioTypes.h"
#include "model/document/AudioFileRequests.h"

#include <QString>

class TAudioObject;

// The transport's play command on a markers page: with the range option the
// current marker's range (to the next listed marker) with the transport's
// pre-roll and post-roll, else from the marker's position. Answers the
// play key; the query hint only asks it, and the same key again stops the
// playback it started. Main thread.
QString PlayFromMarker(TAudioObject& document, const QString& hint, EPlayRangeOptions mode, frame_t position,
                       TFrameRange range);
