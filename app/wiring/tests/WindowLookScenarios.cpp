// What a new user meets in the windows around a montage and an audio file:
// Create on the New page shows the new document, the CD window opens with
// the room of a list, the navigator highlights one entry, and the file lists
// give the length of compressed files. Each keeps a picture in
// build/screenshots/.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TNavigatorMenu.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/filebrowser/AudioColumns.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/montage/TClipListControl.h"
#include "gui/montage/TClipListModel.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

using namespace TRunningProgram;

namespace {

void KeepPicture(const QString& name)
{
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR "/%1.png").arg(name)));
}

bool BackstageShown()
{
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  return view && view->isVisible();
}

// The New page on the folder's Custom child.
TBackstageNewPage* NewPageOn(const char* folder, int child)
{
  MainWindow().OpenBackstagePage(kBackstageNew, kSubPageNone);
  SettleEvents();
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  TBackstageNewPage* page = view ? view->NewPage() : nullptr;
  if (!page || !page->Navigator()->TriggerParentAndChild(folder, child))
    return nullptr;
  SettleEvents();
  return page;
}

QDockWidget* Dock(const char* name)
{
  return MainWindow().DockSite()->DockWidgetOf(name);
}

} // namespace

TEST(WindowLooks, CreateOnTheNewPageShowsTheNewDocument)
{
  ShowMainWindowAt(QSize(1400, 900));
  TBackstageNewPage* page = NewPageOn("Wave", TBackstageNewPage::kWaveCustom);
  ASSERT_TRUE(page);
  page->m_customWave->click();
  EXPECT_TRUE(RunUntil([] { return ActiveWave() != nullptr && !BackstageShown(); }, 5))
      << "the page stays over the new audio file";
  KeepPicture("wiring-new-page-created-audio-file");
  CloseAllDocuments();

  page = NewPageOn("AudioMontage", TBackstageNewPage::kMontageCustom);
  ASSERT_TRUE(page);
  page->m_customMontage->click();
  EXPECT_TRUE(RunUntil([] { return ActiveMontageView() != nullptr && !BackstageShown(); }, 5))
      << "the page stays over the new montage";
  CloseMontageWithoutSaving();
}

// Shown from the Windows menu beside a montage, the CD window gets the
// height of a list, and its Start column is in view or reached by
// scrolling; first shown outside a layout, it docks below the documents.
TEST(WindowLooks, TheCdWindowShowsItsListBesideAMontage)
{
  const QSize size(1600, 1000);
  ShowMainWindowAt(size);
  const QByteArray layout = MainWindow().DockSite()->CaptureLayout();
  ASSERT_TRUE(NewMontage());
  const bool first = Dock("ClipListWindow") == nullptr;
  if (Dock("ClipListWindow") && Dock("ClipListWindow")->isVisible())
    MainWindow().ToggleToolWindow(nullptr, "ClipListWindow");
  QAction* command = Command("ActShowClipList");
  ASSERT_TRUE(command);
  command->trigger();
  ASSERT_TRUE(RunUntil([] { return Dock("ClipListWindow") && Dock("ClipListWindow")->isVisible(); }));
  SettleEvents();
  QDockWidget* cd = Dock("ClipListWindow");
  EXPECT_GE(cd->height(), 200) << "the CD window is " << cd->width() << "x" << cd->height();
  if (first)
    EXPECT_EQ(MainWindow().DockSite()->dockWidgetArea(cd), Qt::BottomDockWidgetArea);
  auto* table = cd->findChild<QTableView*>(QStringLiteral("ClipTable"));
  ASSERT_TRUE(table);
  const QHeaderView* header = table->horizontalHeader();
  const int startRight = header->sectionViewportPosition(TClipListModel::kStartColumn) +
                         header->sectionSize(TClipListModel::kStartColumn);
  EXPECT_TRUE(startRight <= table->viewport()->width() || table->horizontalScrollBar()->isVisible())
      << "the Start column is cut off";
  KeepPicture("wiring-cd-window");
  MainWindow().DockSite()->RestoreLayout(layout, BRestoreFileContent(false));
  CloseMontageWithoutSaving();
}

