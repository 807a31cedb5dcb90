#pragma once
// A clip made to play another audio file in place of its own, everything
// else of the clip kept (position, source start, length, envelopes, fades,
// effects): one undo step. The file must hold the clip's whole source range
// and have the clip file's channel count and the montage's sample rate.
// Main thread.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

class TClip;
class TMontage;

// The error names the file and the rule it breaks; nothing changed then.
[[nodiscard]] TStatus ReplaceClipSource(TMontage& montage, TClip& clip, const TFileName& file);
