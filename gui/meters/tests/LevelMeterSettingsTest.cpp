#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/meters/QtColorPicker.h"
#include "gui/meters/TLevelMeterConfigDialog.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every field the dialog edits, set apart from its default so that a
// control bound to the wrong field, or to none, shows.
TLevelMeterConfig EveryEditedFieldChanged()
{
  TLevelMeterConfig p;
  p.min = -60;
  p.max = 12;
  p.pyl = -9;
  p.prl = -3;
  p.prr = 33;
  p.pht = 2500;
  p.rat = 300;
  p.rra = 4500;
  p.pan = true;
  p.rms = false;
  p.rgr = p.rye = p.rrd = QColor(0x12, 0x34, 0x56);
  p.sss = false;
  p.pu = 64;
  p.rmmMs = 25;
  p.cgz = QColor(1, 2, 3);
  p.cyz = QColor(4, 5, 6);
  p.crz = QColor(7, 8, 9);
  p.pnl = QColor(10, 11, 12);
  p.pnr = QColor(13, 14, 15);
  p.rpl = QColor(16, 17, 18);
  p.rpr = QColor(19, 20, 21);
  p.cbk = QColor(22, 23, 24);
  p.cmk = QColor(25, 26, 27);
  p.cgr = QColor(28, 29, 30);
  p.pdr = 9;
  return p;
}

class LevelMeterSettingsTest : public ::testing::Test
{
protected:
  ~LevelMeterSettingsTest() override { std::fill(std::begin(Slots()), std::end(Slots()), QString()); }
  static QString (&Slots())[TLevelMeterWindow::kPresetSlots] { return TLevelMeterWindow::s_slotNames; }
  // A stored user preset of the kind whose release rate tells it apart.
  static QString StorePreset(const QString& title, int releaseRate)
  {
    TLevelMeterConfig preset;
    preset.prr = releaseRate;
    EXPECT_TRUE(preset.SaveWithName(preset.UserFolder() + title + ".dat"));
    return title + ".dat";
  }
  IMeterStreamSources sources;
  TAudioMeterManager manager{0, &sources, false};
};

// The controls are filled from the preset and read back into it: every
// edited field returns as it went in, a field without a control is left.
TEST_F(LevelMeterSettingsTest, EveryEditedFieldGoesThroughTheControlsUnchanged)
{
  const TLevelMeterConfig expected = EveryEditedFieldChanged();
  TLevelMeterConfig edited = expected;
  TLevelMeterConfigDialog dialog(nullptr, &edited, nullptr, nullptr);
  edited = TLevelMeterConfig();
  edited.ryl = -30;
  dialog.UpdatePreset();
  EXPECT_EQ(edited.ryl, -30);
  edited.ryl = expected.ryl;
  EXPECT_TRUE(edited == expected);
}

TEST_F(LevelMeterSettingsTest, SlotCommandsFollowTheirNamesAndApplyTheirPresets)
{
  const QString loud = StorePreset("Loud", 40);
  Slots()[2] = loud;
  Slots()[4] = QStringLiteral("Gone.dat");
  TLevelMeterWindow window(nullptr, &manager);
  QAction* empty = window.FindCommand("ActLevelMeterConfig1");
  QAction* third = window.FindCommand("ActLevelMeterConfig3");
  QAction* gone = window.FindCommand("ActLevelMeterConfig5");
  ASSERT_TRUE(empty && third && gone);
  EXPECT_FALSE(empty->isEnabled());
  EXPECT_EQ(empty->toolTip(), "Unallocated Preset");
  EXPECT_TRUE(third->isEnabled());
  EXPECT_EQ(third->toolTip(), "Apply preset \"Loud\"");

  TLevelMeter& meter = window.LevelPane()->LevelMeter();
  third->trigger();
  EXPECT_EQ(meter.Settings().prr, 40);

  // A slot whose file is gone tells which file and changes nothing.
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kStop, "Gone.dat");
  gone->trigger();
  EXPECT_EQ(messages->PendingSteps(), 0);
  EXPECT_TRUE(messages->Unexpected().isEmpty()) << messages->Unexpected().join('\n').toStdString();
  EXPECT_EQ(meter.Settings().prr, 40);
}

