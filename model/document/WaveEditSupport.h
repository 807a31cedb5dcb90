#pragma once
// Small services that the edit commands of audio-file documents share.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

class TWave;

// Overwrites the target's channels from the position with the temporary
// document's audio: bit 0 of the mask the left channel from the temporary
// left channel, bit 1 the right channel from the temporary right channel
// when bit 0 is set too, else from the temporary left channel. A truncate
// position between 0 and the temporary length first cuts the temporary
// document there. The temporary document is emptied; the target keeps
// reading its audio file.
void OverwriteFromWave(TWave& target, frame_t position, quint64 channels, TWave& temporary,
                       frame_t truncate = 0);

// The refusal of tools that need both channels in the Mid/Side display.
TError MidSideSingleChannelRefusal();
// The same for tools that cannot work in the Mid/Side display at all.
TError MidSideModeRefusal();

// True unless check is set, the sample rates differ and the user answers
// No to pasting anyway (asked through the interaction service).
bool ConfirmPasteSampleRate(const TWave& destination, const TWave& source, bool check);
