/*
 * Turns the power of each window into a short-term loudness and a loudness range. Evaluate puts
 * windows above -70 into the inherited histogram, asks for the relative gate and lets
 * FindPercentiles search the bins that pass. The lowest and highest bins used bound that search,
 * and Reset clears them together with the histogram.
 */
#include "engine/processors/loudness/CollectorLoudnessRange.h"

#include <algorithm>
#include <cmath>

CollectorLoudnessRange::CollectorLoudnessRange(int channels, double sampleRate)
    : CollectorOverlap(channels, int(3 * sampleRate), int(2 * sampleRate), sampleRate)
{
}

int CollectorLoudnessRange::Prepare()
{
  CollectorOverlap::Prepare();
  m_toggle = 0;
  return 0;
}

void CollectorLoudnessRange::Reset()
{
  CollectorOverlap::Reset();
  m_shortTerm = kNoValue;
  m_range = 0;
  m_lowPower = m_highPower = 0;
  m_lowestBin = INT_MAX;
  m_highestBin = 0;
}

void CollectorLoudnessRange::Evaluate(double power)
{
  float loudness = kNoValue;
  if (power > 0) {
    loudness = LoudnessOfPower(power);
    // The offset goes into the shown value alone; gating and binning use the plain loudness.
    m_shortTerm = loudness + m_offsets[m_toggle];
    m_toggle ^= 1;
  } else {
    m_shortTerm = kNoValue;
  }
  m_current = loudness;
  NoteExtreme(m_shortTerm);
  if (loudness > -70) {
    Gate(power, loudness);
    const int bin = BinOf(loudness);
    m_lowestBin = std::min(m_lowestBin, bin);
    m_highestBin = std::max(m_highestBin, bin);
  }
  if (m_gated <= 0)
    return;
  const int d = RelativeGateBin(0.01);
  // Below the absolute gate every gated window counts.
  if (d >= 1)
    FindPercentiles(std::min(m_highestBin, std::min(d, kBins - 1)));
  m_range = m_lowPower > 0 && m_highPower > 0 ? (LoudnessOfPower(m_highPower)) - (LoudnessOfPower(m_lowPower))
                                              : 0.0f;
}

// Bins rise as loudness falls, so the low percentile is sought from `top` downwards and the high
// one from the loudest bin upwards. With 20 windows in separate bins, low is 2 and picks the third
// quietest, while high is 19 and picks the second loudest. Without windows the earlier powers
// stay.
void CollectorLoudnessRange::FindPercentiles(int top)
{
  int windows = 0;
  for (int k = m_lowestBin; k <= top; ++k)
    windows += m_counts[k];
  if (windows <= 0)
    return;
  const int low = int(0.1 * windows + 0.5);
  int running = 0;
  for (int k = top; k >= m_lowestBin; --k) {
    running += m_counts[k];
    if (running > low) {
      m_lowPower = m_powers[k] / m_counts[k];
      break;
    }
  }
  const int high = int(0.95 * windows + 0.5);
  int left = windows;
  for (int k = m_lowestBin; k <= top; ++k) {
    left -= m_counts[k];
    if (left < high) {
      m_highPower = m_powers[k] / m_counts[k];
      break;
    }
  }
}
