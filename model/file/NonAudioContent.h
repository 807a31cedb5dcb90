#pragma once
// What a file that no audio format recognises holds when it cannot be audio
// either: before the user is asked how to read it as headerless samples, an
// empty file or a text file is named for what it is.

#include "foundation/core/TFileName.h"

#include <QString>

// The message for a file that is empty or holds text (named in it); empty
// for a file whose bytes may be samples.
QString NonAudioContentText(const TFileName& name);
