/*
 * Exercises the time edit control, which keeps its value as a sample count at its current rate,
 * shows it as text split into sub-fields, and reads it back from that text. Changes of format or
 * rate, from a setter, a property or a supplier, are expected to keep the time and convert the
 * count. The tests find sub-fields by identifier instead of position, because the fields present
 * depend on the format, the range and the sign. The delegate test then takes the control through a
 * whole edit: from model to editor and back.
 */
#include "gui/widgets/TTimeEditControl.h"
#include "gui/widgets/TTimeEditDelegate.h"
#include "gui/widgets/TTimeFormatSupplier.h"

#include "model/audio/MemorizedPosition.h"

#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QVector<int> Ids(const TTimeEditControl& control)
{
  QVector<int> ids;
  for (const auto& field : control.SubFields())
    ids << field.id;
  return ids;
}

// Places the cursor in the sub-field with that identifier.
void PutCursorIn(TTimeEditControl& control, int id)
{
  // The sub-field's index depends on which fields are shown, so it is looked up by identifier, and
  // a missing one fails here instead of leaving the cursor somewhere else.
  const QVector<int> ids = Ids(control);
  const int index = ids.indexOf(id);
  ASSERT_GE(index, 0) << id;
  // The end of the text is included, since a cursor may stand after the last character.
  for (int position = 0; position <= control.text().size(); ++position) {
    if (control.SubFieldAt(position) == index) {
      control.setCursorPosition(position);
      return;
    }
  }
  FAIL() << "no position for sub-field " << id;
}

TTimeMetrics Metrics(double rate, double fps = 30)
{
  TTimeMetrics m;
  m.m_sampleRate = rate;
  m.m_framesPerSecond = fps;
  return m;
}

// Answers a fixed format and counts how often it is asked. With current set to false it reports
// that there is nothing to fetch, and the references are left untouched.
class TFakeSupplier : public TTimeFormatSupplier
{
public:
  bool FetchTimeFormat(ETimeFormat& format, TTimeMetrics& metrics, const QObject*) override
  {
    ++fetches;
    if (!current)
      return false;
    format = m_format;
    metrics = m_metrics;
    SetCurrentTimeFormat(format, metrics);
    return true;
  }
  QString LengthToText(frame_t) override { return {}; }
  QString PositionToText(frame_t, bool) override { return {}; }

  bool current = true;
  int fetches = 0;
  ETimeFormat m_format = ETimeFormat(kTimeSamples);
  TTimeMetrics m_metrics = Metrics(48000);
};

} // namespace

TEST(TTimeEditControl, NewControlDefaults)
{
  TTimeEditControl control;
  EXPECT_EQ(control.GetFormat(), TTimeEditControl::k_notPredefined);
  EXPECT_EQ(control.BaseFormat(), kTimeFormatDefault);
  EXPECT_EQ(control.Metrics().m_sampleRate, 1000);
  EXPECT_EQ(control.Minimum(), 0);
  // 24 h * 3600 s * 1000: a full day at the initial rate of 1000 Hz.
  EXPECT_EQ(control.Maximum(), 86400000);
  EXPECT_EQ(Ids(control), (QVector<int>{64, 128, 256, 512}));
  EXPECT_EQ(control.text(), "00 h 00 mn 00 s 000 ms");
  EXPECT_EQ(QMetaType::type("TTimeEditControl::EFormat") != QMetaType::UnknownType, true);
}

