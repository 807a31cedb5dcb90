/*
 * Chooses which levels a ruler lane labels, turns them into text and rows, and keeps two default
 * units in a saved setting. The layout picks a round step from the lane's height and zoom, walks
 * down the grid from the highest level and formats each one, then a second pass evens out the
 * decimals. It takes its unit from the lane, not from the saved defaults.
 */
#include "gui/waveview/LevelRulerLabels.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TextConstants.h"
#include "model/audio/LevelMath.h"

#include <cmath>

namespace {

int g_defWaveMainLevelUnit = 0;
int g_defWaveAltLevelUnit = 0;

const TAutoSetting kLevelRulerFormatSetting(
    "LevelRulerFormat",
    [](TTaggedInputStream& stream) {
      g_defWaveMainLevelUnit = stream.GetValue(0, "defWaveMainLevelUnit");
      g_defWaveAltLevelUnit = stream.GetValue(0, "defWaveAltLevelUnit");
    },
    [](TTaggedOutputStream& stream) {
      stream.SetValue(g_defWaveMainLevelUnit, "defWaveMainLevelUnit");
      stream.SetValue(g_defWaveAltLevelUnit, "defWaveAltLevelUnit");
    });

// Repeated steps in floating point may miss zero by a hair; anything nearer than this counts as
// zero.
constexpr double kZero = 4.440892098500626e-16;

// A number with at most maxDecimals digits after the point, trailing zeros
// dropped down to minDecimals.
QString FormatNumber(double value, int maxDecimals, int minDecimals)
{
  QString text = QString::number(value, 'f', std::max(0, maxDecimals));
  const int point = text.indexOf(QLatin1Char('.'));
  if (point >= 0) {
    int end = text.size();
    while (end > point + 1 + minDecimals && text.at(end - 1) == QLatin1Char('0'))
      --end;
    // With no decimals left the point goes too: 2.000 becomes 2, and -0.0004 at three decimals
    // ends as -0, which is replaced below.
    if (end == point + 1)
      --end;
    text.truncate(end);
  }
  if (text == QLatin1String("-0"))
    text = g_zero;
  return text;
}

double RoundUp(double x, double step)
{
  // The tolerance keeps a quotient that is whole but for rounding, such as 3.0000000001, from
  // costing an extra step.
  return std::ceil(x / step - 1e-9) * step;
}

double RoundDown(double x, double step)
{
  return std::floor(x / step + 1e-9) * step;
}

// A step rounded up, in its first two digits, to a multiple of 50: the
// ruler's steps are 1 and 5 times a power of ten (and, once the caller
// halves a step that grew too much, 2.5).
double RoundStepUp(double x)
{
  if (!(x > 0))
    return x;
  // The scale brings x between 10 and 100: 0.2 becomes 20, rounds up to 50 and returns as 0.5.
  const double scale = std::pow(10.0, std::floor(std::log10(x)) - 1);
  return std::ceil(x / scale / 50 - 1e-9) * 50 * scale;
}

int DigitCount(qint64 value)
{
  int digits = 1;
  for (value = std::llabs(value); value >= 10; value /= 10)
    ++digits;
  return digits;
}

} // namespace

QString LevelUnitPrefix(int unit)
{
  switch (unit) {
  case kLevelDecibels:
    return QStringLiteral("dB ");
  case kLevelPercent:
    return QStringLiteral("%  ");
  case kLevelNormalised:
    return QStringLiteral("N  ");
  case kLevel16Bit:
    return QStringLiteral("s16  ");
  case kLevel24Bit:
    return QStringLiteral("s24  ");
  default:
    return QString();
  }
}

QString FormatLevelLabel(int unit, int maxDecimals, int minDecimals, double value, int* decimals)
{
  const bool zero = std::fabs(value) < kZero;
  if (zero)
    minDecimals = 0;
  const int a = maxDecimals < 10 ? maxDecimals : 1;
  QString text;
  switch (unit) {
  case kLevelDecibels:
    if (zero) {
      text = g_zero;
    } else {
      const double dB = GainToDb(std::fabs(value), -200);
      text = dB <= -200 ? g_minusInfinite : FormatNumber(dB, a, std::min(minDecimals, 9));
    }
    break;
  case kLevelPercent:
  case kLevelNormalised:
    text = FormatNumber(unit == kLevelPercent ? value * 100 : value, a, std::min(minDecimals, 9));
    break;
  case kLevel16Bit:
  case kLevel24Bit: {
    const double full = unit == kLevel16Bit ? 32768.0 : 8388608.0;
    double sample = value * full;
    // Positive full scale is one past the largest sample: 1.0 in 16 bits shows as 32767, while
    // -1.0 stays -32768.
    if (sample == full)
      sample = full - 1;
    text =
        std::fabs(sample) < 10 ? FormatNumber(sample, a, 0) : QString::number(qint64(std::llround(sample)));
    break;
  }
  default:
    break;
  }
  if (decimals) {
    const int point = text.lastIndexOf(QLatin1Char('.'));
    *decimals = point > 0 ? int(text.size()) - point - 1 : 0;
  }
  return text;
}

