/*
 * Drives the information and erase dialogs against simulated drives, including the modal path
 * through EraseDisc. Every test starts with a fresh kit, default erase choices and a written
 * CD-RW, and takes its recorder from a new device scan. Modal dialogs are answered by a timer that
 * is armed before the blocking call. The simulation's counters and flags then show what reached
 * the drive.
 */
#include "gui/cd/device/TCdrInfoDialog.h"
#include "gui/cd/device/TEraseCdDialog.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TEraseCdTask.h"
#include "engine/cd/device/TOpenCdr.h"
#include "engine/cd/devo/DevoSimulation.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/shell/AppLogging.h"
#include "model/cd/CdBurningSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <cstring>

namespace {

struct CdDeviceDialogs : ::testing::Test
{
  CdDeviceDialogs()
  {
    DiagnosticsSwitches().cd = true;
    CdBurningSettings() = {};
    EraseChoices() = {};
    // The disc is marked complete, not blank, so that a quick erase without force has something to
    // erase.
    InsertSimulatedDisc(kSimulatedBlankCdRw | kDevoDiscStatusComplete);
    InstallCdKitCallbacks();
    EXPECT_TRUE(InitCdKit(TTestEnvironment::NewFolder("cfg")).IsOk());
    const int count = ScanCdDevices(table, kCdrTableSize, kScanRecorders | kScanIsoImageFirst);
    // The recorder is found by name, so the tests do not depend on its place in the table. If it
    // were missing, the entry would stay zeroed.
    for (int i = 0; i < count; ++i)
      if (std::strcmp(table[i].name, "Sim-CD-R") == 0)
        recorder = table[i];
  }
  ~CdDeviceDialogs() override
  {
    ExitCdKit();
    DiagnosticsSwitches().cd = false;
  }

  TCdrEntry table[kCdrTableSize]{};
  TCdrEntry recorder{};
};

void SaveScreenshot(QWidget& widget, const char* name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  widget.show();
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// A label that is not found gives "(missing)", which keeps a wrong object name apart from an empty
// value.
QString Label(const QWidget& dialog, const char* name)
{
  const auto* label = dialog.findChild<QLabel*>(name);
  return label ? label->text() : QStringLiteral("(missing)");
}

// Answers the next modal dialog: OK (accept) or Cancel.
void AnswerNextDialog(bool accept, const std::function<void(QDialog&)>& before = {})
{
  // The timer fires only when events are next handled, which is inside the exec call that follows,
  // where the dialog is the active modal widget. The arguments are captured by value because this
  // function has returned by then.
  QTimer::singleShot(0, [accept, before] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (before)
      before(*dialog);
    accept ? dialog->accept() : dialog->reject();
  });
}

} // namespace

TEST_F(CdDeviceDialogs, DeviceInformationOfTheRecorder)
{
  TCdrInfoDialog dialog(nullptr, recorder);
  // The open dialog itself is the one user counted.
  EXPECT_EQ(CdKitUserCount(), 1);
  EXPECT_EQ(Label(dialog, "m_model"), "Sim-CD-R");
  EXPECT_EQ(Label(dialog, "m_manufacturer"), "Sonmira");
  EXPECT_EQ(Label(dialog, "m_firmware"), "1.0");
  EXPECT_EQ(Label(dialog, "m_speedWriteCdr"), "1x, 4x, 8x, 16x, 24x");
  EXPECT_EQ(Label(dialog, "m_speedReadCdrw"), "1x, 4x, 10x, 24x");
  // The simulated drive offers no DVD speeds: the value is empty, not dashes, since the query
  // succeeded.
  EXPECT_EQ(Label(dialog, "m_speedWriteDvdr"), "");
  EXPECT_EQ(dialog.windowTitle(), "Device Information");
  SaveScreenshot(dialog, "cd-device-info.png");
  // Tested after the screenshot has shown the dialog. Before that, no label would be visible and
  // the check would prove nothing.
  EXPECT_FALSE(dialog.findChild<QLabel*>("m_driveLetter")->isVisible());
  EXPECT_TRUE(dialog.CopiedText().startsWith("Model:Sim-CD-R\nManufacturer:Sonmira\nFirmware Version:1.0\n"));
  // One line break for each of the nine rows; the hidden drive letter adds none.
  EXPECT_EQ(dialog.CopiedText().count('\n'), 9);
  EXPECT_TRUE(dialog.CopiedText().endsWith("Write DVD-RW:\n"));
  dialog._Copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog.CopiedText());
}

