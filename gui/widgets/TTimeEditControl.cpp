/*
 * Edits a time or duration as clock, timecode, sample or bar sub-fields. The value is a count of
 * samples at m_metrics.m_sampleRate, so a change of rate also has to rescale it. m_baseFormat
 * holds the chosen format and m_shownFormat what is left of it after parts beyond the range are
 * trimmed. BuildDefinition turns the shown format into sub-fields, and TextFromValue,
 * ValueFromText and StepBy read the same format and identifiers, so a new part has to be handled
 * in all of them. A supplier, a ruler format or SetFormat can set the format.
 */
#include "gui/widgets/TTimeEditControl.h"

#include "foundation/core/NumberTexts.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/widgets/TTimeFormatSupplier.h"
#include "model/audio/MemorizedPosition.h"

#include <QAction>
#include <QMenu>

#include <cmath>

namespace {

// Sub-field identifiers: the format bits of the parts they hold.
enum : int
{
  kSignField = 0,
  kBarsField = 1,
  kBeatsField = 2,
  kTicksField = 3,
  kSamplesField = 4,
  kHoursField = 64,
  kMinutesField = 128,
  kSecondsField = 256,
  kMillisecondsField = 512,
  kMicrosecondsField = 1024,
  kQuarterFramesField = 2048,
  kHundredthsField = 4096,
  kFramesField = 0x3c0000,
  kAbsoluteFramesField = 0x1000000,
};

// Flag words of the texts: the edit control's own text with sub-fields, and
// the plain text shown without the focus.
constexpr int kSubFieldText = 0x104000;
constexpr int kPlainText = 0x400;

const QString kIntegerPattern = QStringLiteral("^[+-]?[0-9]+$");

// A bare count typed over the whole text ("500" over "00 s 020 ms") counts
// in the unit of the last sub-field, which the digits typed last fill.
bool ReadBareCount(const QVector<TNumericEditControl::TSubField>& subFields, const QString& text,
                   QVector<TNumericEditControl::TSubFieldValue>* values)
{
  static const QRegularExpression kCount(QStringLiteral("^\\s*([0-9]+)\\s*$"));
  const QRegularExpressionMatch match = kCount.match(text);
  // A last sub-field with a pattern of its own, such as the free sample count, is refused here.
  // With milliseconds last, "500" becomes a single value of 500 ms and the other parts count as
  // absent.
  if (!match.hasMatch() || subFields.isEmpty() || !subFields.back().pattern.isEmpty())
    return false;
  values->clear();
  values->push_back({subFields.back().id, match.captured(1), match.captured(1).toDouble()});
  return true;
}

bool Has(quint32 format, quint32 bit)
{
  // All the bits of a mask that has several must be set, whereas a plain & accepts any one of
  // them.
  return (format & bit) == bit;
}

// Clock formats can carry the samples bit too, as their last part, so the bit alone does not mean
// a plain sample count.
bool IsSamplesOnly(quint32 format)
{
  return Has(format, kTimeSamples) && !Has(format, kTimeClock);
}

} // namespace

TTimeEditControl::TTimeEditControl(QWidget* parent) : TNumericEditControl(parent), m_metrics(1000)
{
  qRegisterMetaType<TTimeEditControl::EFormat>("TTimeEditControl::EFormat");
  // 86400000 is 24 hours at 1000 counts a second.
  SetMinMax(0, 86400000);
  Redefine();
}

// --- format -----------------------------------------------------------------

void TTimeEditControl::_SetTimeFormat(ETimeFormat timeFormat, TTimeMetrics timeMetrics)
{
  // m_shownFormat may have lost parts to trimming; the same full format then counts as different
  // and the field is rebuilt.
  if (timeMetrics == m_metrics && timeFormat == m_shownFormat)
    return;
  // The value and the ratio must both be taken before m_metrics is replaced. Going from 48000 to
  // 44100 Hz gives a ratio of 0.91875, so a value of 48000 becomes 44100 and still stands for one
  // second.
  const double old = GetSafeValue();
  const double ratio = m_metrics.m_sampleRate > 0 ? timeMetrics.m_sampleRate / m_metrics.m_sampleRate : 1.0;
  m_metrics = timeMetrics;
  ScaleStoredValues(ratio);
  // A locked format stays as it is, but the new metrics and the scaling still apply.
  if (!m_formatLocked)
    m_baseFormat = m_shownFormat = ContextBarsFormat(timeFormat);
  ResetDefinition();
  BuildDefinition();
  // Set after the sub-fields are rebuilt, so that the text is made for the new definition.
  SetInitValue(old * ratio);
  updateGeometry();
}

