#include "framework/appkit/TMouseWheelFilter.h"

#include <cstdlib>

namespace {

constexpr int kNotch = 120;

} // namespace

int TMouseWheelFilter::ProcessDelta(int delta, bool& direction, int threshold)
{
  if (delta == 0)
    return 0;
  // A turn the other way drops what was gathered the first way.
  if ((delta > 0) != (m_sum > 0) && m_sum != 0)
    m_sum = 0;
  direction = delta > 0;
  if (std::abs(delta) < kNotch && std::abs(delta) >= threshold && threshold > 0) {
    m_sum = 0;
    return 1;
  }
  m_sum += delta;
  const int steps = std::abs(m_sum) / kNotch;
  m_sum %= kNotch;
  return steps;
}
