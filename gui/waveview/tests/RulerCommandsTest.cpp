// The ruler and tool commands of the audio-file editor, run through the
// registry over views of Wave files.

#include "gui/appkit/TMenu.h"
#include "gui/waveview/LevelRulerLabels.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/tests/WaveCommandFixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The parameter is the channel count; format and length stay the same. Keys ending in 2 address
// the ruler of the secondary pane, the same keys without it that of the main pane, and the tests
// check that a command leaves the other ruler alone.
class RulerCommands : public ::testing::TestWithParam<int>
{
protected:
  void SetUp() override
  {
    h = OpenCommandHarness(m_folder.path(), {GetParam(), kFormatInt16LE}, 44100 * 3);
    ASSERT_NE(h, nullptr);
  }
  void TearDown() override { h.reset(); }

  // Refers to the scene's live format, so each call sees the latest change. A test that needs the
  // earlier state has to copy it into a value first.
  const TTimeFormat& MainFormat() const { return h->Main().GetScene()->GetTimeFormat(); }
  const TTimeFormat& SecondaryFormat() const { return h->Secondary().GetScene()->GetTimeFormat(); }

  QTemporaryDir m_folder;
  TRecordingMessages m_messages;
  std::unique_ptr<TCommandHarness> h;
};

struct TUnitCase
{
  const char* key;
  int unit;
};
// The order matters to the test below: its expected codes are matched by index, and file size has
// to follow the meter because it keeps the code that was set before it.
const TUnitCase kTimeUnits[] = {{"ActTimeRulerTimeCode", k_unitTimecode},
                                {"ActTimeRulerClock", k_unitClock},
                                {"ActTimeRulerSamples", k_unitSamples},
                                {"ActTimeRulerMeter", k_unitBars},
                                {"ActTimeRulerFileSize", k_unitFileSize}};

TEST_P(RulerCommands, TimeUnitsSetTheUnitAndTheCodeAndAnnounceAllButFileSizes)
{
  QSignalSpy viewSignal(h->view, &TAudioObjectWidget::SignalNewTimeFormat);
  QSignalSpy windowSignal(&h->window.notifier, &TTimeFormatNotifier::SignalNewTimeFormat);
  TTimeFormat start = MainFormat();
  // Codes set by hand, so that the time code and clock commands are seen to take them from the
  // ruler's own format and not from a constant.
  start.timecodeFormat = ETimeFormat(0x1802);
  start.clockFormat = ETimeFormat(0x3c0);
  h->Main().GetScene()->SetTimeFormat(start);

  // The bars code stands twice: once set by the meter command, once left in place by the file size
  // command.
  const ETimeFormat expected[] = {ETimeFormat(0x1802), ETimeFormat(0x3c0), kTimeFormatSamplesUnits,
                                  kTimeFormatBarsPosition, kTimeFormatBarsPosition};
  int announced = 0;
  for (size_t i = 0; i < std::size(kTimeUnits); ++i) {
    SCOPED_TRACE(kTimeUnits[i].key);
    EXPECT_TRUE(h->Run(kTimeUnits[i].key));
    EXPECT_EQ(MainFormat().unit, kTimeUnits[i].unit);
    EXPECT_EQ(MainFormat().timeFormat, expected[i]) << "file size keeps the code before it";
    // File size brings no new code and so no signal: the count goes 1, 2, 3, 4 and stays at 4.
    if (kTimeUnits[i].unit != k_unitFileSize)
      ++announced;
    EXPECT_EQ(viewSignal.count(), announced);
    EXPECT_EQ(windowSignal.count(), announced);
    // The units exclude each other: after each command its own action is checked and the other
    // four are not.
    for (const TUnitCase& other : kTimeUnits)
      EXPECT_EQ(h->window.registry.Find(other.key)->isChecked(), other.unit == kTimeUnits[i].unit)
          << other.key;
  }
  // Guards the call to last() below, which must not be made on an empty list.
  ASSERT_FALSE(viewSignal.isEmpty());
  EXPECT_EQ(viewSignal.last().at(0).value<ETimeFormat>(), kTimeFormatBarsPosition);
  EXPECT_EQ(SecondaryFormat().unit, k_unitClock) << "the other ruler is left alone";
}

