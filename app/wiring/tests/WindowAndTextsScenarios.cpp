// The main window as a user sees it on a small and a large screen: it fits,
// its controls are in view, its texts read as words and its pictures are
// there.
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAbstractTabPanel.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/filebrowser/AudioColumns.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileBrowserFileView.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/filebrowser/TFileSystemSortFilterProxy.h"
#include "gui/filebrowser/TLookInComboWidget.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/ribbon/RibbonKeys.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/waveview/TWaveView.h"
#include "gui/widgets/tests/ColourContrast.h"
#include "gui/workspace/Copyrights.h"
#include "gui/workspace/NumericShortcuts.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TAudioFileFormatSet.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStringList>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace TRunningProgram;

namespace {

// The tool windows a user opens beside a file.
const char* const kToolWindows[] = {"FileBrowserWindow", "MarkersWindow", "MasterSectionWindow",
                                    "MetaDataWindow", "SampleAttributesWindow"};

QDockWidget* Dock(const char* name)
{
  return MainWindow().DockSite()->DockWidgetOf(name);
}

void ShowToolWindows()
{
  for (const char* name : kToolWindows)
    if (!Dock(name) || !Dock(name)->isVisible())
      MainWindow().ToggleToolWindow(nullptr, name);
  SettleEvents();
}

// Where the widget is in the main window's own coordinates.
QRect PlaceInWindow(const QWidget& widget)
{
  return QRect(widget.mapTo(&MainWindow(), QPoint(0, 0)), widget.size());
}

// Shown, with its whole face inside the window.
::testing::AssertionResult InView(const QWidget* widget, const char* what)
{
  if (!widget)
    return ::testing::AssertionFailure() << what << " does not exist";
  if (!widget->isVisible())
    return ::testing::AssertionFailure() << what << " is hidden";
  const QRect place = PlaceInWindow(*widget);
  if (!MainWindow().rect().contains(place))
    return ::testing::AssertionFailure() << what << " lies at " << place.x() << "," << place.y() << " "
                                         << place.width() << "x" << place.height() << ", outside the window "
                                         << MainWindow().width() << "x" << MainWindow().height();
  return ::testing::AssertionSuccess();
}

QToolButton* ButtonOf(const QToolBar& bar, const char* command)
{
  QAction* action = Commands().Find(command);
  return action ? qobject_cast<QToolButton*>(bar.widgetForAction(action)) : nullptr;
}

QString ScreenshotFolder()
{
  const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath("../../screenshots");
  QDir().mkpath(folder);
  return QDir::cleanPath(folder);
}

class WindowAndTexts : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_size = MainWindow().size();
    for (const char* name : kToolWindows)
      if (Dock(name) && Dock(name)->isVisible())
        m_shownBefore << name;
    m_path = NewFolder("window") + "/take.wav";
    ASSERT_TRUE(MakeToneFile(m_path, 2, "-b 16 -e signed-integer", 3.0));
    ASSERT_TRUE(OpenFiles({m_path}));
  }
  // The window as the scenario found it: its size and its tool windows.
  void TearDown() override
  {
    for (const char* name : kToolWindows)
      if (Dock(name) && Dock(name)->isVisible() && !m_shownBefore.contains(name))
        MainWindow().ToggleToolWindow(nullptr, name);
    MainWindow().EditArea()->FitMinimumToScreen(QGuiApplication::primaryScreen()->availableSize());
    ShowMainWindowAt(m_size);
    CloseAllDocuments();
  }

  QString m_path;
  QSize m_size;
  QStringList m_shownBefore;
};

} // namespace