// Every predefined format shows a value and reads its own text back to the
// same value.
TEST(TTimeEditControl, EveryFormatReadsItsTextBack)
{
  // Values are in the samples of the rate each format works at. The millisecond clock's 86399999
  // is one millisecond short of a day; the timecode's 1764 is one frame, 44100 / 25; the CD
  // timecode's 588 is 44100 / 75.
  const struct
  {
    TTimeEditControl::EFormat format;
    TTimeEditControl::ETimeContext context;
    std::vector<double> values;
  } cases[] = {
      {TTimeEditControl::k_clock_ms, TTimeEditControl::k_generic, {0, 1, 59999, 3600000, 86399999}},
      {TTimeEditControl::k_clock_sec, TTimeEditControl::k_generic, {0, 59, 3661, 86399}},
      {TTimeEditControl::k_clock_sec_ms, TTimeEditControl::k_generic, {0, 1.5, 3661.25}},
      {TTimeEditControl::k_clock_sec_ms_smp, TTimeEditControl::k_generic, {0, 44100 * 3661.0 + 1234, 17}},
      {TTimeEditControl::k_timeCode, TTimeEditControl::k_generic, {0, 1764, 44100 * 3661.0}},
      {TTimeEditControl::k_timeCodeCd, TTimeEditControl::k_generic, {0, 588, 588 * 4576.0}},
      {TTimeEditControl::k_samples, TTimeEditControl::k_generic, {0, 1, 123456789}},
      {TTimeEditControl::k_bars, TTimeEditControl::k_audioPosition, {0, 22050, 44100 * 125.0}},
      {TTimeEditControl::k_bars, TTimeEditControl::k_audioRange, {0, 22050, 44100 * 125.0}},
      {TTimeEditControl::k_bars, TTimeEditControl::k_generic, {0, 88200}},
  };
  for (const auto& c : cases) {
    TTimeEditControl control;
    // The metrics go in before the range and the format, so the limits are set as a day at 44100
    // Hz and a format with a rate of its own can convert them.
    control._SetTimeFormat(kTimeFormatDefault, Metrics(44100, 25));
    control.SetMinMax(0, 44100.0 * 86400);
    control.SetTimeContext(c.context);
    control.SetFormat(c.format);
    for (double value : c.values) {
      control.SetInitValue(value);
      const QString text = control.text();
      EXPECT_FALSE(control.SubFields().isEmpty()) << c.format;
      EXPECT_DOUBLE_EQ(control.GetSafeValue(), value) << c.format << " " << text.toStdString();
    }
  }
}

TEST(TTimeEditControl, TimecodeTextsReadBackAtEveryFrameRate)
{
  // Fractional and drop-frame rates count frames at the nominal rate; the
  // text must still read back to itself.
  for (double fps : {24.0, 25.0, 29.97, 30.0, 75.0, 120.0}) {
    for (qint32 flags : {0, TTimeMetrics::kDropFrame}) {
      for (ETimeFormat code : {kTimeFormatCompact, ETimeFormat(kTimeTimecode | kTimeQuarterFrames),
                               ETimeFormat(kTimeTimecode | kTimeHundredths), kTimeFormatAbsoluteFrames,
                               kTimeFormatTimecodeUnits}) {
        TTimeMetrics metrics = Metrics(48000, fps);
        metrics.m_timecodeFlags = flags;
        TTimeEditControl control;
        control._SetTimeFormat(code, metrics);
        control.SetMinMax(0, 48000.0 * 86400);
        // 1601 sits next to a frame border: just past one frame at 30 fps (1600 samples), but just
        // short of one at 29.97 (about 1601.6).
        for (double value : {0.0, 1601.0, 48000.0 * 59.99, 48000.0 * 3661.37}) {
          control.SetInitValue(value);
          const QString text = control.text();
          // The text may have dropped a part of a frame, so the value can differ from the first
          // one. What must hold is that the value read from the text shows as that same text.
          control.SetInitValue(control.GetSafeValue());
          EXPECT_EQ(control.text(), text) << fps << " " << code;
          // Never more than one frame away from the time shown.
          EXPECT_LE(std::fabs(control.GetSafeValue() - value), 48000 / fps + 1) << fps << " " << code;
        }
      }
    }
  }
}

