/*
 * Stores the expander's density and width as single-precision fractions and describes them to an
 * editor. SetValue marks a parameter as changed and GetValue clears the mark.
 */
#include "engine/processors/builtin/PseudoStereoOpcodes.h"

PseudoStereoOpcodes::PseudoStereoOpcodes() : TBuiltInOpcodes(2)
{
  // Repeats the field defaults, but through SetValue, so both parameters start out marked.
  SetValue(kDensity, 1.0);
  SetValue(kWidth, 0.25);
  SetPluginRef(TPluginRef::Create(QStringLiteral("StereoExpander"), kPluginTypeBuiltIn));
}

QString PseudoStereoOpcodes::GetParameterName(int index) const
{
  return index == kDensity ? QStringLiteral("Density")
         : index == kWidth ? QStringLiteral("Width")
                           : QString();
}

const char* PseudoStereoOpcodes::GetParameterTag(int index) const
{
  return index == kDensity ? "den" : index == kWidth ? "width" : nullptr;
}

void PseudoStereoOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  if (!IsValidIndex(index))
    return;
  info.kind = 2;
  // Descriptive only: SetValue stores values outside these limits as they come.
  info.minimum = index == kDensity ? 0.1 : 0.0;
  info.maximum = 1.0;
  info.step = 0.01;
  info.unit = QStringLiteral("%");
}

double PseudoStereoOpcodes::GetValue(int index)
{
  if (!IsValidIndex(index))
    return 0;
  ClearChanged(index);
  return index == kDensity ? m_density : m_width;
}

void PseudoStereoOpcodes::SetValue(int index, double value)
{
  if (!IsValidIndex(index))
    return;
  // Marked even when the new value equals the old one.
  MarkChanged(index);
  (index == kDensity ? m_density : m_width) = float(value);
}