TEST_F(LevelMeterSettingsTest, TheDialogFillsTheSlotsOnApplyAndCancelGivesTheirNamesBack)
{
  const QString soft = StorePreset("Soft", 5);
  QStringList names = {QString(), QString(), QString(), QString(), QStringLiteral("Gone.dat")};
  TLevelMeterConfig edited;
  TLevelMeterConfigDialog dialog(nullptr, &edited, nullptr, nullptr, &names);
  QComboBox* second = dialog.findChild<QComboBox*>("m_presetSlot2");
  QComboBox* fifth = dialog.findChild<QComboBox*>("m_presetSlot5");
  ASSERT_TRUE(second && fifth);
  EXPECT_EQ(second->currentText(), "Unallocated Preset");
  // The factory presets are offered beside the user's; a lost one is kept.
  EXPECT_GE(second->findData(soft), 1);
  EXPECT_EQ(fifth->currentData().toString(), "Gone.dat");
  second->setCurrentIndex(second->findData(soft));
  dialog.Apply();
  EXPECT_EQ(names[1], soft);
  EXPECT_EQ(names[4], "Gone.dat");
  dialog.reject();
  EXPECT_TRUE(names[1].isEmpty());

  // Without slot names (the record dialog's meter) no slots are offered.
  TLevelMeterConfigDialog plain(nullptr, &edited, nullptr, nullptr);
  EXPECT_FALSE(plain.findChild<QGroupBox*>("m_presetSlots"));
}

} // namespace

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {

QStringList BarCommands(const TLevelMeterWindow& window)
{
  QStringList names;
  for (QAction* action : window.findChild<QToolBar*>("MeterCommandBar")->actions())
    names << action->objectName();
  return names;
}

// The Functions menu in its order; the user takes buttons off the command
// bar and the window layout keeps the choice.
TEST_F(LevelMeterSettingsTest, TheCommandBarShowsTheButtonsTheUserKeeps)
{
  TLevelMeterWindow window(nullptr, &manager);
  QStringList menu;
  for (QAction* action : window.findChild<QMenu*>("MenuFunctions")->actions())
    menu << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
  EXPECT_EQ(menu, QStringList({"ActLevelMeterConfig", "ActLevelMeterRotate", "-", "ActLevelMeterReset", "-",
                               "ActCustomizeLevelMeter"}));
  EXPECT_TRUE(BarCommands(window).contains("ActLevelMeterConfig3"));
  EXPECT_FALSE(BarCommands(window).contains("ActCustomizeLevelMeter"));

  bool answered = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Command Bar Buttons");
    QListWidget* list = dialog->findChild<QListWidget*>("m_commands");
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString() == "ActLevelMeterRotate")
        list->item(i)->setCheckState(Qt::Unchecked);
    dialog->findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok)->click();
    answered = true;
  });
  window.FindCommand("ActCustomizeLevelMeter")->trigger();
  ASSERT_TRUE(answered);
  EXPECT_FALSE(BarCommands(window).contains("ActLevelMeterRotate"));
  EXPECT_TRUE(BarCommands(window).contains("ActLevelMeterReset"));

  const QByteArray state = window.CaptureState();
  TLevelMeterWindow restored(nullptr, &manager);
  EXPECT_TRUE(BarCommands(restored).contains("ActLevelMeterRotate"));
  restored.RestoreState(state);
  EXPECT_EQ(BarCommands(restored), BarCommands(window));
  EXPECT_EQ(restored.HiddenBarCommands(), QStringList({"ActLevelMeterRotate"}));
}

} // namespace

#include "foundation/core/TAutoSetting.h"

namespace {

// The settings group "LevelMeter" keeps the slots' names over a restart.
TEST_F(LevelMeterSettingsTest, TheSlotNamesSurviveARestartOfTheSettings)
{
  Slots()[0] = QStringLiteral("First.dat");
  Slots()[4] = QStringLiteral("%factory%/defFactory.dat");
  TAutoSetting::DeleteGlobalObjects();
  std::fill(std::begin(Slots()), std::end(Slots()), QString());
  TAutoSetting::CreateGlobalObjects();
  EXPECT_EQ(Slots()[0], "First.dat");
  EXPECT_TRUE(Slots()[1].isEmpty());
  EXPECT_EQ(Slots()[4], "%factory%/defFactory.dat");
}

} // namespace
