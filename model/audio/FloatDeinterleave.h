#pragma once
// Interleaved frames of 32-bit floats into a buffer per channel and back, as
// they are (bit for bit): stereo with 8-frame vector shuffles, 3 to 8
// channels with an 8 x 8 transpose of 8 frames at a time, more frame by
// frame; one channel kept of three or more is copied with its stride.
#include <cstdint>

// Frames read in vector loads of 8 floats may reach this many floats past
// the last frame: the input must have room for them (their values are not
// used).
constexpr int kDeinterleavePadFloats = 8;

// Channel c of frame i goes to outs[c][at + i]; a null outs[c] drops the
// channel.
void DeinterleaveFloats(const float* in, int channels, int64_t frames, float* const* outs, int64_t at);

// The other way: sample at + i of ins[c] goes to channel c of frame i of
// out, which must have room for kDeinterleavePadFloats floats past the last
// frame (written with values of no use). 3 to 8 channels with an 8 x 8
// transpose, others frame by frame.
void InterleaveFloats(const float* const* ins, int channels, int64_t at, int64_t frames, float* out);
