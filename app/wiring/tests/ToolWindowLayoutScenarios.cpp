// Tool windows docked beside the edit area on small screens: whatever they
// ask for, the edit area keeps its ribbon, its document tabs, the wave view
// and the transport bar in view, and the docks get what is left. Beside
// them, and without them, every page of the backstage (and every dialog of
// its Preferences page) is shown whole, none of its widgets cut off.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/TBackstagePage.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TTabGroup.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/transport/TAbstractTransportBar.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>

using namespace TRunningProgram;

namespace {

struct TLayoutCase
{
  const char* name;
  QSize screen;
  std::vector<const char*> commands; // of the tool windows opened, in order
};

void PrintTo(const TLayoutCase& c, std::ostream* out)
{
  *out << c.name;
}

const TLayoutCase kLayoutCases[] = {
    {"markers_at_1280x800", {1280, 800}, {"ActShowMarkerControl"}},
    {"sample_attributes_at_1280x800", {1280, 800}, {"ActShowSampleAttributes"}},
    {"both_at_1280x800", {1280, 800}, {"ActShowMarkerControl", "ActShowSampleAttributes"}},
    {"markers_at_1024x768", {1024, 768}, {"ActShowMarkerControl"}},
    {"both_at_1024x768", {1024, 768}, {"ActShowMarkerControl", "ActShowSampleAttributes"}},
};

// The backstage is shown without tool windows too.
const TLayoutCase kBackstageLayoutCases[] = {
    {"alone_at_1280x800", {1280, 800}, {}},
    {"beside_markers_at_1280x800", {1280, 800}, {"ActShowMarkerControl"}},
    {"beside_sample_attributes_at_1280x800", {1280, 800}, {"ActShowSampleAttributes"}},
    {"alone_at_1024x768", {1024, 768}, {}},
    {"beside_markers_at_1024x768", {1024, 768}, {"ActShowMarkerControl"}},
    {"beside_both_at_1024x768", {1024, 768}, {"ActShowMarkerControl", "ActShowSampleAttributes"}},
};

const char* const kToolWindows[] = {"MarkersWindow", "SampleAttributesWindow"};

QRect InWindow(const QWidget* widget)
{
  return QRect(widget->mapTo(&MainWindow(), QPoint(0, 0)), widget->size());
}

QString Describe(const QWidget* widget)
{
  const QRect r = InWindow(widget);
  return QString("%1 \"%2\" at %3,%4 %5x%6%7")
      .arg(widget->metaObject()->className())
      .arg(widget->objectName())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .arg(widget->isVisible() ? "" : " (hidden)");
}

// The widget is shown, has at least the size, and lies inside the main window.
::testing::AssertionResult InView(const QWidget* widget, QSize least)
{
  if (!widget)
    return ::testing::AssertionFailure() << "missing";
  if (!widget->isVisible() || widget->width() < least.width() || widget->height() < least.height() ||
      !MainWindow().rect().contains(InWindow(widget)))
    return ::testing::AssertionFailure() << Describe(widget).toStdString() << " in a window of "
                                         << MainWindow().width() << "x" << MainWindow().height();
  return ::testing::AssertionSuccess();
}

const struct
{
  int type;
  const char* name;
} kPages[] = {
    {kBackstageInfo, "info"},     {kBackstageNew, "new"},        {kBackstageOpen, "open"},
    {kBackstageImport, "import"}, {kBackstageSaveAs, "save-as"}, {kBackstageSaveAll, "save-all"},
    {kBackstageExport, "export"}, {kBackstageTools, "tools"},    {kBackstagePreferences, "preferences"},
};

const int kPreferenceEntries[] = {
    kSubPageGeneralPreferences, kSubPageAudioConnections, kSubPageShortcuts, kSubPagePlugIns,
    kSubPageRemoteDevices,      kSubPageFolders,          kSubPageVariables, kSubPageWavePreferences,
    kSubPageMontagePreferences};

// The scroll area whose viewport the widget is; null for any other widget.
const QAbstractScrollArea* ScrollAreaOfViewport(const QWidget* widget)
{
  const auto* area =
      widget->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(widget->parentWidget()) : nullptr;
  return area && area->viewport() == widget ? area : nullptr;
}

// Every widget shown on the page lies inside the main window and inside
// each widget around it; only a scroll area may hide a part of what it
// holds, and only in a direction it scrolls in. With `fitsTheWidth` the
// page itself fits the window's width: no scrolling sideways.
::testing::AssertionResult ShownWhole(const QWidget* page, bool fitsTheWidth)
{
  if (!page || !page->isVisible())
    return ::testing::AssertionFailure() << "the page is not shown";
  QStringList cut;
  QList<const QWidget*> widgets{page};
  for (const QWidget* child : page->findChildren<QWidget*>())
    widgets << child;
  // The scroll area the page lies in: inside the window too, and never
  // scrolling sideways.
  for (const QWidget* around = page->parentWidget(); around; around = around->parentWidget())
    if (const QAbstractScrollArea* area = ScrollAreaOfViewport(around)) {
      widgets << area;
      if (fitsTheWidth && area->horizontalScrollBar()->isVisible())
        cut << "the page scrolls sideways";
      break;
    }
  for (const QWidget* widget : widgets) {
    if (!widget->isVisible() || widget->isWindow() || widget->size().isEmpty())
      continue;
    const QRect rect = InWindow(widget);
    bool inside = true;
    bool scrolled = false;
    const QWidget* around = widget->parentWidget();
    for (; inside && !scrolled && around; around = around->parentWidget()) {
      const QRect room = InWindow(around);
      if (const QAbstractScrollArea* area = ScrollAreaOfViewport(around)) {
        scrolled = true;
        const bool wider = rect.left() < room.left() || rect.right() > room.right();
        const bool taller = rect.top() < room.top() || rect.bottom() > room.bottom();
        inside = (!wider || area->horizontalScrollBar()->isVisible()) &&
                 (!taller || area->verticalScrollBar()->isVisible());
      } else {
        inside = room.contains(rect);
      }
      if (around == &MainWindow() || !inside)
        break;
    }
    if (!inside)
      cut << Describe(widget) + " by " + (around ? Describe(around) : QString("the window"));
  }
  if (!cut.isEmpty())
    return ::testing::AssertionFailure() << "cut off in a window of " << MainWindow().width() << "x"
                                         << MainWindow().height() << ": " << cut.join("; ").toStdString();
  return ::testing::AssertionSuccess();
}

void KeepPicture(const QString& name)
{
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"))
      << name.toStdString();
}

class ToolWindowLayout : public ::testing::TestWithParam<TLayoutCase>
{
protected:
  void SetUp() override
  {
    m_size = MainWindow().size();
    for (const char* name : kToolWindows)
      ASSERT_FALSE(Shown(name)) << name << " is open before the scenario";
  }
  void TearDown() override
  {
    MainWindow().OwnBackstage().Hide();
    for (const char* name : kToolWindows)
      if (Shown(name))
        MainWindow().ToggleToolWindow(nullptr, name);
    CloseAllDocuments();
    // The edit area follows the real screen again.
    if (QScreen* screen = MainWindow().screen())
      MainWindow().EditArea()->FitMinimumToScreen(screen->availableSize());
    ShowMainWindowAt(m_size);
  }
  // A file open in a window that fills a screen of the case's size, as the
  // program sizes itself on such a screen, beside the case's tool windows.
  static void OpenAFileBesideTheToolWindows(const TLayoutCase& c)
  {
    const QString path = NewFolder("tool-window-layout") + "/tones.wav";
    ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 3.0, 48000));
    ASSERT_TRUE(OpenFiles({path}));
    MainWindow().EditArea()->FitMinimumToScreen(c.screen);
    ShowMainWindowAt(c.screen);
    for (const char* key : c.commands) {
      QAction* command = Command(key);
      ASSERT_TRUE(command);
      command->trigger();
      SettleEvents();
    }
  }
  static bool Shown(const char* name)
  {
    QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf(name);
    return dock && dock->isVisible();
  }

  QSize m_size;
};

