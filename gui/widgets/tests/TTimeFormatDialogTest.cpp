/*
 * Drives the time format dialog the way a user does: a TTimeFormat goes in through the
 * constructor, widgets are set or clicked, accept() is called, and Format() gives back the result.
 * The last test goes through EditTimeFormat instead, where the dialog runs modally and a handler
 * passed to WhenModal operates it. There the caller's record is what counts: confirming updates
 * it, cancelling leaves it as it was.
 */
#include "gui/widgets/TTimeFormatDialog.h"
#include "gui/widgets/tests/ModalHelpers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// SelectUnit is called instead of assigning the unit because it also sets timeFormat, the code in
// force, to match.
TTimeFormat Ruler(ETimeRulerUnit unit)
{
  TTimeFormat f(48000);
  f.SelectUnit(unit);
  return f;
}

// Selects by item data, not by row. For an unknown value findData gives -1, which clears the
// selection; currentData().toInt() then reads 0, the same as the custom rate item.
void Pick(QComboBox* combo, int data)
{
  combo->setCurrentIndex(combo->findData(data));
}

} // namespace

TEST(TTimeFormatDialog, FormAndPages)
{
  TTimeFormatDialog samples(nullptr, Ruler(k_unitSamples));
  EXPECT_EQ(samples.objectName(), "TimeFormat");
  EXPECT_EQ(samples.windowTitle(), "Time Format");
  EXPECT_EQ(samples.m_frameRate->count(), 7);
  EXPECT_EQ(samples.m_frameRate->itemText(3), "29.97 (SMPTE Drop-frame)");
  EXPECT_EQ(samples.m_tabs->currentIndex(), 0);
  // The dialog is never shown, so isVisible() would be false for every label; isHidden() tells the
  // explicit state. A samples ruler uses none of the three pages, so all three notes stay.
  EXPECT_FALSE(samples.m_timeCodeUnused->isHidden());
  EXPECT_FALSE(samples.m_clockUnused->isHidden());
  EXPECT_FALSE(samples.m_meterUnused->isHidden());
  EXPECT_EQ(samples.m_tempo->Suffix(), "bpm");
  EXPECT_EQ(samples.m_2004->whatsThis(), samples.m_timeSignature->whatsThis());

  const struct
  {
    ETimeRulerUnit unit;
    int page;
    // A pointer to member lets each row name the label of its own page. It applies to the dialog
    // because the dialog derives from Ui::TimeFormat.
    QLabel* Ui::TimeFormat::*hidden;
  } pages[] = {{k_unitTimecode, 0, &Ui::TimeFormat::m_timeCodeUnused},
               {k_unitClock, 1, &Ui::TimeFormat::m_clockUnused},
               {k_unitBars, 2, &Ui::TimeFormat::m_meterUnused}};
  for (const auto& p : pages) {
    TTimeFormatDialog dialog(nullptr, Ruler(p.unit));
    EXPECT_EQ(dialog.m_tabs->currentIndex(), p.page);
    EXPECT_TRUE((dialog.*p.hidden)->isHidden()) << p.unit;
  }
}

TEST(TTimeFormatDialog, FrameRates)
{
  // Item data is the rate times 100, with 2998 for 29.97 drop-frame, 2997 for plain 29.97 and 0
  // for a custom rate. The second row opens on 2998, picks 2997 and so stores the same 29.97 with
  // the flag cleared.
  const struct
  {
    double fps;
    qint32 flags;
    int item;
    int pickItem;
    double storedFps;
    bool storedDrop;
  } cases[] = {
      {29.97, TTimeMetrics::kDropFrame, 2998, 2998, 29.97, true},
      {29.97, TTimeMetrics::kDropFrame, 2998, 2997, 29.97, false},
      {29.97, 0, 2997, 2997, 29.97, false},
      {25, TTimeMetrics::kDropFrame, 2500, 2500, 25, false}, // the flag goes with the item
      {75, 0, 7500, 3000, 30, false},
      {23.976, 0, 0, 0, 23.976, false}, // a custom rate keeps its decimals
      {29.97, 0, 2997, 0, 1000, false}, // "Other" then: the field shows 1000
  };
  for (const auto& c : cases) {
    TTimeFormat f = Ruler(k_unitTimecode);
    f.metrics.m_framesPerSecond = c.fps;
    f.metrics.m_timecodeFlags = c.flags;
    TTimeFormatDialog dialog(nullptr, f);
    EXPECT_EQ(dialog.m_frameRate->currentData().toInt(), c.item) << c.fps;
    EXPECT_EQ(dialog.m_customFrameRate->isEnabled(), c.item == 0);
    // Where item and pickItem are equal the index does not change and Qt sends no change signal,
    // so those rows check what the constructor alone has set up.
    Pick(dialog.m_frameRate, c.pickItem);
    EXPECT_EQ(dialog.m_customFrameRate->isEnabled(), c.pickItem == 0);
    dialog.accept();
    EXPECT_DOUBLE_EQ(dialog.Format().metrics.m_framesPerSecond, c.storedFps) << c.fps << " " << c.pickItem;
    EXPECT_EQ(bool(dialog.Format().metrics.m_timecodeFlags & TTimeMetrics::kDropFrame), c.storedDrop);
  }
}