TEST(TTimeEditControl, ClockFieldsFollowTheRange)
{
  TTimeEditControl control;
  control.SetFormat(TTimeEditControl::k_clock_ms);
  // One millisecond short of a minute, so neither minutes nor hours can occur and both fields go.
  // At exactly 3600000 the hours are back.
  control.SetMaxMilliseconds(59999);
  EXPECT_EQ(Ids(control), (QVector<int>{256, 512}));
  EXPECT_EQ(control.text(), "00 s 000 ms");
  control.SetMaxMilliseconds(3600000);
  EXPECT_EQ(Ids(control), (QVector<int>{64, 128, 256, 512}));
  control.SetMaxMilliseconds(999);
  EXPECT_EQ(Ids(control), (QVector<int>{512}));
  // A negative minimum counts as well, and brings the sign.
  control.SetMinMilliseconds(-120000);
  // The maximum is still 999; the two minutes of the negative limit bring in minutes and seconds
  // by their size. Identifier 0 is the sign.
  EXPECT_EQ(Ids(control), (QVector<int>{0, 128, 256, 512}));
  EXPECT_DOUBLE_EQ(control.GetMinMilliseconds(), -120000);
}

TEST(TTimeEditControl, AChangeOfSampleRateKeepsTheTime)
{
  TTimeEditControl control;
  control._SetTimeFormat(ETimeFormat(kTimeSamples), Metrics(44100));
  control.SetMinMax(10, 441000);
  control.SetDefaultValue(500);
  control.SetInitValue(1000);
  control._SetTimeFormat(ETimeFormat(kTimeSamples), Metrics(88200));
  // Doubling the rate doubles the value, both limits and the default, since all of them are sample
  // counts for an unchanged time.
  EXPECT_EQ(control.text(), "2000");
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 2000);
  EXPECT_DOUBLE_EQ(control.Minimum(), 20);
  EXPECT_DOUBLE_EQ(control.Maximum(), 882000);
  EXPECT_DOUBLE_EQ(control.DefaultValue(), 1000);
  // 1000 samples at 44100 Hz are 22.67 ms, and the integer division expects the 22 that GetMs
  // answers after cutting the fraction.
  EXPECT_EQ(control.GetMs(), qint64(1000 * 1000 / 44100));
}

TEST(TTimeEditControl, TheSameFormatAndMetricsChangeNothing)
{
  TTimeEditControl control;
  control._SetTimeFormat(kTimeFormatDefault, Metrics(48000));
  // Leaves text that a rebuild would replace, which makes it a marker: if it survives the next
  // call, the control did no work.
  control.setText("typed but not finished");
  control._SetTimeFormat(kTimeFormatDefault, Metrics(48000));
  EXPECT_EQ(control.text(), "typed but not finished"); // not even rebuilt
  control._SetTimeFormat(ETimeFormat(kTimeSamples), Metrics(48000));
  EXPECT_NE(control.text(), "typed but not finished");
}

TEST(TTimeEditControl, BarsPositionCountsFromOneAndLengthFromZero)
{
  TTimeMetrics metrics = Metrics(1000);
  metrics.m_music.tempo = 60; // a beat is a second, a bar four
  TTimeEditControl position;
  position.SetTimeContext(TTimeEditControl::k_audioPosition);
  position._SetTimeFormat(ETimeFormat(kTimeBars), metrics);
  // The context chooses the variant of the bars format: the plain one asked for here becomes the
  // position form.
  EXPECT_EQ(position.ShownFormat(), kTimeFormatBarsPosition);
  position.setText("1:1.000");
  EXPECT_DOUBLE_EQ(position.GetSafeValue(), 0);
  // Bar 2 is one bar in (4000), beat 3 is two beats in (2000), and 240 ticks are half a beat
  // (500), which makes 480 ticks to the beat.
  position.setText("2:3.240");
  EXPECT_DOUBLE_EQ(position.GetSafeValue(), 4000 + 2000 + 500);

  TTimeEditControl length;
  length.SetTimeContext(TTimeEditControl::k_audioRange);
  // Asks for the position form on purpose; the range context turns it into the length form.
  length._SetTimeFormat(kTimeFormatBarsPosition, metrics);
  EXPECT_EQ(length.ShownFormat(), kTimeFormatBarsLength);
  // The same text as above, counted from zero: one whole bar of 4000 plus one beat of 1000.
  length.setText("1:1.000");
  EXPECT_DOUBLE_EQ(length.GetSafeValue(), 5000);

  // A locked control keeps its format and takes only the metrics.
  length.SetFormatLocked(true);
  length._SetTimeFormat(ETimeFormat(kTimeSamples), Metrics(2000));
  EXPECT_EQ(length.ShownFormat(), kTimeFormatBarsLength);
  EXPECT_EQ(length.Metrics().m_sampleRate, 2000);
}