// This drive is listed by the scan but refuses to open, so Fill returns before it changes any row.
TEST_F(CdDeviceDialogs, DeviceInformationOfADriveThatCannotBeOpenedStaysUnknown)
{
  TCdrEntry fake{};
  for (const TCdrEntry& entry : table)
    if (std::strcmp(entry.name, "Fake-CD-R") == 0)
      fake = entry;
  TCdrInfoDialog dialog(nullptr, fake);
  EXPECT_EQ(Label(dialog, "m_model"), "--------");
  // The ISO image entry (and any drive that is not a recorder) shows nothing.
  ShowDeviceInfo(nullptr, table[0]);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CdDeviceDialogs, EraseDialogRemembersItsChoices)
{
  {
    // The inner block destroys the first dialog, so the second can get the choices only from
    // EraseChoices.
    TEraseCdDialog dialog(nullptr);
    EXPECT_TRUE(dialog.QuickErase()->isChecked());
    EXPECT_FALSE(dialog.ForceErase()->isEnabled());
    dialog.FullErase()->setChecked(true);
    EXPECT_TRUE(dialog.ForceErase()->isEnabled());
    dialog.ForceErase()->setChecked(true);
    SaveScreenshot(dialog, "cd-erase-dialog.png");
    dialog.accept();
  }
  EXPECT_EQ(EraseChoices().method, 1);
  EXPECT_TRUE(EraseChoices().force);
  TEraseCdDialog again(nullptr);
  EXPECT_TRUE(again.FullErase()->isChecked());
  EXPECT_TRUE(again.ForceErase()->isChecked());
  // Switching to Quick Erase disables the force box but does not clear it.
  again.QuickErase()->setChecked(true);
  EXPECT_FALSE(again.ForceErase()->isEnabled());
  EXPECT_TRUE(again.ForceErase()->isChecked()); // still passed to the kit
  again.reject();
  // Quick Erase was checked when the dialog was rejected, yet the full method (1) is still
  // remembered: only accepting saves.
  EXPECT_EQ(EraseChoices().method, 1);
}

TEST_F(CdDeviceDialogs, EraseDiscErasesOnItsThreadOrSaysWhyNot)
{
  // Armed before EraseDisc, which blocks. It accepts the choice dialog; the progress window needs
  // no answer, because it closes when the task has ended.
  AnswerNextDialog(true);
  TStatus erased = EraseDisc(nullptr, recorder);
  EXPECT_TRUE(erased.IsOk()) << erased.Error().text.toStdString();
  EXPECT_EQ(SimulatedErases().count, 1);
  EXPECT_TRUE(SimulatedErases().quick);
  // The medium went from complete to blank, which the next erase relies on.
  EXPECT_EQ(SimulatedMediumFlags() & kDevoDiscStatusMask, kDevoDiscStatusBlank);
  // After the return neither the relay nor the CD user count may be left behind.
  EXPECT_EQ(CdProgressReceiver(), nullptr);
  EXPECT_EQ(CdKitUserCount(), 0);

  // A blank disc is not erased without force: the kit's report says why.
  AnswerNextDialog(true);
  erased = EraseDisc(nullptr, recorder);
  ASSERT_FALSE(erased.IsOk());
  // A refusal is an error to show, unlike the cancelled result further down, which stays silent.
  EXPECT_FALSE(erased.Error().cancelled);
  EXPECT_TRUE(erased.Error().text.startsWith("Nothing was erased.\n\nThe command has failed. (tk_erasecd)"))
      << erased.Error().text.toStdString();
  EXPECT_TRUE(erased.Error().text.contains("already blank"));

  AnswerNextDialog(false);
  erased = EraseDisc(nullptr, recorder);
  EXPECT_TRUE(erased.Error().cancelled);
  // Still 1: neither the refused nor the cancelled erase reached the disc.
  EXPECT_EQ(SimulatedErases().count, 1);
}
