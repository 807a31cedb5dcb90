/*
 * Turns a gain into the index of a fader range, and an index into its decibels or label.
 */
#include "gui/widgets/LevelRanges.h"

#include "foundation/core/TextConstants.h"
#include "model/audio/LevelMath.h"

#include <cmath>

namespace {
constexpr int kRanges[] = {3, 6, 12, 18, 24, 32, 40, 48, 56, 64};
constexpr int kRangeCount = int(sizeof kRanges / sizeof kRanges[0]);
} // namespace

int LevelRangeDb(int index)
{
  return index >= 0 && index < kRangeCount - 1 ? kRanges[index] : 64;
}

int FitLevelRange(int index, double gain)
{
  const double d = std::fabs(GainToDb(gain, -144));
  // The rounding applies to the current index only: 6.004 dB still fits 6 at index 1, while the
  // search below would move it to 12.
  if (index >= 0 && index < kRangeCount && std::round(d * 100) / 100 <= kRanges[index])
    return index;
  for (int i = 0; i < kRangeCount - 1; ++i)
    if (d <= kRanges[i])
      return i;
  return kRangeCount - 1;
}

QString LevelRangeText(int index, bool withUnit)
{
  QString text = g_moreOrLess + QString::number(LevelRangeDb(index));
  if (withUnit)
    text += QStringLiteral(" dB");
  return text;
}
