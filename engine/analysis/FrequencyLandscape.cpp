/*
 * Computes a spectrum over time for a document's process range: a fixed number of slices, each
 * reduced to one level per frequency band. A slice becomes 16-bit mono samples, is windowed, put
 * through the Hartley transform and turned into amplitudes, from which each band takes its
 * strongest bin. These stages work in place on one record buffer, so their order matters. The
 * scaling to per mille waits for the last slice, because it needs the largest amplitude of them
 * all.
 */
#include "engine/analysis/FrequencyLandscape.h"

#include "engine/analysis/SourceReading.h"
#include "engine/processing/IRenderSource.h"
#include "foundation/dsp/RealFft.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/document/TSampleBlock.h"
#include "model/document/TWave.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The same bit selects logarithmic band spacing in BuildBandFrequencies and the logarithmic scale
// in ScaleToPerMille.
constexpr int kLogarithmic = 4;
constexpr int kBlackman = 0x40;
constexpr int kTaperPercent = 25;
constexpr int kLabels = 9;
constexpr int kFullScale = 1000;

// Friendly band frequencies: multiples of 5 below 1 kHz, of 10 below 10 kHz, of 500 above.
qint32 RoundBand(qint64 f)
{
  // Up to 99 the value stays as it is. Above, half a step is added before the whole-number
  // division, which rounds to the nearest step: 443 gives 445, 12300 gives 12500.
  if (f <= 99)
    return qint32(f);
  if (f <= 999)
    return qint32((f + 2) / 5 * 5);
  if (f <= 9999)
    return qint32((f + 5) / 10 * 10);
  return qint32((f + 250) / 500 * 500);
}

// The first flag that matches wins, and no match gives a flat 1. The length must be at least 2,
// since length - 1 divides; ApplySliceWindow sees to that and uses the rising half alone.
double WindowShape(int flags, int i, int length)
{
  const double x = 2.0 * M_PI * double(i) / double(length - 1);
  if (flags & 0x10)
    return 0.54 - 0.46 * std::cos(x);
  if (flags & 0x20)
    return 0.5 - 0.5 * std::cos(x);
  if (flags & 0x40)
    return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
  if (flags & 0x80)
    return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
  if (flags > 0xFF)
    return double(i) / double(length / 2);
  return 1.0;
}

// A slice as 16-bit samples: left, right, or their mean.
qint32 ToInt16(float x)
{
  // A sample of 1.0 would give 32768, one more than 16 bits hold, and is clamped to 32767.
  return qint32(std::clamp(std::lround(double(x) * 32768.0), -32768L, 32767L));
}

QString TimeText(qint64 ms)
{
  if (ms < 1000)
    return QStringLiteral("%1 ms").arg(ms);
  // 1500 reads "1.500 s"; from ten seconds on the fraction is cut, so 12900 reads "12 s".
  if (ms < 10000)
    return QStringLiteral("%1.%2 s").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
  return QStringLiteral("%1 s").arg(ms / 1000);
}

} // namespace

void Spectrum3dData::Clear()
{
  // The frequency limits and the choice of scale are left alone, because ComputeSpectrum3d calls
  // this first and reads them afterwards.
  bandFrequencies.clear();
  bandPositions.clear();
  linearValues.clear();
  decibelValues.clear();
  timeLabels.clear();
  frequencyLabels.clear();
  sliceCount = bandCount = 0;
}

std::vector<qint32> BuildBandFrequencies(int flags, int octaves, int pointsPerOctave, qint32 bottom)
{
  const int steps = octaves * pointsPerOctave;
  // One more than the steps, so that both ends get a band. One octave from 100 with two points
  // gives 100, 141 and 200, rounded to 100, 140 and 200.
  const int count = steps >= 1 ? steps + 1 : 2;
  const double f = bottom;
  const double top = std::ldexp(f, octaves);
  std::vector<qint32> bands;
  for (int i = 0; i < count; ++i) {
    const double value = (flags & kLogarithmic) ? f * std::pow(2.0, double(i) / pointsPerOctave)
                                                : f + double(i) * (top - f) / double(steps >= 1 ? steps : 1);
    bands.push_back(RoundBand(qint64(value)));
  }
  return bands;
}

void ApplySliceWindow(int flags, int percent, int size, const TSpectrumRecord* input, TSpectrumRecord* output)
{
  // The weights are kept from the first call: the analysis always asks for the same window.
  static const std::vector<double> weights = [&] {
    std::vector<double> w(static_cast<size_t>(size), 1.0);
    // The length counts both tapers together: 25 percent of 1024 gives 512, so 256 samples rise,
    // 256 fall and the 512 between keep the weight 1.
    const int length = percent == 0 ? 0 : std::max(2, percent * size / 50);
    for (int i = 0; i < length / 2; ++i)
      w[size_t(i)] = w[size_t(size - 1 - i)] = WindowShape(flags, i, length);
    return w;
  }();
  for (int i = 0; i < size; ++i) {
    output[i].value = input[i].value * weights[size_t(i)];
    output[i].companion = (flags & 2) ? input[i].companion * weights[size_t(i)] : input[i].companion;
  }
}