TEST(TTimeEditControl, KeysAndWheelStepTheSubFieldUnderTheCursor)
{
  TTimeEditControl control;
  control._SetTimeFormat(ETimeFormat(kTimeTimecode | kTimeQuarterFrames), Metrics(48000, 25));
  control.SetMinMax(0, 48000.0 * 3600);
  control.SetInitValue(48000);
  PutCursorIn(control, 2048);
  QTest::keyClick(&control, Qt::Key_Up);
  // A quarter of a frame: 48000 / 25 / 4 = 480 samples.
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 48000 + 480);
  PutCursorIn(control, 0x3c0000);
  QTest::keyClick(&control, Qt::Key_Up);
  // One whole frame is 48000 / 25 = 1920 samples.
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 48000 + 480 + 1920);
  PutCursorIn(control, 64);
  // A delta of -120 is one wheel notch down. The cursor stands in the hours, so the step is far
  // larger than the value.
  QWheelEvent wheel(QPointF(5, 5), control.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&control, &wheel);
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 0); // an hour down, held at the minimum

  // In a text that has no sub-fields the default one steps: the seconds.
  control.SetInitValue(48000);
  control.setText("not a time");
  // The unreadable text does not lose the value: the step starts from the 48000 set before and
  // adds one second.
  control.StepAtCursor(1);
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 96000);
}

TEST(TTimeEditControl, StepSizesOfEverySubField)
{
  // Hours, minutes and seconds step by the truncated rate; smaller units by
  // the exact one.
  TTimeEditControl clock;
  // The uneven rate makes the rounding visible. An hour is 3600 * 1000 = 3600000 samples, not
  // 3601800, while a millisecond is the exact 1000.5 / 1000 = 1.0005.
  clock._SetTimeFormat(ETimeFormat(0x7c5), Metrics(1000.5));
  clock.SetMinMax(0, 1e9);
  const struct
  {
    int id;
    double step;
  } clockSteps[] = {{64, 3600000}, {128, 60000}, {256, 1000}, {512, 1.0005}, {1024, 0.0010005}, {4, 1}};
  for (const auto& s : clockSteps) {
    clock.SetInitValue(0);
    const int index = Ids(clock).indexOf(s.id);
    clock.StepBy(index, 1);
    EXPECT_NEAR(clock.Value(), s.step, 1e-9) << s.id;
  }

  TTimeMetrics music = Metrics(1000);
  music.m_music.tempo = 60;
  music.m_music.ticksPerQuarter = 100;
  TTimeEditControl bars;
  bars._SetTimeFormat(kTimeFormatBarsLength, music);
  // At 60 beats per minute and 1000 Hz a beat is 1000 samples, a bar of four beats 4000, and one
  // of 100 ticks 10. Two steps at once are taken to show that the count multiplies.
  for (const auto& s : {std::pair{1, 4000.0}, {2, 1000.0}, {3, 10.0}}) {
    bars.SetInitValue(0);
    bars.StepBy(Ids(bars).indexOf(s.first), 2);
    EXPECT_DOUBLE_EQ(bars.Value(), 2 * s.second) << s.first;
  }

  TTimeEditControl samples;
  samples._SetTimeFormat(ETimeFormat(kTimeSamples), Metrics(44100));
  samples.StepBy(0, 7);
  EXPECT_DOUBLE_EQ(samples.Value(), 7);
  // Sub-field 0 is the only one in this format; an index beyond it is ignored and the value stays
  // at 7.
  samples.StepBy(1, 7); // not a sub-field
  EXPECT_DOUBLE_EQ(samples.Value(), 7);
}

