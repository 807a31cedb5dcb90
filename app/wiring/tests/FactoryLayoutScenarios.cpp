// The window layouts of Windows > Layouts on the screens users have: each
// one leaves a main window that fits the screen, with the tool windows it
// names in view, and going back to the default layout gives back the
// default's minimum, whatever layout came before.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TDockSite.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QMessageBox>
#include <QScreen>

using namespace TRunningProgram;

namespace {

struct TFactoryLayoutCase
{
  const char* name;
  const char* command;
  std::vector<const char*> shown; // tool windows the layout puts in view
};

void PrintTo(const TFactoryLayoutCase& c, std::ostream* out)
{
  *out << c.name;
}

const TFactoryLayoutCase kFactoryLayouts[] = {
    {"complete",
     "ActLayoutComplete",
     {"FileBrowserWindow", "MasterSectionWindow", "LevelMeterWindow", "MarkersWindow",
      "SampleAttributesWindow"}},
    {"default", "ActLayoutDefault", {"FileBrowserWindow", "MasterSectionWindow", "LevelMeterWindow"}},
    {"small_laptop", "ActLayoutSmallLaptop", {"FileBrowserWindow", "LevelMeterWindow"}},
    {"mini_laptop", "ActLayoutMiniLaptop", {"LevelMeterWindow"}},
    {"minimal", "ActLayoutNoToolWindow", {}},
};

const QSize kScreens[] = {{1280, 800}, {1600, 1000}};

QDockWidget* Dock(const char* name)
{
  return MainWindow().DockSite()->DockWidgetOf(name);
}

// Runs the layout's command as its menu entry does, answering OK where the
// command asks first (Reset Default Layout).
void ApplyLayout(const char* command)
{
  TScriptedModalRunner runner;
  runner.onDialog = [](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
  };
  QAction* action = Command(command);
  ASSERT_TRUE(action);
  action->trigger();
}

// The main window as on a screen of the size: the edit area takes that
// screen's minimum, the window fills the screen.
void ShowOnScreen(QSize screen)
{
  MainWindow().EditArea()->FitMinimumToScreen(screen);
  // The window takes its new minimum once its layout has run again.
  RunUntil(
      [&] {
        return MainWindow().minimumSizeHint().width() <= screen.width() &&
               MainWindow().minimumWidth() <= screen.width();
      },
      5);
  ShowMainWindowAt(screen);
}

bool Fits(QSize screen)
{
  const TMainWorkspace& window = MainWindow();
  return window.minimumSizeHint().width() <= screen.width() && window.minimumWidth() <= screen.width() &&
         window.width() <= screen.width() && window.minimumSizeHint().height() <= screen.height() &&
         window.height() <= screen.height();
}

std::string Sizes()
{
  const TMainWorkspace& window = MainWindow();
  return QString("window %1x%2, minimum %3x%4, minimum hint %5x%6")
      .arg(window.width())
      .arg(window.height())
      .arg(window.minimumWidth())
      .arg(window.minimumHeight())
      .arg(window.minimumSizeHint().width())
      .arg(window.minimumSizeHint().height())
      .toStdString();
}

class FactoryLayout : public ::testing::TestWithParam<TFactoryLayoutCase>
{
protected:
  void SetUp() override
  {
    m_size = MainWindow().size();
    m_layout = MainWindow().DockSite()->CaptureLayout();
    const QString path = NewFolder("factory-layout") + "/tones.wav";
    ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 2.0, 48000));
    ASSERT_TRUE(OpenFiles({path}));
  }
  void TearDown() override
  {
    // The tool windows as the scenarios before left them.
    MainWindow().DockSite()->RestoreLayout(m_layout, BRestoreFileContent(false));
    SettleEvents();
    CloseAllDocuments();
    if (QScreen* screen = MainWindow().screen())
      MainWindow().EditArea()->FitMinimumToScreen(screen->availableSize());
    ShowMainWindowAt(m_size);
  }

  QSize m_size;
  QByteArray m_layout;
};

} // namespace

TEST_P(FactoryLayout, FitsTheScreenWithItsToolWindowsInView)
{
  const TFactoryLayoutCase& c = GetParam();
  for (const QSize screen : kScreens) {
    SCOPED_TRACE(QString("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
    ShowOnScreen(screen);
    ASSERT_NO_FATAL_FAILURE(ApplyLayout(c.command));
    // The docks settle over a few passes of the event loop.
    EXPECT_TRUE(RunUntil([&] { return Fits(screen); }, 5));
    SettleEvents();
    EXPECT_TRUE(Fits(screen)) << Sizes();
    for (const char* name : c.shown) {
      QDockWidget* dock = Dock(name);
      EXPECT_TRUE(dock && dock->isVisible()) << name;
    }
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(MainWindow().grab().save(QString("%1/wiring-layout-%2-%3x%4.png")
                                             .arg(SONMIRA_SCREENSHOT_DIR, c.name)
                                             .arg(screen.width())
                                             .arg(screen.height())));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FactoryLayout, ::testing::ValuesIn(kFactoryLayouts),
                         [](const ::testing::TestParamInfo<TFactoryLayoutCase>& info) {
                           return std::string(info.param.name);
                         });

// The window's minimum follows the layout shown, never the widest one shown
// before it: after Complete, Reset Default Layout gives back the default's.
TEST(FactoryLayouts, ResetDefaultLayoutGivesBackTheDefaultsMinimum)
{
  const QSize size = MainWindow().size();
  const QByteArray layout = MainWindow().DockSite()->CaptureLayout();
  const QSize screen(1600, 1000);
  ShowOnScreen(screen);
  ASSERT_NO_FATAL_FAILURE(ApplyLayout("ActLayoutDefault"));
  SettleEvents();
  const int defaultMinimum = MainWindow().minimumSizeHint().width();
  ASSERT_NO_FATAL_FAILURE(ApplyLayout("ActLayoutComplete"));
  SettleEvents();
  ASSERT_NO_FATAL_FAILURE(ApplyLayout("ActLayoutDefault"));
  EXPECT_TRUE(RunUntil([&] { return MainWindow().minimumSizeHint().width() <= defaultMinimum; }, 5))
      << "the default layout's minimum was " << defaultMinimum << "; " << Sizes();
  MainWindow().DockSite()->RestoreLayout(layout, BRestoreFileContent(false));
  if (QScreen* real = MainWindow().screen())
    MainWindow().EditArea()->FitMinimumToScreen(real->availableSize());
  ShowMainWindowAt(size);
}
