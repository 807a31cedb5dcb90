#pragma once

#include "model/audio/AudioTypes.h"

class TWave;

// Replaces first ... last of the destination's channels in the mask with
// the audio of a temporary source document, which is emptied: the k-th
// chosen channel takes the source's k-th channel. With 0 < cut < the
// source's length the source is cut there first. A source of fewer channels
// than were chosen (a mono result) fills them all. Both documents'
// mutexes are held, the destination's first, so that readers never see a
// half-made change.
void ReplaceWaveRange(TWave& destination, frame_t first, frame_t last, quint64 channels, TWave& source,
                      frame_t cut);