TEST_F(WindowAndTexts, TheWindowWithAFileAndToolWindowsFitsASmallScreenAndKeepsItsControlsInView)
{
  ShowToolWindows();
  const QSize small(1280, 800);
  // The suite's display is larger: the edit area takes the minimum it has
  // on a screen of the small size, as on a window moved to such a screen.
  MainWindow().EditArea()->FitMinimumToScreen(small);
  SettleEvents();
  const QSize minimum = MainWindow().minimumSizeHint().expandedTo(MainWindow().minimumSize());
  EXPECT_LE(minimum.width(), small.width()) << "the window cannot be narrower than " << minimum.width();
  EXPECT_LE(minimum.height(), small.height()) << "the window cannot be lower than " << minimum.height();
  // The frame the window system adds must fit the screen too.
  const QSize frame = MainWindow().frameGeometry().size() - MainWindow().geometry().size();
  EXPECT_LE(minimum.width() + frame.width(), small.width());
  EXPECT_LE(minimum.height() + frame.height(), small.height());
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(minimum.width() + frame.width(), available.width());

  ShowMainWindowAt(small);
  ASSERT_EQ(MainWindow().size(), small);
  ShowRibbonTab(QStringLiteral("Edit"));
  for (const char* name : kToolWindows)
    EXPECT_TRUE(InView(Dock(name), name));

  TAbstractRibbon* ribbon = MainWindow().GetRibbon();
  ASSERT_TRUE(ribbon);
  EXPECT_TRUE(InView(ribbon, "the ribbon"));
  // The ribbon's tabs keep their whole titles first; beside five tool
  // windows the command bar has no room left for Undo and Redo, which its
  // extension then offers.
  const auto* extension =
      ribbon->QuickAccessBar()->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
  for (const char* command : {"ActUndo2", "ActRedo2"}) {
    QToolButton* button = ButtonOf(*ribbon->QuickAccessBar(), command);
    const bool folded =
        button && !button->isVisible() && extension && InView(extension, "the command bar's extension");
    EXPECT_TRUE(folded || InView(button, command)) << "in the command bar or its extension";
  }
  // Every shown panel of the ribbon, folded or not, is in the window.
  if (TRibbonSection* section = ribbon->CurrentSection()) {
    for (TRibbonPanel* panel : section->Panels()) {
      if (!panel->IsAllowedVisible())
        continue;
      QWidget* face = panel->IsFolded() ? static_cast<QWidget*>(panel->FoldButton()) : panel;
      EXPECT_TRUE(InView(face, panel->Title().toUtf8().constData()));
    }
  }

  // A folded panel drops its own controls down under its title.
  if (TRibbonSection* section = ribbon->CurrentSection()) {
    const QList<TRibbonPanel*> panels = section->Panels();
    const auto folded =
        std::find_if(panels.begin(), panels.end(), [](TRibbonPanel* p) { return p->IsFolded(); });
    ASSERT_NE(folded, panels.end())
        << "the Edit tab's panels do not all fit 1280 pixels beside the tool windows";
    QToolButton* fold = (*folded)->FoldButton();
    TWhenShown answer(
        "the folded panel's menu", [fold]() -> QWidget* { return fold->menu(); },
        [fold, panel = *folded](QWidget&) {
          EXPECT_TRUE(panel->isVisible()) << "the dropped-down menu shows the panel";
          fold->menu()->grab().save(ScreenshotFolder() + "/wiring-ribbon-folded-panel.png");
          fold->menu()->close();
        });
    fold->showMenu();
    EXPECT_TRUE(answer.Wait());
  }

  TWaveView* view = ActiveWaveView();
  ASSERT_TRUE(view);
  EXPECT_TRUE(InView(view->findChild<QStatusBar*>(), "the status bar"));
  for (QScrollBar* bar : view->findChildren<QScrollBar*>()) {
    if (bar->isVisible()) {
      EXPECT_TRUE(InView(bar, "a scroll bar of the view"));
    }
  }
  EXPECT_TRUE(InView(MainWindow().findChild<QLabel*>("m_timeDisplay"), "the transport's time display"));
  EXPECT_TRUE(MainWindow().grab().save(ScreenshotFolder() + "/wiring-main-window-1280x800.png"));

  // View All fits the file to the pane the user sees.
  ASSERT_TRUE(Commands().TriggerAction("ActZoomForOverview"));
  SettleEvents();
  EXPECT_TRUE(InView(ActiveWaveControl(), "the waveform"));

  // Larger, and maximised: the panels unfold again.
  const QSize large(1600, 1000);
  ShowMainWindowAt(large);
  EXPECT_EQ(MainWindow().size(), large);
  EXPECT_TRUE(MainWindow().grab().save(ScreenshotFolder() + "/wiring-main-window-1600x1000.png"));
  MainWindow().showMaximized();
  SettleEvents();
  EXPECT_TRUE(MainWindow().isMaximized() || MainWindow().size().width() >= large.width());
}

