/*
 * Sets the zoom as one of two exclusive forms, whole samples per pixel or whole pixels per sample,
 * with the unused integer at 0. The conversions in the header choose their formula by that zero,
 * so the three fields must change together.
 */
#include "gui/waveview/TViewZoom.h"

#include "foundation/core/Rounding.h"

#include <algorithm>

namespace {

constexpr int kDeepestPixelsPerSample = 32;

// Not-equal on purpose: a change from or to NaN counts as a change.
bool Changed(double before, double after)
{
  return before != after;
}

} // namespace

bool TViewZoom::SetSamplesPerPixel(double v)
{
  const double before = m_samplesPerPixel;
  if (v < 0)
    v = 1.0;
  // Zero returns the record to its unset state.
  if (v == 0) {
    *this = TViewZoom();
  } else if (v >= 1) {
    m_samplesPerPixel = RoundToClosestInteger(v);
    m_samplesPerPixelInt = qint64(m_samplesPerPixel);
    m_pixelsPerSample = 0;
  } else {
    m_samplesPerPixel = v;
    m_samplesPerPixelInt = 0;
    m_pixelsPerSample = RoundToClosestInteger32(1 / v);
    // A value such as 0.7 rounds to one pixel per sample, which is stored as 1:1 in the zoomed-out
    // form.
    if (m_pixelsPerSample == 1)
      SetSteps(1, 0);
  }
  return Changed(before, m_samplesPerPixel);
}

bool TViewZoom::FitSamplesToPixels(qint64 samples, int pixels)
{
  const double before = m_samplesPerPixel;
  if (samples <= 0)
    samples = 1;
  if (pixels <= 0)
    pixels = 1;
  if (samples < pixels) {
    // Rounded down so that all samples fit: 10 samples in 95 pixels get 9 pixels each.
    const int pps = int(std::min<qint64>(pixels / samples, kDeepestPixelsPerSample));
    SetSteps(1, pps == 1 ? 0 : pps);
  } else {
    // Rounded up for the same reason: 1000 samples in 300 pixels need 4 per pixel.
    SetSteps((samples + pixels - 1) / pixels, 0);
  }
  return Changed(before, m_samplesPerPixel);
}

bool TViewZoom::SetSteps(qint64 samplesPerPixel, int pixelsPerSample)
{
  const double before = m_samplesPerPixel;
  if (pixelsPerSample != 0) {
    m_samplesPerPixel = 1.0 / pixelsPerSample;
    m_samplesPerPixelInt = 0;
    m_pixelsPerSample = pixelsPerSample;
  } else {
    m_samplesPerPixel = double(samplesPerPixel);
    m_samplesPerPixelInt = samplesPerPixel;
    m_pixelsPerSample = 0;
  }
  return Changed(before, m_samplesPerPixel);
}

QString TViewZoom::GetZoomText() const
{
  if (m_samplesPerPixel == 0)
    return QString();
  if (m_samplesPerPixelInt != 0)
    return QStringLiteral("x 1: %1").arg(m_samplesPerPixelInt, 0, 10, QLatin1Char(' '));
  return QStringLiteral("x %1:1").arg(m_pixelsPerSample, 0, 10, QLatin1Char(' '));
}
