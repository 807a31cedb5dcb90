#pragma once

// Complex FFT of a power-of-two length on split real and imaginary arrays,
// in place, for the fast convolutions of the sample-rate converter.
//
// The spectrum is left in digit-reversed order: Forward takes the signal in
// natural order and leaves its bins scrambled, Inverse takes them in that
// same order and gives the signal back in natural order. A product of two
// spectra bin by bin does not care about the order, and skipping the
// reordering keeps the transform in place and its passes few. Unscaled:
// Inverse(Forward(x)) is n · x.
//
// Owned by one thread.

#include <cstddef>
#include <utility>
#include <vector>

class TComplexFft
{
public:
  // n a power of two, at least 2.
  explicit TComplexFft(int n);

  int Size() const { return m_n; }
  void Forward(double* re, double* im) const;
  void Inverse(double* re, double* im) const;

private:
  int m_n = 0;
  // For each radix-4 pass of span s (largest first): cos and sin of w^j,
  // w^2j and w^3j for j < s / 4, w = exp(-2πi / s), six runs of s / 4.
  std::vector<double> m_twiddles;
  // The first pass is radix 2 when n is an odd power of two.
  bool m_radix2 = false;
  std::vector<double> m_twiddles2; // cos and sin of w^j, j < n / 2
  // The radix-4 passes: span and where its twiddles start.
  std::vector<std::pair<int, size_t>> m_passes;
};
