// The window options of the global preferences, set as a user sets them:
// the title of a tool window alone on its side, the transparency of
// floating tool windows, hiding the program's other windows while another
// program has the focus, and the logo at start-up.
#include "app/wiring/tests/GlobalPreferencesSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TStartupScreen.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDockWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

using namespace TRunningProgram;

namespace {

const char kTool[] = "LevelMeterWindow";

QDockWidget* ShowToolWindow()
{
  MainWindow().ToggleToolWindow(nullptr, kTool);
  QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf(kTool);
  EXPECT_TRUE(RunUntil([dock] { return dock && dock->isVisible(); })) << "the level meter did not show";
  SettleEvents();
  return dock && dock->isVisible() ? dock : nullptr;
}

void CloseToolWindow(QDockWidget* dock)
{
  if (!dock)
    return;
  if (dock->isFloating())
    dock->setFloating(false);
  if (!dock->isVisible())
    dock->show();
  MainWindow().ToggleToolWindow(nullptr, kTool);
  EXPECT_TRUE(RunUntil([dock] { return !dock->isVisible(); }));
}

bool ShowsGrip(const QDockWidget& dock)
{
  return dock.titleBarWidget() && dock.titleBarWidget()->objectName() == "ToolWindowGrip";
}

// A double click on its title bar floats a docked tool window.
bool FloatByItsTitle(QDockWidget& dock)
{
  QTest::mouseDClick(&dock, Qt::LeftButton, {}, QPoint(dock.width() / 2, 6));
  return RunUntil([&dock] { return dock.isFloating() && dock.isVisible(); });
}

void KeepPicture(const QString& name)
{
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"));
}

// A settings root of its own for another start of the program, holding the
// workspace options of this run as the end of a session writes them: the
// environment of that start.
QProcessEnvironment NextStartWithTheseOptions(const QString& name)
{
  const QString root = NewFolder(name);
  const QString home = root + "/home";
  for (const char* folder : {"/home/.config", "/home/.cache", "/home/.local/share", "/run"})
    QDir().mkpath(root + folder);
  QString settings = TAutoSetting::GetSettingsRoot();
  settings.replace(qEnvironmentVariable("HOME"), home);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "General");
  out.MoveToDataStart();
  out.MoveDown("WorkspaceOptions");
  WorkspaceOptions().Write(out);
  out.CloseWriting();
  EXPECT_TRUE(out.SaveAs(TFileName(settings + "/" + TAutoSetting::kGeneralFile)));
  QProcessEnvironment environment = EnvironmentOfRoot(root);
  environment.remove("QT_QPA_PLATFORM");
  return environment;
}

// The log of a start of the program over the environment, showing the
// file, until its file is in view.
QByteArray StartAndEnd(const QProcessEnvironment& environment, const QString& wave)
{
  QProcess next;
  next.setProcessEnvironment(environment);
  next.setProcessChannelMode(QProcess::MergedChannels);
  next.start(TTestEnvironment::ExecutableFolder() + "/sonmira", {"--oneShot", wave});
  if (!next.waitForStarted(10000))
    return {};
  QByteArray log;
  for (QDeadlineTimer deadline(120000);
       !log.contains("Shown in a file tab") && !deadline.hasExpired() && next.state() == QProcess::Running;) {
    next.waitForReadyRead(200);
    log += next.readAll();
  }
  next.terminate();
  if (!next.waitForFinished(30000))
    next.kill();
  return log + next.readAll();
}

// The user comes back to the program: the pointer over its main window,
// then a click into it. The pointer's move brings the program an event of
// the window system's time, without which the window system refuses the
// focus to the program once another program took it later.
bool ReturnToTheProgram()
{
  // From wherever the pointer rests (a move to where it is brings no event).
  QWidget* centre = MainWindow().centralWidget();
  QTest::mouseMove(centre, QPoint(10, 10));
  QTest::mouseMove(centre, centre->rect().center());
  SettleEvents();
  if (ActivateWindowOf(MainWindow()))
    return true;
  ADD_FAILURE() << "the active window is " << QApplication::activeWindow() << ", the focus is on "
                << QGuiApplication::focusWindow();
  return false;
}

} // namespace

// "Show Title for Single Tool Windows" acts at once: switched off, a tool
// window alone on its side shows a slim grip in place of its title bar.
TEST(WindowPreferences, AToolWindowAloneOnItsSideShowsItsTitleAsThePreferenceAsks)
{
  ShowMainWindowAt({1280, 800});
  QDockWidget* dock = ShowToolWindow();
  ASSERT_TRUE(dock);
  const auto closeTool = qScopeGuard([dock] { CloseToolWindow(dock); });
  ASSERT_TRUE(WorkspaceOptions().showTabOfIsolatedToolWindows);
  EXPECT_FALSE(ShowsGrip(*dock));
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    QWidget* preferences = OpenGlobalPreferences("Display");
    ASSERT_TRUE(preferences);
    auto* box = preferences->findChild<QCheckBox*>("m_showTabOfIsolatedToolWindows");
    ClickCheckBox(box);
    EXPECT_EQ(box->isChecked(), shown);
    EXPECT_EQ(ShowsGrip(*dock), !shown) << "at once, with the preferences still open";
    ASSERT_TRUE(LeaveGlobalPreferences());
    EXPECT_EQ(ShowsGrip(*dock), !shown);
    KeepPicture(shown ? "window-preferences-tool-title" : "window-preferences-tool-grip");
  }
}

