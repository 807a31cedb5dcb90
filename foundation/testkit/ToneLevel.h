#pragma once
// The level of one frequency in converted audio, for the tests and the
// benchmark that judge a converter's images and aliases.
#include <vector>

// The level of `hertz` in the middle three quarters of `samples`, in dB of
// a sine of amplitude 0.5: one bin of a Kaiser-windowed transform, whose
// sidelobes (near -250 dB) keep a strong sine beside the bin out of it.
// Over a few seconds the float rounding of the samples puts about -195 dB
// into the bin.
double ToneLevelDb(const std::vector<float>& samples, double hertz, int rate);
