/*
 * Turns numbers, levels, sample rates and byte sizes into display text. QStringFromFloat formats
 * with the larger decimal count and then trims zeros; the level text converts to decibels first,
 * reuses it and appends the unit. The TString variants wrap their QString counterparts, so both
 * give the same characters. Nothing is kept between calls.
 */
#include "foundation/core/NumberTexts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

QString QStringFromFloat(double value, int flags)
{
  if (std::isnan(value))
    return QStringLiteral("nan");
  const int maxDecimals = (flags >> 4) & 0xf;
  const int minDecimals = (flags & kNumberMinDecimals) ? (flags & 0xf) : 0;
  QString text = QString::number(value, 'f', std::max(maxDecimals, minDecimals));
  const int point = text.indexOf(QLatin1Char('.'));
  if (point >= 0) {
    int keep = text.size();
    // Zeros go only down to the minimum, then a bare point goes too: with flags 0x20, "1.50"
    // becomes "1.5" and "2.00" becomes "2"; with 0x1021, "2.00" stops at "2.0".
    while (keep > point + 1 + minDecimals && text.at(keep - 1) == QLatin1Char('0'))
      --keep;
    if (keep == point + 1)
      --keep;
    text.truncate(keep);
  }
  if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
    text.remove(0, 1); // no "-0" for a value that rounds to zero
  if ((flags & kNumberSigned) && value > 0 && !text.startsWith(QLatin1Char('-')))
    text.prepend(QLatin1Char('+'));
  return text;
}

TString<char16_t> WStringFromFloat(double value, int flags)
{
  return TString<char16_t>(QStringFromFloat(value, flags));
}

QString QStringFromInt64(qint64 value, int flags)
{
  const QString text = QString::number(value);
  return (flags & kNumberSigned) && value > 0 ? QLatin1Char('+') + text : text;
}

QString QStringFromInt(qint64 value, int width, int flags)
{
  // Negating as unsigned is defined even for the smallest qint64. The sign is added after the
  // padding, so -5 at width 3 gives "-005".
  const QString digits =
      QString::number(value < 0 ? -quint64(value) : quint64(value)).rightJustified(width, '0');
  if (value < 0)
    return QLatin1Char('-') + digits;
  return (flags & kNumberSigned) && value > 0 ? QLatin1Char('+') + digits : digits;
}

TString<char16_t> WStringFromInt(qint64 value, int flags)
{
  return TString<char16_t>(QStringFromInt64(value, flags));
}

QString QStringFromAudioLevel(double value, int style, int flags, const QString& invalidText)
{
  const QString unit = (style & kLevelUnitLUFS) ? QStringLiteral(" LUFS")
                       : (style & kLevelUnitLU) ? QStringLiteral(" LU")
                                                : QStringLiteral(" dB");
  // Tested before any conversion, so it holds for factors and decibels alike; a true infinity
  // exceeds DBL_MAX and ends at the invalid text.
  if (value >= FLT_MAX && value <= DBL_MAX)
    return QStringLiteral("+\u221e") + unit;
  double dB = value;
  // A factor of 2 gives about 6.02 dB. Zero, negative and NaN factors fail the comparison and
  // become minus infinity, which the finite check below catches.
  if ((style & 0xff) == kLevelFromFactor)
    dB = value > 0 ? 20 * std::log10(value) : -HUGE_VAL;
  if (!std::isfinite(dB) || dB <= -144) // -144 dB is the meters' "no value"
    return invalidText.isNull() ? QStringLiteral("-\u221e") + unit : invalidText;
  int numberFlags = flags & ~kLevelOneDecimal;
  if ((flags & kLevelOneDecimal) && ((numberFlags >> 4) & 0xf) == 0)
    numberFlags |= 0x10;
  return QStringFromFloat(dB, numberFlags) + unit;
}

QString QStringFromSampleRate(double rate)
{
  const double a = std::fabs(rate);
  return (a == std::floor(a) ? QString::number(qint64(a)) : QString::number(a, 'f', 2)) +
         QStringLiteral(" Hz");
}

TString<char16_t> WStringFromSampleRate(double rate)
{
  return TString<char16_t>(QStringFromSampleRate(rate));
}

QString QStringFromFileSize(qint64 bytes, int flags)
{
  const int decimals = flags & 0xf;
  const double a = double(bytes);
  if (std::llabs(bytes) < 1024)
    return QStringLiteral("%1 bytes").arg(bytes);
  const char* const units[] = {"KB", "MB", "GB", "TB"};
  double value = a / 1024;
  int unit = 0;
  // The limit of 3 keeps the index inside units, so huge sizes stay in TB. 1572864 bytes pass 1536
  // KB and end as 1.5 MB.
  while (std::fabs(value) >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  return QString::number(value, 'f', decimals) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString ByteSizeToStringQ(qint64 bytes)
{
  return QStringFromFileSize(bytes, 1);
}

QString HertzText(qint64 rate)
{
  return TString<char16_t>().SetNiceInteger(rate).qString() + QStringLiteral(" Hz");
}

QString KiloHertzText(qint64 rate)
{
  QString text = QString::number(rate / 1000);
  if (const qint64 remainder = rate % 1000) {
    // Padding keeps the place value: 22050 leaves 50, written "050" and trimmed to "05", for
    // "22.05 kHz".
    QString digits = QStringLiteral("%1").arg(qAbs(remainder), 3, 10, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0')))
      digits.chop(1);
    text += QLatin1Char('.') + digits;
  }
  return text + QStringLiteral(" kHz");
}
