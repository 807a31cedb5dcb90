/*
 * Plans a forward real transform of one power-of-two length with FFTW, and computes power spectra
 * and window tables. Init makes the plan under one process-wide lock, while Execute only reads it
 * and takes no lock, so Init must not run on a unit that another thread is executing.
 * VectorPowerSpectrum reads the packed layout that Execute leaves in the buffer.
 */
#include "foundation/dsp/TFftUnit.h"

#include <fftw3.h>

#include <cmath>
#include <mutex>
#include <vector>

namespace {

// The planner of the FFT library is not reentrant; executing plans is.
std::mutex& PlannerMutex()
{
  static std::mutex mutex;
  return mutex;
}

} // namespace

struct TFftUnit::TPlan
{
  fftwf_plan plan = nullptr;
  ~TPlan()
  {
    if (plan) {
      // Destroying a plan also touches the planner's shared state, so it takes the same lock as
      // planning.
      std::lock_guard<std::mutex> lock(PlannerMutex());
      fftwf_destroy_plan(plan);
    }
  }
};

TFftUnit::TFftUnit() = default;
TFftUnit::~TFftUnit() = default;

bool TFftUnit::Init(int order)
{
  if (order < 1 || order > 20)
    return false;
  const int n = 1 << order;
  if (m_plan && m_size == n)
    return true;
  // The old plan goes before the new one is made, so a failure from here on leaves size 0 and
  // Execute does nothing.
  m_plan.reset();
  m_size = 0;
  auto plan = std::make_unique<TPlan>();
  {
    std::lock_guard<std::mutex> lock(PlannerMutex());
    float* scratch = fftwf_alloc_real(size_t(n));
    if (!scratch)
      return false;
    // Unaligned: the callers' buffers need not share the scratch's alignment.
    plan->plan = fftwf_plan_r2r_1d(n, scratch, scratch, FFTW_R2HC, FFTW_ESTIMATE | FFTW_UNALIGNED);
    fftwf_free(scratch);
  }
  if (!plan->plan)
    return false;
  m_plan = std::move(plan);
  m_size = n;
  return true;
}

void TFftUnit::Execute(float* data) const
{
  if (m_plan)
    fftwf_execute_r2r(m_plan->plan, data, data);
}

void VectorPowerSpectrum(const float* packed, float* power, int n, int bins)
{
  if (bins <= 0)
    return;
  power[0] = packed[0] * packed[0];
  for (int k = 1; k < bins; ++k) {
    // The Nyquist bin has no imaginary part: with n = 8, bin 4 has n - k = 4 too, and the general
    // case would count its square twice.
    if (k == n / 2) {
      power[k] = packed[k] * packed[k];
      continue;
    }
    const float re = packed[k];
    const float im = packed[n - k];
    power[k] = re * re + im * im;
  }
}

void GenerateWindowCoefficients(EFftWindow kind, float* coefficients, int n, double parameter)
{
  // Dividing by n rather than n - 1 makes the window periodic: a Hann window of 4 gives 0, 0.5, 1,
  // 0.5.
  const double step = n > 0 ? 2.0 * M_PI / n : 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = step * i;
    double w = 1.0;
    switch (kind) {
    case EFftWindow::kRectangular:
      break;
    case EFftWindow::kHann:
      w = 0.5 - 0.5 * std::cos(x);
      break;
    case EFftWindow::kBlackman:
      w = 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
      break;
    case EFftWindow::kBlackmanHarris:
      w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
      break;
    case EFftWindow::kHamming: {
      const double a = parameter > 0.0 && parameter < 1.0 ? parameter : 0.46;
      w = (1.0 - a) - a * std::cos(x);
      break;
    }
    }
    coefficients[i] = float(w);
  }
}
