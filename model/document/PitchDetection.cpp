/*
 * Estimates a fundamental from a block of samples. FundamentalFrequency windows and transforms the
 * block in place, builds a power spectrum and runs Sweep twice: the first pass finds the lowest
 * strong peak, whose bin sets the window width of the second. LowestStrong then picks a base peak,
 * and the peaks near its whole multiples are averaged into the result.
 */
#include "model/document/PitchDetection.h"

#include "foundation/dsp/RealFft.h"

#include <array>
#include <cmath>

namespace {

constexpr int kEntries = 16;
constexpr float kStrongDb = -24.0f;
constexpr float kLowestHz = 20.0f;
// Largest distance of a bin ratio from a whole number: with base bin 15, bin 31 (2.07) counts as
// the second harmonic, bin 32 (2.13) does not.
constexpr float kHarmonicTolerance = 0.1f;

struct TPeakEntry
{
  int bin = 0;
  float power = 0.0f; // after a sweep: dB below the strongest entry
};

using TPeakTable = std::array<TPeakEntry, kEntries>;

// One sweep over the bins 1 ... M/2 - 1 with windows of at least `window`
// bins; answers the number of entries used (entries 0 ... used - 1), whose
// powers then are levels in dB relative to the strongest.
int Sweep(const std::vector<float>& power, int window, TPeakTable& table)
{
  table = {};
  int used = 0;
  float strongest = 0.0f;
  int strongestBin = 0;
  int count = 0;
  // The slot the next window competes for, or -1 when the weakest must be looked up again.
  int offered = -1;
  for (int k = 1; k < int(power.size()); ++k) {
    ++count;
    if (power[size_t(k)] > strongest) {
      strongest = power[size_t(k)];
      // A window cannot close while the power still climbs to a new maximum, so a rising slope is
      // not cut before its peak.
      strongestBin = k;
    } else if (count >= window) {
      if (offered < 0) {
        offered = 0;
        // The strict comparison takes the first of equal slots, so empty ones fill in order and
        // the used entries stay contiguous from 0.
        for (int e = 1; e < kEntries; ++e)
          if (table[size_t(e)].power < table[size_t(offered)].power)
            offered = e;
      }
      TPeakEntry& entry = table[size_t(offered)];
      if (strongest > entry.power) {
        if (entry.power == 0.0f)
          ++used;
        // The slot stays on offer after being filled, so a stronger next window overwrites it; a
        // weaker one is dropped and triggers a new lookup.
        entry = {strongestBin, strongest};
      } else {
        offered = -1;
      }
      strongest = 0.0f;
      count = 0;
    }
  }
  if (used == 0)
    return 0;
  float loudest = 0.0f;
  for (int e = 0; e < used; ++e)
    loudest = std::max(loudest, table[size_t(e)].power);
  for (int e = 0; e < used; ++e)
    table[size_t(e)].power = 10.0f * std::log10(table[size_t(e)].power / loudest);
  return used;
}

// Among the strong used entries, the first with the smallest bin (at least
// minimumBin); entry 0 when there is none.
int LowestStrong(const TPeakTable& table, int used, int minimumBin)
{
  int found = -1;
  for (int e = 0; e < used; ++e)
    if (table[size_t(e)].power >= kStrongDb && table[size_t(e)].bin >= minimumBin &&
        (found < 0 || table[size_t(e)].bin < table[size_t(found)].bin))
      found = e;
  return found < 0 ? 0 : found;
}

} // namespace

float FundamentalFrequency(std::vector<float>& samples, float sampleRate)
{
  const int m = int(samples.size());
  // A power of two shares no bit with its predecessor: 1024 & 1023 is 0, while 1000 & 999 is 992.
  if (m < 4 || (m & (m - 1)) != 0)
    return 0.0f;
  VectorApplyBlackmanHarris(samples.data(), m);
  fftr(samples.data(), m);
  std::vector<float> power(size_t(m / 2), 0.0f);
  for (int k = 1; k < m / 2; ++k)
    power[size_t(k)] =
        samples[size_t(k)] * samples[size_t(k)] + samples[size_t(m - k)] * samples[size_t(m - k)];
  const float width = sampleRate / float(m);

  TPeakTable table;
  int used = Sweep(power, std::max(1, int(kLowestHz / width)), table);
  const int firstResultBin = table[size_t(used > 0 ? LowestStrong(table, used, 0) : 0)].bin;
  // Half the lowest strong bin keeps neighbouring harmonics in separate windows: a first result of
  // 40 gives windows of 20 bins.
  used = Sweep(power, std::max(1, firstResultBin / 2), table);
  if (used == 0)
    return 0.0f;

  const int minimumBin = int(std::ceil(kLowestHz / width));
  const TPeakEntry& base = table[size_t(LowestStrong(table, used, minimumBin))];
  if (base.bin <= 0)
    return 0.0f;
  float sum = 0.0f;
  int count = 0;
  for (int e = 0; e < used; ++e) {
    const TPeakEntry& entry = table[size_t(e)];
    if (entry.power < kStrongDb)
      continue;
    const float ratio = float(entry.bin) / float(base.bin);
    const float harmonic = std::round(ratio);
    // A ratio that rounds to 0 is rejected before it could divide.
    if (harmonic > 0.0f && std::fabs(ratio - harmonic) < kHarmonicTolerance &&
        float(entry.bin) / harmonic * width >= kLowestHz) {
      // Each harmonic votes for a base: with base bin 20, bins 20, 41 and 59 give 20, 20.5 and
      // 19.67, averaging about 20.06.
      sum += float(entry.bin) / harmonic;
      ++count;
    }
  }
  const float fundamentalBin = sum > 0.0f ? sum / float(count) : float(base.bin);
  return width * fundamentalBin;
}