class BackstageLayout : public ToolWindowLayout
{
};

} // namespace

TEST_P(ToolWindowLayout, TheEditAreaStaysInViewBesideTheToolWindows)
{
  const TLayoutCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenAFileBesideTheToolWindows(c));
  TEditArea& area = *MainWindow().EditArea();
  for (const char* name : kToolWindows)
    if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf(name); dock && dock->isVisible()) {
      EXPECT_TRUE(InView(dock, {100, 100})) << name;
    }
  EXPECT_EQ(MainWindow().size(), c.screen) << "the window grew past the screen";
  EXPECT_TRUE(InView(&area, {500, 400}));
  QTabBar* tabs = nullptr;
  for (QWidget* w = ActiveWaveView(); w && !tabs; w = w->parentWidget())
    if (auto* group = qobject_cast<TTabGroup*>(w))
      tabs = group->TabBar();
  EXPECT_TRUE(InView(tabs, {200, 10})) << "the document tabs";
  EXPECT_TRUE(InView(ActiveWaveView(), {400, 200})) << "the wave view";
  EXPECT_TRUE(InView(ActiveWaveControl(), {400, 100})) << "the waveform";
  EXPECT_TRUE(InView(area.TransportBar(), {400, 20})) << "the transport bar";
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolWindowLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<TLayoutCase>& info) { return info.param.name; });