// Counts the paint events of every widget of the program.
class TPaintCounter : public QObject
{
public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

// A window that nobody touches repaints nothing: the ribbon once laid
// itself out again after every layout, which kept a core busy repainting
// every widget and made a save of ten minutes take half a minute.
TEST_F(WindowAndTexts, TheWindowAtRestPaintsNothing)
{
  for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
    ShowMainWindowAt(size);
    SettleEvents();
    TPaintCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    // What a busy machine leaves to paint once the events settled (a late
    // layout, a deferred repaint) is painted first: the rest begins with a
    // tenth of a second without a paint, or after two seconds, when a
    // window that never stops painting is measured all the same.
    for (int waited = 0; waited < 2000; waited += 100) {
      const int before = counter.paints;
      RunFor(100);
      if (counter.paints == before)
        break;
    }
    counter.paints = 0;
    // A stretch of rest is what is measured.
    RunFor(500);
    QCoreApplication::instance()->removeEventFilter(&counter);
    // A blinking caret or a clock may paint a few times; the loop painted
    // thousands of widgets in this time.
    EXPECT_LT(counter.paints, 20) << size.width() << "x" << size.height();
  }
}

TEST_F(WindowAndTexts, TextsReadAsWordsNotAsKeysOrDoubledSigns)
{
  // "Time && Pitch" is how a button writes "Time & Pitch".
  auto* ribbon = dynamic_cast<TRibbonControl*>(MainWindow().GetRibbon());
  ASSERT_TRUE(ribbon);
  ASSERT_TRUE(ribbon->ActivateSectionByKey(kKeyWaveProcess, true, true));
  SettleEvents();
  for (QLabel* label : ribbon->findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains("&&")) << label->text().toStdString();

  // Each format once in the format list.
  TAudioFileFormatConfig preset;
  TAudioFileFormatSelection selection(&preset, false);
  TAudioFileFormatDialog dialog(&MainWindow(), selection, nullptr, TAudioFileFormatDialog::kNoMatchSource,
                                {});
  auto* types = dialog.findChild<QComboBox*>("m_fileTypeBox");
  ASSERT_TRUE(types);
  bool ogg = false;
  for (int i = 0; i < types->count(); ++i) {
    const QStringList words = types->itemText(i).split(' ');
    const int half = words.size() / 2;
    EXPECT_FALSE(words.size() % 2 == 0 && words.mid(0, half) == words.mid(half))
        << types->itemText(i).toStdString();
    ogg |= types->itemText(i) == "Ogg Vorbis";
  }
  EXPECT_TRUE(ogg);

  // The numbered shortcut commands have titles with their numbers.
  std::unique_ptr<TActionRegistry> shortcuts(CreatePureShortcutsRegistry());
  int titled = 0;
  for (const TNumShortcutFamily& family : NumShortcutFamilies())
    for (int n = 1; n <= family.count; ++n) {
      TAction* action = shortcuts->Find(CreateArgumentedKeyName(family.command, QString::number(n)));
      ASSERT_TRUE(action);
      titled += action->text().contains("#" + QString::number(n)) && !action->text().contains("%1");
    }
  EXPECT_EQ(titled, 498);
  EXPECT_EQ(shortcuts->Find("ActNumShortcutFileTab>7")->text(), "Activate File Tab #7");

  // The Open File menu offers the files copied in the file manager.
  QMenu* openFile = MainWindow().OpenFileMenu();
  emit openFile->aboutToShow();
  QStringList entries;
  for (QAction* action : openFile->actions())
    entries << action->text();
  EXPECT_TRUE(entries.contains("Open Files from Clipboard")) << entries.join(", ").toStdString();

  // Help > Copyrights shows its text (the program has no page of the maker's to open).
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kInfo, "components of other parties");
    ASSERT_TRUE(Commands().TriggerAction("ActCopyrights"));
    EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join(" | ").toStdString();
  }

  // Every tool window a user opens beside a file is the window itself, no
  // stand-in that says it is not available.
  ShowToolWindows();
  for (const char* name : kToolWindows) {
    QDockWidget* dock = Dock(name);
    ASSERT_TRUE(dock) << name;
    EXPECT_FALSE(dock->findChild<QLabel*>("NotAvailableNotice")) << name;
  }
  for (QLabel* label : MainWindow().findChildren<QLabel*>())
    EXPECT_FALSE(label->isVisible() && label->text().endsWith("Window")) << label->text().toStdString();
}

