// The "File browser" tool window as a user meets it: its arrangement is
// kept with the window's layout as the window writes it when it closes and
// reads it back when it starts, and the play command plays the file chosen
// in its list through the program's play route.
#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TransportButtons.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileBrowserControl.h"
#include "gui/filebrowser/TFileBrowserFileView.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFileSystemSortFilterProxy.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSplitter>
#include <QTest>

using namespace TRunningProgram;

namespace {

TFileBrowserControl* ShownFileBrowserWindow()
{
  for (TFileBrowserControl* window : MainWindow().findChildren<TFileBrowserControl*>())
    if (window->isVisible())
      return window;
  return nullptr;
}

// The File browser window, shown from its command as the Windows menu shows
// it, and hidden again by the same command when the scenario ends.
class FileBrowserWindow : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ShowMainWindowAt({1600, 1000});
    ASSERT_TRUE(Commands().TriggerAction("ActShowFileBrowser"));
    ASSERT_TRUE(RunUntil([] { return ShownFileBrowserWindow() != nullptr; }));
    SettleEvents();
  }
  void TearDown() override
  {
    if (ShownFileBrowserWindow())
      Commands().TriggerAction("ActShowFileBrowser");
    EXPECT_TRUE(RunUntil([] { return ShownFileBrowserWindow() == nullptr; }));
  }
  static TFileBrowser& Browser() { return *ShownFileBrowserWindow()->Browser(); }
};

// Drags the splitter's first handle sideways by the pixels.
void DragHandle(QSplitter& splitter, int by)
{
  QSplitterHandle* handle = splitter.handle(1);
  const QPoint middle = handle->rect().center();
  DragAcross(handle, middle,
             middle + (splitter.orientation() == Qt::Horizontal ? QPoint(by, 0) : QPoint(0, by)));
}

} // namespace

TEST_F(FileBrowserWindow, ItsArrangementComesBackWithTheWindowLayout)
{
  QSplitter& splitter = *Browser().MainSplitter();
  const QList<int> before = splitter.sizes();
  DragHandle(splitter, 90);
  const QList<int> arranged = splitter.sizes();
  ASSERT_NE(arranged, before) << "the drag moved nothing";

  ASSERT_TRUE(MainWindow().SaveGeneralWindowLayout());
  DragHandle(splitter, -150);
  ASSERT_NE(splitter.sizes(), arranged);
  ASSERT_TRUE(MainWindow().RestoreGeneralWindowLayout());
  ASSERT_TRUE(RunUntil([] { return ShownFileBrowserWindow() != nullptr; })) << "the layout shows it";
  SettleEvents();
  EXPECT_EQ(Browser().MainSplitter()->sizes(), arranged) << "the user's arrangement";
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-file-browser-window-layout.png"));
  Browser().MainSplitter()->setSizes(before); // as the scenario found it
}

TEST_F(FileBrowserWindow, ThePlayButtonPlaysTheFileChosenInItsList)
{
  const QString folder = NewFolder("file-browser-window-preview");
  const QString path = folder + "/preview.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 4.0));
  TScopedScriptedMessages messages; // a refusal is seen, not waited on
  TFileBrowser& browser = Browser();
  browser.ShowFolder(folder);
  TFileSystemModel* model = browser.FileSystemModel();
  ASSERT_TRUE(RunUntil([&] { return model->index(path).isValid(); }));
  const QModelIndex row = browser.SortFilterProxy()->mapFromSource(model->index(path));
  ASSERT_TRUE(RunUntil([&] { return browser.FileView()->visualRect(row).isValid(); }));
  QTest::mouseClick(browser.FileView()->viewport(), Qt::LeftButton, {},
                    browser.FileView()->visualRect(row).center());
  SettleEvents();
  ASSERT_TRUE(browser.FileView()->hasFocus());
  ASSERT_EQ(model->filePath(browser.SortFilterProxy()->mapToSource(browser.FileView()->currentIndex())), path)
      << "the click makes the file the current row";

  EXPECT_EQ(PlayWithThePlayButton(), path) << "the chosen file plays";
  EXPECT_TRUE(StopWithTheStopButton());
  EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join(" | ").toStdString();
}
