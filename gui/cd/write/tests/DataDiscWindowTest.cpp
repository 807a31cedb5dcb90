// The data disc window's panel (sizes, the bar against the medium, the
// buttons), the Write Data CD/DVD dialog (the ISO image page, the checks of
// its name, an earlier image kept on Cancel) and the writing under its
// progress window, with pictures of the three.
#include "gui/cd/write/TDataCdUi.h"
#include "gui/cd/write/TDataCdWindow.h"
#include "gui/cd/write/TWriteDataCdDialog.h"
#include "gui/cd/write/WriteDataDiscCommand.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/tests/CdDeviceFixture.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TProgressDialog.h"
#include "gui/widgets/TFileNameControl.h"
#include "model/cd/DataCdSettings.h"
#include "model/cd/TDataCdProject.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace CdDeviceTest;

namespace {

// Renders the widget off screen with grab() and saves it under the screenshot folder. A picture
// that can't be written fails the test but doesn't stop it. Two calls with the same name overwrite
// each other, so each picture here has its own.
void KeepPicture(QWidget& widget, const QString& name)
{
  // QPixmap::save doesn't create folders. mkpath also succeeds when the folder is already there,
  // so calls can come in any order.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// DataCdProject() and DataCdSettings() are shared by the whole process, so a test would otherwise
// see the files and choices of the one before. The project is emptied at both ends. The settings
// are reset only at the start, so code running after a test still finds that test's values until
// the next fixture is built.
struct DataDiscWindow : ::testing::Test, TCdDevice
{
  DataDiscWindow()
  {
    Start();
    AcquireCdKitUser();
    DataCdSettings() = {};
    DataCdProject().ResetAll();
  }
  ~DataDiscWindow() override { DataCdProject().ResetAll(); }

  // Adds a file of the given length to the root of the project. The ASSERT macros return from this
  // helper alone: after a failure the calling test goes on without the file, and its own checks
  // then fail too.
  void AddFile(const QString& path, qint64 bytes)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // resize() sets the length without passing any content, so a size such as 5000000000 bytes
    // needs no buffer in memory.
    ASSERT_TRUE(file.resize(bytes));
    file.close();
    int links = 0;
    ASSERT_TRUE(DataCdProject().AddFiles({TFileName(path)}, &DataCdProject().Root(), links));
  }
};

// The panel is built while the project is still empty and is never told of the changes made below.
// The later expectations therefore also check that it follows the project by itself.
TEST_F(DataDiscWindow, ThePanelWeighsTheProjectAgainstTheMedium)
{
  TDataCdUi panel;
  QTest::qWait(10);
  EXPECT_FALSE(panel.BurnButton()->isEnabled());
  EXPECT_FALSE(panel.DeleteButton()->isEnabled());
  EXPECT_TRUE(panel.TotalSize()->text().contains("Folders: <b>0</b>"));
  EXPECT_TRUE(panel.TotalSize()->text().contains("Files: <b>0</b>"));
  EXPECT_EQ(panel.DiscCapacity()->currentData().toLongLong(), 680984576);

  const QString folder = TTestEnvironment::NewFolder("panel");
  TDataCdItem* made = DataCdProject().NewFolder({});
  int links = 0;
  // 100 * 1024 * 1024 / 64 gives 1638400 bytes, small enough to be written as real content.
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/a.wav", QByteArray(100 * 1024 * 1024 / 64, 'a')));
  ASSERT_TRUE(DataCdProject().AddFiles({TFileName(folder + "/a.wav")}, made, links));
  EXPECT_TRUE(panel.BurnButton()->isEnabled());
  EXPECT_TRUE(panel.TotalSize()->text().contains("Folders: <b>1</b>"))
      << panel.TotalSize()->text().toStdString();
  EXPECT_TRUE(panel.TotalSize()->text().contains("Files: <b>1</b>"));
  // The file's bytes alone are about 24 ten-thousandths of 680984576 and about 3 of 4700372992. In
  // whole percent both would be 0, so the comparison below depends on the bar's fine scale, which
  // is full at 10000.
  const int onCd = panel.ProgressBar()->value();
  // The capacity is looked up by its item data, not by its caption. 4700372992 is above the 32-bit
  // limit of 4294967295, so it has to travel as qint64.
  panel.DiscCapacity()->setCurrentIndex(panel.DiscCapacity()->findData(qint64(4700372992)));
  EXPECT_LT(panel.ProgressBar()->value(), onCd) << "a larger medium lowers the bar";
  EXPECT_EQ(DataCdSettings().discCapacity, 4700372992);

  // More than the medium: a full bar and the text in the warning colour.
  AddFile(folder + "/big.bin", 5000000000);
  // 5000000000 bytes on a medium of 4700372992 would come to about 10637 on this scale. The value
  // has to stop at the full bar.
  EXPECT_EQ(panel.ProgressBar()->value(), 10000);
  EXPECT_TRUE(panel.TotalSize()->text().startsWith("<span style=\"color:"))
      << panel.TotalSize()->text().toStdString();

  // The current file shows its path; a double click does nothing.
  const QModelIndex file = DataCdProject().index(1, 0);
  // Row 0 of the root is the folder made above, and row 1 is big.bin, added to the root after it.
  panel.Tree()->setCurrentIndex(file);
  EXPECT_EQ(panel.InfoLine()->text(), folder + "/big.bin");
  EXPECT_TRUE(panel.ExploreButton()->isEnabled());
  emit panel.Tree()->doubleClicked(file);
  EXPECT_EQ(DataCdProject().rowCount(), 2);

  // Remove with a folder and an item inside it both selected.
  panel.Tree()->expandAll();
  // Making big.bin current can also have selected it. Without this clearing it could be deleted
  // with the others, and the last count would be 0.
  panel.Tree()->selectionModel()->clearSelection();
  panel.Tree()->selectionModel()->select(DataCdProject().index(0, 0), QItemSelectionModel::Select);
  panel.Tree()->selectionModel()->select(DataCdProject().index(0, 0, DataCdProject().index(0, 0)),
                                         QItemSelectionModel::Select);
  // Deleting the folder takes a.wav with it, so the second selected index must not be treated as a
  // living item afterwards. big.bin is the one root row left.
  panel.DeleteButton()->click();
  EXPECT_EQ(DataCdProject().rowCount(), 1);
}

TEST_F(DataDiscWindow, TheWindowShowsTheProjectAndKeepsItsChoices)
{
  const QString folder = TTestEnvironment::NewFolder("window");
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/Sessions/take 1.wav", QByteArray(300000, 'a')));
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/Sessions/mixes/final.wav", QByteArray(900000, 'b')));
  ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/notes.txt", "notes"));
  int links = 0;
  ASSERT_TRUE(DataCdProject().AddFiles({TFileName(folder + "/Sessions"), TFileName(folder + "/notes.txt")},
                                       &DataCdProject().Root(), links));
  TDataCdWindow* window = ShowDataCdWindow();
  EXPECT_EQ(ShowDataCdWindow(), window) << "one window at a time";
  window->Panel()->VolumeName()->setText("Backup 2027");
  window->Panel()->Tree()->expandAll();
  QTest::qWait(50);
  KeepPicture(*window, "data-disc-window-panel.png");
  window->close();
  // Gives the event loop a turn, so that a deletion posted by the close can take place before
  // DataCdWindow() is asked.
  QTest::qWait(10);
  EXPECT_EQ(DataCdWindow(), nullptr);
  EXPECT_EQ(DataCdSettings().volumeName, "Backup 2027");
  // A new panel shares no widget with the closed window, so the name it shows must come from the
  // settings. Its two root rows are Sessions and notes.txt; the files below Sessions don't count
  // at this level.
  TDataCdUi again;
  EXPECT_EQ(again.VolumeName()->text(), "Backup 2027");
  EXPECT_EQ(again.Tree()->model()->rowCount(), 2) << "the project outlives the window";
}

// The dialog is shown without exec(), so clicks on OK return here, and isVisible() tells whether
// the dialog refused to close. The widgets are found by object name, so renaming one in the dialog
// breaks this test.
TEST_F(DataDiscWindow, TheDialogOffersTheIsoImageAndChecksItsName)
{
  const QString folder = TTestEnvironment::NewFolder("dialog");
  TWriteDataCdDialog dialog(nullptr, int(ECdUseType::kDataDisc), true);
  QComboBox* devices = dialog.DeviceCombo();
  devices->setCurrentIndex(devices->findText("ISO Image"));
  ASSERT_TRUE(dialog.SelectedEntry());
  EXPECT_EQ(dialog.Stack()->currentIndex(), 1);
  EXPECT_FALSE(dialog.findChild<QToolButton*>("m_eject")->isEnabled());
  EXPECT_FALSE(dialog.findChild<QToolButton*>("m_cdrInfo")->isEnabled());
  EXPECT_TRUE(dialog.findChild<QToolButton*>("m_erase")->isEnabled());
  auto* verify = dialog.findChild<QCheckBox*>("m_verify");
  auto* ejectBeforeVerify = dialog.findChild<QCheckBox*>("m_ejectBeforeVerify");
  verify->setChecked(true);
  EXPECT_TRUE(ejectBeforeVerify->isEnabled());
  verify->setChecked(false);
  EXPECT_FALSE(ejectBeforeVerify->isEnabled());
  // The name is trimmed and its image extension replaced, or .iso added where there is none. An
  // empty name stays empty instead of becoming ".iso".
  EXPECT_EQ(TWriteDataCdDialog::IsoImageName(" /a/disc.img "), "/a/disc.iso");
  EXPECT_EQ(TWriteDataCdDialog::IsoImageName("/a/disc"), "/a/disc.iso");
  EXPECT_EQ(TWriteDataCdDialog::IsoImageName(""), "");

  dialog.show();
  QTest::qWait(20);
  KeepPicture(dialog, "write-data-disc-dialog-iso.png");
  QPushButton* ok = dialog.findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok);
  {
    // An earlier image: asked, and Cancel keeps it and the dialog.
    ASSERT_TRUE(TTestEnvironment::WriteFile(folder + "/old.iso", "old"));
    // The name is given without an extension although the file on disk is old.iso. The question
    // appears only if the extension is completed before the check for an existing file.
    dialog.IsoFileName()->SetFileName(folder + "/old");
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, "The ISO image file already exists.", kMessageCancel);
    ok->click();
    // No pending step means that the expected message really was shown; without this check a
    // silent refusal would pass.
    EXPECT_EQ(messages->PendingSteps(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(TTestEnvironment::ReadFile(folder + "/old.iso"), "old");
  }
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kStop, "The ISO file name is not valid.");
    dialog.IsoFileName()->SetFileName(folder + "/./../bad");
    ok->click();
    EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join("; ").toStdString();
    EXPECT_TRUE(dialog.isVisible());
  }
  // The folder doesn't exist yet. Accepting creates it, and the settings keep the completed name,
  // disc.iso, not the text typed.
  dialog.IsoFileName()->SetFileName(folder + "/new folder/disc");
  ok->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(DataCdSettings().isoFileName.qString(), folder + "/new folder/disc.iso");
  EXPECT_TRUE(QFileInfo(folder + "/new folder").isDir());
}