namespace {

// The shared libraries that the loader gives the file, as ldd lists them
// (the kernel's own page left out); empty when the file is not a program
// or a library.
QStringList LinkedLibraries(const QString& file)
{
  QProcess ldd;
  ldd.start("ldd", {file});
  if (!ldd.waitForFinished(20000) || ldd.exitCode() != 0)
    return {};
  QStringList libraries;
  for (const QByteArray& line : ldd.readAllStandardOutput().split('\n')) {
    const QString entry = QString::fromLocal8Bit(line).trimmed().section(' ', 0, 0);
    if (!entry.isEmpty() && !entry.startsWith("linux-vdso"))
      libraries << QFileInfo(entry).fileName();
  }
  return libraries;
}

} // namespace

// Help > Copyrights names every library that the built program and the
// modules it loads (codecs, the audio I/O bundle, its built-in plug-ins)
// link, with its licence: a library that comes in with a new dependency
// fails here until the text names it.
TEST_F(WindowAndTexts, HelpCopyrightsNamesEveryLibraryTheProgramLinks)
{
  const QString bin = TTestEnvironment::ExecutableFolder();
  const QString program = bin + "/sonmira";
  ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
  QStringList files{program};
  for (const QString& folder : {bin + "/../lib/sonmira", bin + "/../libexec/sonmira"})
    for (QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories); walk.hasNext();)
      files << walk.next();
  QString shown;
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kInfo, "components of other parties");
    ASSERT_TRUE(Commands().TriggerAction("ActCopyrights"));
    ASSERT_EQ(messages->Shown().size(), 1);
    shown = messages->Shown().first();
  }
  const QStringList programLibraries = LinkedLibraries(program);
  ASSERT_FALSE(programLibraries.isEmpty());
  for (const char* gpl : {"librubberband", "libfftw3f"})
    EXPECT_TRUE(std::any_of(programLibraries.begin(), programLibraries.end(),
                            [&](const QString& library) { return library.startsWith(gpl); }))
        << gpl << " is no longer linked: " << programLibraries.join(' ').toStdString();
  QStringList unnamed;
  for (const QString& file : files)
    for (const QString& library : LinkedLibraries(file)) {
      const QString component = CopyrightsComponentOf(library);
      if (component.isEmpty() || !shown.contains(component + " \u2013 "))
        unnamed << library + " (" + QFileInfo(file).fileName() + ")";
    }
  unnamed.removeDuplicates();
  EXPECT_TRUE(unnamed.isEmpty()) << "not named by Help > Copyrights: " << unnamed.join(", ").toStdString();
  EXPECT_TRUE(
      shown.contains("Rubber Band Library \u2013 Particular Programs Ltd. (Chris Cannam) (GNU General "
                     "Public License, version 2 or later)"))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains("FFTW \u2013")) << shown.toStdString();
}

