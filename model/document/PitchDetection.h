#pragma once
// The fundamental frequency of a block of samples, from the peaks of its
// spectrum: two sweeps of peak picking over the power spectrum, then the
// harmonics of the lowest strong peak averaged into one fundamental.
#include <vector>

// samples: a power-of-two number of values (the audio, zero-padded); they
// are windowed and transformed in place. The frequency in Hz, 0 when none
// is found.
float FundamentalFrequency(std::vector<float>& samples, float sampleRate);
