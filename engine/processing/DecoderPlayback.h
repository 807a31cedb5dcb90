#pragma once
// Playing a file through its decoder, without opening it as a document and
// without a decoded copy: the engine reads the decoder reader block by
// block as the source of a playback of kind 6.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

// Stops what plays and plays the file through its registered format's
// decoder; success when playback runs (within half a second). The error,
// naming the file, of one that does not open (its cause), has no decoder (a
// plain Wave or AIFF file) or does not start. Main thread.
TStatus PlayFileThroughDecoder(const TFileName& name);
