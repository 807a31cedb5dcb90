#pragma once
// The 3D frequency analysis: 60 time slices over the processed range of an
// audio file, each the amplitude spectrum of 16384 samples gathered into up
// to 61 frequency bands and scaled to 0 ... 1000 on a linear and a decibel
// scale, with the texts of a time axis and a frequency axis.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QString>

#include <vector>

class TWave;

struct TAxisLabel
{
  qint32 position = 0;
  QString text;
};

struct Spectrum3dData
{
  static constexpr int kSlices = 60;
  static constexpr int kSliceSize = 16384;

  // Options, set by the caller.
  qint32 bottomFrequency = 20;
  qint32 topFrequency = 20000;
  bool logarithmic = true;
  // Results.
  qint32 sampleRate = 0;
  frame_t rangeStart = 0, rangeEnd = -1; // inclusive
  std::vector<qint32> bandFrequencies;   // Hz, ascending
  std::vector<qint32> bandPositions;     // slice-major, per mille of the frequency axis
  std::vector<qint32> linearValues;      // slice-major, nominally 0 ... 1000
  std::vector<qint32> decibelValues;     // slice-major, 1000 steps over 48.2 dB
  qint32 sliceCount = 0;
  qint32 bandCount = 0;
  double overallMaximum = 1.0; // the largest amplitude of any slice, at least 1
  std::vector<TAxisLabel> timeLabels;
  std::vector<TAxisLabel> frequencyLabels;

  void Clear();
  qint32 Linear(int slice, int band) const { return linearValues[size_t(slice * bandCount + band)]; }
  qint32 Decibel(int slice, int band) const { return decibelValues[size_t(slice * bandCount + band)]; }
};

// Fills every result of the data from the file's process channels and
// range, read through the source of its playable kind; fails when cancelled
// or the file cannot be read.
[[nodiscard]] TStatus ComputeSpectrum3d(Spectrum3dData& data, TWave& document);

// The band frequencies of octaves x pointsPerOctave steps from the bottom
// frequency (flag 4: logarithmic steps), rounded to friendly values.
std::vector<qint32> BuildBandFrequencies(int flags, int octaves, int pointsPerOctave, qint32 bottom);

// One record of a transform: the signal and a companion this analysis leaves empty.
struct TSpectrumRecord
{
  double value = 0.0;
  double companion = 0.0;
};

// Multiplies by a taper window of percent at each end (flags 0x10 Hamming,
// 0x20 Hann, 0x40 Blackman, 0x80 Blackman-Harris, above 0xFF a linear ramp);
// flag 2 also weights the companions.
void ApplySliceWindow(int flags, int percent, int size, const TSpectrumRecord* input,
                      TSpectrumRecord* output);
// The discrete Hartley transform (1/N scaled unless flag 1; flag 2 also the companions).
void FastHartleyTransform(int flags, int size, const TSpectrumRecord* input, TSpectrumRecord* output);
// Bins 1 ... N/2 - 1 become amplitudes, N/2 + k their phases in degrees;
// answers the largest amplitude.
double HartleyToAmplitudePhase(int flags, int size, const TSpectrumRecord* input, TSpectrumRecord* output);
// Amplitudes to 0 ... fullScale against the maximum (flag 4: on a 48.2 dB scale).
void ScaleToPerMille(int flags, int count, const double* amplitudes, qint32* values, int fullScale,
                     double maximum);