TEST_P(RulerCommands, BarsAndBeatsAfterAnOriginAtTheCursorUseTheLengthForm)
{
  h->document->MoveCursor(22050, false);
  EXPECT_TRUE(h->Run("ActTimeRulerOffsetCursor"));
  // The origin is stored as the negated cursor position, so that the ruler reads zero at the
  // cursor.
  EXPECT_EQ(MainFormat().offset, -22050);
  EXPECT_TRUE(h->Run("ActTimeRulerMeter"));
  // The meter command picks the code from the origin at the moment it runs: length with an offset
  // of -22050, position with an offset of 0.
  EXPECT_EQ(MainFormat().timeFormat, kTimeFormatBarsLength);
  EXPECT_TRUE(h->Run("ActTimeRulerOffset0"));
  EXPECT_EQ(MainFormat().offset, 0);
  EXPECT_EQ(MainFormat().timeFormat, kTimeFormatBarsLength) << "moving the origin keeps the code";
  // Only running the unit command again chooses the code anew, now with the origin back at the
  // start.
  EXPECT_TRUE(h->Run("ActTimeRulerMeter"));
  EXPECT_EQ(MainFormat().timeFormat, kTimeFormatBarsPosition);
}

TEST_P(RulerCommands, SecondaryFormsChangeTheOtherRulerAndAnnounceNothing)
{
  QSignalSpy viewSignal(h->view, &TAudioObjectWidget::SignalNewTimeFormat);
  QSignalSpy windowSignal(&h->window.notifier, &TTimeFormatNotifier::SignalNewTimeFormat);
  // Both spies stay at zero here, while the same command for the main ruler raises both signals.
  EXPECT_TRUE(h->Run("ActTimeRulerSamples2"));
  EXPECT_EQ(SecondaryFormat().unit, k_unitSamples);
  EXPECT_EQ(SecondaryFormat().timeFormat, kTimeFormatSamplesUnits);
  EXPECT_EQ(MainFormat().unit, k_unitClock);
  EXPECT_EQ(viewSignal.count(), 0);
  EXPECT_EQ(windowSignal.count(), 0);
  EXPECT_TRUE(h->Checked("ActTimeRulerSamples2"));
  EXPECT_FALSE(h->Checked("ActTimeRulerSamples"));
  EXPECT_TRUE(h->Checked("ActTimeRulerClock"));
}

// Asking for a command's state must not carry the command out. The keys mix units, origins,
// defaults and tools of both rulers, so a handler that acted on a mere query would show in one of
// the values compared below.
TEST_P(RulerCommands, RefreshingAStateChangesNothing)
{
  const TTimeFormat before = MainFormat();
  const int levelUnit = h->Main().GetLevelRuler()->GetUnit();
  const int tool = h->view->GetTool();
  for (const char* key : {"ActTimeRulerSamples", "ActTimeRulerOffsetCursor", "ActTimeRulerOffsetBwf",
                          "ActTimeRulerSaveDef", "ActLevelRuler24bit", "ActLevelRulerSaveDef2",
                          "ActWaveToolPen", "ActWaveToolZoom", "ActTimeRulerMeter2"})
    EXPECT_TRUE(h->Enabled(key)) << key;
  EXPECT_EQ(MainFormat(), before);
  EXPECT_EQ(h->Main().GetLevelRuler()->GetUnit(), levelUnit);
  EXPECT_EQ(h->view->GetTool(), tool);
  // The BWF origin command puts up a notice when run on a file without a reference, so an empty
  // list also shows that it did not run.
  EXPECT_TRUE(m_messages.requests.empty());
}

