#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/TDockSite.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/appkit/ToolWindowDecoration.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QScopedValueRollback>
#include <QTest>

namespace {

bool ShowsGrip(const QDockWidget& dock)
{
  return dock.titleBarWidget() && dock.titleBarWidget()->objectName() == "ToolWindowGrip";
}

// A window with a dock alone on the left and two tabbed on the right.
class ToolWindowOptions : public ::testing::Test
{
protected:
  ToolWindowOptions()
  {
    for (QDockWidget** dock : {&m_alone, &m_tabbed, &m_other}) {
      *dock = new QDockWidget(QStringLiteral("Tool"), &m_window);
      (*dock)->setWidget(new QLabel(QStringLiteral("contents")));
      FollowToolWindowOptions(**dock);
    }
    m_window.setCentralWidget(new QLabel(QStringLiteral("centre")));
    m_window.addDockWidget(Qt::LeftDockWidgetArea, m_alone);
    m_window.addDockWidget(Qt::RightDockWidgetArea, m_tabbed);
    m_window.tabifyDockWidget(m_tabbed, m_other);
    m_window.resize(800, 500);
    m_window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
  }

  QScopedValueRollback<bool> m_titles{WorkspaceOptions().showTabOfIsolatedToolWindows};
  QScopedValueRollback<int> m_transparency{g_toolWindowTransparency};
  QMainWindow m_window;
  QDockWidget* m_alone = nullptr;
  QDockWidget* m_tabbed = nullptr;
  QDockWidget* m_other = nullptr;
};

} // namespace

TEST_F(ToolWindowOptions, ADockAloneOnItsSideShowsItsTitleOnlyWhenTheOptionAsks)
{
  TWindowManager manager;
  manager._SetTabOfIsolatedToolWindowsVisible(false);
  EXPECT_TRUE(ShowsGrip(*m_alone));
  EXPECT_FALSE(ShowsGrip(*m_tabbed)) << "a tabbed dock shows its title on its tab";
  EXPECT_FALSE(ShowsGrip(*m_other));
  // The grip still moves the dock: it takes no click of its own.
  EXPECT_FALSE(m_alone->titleBarWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));

  // Its neighbour closed, a tabbed dock stands alone.
  m_other->close();
  QApplication::processEvents();
  EXPECT_TRUE(ShowsGrip(*m_tabbed));
  // Floating, a dock shows its title again.
  m_alone->setFloating(true);
  QApplication::processEvents();
  EXPECT_FALSE(ShowsGrip(*m_alone));

  manager._SetTabOfIsolatedToolWindowsVisible(true);
  EXPECT_FALSE(ShowsGrip(*m_tabbed));
  EXPECT_TRUE(WorkspaceOptions().showTabOfIsolatedToolWindows);
}

TEST_F(ToolWindowOptions, AFloatingToolWindowIsSeeThroughByTheTransparencyWhileTheUserWorksElsewhere)
{
  g_toolWindowTransparency = 35;
  m_alone->setFloating(true);
  QApplication::processEvents();
  // Floating, it was made active: the user's work goes on in the main window.
  m_alone->move(900, 600);
  QTest::mouseMove(&m_window, QPoint(20, 20));
  QApplication::setActiveWindow(&m_window);
  ASSERT_FALSE(m_alone->underMouse());
  EXPECT_NEAR(m_alone->windowOpacity(), 0.65, 0.01);
  EXPECT_DOUBLE_EQ(m_tabbed->windowOpacity(), 1.0) << "a docked window is never see-through";

  // Active, it is opaque; given up, see-through again.
  QApplication::setActiveWindow(m_alone);
  EXPECT_DOUBLE_EQ(m_alone->windowOpacity(), 1.0);
  QApplication::setActiveWindow(&m_window);
  EXPECT_NEAR(m_alone->windowOpacity(), 0.65, 0.01);

  // A new figure applies at once; out of range, it keeps within 10 and 90 percent.
  g_toolWindowTransparency = 200;
  ApplyToolWindowOptions();
  EXPECT_NEAR(m_alone->windowOpacity(), 0.1, 0.01);
  m_alone->setFloating(false);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(m_alone->windowOpacity(), 1.0);
}

// The program's other windows go while it is not active, and come back with it.
TEST(HideWindowsWhenInactive, ToolWindowsBesideTheMainWindowWaitForTheProgramToComeBack)
{
  QScopedValueRollback<bool> option(WorkspaceOptions().hideTopLevelWhenInactive, true);
  TWindowManager manager;
  TDockSite main;
  manager.SetMainDockSite(&main);
  QWidget tool(nullptr, Qt::Tool);
  QWidget closed(nullptr, Qt::Tool);
  QDialog question;
  question.setModal(true);
  main.show();
  tool.show();
  question.show();

  // The program stays inactive: not a focus passing between its own windows.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_TRUE(tool.isVisible()) << "not at the first moment";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !tool.isVisible(); }, 5000)) << "hidden after a moment";
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(question.isVisible()) << "a question the user must answer stays";
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(tool.isVisible());
  EXPECT_FALSE(closed.isVisible()) << "only what was shown comes back";

  WorkspaceOptions().hideTopLevelWhenInactive = false;
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_TRUE(tool.isVisible());
  question.close();
}