TEST_P(BackstageLayout, EveryPageIsShownWhole)
{
  const TLayoutCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenAFileBesideTheToolWindows(c));
  // From 1280 pixels on every page fits beside the page list; on a smaller
  // screen the widest ones scroll sideways.
  const bool fitsTheWidth = c.screen.width() >= 1280;
  TMainWindowBackstage& backstage = MainWindow().OwnBackstage();
  for (const auto& page : kPages) {
    SCOPED_TRACE(page.name);
    backstage.OpenPage(page.type, kSubPageNone);
    TSonmiraBackstageView* view = backstage.View();
    ASSERT_TRUE(view);
    ASSERT_TRUE(RunUntil([&] { return view->isVisible() && view->CurrentPage() == view->Page(page.type); }));
    // A page lays itself out over several passes of the event loop, more of
    // them on a slow or busy machine.
    EXPECT_TRUE(RunUntil([&] { return bool(ShownWhole(view->CurrentPage(), fitsTheWidth)); }, 5));
    EXPECT_EQ(MainWindow().size(), c.screen) << "the window grew past the screen";
    EXPECT_TRUE(ShownWhole(view->CurrentPage(), fitsTheWidth));
    KeepPicture(QString("wiring-backstage-%1-%2").arg(page.name, c.name));
  }
  auto* preferences = static_cast<TBackstageOptionsPage*>(backstage.View()->Page(kBackstagePreferences));
  for (const int entry : kPreferenceEntries) {
    SCOPED_TRACE(entry);
    backstage.OpenPage(kBackstagePreferences, entry);
    ASSERT_TRUE(RunUntil([&] { return preferences->Adapter() || !preferences->NotYetText().isEmpty(); }));
    EXPECT_TRUE(RunUntil([&] { return bool(ShownWhole(preferences, fitsTheWidth)); }, 5));
    EXPECT_TRUE(ShownWhole(preferences, fitsTheWidth));
    if (entry == kSubPageGeneralPreferences)
      KeepPicture(QString("wiring-backstage-preferences-global-%1").arg(c.name));
  }
  backstage.Hide();
}

INSTANTIATE_TEST_SUITE_P(Screens, BackstageLayout, ::testing::ValuesIn(kBackstageLayoutCases),
                         [](const ::testing::TestParamInfo<TLayoutCase>& info) { return info.param.name; });
