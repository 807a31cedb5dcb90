// The transport bar's help as a user finds it: a right click on the bar
// opens its help menu, and its entry explains the control clicked next.
#include "app/wiring/tests/TRunningProgram.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TTransportToolButton.h"
#include "gui/transport/Ui_TransportBar.h"
#include "gui/transport/tests/TransportBarPoints.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QWhatsThis>

using namespace TRunningProgram;

namespace {

// The what's-this text shown on screen now; null when none is.
QWidget* ShownExplanation()
{
  // The class is private to Qt, so it is recognised by its name instead of a cast.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->inherits("QWhatsThat"))
      return widget;
  return nullptr;
}

} // namespace

TEST(TransportHelp, ARightClickOnTheBarOffersItsHelpAndTheNextClickOnAButtonExplainsIt)
{
  ShowMainWindowAt({1600, 1000});
  TTransportBar* bar = MainWindow().findChild<TTransportBar*>();
  ASSERT_TRUE(bar && bar->isVisible());
  const QPoint background = TransportBarBackgroundPoint(*bar);
  ASSERT_GE(background.x(), 0) << "no place of the bar is free of controls";
  // The click is sent straight to a widget, so it has to be the one lying at that point; childAt
  // gives null where the bar itself is bare.
  QWidget* under = bar->childAt(background) ? bar->childAt(background) : bar;
  // Runs on an early return from a failed ASSERT too; a mode left on would swallow the next
  // scenario's first click.
  const auto leave = qScopeGuard([] {
    if (QWhatsThis::inWhatsThisMode())
      QWhatsThis::leaveWhatsThisMode();
  });

  QStringList entries;
  // Set up before the right click, so that it is already watching when the menu opens; it fills
  // the entries that are compared after the wait.
  TWhenShown answer("the transport bar's help menu", TWhenShown::OpenPopupMenu, [&](QWidget& shown) {
    auto* menu = static_cast<QMenu*>(&shown);
    for (QAction* action : menu->actions())
      entries << action->text();
    QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
    EXPECT_TRUE(
        menu->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-transport-help-menu-entries.png"));
    // An empty menu gives null here and is closed, so that it does not stay open over the window.
    if (QAction* help = menu->actions().value(0))
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(help).center());
    else
      menu->close();
  });
  QTest::mouseClick(under, Qt::RightButton, {}, under->mapFrom(bar, background));
  ASSERT_TRUE(answer.Wait());
  EXPECT_EQ(entries, QStringList{"Help About the Transport Bar"});
  ASSERT_TRUE(RunUntil([] { return QWhatsThis::inWhatsThisMode(); }))
      << "the entry asks which control to explain";

  // The stop button explains itself instead of stopping.
  TTransportToolButton* stop = bar->Form()->m_stopButton;
  // In this mode the click asks for the button's text, and that one click also ends the mode, as
  // checked below.
  QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
  ASSERT_TRUE(RunUntil([] { return ShownExplanation() != nullptr; })) << "no explanation shows";
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
  EXPECT_TRUE(
      ShownExplanation()->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-transport-help-stop.png"));
  // The text is a window of its own; waiting until it is gone keeps it out of later scenarios.
  QWhatsThis::hideText();
  EXPECT_TRUE(RunUntil([] { return ShownExplanation() == nullptr; }));
}
