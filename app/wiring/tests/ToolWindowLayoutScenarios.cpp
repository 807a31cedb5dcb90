// Tool windows docked beside the edit area on small screens: whatever they
// ask for, the edit area keeps its ribbon, its document tabs, the wave view
// and the transport bar in view, and the docks get what is left.
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/TDockSite.h"
#include "framework/appkit/TTabGroup.h"
#include "gui/transport/TAbstractTransportBar.h"
#include "gui/waveview/TWaveView.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <QScreen>
#include <QTabBar>

using namespace TRunningProgram;

namespace {

struct TLayoutCase
{
  const char* name;
  QSize screen;
  std::vector<const char*> commands; // of the tool windows opened, in order
};

const TLayoutCase kLayoutCases[] = {
    {"markers_at_1280x800", {1280, 800}, {"ActShowMarkerControl"}},
    {"sample_attributes_at_1280x800", {1280, 800}, {"ActShowSampleAttributes"}},
    {"both_at_1280x800", {1280, 800}, {"ActShowMarkerControl", "ActShowSampleAttributes"}},
    {"markers_at_1024x768", {1024, 768}, {"ActShowMarkerControl"}},
    {"both_at_1024x768", {1024, 768}, {"ActShowMarkerControl", "ActShowSampleAttributes"}},
};

const char* const kToolWindows[] = {"MarkersWindow", "SampleAttributesWindow"};

QString Describe(const QWidget* widget)
{
  const QRect r(widget->mapTo(&MainWindow(), QPoint(0, 0)), widget->size());
  return QString("%1 at %2,%3 %4x%5%6")
      .arg(widget->metaObject()->className())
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
  const QRect inWindow(widget->mapTo(&MainWindow(), QPoint(0, 0)), widget->size());
  if (!widget->isVisible() || widget->width() < least.width() || widget->height() < least.height() ||
      !MainWindow().rect().contains(inWindow))
    return ::testing::AssertionFailure() << Describe(widget).toStdString() << " in a window of "
                                         << MainWindow().width() << "x" << MainWindow().height();
  return ::testing::AssertionSuccess();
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
    for (const char* name : kToolWindows)
      if (Shown(name))
        MainWindow().ToggleToolWindow(nullptr, name);
    CloseAllDocuments();
    // The edit area follows the real screen again.
    if (QScreen* screen = MainWindow().screen())
      MainWindow().EditArea()->FitMinimumToScreen(screen->availableSize());
    ShowMainWindowAt(m_size);
  }
  static bool Shown(const char* name)
  {
    QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf(name);
    return dock && dock->isVisible();
  }

  QSize m_size;
};

} // namespace

TEST_P(ToolWindowLayout, TheEditAreaStaysInViewBesideTheToolWindows)
{
  const TLayoutCase& c = GetParam();
  const QString path = NewFolder("tool-window-layout") + "/tones.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 3.0, 48000));
  ASSERT_TRUE(OpenFiles({path}));
  // The window fills a screen of the case's size, as the program sizes
  // itself on such a screen.
  TEditArea& area = *MainWindow().EditArea();
  area.FitMinimumToScreen(c.screen);
  ShowMainWindowAt(c.screen);
  for (const char* key : c.commands) {
    QAction* command = Command(key);
    ASSERT_TRUE(command);
    command->trigger();
    RunFor(300);
  }
  for (const char* name : kToolWindows)
    if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf(name); dock && dock->isVisible())
      EXPECT_TRUE(InView(dock, {100, 100})) << name;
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
