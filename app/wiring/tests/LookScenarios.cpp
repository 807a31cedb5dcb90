// What the user sees stays where it was and is shown whole: the ribbon keeps
// its height from tab to tab, the empty edit area and the backstage show
// what they offer, titles are not cut. Each case keeps a picture in
// build/screenshots/ for a person to look at.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TRibbonMainButton.h"
#include "gui/appkit/TRibbonSection.h"
#include "gui/appkit/TitleFit.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QRegion>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>
#include <QtTest/QTest>

#include <cstdlib>

using namespace TRunningProgram;

namespace {

QString Pictures()
{
  // QStringLiteral needs a literal, so the folder is fixed when the suite is built. mkpath also
  // succeeds when the folder is there already.
  const QString folder = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  return folder;
}

// Pending events are settled first so that the grab shows the finished layout. A picture that
// cannot be saved fails the test, but the scenario goes on.
void Picture(QWidget& widget, const QString& name)
{
  SettleEvents();
  EXPECT_TRUE(widget.grab().save(Pictures() + "/" + name + ".png")) << name.toStdString();
}

// Null without a ribbon or without a tab bar of that object name, so a caller must check it before
// use.
QTabBar* RibbonTabs()
{
  TAbstractRibbon* ribbon = MainWindow().GetRibbon();
  return ribbon ? ribbon->findChild<QTabBar*>(QStringLiteral("RibbonTabs")) : nullptr;
}

const char* const kDockedWindows[] = {"MasterSectionWindow", "LevelMeterWindow", "SpectroscopeWindow",
                                      "OscilloscopeWindow"};

QDockWidget* Dock(const char* name)
{
  return MainWindow().DockSite()->DockWidgetOf(name);
}

void ShowToolWindows(bool shown)
{
  // The command only toggles, so a window already in the wanted state must be left alone or it
  // would flip to the opposite one. A name without a dock widget counts as hidden: it is toggled
  // when showing and skipped when hiding.
  for (const char* name : kDockedWindows)
    if ((Dock(name) && Dock(name)->isVisible()) != shown)
      MainWindow().ToggleToolWindow(nullptr, name);
  SettleEvents();
}

} // namespace

TEST(Looks, TheRibbonKeepsItsHeightAndTheWaveformItsPlaceFromTabToTab)
{
  const QString path = NewFolder("looks-ribbon") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
  ASSERT_TRUE(OpenFiles({path}));
  TAbstractRibbon* ribbon = MainWindow().GetRibbon();
  QTabBar* tabs = RibbonTabs();
  ASSERT_TRUE(ribbon && tabs);
  // Kept as a title, which is what ShowRibbonTab takes, so that the tab chosen before can be
  // brought back at the end.
  const QString before = tabs->tabText(tabs->currentIndex());
  // Alone, and with the master section and the meters docked beside the file.
  for (const bool docked : {false, true}) {
    if (docked)
      ShowToolWindows(true);
    for (const QSize size : {QSize(1600, 1000), QSize(1280, 800)}) {
      SCOPED_TRACE(testing::Message() << (docked ? "docked " : "alone ") << size.width());
      ShowMainWindowAt(size);
      // Negative means nothing measured yet. The first enabled tab sets both references, and they
      // start afresh for each size and docking state, because only a change from tab to tab counts
      // as a failure.
      int height = -1;
      int waveformTop = -1;
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i))
          continue;
        const QString title = tabs->tabText(i);
        SCOPED_TRACE(title.toStdString());
        ShowRibbonTab(title);
        SettleEvents();
        QWidget* control = ActiveWaveControl();
        ASSERT_TRUE(control);
        // Measured in the main window's coordinates, so the window's own place on the screen does
        // not matter.
        const int top = control->mapTo(&MainWindow(), QPoint(0, 0)).y();
        if (height < 0) {
          height = ribbon->height();
          waveformTop = top;
        }
        EXPECT_EQ(ribbon->height(), height);
        EXPECT_EQ(top, waveformTop) << "the waveform stays where it was";
        // The Process tab at 1280 px with the docks shown is kept as
        // looks-ribbon-process-1280-docked.png.
        Picture(MainWindow(), QString("looks-ribbon-%1-%2-%3")
                                  .arg(title.toLower())
                                  .arg(size.width())
                                  .arg(docked ? "docked" : "alone"));
      }
    }
  }
  // The docks and the ribbon tab outlive the closed document, so they are put back for the
  // scenarios that follow in the same program.
  ShowToolWindows(false);
  ShowRibbonTab(before);
  CloseAllDocuments();
}