TEST_F(DataDiscWindow, WritingToAnIsoImageRunsUnderTheProgressWindow)
{
  const QString folder = TTestEnvironment::NewFolder("progress");
  AddFile(folder + "/sparse.bin", 1536LL * 1024 * 1024);
  DataCdSettings().isoFileName = TFileName(folder + "/disc.iso");
  TScriptedModalRunner runner;
  // Stands in for the user when the command runs its dialog. An ASSERT inside this lambda leaves
  // only the lambda, not the test.
  runner.onDialog = [](QDialog& dialog) {
    auto* write = qobject_cast<TWriteDataCdDialog*>(&dialog);
    ASSERT_TRUE(write);
    write->DeviceCombo()->setCurrentIndex(write->DeviceCombo()->findText("ISO Image"));
    write->accept();
  };
  bool pictured = false;
  QTimer look;
  // WriteDataDisc doesn't return until the writing is over, so the progress window can be caught
  // only from a timer that fires in the event loop running meanwhile. The 1536 MiB file gives the
  // 50 ms timer time to see it, and the flag keeps it to one picture.
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* progress = qobject_cast<TProgressDialog*>(widget);
          progress && progress->isVisible() && !pictured) {
        pictured = true;
        KeepPicture(*progress, "write-data-disc-progress.png");
      }
  });
  look.start(50);
  TScopedScriptedMessages messages;
  EXPECT_EQ(WriteDataDisc(nullptr, DataCdProject(), "  ", int(ECdUseType::kDataDisc), true),
            EWriteDataDiscRun::kFinished);
  // The command tells a failure in a message, so an empty list is part of the proof that the
  // writing went well. The image must also be larger than the file, since it holds the disc's own
  // structures as well.
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("; ").toStdString();
  EXPECT_GT(QFileInfo(folder + "/disc.iso").size(), 1536LL * 1024 * 1024);
  EXPECT_TRUE(pictured);
}

} // namespace
