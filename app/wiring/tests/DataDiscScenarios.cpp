// Data discs as a user makes them: Tools ▸ Data CD/DVD in the backstage
// view opens the data disc window; a folder dropped from the file manager
// enters the tree, its symbolic link refused with the program's text; the
// burn button's Write Data CD/DVD dialog writes the project to an ISO
// image file, which xorriso then lists with every name of the tree. File ▸
// Add to Data CD/DVD puts the active audio file and its marker file at the
// top of the project, once.
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageToolsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/cd/write/TDataCdUi.h"
#include "gui/cd/write/TDataCdWindow.h"
#include "gui/cd/write/TWriteDataCdDialog.h"
#include "gui/widgets/TFileNameControl.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/cd/TDataCdProject.h"
#include "model/document/TWave.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

using namespace TRunningProgram;

namespace {

void SaveScreenshot(QWidget& widget, const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  SettleEvents();
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name)) << name.toStdString();
}

// A folder dropped from the file manager onto the empty part of the tree,
// as the window system delivers the drag.
void DropFromFileManager(QTreeView& tree, const QString& path)
{
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QWidget* viewport = tree.viewport();
  const QPoint at(viewport->width() / 2, viewport->height() - 5);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
}

TDataCdUi* OpenDataDiscWindow()
{
  MainWindow().OpenBackstagePage(kBackstageTools, 0);
  SettleEvents();
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().View();
  QAction* dataCd = view ? view->ToolsPage()->Navigator()->StableAction("DataCD") : nullptr;
  EXPECT_TRUE(dataCd);
  if (!dataCd)
    return nullptr;
  dataCd->trigger();
  EXPECT_TRUE(RunUntil([] { return DataCdWindow() && DataCdWindow()->isVisible(); }));
  return DataCdWindow() ? DataCdWindow()->Panel() : nullptr;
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

  bool asked = false;
  TScriptedModalRunner runner;
  runner.onDialog = [&](QDialog& dialog) {
    auto* write = qobject_cast<TWriteDataCdDialog*>(&dialog);
    if (!write || asked) {
      dialog.reject();
      return;
    }
    asked = true;
    QComboBox* devices = write->DeviceCombo();
    const int iso = devices->findText("ISO Image");
    ASSERT_GE(iso, 0);
    devices->setCurrentIndex(iso);
    QLineEdit* name = write->IsoFileName()->LineEdit();
    ASSERT_TRUE(FocusForTyping(*name));
    name->selectAll();
    TypeIntoFocus(folder + "/out/backup");
    SaveScreenshot(*write, "write-data-disc-dialog.png");
    QTest::mouseClick(write->findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  };
  QTest::mouseClick(panel->BurnButton(), Qt::LeftButton);
  ASSERT_TRUE(asked);
  ASSERT_TRUE(RunUntil([&] { return QFileInfo(image).isFile(); }, 60))
      << "the dialog gave the image its extension";

  const QString listing = Listing(image);
  for (const char* path : {"/Sessions ♫", "/Sessions ♫/takes", "/Sessions ♫/takes/day 2/take.txt"})
    EXPECT_TRUE(listing.contains(QString::fromUtf8(path))) << path << "\n" << listing.toStdString();
  EXPECT_FALSE(listing.contains("shortcut")) << listing.toStdString();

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
