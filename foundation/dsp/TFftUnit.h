#pragma once

#include <memory>

// A real FFT of one power-of-two length, planned once and then run on any
// number of buffers, from any number of threads at a time. The spectrum is
// packed as fftr packs it (RealFft.h): element 0 the DC bin, element n / 2
// the Nyquist bin, element k the real part and element n - k the imaginary
// part of bin k, unscaled. The planning library stays behind this class, so
// that the engines that use it do not see it.
class TFftUnit
{
public:
  TFftUnit();
  ~TFftUnit();
  TFftUnit(const TFftUnit&) = delete;
  TFftUnit& operator=(const TFftUnit&) = delete;

  // Plans the transform of 2^order samples (order 1 to 20); false when the
  // order is out of range or the plan cannot be made. Planning is serialised
  // across the process; an unchanged order keeps the plan.
  bool Init(int order);
  int GetSize() const { return m_size; }
  // Transforms the size's samples in place. Nothing happens before a
  // successful Init. Any thread; concurrent calls on different data are safe.
  void Execute(float* data) const;

private:
  struct TPlan;
  std::unique_ptr<TPlan> m_plan;
  int m_size = 0;
};

// The power (squared magnitude) of bins 0 to bins - 1 of a spectrum of n
// samples packed as above (bins at most n / 2).
void VectorPowerSpectrum(const float* packed, float* power, int n, int bins);

// Analysis windows of GenerateWindowCoefficients.
enum class EFftWindow
{
  kRectangular = 0,
  kHann = 1,
  kBlackman = 2,
  kBlackmanHarris = 3,
  // Hamming, raised by the parameter when it is in (0, 1): 0.54 - 0.46 cos,
  // or (1 - a) - a cos for a parameter a.
  kHamming = 4,
};

// Fills n coefficients of a periodic window of that kind (the parameter
// only shapes the windows that say so).
void GenerateWindowCoefficients(EFftWindow kind, float* coefficients, int n, double parameter);
