#pragma once

#include "model/file/IPhysicalAudioFile.h"

// The extremes of whole columns of a file's frames as it stores them, taken
// of the stored integers (vector registers where the format allows) and only
// the two extremes of each column converted: the same floats as the largest
// and smallest of the samples read as floats, since that reading keeps the
// order of the integers and reads no integer as -0.

// The files whose columns ColumnExtremesOfStoredFrames takes: little-endian or
// byte-wide integers of one of the plain formats, at most kMaxStoredChannels
// channels a frame.
constexpr int kMaxStoredChannels = 8;
bool TakesStoredColumnExtremes(const TPlainStoredFormat& format);

// `columns` columns of `width` frames each from `frames` on (interleaved as
// stored): for each lane k, the largest and the smallest sample of channel
// channels[k] in column c as floats of full scale, into out[k][2c] and
// out[k][2c + 1]. scratch holds 4 * columns * lanes integers.
void ColumnExtremesOfStoredFrames(const char* frames, const TPlainStoredFormat& format, const int* channels,
                                  int lanes, int width, int columns, float* const* out, int32_t* scratch);