void FastHartleyTransform(int flags, int size, const TSpectrumRecord* input, TSpectrumRecord* output)
{
  // The Hartley transform is the real part less the imaginary part of the
  // Fourier transform: the real FFT computes it.
  std::vector<float> work(static_cast<size_t>(size));
  const auto transform = [&](double TSpectrumRecord::*field) {
    for (int i = 0; i < size; ++i)
      work[size_t(i)] = float(input[i].*field);
    fftr(work.data(), size);
    const double scale = (flags & 1) ? 1.0 : 1.0 / size;
    std::vector<double> h(static_cast<size_t>(size));
    // Bins 0 and size / 2 have no imaginary part, so their real value is already the Hartley
    // value.
    h[0] = work[0] * scale;
    h[size_t(size / 2)] = work[size_t(size / 2)] * scale;
    for (int k = 1; k < size / 2; ++k) {
      const double re = work[size_t(k)], im = work[size_t(size - k)];
      // fftr keeps the imaginary part of bin k at n - k: -sum x sin.
      h[size_t(k)] = (re - im) * scale;
      h[size_t(size - k)] = (re + im) * scale;
    }
    for (int i = 0; i < size; ++i)
      output[i].*field = h[size_t(i)];
  };
  transform(&TSpectrumRecord::value);
  if (flags & 2)
    transform(&TSpectrumRecord::companion);
}

// The sum of a mirrored pair is twice the real part and the difference minus twice the imaginary
// part, so after the division by size an unwindowed sine of amplitude 1000 centred on a bin gives
// 1000. Amplitudes go to the records below size / 2, phases to those above. The returned maximum
// leaves out bins 0 and size / 2.
double HartleyToAmplitudePhase(int flags, int size, const TSpectrumRecord* input, TSpectrumRecord* output)
{
  std::vector<double> h(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i)
    h[size_t(i)] = input[i].value;
  double largest = 0.0;
  output[0].value = h[0];
  output[size / 2].value = std::fabs(h[size_t(size / 2)]);
  for (int k = 1; k < size / 2; ++k) {
    double s = h[size_t(k)] + h[size_t(size - k)];
    // Keeps the quotient below finite; the phase then comes out at 90 or 270 degrees, by the sign
    // of d.
    if (std::fabs(s) < 1e-32)
      s = 1e-32;
    const double d = h[size_t(k)] - h[size_t(size - k)];
    const double amplitude = std::sqrt(s * s + d * d);
    // The arctangent covers half a circle, and the sign of s picks the half: s = -1 and d = 1 give
    // 135 degrees, s = 1 and d = -1 give 315.
    double phase = std::atan(d / s) * 180.0 / M_PI + (s < 0 ? 180.0 : 360.0);
    phase = std::fmod(phase, 360.0);
    output[k].value = amplitude;
    output[size / 2 + k].value = phase;
    largest = std::max(largest, amplitude);
  }
  (void)flags; // the companions are not converted: this analysis leaves them empty
  return largest;
}

// A maximum of about 1 or less counts as silence and gives zeros. The logarithmic scale spans a
// ratio of 256, about 48 dB: the maximum gives fullScale, a sixteenth of it about half, and a
// 256th or less 0.
void ScaleToPerMille(int flags, int count, const double* amplitudes, qint32* values, int fullScale,
                     double maximum)
{
  for (int i = 0; i < count; ++i) {
    if (maximum <= 1.000001)
      values[i] = 0;
    else if (flags & kLogarithmic)
      values[i] =
          qint32(std::log10(std::max(1.0, amplitudes[i] * 256.0 / maximum)) * fullScale / std::log10(256.0));
    else
      values[i] = qint32(amplitudes[i] * fullScale / maximum);
  }
}

