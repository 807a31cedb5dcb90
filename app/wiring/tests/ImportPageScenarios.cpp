// Audio files into a montage as a new user looks for the way: File >
// Import... opens on "Audio File to Montage" while a montage has the focus,
// and its Import button puts the chosen file into the montage; under
// "Unknown Audio" a file is opened as what it is, and a file that is no
// audio is named with the reason; the Insert tab's "Audio Files" button
// chooses files on disk, not only among the open ones.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace TRunningProgram;

namespace {

// File > Import..., as the menu entry runs it; the page once it is shown.
TBackstagePage* ShownImportPage()
{
  QAction* entry = FileMenuEntry("Import...");
  if (!entry)
    return nullptr;
  entry->trigger();
  TBackstagePage* page = nullptr;
  RunUntil([&] {
    TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
    page = view && view->isVisible() ? view->CurrentPage() : nullptr;
    return page && page == view->Page(kBackstageImport) && page->isVisible();
  });
  return page;
}

// Chooses the file in the page's browser and clicks Import, as the user does.
void ImportWithTheBrowser(const QString& file)
{
  TFileBrowser* browser = TFileBrowser::Instance();
  ASSERT_TRUE(browser->isVisible() && browser->isEnabled());
  ASSERT_TRUE(RunUntil([&] {
    browser->SelectPath(file);
    SettleEvents();
    return browser->SelectedFilePaths() == QStringList{file};
  })) << "the browser shows the file chosen";
  QPushButton* import = browser->ButtonBox()->button(QDialogButtonBox::Open);
  ASSERT_TRUE(import && import->isVisible());
  ASSERT_TRUE(RunUntil([import] { return import->isEnabled(); }));
  EXPECT_EQ(import->text(), QStringLiteral("Import"));
  QTest::mouseClick(import, Qt::LeftButton);
}

bool BackstageShown()
{
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  return view && view->isVisible();
}

void HideBackstage()
{
  if (TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView())
    view->_Hide();
  SettleEvents();
}

} // namespace

TEST(ImportPage, AWaveFileImportedWithAMontageInFocusBecomesItsClip)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("import-page-montage");
  ASSERT_TRUE(MakeToneFile(folder + "/take.wav", 2, "-b 24 -e signed-integer", 1.0));
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  TBackstagePage* page = ShownImportPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Navigator()->ActiveFolderId(), "Wave")
      << "with a montage in focus the page opens on \"Audio File to Montage\"";
  ASSERT_NO_FATAL_FAILURE(ImportWithTheBrowser(folder + "/take.wav"));
  ASSERT_TRUE(RunUntil([montage] { return montage->Clips().Count() == 1; })) << "the file became a clip";
  EXPECT_EQ(montage->Clips().At(0)->GetName(), QStringLiteral("take"));
  EXPECT_FALSE(BackstageShown()) << "the montage is shown with its new clip";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(SONMIRA_SCREENSHOT_DIR "/wiring-import-page-montage-clip.png"));

  // Chosen by the user, "Unknown Audio" stays the page's folder.
  page = ShownImportPage();
  ASSERT_TRUE(page);
  page->Navigator()->StableAction("UnknownWave")->trigger();
  HideBackstage();
  page = ShownImportPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Navigator()->ActiveFolderId(), "UnknownWave");
  page->Navigator()->StableAction("Wave")->trigger();
  HideBackstage();
  CloseMontageWithoutSaving();
}

TEST(ImportPage, AWaveFileImportedAsUnknownAudioOpensAsAnAudioFile)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("import-page-unknown");
  const QString path = folder + "/take.wav";
  ASSERT_TRUE(MakeToneFile(path, 1, "-b 16 -e signed-integer", 1.0));
  TBackstagePage* page = ShownImportPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Navigator()->ActiveFolderId(), "UnknownWave");
  QStringList told;
  TScriptedModalRunner runner;
  runner.onDialog = [&told](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      told << box->text();
    dialog.reject();
  };
  ASSERT_NO_FATAL_FAILURE(ImportWithTheBrowser(path));
  ASSERT_TRUE(RunUntil([&] { return ActiveWave() && ActiveWave()->GetFileName() == TFileName(path); }, 10))
      << "the Wave file is opened as an audio file; told: " << told.join("; ").toStdString();
  EXPECT_TRUE(told.isEmpty()) << told.join("; ").toStdString();
  EXPECT_EQ(ActiveWave()->GetLength(), 44100);
  EXPECT_FALSE(BackstageShown());
  CloseAllDocuments();
}

TEST(ImportPage, AFileThatIsNoAudioIsNamedWithTheReason)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("import-page-not-audio");
  // A take that a crashed recorder left empty.
  const QString path = folder + "/empty.wav";
  QFile empty(path);
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  TBackstagePage* page = ShownImportPage();
  ASSERT_TRUE(page);
  QStringList told;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&told](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      told << (box ? box->text() : QString(dialog.metaObject()->className()));
      dialog.reject();
    };
    ASSERT_NO_FATAL_FAILURE(ImportWithTheBrowser(path));
    ASSERT_TRUE(RunUntil([&told] { return !told.isEmpty(); })) << "the import says why nothing opened";
  }
  EXPECT_TRUE(told.first().contains("empty.wav")) << told.first().toStdString();
  EXPECT_EQ(ActiveWave(), nullptr);
  HideBackstage();
  CloseAllDocuments();
}

TEST(ImportPage, TheInsertTabsAudioFilesButtonChoosesFilesOnDisk)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("insert-tab-audio-files");
  ASSERT_TRUE(MakeToneFile(folder + "/chosen.wav", 2, "-b 16 -e signed-integer", 1.0));
  TMontage* montage = NewMontage();
  ASSERT_TRUE(montage);
  ShowRibbonTab("Insert");
  SettleEvents();
  QAbstractButton* button = RibbonButton("ActAddAudioFilesAtCursor");
  ASSERT_TRUE(button);
  int fileDialogs = 0;
  {
    TScriptedModalRunner runner;
    runner.onDialog = [&](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      ASSERT_TRUE(files) << dialog.metaObject()->className();
      ++fileDialogs;
      files->selectFile(folder + "/chosen.wav");
      static_cast<QDialog*>(files)->accept();
    };
    // A button that only pops up the menu of open files runs that menu's
    // own loop: closed here, it lets the scenario fail instead of waiting.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    });
    closer.start(500);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      QPoint(button->width() / 3, button->height() / 3));
    EXPECT_TRUE(RunUntil([montage] { return montage->Clips().Count() == 1; }, 5));
  }
  EXPECT_EQ(fileDialogs, 1) << "the button asks for files on disk";
  EXPECT_EQ(montage->Clips().Count(), 1);
  CloseMontageWithoutSaving();
}