TEST(TTimeFormatDialog, TimecodeOptions)
{
  TTimeFormat f = Ruler(k_unitTimecode);
  f.timecodeFormat = ETimeFormat(kTimeFormatTimecodeUnits | kTimeHundredths);
  TTimeFormatDialog dialog(nullptr, f);
  EXPECT_TRUE(dialog.m_showUnits->isChecked());
  EXPECT_TRUE(dialog.m_showHundredth->isChecked());
  EXPECT_FALSE(dialog.m_showQuarter->isChecked());
  EXPECT_TRUE(dialog.m_showUnits->isEnabled());

  // Quarter and hundredth frames exclude each other.
  QTest::mouseClick(dialog.m_showQuarter, Qt::LeftButton);
  EXPECT_FALSE(dialog.m_showHundredth->isChecked());
  dialog.accept();
  EXPECT_EQ(dialog.Format().timecodeFormat, ETimeFormat(kTimeFormatTimecodeUnits | kTimeQuarterFrames));

  // Absolute frames: the units no longer count.
  TTimeFormatDialog absolute(nullptr, f);
  // This dialog starts from f again, with units and hundredths on, and is not affected by the
  // click on quarter frames above.
  QTest::mouseClick(absolute.m_showAbsFrames, Qt::LeftButton);
  EXPECT_FALSE(absolute.m_showUnits->isChecked());
  EXPECT_FALSE(absolute.m_showUnits->isEnabled());
  absolute.accept();
  // Absolute frames replace only the units; the choice of hundredths is independent and survives.
  EXPECT_EQ(absolute.Format().timecodeFormat, ETimeFormat(kTimeFormatAbsoluteFrames | kTimeHundredths));
  QTest::mouseClick(absolute.m_showAbsFrames, Qt::LeftButton);
  EXPECT_TRUE(absolute.m_showUnits->isEnabled());

  // With no option ticked the bare timecode code must come back, without stray option bits.
  TTimeFormat plain = Ruler(k_unitTimecode);
  TTimeFormatDialog none(nullptr, plain);
  none.accept();
  EXPECT_EQ(none.Format().timecodeFormat, ETimeFormat(kTimeTimecode));
}

TEST(TTimeFormatDialog, ClockVariantAndExamples)
{
  TTimeFormat f = Ruler(k_unitClock);
  TTimeFormatDialog dialog(nullptr, f);
  EXPECT_TRUE(dialog.m_showClockUnits->isChecked());
  const TTimeMetrics& m = f.metrics;
  // 3930.5 seconds are 3600 + 5 * 60 + 30.5, hence 1 h 5 mn 30 s 500 ms. The factor 48000 has to
  // match the rate set in Ruler().
  EXPECT_EQ(dialog.m_clockExample->text(),
            "Example: " + QStringFromTime(48000 * 3930.5, kTimeFormatDefault, m, 0));
  EXPECT_EQ(dialog.m_clockExample->text(), "Example: 01 h 05 mn 30 s 500 ms");
  EXPECT_EQ(dialog.m_timeCodeExample->text(),
            "Example: " + QStringFromTime(48000 * 3930.5, kTimeTimecode, m, 0));
  // The example text follows the click at once, before accept().
  QTest::mouseClick(dialog.m_compactClock, Qt::LeftButton);
  EXPECT_EQ(dialog.m_clockExample->text(),
            "Example: " + QStringFromTime(48000 * 3930.5, kTimeFormatCompact, m, 0));
  dialog.accept();
  EXPECT_EQ(dialog.Format().clockFormat, kTimeFormatCompact);

  TTimeFormat other = Ruler(k_unitClock);
  // A clock code that matches neither radio choice: no button is checked, and accepting must keep
  // the code instead of replacing it with one of the two.
  other.clockFormat = ETimeFormat(0x1c1);
  TTimeFormatDialog neither(nullptr, other);
  EXPECT_FALSE(neither.m_showClockUnits->isChecked());
  EXPECT_FALSE(neither.m_compactClock->isChecked());
  neither.accept();
  EXPECT_EQ(neither.Format().clockFormat, ETimeFormat(0x1c1));
}

