/*
 * Turns envelope values into text, by mode, for the information line and for the ruler. The two
 * entry points take different inputs, a display value d or a step k of n, but share the helpers
 * for levels and percentages. An unlisted mode is written as a level.
 */
#include "gui/envelopeeditor/EnvelopeValueTexts.h"

#include "foundation/core/NumberTexts.h"
#include "gui/envelopeeditor/EEnvelopeValueMode.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString LevelText(double factor)
{
  return QStringFromAudioLevel(factor, kLevelFromFactor, 513);
}

QString SemitoneText(double h)
{
  const double magnitude = std::abs(h);
  const int decimals = magnitude >= 10 ? 0 : magnitude >= 1 ? 1 : magnitude >= 0.1 ? 2 : 3;
  return (h > 0 ? QStringLiteral("+") : QString()) + QString::number(h, 'f', decimals);
}

QString PairText(double h)
{
  return QStringLiteral("%1:%2").arg(int(50 - 50 * h)).arg(int(50 + 50 * h));
}

} // namespace

QString EnvelopePercentText(double percent)
{
  const double magnitude = std::abs(percent);
  const int decimals = magnitude >= 1000 ? 0 : magnitude >= 100 ? 1 : magnitude >= 10 ? 2 : 3;
  return QString::number(percent, 'f', decimals) + QLatin1Char('%');
}

QString EnvelopeInfoText(int mode, const QString& time, double d, double range, double scale)
{
  switch (mode) {
  case kEnvelopeSemitones:
    return QCoreApplication::translate("TWaveEnvelopeControl", " %1 / %2 semitones")
        .arg(time, QString::number(d * range, 'f', 2));
  case kEnvelopePanRatio: {
    // The right side is the rest to 100, so truncation cannot break the sum: d = 0.25 gives 37:63.
    const int left = int(50 - 50 * d);
    return QStringLiteral(" %1 / %2").arg(time, QStringLiteral("%1:%2").arg(left).arg(100 - left));
  }
  case kEnvelopePercentage: {
    // Below zero the percentage is the reciprocal of the one above: with scale 200, d = 0.5 gives
    // 150% and d = -0.5 gives 10000 / 150 = 66.67%.
    const double p = d >= 0 ? 100 + (scale - 100) * d : 10000 / (100 - (scale - 100) * d);
    return EnvelopePercentText(p);
  }
  default:
    // The level is centred on range: d = 0 gives range itself and d = -1 gives factor 0.
    return QStringLiteral(" %1 / %2").arg(time, LevelText((d + 1) * range));
  }
}

QString EnvelopeRulerLabel(int mode, int k, int n, double scale, bool above)
{
  // Without steps the label is that of the zero line, which avoids dividing by zero.
  const double h = n > 0 ? k * scale / n : 0;
  switch (mode) {
  case kEnvelopeSemitones:
    return SemitoneText(above ? h : -h);
  case kEnvelopePanRatio:
    return PairText(above ? h : -h);
  case kEnvelopePercentage: {
    const double p = 100 + (scale - 100) * (n > 0 ? double(k) / n : 0);
    return EnvelopePercentText(above ? p : 10000 / p);
  }
  case kEnvelopeOneSidedPercentage:
    return QString::number(int(h * 100)) + QLatin1Char('%');
  default:
    return LevelText(above ? 1 + h : 1 - h);
  }
}
