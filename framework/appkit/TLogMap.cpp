/*
 * Converts between values and positions on a base-2 logarithmic scale. Reset fixes the range and
 * the position count that both conversions rely on; inversion only mirrors the index.
 */
#include "framework/appkit/TLogMap.h"

#include <algorithm>
#include <cmath>

void TLogMap::Reset(double minimum, double maximum, int resolution)
{
  m_minimum = minimum > 0 ? minimum : 1;
  m_maximum = std::max(maximum, m_minimum);
  m_resolution = std::max(1, resolution);
  const double octaves = std::log2(m_maximum / m_minimum);
  // From 1 to 8 at resolution 4 there are 3 octaves, so 12 steps and 13 positions. The tiny
  // subtraction keeps rounding noise from adding a position.
  m_count = 1 + std::max(0, int(std::ceil(octaves * m_resolution - 1e-9)));
}

int TLogMap::ValueToIndex(double value, bool inverted) const
{
  int index = 0;
  if (value > m_minimum)
    index = std::min(m_count - 1, int(std::lround(std::log2(value / m_minimum) * m_resolution)));
  return inverted ? m_count - 1 - index : index;
}

double TLogMap::IndexToValue(int index, bool inverted, bool* exact) const
{
  index = std::clamp(index, 0, m_count - 1);
  if (inverted)
    index = m_count - 1 - index;
  if (exact)
    *exact = index == 0 || index == m_count - 1;
  if (index == 0)
    return m_minimum;
  // The last step may be shorter: 1 to 3 at resolution 1 gives 1, 2, 3, not 4.
  if (index == m_count - 1)
    return m_maximum;
  return std::min(m_maximum, m_minimum * std::exp2(double(index) / m_resolution));
}