// "Window Transparency": a floating tool window lets the file show through
// while the user works in the main window, and is opaque once clicked into.
TEST(WindowPreferences, AFloatingToolWindowIsSeeThroughByTheTransparencyWhileTheUserWorksElsewhere)
{
  ShowMainWindowAt({1280, 800});
  const int before = g_toolWindowTransparency;
  QDockWidget* dock = ShowToolWindow();
  ASSERT_TRUE(dock);
  const auto restore = qScopeGuard([dock, before] {
    CloseToolWindow(dock);
    g_toolWindowTransparency = before;
  });
  QWidget* preferences = OpenGlobalPreferences("Display");
  ASSERT_TRUE(preferences);
  auto* transparency = preferences->findChild<QSpinBox*>("m_windowTransparency");
  ASSERT_TRUE(transparency && transparency->isEnabled());
  ASSERT_TRUE(FocusForTyping(*transparency));
  TypeIntoFocus(QKeySequence::SelectAll);
  TypeIntoFocus(QStringLiteral("50"));
  ASSERT_TRUE(AcceptGlobalPreferences());
  EXPECT_EQ(g_toolWindowTransparency, 50);

  ASSERT_TRUE(FloatByItsTitle(*dock));
  ASSERT_TRUE(ActivateWindowOf(MainWindow()));
  QTest::mouseMove(MainWindow().centralWidget(), MainWindow().centralWidget()->rect().center());
  EXPECT_TRUE(RunUntil([dock] { return qAbs(dock->windowOpacity() - 0.5) < 0.01; }))
      << "the opacity is " << dock->windowOpacity();
  ASSERT_TRUE(ActivateWindowOf(*dock));
  EXPECT_TRUE(RunUntil([dock] { return dock->windowOpacity() == 1.0; })) << "opaque while active";
  ASSERT_TRUE(ActivateWindowOf(MainWindow()));
  EXPECT_TRUE(RunUntil([dock] { return dock->windowOpacity() < 1.0; }));
}

// "Hide Top Level Windows When the Application Is Not Active": a floating
// tool window goes while another program's window has the focus and comes
// back when the user returns to the program.
TEST(WindowPreferences, TheProgramsOtherWindowsWaitWhileAnotherProgramHasTheFocus)
{
  ShowMainWindowAt({1280, 800});
  QDockWidget* dock = ShowToolWindow();
  ASSERT_TRUE(dock);
  QProcess other;
  const auto restore = qScopeGuard([&] {
    WorkspaceOptions().hideTopLevelWhenInactive = false;
    other.closeWriteChannel();
    if (!other.waitForFinished(10000))
      other.kill();
    ReturnToTheProgram();
    CloseToolWindow(dock);
  });
  ASSERT_TRUE(FloatByItsTitle(*dock));
  QWidget* preferences = OpenGlobalPreferences("Display");
  ASSERT_TRUE(preferences);
  ClickCheckBox(preferences->findChild<QCheckBox*>("m_hideTopLevel"));
  ASSERT_TRUE(AcceptGlobalPreferences());
  ASSERT_TRUE(WorkspaceOptions().hideTopLevelWhenInactive);
  ASSERT_TRUE(ActivateWindowOf(MainWindow()));
  EXPECT_TRUE(dock->isVisible());

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM");
  other.setProcessEnvironment(environment);
  other.start(QStringLiteral(SONMIRA_OTHER_PROGRAM), QStringList());
  ASSERT_TRUE(other.waitForStarted(10000));
  ASSERT_TRUE(RunUntil([&] { return other.canReadLine() && other.readLine().startsWith("active"); }, 30))
      << "the other program's window did not take the focus";
  EXPECT_TRUE(RunUntil([dock] { return !dock->isVisible(); })) << "the floating tool window stays";
  EXPECT_TRUE(MainWindow().isVisible()) << "the main window stays";

  ASSERT_TRUE(ReturnToTheProgram());
  EXPECT_TRUE(RunUntil([dock] { return dock->isVisible() && dock->isFloating(); }))
      << "the tool window came back";
}

// "Show $APP_NAME$ Logo on Startup": this run, with its new settings, showed
// the logo until its main window came; the next start over the settings
// shows it or not as the box says.
TEST(WindowPreferences, TheLogoShowsAtStartUpAsThePreferenceAsks)
{
  EXPECT_TRUE(TStartupScreen::ShownAtStart());
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(TStartupScreen::LogoPicture().save(QString(SONMIRA_SCREENSHOT_DIR) + "/startup-logo.png"));
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TStartupScreen*>(top) && top->isVisible()) << "the logo stays on screen";

  ShowMainWindowAt({1280, 800});
  const QString wave = NewFolder("startup-logo") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(wave, 1, "-b 16 -e signed-integer", 0.5));
  for (const bool wanted : {false, true}) {
    SCOPED_TRACE(wanted ? "with the logo" : "without the logo");
    QWidget* preferences = OpenGlobalPreferences("Display");
    ASSERT_TRUE(preferences);
    auto* box = preferences->findChild<QCheckBox*>("m_startupSplashScreen");
    ASSERT_TRUE(box && box->isEnabled());
    if (box->isChecked() != wanted)
      ClickCheckBox(box);
    ASSERT_TRUE(AcceptGlobalPreferences());
    const QByteArray log =
        StartAndEnd(NextStartWithTheseOptions(wanted ? "logo-shown" : "logo-hidden"), wave);
    ASSERT_TRUE(log.contains("Shown in a file tab")) << log.constData();
    EXPECT_EQ(log.contains("Start-up logo shown"), wanted) << "the next start";
  }
}
