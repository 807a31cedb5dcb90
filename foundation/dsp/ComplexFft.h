#pragma once

// Complex FFT of a power-of-two length on split real and imaginary arrays,
// for the fast convolutions of the sample-rate converter. Stockham order:
// no bit reversal, every pass reads and writes contiguous runs that the
// compiler vectorises; radix 4. Unscaled in both directions.
//
// Owned by one thread: the scratch arrays are its own.

#include <vector>

class TComplexFft
{
public:
  // n a power of two, at least 2.
  explicit TComplexFft(int n);

  int Size() const { return m_n; }
  // X[k] = Σ x[j] · exp(-2πi jk / n), in place.
  void Forward(double* re, double* im);
  // x[j] = Σ X[k] · exp(+2πi jk / n), in place, unscaled.
  void Inverse(double* re, double* im);

private:
  void Run(double* re, double* im, bool inverse);

  int m_n = 0;
  // Twiddles of every pass, one after the other: a radix-4 pass of span n
  // has cos and sin of w^p, w^2p and w^3p for p < n / 4.
  std::vector<double> m_twiddles;
  std::vector<double> m_re;
  std::vector<double> m_im;
};
