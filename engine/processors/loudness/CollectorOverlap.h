#pragma once

// The gating machinery shared by the loudness collectors: squared,
// K-weighted samples arrive in hops of H frames; each hop's mean per channel
// goes into a ring of the last N hops (N hops make one window), and each
// window's weighted power goes to Evaluate. Gating works on a histogram of
// 0.1 LU bins from 0 LUFS (bin 0) to -70 LUFS (bin 700), so memory does not
// grow with the length of the audio.

#include "engine/processors/loudness/Overlap.h"
#include "foundation/dsp/VectorOps.h"

#include <array>
#include <vector>

class CollectorOverlap : public Overlap
{
public:
  static constexpr int kBins = 701;
  static constexpr float kNoValue = -144.0f;

  CollectorOverlap(int channels, int windowLength, int overlap, double sampleRate);

  int Prepare() override;
  void Reset() override;
  void SetWeights(const std::vector<float>& weights);
  // The same as ProcessBlockInput, without gathering the samples: only each
  // hop's sums are needed, so whole hops are summed where they lie, several
  // at a time, and a hop split between calls is summed in its pieces, with
  // the same bits. Use one of the two between resets.
  void ProcessInput(const float* const* inputs, int frames);

  float GetCurrent() const { return m_current; }
  int GetHopsPerWindow() const { return m_hopsPerWindow; }
  // The extremes of the window values since the reset (-144 and 48 while
  // there were none), kept per window so that no window is missed by
  // callers that read once per long block.
  float GetMaximum() const { return m_maximum; }
  float GetMinimum() const { return m_minimum; }

  // 10 log10(power) - 0.691, -144 for no power.
  static float LoudnessOfPower(double power);
  // The histogram bin of a gated loudness (at most 0 LUFS).
  static int BinOf(float loudness);

protected:
  void SteadyHop(const float* const* block) override;
  void WarmupHop(const float* const* block) override;
  void OnWindow(float* const* rings, int count) override;
  // One window's power (0 while the first window is incomplete).
  virtual void Evaluate(double power) = 0;
  // Adds a window above the absolute gate to the histogram. Its bin is that
  // of its loudness clamped to at most 0 LUFS; the window's power and the
  // loudness callers show are its own.
  void Gate(double power, float loudness);
  void NoteExtreme(float value);
  // The histogram bin of the relative gate, `gate` (a power ratio) below the
  // mean power of the gated windows: kBins when it lies below the absolute
  // gate, -1 when the mean is not finite (windows of infinite power).
  int RelativeGateBin(double gate) const;

  int m_gated = 0;
  int m_windowLength;
  int m_hopsPerWindow;
  int m_ringIndex = 0;
  float m_current = kNoValue;
  float m_maximum = kNoValue;
  float m_minimum = 48.0f;
  float m_inverseHop;
  std::array<float, kBins> m_powers{};
  std::array<int, kBins> m_counts{};
  double m_total = 0;

  // The weights and the last window's per-channel sums and power.
  struct Collector
  {
    std::vector<float> weights;
    std::vector<float> sums;
    float power = 0;
  } m_collector;

  bool AllocateBuffers() override;

private:
  // One hop, from its per-channel sums: during the warm-up or after it.
  void TakeHop(const double* sums);
  void PushHopMeans(const double* sums);

  TPieceSums m_hopPieces; // the hop begun in an earlier call of ProcessInput
  int m_hopsAtOnce = 1;   // whole hops summed together by ProcessInput
  std::vector<const float*> m_runs;
  std::vector<double> m_runSums;
};
