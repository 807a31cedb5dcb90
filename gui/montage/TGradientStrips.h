#pragma once

#include <QColor>
#include <QImage>

#include <map>
#include <tuple>

class QPainter;
class QRect;

// The vertical gradients the track area fills its runs with, drawn once per
// colour pair and height across the area's whole width: a run is then a
// plain copy of part of a strip, far cheaper than working out the gradient
// for every pixel of every paint.
class TGradientStrips
{
public:
  // Fills the rectangle from top to bottom; a plain fill without a second
  // colour, or with the same one.
  void FillRun(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom, int areaWidth);

private:
  const QImage& Strip(const QColor& top, const QColor& bottom, int height, int areaWidth);

  struct TKey
  {
    QRgb top, bottom;
    int height;
    bool operator<(const TKey& other) const
    {
      return std::tie(top, bottom, height) < std::tie(other.top, other.bottom, other.height);
    }
  };
  std::map<TKey, QImage> m_strips;
};