TEST(TTimeFormatDialog, MeterSettings)
{
  TTimeFormat f = Ruler(k_unitBars);
  f.metrics.m_music.beatsPerBar = 6;
  f.metrics.m_music.beatUnit = 8;
  f.metrics.m_music.tempo = 97.5;
  f.metrics.m_music.ticksPerQuarter = 960;
  TTimeFormatDialog dialog(nullptr, f);
  EXPECT_EQ(dialog.m_timeSignature->text(), "6/8");
  EXPECT_DOUBLE_EQ(dialog.m_tempo->GetSafeValue(), 97.5);
  EXPECT_EQ(dialog.m_sequencerResolution->GetSafeValueInt(), 960);

  const struct
  {
    // "7" has no unit and gets 4. In "20/3" both numbers are corrected: the beats are limited to
    // 16 and the unit 3 becomes 4.
    const char* text;
    int beats, unit;
  } cases[] = {{"3 8", 3, 8}, {"7", 7, 4}, {"20/3", 16, 4}};
  for (const auto& c : cases) {
    TTimeFormatDialog d(nullptr, f);
    // setText() bypasses the field's validator, so accept() also meets text that could not be
    // typed, such as "20/3".
    d.m_timeSignature->setText(c.text);
    d.m_tempo->setText("133.25");
    d.accept();
    EXPECT_EQ(d.Format().metrics.m_music.beatsPerBar, c.beats) << c.text;
    EXPECT_EQ(d.Format().metrics.m_music.beatUnit, c.unit) << c.text;
    EXPECT_DOUBLE_EQ(d.Format().metrics.m_music.tempo, 133.25);
  }
}

TEST(EditTimeFormat, ConfirmRefreshesTheCodeInForceAndCancelChangesNothing)
{
  TTimeFormat timecode = Ruler(k_unitTimecode);
  // A marker value: confirming the dialog must leave the offset alone.
  timecode.offset = 77;
  // EditTimeFormat returns only after the dialog has closed, so the handler must be registered
  // before the call. The cast below relies on the modal dialog being a TTimeFormatDialog.
  WhenModal([](QDialog* dialog) {
    auto* d = static_cast<TTimeFormatDialog*>(dialog);
    QTest::mouseClick(d->m_showQuarter, Qt::LeftButton);
    dialog->accept();
  });
  EXPECT_TRUE(EditTimeFormat(nullptr, timecode));
  EXPECT_EQ(timecode.timecodeFormat, ETimeFormat(kTimeTimecode | kTimeQuarterFrames));
  EXPECT_EQ(timecode.timeFormat, timecode.timecodeFormat);
  EXPECT_EQ(timecode.offset, 77);

  TTimeFormat samples = Ruler(k_unitSamples);
  WhenModal([](QDialog* dialog) { dialog->accept(); });
  EXPECT_TRUE(EditTimeFormat(nullptr, samples));
  EXPECT_EQ(samples.timeFormat, ETimeFormat(0x8004));

  // The offset is 0 here, which is why the position code is expected; a bars ruler with an offset
  // uses the length code.
  TTimeFormat bars = Ruler(k_unitBars);
  WhenModal([](QDialog* dialog) { dialog->accept(); });
  EXPECT_TRUE(EditTimeFormat(nullptr, bars));
  EXPECT_EQ(bars.timeFormat, kTimeFormatBarsPosition);

  TTimeFormat clock = Ruler(k_unitClock);
  const TTimeFormat before = clock;
  WhenModal([](QDialog* dialog) {
    auto* d = static_cast<TTimeFormatDialog*>(dialog);
    QTest::mouseClick(d->m_compactClock, Qt::LeftButton);
    Pick(d->m_frameRate, 2400); // the slots change the working copy ...
    dialog->reject();
  });
  EXPECT_FALSE(EditTimeFormat(nullptr, clock));
  EXPECT_EQ(clock, before); // ... but not the caller's record
}
