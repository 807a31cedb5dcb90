// The meter windows as a user opens them from the program's menu while a
// file plays on the simulated device: each follows the playback and keeps
// a picture of itself in build/screenshots/.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/meters/TAudioMeterManager.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/meters/TLevelMeterConfigDialog.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"
#include "gui/meters/TOscilloscopePane.h"
#include "gui/meters/TOscilloscopeWindow.h"
#include "gui/meters/TSpectroscopePane.h"
#include "gui/meters/TSpectroscopeWindow.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace TRunningProgram;

// Opens all three windows before playback starts, then polls each meter's live data until the
// signal shows there. The pictures are taken while the transport has not yet been told to stop, so
// they show meters in use.
TEST(Meters, EachMeterWindowOpensFromTheMenuAndFollowsPlayback)
{
  const QString path = NewFolder("meters") + "/tones.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 6.0, 44100));
  TWave* wave = OpenFiles({path});
  ASSERT_TRUE(wave);
  ASSERT_TRUE(GetAppMeterManager());
  // The waits below need the meters to listen to playback; with another source the file's tones
  // would not be what they measure.
  EXPECT_EQ(GetAppMeterManager()->GetSource(), EModeMonitoring::kPlayback);

  for (const char* command : {"ActAudioLevelMeter", "ActAudioSpectroscope", "ActAudioOscilloscope"})
    ASSERT_TRUE(Commands().TriggerAction(command)) << command;
  SettleEvents();
  auto* level = qobject_cast<TLevelMeterWindow*>(g_windowManager->ToolPanel("LevelMeterWindow"));
  auto* spectrum = qobject_cast<TSpectroscopeWindow*>(g_windowManager->ToolPanel("SpectroscopeWindow"));
  auto* scope = qobject_cast<TOscilloscopeWindow*>(g_windowManager->ToolPanel("OscilloscopeWindow"));
  // The casts give null for a missing panel or one of another class, and the waits below
  // dereference all three pointers.
  ASSERT_TRUE(level && spectrum && scope);
  EXPECT_TRUE(level->isVisible());

  ASSERT_TRUE(Commands().TriggerAction("ActTranspAnchCursor"));
  ASSERT_TRUE(Commands().TriggerAction("ActPlayFrom"));
  ASSERT_TRUE(RunUntil([&] { return wave->IsPlaying(); }, 10)) << "playback did not start";
  // The meters see the tones within a second.
  EXPECT_TRUE(
      RunUntil([&] { return level->LevelPane()->LevelMeter().LiveState().levelPeak[0].maximum > 0.1f; }, 5));
  // One band above the threshold in record 0 is enough. The check does not say which band, so it
  // proves that signal arrives, not that its frequency is right.
  EXPECT_TRUE(RunUntil(
      [&] {
        const TSpectroscopeBandRecord& record = spectrum->SpectroscopePane()->Spectroscope().LiveRecord(0);
        for (const TSpectroscopeBand& band : record)
          if (band.level > 1e-4f)
            return true;
        return false;
      },
      5));
  EXPECT_TRUE(RunUntil([&] { return scope->OscilloscopePane()->Oscilloscope().ShownFrame().frames > 0; }, 5));
  // The meters draw a few of their frames for the pictures.
  RunFor(500);

  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  // mkpath also succeeds when the folder already exists, so repeated runs pass here.
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(level->grab().toImage().save(pictures + "/meters-level-meter.png"));
  EXPECT_TRUE(spectrum->grab().toImage().save(pictures + "/meters-spectroscope.png"));
  EXPECT_TRUE(scope->grab().toImage().save(pictures + "/meters-oscilloscope.png"));
  EXPECT_TRUE(MainWindow().grab().toImage().save(pictures + "/meters-main-window.png"));

  ASSERT_TRUE(Commands().TriggerAction("ActStop"));
  // The stop is awaited rather than assumed, and wave is last used here, before the documents are
  // closed.
  ASSERT_TRUE(RunUntil([&] { return !wave->IsPlaying(); }, 10));
  // The windows are open at this point, so toggling puts them away for the scenarios that follow.
  for (const char* name : {"LevelMeterWindow", "SpectroscopeWindow", "OscilloscopeWindow"})
    MainWindow().ToggleToolWindow(nullptr, name);
  SettleEvents();
  CloseAllDocuments();
}

