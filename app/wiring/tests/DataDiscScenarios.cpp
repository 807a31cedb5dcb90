// Data discs as a user makes them: Tools ▸ Data CD/DVD in the backstage
// view opens the data disc window; a folder dropped from the file manager
// enters the tree, its symbolic link refused with the program's text; the
// burn button's Write Data CD/DVD dialog writes the project to an ISO
// image file, which xorriso then lists with every name of the tree. File ▸
// Add to Data CD/DVD puts the active audio file and its marker file at the
// top of the project, once.
#include "app/wiring/tests/CdDriveListScope.h"
#include "app/wiring/tests/DataDiscScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/cd/devo/DevoBurnDrives.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/cd/write/TDataCdUi.h"
#include "gui/cd/write/TDataCdWindow.h"
#include "gui/cd/write/TWriteDataCdDialog.h"
#include "gui/widgets/TFileNameControl.h"
#include "model/cd/CdBurningSettings.h"
#include "model/cd/TDataCdProject.h"
#include "model/document/TWave.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace TRunningProgram;

namespace {

void SaveScreenshot(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

QString Listing(const QString& image)
{
  QProcess xorriso;
  xorriso.setProcessChannelMode(QProcess::MergedChannels);
  xorriso.start(QStringLiteral("xorriso"), {"-indev", image, "-find", "/"});
  EXPECT_TRUE(xorriso.waitForFinished(60000));
  return QString::fromUtf8(xorriso.readAll());
}

} // namespace

TEST(DataDisc, AFolderDroppedInTheWindowIsWrittenToAnIsoImageThatListsRight)
{
  ShowMainWindowAt({1400, 900});
  const QString folder = NewFolder("data-disc-scenario");
  const QString tree = folder + QStringLiteral("/Sessions ♫");
  ASSERT_TRUE(QDir().mkpath(tree + "/takes/day 2"));
  QFile take(tree + "/takes/day 2/take.txt");
  ASSERT_TRUE(take.open(QIODevice::WriteOnly) && take.write("take\n") == 5);
  take.close();
  ASSERT_TRUE(QFile::link(tree + "/takes/day 2/take.txt", tree + "/takes/shortcut"));
  const QString image = folder + "/out/backup.iso";
  ASSERT_TRUE(QDir().mkpath(folder + "/out"));

  TDataCdUi* panel = OpenDataDiscWindow();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->BurnButton()->isEnabled()) << "an empty project has nothing to write";
  {
    TScopedScriptedMessages messages;
    messages->Expect(
        EMessageKind::kExclam,
        QStringLiteral("A symbolic link (alias or shortcut) has been found. It was not imported."));
    DropFromFileManager(*panel->Tree(), tree);
    ASSERT_TRUE(RunUntil([&] { return messages->PendingSteps() == 0; }))
        << messages->Shown().join("; ").toStdString();
  }
  ASSERT_EQ(DataCdProject().rowCount(), 1);
  EXPECT_TRUE(RunUntil([&] { return panel->BurnButton()->isEnabled(); }));
  EXPECT_TRUE(panel->TotalSize()->text().contains("Files: <b>1</b>"))
      << panel->TotalSize()->text().toStdString();
  SaveScreenshot(*DataCdWindow(), "data-disc-window.png");

  ASSERT_TRUE(
      BurnWithDialog(*panel, "ISO Image", {}, "write-data-disc-dialog.png", [&](TWriteDataCdDialog& write) {
        QLineEdit* name = write.IsoFileName()->LineEdit();
        ASSERT_TRUE(FocusForTyping(*name));
        name->selectAll();
        TypeIntoFocus(folder + "/out/backup");
      }));
  ASSERT_TRUE(RunUntil([&] { return QFileInfo(image).isFile(); }, 60))
      << "the dialog gave the image its extension";

  const QString listing = Listing(image);
  for (const char* path : {"/Sessions ♫", "/Sessions ♫/takes", "/Sessions ♫/takes/day 2/take.txt"})
    EXPECT_TRUE(listing.contains(QString::fromUtf8(path))) << path << "\n" << listing.toStdString();
  EXPECT_FALSE(listing.contains("shortcut")) << listing.toStdString();

  DataCdProject().ResetAll();
  DataCdWindow()->close();
}

// Burned to libburn's file drive with "Verify after Write": the session is
// read back through the drive and found equal to the folder, so the user
// hears of no failure, and the choice is kept for the next disc.
TEST(DataDisc, AFolderBurnedWithVerificationIsReadBackThroughTheDrive)
{
  ShowMainWindowAt({1400, 900});
  const QString folder = NewFolder("data-disc-verify");
  const QString tree = folder + QStringLiteral("/Mixes");
  QByteArray bytes(300000, 0);
  for (int i = 0; i < bytes.size(); ++i)
    bytes[i] = char(i * 7 + i / 251);
  ASSERT_TRUE(QDir().mkpath(tree + "/final"));
  QFile mix(tree + "/final/mix.raw");
  ASSERT_TRUE(mix.open(QIODevice::WriteOnly) && mix.write(bytes) == bytes.size());
  mix.close();
  const QString disc = folder + "/disc.iso";
  TScopedCdDriveList drives(kBurnDriveListName, disc);
  CdBurningSettings().verifyAfterWrite = false;

  TDataCdUi* panel = OpenDataDiscWindow();
  ASSERT_TRUE(panel);
  DropFromFileManager(*panel->Tree(), tree);
  ASSERT_TRUE(RunUntil([&] { return panel->BurnButton()->isEnabled(); }));

  TScopedScriptedMessages messages;
  ASSERT_TRUE(BurnWithDialog(*panel, "File (disc.iso)", {"m_verify"}, "write-data-disc-dialog-verify.png"));
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join("; ").toStdString();
  EXPECT_TRUE(CdBurningSettings().verifyAfterWrite) << "the choice is kept";
  const QString listing = Listing(disc);
  EXPECT_TRUE(listing.contains("/Mixes/final/mix.raw")) << listing.toStdString();

  CdBurningSettings().verifyAfterWrite = false;
  DataCdProject().ResetAll();
  DataCdWindow()->close();
}

TEST(DataDisc, TheFileMenuAddsTheActiveFileOnceAndShowsTheWindow)
{
  ShowMainWindowAt({1400, 900});
  const QString path = NewFolder("data-disc-add") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({path}));
  DataCdProject().ResetAll();
  FileMenuEntry("Add to Data CD/DVD...")->trigger();
  ASSERT_TRUE(RunUntil([] { return DataCdWindow() && DataCdWindow()->isVisible(); }));
  ASSERT_TRUE(DataCdProject().Root().FindTitle("tone.wav"));
  const int rows = DataCdProject().rowCount();
  DataCdWindow()->close();
  ASSERT_TRUE(RunUntil([] { return !DataCdWindow() || !DataCdWindow()->isVisible(); }));

  FileMenuEntry("Add to Data CD/DVD...")->trigger();
  ASSERT_TRUE(RunUntil([] { return DataCdWindow() && DataCdWindow()->isVisible(); }));
  EXPECT_EQ(DataCdProject().rowCount(), rows) << "a file already there is not added again";
  EXPECT_EQ(DataCdWindow()->Panel()->Tree()->model()->rowCount(), rows);
  DataCdProject().ResetAll();
  DataCdWindow()->close();
  CloseAllDocuments();
}
