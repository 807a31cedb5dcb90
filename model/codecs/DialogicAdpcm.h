#pragma once
// The 4-bit Dialogic (OKI) ADPCM of VOX files: 12-bit samples, a 49-step
// size table. Encoder and decoder share one state update so they stay in step.
#include <cstdint>

struct TDialogicAdpcmState
{
  int16_t predicted = 0; // in 12-bit units
  int16_t stepIndex = 0; // 0 ... 48
};

// One code to one 16-bit sample (the 12-bit prediction times 16).
int16_t DecodeDialogicCode(TDialogicAdpcmState& state, int code);
// One 16-bit sample to its code; the state moves as the decoder's would.
int EncodeDialogicSample(TDialogicAdpcmState& state, int16_t sample);
