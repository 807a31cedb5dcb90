/*
 * Turns frame counts into texts and reads such texts back. Writing formats the magnitude in
 * UnsignedText, then QStringFromTime adds the sign; reading takes off the sign, collects the digit
 * runs and weighs them by the same format bits. Both directions test the families in the order
 * bars, timecode, clock, samples, and both use ClockFields, while SplitTimecode and JoinTimecode
 * mirror each other, so a change to one direction needs its counterpart in the other.
 */
#include "foundation/core/TimeTexts.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <vector>

namespace {

// One clock field. ClockFields lists them from the largest unit to the smallest, an order the
// writer needs to carry the remainder down and the reader to match numbers to units.
struct TField
{
  long double framesPerUnit; // 0: the sample count
  int width;
  const char* legend;
};

bool Has(quint32 format, quint32 bit)
{
  return (format & bit) == bit;
}

// Falls back to 44100 when the rate is not positive, since callers divide by the result.
double SampleRate(const TTimeMetrics& m)
{
  return m.m_sampleRate > 0 ? m.m_sampleRate : 44100;
}

double FrameRate(const TTimeMetrics& m)
{
  return m.m_framesPerSecond > 0 ? m.m_framesPerSecond : 30;
}

std::vector<TField> ClockFields(quint32 format, const TTimeMetrics& m)
{
  const long double r = SampleRate(m);
  std::vector<TField> fields;
  if (Has(format, kTimeHours))
    fields.push_back({r * 3600, 2, " h"});
  if (Has(format, kTimeMinutes))
    fields.push_back({r * 60, 2, " mn"});
  if (Has(format, kTimeSeconds))
    fields.push_back({r, 2, " s"});
  if (Has(format, kTimeMilliseconds))
    fields.push_back({r / 1000, 3, " ms"});
  if (Has(format, kTimeMicroseconds))
    fields.push_back({r / 1000000, 3, " us"});
  // A format with no unit bit still gets seconds, so the list is never empty and a sample field
  // always follows some unit.
  if (fields.empty())
    fields.push_back({r, 2, " s"});
  if (Has(format, kTimeSamples))
    fields.push_back({0, 3, " smp"});
  return fields;
}

// Tests the stored rate, not the fallback of FrameRate. The tolerance lets both 29.97 and
// 30000/1001 through; at other rates the flag has no effect.
bool IsDropFrame(const TTimeMetrics& m)
{
  return (m.m_timecodeFlags & TTimeMetrics::kDropFrame) && std::fabs(m.m_framesPerSecond - 29.97) < 0.01;
}

// Timecode parts of a frame count.
struct TTimecode
{
  qint64 hours, minutes, seconds, frames;
};

TTimecode SplitTimecode(qint64 count, const TTimeMetrics& m)
{
  // Timecode numbers whole frames per second, so 23.976 counts as 24 and its seconds run slightly
  // slower than real ones.
  qint64 nominal = qint64(std::llround(FrameRate(m)));
  if (IsDropFrame(m)) {
    // Frame numbers 0 and 1 are skipped at every minute but each tenth.
    nominal = 30;
    const qint64 tens = count / 17982;
    const qint64 rest = count % 17982;
    // Ten minutes hold 10 * 1800 - 9 * 2 = 17982 frames, and a minute with skipped numbers holds
    // 1798. Frame 1800 gives 2 * (1798 / 1798) = 2, so it is numbered as 1802 and reads
    // 00:01:00.02, while frame 1799 still reads 00:00:59.29.
    count += 18 * tens + (rest < 2 ? 0 : 2 * ((rest - 2) / 1798));
  }
  TTimecode tc;
  tc.frames = count % nominal;
  count /= nominal;
  tc.seconds = count % 60;
  count /= 60;
  tc.minutes = count % 60;
  tc.hours = count / 60;
  return tc;
}

qint64 JoinTimecode(const TTimecode& tc, const TTimeMetrics& m)
{
  const qint64 nominal = IsDropFrame(m) ? 30 : qint64(std::llround(FrameRate(m)));
  qint64 count = ((tc.hours * 60 + tc.minutes) * 60 + tc.seconds) * nominal + tc.frames;
  if (IsDropFrame(m)) {
    const qint64 minutes = tc.hours * 60 + tc.minutes;
    // Undoes the shift of SplitTimecode: 00:01:00.02 is 1802 by plain counting, less 2 * (1 - 0),
    // which gives frame 1800 again.
    count -= 2 * (minutes - minutes / 10);
  }
  return count;
}

QString Number(qint64 value, int width)
{
  // The width is a minimum: shorter numbers get leading zeros, longer ones such as 123 hours keep
  // all their digits.
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

int TickWidth(const TMusicMetrics& music)
{
  const int tpq = music.ticksPerQuarter;
  // Sized for tick numbers below ticksPerQuarter: 100 ticks run from 0 to 99 and need two digits,
  // 480 need three.
  return tpq <= 100 ? 2 : tpq <= 1000 ? 3 : tpq <= 10000 ? 4 : 5;
}

// Expects frames to be zero or more. The first family bit found decides the form, so the samples
// bit selects a plain count only when no other family is set. Without a family bit the text is
// empty.
QString UnsignedText(long double frames, quint32 format, const TTimeMetrics& m)
{
  if (Has(format, kTimeBars)) {
    qint64 bars, beats, ticks;
    m.m_music.TimeToBars(double(frames / SampleRate(m)), &bars, &beats, &ticks);
    const qint64 first = Has(format, kTimeBarsPosition) ? 1 : 0;
    return QString::number(bars + first) + QLatin1Char(':') +
           Number(beats + first, m.m_music.beatsPerBar < 11 ? 1 : 2) + QLatin1Char('.') +
           Number(ticks, TickWidth(m.m_music));
  }
  if (Has(format, kTimeTimecode)) {
    const long double exact = frames * FrameRate(m) / SampleRate(m);
    // The small addition keeps a position that rounding left just under a whole frame from showing
    // the frame before it.
    const qint64 count = qint64(std::floor(exact + 1e-6L));
    const QString legend = Has(format, kTimeUnitLegend) ? QStringLiteral(" TC") : QString();
    if (Has(format, kTimeAbsoluteFrames))
      return QString::number(count) + legend;
    const TTimecode tc = SplitTimecode(count, m);
    QString text = Number(tc.hours, 2) + QLatin1Char(':') + Number(tc.minutes, 2) + QLatin1Char(':') +
                   Number(tc.seconds, 2) + QLatin1Char('.') + Number(tc.frames, FrameRate(m) >= 100 ? 3 : 2);
    const long double fraction = exact - count;
    // Quarter frames win when both bits are set. Half a frame left over gives ".2" here and ".50"
    // as hundredths.
    if (Has(format, kTimeQuarterFrames))
      text += QLatin1Char('.') + Number(qint64(std::floor(fraction * 4 + 1e-6L)), 1);
    else if (Has(format, kTimeHundredths))
      text += QLatin1Char('.') + Number(qint64(std::floor(fraction * 100 + 1e-6L)), 2);
    return text + legend;
  }
  if (Has(format, kTimeClock)) {
    QStringList parts;
    // Each unit takes its whole part and leaves the remainder to the next. At 48000 samples per
    // second, 146160 frames give 3 s, then the remaining 2160 frames give 45 ms at 48 frames each.
    long double rest = frames;
    for (const TField& field : ClockFields(format, m)) {
      qint64 n;
      if (field.framesPerUnit > 0) {
        n = qint64(std::floor(rest / field.framesPerUnit + 1e-9L));
        rest -= n * field.framesPerUnit;
      } else {
        n = std::llround(rest);
      }
      parts << Number(n, field.width) + QLatin1String(field.legend);
    }
    return parts.join(QLatin1Char(' '));
  }
  if (Has(format, kTimeSamples))
    return QString::number(std::llround(frames)) +
           (Has(format, kTimeUnitLegend) ? QStringLiteral(" smp") : QString());
  return QString();
}

} // namespace

QString QStringFromTime(double frames, ETimeFormat format, const TTimeMetrics& metrics, int flags)
{
  const bool negative = frames < 0;
  const QString text = UnsignedText(std::fabs(static_cast<long double>(frames)), format, metrics);
  if (text.isEmpty())
    return text;
  // A time cut down to zero has no sign.
  static const QRegularExpression kNonZero(QStringLiteral("[1-9]"));
  // The legends hold no digits, so only the numbers themselves can match. A negative time shown as
  // zero gets no "+" either, even with the signed flag.
  if (negative && text.contains(kNonZero))
    return QLatin1Char('-') + text;
  return (flags & kTimeTextSigned) && !negative ? QLatin1Char('+') + text : text;
}

TString<char> AStringFromTime(double frames, ETimeFormat format, const TTimeMetrics& metrics, int flags)
{
  return TString<char>(QStringFromTime(frames, format, metrics, flags));
}

TString<char16_t> TimeToString(double frames, ETimeFormat format, const TTimeMetrics& metrics, int flags)
{
  return TString<char16_t>(QStringFromTime(frames, format, metrics, flags));
}

// Only the digit runs and their number count; separators and legends are not checked. On false,
// *frames is left untouched.
bool TimeTextToFrames(const QString& input, ETimeFormat format, const TTimeMetrics& m, double* frames)
{
  QString text = input.trimmed();
  bool negative = false;
  if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
    negative = text.startsWith(QLatin1Char('-'));
    text.remove(0, 1);
  }
  static const QRegularExpression kNumber(QStringLiteral("\\d+"));
  std::vector<qint64> numbers;
  for (auto it = kNumber.globalMatch(text); it.hasNext();)
    numbers.push_back(it.next().captured(0).toLongLong());