// The context decides how bars are counted: a range takes the length format, a position the
// position format. Formats without bars pass through unchanged.
ETimeFormat TTimeEditControl::ContextBarsFormat(ETimeFormat format) const
{
  if (!(format & kTimeBars))
    return format;
  if (m_timeContext == k_audioRange)
    return kTimeFormatBarsLength;
  if (m_timeContext == k_audioPosition)
    return kTimeFormatBarsPosition;
  return format;
}

void TTimeEditControl::SetFormat(EFormat format)
{
  m_format = format;
  TTimeMetrics metrics = m_metrics;
  switch (format) {
  case k_notPredefined:
    break;
  case k_clock_ms:
  case k_clock_sec:
  case k_clock_sec_ms:
  case k_clock_sec_ms_smp: {
    const ETimeFormat code = format == k_clock_sec          ? kTimeFormatClockSeconds
                             : format == k_clock_sec_ms_smp ? kTimeFormatClockSamples
                                                            : kTimeFormatDefault;
    // The rate sets the unit of the value: 1000 makes it milliseconds and 1 makes it seconds,
    // while the variant with samples keeps the current rate. Because _SetTimeFormat does the
    // change, 1500 ms becomes 1.5 when the field switches to seconds.
    if (format == k_clock_ms)
      metrics.m_sampleRate = 1000;
    else if (format != k_clock_sec_ms_smp)
      metrics.m_sampleRate = 1;
    _SetTimeFormat(code, metrics);
    // Drops the trimming that the call above may have done; Redefine below builds the field
    // afresh.
    m_shownFormat = m_baseFormat;
    break;
  }
  case k_timeCode:
    m_baseFormat = m_shownFormat = kTimeFormatCompact;
    break;
  case k_timeCodeCd:
    m_baseFormat = m_shownFormat = kTimeFormatCdTimecode;
    m_metrics.m_sampleRate = 44100;
    // At 75 frames a second and 44100 Hz, one frame is 588 samples.
    m_metrics.m_framesPerSecond = 75;
    break;
  case k_samples:
    m_baseFormat = m_shownFormat = ETimeFormat(kTimeSamples);
    break;
  case k_bars:
    m_baseFormat = m_shownFormat = m_timeContext == k_audioPosition ? kTimeFormatBarsPosition
                                   : m_timeContext == k_audioRange  ? kTimeFormatBarsLength
                                                                    : ETimeFormat(kTimeBars);
    break;
  }
  Redefine();
}

void TTimeEditControl::SetTimeContext(ETimeContext context)
{
  m_timeContext = context;
  if (!m_formatLocked && (m_shownFormat & kTimeBars))
    m_shownFormat = ContextBarsFormat(m_shownFormat);
  Redefine();
}

void TTimeEditControl::ConnectToSupplier(TTimeFormatSupplier* supplier)
{
  if (!supplier)
    return;
  // Qt normalizes the signatures, so the signal's const reference matches the slot's parameter by
  // value.
  connect(&supplier->Notifier(), SIGNAL(SignalNewTimeFormat(ETimeFormat, const TTimeMetrics&)), this,
          SLOT(_SetTimeFormat(ETimeFormat, TTimeMetrics)));
  // The signal tells later changes only, so the current format and metrics are fetched and applied
  // at once.
  const ETimeFormat format = supplier->GetTimeFormat(this);
  const TTimeMetrics metrics = supplier->GetTimeMetrics(this);
  _SetTimeFormat(format, metrics);
}

void TTimeEditControl::SetRulerFormat(const TTimeFormat& format)
{
  m_format = k_notPredefined;
  _SetTimeFormat(format.timeFormat, format.metrics);
}

void TTimeEditControl::SetMinMilliseconds(double ms)
{
  // The limit is converted at the current rate and the other limit is kept. Redefine is needed
  // because the limits decide which clock parts appear.
  SetMinMax(MsToSamples(ms), Maximum());
  Redefine();
}

void TTimeEditControl::SetMaxMilliseconds(double ms)
{
  SetMinMax(Minimum(), MsToSamples(ms));
  Redefine();
}

qint64 TTimeEditControl::GetMs() const
{
  // The cast drops a fraction of a millisecond, so 23.9 ms reads as 23.
  return qint64(m_metrics.FramesToMs(double(GetSafeValueInt64())));
}

void TTimeEditControl::SetMs(qint64 ms)
{
  SetInitValueInt64(qint64(m_metrics.MsToFrames(double(ms))));
}

