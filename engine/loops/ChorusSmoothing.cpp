/*
 * Gives a loop's spectrum new phases while sparing its harmonics from the gain. The peaks from
 * PickSpectralPeaks lead FindFundamentalBin to a fundamental, ProtectHarmonics marks bins around
 * its multiples or around the peaks, and ResynthesizeSpectrum rewrites the bins with phases from
 * MakeChorusPhaseTables. The spectrum holds the real part of bin k at k and the imaginary part at
 * size - k. No state is kept between calls.
 */
#include "engine/loops/ChorusSmoothing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TChorusPhaseTables MakeChorusPhaseTables(int halfSize, bool reversed)
{
  TChorusPhaseTables tables;
  const int h = std::max(halfSize, 0);
  tables.phase.resize(static_cast<size_t>(h));
  tables.permutation.resize(static_cast<size_t>(h));
  for (int k = 0; k < h; ++k) {
    tables.phase[static_cast<size_t>(k)] = static_cast<float>(k * 2.0 * std::numbers::pi / h);
    tables.permutation[static_cast<size_t>(k)] = k;
  }
  if (h < 2)
    return tables;
  // A shuffle by Fibonacci numbers: the same every run, and unlike any
  // regular pattern of phases.
  uint64_t a = 1, b = 0;
  uint64_t m = static_cast<uint64_t>(h);
  // Swaps an entry into the last place of a range that shrinks by one each round. For h = 4 the
  // picks j are 1, 2 and 1, which gives the permutation 0, 3, 2, 1.
  for (int i = 0; i < h - 1; ++i) {
    const uint64_t s = a + b;
    const uint64_t j = s % m;
    std::swap(tables.permutation[static_cast<size_t>(j)], tables.permutation[static_cast<size_t>(m - 1)]);
    --m;
    b = a;
    a = s;
  }
  if (reversed)
    std::reverse(tables.permutation.begin(), tables.permutation.end());
  return tables;
}

std::vector<TSpectralPeak> PickSpectralPeaks(const float* packed, int size, int spacing, int* lowestStrong)
{
  constexpr int kTable = 64;
  TSpectralPeak table[kTable];
  const int half = size / 2;
  const int s = std::max(spacing, 1);
  int count = 0;
  double run = 0.0;
  int peakBin = 0;
  int since = 0;
  for (int k = 1; k < half; ++k) {
    ++since;
    const double re = packed[k], im = packed[size - k];
    const double v = re * re + im * im;
    // A candidate closes at the first bin that does not exceed the running maximum once s bins
    // have passed since the last close.
    if (v > run) {
      run = v;
      peakBin = k;
    } else if (since >= s) {
      // Each candidate takes the place of the smallest entry of the table,
      // so the table ends with the largest peaks.
      int slot = 0;
      for (int i = 1; i < kTable; ++i) {
        if (table[i].value < table[slot].value)
          slot = i;
      }
      since = 0;
      // Unused entries hold 0 and the first of them is chosen, so the filled ones stay together at
      // the front and count bounds them.
      if (run > table[slot].value) {
        if (table[slot].value == 0.0)
          ++count;
        table[slot] = {peakBin, run};
      }
      run = 0.0;
    }
  }
  std::vector<TSpectralPeak> peaks(table, table + count);
  if (lowestStrong)
    *lowestStrong = -1;
  if (peaks.empty())
    return peaks;
  double largest = 0.0;
  for (const auto& peak : peaks)
    largest = std::max(largest, peak.value);
  // The largest becomes 0 dB; picked values are above zero, so the logarithm is finite.
  for (auto& peak : peaks)
    peak.value = 10.0 * std::log10(peak.value / largest);
  if (lowestStrong) {
    for (int i = 0; i < count; ++i) {
      if (peaks[static_cast<size_t>(i)].value >= -24.0 &&
          (*lowestStrong < 0 ||
           peaks[static_cast<size_t>(i)].bin < peaks[static_cast<size_t>(*lowestStrong)].bin))
        *lowestStrong = i;
    }
  }
  return peaks;
}

double FindFundamentalBin(const std::vector<TSpectralPeak>& peaks, double binHz)
{
  if (peaks.empty())
    return 0.0;
  int base = -1;
  for (size_t i = 0; i < peaks.size(); ++i) {
    const auto& peak = peaks[i];
    if (peak.value >= -24.0 && peak.bin * binHz >= 20.0 &&
        (base < 0 || peak.bin < peaks[static_cast<size_t>(base)].bin))
      base = static_cast<int>(i);
  }
  // With no strong peak at 20 Hz or above, the first entry serves as the base.
  const double baseBin = peaks[static_cast<size_t>(std::max(base, 0))].bin;
  double sum = 0.0;
  int used = 0;
  for (const auto& peak : peaks) {
    if (peak.value < -24.0)
      continue;
    const double r = peak.bin / baseBin;
    const int n = static_cast<int>(std::lround(r));
    // Averages the fundamental that each near-multiple implies. With a base of 10 and strong peaks
    // at 10, 20.5 and 33, the ratios are 1, 2.05 and 3.3; the last is left out and the result is
    // 20.25 / 2 = 10.125.
    if (n > 0 && std::fabs(r - n) < 0.1 && peak.bin / static_cast<double>(n) * binHz >= 20.0) {
      sum += peak.bin / static_cast<double>(n);
      ++used;
    }
  }
  return sum == 0.0 ? baseBin : sum / used;
}

std::vector<uint8_t> ProtectHarmonics(const std::vector<TSpectralPeak>& peaks, double fundamental,
                                      int halfSize, double timbreFactor, bool warmth)
{
  std::vector<uint8_t> mask(static_cast<size_t>(std::max(halfSize, 0)), 0);
  if (peaks.empty() || fundamental <= 0.0)
    return mask;
  const double width = std::trunc(fundamental * 0.25) * timbreFactor;
  for (size_t i = 0; i < peaks.size(); ++i) {
    const double h = warmth ? peaks[i].bin : (static_cast<double>(i) + 1.0) * std::trunc(fundamental);
    const double r = h / fundamental;
    if (!(r < 1.9 || std::fabs(r - std::round(r)) < 0.1))
      continue;
    // The zone widens with the harmonic: fundamental 40 and factor 0.5 give width 5, so the second
    // harmonic at 80 protects bins 70 to 90.
    const long long n = static_cast<long long>(std::trunc(r) * width);
    const long long centre = static_cast<long long>(h);
    const long long from = std::max<long long>(centre - n, 1);
    const long long to = std::min<long long>(centre + n, halfSize - 1);
    for (long long k = from; k <= to; ++k)
      mask[static_cast<size_t>(k)] = 1;
  }
  return mask;
}

void ResynthesizeSpectrum(float* packed, int size, const TChorusPhaseTables& tables,
                          const std::vector<uint8_t>& protectedBins, float gain)
{
  packed[0] = 0.0f;
  if (size < 4)
    return;
  const int half = size / 2;
  // Tables and mask must hold at least half entries, as they are indexed without a check.
  for (int k = 1; k < half; ++k) {
    const double re = packed[k], im = packed[size - k];
    double magnitude = std::sqrt(re * re + im * im);
    if (!protectedBins[static_cast<size_t>(k)])
      magnitude *= gain;
    const double phi = tables.phase[static_cast<size_t>(tables.permutation[static_cast<size_t>(k)])];
    packed[k] = static_cast<float>(std::cos(phi) * magnitude);
    packed[size - k] = static_cast<float>(std::sin(phi) * magnitude);
  }
}
