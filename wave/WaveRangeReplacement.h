#pragma once

#include "audio/core/AudioTypes.h"

class TWave;

// Replaces first ... last of the destination's channels in the mask (bit 0
// the left, bit 1 the right channel) with the audio of a temporary source
// document, which is emptied. With 0 < cut < the source's length the source
// is cut there first. A mono source fills both channels. Both documents'
// mutexes are held, the destination's first, so that readers never see a
// half-made change.
void ReplaceWaveRange(TWave& destination, frame_t first, frame_t last, quint64 channels, TWave& source,
                      frame_t cut);
