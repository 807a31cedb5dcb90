#pragma once

// In-place real FFT of a power-of-two length and its inverse, plus the
// Blackman-Harris window used before it.
//
// Packing of the spectrum of n samples (n a power of two, n >= 2):
//   element 0        the real bin 0 (DC)
//   element n / 2    the real bin n / 2 (Nyquist)
//   element k        the real part of bin k, 0 < k < n / 2
//   element n - k    the imaginary part of bin k
// Bin k is sum over j of x[j] * exp(-2 pi i j k / n), unscaled, so a sine of
// amplitude A on bin k has magnitude A * n / 2. `ifftr` scales by 1 / n, so
// ifftr(fftr(x)) gives x back. Lengths that are not a power of two, or below
// 2, leave the data unchanged.

// Not thread-confined: every call works on its own data only.
void fftr(float* data, int n);
void ifftr(float* data, int n);

// Multiplies the block by a 4-term Blackman-Harris window of its length
// (symmetric: the first and the last sample get the same, smallest weight).
void VectorApplyBlackmanHarris(float* data, int n);
