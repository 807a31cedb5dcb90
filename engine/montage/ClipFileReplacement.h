#pragma once
// A clip switched to a file rendered or transformed from it: the file opened
// as a document that no window shows, which lives as long as the montage
// that plays it, and the clip's audio replaced by it in one undo step
// ("Reset clips"), its envelopes reset unless they are kept.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

class TClip;
class TMontage;
class TWave;

// The file as a document of the montage's; the error names the file.
TResult<TWave*> OpenClipFileDocument(TMontage& montage, const TFileName& file);

// The clip plays the file over its source length; without keepEnvelopes
// its volume and pan envelopes start again from their defaults. The effect
// slots stay as they are. Failed (nothing kept in the history), the error
// names the file that could not be opened or why the step was refused.
[[nodiscard]] TStatus ResetClip(TMontage& montage, TClip& clip, const TFileName& file, bool keepEnvelopes);
