/*
 * Keeps the choice between left and right channel as 0 or 1 and describes it to an editor. Writing
 * sets the changed mark, and reading the value or its text clears it.
 */
#include "engine/processors/builtin/TChannelExtractorOpcodes.h"

#include <QCoreApplication>

#include <cmath>

TChannelExtractorOpcodes::TChannelExtractorOpcodes() : TBuiltInOpcodes(1)
{
  SetValue(kLeftOrRight, 0);
  SetPluginRef(TPluginRef::Create(QStringLiteral("Channel Extractor"), kPluginTypeBuiltIn));
}

QString TChannelExtractorOpcodes::GetParameterName(int index) const
{
  if (index != kLeftOrRight)
    return {};
  // The leading non-breaking space keeps the generic editor's label apart
  // from its box.
  return QChar(0x00A0) + QStringLiteral("Channel");
}

const char* TChannelExtractorOpcodes::GetParameterTag(int index) const
{
  return index == kLeftOrRight ? "LeftOrRight" : nullptr;
}

void TChannelExtractorOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  if (index != kLeftOrRight)
    return;
  info.kind = 7;
  info.minimum = 0;
  info.maximum = 1;
  info.step = 1;
  info.unit.clear();
  info.flag = 1;
}

double TChannelExtractorOpcodes::GetValue(int index)
{
  if (index != kLeftOrRight)
    return 0;
  ClearChanged(index);
  return m_right;
}

// Whatever comes in is stored as 0 or 1: 5 becomes 1 and -0.7 becomes 0. NaN stays NaN when
// truncated and compares unequal to 0, so it selects the right channel.
void TChannelExtractorOpcodes::SetValue(int index, double value)
{
  if (index != kLeftOrRight)
    return;
  MarkChanged(index);
  // Truncated first: 0.7 keeps the left channel.
  m_right = std::trunc(value) != 0 ? 1 : 0;
}

QString TChannelExtractorOpcodes::GetValueText(int index)
{
  if (index != kLeftOrRight)
    return {};
  // Fetching the text counts as a read, so a later check for changes no longer sees this one.
  ClearChanged(index);
  return m_right ? QCoreApplication::translate("TChannelExtractorOpcodes", "Keep right")
                 : QCoreApplication::translate("TChannelExtractorOpcodes", "Keep left");
}
