#pragma once

// Loudness of a multichannel signal as loudness measurement asks for it:
// K-weighting, mean square per channel, channel weights, momentary loudness
// (400 ms), short-term loudness (3 s), integrated loudness (gated at -70
// LUFS and -10 LU) and the loudness range (gated at -20 LU, 10th to 95th
// percentile). Levels are in LUFS (LU for the range); -144 means no value.
// Process runs on the measuring thread; the results may be read from any
// thread at any time.

#include "engine/processors/loudness/Algo.h"
#include "engine/processors/loudness/CollectorIntegrated.h"
#include "engine/processors/loudness/CollectorLoudnessRange.h"
#include "engine/processors/loudness/KWeighting.h"
#include "engine/processors/loudness/TKWeightingFilter.h"
#include "engine/processors/loudness/TKWeightingSegments.h"
#include "model/audio/TChannelBuffers.h"

#include <atomic>
#include <memory>
#include <vector>

class Loudness : public DSP::Algo<double>
{
public:
  Loudness(int maxBlockSize, double sampleRate);
  ~Loudness() override;

  int Prepare() override;
  int Release() override;
  void Reset() override;
  // Accepts anything: the channel count comes with the speaker arrangement.
  int SetChannels(int, int) override { return 0; }
  // Takes the count of `inputs` (rebuilding and resetting when it changes),
  // then weights the channels of the mask's bits: 0 for the low-frequency
  // bits 0x8 and 0x40000, 1.41 for the surround bits 0x10 and 0x20. Other
  // channels keep their weight, also through a later Prepare.
  int SetSpeakerArrangement(int inputs, int outputs, int unused, quint64 mask) override;
  // Measures one block. On the measuring thread; a block longer than the
  // maximum block size is measured in pieces.
  void Process(const float* const* inputs, int frames);
  // Process in two steps, for a caller that weighs the channels on several
  // threads with the same results: the K-weighted squares of one channel's
  // frames (each channel on one thread at a time), then the measures of
  // every channel's squares, in the order they were weighed. The measures
  // of one block may run while the channels of the next are weighed.
  void Weigh(int channel, const float* input, float* squares, int frames);
  // Two channels in one pass, with the results of weighing each alone.
  void WeighPair(int first, int second, const float* const* inputs, float* const* squares, int frames);
  void ProcessWeighted(const float* const* squares, int frames);
  // ProcessWeighted in its two halves, which share nothing and may run on
  // two threads at once, each taking the blocks in order: the short-term
  // loudness with the range, and the momentary with the integrated.
  enum class EMeasures
  {
    kShortTermAndRange,
    kMomentaryAndIntegrated
  };
  void ProcessWeighted(EMeasures measures, const float* const* squares, int frames);
  // For passes over whole files: after Prepare, runs of `frames` frames
  // (a multiple of eight) are weighed by WeighLongRun in segments side by
  // side; other runs as Weigh weighs them. The squares differ from Weigh's
  // by rounding only.
  void PrepareLongRuns(int frames);
  void WeighLongRun(int channel, const float* input, float* squares, int frames);
  // WeighLongRun in three steps, for a pass that weighs one channel's runs
  // on several threads at once: the first on any run at any time, the
  // carry on a channel's runs in order (it weighs runs of other lengths
  // itself), the last on any run carried. The squares are WeighLongRun's,
  // bit for bit.
  using TLongRunSteps = TKWeightingSegments::TRunSteps;
  void WeighLongRunFromRest(const float* input, int frames, TLongRunSteps& steps) const;
  void CarryLongRun(int channel, const float* input, float* squares, int frames, TLongRunSteps& steps);
  void WeighLongRunFromStart(const float* input, float* squares, const TLongRunSteps& steps) const;

  int GetChannelCount() const { return m_channels; }
  float GetWeight(int channel) const { return m_weights[channel]; }

  float GetMomentary() const { return Get(kMomentary); }
  float GetShortTerm() const { return Get(kShortTerm); }
  float GetIntegrated() const { return Get(kIntegrated); }
  float GetMaxMomentary() const { return Get(kMaxMomentary); }
  float GetMinMomentary() const { return Get(kMinMomentary); }
  float GetMaxShortTerm() const { return Get(kMaxShortTerm); }
  float GetMinShortTerm() const { return Get(kMinShortTerm); }
  // In LU; 0 until the range is known.
  float GetLoudnessRange() const { return Get(kRange); }
  // The 95th and 10th percentiles of the short-term loudness.
  float GetHighLoudness() const { return Get(kHigh); }
  float GetLowLoudness() const { return Get(kLow); }

private:
  enum EResult
  {
    kMomentary,
    kShortTerm,
    kIntegrated,
    kMaxMomentary,
    kMinMomentary,
    kMaxShortTerm,
    kMinShortTerm,
    kRange,
    kHigh,
    kLow,
    kResults
  };
  float Get(EResult which) const { return m_results[which].load(std::memory_order_relaxed); }
  void Publish(EResult which, float value) { m_results[which].exchange(value); }
  void Build();
  void Free();
  void ProcessPiece(const float* const* inputs, int frames);
  void MeasurePiece(const float* const* squares, int frames);
  void MeasureShortTerm(const float* const* squares, int frames);
  void MeasureMomentary(const float* const* squares, int frames);
  // The step over the runs in pieces of at most the maximum block size.
  void InPieces(const float* const* runs, int frames, void (Loudness::*step)(const float* const*, int));

  int m_channels = 1;
  std::atomic<float> m_results[kResults];
  TKWeighting m_coefficients;
  std::vector<TKWeightingFilter> m_filters;
  std::unique_ptr<TKWeightingSegments> m_longRuns;
  TChannelBuffers m_work;
  std::vector<const float*> m_pieces; // the caller's channels, advanced
  std::vector<float> m_weights;
  std::unique_ptr<CollectorLoudnessRange> m_range;
  std::unique_ptr<CollectorIntegrated> m_integrated;
};