// --- definition -------------------------------------------------------------

double TTimeEditControl::Reach() const
{
  // The largest distance from zero in the range: -5000 to 1000 gives 5000. Maximum() needs no
  // fabs, since below zero it is never farther from zero than the minimum.
  return std::max(std::fabs(Minimum()), Maximum());
}

void TTimeEditControl::TrimClockFormat() const
{
  if (!(m_baseFormat & kTimeClock))
    return;
  const double reach = Reach();
  // Starts from the base format each time, so that parts trimmed earlier come back when the limits
  // grow.
  quint32 shown = m_baseFormat;
  if (m_metrics.FramesToHours(reach) == 0)
    shown &= ~quint32(kTimeHours);
  // At 44100 Hz a reach of 30 s is 1323000 samples, below 2646000, so the minutes go and the
  // seconds stay. A reach of exactly 60 s keeps the minutes.
  if (reach < 60 * m_metrics.m_sampleRate)
    shown &= ~quint32(kTimeMinutes);
  if (reach < m_metrics.m_sampleRate)
    shown &= ~quint32(kTimeSeconds);
  m_shownFormat = ETimeFormat(shown);
}

void TTimeEditControl::BuildDefinition()
{
  if (ShowsPlainText())
    return; // plain text, no sub-fields
  SetDefaultStepSubField(-1);
  if (IsSigned() || Minimum() < 0 || Maximum() < 0)
    AddSubField(QStringLiteral("#"), kSignField, QStringLiteral(" "));
  // Must run before m_shownFormat is read below, because the sub-fields follow the trimmed format.
  TrimClockFormat();
  const quint32 f = m_shownFormat;
  if (f & kTimeClock) {
    // Trimming has already dropped what the range never reaches.
    if (f & kTimeHours)
      AddSubField(QStringLiteral("00"), kHoursField, QStringLiteral(" h "));
    if (f & kTimeMinutes)
      AddSubField(QStringLiteral("00"), kMinutesField, QStringLiteral(" mn "));
    if (f & kTimeSeconds) {
      // The size before the sub-field is added is the index it will get: 2 after hours and
      // minutes, 3 when a sign comes first.
      SetDefaultStepSubField(SubFields().size());
      AddSubField(QStringLiteral("00"), kSecondsField, QStringLiteral(" s "));
    }
    if (f & kTimeMilliseconds)
      AddSubField(QStringLiteral("000"), kMillisecondsField, QStringLiteral(" ms "));
    if (f & kTimeMicroseconds)
      AddSubField(QStringLiteral("000"), kMicrosecondsField, QStringLiteral(" us"));
    if (f & kTimeSamples)
      AddSubField(QStringLiteral("000"), kSamplesField, QStringLiteral(" smp"));
  } else if (f & kTimeTimecode) {
    if (Has(f, kTimeAbsoluteFrames)) {
      // Drops the sign sub-field added above, since the free pattern takes a leading + or -
      // itself. The sample format below does the same.
      ResetDefinition();
      AddFreeSubField(kAbsoluteFramesField, kIntegerPattern);
    } else {
      const bool fraction = (f & kTimeQuarterFrames) || (f & kTimeHundredths);
      AddSubField(QStringLiteral("99"), kHoursField, QStringLiteral(":"));
      AddSubField(QStringLiteral("99"), kMinutesField, QStringLiteral(":"));
      SetDefaultStepSubField(SubFields().size());
      AddSubField(QStringLiteral("99"), kSecondsField, QStringLiteral("."));
      AddSubField(m_metrics.m_framesPerSecond >= 100 ? QStringLiteral("999") : QStringLiteral("99"),
                  kFramesField, fraction ? QStringLiteral(".") : QString());
      if (f & kTimeQuarterFrames)
        AddSubField(QStringLiteral("9"), kQuarterFramesField);
      else if (f & kTimeHundredths)
        AddSubField(QStringLiteral("99"), kHundredthsField);
    }
  } else if (f & kTimeSamples) {
    ResetDefinition();
    AddFreeSubField(kSamplesField, kIntegerPattern);
  } else if (f & kTimeBars) {
    const TMusicMetrics& music = m_metrics.m_music;
    const int tpq = music.ticksPerQuarter;
    SetDefaultStepSubField(SubFields().size());
    AddSubField(QStringLiteral("000009"), kBarsField, QStringLiteral(":"));
    AddSubField(music.beatsPerBar < 11 ? QStringLiteral("9") : QStringLiteral("09"), kBeatsField,
                QStringLiteral("."));
    // The width follows the highest tick within a quarter: 960 ticks end at 959 and need three
    // digits, 100 end at 99 and need two.
    AddSubField(tpq <= 100     ? QStringLiteral("09")
                : tpq <= 1000  ? QStringLiteral("009")
                : tpq <= 10000 ? QStringLiteral("0009")
                               : QStringLiteral("00009"),
                kTicksField);
  }
  FinishDefinition();
}