namespace {

// Triggers the command that opens a modal dialog, fills the dialog, keeps
// its picture in build/screenshots/ and closes it with the button; true
// when the dialog came.
bool AnswerDialog(QAction* command, const char* picture, QDialogButtonBox::StandardButton button,
                  const std::function<void(QWidget*)>& fill)
{
  bool answered = false;
  // The timer is queued before the command is triggered because trigger() does not return while
  // the modal dialog is open; the dialog's own event loop fires it. That also keeps the locals
  // captured by reference alive while the callback runs.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    // With no modal dialog up, answered stays false and the caller's assertion reports it.
    if (!dialog)
      return;
    // A failed ASSERT inside fill leaves only fill. The steps after it still run, so the button is
    // clicked and the dialog does not block the test.
    fill(dialog);
    SettleEvents();
    const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(QDir().mkpath(pictures));
    EXPECT_TRUE(dialog->grab().save(pictures + "/" + picture + ".png"));
    // The dialog must have a button box named m_buttonBox that holds the requested standard
    // button; the click is what ends the modal loop.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>("m_buttonBox")->button(button), Qt::LeftButton);
    answered = true;
  });
  command->trigger();
  return answered;
}

} // namespace

// The meters' settings dialogs from their windows' Functions menus: the
// level meter's dialog changes the meter and fills a preset slot, whose
// command then applies that preset; the oscilloscope's dialog cancelled
// leaves its meter alone.
TEST(Meters, TheSettingsDialogsChangeTheirMetersAndFillAPresetSlot)
{
  // The preset is saved before the dialog opens, so that the slot's list can offer it under its
  // file name, Wide.dat.
  TLevelMeterConfig wide;
  wide.min = -90;
  ASSERT_TRUE(wide.SaveWithName(wide.UserFolder() + "Wide.dat"));
  for (const char* command : {"ActAudioLevelMeter", "ActAudioOscilloscope"})
    ASSERT_TRUE(Commands().TriggerAction(command)) << command;
  SettleEvents();
  auto* level = qobject_cast<TLevelMeterWindow*>(g_windowManager->ToolPanel("LevelMeterWindow"));
  auto* scope = qobject_cast<TOscilloscopeWindow*>(g_windowManager->ToolPanel("OscilloscopeWindow"));
  ASSERT_TRUE(level && scope);
  TLevelMeter& meter = level->LevelPane()->LevelMeter();

  // The settings: a slower release, and the stored preset into slot 1.
  ASSERT_TRUE(AnswerDialog(level->FindCommand("ActLevelMeterConfig"), "meters-level-meter-settings",
                           QDialogButtonBox::Ok, [](QWidget* dialog) {
                             ASSERT_TRUE(qobject_cast<TLevelMeterConfigDialog*>(dialog));
                             dialog->findChild<QSpinBox*>("m_relRate")->setValue(35);
                             QComboBox* slot = dialog->findChild<QComboBox*>("m_presetSlot1");
                             ASSERT_NE(slot, nullptr);
                             // findData answers -1 for a missing entry, and setting index -1 would
                             // clear the combo box's choice instead of filling the slot.
                             ASSERT_GE(slot->findData(QStringLiteral("Wide.dat")), 0);
                             slot->setCurrentIndex(slot->findData(QStringLiteral("Wide.dat")));
                           }));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The 35 typed into m_relRate arrives in the meter as prr, which shows that OK carried the
  // dialog's value over.
  EXPECT_EQ(meter.Settings().prr, 35);
  QAction* first = level->FindCommand("ActLevelMeterConfig1");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isEnabled());
  // The tool tip names the preset without its file ending: Wide.dat becomes "Wide".
  EXPECT_EQ(first->toolTip(), "Apply preset \"Wide\"");
  first->trigger();
  // The dialog callback set only the release rate and the slot, so the -90 expected here is the
  // minimum stored in Wide.dat, applied by the slot's command.
  EXPECT_EQ(meter.Settings().min, -90);

  // The rest of the level meter's Functions menu.
  level->FindCommand("ActLevelMeterRotate")->trigger();
  // Rotating switches between 0 and 1, so two triggers lead from 0 to 1 and back; the check relies
  // on the pane starting at 0.
  EXPECT_EQ(level->LevelPane()->Orientation(), 1);
  level->FindCommand("ActLevelMeterRotate")->trigger();
  EXPECT_EQ(level->LevelPane()->Orientation(), 0);
  level->FindCommand("ActLevelMeterReset")->trigger();
  EXPECT_EQ(meter.LiveState().levelPeak[0].maximum, 0.0f);
  ASSERT_TRUE(AnswerDialog(level->FindCommand("ActCustomizeLevelMeter"), "meters-command-bar-buttons",
                           QDialogButtonBox::Ok, [](QWidget* dialog) {
                             auto* list = dialog->findChild<QListWidget*>("m_commands");
                             ASSERT_NE(list, nullptr);
                             // Unchecking a command hides its button. The first row stands for
                             // ActLevelMeterConfig, the one name expected in the hidden list
                             // below.
                             list->item(0)->setCheckState(Qt::Unchecked);
                           }));
  EXPECT_EQ(level->HiddenBarCommands(), QStringList({"ActLevelMeterConfig"}));
  // The empty list shows every button again, so the customizing does not carry over into later
  // scenarios.
  level->SetHiddenBarCommands({});

  // The oscilloscope's settings, changed and cancelled.
  const TOscilloscopeConfig before = scope->OscilloscopePane()->Oscilloscope().Settings();
  // The box is set to the opposite of the current autoZoom, so the dialog holds a real change
  // whatever the starting value. The settings were copied beforehand, since a reference would
  // follow the meter and the comparison could not fail.
  ASSERT_TRUE(AnswerDialog(
      scope->FindCommand("ActOscilloscopeConfig"), "meters-oscilloscope-settings", QDialogButtonBox::Cancel,
      [&](QWidget* dialog) { dialog->findChild<QCheckBox*>("m_normalize")->setChecked(!before.autoZoom); }));
  EXPECT_TRUE(scope->OscilloscopePane()->Oscilloscope().Settings() == before);

  // The slot names are static and so outlive this scenario; index 0 belongs to slot 1, filled
  // above.
  TLevelMeterWindow::s_slotNames[0].clear();
  for (const char* name : {"LevelMeterWindow", "OscilloscopeWindow"})
    MainWindow().ToggleToolWindow(nullptr, name);
  SettleEvents();
}