TEST(TTimeEditControl, TypingANegativeSampleCount)
{
  TTimeEditControl control;
  control._SetTimeFormat(ETimeFormat(kTimeSamples), Metrics(44100));
  control.SetMinMax(-1000, 1000);
  EXPECT_EQ(Ids(control), QVector<int>{4}); // no sign sub-field in this format
  control.selectAll();
  // The typed text replaces the selection and becomes the value when Return is pressed. The minus
  // has to be accepted as an ordinary character, since there is no sign sub-field.
  QTest::keyClicks(&control, "-12");
  QTest::keyClick(&control, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(control.Value(), -12);
  EXPECT_EQ(control.text(), "-12");
  // Text that does not read keeps the last value.
  control.setText("12 bananas");
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), -12);
}

// A bare count typed over the whole text counts in the last sub-field's
// unit; a text that is no count still keeps the last value.
TEST(TTimeEditControl, ABareCountCountsInTheLastSubField)
{
  // One typed text with the milliseconds expected after Return; for text that is refused this is
  // the starting value of 20.
  struct TCase
  {
    TTimeEditControl::EFormat format;
    double maxMs;
    const char* typed;
    qint64 ms;
  };
  // The unit follows the format: 90 counts seconds in the clock that ends there. Blanks around a
  // count are accepted, but a blank inside it, as in "5 00", makes it unreadable.
  for (const TCase& c : {TCase{TTimeEditControl::k_clock_ms, 10000, "500", 500},
                         TCase{TTimeEditControl::k_clock_ms, 3600000, " 1500 ", 1500},
                         TCase{TTimeEditControl::k_clock_sec, 86400000, "90", 90000},
                         TCase{TTimeEditControl::k_clock_ms, 10000, "5 00", 20},
                         TCase{TTimeEditControl::k_clock_ms, 10000, "500 bananas", 20}}) {
    SCOPED_TRACE(c.typed);
    TTimeEditControl control;
    control.SetFormat(c.format);
    control.SetMaxMilliseconds(c.maxMs);
    // Differs from the results of the accepted counts, so a kept value cannot be mistaken for a
    // typed one.
    control.SetMs(20);
    control.setFocus();
    control.selectAll();
    QTest::keyClicks(&control, c.typed);
    QTest::keyClick(&control, Qt::Key_Return);
    EXPECT_EQ(control.GetMs(), c.ms) << control.text().toStdString();
  }
}

TEST(TTimeEditControl, SignedClockTexts)
{
  TTimeEditControl control;
  control._SetTimeFormat(kTimeFormatDefault, Metrics(1000));
  control.SetMinMax(-7200000, 7200000);
  control.SetSigned(true);
  // 3723004 ms is 3600000 + 120000 + 3000 + 4. Signed display also puts a plus before positive
  // values, as the next text shows.
  control.SetInitValue(-3723004);
  EXPECT_EQ(control.text(), "-01 h 02 mn 03 s 004 ms");
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), -3723004);
  control.SetInitValue(5);
  EXPECT_EQ(control.text(), "+00 h 00 mn 00 s 005 ms");
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 5);
  control.setText("- 1 h 2 mn 3 s 4 ms"); // loose typing reads too
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), -3723004);
}

TEST(TTimeEditControl, PlainTextWithoutTheFocus)
{
  TTimeEditControl control;
  control._SetTimeFormat(kTimeFormatDefault, Metrics(1000));
  // The control does not have the focus, so its text loses its sub-fields at once. The value still
  // has to be read correctly from the plain text.
  control.SetSubFieldsOnFocusOnly(true);
  EXPECT_TRUE(control.SubFields().isEmpty());
  control.SetInitValue(61001);
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 61001);
  control.SetSubFieldsOnFocusOnly(false);
  EXPECT_FALSE(control.SubFields().isEmpty());
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 61001);
}

