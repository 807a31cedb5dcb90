// The Write Audio CD dialog over the kit's simulated drives, and the write
// progress window running a real writing thread to the simulated recorder.
#include "gui/cd/write/TWriteCdAudioDialog.h"
#include "gui/cd/write/TWriteCdAudioProgressDialog.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/tests/CdDeviceFixture.h"
#include "engine/cd/write/CdImageWriter.h"
#include "engine/cd/write/TWriteCdTask.h"
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "model/cd/CdBurningSettings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace CdDeviceTest;
using namespace StreamFixture;

namespace {

void KeepPicture(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

struct CdWriteDialogs : ::testing::Test, TCdDevice
{
  CdWriteDialogs()
  {
    Start();
    InstallCdWritingAnswers();
    AcquireCdKitUser();
    CdBurningSettings() = {};
  }
  ~CdWriteDialogs() override { RemoveCdWritingAnswers(); }

  int IndexOf(QComboBox* combo, const QString& text)
  {
    for (int i = 0; i < combo->count(); ++i)
      if (combo->itemText(i).contains(text))
        return i;
    return -1;
  }
};

TEST_F(CdWriteDialogs, ListsTheRecordersWithTheSpeedsOfTheDiscAndRemembersTheChoice)
{
  TWriteCdAudioDialog dialog(nullptr, nullptr);
  QComboBox* devices = dialog.DeviceCombo();
  ASSERT_GE(IndexOf(devices, "Sim-CD-R"), 0);
  EXPECT_GE(IndexOf(devices, "Fake-CD-R"), 0);
  devices->setCurrentIndex(IndexOf(devices, "Sim-CD-R"));
  ASSERT_TRUE(dialog.SelectedEntry());
  EXPECT_STREQ(dialog.SelectedEntry()->name, "Sim-CD-R");
  EXPECT_EQ(RememberedCdDeviceId(int(ECdUseType::kAudioCd)), ComputeCdDeviceId(*dialog.SelectedEntry()));
  EXPECT_GT(dialog.SpeedCombo()->count(), 0); // a blank disc is in: its speeds
  EXPECT_TRUE(dialog.EraseButton()->isEnabled());
  EXPECT_FALSE(dialog.RenderFirst()->isVisible() && !dialog.isVisible());

  devices->setCurrentIndex(IndexOf(devices, "Fake-CD-R"));
  EXPECT_FALSE(dialog.EraseButton()->isEnabled()); // a virtual device has no tray nor disc
  EXPECT_FALSE(dialog.EjectButton()->isEnabled());
  dialog.show();
  QTest::qWait(50);
  KeepPicture(dialog, "write-audio-cd-dialog.png");
}

TEST_F(CdWriteDialogs, CopiesRangeFromOneTo999AndMoreThanOneRendersFirst)
{
  TWriteCdAudioDialog dialog(nullptr, nullptr);
  TDecimalNumberEditControl* copies = dialog.NumCopies();
  EXPECT_EQ(copies->Minimum(), 1);
  EXPECT_EQ(copies->Maximum(), 999);
  EXPECT_EQ(dialog.Copies(), 1);
  dialog.RenderFirst()->setChecked(false);
  dialog._NumCopies(2);
  EXPECT_TRUE(dialog.RenderFirst()->isChecked());
  EXPECT_FALSE(dialog.RenderFirst()->isEnabled());
  dialog._NumCopies(1);
  EXPECT_TRUE(dialog.RenderFirst()->isEnabled());
  EXPECT_TRUE(dialog.RenderFirst()->isChecked());
}

TEST_F(CdWriteDialogs, OkWithoutARecorderEndsAsCancelled)
{
  ExitCdKit();
  DiagnosticsSwitches().cd = false; // no simulated drive: nothing to list
  Start();
  TWriteCdAudioDialog dialog(nullptr, nullptr);
  EXPECT_FALSE(dialog.SelectedEntry());
  EXPECT_EQ(dialog.DeviceCombo()->currentText(), "No Device");
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(CdWriteDialogs, APollThatSeesTheDiscGoRefreshesTheSpeeds)
{
  TWriteCdAudioDialog dialog(nullptr, nullptr);
  dialog.DeviceCombo()->setCurrentIndex(IndexOf(dialog.DeviceCombo(), "Sim-CD-R"));
  dialog.PollDrive(); // ready: the first state seen refreshes
  EXPECT_GT(dialog.SpeedCombo()->count(), 0);
  InsertSimulatedDisc(0);
  dialog.PollDrive();
  EXPECT_STREQ(dialog.SelectedEntry()->name, "Sim-CD-R");
  EXPECT_EQ(dialog.SpeedCombo()->currentText(), "no disc");
}

// A short montage written in test mode through the window, as a copy is.
// The progress window over a real audio engine and master section, which a
// writing renders its montage on as the recorder takes it.
struct CdWriteProgress : MasterSectionFixture, TCdDevice
{
  CdWriteProgress()
  {
    Start();
    InstallCdWritingAnswers();
    AcquireCdKitUser();
    CdBurningSettings() = {};
  }
  ~CdWriteProgress() override { RemoveCdWritingAnswers(); }
};

TEST_F(CdWriteProgress, TheProgressWindowRunsATestWriteToItsEnd)
{
  TGeneratedMedia media(0.1f, 2, 200 * kDevoFramesPerSector, 44100);
  TMontage montage(nullptr, TSamplePattern(kFloatFormat, 2, true, 44100), 0, QString());
  AddTracks(montage, 1);
  AddClip(montage, media, 0, 0, 0, media.GetMediaLength());
  TCdrEntry table[kCdrTableSize]{};
  const int count = ScanCdDevices(table, kCdrTableSize, ScanFlagsForUseType(0));
  TWriteCdTask task(0);
  task.entry = EntryNamed(table, count, "Sim-CD-R");
  task.test = true;
  task.layout.document = &montage;
  task.layout.tracks.resize(1);
  task.layout.tracks[0].lengthFrames = 200;
  task.layout.totalFrames = 200;
  // The montage is rendered as the recorder takes it, as the command starts it.
  task.bypassMasterSection = true;
  const TStatus started = task.StartReader();
  ASSERT_TRUE(started) << started.Error().text.toStdString();
  TWriteCdAudioProgressDialog dialog(nullptr, task.entry, true, true, 200, {200}, true, true);
  task.progress = &dialog;
  dialog.SetTask(&task);
  EXPECT_EQ(CdProgressReceiver(), &dialog);
  QTimer::singleShot(0, &dialog, [&] {
    QElapsedTimer clock;
    clock.start();
    while (!dialog.Finished() && clock.elapsed() < 20000)
      QTest::qWait(20);
    QTest::qWait(350);
    KeepPicture(dialog, "write-cd-progress-dialog.png");
    EXPECT_TRUE(dialog.windowTitle().endsWith("(Simulation)")) << dialog.windowTitle().toStdString();
    EXPECT_EQ(dialog.ExitButton()->text(), "OK");
    EXPECT_EQ(dialog.findChild<QLabel*>("m_labelLeftToSaveData")->text(), "0");
    // The end's text is wider than the dialog opened: it widens, nothing is cut.
    const QLabel* status = dialog.findChild<QLabel*>("m_labelWriteStatus");
    EXPECT_GE(status->width(), status->sizeHint().width()) << status->text().toStdString();
    dialog.ExitButton()->click();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(task.Succeeded());
  EXPECT_TRUE(LastSimulatedWrite().test);
  EXPECT_EQ(LastSimulatedWrite().sectors, 350u);
}

} // namespace
