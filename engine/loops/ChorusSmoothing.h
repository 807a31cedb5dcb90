#pragma once
// The spectral parts of Chorus Smoothing: the phase tables that give every
// bin a new phase, the search for the loop's harmonic peaks and its
// fundamental, the protected zones around the harmonics, and the
// resynthesis of a spectrum packed as fftr packs it (RealFft.h).
#include <cstdint>
#include <vector>

struct TChorusPhaseTables
{
  std::vector<float> phase;     // H entries: k * 2 pi / H
  std::vector<int> permutation; // which phase bin k takes
};

// Tables for half size H = M / 2; reversed gives the second channel of a
// stereo expansion the reverse permutation.
TChorusPhaseTables MakeChorusPhaseTables(int halfSize, bool reversed);

struct TSpectralPeak
{
  int bin = 0;
  double value = 0.0; // power, then dB against the largest once picked
};

// Picks up to 64 peaks of the packed spectrum of M points at least spacing
// bins apart; their values come back in dB against the largest (empty when
// none). lowestStrong is the index of the strong peak (>= -24 dB) with the
// smallest bin, -1 without.
std::vector<TSpectralPeak> PickSpectralPeaks(const float* packed, int size, int spacing, int* lowestStrong);

// The fundamental in bins from the peaks of the second pass (0 without).
double FindFundamentalBin(const std::vector<TSpectralPeak>& peaks, double binHz);

// The protection mask (H entries) around the harmonics: exact multiples of
// the fundamental, or the peaks themselves with warmth.
std::vector<uint8_t> ProtectHarmonics(const std::vector<TSpectralPeak>& peaks, double fundamental,
                                      int halfSize, double timbreFactor, bool warmth);

// Clears the mean, scales unprotected magnitudes by gain and gives bin k
// the phase of the table's permutation[k]; the Nyquist element stays.
void ResynthesizeSpectrum(float* packed, int size, const TChorusPhaseTables& tables,
                          const std::vector<uint8_t>& protectedBins, float gain);
