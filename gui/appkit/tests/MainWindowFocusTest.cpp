/*
 * Checks that Find() knows the main window once it exists, and that the window can take activation
 * and keyboard focus back for its central widget.
 */
#include "gui/appkit/TAppMainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

TEST(MainWindowFocus, TheEditAreaTakesTheKeysBackFromAnotherWindow)
{
  EXPECT_EQ(TAppMainWindow::Find(), nullptr);
  TAppMainWindow window(nullptr, "Test", "FocusTestRegistry", 0, "MenuBarMain", {});
  auto* area = new QLineEdit(&window);
  window.setCentralWidget(area);
  window.show();
  EXPECT_EQ(TAppMainWindow::Find(), &window);
  QLineEdit other;
  other.show();
  QApplication::setActiveWindow(&other);
  other.setFocus();
  // Focus moves through the event loop, hence the waiting. If the other window never had the
  // focus, getting it back would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return other.hasFocus(); }));
  window._ActFocusOnWorkspace();
  EXPECT_TRUE(QTest::qWaitFor([&] { return area->hasFocus(); }));
  EXPECT_EQ(QApplication::activeWindow(), &window);
}