TEST(TTimeEditControl, PredefinedFormatsAndProperties)
{
  TTimeEditControl control;
  control.SetInitValue(2500); // 2.5 s at 1000 Hz
  control.setProperty("Format", int(TTimeEditControl::k_clock_sec_ms));
  EXPECT_EQ(control.GetFormat(), TTimeEditControl::k_clock_sec_ms);
  // This format counts in seconds, so the rate becomes 1 and the value 2500 turns into 2.5.
  EXPECT_EQ(control.Metrics().m_sampleRate, 1);
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 2.5); // the same time
  EXPECT_EQ(control.GetMs(), 3000);              // whole samples (seconds here), then milliseconds

  control.setProperty("Format", int(TTimeEditControl::k_timeCodeCd));
  EXPECT_EQ(control.ShownFormat(), kTimeFormatCdTimecode);
  EXPECT_EQ(control.Metrics().m_sampleRate, 44100);
  EXPECT_EQ(control.Metrics().m_framesPerSecond, 75);

  control.setProperty("TimeContext", int(TTimeEditControl::k_audioRange));
  control.setProperty("Format", int(TTimeEditControl::k_bars));
  EXPECT_EQ(control.ShownFormat(), kTimeFormatBarsLength);
  control.setProperty("TimeContext", int(TTimeEditControl::k_audioPosition));
  EXPECT_EQ(control.ShownFormat(), kTimeFormatBarsPosition);

  control.setProperty("maxMilliseconds", 1000.0);
  EXPECT_DOUBLE_EQ(control.Maximum(), 44100);
  control.setProperty("defMilliseconds", 500.0);
  EXPECT_DOUBLE_EQ(control.property("defMilliseconds").toDouble(), 500);

  // 250 ms is 11025 samples at 44100 Hz. The ruler's rate of 48000 makes it 12000 samples, and the
  // time read back is unchanged.
  control.SetMs(250);
  EXPECT_EQ(control.GetMs(), 250);
  TTimeFormat ruler(48000);
  ruler.timeFormat = kTimeFormatSamplesUnits;
  control.SetRulerFormat(ruler);
  EXPECT_EQ(control.GetFormat(), TTimeEditControl::k_notPredefined);
  EXPECT_EQ(control.Metrics().m_sampleRate, 48000);
  EXPECT_EQ(control.GetMs(), 250);
}

TEST(TTimeEditControl, FollowsItsSupplier)
{
  TFakeSupplier supplier;
  TTimeEditControl control;
  control.SetInitValue(1000); // one second at 1000 Hz
  // Connecting fetches the supplier's format at once, without waiting for a signal: 1000 samples
  // at 1000 Hz become 48000.
  control.ConnectToSupplier(&supplier);
  EXPECT_EQ(control.ShownFormat(), ETimeFormat(kTimeSamples));
  EXPECT_EQ(control.text(), "48000");
  emit supplier.Notifier().SignalNewTimeFormat(kTimeFormatDefault, Metrics(96000));
  EXPECT_EQ(control.text(), "00 h 00 mn 01 s 000 ms");
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 96000);

  // A supplier with nothing current answers from its cache.
  TFakeSupplier idle;
  idle.current = false;
  EXPECT_EQ(idle.GetTimeFormat(nullptr), kTimeFormatDefault);
  EXPECT_EQ(idle.GetTimeMetrics(nullptr), TTimeMetrics());
  // Each getter tried to fetch once and, being refused, fell back to the cached defaults.
  EXPECT_EQ(idle.fetches, 2);
  control.ConnectToSupplier(nullptr); // nothing happens
  EXPECT_DOUBLE_EQ(control.GetSafeValue(), 96000);
}