TEST_P(RulerCommands, TheOriginGoesToTheStartTheCursorOrTheBwfReference)
{
  QSignalSpy windowSignal(&h->window.notifier, &TTimeFormatNotifier::SignalNewTimeFormat);
  h->document->MoveCursor(1000, false);
  EXPECT_TRUE(h->Run("ActTimeRulerOffsetCursor"));
  EXPECT_EQ(MainFormat().offset, -1000);
  // The second argument decides whether the origin is applied: frame 1000 with the offset of -1000
  // reads the same as frame 0 without it.
  EXPECT_EQ(MainFormat().FormatPosition(1000, true), MainFormat().FormatPosition(0, false));

  // Without a BWF reference: a notice that closes by itself, and no change.
  EXPECT_TRUE(h->Run("ActTimeRulerOffsetBwf"));
  ASSERT_EQ(m_messages.requests.size(), 1u);
  EXPECT_EQ(m_messages.requests[0].kind, EMessageKind::kAutoCloseInfo);
  EXPECT_EQ(m_messages.requests[0].text, "This audio file does not contain BWF meta-data.");
  EXPECT_EQ(m_messages.requests[0].autoCloseMs, 2000);
  EXPECT_EQ(MainFormat().offset, -1000);
  // Still the one signal from the cursor command; a refused origin is not announced.
  EXPECT_EQ(windowSignal.count(), 1);

  ASSERT_TRUE(h->document->Media().SetBwfTimeReference(123456));
  EXPECT_TRUE(h->Run("ActTimeRulerOffsetBwf"));
  // The reference is added as it is, unlike the cursor: the first frame of the file now reads as
  // 123456, while a cursor at 1000 gave -1000.
  EXPECT_EQ(MainFormat().offset, 123456);
  EXPECT_EQ(windowSignal.count(), 2);
  EXPECT_TRUE(h->Run("ActTimeRulerOffset0"));
  EXPECT_EQ(MainFormat().offset, 0);
  EXPECT_EQ(windowSignal.count(), 3);
}

TEST_P(RulerCommands, TheFormatDialogChangesTheRulerOnlyWhenConfirmed)
{
  QSignalSpy windowSignal(&h->window.notifier, &TTimeFormatNotifier::SignalNewTimeFormat);
  const TTimeFormat before = MainFormat();
  // Has to be called before the command. The command blocks in the modal dialog, and the timer
  // fires from the event loop that the dialog runs. The flag is captured by value because the
  // inner lambda runs after the outer one has returned.
  auto answerDialog = [](bool accept) {
    QTimer::singleShot(0, [accept] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        accept ? dialog->accept() : dialog->reject();
    });
  };
  answerDialog(false);
  EXPECT_TRUE(h->Run("ActTimeRulerFormat"));
  EXPECT_EQ(MainFormat(), before);
  EXPECT_EQ(windowSignal.count(), 0);
  // Confirming is enough for the signal, even though nothing was edited in the dialog.
  answerDialog(true);
  EXPECT_TRUE(h->Run("ActTimeRulerFormat"));
  EXPECT_EQ(windowSignal.count(), 1);
  answerDialog(true);
  EXPECT_TRUE(h->Run("ActTimeRulerFormat2"));
  EXPECT_EQ(windowSignal.count(), 1) << "the other ruler's format is not announced";
}