// The Import page's list gives the length of MP3 and M4A files as of Wave
// files, from what their decoders report.
TEST(WindowLooks, TheImportListGivesTheLengthOfCompressedFiles)
{
  ShowMainWindowAt(QSize(1400, 900));
  const QString folder = NewFolder("import-list-lengths");
  ASSERT_TRUE(MakeToneFile(folder + "/source.wav", 2, "-b 16 -e signed-integer", 3.0));
  ASSERT_EQ(QProcess::execute("lame", {"--quiet", "-b", "128", folder + "/source.wav", folder + "/take.mp3"}),
            0);
  ASSERT_EQ(QProcess::execute("ffmpeg", {"-loglevel", "error", "-y", "-i", folder + "/source.wav", "-c:a",
                                         "aac", "-b:a", "128k", folder + "/take.m4a"}),
            0);
  MainWindow().OpenBackstagePage(kBackstageImport, kSubPageNone);
  TFileBrowser* browser = TFileBrowser::Instance();
  browser->ShowFolder(folder);
  TFileSystemModel* model = browser->FileSystemModel();
  const auto length = [model](const QString& path) {
    return model->data(model->index(path, kColumnLength)).toString();
  };
  for (const char* name : {"take.mp3", "take.m4a"}) {
    SCOPED_TRACE(name);
    const QString path = folder + "/" + name;
    ASSERT_TRUE(RunUntil(
        [&] { return !model->data(model->index(path, kColumnSampleRate)).toString().isEmpty(); }, 10))
        << "the file is listed with its audio facts";
    // The encoders' padding may add a frame of audio either side.
    EXPECT_TRUE(length(path) == AudioLengthText(3 * 44100, 44100) || length(path).startsWith("3 s"))
        << length(path).toStdString();
  }
  KeepPicture("wiring-import-list-lengths");
  if (TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView())
    view->_Hide();
  SettleEvents();
}

// The New page's navigator with a folder and its child chosen highlights
// the child alone; the folder heads it in bold. The Templates list lies on
// the page, with no white box around it.
TEST(WindowLooks, TheNewPageHighlightsOneEntryAndItsTemplatesLieOnThePage)
{
  ShowMainWindowAt(QSize(1400, 900));
  TBackstageNewPage* page = NewPageOn("AudioMontage", TBackstageNewPage::kMontageTemplates);
  ASSERT_TRUE(page);
  SettleEvents();
  TNavigatorMenu* navigator = page->Navigator();
  QColor plain;
  QStringList highlighted;
  const QList<QToolButton*> buttons = navigator->findChildren<QToolButton*>();
  // Near the right end, where no label reaches and a highlight does.
  const auto atEnd = [](QToolButton* button) {
    return button->grab().toImage().pixelColor(button->width() - 4, button->height() / 2);
  };
  for (QToolButton* button : buttons)
    if (button->isVisible() && button->defaultAction() && !button->defaultAction()->isChecked()) {
      plain = atEnd(button);
      break;
    }
  ASSERT_TRUE(plain.isValid());
  for (QToolButton* button : buttons)
    if (button->isVisible() && atEnd(button) != plain)
      highlighted << button->text();
  EXPECT_EQ(highlighted, QStringList{"Templates"});
  QWidget* list = page->findChild<QWidget*>(QStringLiteral("m_templates"));
  ASSERT_TRUE(list);
  const QImage picture = page->grab().toImage();
  const QPoint inList = list->mapTo(page, QPoint(list->width() - 5, list->height() - 5));
  const QPoint beside =
      page->findChild<QWidget*>(QStringLiteral("m_useTemplateName"))->mapTo(page, QPoint(0, 0)) -
      QPoint(0, 4);
  EXPECT_EQ(picture.pixelColor(inList), picture.pixelColor(beside)) << "the list has a box of its own colour";
  KeepPicture("wiring-new-page-templates");
  if (TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView())
    view->_Hide();
  SettleEvents();
}
