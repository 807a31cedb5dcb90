/*
 * Keeps two lengths in whole milliseconds and describes them by name, tag and range. Writing a
 * value marks it as changed and reading it through GetValue clears that mark, whereas StartMs and
 * EndMs read without touching it.
 */
#include "engine/processors/builtin/TSilenceOpcodes.h"

#include <algorithm>
#include <cmath>

TSilenceOpcodes::TSilenceOpcodes() : TBuiltInOpcodes(2)
{
  SetValue(kStart, 0);
  SetValue(kEnd, 0);
  SetPluginRef(TPluginRef::Create(QStringLiteral("Silence"), kPluginTypeBuiltIn));
}

QString TSilenceOpcodes::GetParameterName(int index) const
{
  switch (index) {
  case kStart:
    return QStringLiteral("Start");
  case kEnd:
    return QStringLiteral("End");
  default:
    return {};
  }
}

const char* TSilenceOpcodes::GetParameterTag(int index) const
{
  switch (index) {
  case kStart:
    return "Before";
  case kEnd:
    return "After";
  default:
    return nullptr;
  }
}

void TSilenceOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  if (!IsValidIndex(index))
    return;
  info.kind = 2;
  info.minimum = 0;
  info.maximum = kLongestMs;
  info.step = 1;
  info.unit = QStringLiteral("ms");
}

double TSilenceOpcodes::GetValue(int index)
{
  if (!IsValidIndex(index))
    return 0;
  ClearChanged(index);
  return m_ms[index];
}

void TSilenceOpcodes::SetValue(int index, double value)
{
  if (!IsValidIndex(index))
    return;
  MarkChanged(index);
  // NaN keeps no length at all.
  const double truncated = std::isnan(value) ? 0.0 : std::trunc(value);
  // Clamping comes before the cast, since converting a double beyond the integer's range is
  // undefined. 61000.7 becomes 60000, -5 becomes 0 and 12.9 becomes 12.
  m_ms[index] = qint32(std::clamp(truncated, 0.0, double(kLongestMs)));
}