TEST_P(RulerCommands, SavedDefaultsAreTheRulerOfTheControl)
{
  // The defaults are globals that outlive the test, so they are kept here and put back further
  // down, for other tests to find them unchanged.
  const TTimeFormat mainBefore = defWaveMainTimeRulerFormat;
  const TTimeFormat altBefore = defWaveAltTimeRulerFormat;
  // The secondary ruler is changed first, so that its saved default can be told from the main one,
  // which must stay as it was.
  EXPECT_TRUE(h->Run("ActTimeRulerSamples2"));
  EXPECT_TRUE(h->Run("ActTimeRulerSaveDef2"));
  EXPECT_EQ(defWaveAltTimeRulerFormat, SecondaryFormat());
  EXPECT_EQ(defWaveMainTimeRulerFormat, mainBefore);
  ASSERT_EQ(m_messages.requests.size(), 1u);
  EXPECT_EQ(m_messages.requests[0].kind, EMessageKind::kInfo);
  EXPECT_EQ(m_messages.requests[0].optionKey, "WaveTimeRulerSaveDef");
  EXPECT_TRUE(
      m_messages.requests[0].text.startsWith("The settings will be used for newly created Audio Files"));
  EXPECT_TRUE(h->Run("ActTimeRulerTimeCode"));
  EXPECT_TRUE(h->Run("ActTimeRulerSaveDef"));
  EXPECT_EQ(defWaveMainTimeRulerFormat.unit, k_unitTimecode);
  defWaveMainTimeRulerFormat = mainBefore;
  defWaveAltTimeRulerFormat = altBefore;

  // The argument picks the ruler: false for the main one, true for the secondary one.
  const int mainUnit = LevelRulerDefaultUnit(false);
  const int altUnit = LevelRulerDefaultUnit(true);
  EXPECT_TRUE(h->Run("ActLevelRulerPercent2"));
  EXPECT_TRUE(h->Run("ActLevelRulerSaveDef2"));
  // Level units are numbered in menu order from 0, so percent is 1 and 24 bit is 4.
  EXPECT_EQ(LevelRulerDefaultUnit(true), 1);
  EXPECT_EQ(LevelRulerDefaultUnit(false), mainUnit);
  EXPECT_TRUE(h->Run("ActLevelRuler24bit"));
  EXPECT_TRUE(h->Run("ActLevelRulerSaveDef"));
  EXPECT_EQ(LevelRulerDefaultUnit(false), 4);
  // Both messages come from the two time ruler saves above.
  EXPECT_EQ(m_messages.requests.size(), 2u) << "the level ruler's default is saved without a word";
  SetLevelRulerDefaultUnit(false, mainUnit);
  SetLevelRulerDefaultUnit(true, altUnit);
}

TEST_P(RulerCommands, LevelUnitsAreCheckedOnTheirOwnRuler)
{
  // The index of a key is the unit number its command sets.
  const char* const keys[] = {"ActLevelRulerDB", "ActLevelRulerPercent", "ActLevelRulerNorm",
                              "ActLevelRuler16bit", "ActLevelRuler24bit"};
  // Counts down so that the main ruler ends on unit 0, which the check after the secondary command
  // relies on.
  for (int unit = 4; unit >= 0; --unit) {
    SCOPED_TRACE(keys[unit]);
    EXPECT_TRUE(h->Run(keys[unit]));
    EXPECT_EQ(h->Main().GetLevelRuler()->GetUnit(), unit);
    for (int other = 0; other < 5; ++other)
      EXPECT_EQ(h->window.registry.Find(keys[other])->isChecked(), other == unit);
  }
  // Unit 3 on the secondary ruler, with the main one still at 0 from the loop.
  EXPECT_TRUE(h->Run("ActLevelRuler16bit2"));
  EXPECT_EQ(h->Secondary().GetLevelRuler()->GetUnit(), 3);
  EXPECT_EQ(h->Main().GetLevelRuler()->GetUnit(), 0);
  EXPECT_TRUE(h->Checked("ActLevelRuler16bit2"));
  EXPECT_FALSE(h->Checked("ActLevelRuler16bit"));
  // The secondary pane's own forms, as its ruler menu reaches them.
  EXPECT_TRUE(h->Run("ActLevelRulerNorm", 1));
  EXPECT_EQ(h->Secondary().GetLevelRuler()->GetUnit(), 2);
}

