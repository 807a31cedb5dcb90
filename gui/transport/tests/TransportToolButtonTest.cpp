/*
 * Checks how the transport's tool button treats its menu: a left press stays a click and hides the
 * menu until the release, a right press opens the menu above the button. The tests share
 * TButtonWindow, which shows a real window and drives the button with simulated mouse events.
 */
#include "gui/appkit/TMenu.h"
#include "gui/transport/TTransportToolButton.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window holding one transport button with a menu.
struct TButtonWindow
{
  TButtonWindow()
  {
    // With the button at y 40 inside, its top lies at 300 + 40 = 340 on screen, which leaves room
    // for a menu above it.
    window.setGeometry(100, 300, 200, 100);
    button = new TTransportToolButton(&window);
    button->setGeometry(20, 40, 38, 25);
    menu = new TMenu(&window);
    menu->addAction(QStringLiteral("Start"));
    menu->addAction(QStringLiteral("Resume from Last Interruption"));
    button->setMenu(menu);
    window.show();
    QApplication::processEvents();
  }

  // Presses the right button and reports where the menu opened; the menu is
  // closed as soon as it shows.
  QRect RightPressMenuGeometry()
  {
    QRect shown;
    // Queued before the press because an open modal menu holds up mousePress until it closes; the
    // timer fires in the menu's own event loop. With no popup the rectangle stays default, thus
    // invalid.
    QTimer::singleShot(0, [&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        shown = popup->geometry();
        popup->close();
      }
    });
    QTest::mousePress(button, Qt::RightButton);
    return shown;
  }

  QWidget window;
  TTransportToolButton* button;
  TMenu* menu;
};

TEST(TransportToolButton, LeftPressIsAPlainPressAndKeepsTheMenu)
{
  TButtonWindow w;
  QSignalSpy clicked(w.button, &QToolButton::clicked);
  QSignalSpy aboutToShow(w.menu, &QMenu::aboutToShow);
  QTest::mousePress(w.button, Qt::LeftButton);
  EXPECT_EQ(w.button->menu(), nullptr); // held back while pressed
  // Waits past the style's delay for a held tool button, after which a menu still attached would
  // pop up.
  QTest::qWait(QApplication::style()->styleHint(QStyle::SH_ToolButton_PopupDelay) + 50);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QTest::mouseRelease(w.button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(aboutToShow.count(), 0);
  EXPECT_EQ(w.button->menu(), w.menu);
}

TEST(TransportToolButton, RightPressOpensTheMenuAboveTheButton)
{
  TButtonWindow w;
  QSignalSpy clicked(w.button, &QToolButton::clicked);
  QSignalSpy prepared(w.menu, &TMenu::SignalAboutToShowModalMenu);
  const QRect shown = w.RightPressMenuGeometry();
  ASSERT_TRUE(shown.isValid());
  const QPoint topLeft = w.button->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(shown.left(), topLeft.x());
  // QRect::bottom() is the last row inside the rectangle: a menu flush above a button at 340 ends
  // at 339.
  EXPECT_LE(shown.bottom(), topLeft.y());
  EXPECT_EQ(prepared.count(), 1);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_FALSE(w.button->isDown());
  EXPECT_EQ(w.button->menu(), w.menu);
}

TEST(TransportToolButton, AMenuDeletedDuringThePressIsNotGivenBack)
{
  TButtonWindow w;
  QTest::mousePress(w.button, Qt::LeftButton);
  // Deleted while the button holds it back, so the release must notice that it is gone. w.menu
  // dangles from here on.
  delete w.menu;
  QTest::mouseRelease(w.button, Qt::LeftButton);
  EXPECT_EQ(w.button->menu(), nullptr);
  // A right press without a menu does nothing.
  EXPECT_FALSE(w.RightPressMenuGeometry().isValid());
}

} // namespace
