/*
 * Transforms real blocks in place by way of a complex FFT of half the length, and shapes blocks
 * with a cosine-sum window. Both directions work in double on a local copy and round to float only
 * when writing back to the caller's array. `fftr` transforms first and then separates the bins;
 * `ifftr` merges the bins first and then transforms, so each undoes the other's steps in reverse
 * order.
 */
#include "foundation/dsp/RealFft.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

using Complex = std::complex<double>;

bool IsPowerOfTwo(int n)
{
  // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, but 6 & 5 is 4.
  return n >= 2 && (n & (n - 1)) == 0;
}

// Iterative radix-2 complex FFT; sign -1 forward, +1 inverse (unscaled).
void ComplexFft(std::vector<Complex>& z, int sign)
{
  const std::size_t m = z.size();
  // j counts in bit-reversed order: for m = 8 it runs 4, 2, 6, 1 and so on. Swapping only when i <
  // j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < m; ++i) {
    std::size_t bit = m >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    if (i < j)
      std::swap(z[i], z[j]);
  }
  for (std::size_t len = 2; len <= m; len <<= 1) {
    const double angle = sign * 2.0 * std::numbers::pi / static_cast<double>(len);
    const std::size_t half = len / 2;
    for (std::size_t k = 0; k < half; ++k) {
      const Complex w = std::polar(1.0, angle * static_cast<double>(k));
      for (std::size_t start = 0; start < m; start += len) {
        const Complex u = z[start + k];
        const Complex v = z[start + k + half] * w;
        z[start + k] = u + v;
        z[start + k + half] = u - v;
      }
    }
  }
}

} // namespace

// The n real samples are taken as n / 2 complex values (even samples real,
// odd samples imaginary), transformed, and split into the spectrum of the
// real sequence.
void fftr(float* data, int n)
{
  if (!IsPowerOfTwo(n))
    return;
  const int m = n / 2;
  std::vector<Complex> z(m);
  for (int j = 0; j < m; ++j)
    z[j] = Complex(data[2 * j], data[2 * j + 1]);
  ComplexFft(z, -1);

  const Complex minusHalfI(0.0, -0.5);
  for (int k = 0; k <= m / 2; ++k) {
    // Bins k and m - k come from the same pair of values.
    const Complex zk = z[k % m];
    // The modulo pairs bin 0 with itself, as z has no element m.
    const Complex zmk = std::conj(z[(m - k) % m]);
    const Complex even = 0.5 * (zk + zmk);
    const Complex odd = minusHalfI * (zk - zmk);
    const Complex w = std::polar(1.0, -2.0 * std::numbers::pi * k / n);
    const Complex xk = even + w * odd;
    // Bin m - k is the conjugate-symmetric partner.
    const Complex xmk = std::conj(even - w * odd);
    if (k == 0) {
      data[0] = static_cast<float>(xk.real());
      data[m] = static_cast<float>(xmk.real()); // bin m: even - odd, real
      continue;
    }
    data[k] = static_cast<float>(xk.real());
    data[n - k] = static_cast<float>(xk.imag());
    // Bin m / 2 is its own partner and is already written. For n = 8, k = 1 also fills bin 3,
    // while k = 2 stands alone.
    if (m - k != k) {
      data[m - k] = static_cast<float>(xmk.real());
      data[n - (m - k)] = static_cast<float>(xmk.imag());
    }
  }
}

void ifftr(float* data, int n)
{
  if (!IsPowerOfTwo(n))
    return;
  const int m = n / 2;
  // Reads `data` by reference, so nothing may be written there until z is complete.
  auto bin = [&](int k) -> Complex {
    if (k == 0)
      return Complex(data[0], 0.0);
    if (k == m)
      return Complex(data[m], 0.0);
    return Complex(data[k], data[n - k]);
  };
  std::vector<Complex> z(m);
  const Complex i(0.0, 1.0);
  for (int k = 0; k < m; ++k) {
    const Complex xk = bin(k);
    const Complex xmk = std::conj(bin(m - k));
    const Complex even = 0.5 * (xk + xmk);
    const Complex odd = 0.5 * (xk - xmk) * std::polar(1.0, 2.0 * std::numbers::pi * k / n);
    z[k] = even + i * odd;
  }
  ComplexFft(z, +1);
  // Together with the 0.5 in `even` and `odd` this gives 1 / n overall.
  const double scale = 1.0 / m;
  for (int j = 0; j < m; ++j) {
    data[2 * j] = static_cast<float>(z[j].real() * scale);
    data[2 * j + 1] = static_cast<float>(z[j].imag() * scale);
  }
}

void VectorApplyBlackmanHarris(float* data, int n)
{
  if (n <= 1)
    return;
  constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
  // Dividing by n - 1 puts the last sample at a full turn, where the weight is 0.00006 as at the
  // first.
  const double step = 2.0 * std::numbers::pi / (n - 1);
  for (int i = 0; i < n; ++i) {
    const double x = step * i;
    const double w = a0 - a1 * std::cos(x) + a2 * std::cos(2.0 * x) - a3 * std::cos(3.0 * x);
    data[i] = static_cast<float>(data[i] * w);
  }
}