std::vector<TLevelLabel> LayOutLevelLabels(const TLevelLane& lane)
{
  std::vector<TLevelLabel> labels;
  const int height = lane.bottom - lane.top;
  const double z = lane.verticalZoom > 0 ? lane.verticalZoom : 1;
  if (height <= 0 || lane.textHeight <= 0 || !lane.rowToLevel || !lane.levelToRow)
    return labels;
  // A height of 280 with text 14 high gives n = 10, and at zoom 1 a raw step of 0.2; that rounds
  // up to 0.5, more than double, so it is halved to 0.25.
  int n = int(std::lround(double(height) / (2.0 * lane.textHeight)));
  n -= n % 2;
  if (n < 2)
    return labels;
  double step = (2 / z) / n;
  if (lane.unit >= 0 && lane.unit <= 4) {
    const double rounded = RoundStepUp(step);
    step = rounded > 2 * step ? rounded / 2 : rounded;
  }
  // The grid reaches a fifth of the visible span past both ends, so labels may get rows outside
  // the lane. Above 1.0 the steps are counted from 1.0, which keeps full scale on the grid: a top
  // level of 1.0 gives u = 1.4 and, with a step of 0.25, first = 1.5.
  const double margin = 0.2 * (2 / z);
  const double u = lane.rowToLevel(lane.top) + margin;
  const double first = u > 1.0 ? RoundUp(u - 1.0, step) + 1.0 : RoundUp(u, step);
  const double last = RoundDown(lane.rowToLevel(lane.bottom) - margin, step);
  const int c = int(std::lround(RoundUp((first - last) / step, 1.0)));
  if (c < 0)
    return labels;
  int d = lane.unit <= 2 ? 3 : 2;
  double multiplier = 1.0;
  int subSteps = 1;
  if (lane.unit == kLevelDecibels) {
    if ((first > 0 && last > 0) || (first < 0 && last < 0)) {
      const double dA = GainToDb(std::fabs(first), -144);
      const double dB = GainToDb(std::fabs(last), -144);
      // The mean dB between labels sets the precision: 0.5 dB gives 200, three digits, so levels
      // round to 0.001 dB. Below zero the span is negative, which DigitCount ignores.
      const double span = (dA - dB) / (c + 1);
      if (span != 0) {
        d = DigitCount(qint64(100 / span));
        multiplier = std::pow(10.0, d);
      }
    }
    const double p = std::round(height * (step * c) * 0.5 / z);
    if (c > 0)
      subSteps = std::max(1, int(std::lround(p / c)));
  }
  const double subStep = step / subSteps;
  long long previous = std::llround(GainToDb(first, -200)) - 1;
  int widest = 0;
  for (int k = 0; k <= c; ++k) {
    double v = first - k * step;
    double value = v;
    if (lane.unit == kLevelDecibels) {
      bool found = false;
      long long code = 0;
      // A level that rounds to the previous label's dB code is nudged up by sub-steps; if every
      // try repeats that code, it gets no label.
      for (int i = 0; i < subSteps; ++i) {
        code = std::llround(GainToDb(std::fabs(v), -200) * multiplier);
        if (code != previous) {
          found = true;
          break;
        }
        v += subStep;
      }
      if (!found)
        continue;
      // The level moves to the rounded dB so that the row matches the text: 0.5 is about -6.02 dB
      // and, in whole dB, is placed at -6, about 0.501. The sign was lost in fabs and comes back
      // from v.
      value = DbToGain(double(code) / multiplier);
      if (v < 0)
        value = -value;
      previous = code;
    }
    TLevelLabel label;
    label.value = value;
    label.row = lane.levelToRow(value);
    label.text = FormatLevelLabel(lane.unit, d, 0, value, &label.decimals);
    widest = std::max(widest, label.decimals);
    labels.push_back(label);
  }
  // Only now is the largest number of decimals known: beside 0.25, a label 0.5 becomes 0.50, while
  // zero stays bare.
  for (TLevelLabel& label : labels) {
    if (!label.text.isEmpty() && label.decimals != widest && std::fabs(label.value) >= kZero)
      label.text = FormatLevelLabel(lane.unit, std::max(d, widest), widest, label.value, &label.decimals);
  }
  return labels;
}

int LevelRulerDefaultUnit(bool secondary)
{
  return secondary ? g_defWaveAltLevelUnit : g_defWaveMainLevelUnit;
}

void SetLevelRulerDefaultUnit(bool secondary, int unit)
{
  (secondary ? g_defWaveAltLevelUnit : g_defWaveMainLevelUnit) = unit;
}