  const long double r = SampleRate(m);
  long double value = 0;
  if (Has(format, kTimeBars)) {
    if (numbers.size() != 3)
      return false;
    // Takes back the 1 that the writer added to bars and beats; ticks start at 0 in both forms.
    const qint64 first = Has(format, kTimeBarsPosition) ? 1 : 0;
    value =
        m.m_music.BarsToSeconds(double(numbers[0] - first), double(numbers[1] - first), double(numbers[2])) *
        r;
  } else if (Has(format, kTimeTimecode)) {
    const long double framesPerCount = r / FrameRate(m);
    if (Has(format, kTimeAbsoluteFrames)) {
      if (numbers.size() != 1)
        return false;
      value = numbers[0] * framesPerCount;
    } else {
      const size_t extra = Has(format, kTimeQuarterFrames) || Has(format, kTimeHundredths) ? 1 : 0;
      if (numbers.size() != 4 + extra)
        return false;
      const qint64 count = JoinTimecode({numbers[0], numbers[1], numbers[2], numbers[3]}, m);
      long double fraction = 0;
      if (extra)
        fraction = Has(format, kTimeQuarterFrames) ? numbers[4] * 0.25L : numbers[4] * 0.01L;
      value = (count + fraction) * framesPerCount;
    }
  } else if (Has(format, kTimeClock)) {
    const auto fields = ClockFields(format, m);
    if (numbers.size() != fields.size())
      return false;
    // At 48000 samples per second, "01 h 02 mn 03 s" adds up to 3723 s, or 178704000 frames. The
    // sample field has framesPerUnit 0, so its number is added as frames directly.
    for (size_t i = 0; i < fields.size(); ++i)
      value += fields[i].framesPerUnit > 0 ? numbers[i] * fields[i].framesPerUnit : numbers[i];
  } else if (Has(format, kTimeSamples)) {
    if (numbers.size() != 1)
      return false;
    value = numbers[0];
  } else {
    return false;
  }
  *frames = double(negative ? -value : value);
  return true;
}

QString StringFromMilliseconds(qint64 ms)
{
  const bool negative = ms < 0;
  const qint64 a = negative ? -ms : ms;
  QString text;
  if (a < 1000)
    text = QStringLiteral("%1 ms").arg(a);
  else if (a < 60000)
    text = QStringLiteral("%1 s").arg(QString::number(a / 1000.0, 'f', a < 10000 ? 2 : 1));
  else if (a < 3600000)
    text = QStringLiteral("%1 mn %2 s").arg(a / 60000).arg(Number(a / 1000 % 60, 2));
  else
    text = QStringLiteral("%1 h %2 mn %3 s")
               .arg(a / 3600000)
               .arg(Number(a / 60000 % 60, 2))
               .arg(Number(a / 1000 % 60, 2));
  return negative ? QLatin1Char('-') + text : text;
}
