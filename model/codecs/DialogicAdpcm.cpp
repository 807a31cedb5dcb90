/*
 * Converts between 16-bit samples and 4-bit codes with a step size that adapts to the signal. Both
 * directions finish in Advance, which works from the code alone and so needs nothing but the state
 * and the code stream.
 */
#include "model/codecs/DialogicAdpcm.h"

#include <algorithm>

namespace {

constexpr int16_t kStepSizes[49] = {16,  17,  19,  21,  23,  25,   28,   31,   34,   37,  41,  45,  50,
                                    55,  60,  66,  73,  80,  88,   97,   107,  118,  130, 143, 157, 173,
                                    190, 209, 230, 253, 279, 307,  337,  371,  408,  449, 494, 544, 598,
                                    658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552};

constexpr int kIndexAdjust[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// From a fresh state the step is 16, so code 5 adds 2 + 4 + 16 = 22 to the prediction and moves
// the index from 0 to 4; code 13 subtracts 22 instead.
void Advance(TDialogicAdpcmState& state, int code)
{
  const int step = kStepSizes[state.stepIndex];
  int difference = step / 8;
  if (code & 1)
    difference += step / 4;
  if (code & 2)
    difference += step / 2;
  if (code & 4)
    difference += step;
  if (code & 8)
    difference = -difference;
  // The clamps keep the prediction within 12 bits and the index inside the 49-entry table.
  state.predicted = static_cast<int16_t>(std::clamp(state.predicted + difference, -2048, 2047));
  state.stepIndex = static_cast<int16_t>(std::clamp(state.stepIndex + kIndexAdjust[code & 7], 0, 48));
}

} // namespace

int16_t DecodeDialogicCode(TDialogicAdpcmState& state, int code)
{
  Advance(state, code & 0xF);
  return static_cast<int16_t>(state.predicted * 16);
}

// From a fresh state, sample 400 becomes 25: taking off 16 and then 8 leaves 1, below 4, so the
// code is 6. Advance then predicts 2 + 8 + 16 = 26.
int EncodeDialogicSample(TDialogicAdpcmState& state, int16_t sample)
{
  const int step = kStepSizes[state.stepIndex];
  int magnitude = sample / 16 - state.predicted; // division truncates toward zero
  int code = 0;
  if (magnitude < 0) {
    code = 8;
    magnitude = -magnitude;
  }
  if (magnitude >= step) {
    code |= 4;
    magnitude -= step;
  }
  if (magnitude >= step / 2) {
    code |= 2;
    magnitude -= step / 2;
  }
  if (magnitude >= step / 4)
    code |= 1;
  Advance(state, code);
  return code;
}