QString TTimeEditControl::LongestString() const
{
  // Brings m_shownFormat in line with the current limits before the base class works out its
  // string.
  TrimClockFormat();
  return TNumericEditControl::LongestString();
}

// --- texts ------------------------------------------------------------------

QString TTimeEditControl::TextFromValue(double value) const
{
  const quint32 f = m_shownFormat;
  const bool plain = ShowsPlainText();
  const int sign = IsSigned() ? kTimeTextSigned : 0;
  // The clock test comes before the samples test because a clock format may contain the samples
  // bit as well.
  if (f & kTimeClock)
    return QStringFromTime(value, m_shownFormat, m_metrics, (plain ? kPlainText : kSubFieldText) | sign);
  if (f & kTimeTimecode) // the unit legend has no place among the sub-fields
    return QStringFromTime(value, ETimeFormat(f & ~quint32(kTimeUnitLegend)), m_metrics, kPlainText | sign);
  if (f & kTimeSamples)
    return QStringFromInt64(qint64(std::llround(value)), sign);
  if (f & kTimeBars)
    return QStringFromTime(value, m_shownFormat, m_metrics, (plain ? 0 : kSubFieldText) | sign);
  return QString();
}

bool TTimeEditControl::ValueFromText(const QString& text, double* value) const
{
  const quint32 f = m_shownFormat;
  // Without sub-fields the whole text is parsed in the shown format, less the unit legend.
  if (SubFields().isEmpty()) // plain text
    return TimeTextToFrames(text, ETimeFormat(f & ~quint32(kTimeUnitLegend)), m_metrics, value);
  // Timecode fields count frames at the nominal rate (drop-frame numbers
  // included), so they are read back the way the text is made.
  const bool timecode = (f & kTimeTimecode) && !Has(f, kTimeAbsoluteFrames);
  QVector<TSubFieldValue> fields;
  // For timecode the split only checks the form of the text, and a bare count is refused. Other
  // formats fall back on ReadBareCount when the split fails.
  if (!SplitSubFields(text, &fields) && (timecode || !ReadBareCount(SubFields(), text, &fields)))
    return false;
  if (timecode)
    return TimeTextToFrames(text, ETimeFormat(f & ~quint32(kTimeUnitLegend)), m_metrics, value);
  const double r = m_metrics.m_sampleRate;
  // A frame rate of 0 or less would spoil the division below, so 30 takes its place.
  const double fps = m_metrics.m_framesPerSecond > 0 ? m_metrics.m_framesPerSecond : 30;
  const TMusicMetrics& music = m_metrics.m_music;
  // Positions count bars and beats from 1 and lengths from 0. Position 3:1 therefore lies 2 bars
  // and 0 beats after the start, while length 3:1 is 3 bars and 1 beat.
  const double first = Has(f, kTimeBarsPosition) ? 1 : 0;
  const bool bars = f & kTimeBars;
  bool negative = false;
  double sum = 0;
  // Each part is turned into samples and added up. At 44100 Hz, 1 mn 2 s 500 ms gives 2646000 +
  // 88200 + 22050 = 2756250.
  for (const TSubFieldValue& field : fields) {
    const double n = field.number;
    switch (field.id) {
    case kSignField:
      // Only remembered here and applied to the finished sum, so that minus 1 s 500 ms is -1.5 s
      // and not -0.5 s.
      negative = n == -1;
      break;
    case kHoursField:
      sum += n * 3600 * r;
      break;
    case kMinutesField:
      sum += n * 60 * r;
      break;
    case kSecondsField:
      sum += n * r;
      break;
    case kMillisecondsField:
      sum += n * r * 0.001;
      break;
    case kMicrosecondsField:
      sum += n * r * 0.000001;
      break;
    case kSamplesField:
      sum += n;
      break;
    case kAbsoluteFramesField:
      // At 48000 Hz and 25 frames a second a frame is 1920 samples, so frame 10 starts at 19200.
      sum += n * r / fps;
      break;
    case kBarsField:
      sum += bars ? music.BarsToSeconds(n - first) * r : 0;
      break;
    case kBeatsField:
      sum += bars ? music.BarsToSeconds(0, n - first) * r : 0;
      break;
    case kTicksField:
      sum += bars ? music.BarsToSeconds(0, 0, n) * r : 0;
      break;
    default:
      break;
    }
  }
  // A text that shows a sample count stands for whole samples.
  if (f & kTimeSamples)
    sum = std::round(sum);
  *value = negative ? -sum : sum;
  return true;
}

