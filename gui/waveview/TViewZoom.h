#pragma once

#include <QString>
#include <QtGlobal>

// The horizontal zoom of a view that draws audio against a sample axis: a
// value record with the integer conversions between sample positions and
// pixel columns. Painting, hit testing and mouse editing of several views
// must agree to the pixel, so every conversion rounds exactly as written
// here ("/" truncates toward zero, also for positions left of the view).
class TViewZoom
{
public:
  double m_samplesPerPixel = 0;    // below 1 when zoomed in; 0 unset
  qint64 m_samplesPerPixelInt = 0; // 0 when zoomed in
  qint32 m_pixelsPerSample = 0;    // 0 at 1:1 and zoomed out

  qint64 SampleToPixel(qint64 pos) const
  {
    return m_samplesPerPixelInt != 0 ? pos / m_samplesPerPixelInt : pos * m_pixelsPerSample;
  }
  qint64 SamplesToPixels(qint64 count) const { return SampleToPixel(count); }
  // The last of the columns the sample covers.
  qint64 SampleToLastPixel(qint64 pos) const
  {
    return m_samplesPerPixelInt != 0 ? pos / m_samplesPerPixelInt
                                     : pos * m_pixelsPerSample + m_pixelsPerSample - 1;
  }
  qint64 PixelToSample(qint64 x) const
  {
    return m_pixelsPerSample != 0 ? x / m_pixelsPerSample : x * m_samplesPerPixelInt;
  }
  qint64 PixelToSampleCeil(qint64 x) const
  {
    return m_pixelsPerSample != 0 ? (x + m_pixelsPerSample - 1) / m_pixelsPerSample
                                  : x * m_samplesPerPixelInt;
  }
  // The last sample of column x.
  qint64 PixelToSampleRem(qint64 x) const
  {
    return m_pixelsPerSample != 0 ? x / m_pixelsPerSample : (x + 1) * m_samplesPerPixelInt - 1;
  }

  bool IsSet() const { return m_samplesPerPixel != 0; }
  bool IsZoomedIn() const { return m_pixelsPerSample != 0; }

  // Each setter answers whether the samples-per-pixel double changed.
  bool SetSamplesPerPixel(double v);
  bool FitSamplesToPixels(qint64 samples, int pixels);
  bool SetSteps(qint64 samplesPerPixel, int pixelsPerSample);

  QString GetZoomText() const;

  bool operator==(const TViewZoom& other) const
  {
    return m_samplesPerPixel == other.m_samplesPerPixel &&
           m_samplesPerPixelInt == other.m_samplesPerPixelInt && m_pixelsPerSample == other.m_pixelsPerSample;
  }
  bool operator!=(const TViewZoom& other) const { return !(*this == other); }
};
