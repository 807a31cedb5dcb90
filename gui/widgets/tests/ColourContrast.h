#pragma once
// The contrast of two colours as the accessibility guidelines measure it:
// 1 (the same) to 21 (black on white); text reads well from 4.5 on.
#include <QColor>

#include <algorithm>
#include <cmath>

inline double ColourContrast(const QColor& a, const QColor& b)
{
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
