/*
 * Holds four float values and describes each by name, tag, range and display text for code that
 * works with parameters by index. Writing a value marks it as changed and reading it through
 * GetValue clears that mark, so a receiver can pick out what is new. An index out of range reads
 * as zero or nothing and is ignored on writing.
 */
#include "engine/processors/builtin/TLevelerOpcodes.h"

TLevelerOpcodes::TLevelerOpcodes() : TBuiltInOpcodes(4)
{
  // Going through SetValue also marks the parameter as changed, so a fresh set counts as new even
  // where the value equals the member's initial one.
  SetValue(kLeft, 0);
  SetValue(kRight, 0);
  SetValue(kLink, 1);
  SetValue(kMix, 0);
  SetPluginRef(TPluginRef::Create(QStringLiteral("Leveler"), kPluginTypeBuiltIn));
}

QString TLevelerOpcodes::GetParameterName(int index) const
{
  switch (index) {
  case kLeft:
    return QStringLiteral("Volume Left");
  case kRight:
    return QStringLiteral("Volume Right");
  case kLink:
    return QStringLiteral("Stereo Link");
  case kMix:
    return QStringLiteral("Mix to Mono");
  default:
    return {};
  }
}

const char* TLevelerOpcodes::GetParameterTag(int index) const
{
  static const char* const kTags[] = {"left", "right", "lnk", "mix"};
  return IsValidIndex(index) ? kTags[index] : nullptr;
}

void TLevelerOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  if (!IsValidIndex(index))
    return;
  // The two dB volumes hold the lowest indices, so this one comparison separates them from the
  // flags.
  if (index <= kRight) {
    info.kind = index == kLeft ? 2 : 5;
    info.minimum = -48;
    info.maximum = 12;
    info.step = 0.1;
    info.unit = QStringLiteral("dB");
  } else {
    info.kind = index == kLink ? 7 : 5;
    info.minimum = 0;
    info.maximum = 1;
    info.step = 1;
    info.unit = QStringLiteral(" ");
  }
}

double TLevelerOpcodes::GetValue(int index)
{
  if (!IsValidIndex(index))
    return 0;
  ClearChanged(index);
  return m_values[index];
}

void TLevelerOpcodes::SetValue(int index, double value)
{
  if (!IsValidIndex(index))
    return;
  MarkChanged(index);
  m_values[index] = float(value);
}

QString TLevelerOpcodes::GetValueText(int index)
{
  switch (index) {
  case kRight:
    return IsOn(m_values[kLink]) ? QStringLiteral("LINKED")
                                 : QString::asprintf("%.2f", double(m_values[kRight]));
  case kLink:
  case kMix:
    return IsOn(m_values[index]) ? QStringLiteral("ON") : QStringLiteral("OFF");
  default:
    return {};
  }
}