TEST(TTimeEditControl, MemorizedPositionAndDuration)
{
  TTimeEditControl position;
  position._SetTimeFormat(ETimeFormat(kTimeSamples), Metrics(48000));
  position.SetMinMax(0, 1e9);
  position.SetTimeContext(TTimeEditControl::k_audioPosition);
  QMenu menu;
  EXPECT_TRUE(position.AddContextMenuItems(&menu));
  ASSERT_EQ(menu.actions().size(), 1);
  QAction* paste = menu.actions()[0];
  EXPECT_EQ(paste->text(), "Set Memorized Position");
  EXPECT_EQ(paste->objectName(), "actPasteAudioPosition");
  // One second memorized at 44100 Hz. Pasting converts it to the control's own rate, giving 48000
  // and not 44100.
  MemorizePosition(44100, 44100);
  EXPECT_TRUE(position.HandleContextMenuAction(paste));
  EXPECT_DOUBLE_EQ(position.Value(), 48000);

  TTimeEditControl duration;
  duration._SetTimeFormat(ETimeFormat(kTimeSamples), Metrics(48000));
  duration.SetMinMax(0, 1e9);
  duration.SetTimeContext(TTimeEditControl::k_audioRange);
  duration.SetInitValue(77);
  // A reversed range has no usable duration, so the entry is disabled. Handling it still answers
  // true, because the action is the control's own, but the 77 stays.
  MemorizeRange(200, 100, 48000); // its end before its start
  QMenu rangeMenu;
  EXPECT_TRUE(duration.AddContextMenuItems(&rangeMenu));
  QAction* pasteRange = rangeMenu.actions()[0];
  EXPECT_EQ(pasteRange->text(), "Set Memorized Duration");
  EXPECT_FALSE(pasteRange->isEnabled());
  EXPECT_TRUE(duration.HandleContextMenuAction(pasteRange));
  EXPECT_DOUBLE_EQ(duration.Value(), 77);
  // Both ends belong to the range: 199 - 100 + 1 = 100 samples.
  MemorizeRange(100, 199, 48000);
  EXPECT_TRUE(duration.HandleContextMenuAction(pasteRange));
  EXPECT_DOUBLE_EQ(duration.Value(), 100);

  QAction other(QStringLiteral("other"));
  // An action the control did not create is refused with false, so a caller can pass it on.
  EXPECT_FALSE(duration.HandleContextMenuAction(&other));
  TTimeEditControl generic;
  QMenu none;
  EXPECT_FALSE(generic.AddContextMenuItems(&none));
  EXPECT_TRUE(none.actions().isEmpty());
}

TEST(TTimeEditDelegate, EditorsFollowTheSupplierAndWriteTheModel)
{
  QStandardItemModel model(1, 1);
  model.setData(model.index(0, 0), 96000.0, Qt::EditRole);
  // The model hands the editor its upper limit through this role; the maximum of the created
  // editor is checked against it below.
  model.setData(model.index(0, 0), 1e9, TNumericEditDelegate::kEditorMaximumRole);
  QTableView view;
  view.setModel(&model);
  TFakeSupplier supplier;
  supplier.m_format = ETimeFormat(kTimeBars);
  TTimeEditDelegate delegate(&view, TTimeEditControl::k_audioRange, &supplier);
  QWidget* widget = delegate.createEditor(view.viewport(), QStyleOptionViewItem(), model.index(0, 0));
  auto* editor = qobject_cast<TTimeEditControl*>(widget);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetTimeContext(), TTimeEditControl::k_audioRange);
  EXPECT_EQ(editor->ShownFormat(), kTimeFormatBarsLength);
  EXPECT_FALSE(editor->SubFieldsOnFocusOnly());
  EXPECT_FALSE(editor->SubFields().isEmpty());
  EXPECT_EQ(editor->Maximum(), 1e9);
  EXPECT_TRUE(editor->alignment() & Qt::AlignLeft);
  delegate.setEditorData(editor, model.index(0, 0));
  EXPECT_DOUBLE_EQ(editor->Value(), 96000);
  // Four beats of half a second at 48000 Hz are 96000 samples, so the model should receive 192000.
  editor->StepBy(0, 1); // one bar more: two seconds at 120 bpm
  delegate.setModelData(editor, &model, model.index(0, 0));
  EXPECT_DOUBLE_EQ(model.data(model.index(0, 0), Qt::EditRole).toDouble(), 96000 + 96000);
  // The editor is a child of the view's viewport, and the view outlives the supplier, which was
  // declared later. Deleting the editor here ends it while its supplier still exists.
  delete editor;
}
