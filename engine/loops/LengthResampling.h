#pragma once
// Stretches one loop to another length as one cycle of a periodic signal:
// the frame after the last is the first again, so a loop resampled to a
// power of two and back keeps its seam.

// Writes outFrames frames that span the same cycle as the inFrames frames
// of the input (cubic interpolation). Equal lengths copy.
void ResampleLoopCycle(const float* in, long long inFrames, float* out, long long outFrames);
