// Pictures of the whole main window with a file open, at the sizes of the
// screens users have, kept in build/screenshots/ for a person to look at.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/plugins/organize/PluginScanFiles.h"
#include "gui/appkit/TDockSite.h"
#include "gui/pluginmenus/TMissingPluginsDialog.h"
#include "gui/plugins/TIgnoredPluginsDialog.h"
#include "gui/plugins/TMontagePluginMenus.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>

using namespace TRunningProgram;

// Each scenario brings the main window to a set size, puts a file, a dialog or a menu on show, and
// saves a grab of it as a PNG in the folder that SONMIRA_SCREENSHOT_DIR names. The checks cover
// only that the scene could be set up and the picture written; no pixels are compared. The
// scenarios work on the same running main window, so a size or an open document carries over to
// the next one unless it is put back.
TEST(Screenshots, TheMainWindowWithAFileAtTheSizesOfUsersScreens)
{
  const QString path = NewFolder("screenshots") + "/tones.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 3.0));
  ASSERT_TRUE(OpenFiles({path}));
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  // mkpath also succeeds when the folder is already there, so each scenario can run alone or after
  // the others.
  ASSERT_TRUE(QDir().mkpath(pictures));
  for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
    ShowMainWindowAt(size);
    const QImage picture = MainWindow().grab().toImage();
    const QString name = QString("wiring-%1x%2.png").arg(size.width()).arg(size.height());
    // A picture that can't be written is reported by name, but the loop goes on, so the other size
    // and the closing of the documents still get their turn.
    EXPECT_TRUE(picture.save(pictures + "/" + name)) << name.toStdString();
  }
  CloseAllDocuments();
}

TEST(Screenshots, TheMainWindowWithToolWindowsDockedOnSmallScreens)
{
  const QString path = NewFolder("screenshots-tool-windows") + "/tones.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 24 -e signed-integer", 3.0, 48000));
  ASSERT_TRUE(OpenFiles({path}));
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  // The loop leaves the window at its last size, 1024x768, so the size from before is kept for the
  // end.
  const QSize before = MainWindow().size();
  const char* const windows[] = {"MarkersWindow", "SampleAttributesWindow"};
  for (const QSize size : {QSize(1280, 800), QSize(1024, 768)}) {
    // The edit area takes the minimum of a screen of that size.
    MainWindow().EditArea()->FitMinimumToScreen(size);
    ShowMainWindowAt(size);
    // The tool windows add up within one size: the first picture shows the markers alone, the
    // second both, as in wiring-1280x800-markers.png and then
    // wiring-1280x800-markers-and-sample-attributes.png.
    for (const char* key : {"ActShowMarkerControl", "ActShowSampleAttributes"}) {
      Command(key)->trigger();
      SettleEvents();
      const QString name =
          QString("wiring-%1x%2-%3.png")
              .arg(size.width())
              .arg(size.height())
              .arg(key == std::string("ActShowMarkerControl") ? "markers" : "markers-and-sample-attributes");
      EXPECT_TRUE(MainWindow().grab().toImage().save(pictures + "/" + name)) << name.toStdString();
    }
    // Both commands run again at the next size, so the windows they showed are put away first. A
    // toggle depends on the present state, hence the check that the dock exists and is visible.
    for (const char* name : windows)
      if (QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf(name); dock && dock->isVisible())
        MainWindow().ToggleToolWindow(nullptr, name);
  }
  CloseAllDocuments();
  // The edit area still has the minimum for 1024x768; it gets that of the real screen before the
  // window returns to its old size.
  if (QScreen* screen = MainWindow().screen())
    MainWindow().EditArea()->FitMinimumToScreen(screen->availableSize());
  ShowMainWindowAt(before);
}

TEST(Screenshots, TheIgnoredPluginsDialogOverTheMainWindow)
{
  ShowMainWindowAt({1280, 800});
  const QStringList found{"/usr/lib/qbx3/Licensed Reverb.qbx3", "/usr/lib/qbx/Old Delay.qbx",
                          "/home/user/.qbx3/Demo Eq.qbx3"};
  TIgnoredPluginsDialog dialog(&MainWindow(), found, {found[1]});
  // show() returns at once, where exec() would wait for the dialog to close and the grab would
  // never be reached.
  dialog.show();
  SettleEvents();
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(dialog.grab().save(pictures + "/wiring-ignored-plugins.png"));
  dialog.reject();
}

TEST(Screenshots, TheMissingPluginsDialogOverTheMainWindow)
{
  ShowMainWindowAt({1280, 800});
  TMissingPluginTable missing{
      {TPluginRef::Create(QStringLiteral("Vintage Plate"), kPluginTypeQbx2, "1"),
       MissingPlugins::RemoveMarker()},
      {TPluginRef::Create(QStringLiteral("Tape Echo"), kPluginTypeQbx3, "tape-echo"), {}}};
  TMissingPluginUses uses;
  // The keys come from the table's own references, so each use matches its plugin: two for the
  // first, one for the second.
  uses.insert(missing[0].missing.GetKey(), {missing[0].missing, EPluginContext::kMontageClip, "Intro"});
  uses.insert(missing[0].missing.GetKey(), {missing[0].missing, EPluginContext::kMontageTrack, "Voice"});
  uses.insert(missing[1].missing.GetKey(), {missing[1].missing, EPluginContext::kMontageOutput, {}});
  TMissingPluginsDialog dialog(&MainWindow(), QStringLiteral("Album.mon"), missing, uses);
  dialog.show();
  SettleEvents();
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(dialog.grab().save(pictures + "/wiring-missing-plugins.png"));
  dialog.reject();
}

TEST(Screenshots, ThePluginSelectionMenuOfAMontageClip)
{
  ShowMainWindowAt({1280, 800});
  TMontagePluginMenus& menus = MontagePluginMenus();
  menus.EnsureCreated();
  menus.MarkDirty();
  QMenu* menu = menus.ShowClipMenu(MainWindow().geometry().center());
  ASSERT_NE(menu, nullptr);
  menu->popup(MainWindow().geometry().center());
  SettleEvents();
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(pictures));
  EXPECT_TRUE(menu->grab().save(pictures + "/wiring-plugin-selection-menu.png"));
  // An open popup takes the mouse and keyboard input, which later scenarios need.
  menu->hide();
}