// FFmpeg's libraries bring about a hundred of their own (video codecs,
// network, font and picture libraries) that took about as long to load as
// the rest of the start: the AAC codec loads them when it is first used.
// FFmpeg and libcurl, with the libraries they bring, are loaded when a file
// or a transfer first needs them, and libburn and libisofs (with libjte and
// libacl) when the disc kit first starts.
TEST_F(WindowAndTexts, TheProgramStartsWithoutLoadingFfmpegOrCurl)
{
  const QStringList libraries = LinkedLibraries(TTestEnvironment::ExecutableFolder() + "/sonmira");
  ASSERT_FALSE(libraries.isEmpty());
  for (const QString& library : libraries)
    for (const char* loadedLater : {"libav", "libsw", "libcurl", "libburn", "libisofs", "libjte"})
      EXPECT_FALSE(library.startsWith(loadedLater)) << library.toStdString();
}

TEST_F(WindowAndTexts, TabsOfFilesWithTheSameNameAreToldApartAndTheFirstIsNotCovered)
{
  const QString other = NewFolder("other") + "/take.wav";
  ASSERT_TRUE(MakeToneFile(other, 1, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({other}));
  SettleEvents();
  QStringList tabs;
  TFileTabGroup* group = nullptr;
  for (TFileTabGroup* candidate : MainWindow().EditArea()->findChildren<TFileTabGroup*>())
    if (candidate->isVisible() && candidate->count() == 2)
      group = candidate;
  ASSERT_TRUE(group);
  for (int i = 0; i < group->count(); ++i)
    tabs << group->TabBar()->tabText(i);
  EXPECT_EQ(tabs.size(), 2);
  EXPECT_NE(tabs.value(0), tabs.value(1)) << "both tabs read " << tabs.value(0).toStdString();
  EXPECT_EQ(tabs.value(0), "take.wav (window)");
  EXPECT_EQ(tabs.value(1), "take.wav (other)");

  const QRect first = group->TabBar()->tabRect(0).translated(group->TabBar()->mapTo(group, QPoint(0, 0)));
  QToolButton* precedence = group->CenterButton();
  EXPECT_FALSE(precedence->isVisible() && precedence->geometry().intersects(first))
      << "the precedence button covers the first tab";
}

TEST_F(WindowAndTexts, TheImportPageShowsThePathOfTheFolderItLists)
{
  const QString folder = QFileInfo(m_path).absolutePath();
  MainWindow().OpenBackstagePage(kBackstageOpen, kSubPageWave);
  TFileBrowser* browser = TFileBrowser::Instance();
  browser->ShowFolder(folder);
  SettleEvents();
  MainWindow().OpenBackstagePage(kBackstageImport, kSubPageNone);
  SettleEvents();
  const auto listed = [browser] {
    const QModelIndex root = browser->SortFilterProxy()->mapToSource(browser->FileView()->rootIndex());
    return QDir::cleanPath(browser->FileSystemModel()->filePath(root));
  };
  ASSERT_TRUE(RunUntil([&] { return !listed().isEmpty(); }, 10));
  EXPECT_EQ(QDir::cleanPath(browser->LookInCombo()->currentText()), listed())
      << "the path above the list names another folder than the one listed";
  EXPECT_TRUE(MainWindow().grab().save(ScreenshotFolder() + "/wiring-backstage-import.png"));
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  ASSERT_TRUE(view);
  view->_Hide();
  SettleEvents();
}

// The browser lists a folder of Wave files of each layout and sample
// format with their audio facts, and the folder's cache file, as the next
// start reads it, gives the same facts.
TEST_F(WindowAndTexts, TheFileBrowserListsTheAudioFactsOfEachKindOfWaveFile)
{
  const QString folder = NewFolder("listing");
  QStringList paths;
  for (const TFileKind& kind : kFileKinds) {
    paths << folder + "/" + QString::fromLatin1(kind.name).replace(' ', '_') + ".wav";
    ASSERT_TRUE(MakeToneFile(paths.last(), kind.channels, kind.encoding, 2.0, 48000));
  }
  const QStringList kBits = {"16", "32 F", "24"};
  MainWindow().OpenBackstagePage(kBackstageOpen, kSubPageWave);
  TFileBrowser* browser = TFileBrowser::Instance();
  browser->ShowFolder(folder);
  TFileSystemModel* model = browser->FileSystemModel();
  const auto text = [model](const QString& path, int column) {
    return model->data(model->index(path, column)).toString();
  };
  ASSERT_TRUE(RunUntil(
      [&] {
        return std::all_of(paths.begin(), paths.end(),
                           [&](const QString& path) { return !text(path, kColumnSampleRate).isEmpty(); });
      },
      10));
  SaveFileInfoCaches(true);
  TFileInfoCache nextStart;
  for (int i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(kFileKinds[i].name);
    EXPECT_EQ(text(paths[i], kColumnSampleRate), "48000");
    EXPECT_EQ(text(paths[i], kColumnChannels), QString::number(kFileKinds[i].channels));
    EXPECT_EQ(text(paths[i], kColumnBits), kBits[i]);
    EXPECT_EQ(text(paths[i], kColumnLength), AudioLengthText(96000, 48000));
    const TFileInfoRecord cached = nextStart.GetFileAudioInfo(QFileInfo(paths[i]));
    EXPECT_EQ(cached.SampleRate(), 48000);
    EXPECT_EQ(cached.Channels(), kFileKinds[i].channels);
    EXPECT_EQ(cached.Frames(), 96000);
    EXPECT_EQ(cached.Type(), "wav");
  }
  EXPECT_TRUE(MainWindow().grab().save(ScreenshotFolder() + "/wiring-browser-audio-columns.png"));
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
  ASSERT_TRUE(view);
  view->_Hide();
  SettleEvents();
}

TEST_F(WindowAndTexts, PicturesAreThereAndTheTimeDisplayReads)
{
  for (const char* name : {"master_section_off 12", "master_section_off_red 12"})
    EXPECT_EQ(Pixmap(name).size(), QSize(12, 12)) << name;
  // The preset cabinet of the format boxes, the fold button of plug-in
  // windows and the file-type precedence of an empty file tab group.
  for (const char* name : {"cabinet 16", "all 16", "window 16"})
    EXPECT_EQ(Pixmap(name).size(), QSize(16, 16)) << name;
  for (const char* name :
       {"all 32", "check_boxes 32", "wave_ribbon 32", "montage_ribbon 32", "podcast_ribbon 32"})
    EXPECT_EQ(Pixmap(name).size(), QSize(32, 32)) << name;

  auto* display = MainWindow().findChild<QLabel*>("m_timeDisplay");
  ASSERT_TRUE(display);
  const QImage face = display->grab().toImage();
  // The text is centred: the left end of the face is background.
  const QColor background = face.pixelColor(4, face.height() / 2);
  const QColor text = display->palette().color(QPalette::WindowText);
  EXPECT_GE(ColourContrast(text, background), 4.5)
      << text.name().toStdString() << " on " << background.name().toStdString();

  ShowToolWindows();
  // The file browser of the tool window just shown.
  QDockWidget* files = Dock("FileBrowserWindow");
  TFileBrowser* browser = files ? files->findChild<TFileBrowser*>() : nullptr;
  ASSERT_TRUE(browser);
  for (QToolButton* button : browser->findChildren<QToolButton*>()) {
    if (!button->isVisible() || button->width() < 8)
      continue;
    const bool picture = !button->icon().isNull() && button->toolButtonStyle() != Qt::ToolButtonTextOnly;
    const bool words = !button->text().isEmpty() && button->toolButtonStyle() != Qt::ToolButtonIconOnly;
    EXPECT_TRUE(picture || words) << button->toolTip().toStdString() << " shows an empty face";
  }
}
