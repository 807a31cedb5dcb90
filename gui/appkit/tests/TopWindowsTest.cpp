/*
 * Checks that raising from a child widget brings back and activates the window around it, and that
 * null is accepted.
 */
#include "gui/appkit/TopWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

TEST(TopWindows, RaisesTheTopWindowOfAChild)
{
  RaiseTopWindow(nullptr); // nothing to raise

  QWidget first;
  auto* field = new QLineEdit(&first);
  QWidget second;
  first.show();
  second.show();
  second.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&second));

  // Minimized and behind another active window, so it must be both restored and activated.
  first.showMinimized();
  RaiseTopWindow(field, true);
  EXPECT_FALSE(first.isMinimized());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&first));
}