TEST_P(RulerCommands, ToolsAreSetAndCheckedAndThePenNeedsCloseZoom)
{
  EXPECT_TRUE(h->Run("ActWaveToolPlay"));
  EXPECT_EQ(h->view->GetTool(), TWaveView::kToolPlay);
  EXPECT_TRUE(h->Checked("ActWaveToolPlay"));
  EXPECT_FALSE(h->Checked("ActWaveToolTimeSelection"));

  EXPECT_TRUE(h->Run("ActWaveToolZoom"));
  EXPECT_EQ(h->view->GetTool(), TWaveView::kToolZoom);
  EXPECT_TRUE(h->Checked("ActWaveToolZoom"));
  // A tool of -1 drops the temporary one, and the tool chosen before it comes back.
  h->view->SetTemporaryTool(-1);
  EXPECT_EQ(h->view->GetTool(), TWaveView::kToolPlay) << "the zoom tool was only taken for a while";
  EXPECT_TRUE(h->Run("ActWaveToolZoom"));
  EXPECT_TRUE(h->Run("ActWaveToolPlay"));
  EXPECT_EQ(h->view->GetTool(), TWaveView::kToolPlay) << "choosing a tool ends the zoom tool";
  EXPECT_FALSE(h->Checked("ActWaveToolZoom"));

  // One above the limit: at 9 the pen is refused with a message and the play tool stays. The
  // command itself still counts as run.
  h->Main().SetHorizontalZoom(9);
  EXPECT_TRUE(h->Run("ActWaveToolPen"));
  EXPECT_EQ(h->view->GetTool(), TWaveView::kToolPlay);
  ASSERT_EQ(m_messages.requests.size(), 1u);
  EXPECT_EQ(m_messages.requests[0].kind, EMessageKind::kStop);
  EXPECT_EQ(m_messages.requests[0].text,
            "You need to set the zoom to at least 1:8 to redraw samples with the pen tool.");
  // The limit itself is allowed, so 8 sets the pen and adds no second message.
  h->Main().SetHorizontalZoom(8);
  EXPECT_TRUE(h->Run("ActWaveToolPen"));
  EXPECT_EQ(h->view->GetTool(), TWaveView::kToolPen);
  EXPECT_TRUE(h->Checked("ActWaveToolPen"));
  EXPECT_EQ(m_messages.requests.size(), 1u);

  EXPECT_TRUE(h->Run("ActWaveToolTimeSelection"));
  EXPECT_EQ(h->view->GetTool(), TWaveView::kToolTimeSelection);
  // The spectrum selection reports nothing and does nothing.
  TAction* spectrum = h->Refreshed("ActWaveToolSpectrumSelection");
  // Enabled by hand first, so that an update that switched the action off would be noticed.
  spectrum->setEnabled(true);
  h->window.registry.UpdateAction("ActWaveToolSpectrumSelection");
  EXPECT_TRUE(spectrum->isEnabled());
  h->Run("ActWaveToolSpectrumSelection");
  EXPECT_EQ(h->view->GetTool(), TWaveView::kToolTimeSelection);
}

INSTANTIATE_TEST_SUITE_P(Channels, RulerCommands, ::testing::Values(1, 2, 6));

// The menu as a flat list that can be compared at once: command keys in order, and a dash for each
// separator. Other entries that are not commands are left out.
QStringList EntryKeys(TMenu* menu)
{
  QStringList keys;
  for (QAction* action : menu->actions())
    if (auto* command = qobject_cast<TAction*>(action))
      keys << QString::fromLatin1(command->Key());
    else if (action->isSeparator())
      keys << "-";
  return keys;
}

TEST(RulerMenus, EachRulerMenuHoldsTheCommandsOfItsControl)
{
  TCommandWindow window;
  std::unique_ptr<TMenu> time(window.registry.BuildMenu("PopupMenuWaveTimeRuler"));
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(
      EntryKeys(time.get()),
      QStringList({"ActTimeRulerTimeCode", "ActTimeRulerClock", "ActTimeRulerSamples", "ActTimeRulerMeter",
                   "ActTimeRulerFileSize", "-", "ActTimeRulerFormat", "ActTimeRulerSaveDef", "-",
                   "ActTimeRulerOffset0", "ActTimeRulerOffsetBwf", "ActTimeRulerOffsetCursor"}));
  // The secondary menu has to hold the keys ending in 2 throughout; a key without it would change
  // the main ruler from the wrong menu.
  std::unique_ptr<TMenu> level(window.registry.BuildMenu("PopupMenuWaveLevelRuler2"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(EntryKeys(level.get()),
            QStringList({"ActLevelRulerDB2", "ActLevelRulerPercent2", "ActLevelRulerNorm2",
                         "ActLevelRuler16bit2", "ActLevelRuler24bit2", "-", "ActLevelRulerSaveDef2"}));
  EXPECT_EQ(window.registry.Find("ActLevelRulerPercent2")->text(), "+- 100 %");
  EXPECT_EQ(window.registry.Find("ActTimeRulerMeter")->text(), "Bars and Beats");
}

} // namespace
