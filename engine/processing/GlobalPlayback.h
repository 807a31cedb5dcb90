#pragma once

// The play and stop commands of the transport, the views and the main
// window: they play a document, or stop whatever plays. Main thread.

#include "foundation/core/TResult.h"
#include "model/document/AudioFileRequests.h"

class QObject;
class TAudioObject;

// Plays the selection of the document with EPlayRangeOption::kRangeOnly and a selection,
// else the document from where it plays (from the view given, when a view
// asks, and through the master section). The answer of the document's
// playback start; a silent failure for no document.
TStatus GlobalStartPlayback(TAudioObject* document, QObject* view, EPlayRangeOptions options);
// Stops the playback when one runs; otherwise the active document places
// its play-start position as after a stop.
void GlobalPlayStop(TAudioObject* document);
