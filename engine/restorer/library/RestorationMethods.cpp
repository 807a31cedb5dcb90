/*
 * Redraws a damaged run of samples in place, either as a straight line between its end samples or
 * by linear prediction from the material around it. Prediction fits coefficients to the context on
 * each side separately, continues both sides across the gap and cross-fades the two results. It
 * ignores the old samples in the gap, whereas the line relies on the first and last of them.
 */
#include "engine/restorer/library/RestorationMethods.h"

#include <algorithm>
#include <cmath>
#include <vector>

void RepairByLinearInterpolation(float* samples, int offset, int length)
{
  // Both end samples are kept, so fewer than three leave nothing to draw.
  if (length < 3)
    return;
  const double first = samples[offset];
  const double last = samples[offset + length - 1];
  for (int i = 1; i < length - 1; ++i)
    samples[offset + i] = static_cast<float>(first + (last - first) * i / (length - 1));
}

namespace {

// Prediction coefficients a[1..order] of x[n] ~ sum a[k] x[n - k], by the
// autocorrelation method (Levinson-Durbin) over the run, Hann-windowed.
std::vector<double> PredictionCoefficients(const std::vector<double>& run, int order)
{
  const int n = static_cast<int>(run.size());
  std::vector<double> windowed(run.size());
  for (int i = 0; i < n; ++i)
    windowed[i] = run[i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * (i + 0.5) / n));
  std::vector<double> r(static_cast<size_t>(order) + 1, 0.0);
  for (int lag = 0; lag <= order; ++lag)
    for (int i = lag; i < n; ++i)
      r[lag] += windowed[i] * windowed[i - lag];
  std::vector<double> a(static_cast<size_t>(order) + 1, 0.0);
  // A silent run has no energy to divide by; the zero coefficients then predict silence.
  if (r[0] <= 0.0)
    return a;
  r[0] *= 1.0 + 1e-9; // a little white noise keeps the recursion stable
  double error = r[0];
  for (int i = 1; i <= order; ++i) {
    double acc = r[i];
    for (int j = 1; j < i; ++j)
      acc -= a[j] * r[i - j];
    // Each round raises the order by one. The older coefficients are updated from a copy, because
    // a[j] and a[i - j] each need the other's previous value.
    const double k = acc / error;
    std::vector<double> previous = a;
    a[i] = k;
    for (int j = 1; j < i; ++j)
      a[j] = previous[j] - k * previous[i - j];
    error *= 1.0 - k * k;
    // error divides in the next round, so the recursion stops once nothing is left to predict.
    if (error <= 0.0)
      break;
  }
  return a;
}

// Continues the history by length predicted samples.
std::vector<double> Predict(std::vector<double> history, int order, int length)
{
  const std::vector<double> a = PredictionCoefficients(history, order);
  std::vector<double> out;
  out.reserve(static_cast<size_t>(length));
  // Each predicted sample joins the history and feeds the next ones; a[1] belongs to the newest
  // sample.
  for (int i = 0; i < length; ++i) {
    double value = 0.0;
    const size_t size = history.size();
    for (int k = 1; k <= order && static_cast<size_t>(k) <= size; ++k)
      value += a[k] * history[size - k];
    history.push_back(value);
    out.push_back(value);
  }
  return out;
}

} // namespace

bool RepairByPrediction(float* samples, int frames, int offset, int length, int order)
{
  if (length < 1)
    return false;
  const int before = offset;
  const int after = frames - offset - length;
  const int context = std::min(before, after);
  const int usable = std::max(before, after);
  if (usable < 2 * order + 1)
    return false;
  // With order 48, 1423 samples before and 150 after, run is max(150, 192) = 192: the forward side
  // takes 192 samples and the backward side its 150.
  const int run = std::min(usable, std::max(context, 4 * order));
  std::vector<double> forward, backward;
  if (before >= 2 * order + 1) {
    const int take = std::min(before, run);
    std::vector<double> history(samples + offset - take, samples + offset);
    forward = Predict(history, order, length);
  }
  if (after >= 2 * order + 1) {
    const int take = std::min(after, run);
    std::vector<double> history;
    // The context is fed farthest sample first, so the prediction runs backwards into the
    // selection; the reversal below restores time order.
    for (int i = 0; i < take; ++i)
      history.push_back(samples[offset + length + take - 1 - i]);
    backward = Predict(history, order, length);
    std::reverse(backward.begin(), backward.end());
  }
  for (int i = 0; i < length; ++i) {
    double value = 0.0;
    if (!forward.empty() && !backward.empty()) {
      // For three samples t is 0.25, 0.5 and 0.75, so each side weighs most next to its own
      // context.
      const double t = (i + 1.0) / (length + 1.0);
      value = forward[i] * (1.0 - t) + backward[i] * t;
    } else {
      value = forward.empty() ? backward[i] : forward[i];
    }
    samples[offset + i] = static_cast<float>(value);
  }
  return true;
}
