/*
 * Holds the four dither settings as whole numbers and describes them to an editor. Values come in
 * through SetValue, which truncates and marks them changed; GetValue and GetValueText both clear
 * that mark, so whichever is called first consumes it. An index outside the table is ignored or
 * answered with zero, null or an empty text.
 */
#include "engine/processors/builtin/DitherOpcodes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString Translated(const char* text)
{
  return QCoreApplication::translate("DitherOpcodes", text);
}

qint32 Truncated(double value)
{
  // NaN has to be caught first: clamp would pass it through, and converting it to an integer is
  // undefined. The clamp does the same job for values beyond 32 bits. 2.9 becomes 2 and -0.5
  // becomes 0.
  if (std::isnan(value))
    return 0;
  constexpr double kLowest = std::numeric_limits<qint32>::min();
  constexpr double kHighest = std::numeric_limits<qint32>::max();
  return qint32(std::trunc(std::clamp(value, kLowest, kHighest)));
}

} // namespace

DitherOpcodes::DitherOpcodes() : TBuiltInOpcodes(4)
{
  // The defaults go through SetValue, so a new set starts with all four parameters marked as
  // changed.
  SetValue(kBits, 16);
  SetValue(kNoise, 1);
  SetValue(kShaping, 3);
  SetValue(kActive, 0);
  SetPluginRef(TPluginRef::Create(QStringLiteral("Dither & NoiseShaping"), kPluginTypeMasterBuiltIn));
}

QString DitherOpcodes::GetParameterName(int index) const
{
  switch (index) {
  case kBits:
    return Translated("Bit Resolution");
  case kNoise:
    return Translated("Dither Noise");
  case kShaping:
    return Translated("Noise Shaping");
  case kActive:
    return Translated("Active");
  default:
    return {};
  }
}

const char* DitherOpcodes::GetParameterTag(int index) const
{
  // The order must follow the index constants, as must the rows of kRanges below.
  static const char* const kTags[] = {"bits", "type", "shape", "active"};
  return IsValidIndex(index) ? kTags[index] : nullptr;
}

void DitherOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  if (!IsValidIndex(index))
    return;
  // Minimum, maximum and step per parameter. They only describe the range: SetValue does not
  // enforce it.
  static const double kRanges[4][3] = {{8, 24, 4}, {0, 2, 1}, {0, 3, 1}, {0, 1, 1}};
  info.kind = 7;
  info.minimum = kRanges[index][0];
  info.maximum = kRanges[index][1];
  info.step = kRanges[index][2];
  info.unit.clear();
  info.hidden = index == kActive;
}

double DitherOpcodes::GetValue(int index)
{
  if (!IsValidIndex(index))
    return 0;
  ClearChanged(index);
  return m_values[index];
}

void DitherOpcodes::SetValue(int index, double value)
{
  if (!IsValidIndex(index))
    return;
  MarkChanged(index);
  m_values[index] = Truncated(value);
}

QString DitherOpcodes::GetValueText(int index)
{
  if (!IsValidIndex(index))
    return {};
  ClearChanged(index);
  const int value = m_values[index];
  switch (index) {
  case kBits: {
    static const int kOffered[] = {8, 12, 16, 20};
    int snapped = 24;
    // The list must stay ascending, because the first entry not below the value wins: 14 gives 16,
    // 0 gives 8, and 21 or more falls through to 24.
    for (int bits : kOffered)
      if (value <= bits) {
        snapped = bits;
        break;
      }
    // Stored directly, not through SetValue, so the mark just cleared stays clear.
    m_values[kBits] = snapped;
    return QStringLiteral("%1 Bits ").arg(snapped, 2);
  }
  case kNoise:
    return value <= 0 ? Translated("  OFF  ") : value == 1 ? Translated(" Type 1 ") : Translated(" Type 2 ");
  case kShaping:
    if (value <= 0)
      return Translated("  OFF  ");
    return value == 1 ? Translated(" Type 1 ") : value == 2 ? Translated(" Type 2 ") : Translated(" Type 3 ");
  default:
    return value <= 0 ? Translated("  OFF  ") : Translated(" ON ");
  }
}
