#pragma once
// Playing a file through its decoder, without opening it as a document and
// without a decoded copy: the engine reads the decoder reader block by
// block as the source of a playback of kind 6.
#include "foundation/core/TFileName.h"

// Stops what plays and plays the file through its registered format's
// decoder; true when playback runs (within half a second). A file without
// a decoder (a plain Wave or AIFF file) gives false. Main thread.
bool PlayFileThroughDecoder(const TFileName& name);
