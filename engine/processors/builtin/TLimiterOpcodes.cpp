/*
 * Keeps the three limiter settings as the user enters them, in dB and softness steps, and
 * describes their names, tags and ranges by index. The values sit in a TLimiterProgram, whose
 * fields hold linear values when the limiter runs, so they must be converted before they can drive
 * the processing. SetValue marks a setting as changed and GetValue clears the mark.
 */
#include "engine/processors/builtin/TLimiterOpcodes.h"

TLimiterOpcodes::TLimiterOpcodes() : TBuiltInOpcodes(3)
{
  // Each call also marks its setting as changed, so a new set counts as changed throughout.
  SetValue(kInputGain, 0.0);
  SetValue(kCeiling, 0.0);
  SetValue(kSoftness, 0.0);
  SetPluginRef(TPluginRef::Create(QStringLiteral("Vivu Dedozi"), kPluginTypeBuiltIn));
}

QString TLimiterOpcodes::GetParameterName(int index) const
{
  switch (index) {
  case kInputGain:
    return QStringLiteral("Input Gain");
  case kCeiling:
    return QStringLiteral("Out Ceiling");
  case kSoftness:
    return QStringLiteral("Softness");
  default:
    return {};
  }
}

const char* TLimiterOpcodes::GetParameterTag(int index) const
{
  switch (index) {
  case kInputGain:
    return "InputGain";
  case kCeiling:
    return "MaxOutputLevel";
  case kSoftness:
    return "Softness";
  default:
    return nullptr;
  }
}

void TLimiterOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  struct TRange
  {
    double minimum, maximum, step;
    const char* unit;
  };
  // The rows are picked by parameter index, so their order must match kInputGain, kCeiling and
  // kSoftness.
  static constexpr TRange kRanges[] = {{-12, 24, 0.1, "dB"}, {-18, 0, 0.1, "dB"}, {-5, 5, 1, ""}};
  if (!IsValidIndex(index))
    return;
  const TRange& range = kRanges[index];
  info.kind = 2;
  info.minimum = range.minimum;
  info.maximum = range.maximum;
  info.step = range.step;
  info.unit = QString::fromLatin1(range.unit);
}

double TLimiterOpcodes::GetValue(int index)
{
  if (!IsValidIndex(index))
    return 0;
  ClearChanged(index);
  switch (index) {
  case kInputGain:
    return m_program.inputGain;
  case kCeiling:
    return m_program.outputCeiling;
  default:
    return m_program.releaseFactor;
  }
}

void TLimiterOpcodes::SetValue(int index, double value)
{
  if (!IsValidIndex(index))
    return;
  MarkChanged(index);
  // The program field of the softness holds the step here, not its factor.
  (index == kInputGain ? m_program.inputGain
   : index == kCeiling ? m_program.outputCeiling
                       : m_program.releaseFactor) = float(value);
}