// The level meter window moved by the user into a narrow column on the left
// stands up; floated in a wide window it lies down again. The orientation is
// kept with the window layout.
TEST(Meters, AMeterWindowMovedToANarrowColumnStandsUpAndFloatedWideLiesDown)
{
  ASSERT_TRUE(Commands().TriggerAction("ActAudioLevelMeter"));
  SettleEvents();
  auto* level = qobject_cast<TLevelMeterWindow*>(g_windowManager->ToolPanel("LevelMeterWindow"));
  ASSERT_TRUE(level && level->isVisible());
  // The panel's parent is its dock and the dock's parent the main window that lays it out; both
  // are needed to move the window as a user would.
  auto* dock = qobject_cast<QDockWidget*>(level->parentWidget());
  ASSERT_TRUE(dock);
  auto* site = qobject_cast<QMainWindow*>(dock->parentWidget());
  ASSERT_TRUE(site);
  // Starting from 0 makes sure that the 1 awaited below comes from the move and is not left over
  // from before.
  level->ApplyOrientation(0);
  site->addDockWidget(Qt::LeftDockWidgetArea, dock);
  site->resizeDocks({dock}, {170}, Qt::Horizontal);
  EXPECT_TRUE(RunUntil([&] { return level->GetOrientation() == 1; }, 5)) << "the pane is higher than wide";
  SettleEvents();
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(MainWindow().grab().save(pictures + "/meters-level-meter-docked-left.png"));
  // Captured while the window stands up, so the state holds orientation 1 for the restore further
  // down.
  const QByteArray state = level->CaptureState();

  // Floating comes first, because a docked widget's size is governed by the main window's layout.
  // At 620 by 220 the window is clearly wider than high, so the orientation should return to 0.
  dock->setFloating(true);
  dock->resize(620, 220);
  EXPECT_TRUE(RunUntil([&] { return level->GetOrientation() == 0; }, 5)) << "the window is wider than high";
  SettleEvents();
  EXPECT_TRUE(dock->grab().save(pictures + "/meters-level-meter-floating-wide.png"));
  // The window is still wide here, so its shape would give 0; the 1 can only come from the
  // captured state. It is read before any further events run.
  level->RestoreState(state);
  EXPECT_EQ(level->GetOrientation(), 1) << "the layout brings the orientation back";

  // Docks the window on the right and lays it down before hiding it, so that later scenarios do
  // not meet it floating or upright.
  dock->setFloating(false);
  site->addDockWidget(Qt::RightDockWidgetArea, dock);
  SettleEvents();
  level->ApplyOrientation(0);
  MainWindow().ToggleToolWindow(nullptr, "LevelMeterWindow");
  SettleEvents();
}