TStatus ComputeSpectrum3d(Spectrum3dData& data, TWave& document)
{
  constexpr int kN = Spectrum3dData::kSliceSize;
  data.Clear();
  data.sampleRate = qint32(document.GetSampleRate());
  data.sliceCount = Spectrum3dData::kSlices;
  data.overallMaximum = 1.0;
  // Rounded up to whole octaves: 20 to 20000 Hz spans 9.97 and counts as 10, so the bands run up
  // to about 20480 Hz.
  const int octaves = std::max(
      1, int(std::ceil(std::log(double(data.topFrequency) / double(std::max(1, data.bottomFrequency))) /
                       std::log(2.0))));
  data.bandFrequencies = BuildBandFrequencies(data.logarithmic ? kLogarithmic : 0, octaves,
                                              Spectrum3dData::kSlices / octaves, data.bottomFrequency);
  const int bands = int(data.bandFrequencies.size());
  data.bandCount = bands;
  const quint64 channels = document.GetProcessChannels() & 3;
  bool whole = false;
  const TFrameRange range = document.GetProcessRange(whole);
  data.rangeStart = range.first;
  data.rangeEnd = range.last;
  const frame_t length = range.last - range.first + 1;
  if (length <= 0 || channels == 0)
    return TError{};
  TResult<std::shared_ptr<const IRenderSource>> made = AnalysisSourceOf(document, channels);
  if (!made)
    return std::move(made).Error();
  const IRenderSource& source = *made.Value();
  const frame_t spare = length - kN;
  std::vector<double> amplitudes(size_t(data.sliceCount * bands), 0.0);
  std::vector<TSpectrumRecord> slice(kN);
  TSampleBlock block;
  TScopedProgress progress(qint64(data.sliceCount) * kN,
                           QCoreApplication::translate("Spectrum3d", "Analysis"));
  for (int s = 0; s < data.sliceCount; ++s) {
    double* sliceBands = amplitudes.data() + size_t(s * bands);
    // A range no longer than one slice has a single spectrum, computed once and copied to the
    // other slices.
    if (spare < 1 && s > 0) {
      std::copy(amplitudes.begin(), amplitudes.begin() + bands, sliceBands);
      continue;
    }
    // The starts are spread evenly over the spare frames: 10000 spare frames and 100 slices give
    // starts 100 frames apart, the last at 9900.
    const frame_t first = spare >= 1 ? range.first + frame_t(s) * spare / data.sliceCount : range.first;
    const frame_t last = std::min<frame_t>(first + kN - 1, range.last);
    if (TStatus read = ReadSourceRange(source, {first, last}, block); !read)
      return read;
    progress.Report(qint64(s + 1) * kN - 1, 1);
    if (progress.IsCancelled())
      return TError::Cancelled();
    const int read = int(last - first + 1);
    for (int i = 0; i < kN; ++i) {
      qint32 sample = 0;
      // Beyond the end of a short range the slice is filled with zeros, as the transform needs its
      // full size.
      if (i < read)
        sample = block.channelCount == 2 ? (ToInt16(block.channels[0][i]) + ToInt16(block.channels[1][i])) / 2
                                         : ToInt16(block.channels[0][i]);
      slice[size_t(i)] = {double(sample), 0.0};
    }
    ApplySliceWindow(kBlackman, kTaperPercent, kN, slice.data(), slice.data());
    FastHartleyTransform(0, kN, slice.data(), slice.data());
    data.overallMaximum =
        std::max(data.overallMaximum, HartleyToAmplitudePhase(0, kN, slice.data(), slice.data()));
    // Each band takes the strongest bin below its upper edge, in one pass over the bins.
    int k = 1;
    for (int b = 0; b < bands; ++b) {
      // A band ends midway to the next: with bands at 100 and 140 the first takes the bins below
      // 120 Hz. As k never goes back, the first band also gets the bins beneath it, and a band
      // narrower than the bin spacing may find none and stay 0.
      const qint64 edge =
          b + 1 < bands ? (qint64(data.bandFrequencies[size_t(b)]) + data.bandFrequencies[size_t(b + 1)]) / 2
                        : 2 * qint64(data.bandFrequencies[size_t(b)]);
      double best = 0.0;
      while (k <= kN / 2 - 1 && qint64(double(k) * data.sampleRate / kN) < edge) {
        best = std::max(best, slice[size_t(k)].value + 0.5);
        ++k;
      }
      sliceBands[b] = best;
    }
  }
  data.bandPositions.assign(size_t(data.sliceCount * bands), 0);
  // With a single band, bands - 1 would divide by zero; otherwise the positions run from 0 to
  // 1000.
  if (bands >= 2)
    for (int s = 0; s < data.sliceCount; ++s)
      for (int b = 0; b < bands; ++b)
        data.bandPositions[size_t(s * bands + b)] = 1000 * b / (bands - 1);
  data.linearValues.assign(amplitudes.size(), 0);
  data.decibelValues.assign(amplitudes.size(), 0);
  ScaleToPerMille(0, int(amplitudes.size()), amplitudes.data(), data.linearValues.data(), kFullScale,
                  data.overallMaximum);
  ScaleToPerMille(kLogarithmic, int(amplitudes.size()), amplitudes.data(), data.decibelValues.data(),
                  kFullScale, data.overallMaximum);
  const qint64 duration = length * 1000 / data.sampleRate;
  // The labels mark eighths including both ends. The last time label sits at sliceCount, one past
  // the last slice, the last frequency label on the last band itself.
  for (int i = 0; i < kLabels; ++i) {
    data.timeLabels.push_back({data.sliceCount * i / 8, TimeText(i * duration / 8)});
    const int band = (bands - 1) * i / 8;
    data.frequencyLabels.push_back({band, QStringLiteral("%1 Hz").arg(data.bandFrequencies[size_t(band)])});
  }
  return {};
}
