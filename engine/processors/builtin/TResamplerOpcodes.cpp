/*
 * Stores an output sample rate and a quality as whole numbers and supplies their names, ranges and
 * display texts. One table serves both directions of the rate: SetValue uses it to turn old codes
 * into rates, and GetValueList offers its rates as choices. GetValue clears a parameter's changed
 * flag, whereas GetValueText leaves it set.
 */
#include "engine/processors/builtin/TResamplerOpcodes.h"

#include <QCoreApplication>
#include <QRegExp>

#include <cmath>

namespace {

// The codes end at 1900 and the listed rates begin at 6000, so a number can be looked up as a code
// without mistaking a listed rate for one.
struct TRateCode
{
  int rate;
  int code;
};

// Rates as the first versions stored them.
constexpr TRateCode kRateCodes[] = {
    {6000, 100},  {8000, 200},  {11025, 300}, {12000, 1800}, {16000, 400},  {22050, 500},  {24000, 1900},
    {32000, 600}, {44100, 700}, {48000, 800}, {64000, 900},  {88200, 1000}, {96000, 1100},
};

QString FrequencyText(int hertz)
{
  // Whole kilohertz are handled first, because stripping zeros from "48.000" would leave "48."
  // with a bare point. 44100 takes the next branch: "44.100" becomes "44.1 kHz".
  if (hertz % 1000 == 0)
    return QStringLiteral("%1 kHz").arg(hertz / 1000);
  if (hertz >= 1000)
    return QStringLiteral("%1 kHz").arg(QString::number(hertz / 1000.0, 'f', 3).remove(QRegExp("0+$")));
  return QStringLiteral("%1 Hz").arg(hertz);
}

} // namespace

TResamplerOpcodes::TResamplerOpcodes() : TBuiltInOpcodes(2)
{
  SetValue(kRate, kDefaultRate);
  SetValue(kQuality, kDefaultQuality);
  SetPluginRef(TPluginRef::Create(QStringLiteral("Resampler"), kPluginTypeBuiltIn));
}

int TResamplerOpcodes::RateOfCode(int value)
{
  // Code 700 gives 44100, while 44100 itself, 0 or an unlisted rate such as 50000 falls through
  // unchanged.
  for (const TRateCode& entry : kRateCodes)
    if (entry.code == value)
      return entry.rate;
  return value;
}

TResamplerOpcodes& TResamplerOpcodes::Defaults()
{
  // Built on the first call and shared from then on: the reference is writable, so a change
  // through it shows up for every later caller.
  static TResamplerOpcodes defaults;
  return defaults;
}

QString TResamplerOpcodes::GetParameterName(int index) const
{
  switch (index) {
  case kRate:
    return QCoreApplication::translate("TResamplerOpcodes", "Output Sample Rate");
  case kQuality:
    return QCoreApplication::translate("TResamplerOpcodes", "Quality");
  default:
    return {};
  }
}

const char* TResamplerOpcodes::GetParameterTag(int index) const
{
  switch (index) {
  case kRate:
    return "OutSampleRate";
  case kQuality:
    return "Quality";
  default:
    return nullptr;
  }
}

void TResamplerOpcodes::GetParameterInfo(int index, TParameterInfo& info) const
{
  if (!IsValidIndex(index))
    return;
  // Discrete steps, chosen from a list: no field for typing.
  info.kind = 7;
  info.flag = 1;
  info.unit.clear();
  if (index == kRate) {
    info.minimum = 6000;
    info.maximum = 96000;
    // A step of 1000 from 6000 never meets 44100 or 11025; those rates come from GetValueList.
    info.step = 1000;
  } else {
    info.minimum = 0;
    info.maximum = 1;
    info.step = 1;
  }
}

double TResamplerOpcodes::GetValue(int index)
{
  if (!IsValidIndex(index))
    return 0;
  ClearChanged(index);
  return index == kRate ? m_rate : m_quality;
}

void TResamplerOpcodes::SetValue(int index, double value)
{
  if (!IsValidIndex(index))
    return;
  MarkChanged(index);
  if (index == kQuality) {
    // Stored without a range check; GetValueText has a fallback for unknown numbers.
    m_quality = qint32(std::lround(value));
    return;
  }
  if (value < 0)
    return;
  // Rounded before the lookup, since codes are matched as integers: 699.6 becomes 700 and so
  // 44100.
  m_rate = RateOfCode(int(std::lround(value)));
}

TParameterValueList TResamplerOpcodes::GetValueList(int index) const
{
  TParameterValueList list;
  if (index != kRate)
    return list;
  for (const TRateCode& entry : kRateCodes)
    list.append({double(entry.rate), FrequencyText(entry.rate)});
  return list;
}

QString TResamplerOpcodes::GetValueText(int index)
{
  if (index == kRate)
    // 0 follows the device, whose preferred rate is 44100 Hz until set.
    return FrequencyText(m_rate == 0 ? kDefaultRate : m_rate);
  if (index != kQuality)
    return {};
  // Quality 2 has no case of its own and shares "Very High" with every unknown number.
  switch (m_quality) {
  case 0:
    return QCoreApplication::translate("Audio Process Quality", "Standard");
  case 1:
    return QCoreApplication::translate("Audio Process Quality", "High");
  case 3:
    return QCoreApplication::translate("Audio Process Quality", "Best");
  default:
    return QCoreApplication::translate("Audio Process Quality", "Very High");
  }
}