// Also after the last file closed: its closing takes the centre button back.
TEST(Looks, TheEmptyEditAreaShowsWhatItsCentreButtonChooses)
{
  const QString path = NewFolder("looks-empty") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({path}));
  CloseAllDocuments();
  ShowMainWindowAt({1280, 800});
  SettleEvents();
  // Without this flag the loop would pass having checked nothing if no visible empty group were
  // found.
  bool empty = false;
  for (TFileTabGroup* group : MainWindow().EditArea()->findChildren<TFileTabGroup*>()) {
    if (group->count() != 0 || !group->isVisible())
      continue;
    empty = true;
    EXPECT_TRUE(group->CenterButton()->isVisible()) << "the empty group hides its centre button";
    EXPECT_FALSE(group->CenterButton()->icon().isNull())
        << "a picture of the file types, not the arrow alone";
  }
  EXPECT_TRUE(empty) << "no empty file tab group";
  Picture(MainWindow(), "looks-empty-edit-area");
}

// Opening the transport bar's extension leaves its playback buttons where
// they are while the bar has room on their left, and widens no window: on
// a 1280 px screen the bar keeps inside the window.
TEST(Looks, TheTransportsPlaybackButtonsStayInPlaceWhenItsExtensionOpens)
{
  for (const QSize screen : {QSize(1600, 1000), QSize(1280, 800)}) {
    ShowMainWindowAt(screen);
    TTransportBar* bar = MainWindow().findChild<TTransportBar*>();
    ASSERT_TRUE(bar && bar->isVisible());
    Ui_TransportBar& form = *bar->Form();
    // An extension left open would make the click below close it, and the position taken as the
    // reference would be that of the open bar.
    if (form.m_extendButton->isChecked()) {
      form.m_extendButton->click();
      SettleEvents();
    }
    // Measured anew at each call and relative to the bar, so a shift of the form inside the bar
    // shows as well as a shift of the button inside the form.
    const auto playAt = [&] { return form.m_playButton->mapTo(bar, QPoint()).x(); };
    const int before = playAt(), formBefore = form.width();
    form.m_extendButton->click();
    SettleEvents();
    ASSERT_TRUE(form.m_firstExtensionGroup->isVisible()) << "the extension did not open";
    Picture(MainWindow(), QString("looks-transport-extension-%1").arg(screen.width()));
    // An opened extension that raised the window's minimum width would push the frame past the
    // size asked for.
    EXPECT_LE(MainWindow().frameGeometry().width(), screen.width());
    EXPECT_GE(form.geometry().left(), 0);
    EXPECT_LE(form.geometry().right(), bar->width());
    // The buttons stay, unless the extension took all the room on their
    // left and the bar's content begins at its left end.
    if (form.geometry().left() > 1)
      EXPECT_EQ(playAt(), before) << "at " << screen.width() << " px; the form grew from " << formBefore
                                  << " to " << form.width() << " px, its extension is "
                                  << form.ExtensionWidth();
    // Holds even where the form has reached the bar's left end and the buttons may shift: with an
    // extension 300 px wide, they must move less than 150 px.
    EXPECT_LT(std::abs(playAt() - before), form.ExtensionWidth() / 2) << "at " << screen.width() << " px";
    form.m_extendButton->click();
    SettleEvents();
    EXPECT_EQ(playAt(), before) << "closed again at " << screen.width() << " px";
  }
  ShowMainWindowAt({1600, 1000});
}