// --- stepping ---------------------------------------------------------------

void TTimeEditControl::StepBy(int subField, int steps)
{
  // subField is an index into the current definition, not an identifier; an index outside it is
  // ignored.
  if (subField < 0 || subField >= SubFields().size())
    return;
  const int id = SubFields()[subField].id;
  const quint32 f = m_shownFormat;
  const double r = m_metrics.m_sampleRate;
  const double whole = std::trunc(r);
  const double fps = m_metrics.m_framesPerSecond > 0 ? m_metrics.m_framesPerSecond : 30;
  const TMusicMetrics& music = m_metrics.m_music;
  const double n = steps;
  double step = 0;
  if (IsSamplesOnly(f)) {
    step = n;
  } else if (f & kTimeBars) {
    // A step is a difference, so the offset of 1 that positions have plays no part here.
    if (id == kBarsField)
      step = n * r * music.BarsToSeconds(1);
    else if (id == kBeatsField)
      step = n * r * music.BarsToSeconds(0, 1);
    else if (id == kTicksField)
      step = n * r * music.BarsToSeconds(0, 0, 1);
  } else {
    switch (id) {
    case kHoursField:
      step = n * whole * 3600;
      break;
    case kMinutesField:
      step = n * whole * 60;
      break;
    case kSecondsField:
      step = n * whole;
      break;
    case kMillisecondsField:
      step = n * r * 0.001;
      break;
    case kMicrosecondsField:
      step = n * r * 0.000001;
      break;
    case kSamplesField:
      step = n;
      break;
    case kFramesField:
      // Rounded to whole samples after multiplying by the steps, which keeps the error of a large
      // step small. At 44100 Hz and 29.97 frames a second, two frames are 2942.94 and give 2943,
      // where twice the rounded 1471 would give 2942.
      step = std::round(r / fps * n);
      break;
    case kQuarterFramesField:
      step = std::round(r * 0.25 / fps * n);
      break;
    case kHundredthsField:
      step = std::round(r * 0.01 / fps * n);
      break;
    case kAbsoluteFramesField:
      step = n * r / fps;
      break;
    default:
      break; // the sign
    }
  }
  // The step is added to the whole value, so parts carry over: one second up from 59 s goes on to
  // the next minute. The sign sub-field gives no step and leaves the value alone.
  if (step != 0)
    SetInitValue(GetSafeValue() + step);
}

// --- context menu -----------------------------------------------------------

bool TTimeEditControl::AddContextMenuItems(QMenu* menu)
{
  if (m_timeContext == k_audioPosition) {
    QAction* action = menu->addAction(Icon(QStringLiteral("paste 16")), tr("Set Memorized Position"));
    // HandleContextMenuAction recognises the action by this object name, so both places must use
    // the same string.
    action->setObjectName(QStringLiteral("actPasteAudioPosition"));
    return true;
  }
  if (m_timeContext == k_audioRange) {
    QAction* action = menu->addAction(Icon(QStringLiteral("paste 16")), tr("Set Memorized Duration"));
    action->setObjectName(QStringLiteral("actPasteAudioRange"));
    // The item stays visible but disabled while no range is memorized.
    action->setEnabled(HasMemorizedRange());
    return true;
  }
  return false;
}

bool TTimeEditControl::HandleContextMenuAction(QAction* action)
{
  // The memorized position and range are asked for at this field's rate, because its value counts
  // samples at that rate.
  const qint32 rate = qint32(m_metrics.m_sampleRate);
  if (action->objectName() == QLatin1String("actPasteAudioPosition")) {
    SetInitValue(double(MemorizedPositionAt(rate)));
    return true;
  }
  if (action->objectName() == QLatin1String("actPasteAudioRange")) {
    const TFrameRange range = MemorizedRangeAt(rate);
    // Both ends belong to the range, hence the + 1: 100 to 199 is 100 samples. An empty range
    // leaves the value unchanged, yet the action counts as handled.
    if (range.last >= range.first)
      SetInitValue(double(range.last - range.first + 1));
    return true;
  }
  return false;
}
