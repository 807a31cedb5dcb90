#pragma once
// The silence generator: digital silence replaces the selection, is
// inserted at the edit cursor, or extends the file from its end up to the
// cursor; its length is the selection's or the preset's, and its edges can
// fade linearly (the audio before it fades out, the audio after it fades
// in). Background noise from a file (of the document's channels and rate,
// looped when the silence is longer, cut when shorter, at the noise gain)
// can take the silence's place between the fades. Everything is one undo step "Silence", recorded only when
// the file changed.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TSilenceConfig;
class TWave;

// The fade lengths of one silence of g frames at start (inclusive end)
// with a fade of f frames, by the destination (0 replace, 1 insert, 2
// append); fadeOut is the audio before, fadeIn the audio after.
struct TSilenceFades
{
  frame_t fadeOut = 0;
  frame_t fadeIn = 0;
};
TSilenceFades SilenceFades(frame_t start, frame_t end, frame_t fileLength, int destination, frame_t fade);

// Refused: replace without a selection ("%1" has no audio selection ...),
// fades or noise in the Mid/Side display, a replacement of one channel
// there, a file being processed, or a noise file that is missing,
// unreadable, empty or unlike the document (named). A length of 0 does
// nothing.
TStatus ApplySilence(TWave& document, const TSilenceConfig& preset, int midSideMode);