TEST(Looks, DialogsAreWideEnoughForTheirWholeTitle)
{
  const QString path = NewFolder("looks-titles") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
  ASSERT_TRUE(OpenFiles({path}));
  ShowMainWindowAt({1600, 1000});
  // Process > Gain, Process > Sample Rate and File > Audio Properties.
  for (const char* key : {"ActGain", "ActConvertSampleRate", "ActEditWaveProperties"}) {
    SCOPED_TRACE(key);
    // Finds whichever dialog is visible rather than a named one, so it serves all three commands.
    // It is used twice: to catch the dialog, and later to see that none is left before the next
    // command runs.
    const auto shownDialog = []() -> QWidget* {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QDialog*>(top))
          return top;
      return nullptr;
    };
    // Set up before the trigger, since a dialog that runs its own event loop keeps trigger() from
    // returning until something closes it.
    TWhenShown answer("the command's dialog", shownDialog, [key](QWidget& top) {
      // Its title is measured once the window system has mapped it.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&top, 20000));
      EXPECT_GE(top.width(), TitleBarWidth(top)) << qPrintable(top.windowTitle());
      // With the window system's frame and title, where it has one.
      QGuiApplication::primaryScreen()->grabWindow(0).save(Pictures() + "/looks-title-" + key + ".png");
      top.close();
    });
    Command(key)->trigger();
    EXPECT_TRUE(answer.Wait()) << "the command opened no dialog";
    EXPECT_TRUE(RunUntil([&] { return shownDialog() == nullptr; })) << "the dialog closes";
  }
  CloseAllDocuments();
}

TEST(Looks, TheBackstageCoversTheDockedToolWindowsAndLeavesTheRibbonsTabRowInSight)
{
  const QString path = NewFolder("looks-backstage") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
  ASSERT_TRUE(OpenFiles({path}));
  ShowToolWindows(true);
  ShowMainWindowAt({1280, 800});
  MainWindow().OpenBackstagePage(kBackstageInfo, 0);
  SettleEvents();
  TSonmiraBackstageView* view = MainWindow().OwnBackstage().View();
  ASSERT_TRUE(view && view->isVisible());
  // True where the backstage covers the given point of the widget. The point goes through the main
  // window, the common ancestor that mapTo and mapFrom need. An empty mask means the view is not
  // cut out anywhere, so its whole rectangle counts; otherwise a point in a cut-out part is not
  // covered.
  const auto shows = [view](QWidget* widget, QPoint at) {
    const QPoint point = view->mapFrom(&MainWindow(), widget->mapTo(&MainWindow(), at));
    return view->rect().contains(point) && (view->mask().isEmpty() || view->mask().contains(point));
  };
  QDockWidget* master = Dock("MasterSectionWindow");
  ASSERT_TRUE(master && master->isVisible());
  EXPECT_TRUE(shows(master, QPoint(8, 4))) << "the docked master section's title is covered";
  TRibbonMainButton* button = MainWindow().GetRibbon()->MainButton();
  ASSERT_TRUE(button);
  EXPECT_FALSE(shows(button, button->rect().center())) << "the main button stays in sight to go back";
  // One page is marked in the list: the one shown.
  int marked = 0;
  // Each checked action adds one, so both no marked page and two marked pages fail the comparison
  // with 1.
  for (TBackstagePage* page : view->Pages())
    marked += view->PageAction(page)->isChecked();
  EXPECT_EQ(marked, 1);
  Picture(MainWindow(), "looks-backstage-info-docked");
  view->_Hide();
  ShowToolWindows(false);
  CloseAllDocuments();
}

TEST(Looks, TheLoopMenuShowsItsEntries)
{
  const QString path = NewFolder("looks-loop") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
  ASSERT_TRUE(OpenFiles({path}));
  ShowMainWindowAt({1280, 800});
  QToolButton* loop = nullptr;
  // Recognised by its menu's title; the null check must come first, as many buttons may have no
  // menu. If several match, the last one is taken.
  for (QToolButton* button : MainWindow().findChildren<QToolButton*>())
    if (button->isVisible() && button->menu() && button->menu()->title() == "Loop Mode")
      loop = button;
  ASSERT_TRUE(loop);
  QMenu* menu = loop->menu();
  // Must be waiting before showMenu(), which returns only once the menu has closed; the closing is
  // done in here, after the picture is taken.
  TWhenShown answer(
      "the loop mode menu", [menu]() -> QWidget* { return menu; },
      [menu](QWidget&) {
        EXPECT_TRUE(menu->grab().save(Pictures() + "/looks-loop-menu.png"));
        menu->close();
      });
  loop->showMenu();
  EXPECT_TRUE(answer.Wait());
  CloseAllDocuments();
}
