#pragma once

// Converts multi-channel float audio between two integral sample rates with
// a polyphase Kaiser-windowed sinc filter. The rates' ratio is reduced to
// out / in = L / M; with at most kMaxExactPhases phases every output frame
// uses the exact phase of its position, otherwise the phases of a finer
// table are interpolated linearly.
//
// Timing: output frame k stands at input position k * M / L, so the first
// output frame is the first input frame (no delay), and after Flush the
// output holds round(input frames * L / M) frames (halves up), the length
// the whole input lasts at the new rate.
//
// The filter's stopband starts at the Nyquist frequency of the lower of the
// two rates; the passband ends at the fraction of it the quality gives.
//
// Where one filter would be long, the sharp part of the work is done at
// twice the lower rate through the FFT (TFactorTwoStage), and a short
// polyphase filter covers the rest of the ratio, with the same passband,
// stopband and timing. At the best quality both stages and what passes
// between them stay in double, and the output is rounded to float once:
// the noise then is that of the float input and output alone.
//
// Owned by one thread; no locking.

#include "foundation/dsp/CacheLineAllocator.h"
#include "foundation/dsp/FactorTwoStage.h"

#include <cstdint>
#include <memory>
#include <vector>

// Designed figures of a quality.
struct TSincResamplerDesign
{
  double stopbandDb; // attenuation from the lower Nyquist frequency up
  double passband;   // passband edge, as a fraction of the lower Nyquist frequency
  bool wide = false; // the polyphase stage works in double
};

class TSincResampler
{
public:
  // 0 "Standard", 1 "High", 2 "Very High", 3 "Best"; other values are
  // clamped to that range.
  static TSincResamplerDesign DesignOf(int quality);
  // The frames a whole input of `inputFrames` lasts at the output rate.
  static int64_t OutputLength(int64_t inputFrames, int inputRate, int outputRate);

  TSincResampler(int channels, int inputRate, int outputRate, int quality);

  // False for rates or a channel count it cannot work with; nothing else
  // works then.
  bool IsValid() const { return m_valid; }
  int InputRate() const { return m_inputRate; }
  int OutputRate() const { return m_outputRate; }
  int Quality() const { return m_quality; }
  int GetChannelCount() const { return m_channels; }
  // Taps per output frame, in input frames.
  int GetTapCount() const { return m_taps; }

  // Takes up to inputFrames frames (no more than the outputs asked for
  // need, or than completes one FFT segment of the cascade) and writes up
  // to outputFrames frames; both answer what was done.
  // A call with input left and room for output takes input or gives
  // output. After Flush started it takes no input.
  void Process(const float* const* input, int& inputFrames, float* const* output, int& outputFrames);
  // The input has ended: writes up to `frames` of the remaining output and
  // answers how many; 0 once drained.
  void Flush(float* const* output, int& frames);

private:
  // A polyphase filter passing up to passHz and stopping from stopHz; in
  // double when `wide`.
  TSincResampler(int channels, int inputRate, int outputRate, double passHz, double stopHz, double stopbandDb,
                 bool wide);
  void Start();
  void BuildTable(double passHz, double stopHz, double stopbandDb, int tapMultiple = 2, bool fill = true);
  // The polyphase filter alone, from float or double input into float or
  // double output (double only when wide).
  template <class TIn, class TOut>
  void ProcessSamples(const TIn* const* input, int& inputFrames, TOut* const* output, int& outputFrames);
  template <class TOut> void FlushSamples(TOut* const* output, int& frames);
  void ProcessCascade(const float* const* input, int& inputFrames, float* const* output, int& outputFrames);
  void FlushCascade(float* const* output, int& frames);
  void InnerToOutput(float* const* output, int at, int& made, int wanted);
  // Runs the polyphase stage into the halving stage; false when it did
  // nothing.
  bool InnerToHalving(const float* const* input, int& inputFrames);
  void FlushInnerToHalving();
  bool CanProduce() const;
  template <class TOut> void ProduceOne(TOut* const* output, int at);
  template <class TOut> int ProduceRun(TOut* const* output, int at, int most);
  template <class TOut> void ProduceWideRun(TOut* const* output, int at, int count);
  template <class TIn> void Append(const TIn* const* input, int offset, int count);
  void AppendSilence(int count);
  void DropUsed();

  bool m_valid = false;
  int m_channels = 0;
  int m_inputRate = 0;
  int m_outputRate = 0;
  int m_quality = 0;
  int64_t m_l = 1; // output steps per ...
  int64_t m_m = 1; // ... input steps
  int m_half = 1;  // taps on each side of an output position
  int m_taps = 2;
  int m_phases = 1;
  bool m_exact = true;
  // Samples, coefficients and sums in double (m_wide...) instead of float.
  bool m_wide = false;
  std::vector<float> m_table; // (m_phases + 1) rows of m_taps
  std::vector<float> m_row;   // an interpolated row
  // With exact phases its rows are in the order the outputs visit them,
  // so that a run reads the table from start to end instead of jumping
  // about it; m_wideRowOf gives the row of a phase.
  std::vector<double, TCacheLineAllocator<double>> m_wideTable;
  std::vector<int> m_wideRowOf;
  std::vector<double> m_wideRow;

  // Input frames kept, per channel; m_buffer[c][0] is input frame m_base.
  // Only one of the two holds channels.
  std::vector<std::vector<float>> m_buffer;
  std::vector<std::vector<double>> m_wideBuffer;
  // Outputs of the wide filter on their way to float.
  std::vector<std::vector<double>> m_wideOut;
  int64_t m_base = 0;
  int64_t m_end = 0;      // input frames (and flushed zeros) held up to here
  int64_t m_consumed = 0; // real input frames taken
  // The next output frame: its number, and its position i + r / L.
  int64_t m_produced = 0;
  int64_t m_position = 0;
  int64_t m_remainder = 0;
  bool m_flushing = false;
  int64_t m_target = -1; // the output length once flushing
  // Set by the cascade that owns this stage: the length and the zeros that
  // follow the input at the end.
  int64_t m_fixedTarget = -1;
  int m_flushZeros = 0;
  // m_step = m_m / m_l and m_stepRemainder = m_m % m_l.
  int64_t m_step = 0;
  int64_t m_stepRemainder = 0;

  // The cascade: the FFT stage doubles before the polyphase stage when the
  // rate goes up, halves after it when the rate goes down.
  std::unique_ptr<TFactorTwoStage> m_stage;
  std::unique_ptr<TSincResampler> m_inner;
  std::vector<std::vector<float>> m_scratch;
  std::vector<std::vector<double>> m_wideScratch;
  std::vector<float*> m_pointers;
  std::vector<double*> m_widePointers;
  std::vector<const float*> m_constPointers;
  std::vector<const double*> m_stagePointers;
};
